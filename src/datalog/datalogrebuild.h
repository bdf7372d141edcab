#pragma once

#include <QDateTime>
#include <QString>

class TDataLogProgress;

// Making a data log file from a backup folder, after a crash.
namespace DataLogRebuild {

// "GamesLog/自動バックアップから作成/BackupData" + the time as yyyyMMdd_HHmmss + ".rlbkz" below
// the application folder root; a name already taken gets "_1", "_2", … so that no earlier file
// is replaced.
QString RebuiltFilePath(const QString& gamesLogFolder, const QDateTime& now);

// Writes an archive of every file below the folder (member names relative to it, "/"-separated;
// links are not followed; the folder's state file left out) plus the empty member
// "AutoBackupData", atomically to outPath. Tells progress of each file it reads.
bool MakeDataLogFileFromBackupFolder(const QString& backupFolder, const QString& outPath, QString* error,
                                     TDataLogProgress* progress = nullptr);

} // namespace DataLogRebuild
