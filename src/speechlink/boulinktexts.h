#pragma once

#include <QString>

// The speech link's own texts: default message templates, link states and the lines it writes
// to the status line and the message dialog.
namespace BouLinkTexts {

inline const QString LinkName = QStringLiteral("棒読みちゃん連携");

// Link states.
inline const QString StateLinked = QStringLiteral("連携中");
inline const QString StateStopped = QStringLiteral("連携停止");
inline const QString StateFailed = QStringLiteral("連携失敗(連携停止)");

// Lines of the link switch and of a failed send.
inline const QString LinkStarted = QStringLiteral("棒読みちゃんとの連携を開始。");
inline const QString LinkStopped = QStringLiteral("棒読みちゃんとの連携を停止。");
inline const QString LinkStartMessage = QStringLiteral("棒読みちゃんとソケット通信を開始します。");
inline const QString ReadAloudTestMessage = QStringLiteral("棒読みちゃん読み上げテスト");
inline const QString LinkFailed = QStringLiteral("棒読みちゃんとの連携に失敗しました。");
inline const QString LinkFailedCaption = QStringLiteral("棒読みちゃん連携失敗");
inline const QString LinkFailedDialogSuffix = QStringLiteral("(連携停止)");
inline const QString LoadedFromDataFile =
    QStringLiteral("設定内容をデータファイルから読み込み更新しました。");

// Default templates. The apostrophes are part of the texts: they steer the speech program's
// accents and are sent as they stand.
inline QString DefaultBonusStartCounter(int counterNo) {
    const QString n = QString::number(counterNo);
    return QStringLiteral("[C") + n + QStringLiteral("]回目の[T") + n + QStringLiteral("]、スタ") +
           QStringLiteral("'") + QStringLiteral("ートです。");
}
inline QString DefaultBonusEndCounter(int counterNo) {
    return QStringLiteral("[T") + QString::number(counterNo) + QStringLiteral("]終了しました。");
}
inline const QString DefaultBonusStartPayoutCheck =
    QStringLiteral("ボ'ーナス/スタ'ートです。枚数判断を開始しました。");
inline const QString DefaultBonusEndUnReadchedThreshold =
    QStringLiteral("ボ'ーナス終了しました。獲得枚数が閾値に達しませんでした。");
inline const QString DefaultGamesMessage = QStringLiteral("現在[G]ゲーム目。");
inline const QString DefaultArriveGames = QStringLiteral("現在トータル[G]ゲーム目です。");
inline const QString DefaultRemainGames = QStringLiteral("残り[G]ゲームです。");
inline const QString DefaultLastGame = QStringLiteral("このゲームが最終ゲームです。");
inline const QString DefaultHighestTotalCoin = QStringLiteral("最高差枚数が[C]枚を超えました。");
inline const QString DefaultBestHoldingCoin = QStringLiteral("最高保持枚数が[C]枚を超えました。");
inline const QString DefaultBestContinuousCoin = QStringLiteral("継続枚数が[C]枚を超えました。");
inline const QString DefaultTotalCoinInCycle = QStringLiteral("投入枚数が[C]枚を超えました。");
inline const QString DefaultTotalCoinInCountDown = QStringLiteral("残り[C]枚です。");
inline const QString DefaultLimitJust = QStringLiteral("投入枚数が規定枚数になりました。");
inline const QString DefaultLimitOver = QStringLiteral("規定枚数をオーバーしました。");

} // namespace BouLinkTexts
