#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TLibraryStore;

struct TLibraryImportFailure {
    QString File; // relative to the imported folder
    QString Reason;
};

struct TLibraryImportReport {
    int Found = 0;
    int Imported = 0;
    int Unchanged = 0;
    bool Cancelled = false;
    std::vector<TLibraryImportFailure> Failures;
    // Time spent reading files (hash and summary), against the whole import.
    std::int64_t ReadNsecs = 0;
    std::int64_t TotalNsecs = 0;
};

// Told before each file; returning false stops the import there.
using TLibraryImportProgress = std::function<bool(int done, int total, const QString& file)>;

// Imports every data log file below a folder: a file whose size and time, or else whose content
// hash, are those of its last import is skipped; a file that cannot be read is listed with its
// reason and the import goes on.
TLibraryImportReport ImportLibraryFolder(TLibraryStore& store, const QString& folder,
                                         const TLibraryImportProgress& progress);

// The SHA-256 of a file's content, hex; empty with the reason when it cannot be read.
QString LibraryContentHash(const QString& path, QString* error);
