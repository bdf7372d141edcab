/*
 * Holds the user-facing strings of the load, new play, configuration change and save sequences as
 * inline constants, so each string has one definition across the program. Progress texts come in
 * caption and text pairs. Status strings are prefixes that the callers complete by appending a
 * file name. Dialog texts use CRLF line breaks, and several end in a label that the caller
 * completes by concatenation. SaveFailedText alone builds its text from arguments.
 */
#pragma once

// The texts of the data log file manager's load, new play and configuration change sequences.

#include <QString>

namespace DataFileResumeTexts {

// The caption and the text of each phase are passed together to the progress hook.
inline const QString MachineConfigProgressCaption = QStringLiteral("＝機種定義ファイル読み込み＝");
inline const QString MachineConfigProgressText = QStringLiteral("機種定義ファイルの処理を行っています。");
inline const QString LayoutProgressCaption = QStringLiteral("＝レイアウトファイル読み込み＝");
inline const QString LayoutProgressText = QStringLiteral("レイアウトファイルの処理を行っています。");
inline const QString MemoProgressCaption = QStringLiteral("＝機種情報メモファイル読み込み＝");
inline const QString MemoProgressText = QStringLiteral("機種情報メモファイルの処理を行っています。");
inline const QString DataLogProgressCaption = QStringLiteral("＝データログファイル読み込み＝");
inline const QString DataLogProgressText = QStringLiteral("データログファイルの処理を行っています。");

// The status texts are prefixes: the caller appends the relative file name, so the line reads
// prefix followed by the name, e.g. "MachineConfig/" plus the file.
inline const QString MachineConfigMissingStatus = QStringLiteral("機種定義ファイル読み込み失敗。FILE: ");
inline const QString MachineConfigMissingCaption = QStringLiteral("機種定義ファイル読み込み失敗");
inline const QString MachineConfigMissingText = QStringLiteral("機種定義ファイルが見つかりません。");
inline const QString MachineConfigInvalidStatus = QStringLiteral("機種定義読み込み失敗");
inline const QString MachineConfigInvalidCaption = QStringLiteral("機種定義ファイルエラー");
inline const QString MachineConfigInvalidText = QStringLiteral("機種定義ファイルが正しくありません。");

inline const QString DataLogMissingStatus = QStringLiteral("データログファイル読み込み失敗。FILE: ");
inline const QString DataLogMissingCaption = QStringLiteral("データログファイル読み込み失敗");
inline const QString DataLogMissingText = QStringLiteral("データログファイルが見つかりません。");
// One caption serves both failure texts below; the caller picks the invalid or the broken text by
// the sequence kind.
inline const QString DataLogDamagedCaption = QStringLiteral("ファイル読み込み失敗");
inline const QString DataLogInvalidText = QStringLiteral("データログファイルが正しくありません。");
inline const QString DataLogBrokenText = QStringLiteral("データログファイルが破損しています。");

inline const QString MachineConfigLoadedStatus = QStringLiteral("機種定義ファイル読み込み。FILE: ");
inline const QString DataLogLoadedStatus = QStringLiteral("データログファイル読み込み成功。FILE:");
inline const QString BothLoadedCaption = QStringLiteral("ファイル読み込み成功");
// The text ends in a label after a blank line. The caller appends the configuration name, then
// CRLF, BothLoadedDataLog and the data log name.
inline const QString BothLoadedText =
    QStringLiteral("機種定義ファイルとデータログファイルを読み込みました。\r\n\r\n機種定義：");
inline const QString BothLoadedDataLog = QStringLiteral("データログ：");
// Exactly one of these two sentences closes a success text, depending on whether capture is
// running or is about to start.
inline const QString CaptureWillRun = QStringLiteral("データ取得を開始します。");
inline const QString CaptureByHand = QStringLiteral("メニューからデータ取得を手動で開始してください。");

inline const QString DataLogOnlyCaption = QStringLiteral("データログファイル読み込み成功");
inline const QString DataLogOnlyText =
    QStringLiteral("データログファイルを読み込みました。\r\n\r\nデータログ：");

inline const QString NewPlayCaption = QStringLiteral("機種定義ファイル読み込み成功");
inline const QString NewPlayText = QStringLiteral("機種定義ファイルを読み込みました。\r\n");

inline const QString ChangeConfigStatus = QStringLiteral("機種定義ファイル変更。FILE:");
inline const QString ChangeConfigCaption = QStringLiteral("データ取得用機種定義変更");
inline const QString ChangeConfigText = QStringLiteral("データ取得用機種定義ファイルを変更しました。");

// The save texts follow the same pattern: a status prefix plus the name, and SaveText ends in a
// label for the data log name.
inline const QString SaveStatus = QStringLiteral("データログファイル保存。FILE: ");
inline const QString SaveCaption = QStringLiteral("データログファイル保存");
inline const QString SaveText = QStringLiteral("データログファイルを保存しました。\r\nデータログ：");
inline const QString SaveFailedStatus = QStringLiteral("データログファイル保存失敗。FILE: ");
inline const QString SaveFailedCaption = QStringLiteral("データログファイル保存失敗");
// The two-string arg call fills %1 and %2 in one pass, so a '%' inside the file name is never
// taken as the marker for the reason.
inline QString SaveFailedText(const QString& dataLogFile, const QString& reason) {
    return QStringLiteral("データログファイルを保存できませんでした。\r\nデータログ：%1\r\n理由：%2")
        .arg(dataLogFile, reason);
}

} // namespace DataFileResumeTexts
