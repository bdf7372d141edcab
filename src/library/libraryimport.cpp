/*
 * Imports every data log below a folder into the library store. Each file goes through cheap
 * checks first: the size and modification time recorded for its path, then a SHA-256 of its
 * content. Only a file whose content differs is parsed by SessionSummaryReader and recorded. Store
 * writes are grouped into batches of up to BatchFiles imports, and a progress callback can cancel
 * before any file.
 */
#include "library/libraryimport.h"

#include "library/librarystore.h"
#include "library/sessionsummaryreader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString DataLogPattern = QStringLiteral("*.rlbkz");
// Imported files are recorded in batches, so that a commit is not paid per file.
constexpr int BatchFiles = 100;

QStringList DataLogFilesBelow(const QString& folder) {
    QStringList files;
    // The search recurses into subfolders and includes hidden files; the sort fixes the import
    // order regardless of the order the directory lists files.
    QDirIterator it(folder, {DataLogPattern}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

// Returns the hex SHA-256 of the file (64 characters), or an empty string with the reason in error
// when opening or reading fails.
QString LibraryContentHash(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return QString::fromLatin1(hash.result().toHex());
}

TLibraryImportReport ImportLibraryFolder(TLibraryStore& store, const QString& folder,
                                         const TLibraryImportProgress& progress) {
    QElapsedTimer total;
    total.start();
    TLibraryImportReport report;
    const QDir root(folder);
    const QStringList files = DataLogFilesBelow(root.absolutePath());
    report.Found = static_cast<int>(files.size());
    bool inBatch = false;
    int batched = 0;
    for (int i = 0; i < report.Found; ++i) {
        const QString& path = files[i];
        const QString relative = root.relativeFilePath(path);
        // A false return from the callback stops before this file is touched. Files already
        // recorded stay recorded, and the open batch is still committed below.
        if (progress && !progress(i, report.Found, relative)) {
            report.Cancelled = true;
            break;
        }
        // BeginBatch is tried lazily, so a failed attempt is tried again on the next file that
        // reaches this point.
        if (!inBatch)
            inBatch = store.BeginBatch();
        const QFileInfo info(path);
        const std::int64_t size = info.size();
        const std::int64_t modified = info.lastModified().toMSecsSinceEpoch();
        const std::optional<TLibraryFileState> before = store.FileState(path);
        if (before && before->FileSize == size && before->FileModifiedMsecs == modified) {
            ++report.Unchanged;
            continue;
        }
        QElapsedTimer reading;
        reading.start();
        QString error;
        const QString hash = LibraryContentHash(path, &error);
        if (hash.isEmpty()) {
            report.ReadNsecs += reading.nsecsElapsed();
            report.Failures.push_back({relative, error});
            continue;
        }
        // The file was touched but its content is identical, so only the stored times are
        // refreshed and the next run takes the fast path.
        if (before && before->ContentHash == hash) {
            report.ReadNsecs += reading.nsecsElapsed();
            store.UpdateFileTimes(before->SessionId, size, modified);
            ++report.Unchanged;
            continue;
        }
        SessionSummaryReader::TResult summary = SessionSummaryReader::Read(path);
        report.ReadNsecs += reading.nsecsElapsed();
        if (!summary.Session) {
            report.Failures.push_back({relative, summary.Error});
            continue;
        }
        TLibrarySession& session = *summary.Session;
        // File holds the path relative to the folder, and Path holds the absolute one that
        // FileState is queried with.
        session.File = relative;
        session.Path = path;
        session.ContentHash = hash;
        session.FileSize = size;
        session.FileModifiedMsecs = modified;
        if (store.Record(session, &error).isEmpty()) {
            report.Failures.push_back({relative, error});
            continue;
        }
        ++report.Imported;
        // Only successful imports count toward a batch; skipped and failed files do not.
        if (inBatch && ++batched >= BatchFiles) {
            store.CommitBatch();
            inBatch = false;
            batched = 0;
        }
    }
    if (inBatch)
        store.CommitBatch();
    // A final call with the index equal to the total marks completion; a cancelled run gets no
    // such call.
    if (progress && !report.Cancelled)
        progress(report.Found, report.Found, QString());
    report.TotalNsecs = total.nsecsElapsed();
    return report;
}
