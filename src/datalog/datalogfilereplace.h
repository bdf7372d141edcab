#pragma once

#include <QString>

// Putting a newly written file in place of an old one without a moment in which the name holds
// half a file or nothing at all.
namespace DataLogFileReplace {

// A name in target's folder that does not exist yet, to write the new content to first (a rename
// within one folder is atomic).
QString TemporarySiblingName(const QString& target);

enum class TKeepOld { No, Yes };

// Renames temp to target, replacing it atomically. With TKeepOld::Yes an existing target is kept
// as target + ".old" first (replacing an earlier ".old"). On failure temp is removed, target is
// as it was and error tells why.
bool Replace(const QString& temp, const QString& target, TKeepOld keepOld, QString* error);

inline const QString OldSuffix = QStringLiteral(".old");

} // namespace DataLogFileReplace
