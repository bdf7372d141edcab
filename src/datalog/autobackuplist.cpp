/*
 * Reads the key=value information file of each folder below a backup root. It keeps the folders
 * whose file gives both a time stamp and a device.
 */
#include "datalog/autobackuplist.h"

#include "datalog/datalogformat.h"

#include <QDir>
#include <QFile>

namespace {
// The information file is a few short lines; anything larger is not one.
constexpr qint64 InformationFileLimit = 64 * 1024;
} // namespace

QList<TAutoBackupInfo> ListAutoBackups(const QString& backupRoot) {
    QList<TAutoBackupInfo> backups;
    const QDir root(backupRoot);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(QDir(root.filePath(name)).filePath(DataAutoBackupFile::Information));
        // A folder whose information file cannot be opened is skipped.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // At most InformationFileLimit bytes are read; a longer file is cut there.
        QByteArray bytes = file.read(InformationFileLimit);
        // A leading UTF-8 byte order mark is dropped so that the first key still matches.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        TAutoBackupInfo info;
        info.FolderPath = root.filePath(name);
        // Both LF and CR LF line ends are accepted.
        for (QString line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            // Lines with no '=' or starting with one are skipped. A value keeps any further '=',
            // and a later line with the same key overrides an earlier one.
            if (equals <= 0)
                continue;
            const QString key = line.left(equals);
            const QString value = line.mid(equals + 1);
            if (key == QStringLiteral("TimeStamp"))
                info.TimeStamp = value;
            else if (key == QStringLiteral("DeviceID"))
                info.DeviceID = value;
            else if (key == QStringLiteral("MachineName"))
                info.MachineName = value;
            else if (key == QStringLiteral("Memo"))
                info.Memo = value;
        }
        if (!info.TimeStamp.isEmpty() && !info.DeviceID.isEmpty())
            backups.append(info);
    }
    return backups;
}
