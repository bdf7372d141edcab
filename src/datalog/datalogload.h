#pragma once

#include "datalog/datalogmember.h"
#include "datalog/datalogregistry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class TDataCapture;
class TDataLogProgress;

enum class TDataLogLoadOutcome {
    Complete,
    // Read, but something was missing, damaged or did not fit: the load kept what was usable.
    Incomplete,
    // Not an archive that can be opened at all.
    Unreadable,
};

struct TDataLogLoadResult {
    TDataLogLoadOutcome Outcome = TDataLogLoadOutcome::Unreadable;
    // Why the load is not complete, one line per problem.
    QStringList Problems;
};

struct TDataLogLoadOptions {
    TUseSavedFormPos UseDataLogSavedFormPos = TUseSavedFormPos::No;
};

// Loads a data log file: resets all capture data first (whatever the outcome), tests every member
// that a registered owner takes (reading nothing when one is damaged; other members are skipped
// unread), then hands the members to the owners and renews the engine's counter items.
TDataLogLoadResult LoadDataLogFile(TDataCapture& engine, const TDataLogMemberRegistry& registry,
                                   const QString& path, const TDataLogLoadOptions& options,
                                   TDataLogProgress* progress);

// The file memo of a data log file (every line followed by CR LF), empty when the file has none;
// nothing when the file cannot be read.
std::optional<QString> ReadDataLogFileMemo(const QString& path);

// One member of a data log file, read whole and CRC-checked; nothing (with the reason) when the
// file or the member cannot be read.
std::optional<QByteArray> ReadDataLogFileMember(const QString& path, const QString& name, QString* error);
