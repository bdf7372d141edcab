#pragma once

#include "library/librarysession.h"

#include <QString>

#include <optional>

// Reads what the library keeps of a session from a data log file: the status snapshot, the
// machine configuration backup, the first games row, the log managers, the virtual balance
// window's rates, the hall information and the file memo. The logs themselves are not read, so a summary
// costs a few small members whatever the session's length.
//
// The file's path, size, time and hash are not filled here (the importer knows them).
namespace SessionSummaryReader {

struct TResult {
    std::optional<TLibrarySession> Session;
    QString Error; // why there is no session
};

TResult Read(const QString& path);

} // namespace SessionSummaryReader
