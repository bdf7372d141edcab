#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Which automatic backups survive the preparation of a device folder (capture start, a load or a
// new play while capturing). A device folder whose last backup holds play that is in no data log
// file, and that nobody has rebuilt since, is moved aside to "<folder>.previous-<yyyyMMdd-HHmmss>"
// instead of being emptied; of those, the newest three per device folder are kept.
//
// Each backup writes the state file first: whether the engine had play not yet saved when it was
// taken (the engine's unsaved mark, which a save, a load and a data reset clear). A rebuild from
// the folder writes it as saved, since the rebuilt file now holds that play.
namespace AutoBackupSetAside {

inline constexpr int KeptPerDeviceFolder = 3;
// Written into every backup folder beside the members; a rebuild leaves it out of the file.
inline const QString StateFile = QStringLiteral("#AutoBackupState");
// Between the device folder's name and the time in a moved-aside folder's name.
inline const QString Infix = QStringLiteral(".previous-");

// The state file's content.
QByteArray StateText(bool unsavedPlay);

// Whether a device folder must be moved aside rather than emptied: it holds a backup the recovery
// page lists (holdsInformation) and its state file does not say that its play is saved. A missing
// or unreadable state file keeps the folder, as it cannot tell.
bool MustSetAside(bool holdsInformation, const std::optional<QByteArray>& stateText);

// "<deviceFolderName>.previous-<yyyyMMdd-HHmmss>", with "_1", "_2", … when the name is taken.
QString SetAsideName(const QString& deviceFolderName, const QDateTime& now, const QStringList& taken);
bool IsSetAsideNameOf(const QString& name, const QString& deviceFolderName);

// Of the names below the backup root, the moved-aside folders of the device folder that are not
// among its newest KeptPerDeviceFolder, oldest first.
QStringList NamesToRemove(const QStringList& names, const QString& deviceFolderName);

} // namespace AutoBackupSetAside
