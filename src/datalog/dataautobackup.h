#pragma once

#include "datalog/datalogregistry.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>

class TAppFolders;
class TDataCapture;
class TDataLogProgress;

// The automatic backup: the members of a data log file as plain files in a folder per capture
// device below "DataAutoBackup/". Each file is replaced atomically (written under a temporary
// name, flushed to the disk, then renamed), so a crash during a backup leaves every file either
// old or new, whole; the folders are flushed once the backup is written.
class TDataAutoBackup {
public:
    // All three must outlive the backup.
    TDataAutoBackup(const TAppFolders& folders, const TDataLogMemberRegistry& registry,
                    const TDataCapture& engine);

    // Creates the backup root, its marker folder and an empty device folder. A device folder that
    // exists is emptied, or moved aside when it holds play nobody saved or rebuilt (see
    // AutoBackupSetAside; its path then goes to setAsideFolder). False for an empty serial number
    // or when a folder cannot be made, emptied or moved; until a later prepare succeeds, the
    // backups refuse to write into a device folder whose prepare failed, which may still hold
    // another session.
    bool PrepareAutoBackupFolder(const QString& serialNumber,
                                 const QDateTime& now = QDateTime::currentDateTime(),
                                 QString* error = nullptr, QString* setAsideFolder = nullptr);
    // The state file, then every member with every chunk of every log.
    bool WriteFullAutoBackup(const QString& serialNumber, double saveStamp, TDataLogProgress* progress,
                             QString* error);
    // The state file, "AppVersion", the members with only the chunks that can have changed since
    // the last backup, and the backup information file. Writes nothing while the marker folder is
    // missing.
    bool WriteAutoBackup(const QString& serialNumber, double saveStamp, const QDateTime& now, QString* error);
    // Records in a backup folder that a data log file was made from it: its play is saved now.
    bool MarkRebuilt(const QString& backupFolder, QString* error);

    bool BackupRootExists() const;
    bool MarkerFolderExists() const;

    // The device folder's name: the serial number with anything that could leave the backup root
    // or is awkward in a file name replaced.
    static QString DeviceFolderName(const QString& serialNumber);
    QString DeviceFolderPath(const QString& serialNumber) const;
    QString MarkerFolderPath() const;

    // The backup information text ("#AutoBackupData").
    static QByteArray InformationText(const QDateTime& now, const QString& serialNumber,
                                      const TDataCapture& engine);

private:
    // Last chunk number each log had at the last backup of a device folder, by chunk prefix.
    using TChunkMarks = QHash<QString, std::int32_t>;

    // Creates the device folder when missing; false (with the reason) when it cannot be written.
    bool DeviceFolderWritable(const QString& device, QString* error) const;

    const TAppFolders& Folders;
    const TDataLogMemberRegistry& Registry;
    const TDataCapture& Engine;
    QHash<QString, TChunkMarks> LastChunkWritten;
    QSet<QString> FailedPrepares; // device folders
};
