#pragma once

#include "datalog/datalogregistry.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>

class TAppFolders;
class TDataCapture;
class TDataLogProgress;

// The automatic backup: the members of a data log file as plain files in a folder per capture
// device below "DataAutoBackup/". Each file is replaced atomically (written under a temporary
// name, then renamed), so a crash during a backup leaves every file either old or new, whole.
class TDataAutoBackup {
public:
    // All three must outlive the backup.
    TDataAutoBackup(const TAppFolders& folders, const TDataLogMemberRegistry& registry,
                    const TDataCapture& engine);

    // Creates the backup root, its marker folder and an empty device folder (emptying one that
    // exists). False for an empty serial number or when a folder cannot be made.
    bool PrepareAutoBackupFolder(const QString& serialNumber);
    // Every member with every chunk of every log.
    bool WriteFullAutoBackup(const QString& serialNumber, double saveStamp, TDataLogProgress* progress,
                             QString* error);
    // "AppVersion", the members with only the chunks that can have changed since the last backup,
    // and the backup information file. Writes nothing while the marker folder is missing.
    bool WriteAutoBackup(const QString& serialNumber, double saveStamp, const QDateTime& now, QString* error);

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

    const TAppFolders& Folders;
    const TDataLogMemberRegistry& Registry;
    const TDataCapture& Engine;
    QHash<QString, TChunkMarks> LastChunkWritten;
};
