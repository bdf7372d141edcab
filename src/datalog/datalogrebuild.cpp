/*
 * Makes a data log archive from an automatic backup folder and picks an unused path for it. Every
 * regular file below the folder is collected under its relative name and sorted. Each file is
 * added as a member unless it is larger than that member may be. An empty AutoBackupData member is
 * appended last. The archive is written to a temporary sibling, then replaces the output path
 * without keeping the old file.
 */
#include "datalog/datalogrebuild.h"

#include "datalog/autobackupsetaside.h"
#include "datalog/datalogfilereplace.h"
#include "datalog/datalogformat.h"
#include "datalog/datalogprogress.h"
#include "datalog/datalogtexts.h"
#include "datalog/ziparchivewriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace DataLogRebuild {

QString RebuiltFilePath(const QString& gamesLogFolder, const QDateTime& now) {
    const QString base = QDir(gamesLogFolder)
                             .filePath(DataLogTexts::RebuildFolder + DataLogTexts::RebuildFilePrefix +
                                       now.toString(QStringLiteral("yyyyMMdd_HHmmss")));
    const QString extension = QStringLiteral(".rlbkz");
    QString path = base + extension;
    // Tries base.rlbkz, then base_1.rlbkz, base_2.rlbkz and so on, returning the first name that
    // does not exist.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral("_%1").arg(n) + extension;
    return path;
}

bool MakeDataLogFileFromBackupFolder(const QString& backupFolder, const QString& outPath, QString* error,
                                     TDataLogProgress* progress) {
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (!QFileInfo(backupFolder).isDir())
        return fail(backupFolder + QStringLiteral(": no such folder"));
    // Made absolute so that relativeFilePath yields member names relative to the folder itself.
    const QDir folder(QFileInfo(backupFolder).absoluteFilePath());

    QStringList names;
    QDirIterator files(folder.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString name = folder.relativeFilePath(files.next());
        if (name != AutoBackupSetAside::StateFile) // the folder's own bookkeeping, no member
            names.append(name);
    }
    // Sorting fixes member order and progress numbering regardless of the order the directory walk
    // returns files in.
    std::sort(names.begin(), names.end());

    TZipArchiveWriter archive;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        if (progress)
            progress->ShowProgress(DataLogTexts::RebuildProgress(i + 1, names.size()));
        QFile file(folder.filePath(name));
        // A file larger than any member can be is no member; loading would refuse the archive.
        if (file.size() > DataLogLimits::MaxMemberBytes(name))
            continue;
        // Any unreadable file aborts the whole rebuild before anything is written.
        if (!file.open(QIODevice::ReadOnly))
            return fail(file.fileName() + QStringLiteral(": ") + file.errorString());
        archive.AddMember(name, file.readAll());
    }
    archive.AddMember(DataLogMember::AutoBackupData, QByteArray());

    QString writeError;
    const QString temp = DataLogFileReplace::TemporarySiblingName(outPath);
    if (!archive.WriteTo(temp, &writeError) ||
        !DataLogFileReplace::Replace(temp, outPath, DataLogFileReplace::TKeepOld::No, &writeError))
        return fail(writeError);
    return true;
}

} // namespace DataLogRebuild
