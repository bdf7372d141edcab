#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One row of the data log file chooser.
struct TDataLogFileInfo {
    QString FileName;
    QString TimeStamp; // "yyyy/MM/dd hh:mm:ss"
    QString Memo;
};

enum class TDataLogFileSortColumn { FileName, TimeStamp };

// The files and folders the data log file chooser shows: "GamesLog/" and its direct subfolders.
namespace DataLogFileList {
inline constexpr int FileCapacity = 1024;
inline const QString NewFolderBaseName = QStringLiteral("新規DataFolder");

// The direct subfolders of the games log folder, sorted by name.
QStringList SubFolders(const QString& gamesLogFolder);
// Files ending in ".rlbkz" (any case) directly in the folder, sorted by name, at most
// FileCapacity of them; a file whose memo cannot be read is left out.
QList<TDataLogFileInfo> ListFiles(const QString& folder,
                                  const std::function<std::optional<QString>(const QString&)>& readMemo);
// Sorts by the column, ignoring case in the user's locale.
void Sort(QList<TDataLogFileInfo>& files, TDataLogFileSortColumn column, Qt::SortOrder order);

// "新規DataFolder", or that name followed by the first free number.
QString NewFolderName(const QString& gamesLogFolder);
// Creates the folder NewFolderName() names; its name, or nothing when it cannot be made.
std::optional<QString> CreateNewFolder(const QString& gamesLogFolder);
// A folder name the chooser accepts: not empty, not "." or "..", and no folder separators.
bool IsUsableFolderName(const QString& name);
// Renames a direct subfolder; false for unusable names, an existing target or a failed rename.
bool RenameFolder(const QString& gamesLogFolder, const QString& oldName, const QString& newName);
// Removes a direct subfolder only when it is empty.
bool RemoveEmptyFolder(const QString& gamesLogFolder, const QString& name);
} // namespace DataLogFileList
