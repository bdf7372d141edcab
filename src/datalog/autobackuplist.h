#pragma once

#include <QList>
#include <QString>

// One automatic backup folder as the recovery page lists it.
struct TAutoBackupInfo {
    QString FolderPath; // absolute
    QString TimeStamp;
    QString DeviceID;
    QString MachineName;
    QString Memo;
};

// Every folder directly below the backup root that holds a backup information file whose
// "TimeStamp" and "DeviceID" are not empty, sorted by folder name.
QList<TAutoBackupInfo> ListAutoBackups(const QString& backupRoot);
