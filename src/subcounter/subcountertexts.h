#pragma once

#include <QString>
#include <QStringList>

// The sub counter's own texts: list entries of the settings window, the method marks of the
// counter window and the lines it writes to the status line.
namespace SubCounterTexts {

inline const QString WindowCaption = QStringLiteral("サブカウンタ");
inline const QString SettingWindowCaption = QStringLiteral("サブカウンタの設定");

inline QString DefaultCaption(int counterNo) {
    return QStringLiteral("項目") + QString::number(counterNo);
}

// Counting methods, in the order of TSubCounterTriggerType.
inline const QStringList TriggerTypeNames = {QStringLiteral("手動"),
                                             QStringLiteral("払出枚数"),
                                             QStringLiteral("自動カウントアップ"),
                                             QStringLiteral("自動カウントダウン"),
                                             QStringLiteral("カウンタ合算"),
                                             QStringLiteral("ポイント計算")};
// Ratio bases, in the order stored.
inline const QStringList RatioBaseNames = {
    QStringLiteral("使用しない"),     QStringLiteral("累計スタート数"),  QStringLiteral("総ゲーム数"),
    QStringLiteral("ゲーム数１累計"), QStringLiteral("ゲーム数２累計"),  QStringLiteral("BIG中ゲーム数"),
    QStringLiteral("REG中ゲーム数"),  QStringLiteral("AT/ART中ゲーム数")};

// Method marks of the counter window.
inline const QString ModeManual = QStringLiteral("手動");
inline const QString ModePayout = QStringLiteral("払出");
inline const QString ModeAutoUp = QStringLiteral("自U");
inline const QString ModeAutoDown = QStringLiteral("自D");
inline const QString ModeSum = QStringLiteral("カ合");
inline const QString ModePoint = QStringLiteral("ポ計");

// Ratio texts.
inline const QString RatioNone = QStringLiteral("------");
inline const QString RatioNotYet = QStringLiteral("1/---.-");

// Key list entries: index 0 no key, 1-10 the digits, 11-36 the letters.
inline QStringList KeyNames() {
    QStringList names{QStringLiteral("無効")};
    for (char16_t c = u'０'; c <= u'９'; ++c)
        names.append(QString(QChar(c)));
    for (char16_t c = u'Ａ'; c <= u'Ｚ'; ++c)
        names.append(QString(QChar(c)));
    return names;
}

// Status lines.
inline QString CounterSettingChanged(int counterNo) {
    return QStringLiteral("サブカウンタ") + QString::number(counterNo) +
           QStringLiteral("の設定を変更しました。");
}
inline const QString OperationSettingChanged = QStringLiteral("操作設定を変更しました。");
inline const QString LoadedFromDataFile = QStringLiteral("設定内容をデータファイルから読み込みました。");
inline const QString SettingFileLoaded = QStringLiteral("設定ファイルを読み込みました。");
inline const QString SettingFileSaved = QStringLiteral("設定ファイルを保存しました。");
inline const QString SettingFileLoadFailed = QStringLiteral("設定ファイルを読み込めませんでした。");
inline const QString SettingFileSaveFailed = QStringLiteral("設定ファイルを保存できませんでした。");

} // namespace SubCounterTexts
