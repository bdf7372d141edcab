/*
 * Lists the folders and ".rlbkz" files that a file chooser shows, and manages those folders: it
 * creates one under the first free name, renames one, or removes one only when it is empty. Files
 * come back in name order, at most FileCapacity of them, each with its modification stamp and
 * memo. Sort then reorders these rows by file name or by stamp text.
 */
#include "datalog/datalogfilelist.h"

#include "datalog/datalogsavehistory.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace DataLogFileList {

QStringList SubFolders(const QString& gamesLogFolder) {
    return QDir(gamesLogFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QList<TDataLogFileInfo> ListFiles(const QString& folder,
                                  const std::function<std::optional<QString>(const QString&)>& readMemo) {
    QDir dir(folder);
    // Hidden files are included, and entries arrive in name order, so the cap keeps the first
    // files by name.
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.rlbkz")}, QDir::Files | QDir::Hidden, QDir::Name);
    QList<TDataLogFileInfo> files;
    for (const QFileInfo& entry : entries) {
        // The cap counts files that were kept, so skipped entries do not use up places.
        if (files.size() >= FileCapacity)
            break;
        if (!entry.fileName().endsWith(QStringLiteral(".rlbkz"), Qt::CaseInsensitive))
            continue;
        // Without a readMemo, every file is kept with an empty memo; with one, a nullopt drops
        // that file.
        const std::optional<QString> memo =
            readMemo ? readMemo(entry.filePath()) : std::optional<QString>(QString());
        if (!memo)
            continue;
        files.append(
            {entry.fileName(), TDataLogSaveHistoryList::FormatTimeStamp(entry.lastModified()), *memo});
    }
    return files;
}

void Sort(QList<TDataLogFileInfo>& files, TDataLogFileSortColumn column, Qt::SortOrder order) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto key = [column](const TDataLogFileInfo& info) -> const QString& {
        // The stamp is compared as text, not as a time.
        return column == TDataLogFileSortColumn::FileName ? info.FileName : info.TimeStamp;
    };
    // A stable sort keeps rows with equal keys in their previous order, so files with the same
    // stamp stay in the name order that ListFiles gave them.
    std::stable_sort(files.begin(), files.end(), [&](const TDataLogFileInfo& a, const TDataLogFileInfo& b) {
        const int c = collator.compare(key(a), key(b));
        // Equal keys give false in both directions, which the sort requires.
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
}

QString NewFolderName(const QString& gamesLogFolder) {
    const QDir dir(gamesLogFolder);
    if (!QFileInfo::exists(dir.filePath(NewFolderBaseName)))
        return NewFolderBaseName;
    // If the base name and base name followed by 1 are both taken, the loop returns the base name
    // followed by 2; a file counts as taken just as a folder does.
    for (int number = 1;; ++number) {
        const QString name = NewFolderBaseName + QString::number(number);
        if (!QFileInfo::exists(dir.filePath(name)))
            return name;
    }
}

std::optional<QString> CreateNewFolder(const QString& gamesLogFolder) {
    const QString name = NewFolderName(gamesLogFolder);
    // If the name gets taken after the check, mkdir fails and nothing is returned.
    if (!QDir(gamesLogFolder).mkdir(name))
        return std::nullopt;
    return name;
}

bool IsUsableFolderName(const QString& name) {
    // The trim only rejects names made of whitespace alone; a name with spaces at its ends passes
    // as it is.
    return !name.trimmed().isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool RenameFolder(const QString& gamesLogFolder, const QString& oldName, const QString& newName) {
    // Renaming a folder to its own name counts as a failure, not as a success that does nothing.
    if (!IsUsableFolderName(oldName) || !IsUsableFolderName(newName) || oldName == newName)
        return false;
    QDir dir(gamesLogFolder);
    // The old name must be an existing folder, and the new name must not exist as anything.
    if (!QFileInfo(dir.filePath(oldName)).isDir() || QFileInfo::exists(dir.filePath(newName)))
        return false;
    return dir.rename(oldName, newName);
}

bool RemoveEmptyFolder(const QString& gamesLogFolder, const QString& name) {
    if (!IsUsableFolderName(name))
        return false;
    // rmdir refuses a folder that holds anything, so nothing is ever lost here.
    return QDir(gamesLogFolder).rmdir(name);
}

} // namespace DataLogFileList
