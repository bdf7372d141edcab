#pragma once

// The user-facing texts of data log files and automatic backups.

#include <QString>

#include <cstdint>

namespace DataLogTexts {

inline const QString SaveStartProgress = QStringLiteral("-");
inline const QString OverwriteCaption = QStringLiteral("同名ファイルが存在");
inline const QString OverwriteQuestion =
    QStringLiteral("既に同名ファイルが存在します。\r\nデータログファイルを上書きしますか？");

inline const QString GamesLogStep1 = QStringLiteral("ゲーム履歴(STEP1)");
inline const QString GamesLogStep2 = QStringLiteral("ゲーム履歴(STEP2)");
inline const QString GamesLogStep3 = QStringLiteral("ゲーム履歴(STEP3)");
inline const QString GamesMemo = QStringLiteral("ゲーム履歴メモ");
inline const QString BonusLogStep1 = QStringLiteral("ボーナス履歴(STEP1)");
inline const QString BonusLogStep2 = QStringLiteral("ボーナス履歴(STEP2)");
inline const QString SubCounter = QStringLiteral("サブカウンタ");
inline const QString PinLogStep1 = QStringLiteral("PIN履歴(STEP1)");
inline const QString PinLogStep2 = QStringLiteral("PIN履歴(STEP2)");
inline const QString OldestBonusLog = QStringLiteral("ボーナス履歴");
inline const QString OldestPinLog = QStringLiteral("PIN履歴");

// A save shows "[a / b ]" per chunk, a load "[ a / b ]"; both forms are kept as they always were.
inline QString SaveChunkProgress(const QString& step, std::int64_t first, std::int64_t total) {
    return QStringLiteral("%1 [%2 / %3 ]").arg(step).arg(first).arg(total);
}
inline QString LoadChunkProgress(const QString& step, std::int64_t first, std::int64_t total) {
    return QStringLiteral("%1 [ %2 / %3 ]").arg(step).arg(first).arg(total);
}
inline QString LoadChunkProgressStart(const QString& step) {
    return step + QStringLiteral(" [ - / - ]");
}
// The oldest bonus log counts its rows in round brackets.
inline QString OldestBonusProgress(std::int64_t row, std::int64_t total) {
    return QStringLiteral("%1 ( %2 / %3 )").arg(OldestBonusLog).arg(row).arg(total);
}
inline QString OldestBonusProgressStart() {
    return OldestBonusLog + QStringLiteral(" ( - / - )");
}

inline const QString FullBackupSplash =
    QStringLiteral("バックアップデータを作成中です。\r\nしばらくお待ちください。");
inline const QString RebuildSplash = QStringLiteral(
    "自動バックアップデータから\r\nデータログファイルを作成中です。\r\nしばらくお待ちください。");
inline const QString AutoBackupStatus = QStringLiteral("自動バックアップ実施");
// A rebuild reads the backup folder's files one by one.
inline QString RebuildProgress(std::int64_t file, std::int64_t total) {
    return QStringLiteral("バックアップファイル [ %1 / %2 ]").arg(file).arg(total);
}
// A backup that failed: the status line (the reason follows) and, the first time, the message.
inline const QString AutoBackupFailedStatus = QStringLiteral("自動バックアップ失敗 : ");
inline const QString AutoBackupFailedCaption = QStringLiteral("自動バックアップエラー");
inline const QString AutoBackupFailedText =
    QStringLiteral("自動バックアップに失敗しました。取得中のデータはバックアップされていません。\r\n"
                   "ディスクの空き容量と DataAutoBackup フォルダへの書き込みを確認してください。\r\n"
                   "バックアップが再びできるようになると、ステータスバーでお知らせします。\r\n\r\n"
                   "理由 : ");
inline const QString AutoBackupRestoredStatus = QStringLiteral("自動バックアップが正常に戻りました");
// A device folder holding play nobody saved or rebuilt was moved aside; its folder follows.
inline const QString AutoBackupSetAsideStatus = QStringLiteral("未復旧の自動バックアップを退避 : ");
// Filled with Total_AllStartGames, Total_TotalGames and the coin difference.
inline QString AutoBackupMemo(std::int32_t allStartGames, std::int32_t totalGames,
                              std::int64_t coinDifference) {
    return QStringLiteral("累計スタート数：%1 総回転数：%2 差枚：%3")
        .arg(allStartGames)
        .arg(totalGames)
        .arg(coinDifference);
}
// The folder below "GamesLog/" that takes files made from a backup.
inline const QString RebuildFolder = QStringLiteral("自動バックアップから作成/");
inline const QString RebuildFilePrefix = QStringLiteral("BackupData");

// Covering panel texts of the progress display.
inline const QString LoadPanelText = QStringLiteral("データログファイルを処理しています。");
inline const QString SavePanelText = QStringLiteral("データログを保存しています。");

// A member whose extraction failed; the reason follows.
inline const QString ExtractFailed = QStringLiteral("Extract failed: ");
// A member that could not be compressed for saving; its name and the reason follow.
inline const QString CompressFailed = QStringLiteral("Compress failed: ");

} // namespace DataLogTexts
