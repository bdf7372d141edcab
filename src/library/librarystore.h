#pragma once

#include "library/librarylocation.h"
#include "library/librarysession.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Who records: every row carries both, so that players can share one library.
struct TLibraryIdentity {
    QString InstallationId; // a random UUID kept in the program settings
    QString Player;
};

// Which sessions a listing or a summary takes; empty fields do not filter.
struct TLibraryFilter {
    QDate From; // the first game on or after this day
    QDate To;   // the first game on or before this day
    QString Machine;
    QString Hall;
};

enum class TLibraryGrouping { Day, Month, Machine, Hall };

struct TLibraryGroup {
    QString Key;
    std::int64_t Sessions = 0;
    std::int64_t Games = 0;
    std::int64_t Difference = 0;
    std::optional<std::int64_t> BalanceYen; // none when no session of the group has rates
    std::int64_t Wins = 0;
    std::int64_t CoinsIn = 0;
    std::int64_t CoinsOut = 0;
    std::optional<double> PayoutRatio() const;
};

// What a file imported before looked like, to tell whether it changed.
struct TLibraryFileState {
    QString SessionId;
    std::int64_t FileSize = 0;
    std::int64_t FileModifiedMsecs = 0;
    QString ContentHash;
};

// The session library: one table of sessions in SQLite or PostgreSQL, with the same statements
// for both. Every value reaches SQL as a bound parameter. One store is used by one thread.
class TLibraryStore {
public:
    static constexpr int SchemaVersion = 2;

    // Opens (creating or migrating as needed); nothing and the reason when it cannot.
    static std::unique_ptr<TLibraryStore> Open(const TLibraryLocation& location,
                                               const TLibraryIdentity& identity, QString* error);
    ~TLibraryStore();
    TLibraryStore(const TLibraryStore&) = delete;
    TLibraryStore& operator=(const TLibraryStore&) = delete;

    const TLibraryIdentity& Identity() const { return Who; }

    // Adds the session, or updates the one of this installation with the same path. Hall, machine
    // number, memo and tags the user entered are kept when the new record has none. Returns the
    // session's id, empty on failure.
    QString Record(const TLibrarySession& session, QString* error);
    // Gives an unsaved session (recorded at capture stop) the file a save wrote: it becomes saved,
    // and an older record of that file by this installation gives way to it.
    bool AttachFile(const QString& sessionId, const TLibrarySession& saved, QString* error);
    std::optional<TLibraryFileState> FileState(const QString& path) const;
    // Notes a new size and time for a file whose content did not change.
    bool UpdateFileTimes(const QString& sessionId, std::int64_t size, std::int64_t modifiedMsecs);

    std::vector<TLibrarySession> List(const TLibraryFilter& filter, QString* error) const;
    std::optional<TLibrarySession> Find(const QString& sessionId) const;
    std::vector<TLibraryGroup> Summary(TLibraryGrouping grouping, const TLibraryFilter& filter,
                                       QString* error) const;

    bool BeginBatch();
    bool CommitBatch();

private:
    TLibraryStore(QString connectionName, TLibraryIdentity identity);
    bool Migrate(QString* error);
    QSqlDatabase Database() const;

    QString ConnectionName;
    TLibraryIdentity Who;
};
