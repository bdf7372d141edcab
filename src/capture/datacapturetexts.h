/*
 * Captions and message texts the capture engine shows for a data reset and for a full games log or
 * bonus log; each is a QString built once from a literal, with \r\n as the line break inside a
 * message.
 */
#pragma once

#include <QString>

// The messages the capture engine shows itself.
namespace DataCaptureTexts {

inline const QString DataResetCaption = QStringLiteral("データリセット");
inline const QString DataResetQuestion = QStringLiteral("データのリセットを実施しますか？");
// Ends in a line break, so any text joined after it starts on a new line.
inline const QString DataResetUnsavedPrefix = QStringLiteral("ゲーム情報が保存されていません。\r\n");
inline const QString DataResetStatusText = QStringLiteral("データリセット実施");

inline const QString GamesLogFullCaption = QStringLiteral("保存可能データ数オーバー");
inline const QString GamesLogFullStopText =
    QStringLiteral("保存可能データ数をオーバーしました。\r\nデータ取得を停止します。\r\n\r\n・最大データ数：1"
                   ",000,000データ");
inline const QString GamesLogFullStartText = QStringLiteral("保存可能データ数をオーバーしています。");

inline const QString BonusLogFullCaption = QStringLiteral("保存可能ボーナスデータ数オーバー");
inline const QString BonusLogFullStopText =
    QStringLiteral("保存可能ボーナスデータ数をオーバーしました。\r\nデータ取得を停止します。\r\n\r\n・最大ボ"
                   "ーナスデータ数：259,996データ");
inline const QString BonusLogFullStartText = QStringLiteral("保存可能ボーナスデータ数をオーバーしています。");

} // namespace DataCaptureTexts
