#pragma once

#include <QString>

// Putting a newly written file in place of an old one without a moment in which the name holds
// half a file or nothing at all.
namespace DataLogFileReplace {

// A name in target's folder that does not exist yet, to write the new content to first (a rename
// within one folder is atomic).
QString TemporarySiblingName(const QString& target);

enum class TKeepOld { No, Yes };

// Flushes temp to the disk and renames it to target, replacing it atomically, then flushes the
// folder. With TKeepOld::Yes an existing target is kept as target + ".old" first (replacing an
// earlier ".old"). On failure temp is removed, target is as it was and error tells why; only when
// the folder cannot be flushed after the rename does target already hold the new content (it may
// not survive a power cut, so this is a failure all the same).
bool Replace(const QString& temp, const QString& target, TKeepOld keepOld, QString* error);

// Replace with TKeepOld::No that leaves flushing target's folder to the caller (FlushToDisk), for a
// writer that puts many files into a few folders and flushes each folder once at the end.
bool ReplaceLeavingFolderUnsynced(const QString& temp, const QString& target, QString* error);

// Waits until what the system holds of path (a file's content, a folder's entries) is on the
// disk; empty when it is, else why not.
QString FlushToDisk(const QString& path);

inline const QString OldSuffix = QStringLiteral(".old");

} // namespace DataLogFileReplace
