/*
 * Keeps played-session summaries in a single sessions table through Qt SQL, using the same
 * statements on SQLite and PostgreSQL. Open adds a connection with a unique name, tunes SQLite,
 * and runs Migrate, which applies in one transaction the schema steps not yet counted in
 * library_schema. Record upserts a row keyed by installation and path, keeping user-entered text
 * when the new record leaves it empty; AttachFile moves an unsaved session onto its saved file.
 * FileState and UpdateFileTimes let a caller check and refresh a file's size and time. List, Find
 * and Summary read rows back, and SessionFromRow depends on the SELECT listing RecordColumns in
 * order.
 */
#include "library/librarystore.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariant>

#include <array>

namespace {

const QString SQLiteDriver = QStringLiteral("QSQLITE");
const QString PostgreSQLDriver = QStringLiteral("QPSQL");
// Local time with no offset. Because the text sorts in time order, date filters can compare plain
// text, and SUBSTR of the first 10 or 7 characters yields the day or the month.
const QString TimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
// SQLite waits up to this long on a locked database before a statement fails.
constexpr int SQLiteBusyMsecs = 5000;

// Every schema step, in order; the schema version is the number of steps applied. The
// statements are the same for SQLite and PostgreSQL.
const std::array<QStringList, 2> Migrations{{
    {
        QStringLiteral(
            "CREATE TABLE sessions ("
            "session_id TEXT PRIMARY KEY, installation_id TEXT NOT NULL, player TEXT NOT NULL, "
            "path TEXT, file TEXT NOT NULL, content_hash TEXT NOT NULL, file_size BIGINT NOT NULL, "
            "file_mtime BIGINT NOT NULL, saved INTEGER NOT NULL, complete INTEGER NOT NULL, "
            "machine TEXT NOT NULL, first_time TEXT, last_time TEXT, all_starts BIGINT NOT NULL, "
            "total_games BIGINT NOT NULL, bonus1 BIGINT NOT NULL, bonus2 BIGINT NOT NULL, "
            "bonus3 BIGINT NOT NULL, bonus4 BIGINT NOT NULL, bonus5 BIGINT NOT NULL, "
            "bonus6 BIGINT NOT NULL, combined_ratio1 DOUBLE PRECISION, "
            "combined_ratio2 DOUBLE PRECISION, coins_in BIGINT NOT NULL, coins_out BIGINT NOT NULL, "
            "difference BIGINT NOT NULL, highest BIGINT NOT NULL, lowest BIGINT NOT NULL, "
            "best_holding BIGINT NOT NULL, payout_ratio DOUBLE PRECISION, lending_rate INTEGER, "
            "exchange_rate INTEGER, investment_yen BIGINT, return_yen BIGINT, balance_yen BIGINT, "
            "likely_setting INTEGER, likely_setting_probability DOUBLE PRECISION, "
            "expected_payout_ratio DOUBLE PRECISION, hall TEXT NOT NULL, machine_number TEXT NOT NULL, "
            "memo TEXT NOT NULL, tags TEXT NOT NULL, recorded_at TEXT NOT NULL, "
            "UNIQUE (installation_id, path))"),
        QStringLiteral("CREATE INDEX sessions_first_time ON sessions (first_time)"),
        QStringLiteral("CREATE INDEX sessions_machine ON sessions (machine, first_time)"),
        QStringLiteral("CREATE INDEX sessions_hall ON sessions (hall, first_time)"),
    },
    // Summaries read only these covering indexes, not the wide rows.
    {
        QStringLiteral("DROP INDEX sessions_first_time"),
        QStringLiteral("DROP INDEX sessions_machine"),
        QStringLiteral("DROP INDEX sessions_hall"),
        QStringLiteral("CREATE INDEX sessions_by_time ON sessions (first_time, machine, hall, total_games, "
                       "difference, balance_yen, coins_in, coins_out)"),
        QStringLiteral(
            "CREATE INDEX sessions_by_machine ON sessions (machine, first_time, hall, total_games, "
            "difference, balance_yen, coins_in, coins_out)"),
        QStringLiteral("CREATE INDEX sessions_by_hall ON sessions (hall, first_time, machine, total_games, "
                       "difference, balance_yen, coins_in, coins_out)"),
    },
}};

// The columns a record writes, in the order BindRecord binds them.
const QStringList RecordColumns{
    QStringLiteral("session_id"),
    QStringLiteral("installation_id"),
    QStringLiteral("player"),
    QStringLiteral("path"),
    QStringLiteral("file"),
    QStringLiteral("content_hash"),
    QStringLiteral("file_size"),
    QStringLiteral("file_mtime"),
    QStringLiteral("saved"),
    QStringLiteral("complete"),
    QStringLiteral("machine"),
    QStringLiteral("first_time"),
    QStringLiteral("last_time"),
    QStringLiteral("all_starts"),
    QStringLiteral("total_games"),
    QStringLiteral("bonus1"),
    QStringLiteral("bonus2"),
    QStringLiteral("bonus3"),
    QStringLiteral("bonus4"),
    QStringLiteral("bonus5"),
    QStringLiteral("bonus6"),
    QStringLiteral("combined_ratio1"),
    QStringLiteral("combined_ratio2"),
    QStringLiteral("coins_in"),
    QStringLiteral("coins_out"),
    QStringLiteral("difference"),
    QStringLiteral("highest"),
    QStringLiteral("lowest"),
    QStringLiteral("best_holding"),
    QStringLiteral("payout_ratio"),
    QStringLiteral("lending_rate"),
    QStringLiteral("exchange_rate"),
    QStringLiteral("investment_yen"),
    QStringLiteral("return_yen"),
    QStringLiteral("balance_yen"),
    QStringLiteral("likely_setting"),
    QStringLiteral("likely_setting_probability"),
    QStringLiteral("expected_payout_ratio"),
    QStringLiteral("hall"),
    QStringLiteral("machine_number"),
    QStringLiteral("memo"),
    QStringLiteral("tags"),
    QStringLiteral("recorded_at"),
};
// Entered by the user: a new record without them keeps what is there.
const QStringList UserColumns{QStringLiteral("hall"), QStringLiteral("machine_number"),
                              QStringLiteral("memo"), QStringLiteral("tags")};
// Who first recorded a session stays its key.
const QStringList KeyColumns{QStringLiteral("session_id"), QStringLiteral("installation_id"),
                             QStringLiteral("path")};

// For example, a count of 3 gives "?,?,?". The upsert uses one mark per record column.
QString Placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(u',');
}

// The key columns are never updated, so a row keeps the session_id it was first given. Each user
// column keeps its stored text when the new value is empty. For example, a stored hall "H" with an
// incoming '' stays "H". ON CONFLICT (installation_id, path) depends on the UNIQUE constraint
// created by the first migration step.
QString UpsertStatement() {
    QStringList updates;
    for (const QString& column : RecordColumns) {
        if (KeyColumns.contains(column))
            continue;
        if (UserColumns.contains(column))
            updates << QStringLiteral(
                           "%1 = CASE WHEN excluded.%1 <> '' THEN excluded.%1 ELSE sessions.%1 END")
                           .arg(column);
        else
            updates << QStringLiteral("%1 = excluded.%1").arg(column);
    }
    return QStringLiteral(
               "INSERT INTO sessions (%1) VALUES (%2) ON CONFLICT (installation_id, path) DO UPDATE SET %3")
        .arg(RecordColumns.join(u','), Placeholders(RecordColumns.size()), updates.join(u','));
}

template <typename T> QVariant Optional(const std::optional<T>& value) {
    // An empty optional binds as a null QVariant of T's type, which the driver writes as SQL NULL.
    return value ? QVariant::fromValue(*value) : QVariant(QMetaType::fromType<T>());
}

QVariant TimeValue(const QDateTime& time) {
    // A session with no game stores NULL times, and such rows sort and group as '' elsewhere.
    return time.isValid() ? QVariant(time.toString(TimeFormat)) : QVariant(QMetaType::fromType<QString>());
}

// Qt binds a null QString as SQL NULL; a NOT NULL text column gets an empty text instead.
QVariant Text(const QString& text) {
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}

QVariant TextOrNull(const QString& text) {
    // An empty path is stored as NULL. NULLs never match each other in a unique constraint, so
    // unsaved sessions of one installation never conflict and each becomes its own row.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// The installation id and player come from `who`, not from the session, so every row written
// through this store carries this installation's identity. sessionId is passed separately so that
// callers can choose between a new id and a kept one.
void BindRecord(QSqlQuery& query, const TLibrarySession& s, const QString& sessionId,
                const TLibraryIdentity& who) {
    // Reads one member of the balance when it is present. With no balance, all five balance
    // columns bind as NULL.
    const auto balance = [&](auto member) {
        return s.Balance ? std::optional<qint64>(member(*s.Balance)) : std::nullopt;
    };
    const std::optional<int> likely =
        s.Estimate ? std::optional<int>(s.Estimate->LikelySetting) : std::nullopt;
    const std::optional<double> probability =
        s.Estimate ? std::optional<double>(s.Estimate->LikelySettingProbability) : std::nullopt;
    const std::optional<double> expected =
        s.Estimate ? std::optional<double>(s.Estimate->ExpectedPayoutRatio) : std::nullopt;
    // The order here must match RecordColumns exactly, and SessionFromRow reads the same order
    // back. A new column needs an entry in both lists, in SessionFromRow and in a migration step.
    // recorded_at is set to the current UTC time on every write.
    const QVariantList values{
        sessionId,
        Text(who.InstallationId),
        Text(who.Player),
        TextOrNull(s.Path),
        Text(s.File),
        Text(s.ContentHash),
        qint64{s.FileSize},
        qint64{s.FileModifiedMsecs},
        s.Saved ? 1 : 0,
        s.Complete ? 1 : 0,
        Text(s.Machine),
        TimeValue(s.FirstTime),
        TimeValue(s.LastTime),
        qint64{s.AllStarts},
        qint64{s.TotalGames},
        qint64{s.Bonus[0]},
        qint64{s.Bonus[1]},
        qint64{s.Bonus[2]},
        qint64{s.Bonus[3]},
        qint64{s.Bonus[4]},
        qint64{s.Bonus[5]},
        Optional(s.CombinedRatios[0]),
        Optional(s.CombinedRatios[1]),
        qint64{s.CoinsIn},
        qint64{s.CoinsOut},
        qint64{s.Difference},
        qint64{s.Highest},
        qint64{s.Lowest},
        qint64{s.BestHolding},
        Optional(s.PayoutRatio),
        Optional(s.Balance ? std::optional<int>(s.Balance->LendingRateIndex) : std::nullopt),
        Optional(s.Balance ? std::optional<int>(s.Balance->ExchangeRateIndex) : std::nullopt),
        Optional(balance([](const TLibraryBalance& b) { return b.InvestmentYen; })),
        Optional(balance([](const TLibraryBalance& b) { return b.ReturnYen; })),
        Optional(balance([](const TLibraryBalance& b) { return b.BalanceYen(); })),
        Optional(likely),
        Optional(probability),
        Optional(expected),
        Text(s.Hall),
        Text(s.MachineNumber),
        Text(s.Memo),
        Text(s.Tags),
        QDateTime::currentDateTimeUtc().toString(Qt::ISODate),
    };
    // Checked only in debug builds. A release build with a mismatch would bind values to the wrong
    // columns.
    Q_ASSERT(values.size() == RecordColumns.size());
    for (const QVariant& value : values)
        query.addBindValue(value);
}

// "yyyy-MM-ddTHH:mm:ss" as the library writes it; invalid for anything else. Parsed by hand:
// QDateTime::fromString costs more than the rest of a row.
QDateTime TimeFromText(const QString& text) {
    constexpr qsizetype length = 19;
    // The length 19 is that of "yyyy-MM-ddTHH:mm:ss". NULL, which arrives as empty text, fails
    // this check and gives an invalid time.
    if (text.size() != length)
        return {};
    const QStringView view(text);
    auto number = [&](qsizetype from, qsizetype count) { return view.sliced(from, count).toInt(); };
    // Year, month and day are read at offsets 0, 5 and 8, and the separators are not checked. A
    // month or day of 0, or one out of range, makes the date invalid.
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!date.isValid() || !time.isValid())
        return {};
    // Read back as local time, matching TimeValue, which wrote the time with no offset.
    return QDateTime(date, time, Qt::LocalTime);
}

std::optional<double> OptionalDouble(const QVariant& value) {
    // SQL NULL becomes no value, and anything else becomes its double.
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// Reads columns by position, so the query must select RecordColumns in order. recorded_at, the
// last column, is not read. A NULL path comes back as an empty string.
TLibrarySession SessionFromRow(const QSqlQuery& q) {
    int i = 0;
    auto next = [&] { return q.value(i++); };
    TLibrarySession s;
    s.SessionId = next().toString();
    s.InstallationId = next().toString();
    s.Player = next().toString();
    s.Path = next().toString();
    s.File = next().toString();
    s.ContentHash = next().toString();
    s.FileSize = next().toLongLong();
    s.FileModifiedMsecs = next().toLongLong();
    s.Saved = next().toInt() != 0;
    s.Complete = next().toInt() != 0;
    s.Machine = next().toString();
    s.FirstTime = TimeFromText(next().toString());
    s.LastTime = TimeFromText(next().toString());
    s.AllStarts = next().toLongLong();
    s.TotalGames = next().toLongLong();
    for (std::int64_t& bonus : s.Bonus)
        bonus = next().toLongLong();
    for (std::optional<double>& ratio : s.CombinedRatios)
        ratio = OptionalDouble(next());
    s.CoinsIn = next().toLongLong();
    s.CoinsOut = next().toLongLong();
    s.Difference = next().toLongLong();
    s.Highest = next().toLongLong();
    s.Lowest = next().toLongLong();
    s.BestHolding = next().toLongLong();
    s.PayoutRatio = OptionalDouble(next());
    const QVariant lending = next();
    const QVariant exchange = next();
    const QVariant investment = next();
    const QVariant ret = next();
    next(); // balance_yen, kept for the summaries
    // BindRecord writes the balance columns together, so a NULL lending_rate means the session had
    // no balance. BalanceYen is recomputed from the return and the investment rather than read
    // from the stored value.
    if (!lending.isNull())
        s.Balance =
            TLibraryBalance{lending.toInt(), exchange.toInt(), investment.toLongLong(), ret.toLongLong()};
    const QVariant likely = next();
    const QVariant probability = next();
    const QVariant expected = next();
    // The estimate columns are written together as well, so a NULL likely_setting means the
    // session had no estimate.
    if (!likely.isNull())
        s.Estimate = TLibraryEstimate{likely.toInt(), probability.toDouble(), expected.toDouble()};
    s.Hall = next().toString();
    s.MachineNumber = next().toString();
    s.Memo = next().toString();
    s.Tags = next().toString();
    return s;
}

// The WHERE clause of a filter, with its values in `values`.
QString FilterClause(const TLibraryFilter& filter, QVariantList& values) {
    // Each condition appends its value in the same order as its "?", which is the order Exec binds
    // them.
    QStringList conditions;
    if (filter.From.isValid()) {
        // A plain text comparison: every time on the From day sorts at or after its bare
        // "yyyy-MM-dd". Rows with a NULL first_time fail any date condition, so a date filter
        // always leaves them out.
        conditions << QStringLiteral("first_time >= ?");
        values << filter.From.toString(DateFormat);
    }
    if (filter.To.isValid()) {
        conditions << QStringLiteral("first_time < ?");
        // To is inclusive. Comparing against the next day's bare date takes in every time on the
        // To day itself, including 23:59:59.
        values << filter.To.addDays(1).toString(DateFormat);
    }
    if (!filter.Machine.isEmpty()) {
        conditions << QStringLiteral("machine = ?");
        values << filter.Machine;
    }
    if (!filter.Hall.isEmpty()) {
        conditions << QStringLiteral("hall = ?");
        values << filter.Hall;
    }
    return conditions.isEmpty() ? QString()
                                : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// Day keeps "yyyy-MM-dd" and Month keeps "yyyy-MM" of the stored time. Sessions with no game fall
// into the '' group.
QString GroupKeyExpression(TLibraryGrouping grouping) {
    switch (grouping) {
    case TLibraryGrouping::Day:
        return QStringLiteral("COALESCE(SUBSTR(first_time, 1, 10), '')");
    case TLibraryGrouping::Month:
        return QStringLiteral("COALESCE(SUBSTR(first_time, 1, 7), '')");
    case TLibraryGrouping::Machine:
        return QStringLiteral("machine");
    case TLibraryGrouping::Hall:
        return QStringLiteral("hall");
    }
    // Reached only for a value outside the enum's listed cases.
    return QStringLiteral("machine");
}

// Always returns false, so a caller can write `return Fail(...)`.
bool Fail(QString* error, const QString& what, const QSqlError& sqlError) {
    if (error)
        *error = what + QStringLiteral(": ") + sqlError.text();
    return false;
}

// Prepares, binds values by position, and runs the statement. Any error is reported under
// "library".
bool Exec(QSqlQuery& query, const QString& statement, const QVariantList& values, QString* error) {
    if (!query.prepare(statement))
        return Fail(error, QStringLiteral("library"), query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return Fail(error, QStringLiteral("library"), query.lastError());
    return true;
}

} // namespace

std::optional<double> TLibraryGroup::PayoutRatio() const {
    // For example, CoinsIn 1000 and CoinsOut 1050 give 105.0. There is no ratio when no coin went
    // in, which also avoids a division by zero.
    if (CoinsIn <= 0)
        return std::nullopt;
    return static_cast<double>(CoinsOut) * 100.0 / static_cast<double>(CoinsIn);
}

TLibraryStore::TLibraryStore(QString connectionName, TLibraryIdentity identity)
    : ConnectionName(std::move(connectionName)), Who(std::move(identity)) {}

TLibraryStore::~TLibraryStore() {
    {
        QSqlDatabase db = Database();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(ConnectionName);
}

QSqlDatabase TLibraryStore::Database() const {
    // Passing false fetches the connection without opening it again.
    return QSqlDatabase::database(ConnectionName, false);
}

std::unique_ptr<TLibraryStore> TLibraryStore::Open(const TLibraryLocation& location,
                                                   const TLibraryIdentity& identity, QString* error) {
    const bool sqlite = location.Kind == TLibraryLocation::TKind::SQLite;
    const QString driver = sqlite ? SQLiteDriver : PostgreSQLDriver;
    // Missing drivers are reported by name, before any connection is added.
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        if (error)
            *error = QStringLiteral("the Qt SQL driver %1 is not installed").arg(driver);
        return nullptr;
    }
    // Every store gets its own connection name, so several stores can be open at once. Holding the
    // store in a unique_ptr means an early return runs the destructor, which removes the
    // connection again.
    std::unique_ptr<TLibraryStore> store(new TLibraryStore(
        QStringLiteral("rora-library-") + QUuid::createUuid().toString(QUuid::WithoutBraces), identity));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, store->ConnectionName);
        if (sqlite) {
            db.setDatabaseName(location.FilePath);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SQLiteBusyMsecs));
        } else {
            db.setHostName(location.Host);
            // Without a port, the driver's default is used.
            if (location.Port > 0)
                db.setPort(location.Port);
            db.setUserName(location.User);
            db.setDatabaseName(location.Database);
        }
        if (!db.open()) {
            // The message names the location through DisplayName, which never shows a password.
            Fail(error, location.DisplayName(), db.lastError());
            return nullptr;
        }
        // synchronous=NORMAL syncs less often than FULL. A negative cache_size is a size in KiB,
        // so -32768 is 32 MiB.
        if (sqlite) {
            QSqlQuery pragma(db);
            // WAL lets a reader (the list, a second program) go on while a session is recorded.
            if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
                !pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL")) ||
                !pragma.exec(QStringLiteral("PRAGMA cache_size=-32768"))) {
                Fail(error, location.DisplayName(), pragma.lastError());
                return nullptr;
            }
        }
    }
    // A failed migration returns nullptr, and the store is destroyed, which closes its connection.
    if (!store->Migrate(error))
        return nullptr;
    return store;
}

bool TLibraryStore::Migrate(QString* error) {
    QSqlDatabase db = Database();
    QSqlQuery query(db);
    // The version table is created outside the transaction, and only when it is missing.
    if (!db.tables().contains(QStringLiteral("library_schema")) &&
        !query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS library_schema (version INTEGER NOT NULL)")))
        return Fail(error, QStringLiteral("library schema"), query.lastError());
    // Running every step in one transaction means a failed statement leaves both the tables and
    // the version as they were.
    if (!db.transaction())
        return Fail(error, QStringLiteral("library schema"), db.lastError());
    auto rollback = [&](const QSqlError& sqlError) {
        db.rollback();
        return Fail(error, QStringLiteral("library schema"), sqlError);
    };
    if (!query.exec(QStringLiteral("SELECT version FROM library_schema")))
        return rollback(query.lastError());
    int version = 0;
    bool hasRow = false;
    // A single row holds the version. With no row the version is 0, and every step runs.
    if (query.next()) {
        version = query.value(0).toInt();
        hasRow = true;
    }
    // Releases the SELECT's results before the same query object runs the schema statements.
    query.finish();
    // A schema newer than this program knows is refused rather than used.
    if (version > SchemaVersion) {
        db.rollback();
        if (error)
            *error = QStringLiteral("the library was written by a newer program (schema %1)").arg(version);
        return false;
    }
    // Steps are applied from the stored count upward. For example, with version 1 and
    // SchemaVersion 2, only Migrations[1] runs.
    for (int step = version; step < SchemaVersion; ++step) {
        for (const QString& statement : Migrations[static_cast<std::size_t>(step)])
            if (!query.exec(statement))
                return rollback(query.lastError());
    }
    if (version != SchemaVersion) {
        // The first migration inserts the row, and later ones update it, so the table never holds
        // more than one row.
        const QString statement = hasRow ? QStringLiteral("UPDATE library_schema SET version = ?")
                                         : QStringLiteral("INSERT INTO library_schema (version) VALUES (?)");
        if (!query.prepare(statement))
            return rollback(query.lastError());
        query.addBindValue(SchemaVersion);
        if (!query.exec())
            return rollback(query.lastError());
    }
    if (!db.commit())
        return rollback(db.lastError());
    return true;
}

// Returns the id the row finally holds, or an empty string on failure. When the path is already
// stored, the conflict keeps the old session_id. For example, a file recorded as A and recorded
// again with a new random id B still returns A, which FileState reads back.
QString TLibraryStore::Record(const TLibrarySession& session, QString* error) {
    QSqlQuery query(Database());
    if (!query.prepare(UpsertStatement())) {
        Fail(error, QStringLiteral("library"), query.lastError());
        return {};
    }
    const QString newId =
        session.SessionId.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : session.SessionId;
    BindRecord(query, session, newId, Who);
    if (!query.exec()) {
        Fail(error, QStringLiteral("library"), query.lastError());
        return {};
    }
    // An empty path binds as NULL and always inserts a new row, so that row's id is newId.
    if (session.Path.isEmpty())
        return newId;
    const std::optional<TLibraryFileState> state = FileState(session.Path);
    return state ? state->SessionId : newId;
}

// All steps run in one transaction, so a failure rolls everything back. The unsaved row has a NULL
// path, so an upsert by path would never match it, and reinserting its session_id would clash with
// the primary key. The row is therefore deleted and inserted again with the same id.
bool TLibraryStore::AttachFile(const QString& sessionId, const TLibrarySession& saved, QString* error) {
    QSqlDatabase db = Database();
    if (!db.transaction())
        return Fail(error, QStringLiteral("library"), db.lastError());
    QSqlQuery query(db);
    // An older record of the same file would stand in the way of the unique path.
    if (!Exec(
            query,
            QStringLiteral("DELETE FROM sessions WHERE installation_id = ? AND path = ? AND session_id <> ?"),
            {Who.InstallationId, saved.Path, sessionId}, error)) {
        db.rollback();
        return false;
    }
    TLibrarySession record = saved;
    record.Saved = true;
    // Find runs on the same connection inside the transaction, and must come before that row is
    // deleted below. Any user text the saved record lacks is taken from the unsaved row.
    if (const std::optional<TLibrarySession> unsaved = Find(sessionId)) {
        for (auto field : {&TLibrarySession::Hall, &TLibrarySession::MachineNumber, &TLibrarySession::Memo,
                           &TLibrarySession::Tags})
            if ((record.*field).isEmpty())
                record.*field = (*unsaved).*field;
    }
    if (!Exec(query, QStringLiteral("DELETE FROM sessions WHERE session_id = ?"), {sessionId}, error)) {
        db.rollback();
        return false;
    }
    record.SessionId = sessionId;
    if (!query.prepare(UpsertStatement())) {
        db.rollback();
        return Fail(error, QStringLiteral("library"), query.lastError());
    }
    BindRecord(query, record, sessionId, Who);
    if (!query.exec()) {
        db.rollback();
        return Fail(error, QStringLiteral("library"), query.lastError());
    }
    // Returns true once the commit succeeds. If the commit fails, the error is filled in and false
    // is returned.
    return db.commit() || Fail(error, QStringLiteral("library"), db.lastError());
}

// A failed query and a missing row both give nothing. Errors are dropped here.
std::optional<TLibraryFileState> TLibraryStore::FileState(const QString& path) const {
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    if (!Exec(query,
              QStringLiteral("SELECT session_id, file_size, file_mtime, content_hash FROM sessions "
                             "WHERE installation_id = ? AND path = ?"),
              {Who.InstallationId, path}, nullptr) ||
        !query.next())
        return std::nullopt;
    return TLibraryFileState{query.value(0).toString(), query.value(1).toLongLong(),
                             query.value(2).toLongLong(), query.value(3).toString()};
}

// Changes only the size and the modification time, leaving the content hash and the summary
// columns as they are. The result tells whether the statement ran.
bool TLibraryStore::UpdateFileTimes(const QString& sessionId, std::int64_t size, std::int64_t modifiedMsecs) {
    QSqlQuery query(Database());
    return Exec(query,
                QStringLiteral("UPDATE sessions SET file_size = ?, file_mtime = ? WHERE session_id = ?"),
                {qint64{size}, qint64{modifiedMsecs}, sessionId}, nullptr);
}

std::vector<TLibrarySession> TLibraryStore::List(const TLibraryFilter& filter, QString* error) const {
    QVariantList values;
    // Rows with no game sort first, as ''. file and then session_id break ties, so the order stays
    // the same from call to call.
    const QString statement =
        QStringLiteral("SELECT %1 FROM sessions%2 ORDER BY COALESCE(first_time, ''), file, "
                       "session_id")
            .arg(RecordColumns.join(u','), FilterClause(filter, values));
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    std::vector<TLibrarySession> sessions;
    // On failure the vector comes back empty and error is filled in.
    if (!Exec(query, statement, values, error))
        return sessions;
    while (query.next())
        sessions.push_back(SessionFromRow(query));
    return sessions;
}

std::optional<TLibrarySession> TLibraryStore::Find(const QString& sessionId) const {
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    if (!Exec(query,
              QStringLiteral("SELECT %1 FROM sessions WHERE session_id = ?").arg(RecordColumns.join(u',')),
              {sessionId}, nullptr) ||
        !query.next())
        return std::nullopt;
    return SessionFromRow(query);
}

std::vector<TLibraryGroup> TLibraryStore::Summary(TLibraryGrouping grouping, const TLibraryFilter& filter,
                                                  QString* error) const {
    QVariantList values;
    // The inner query computes the group key once per row. The CASTs make PostgreSQL return the
    // sums of BIGINT columns as integers. SUM(balance_yen) is NULL when no row in the group has a
    // balance, and BalanceYen is then left unset. The CASE counts sessions with a positive
    // difference as wins.
    const QString statement =
        QStringLiteral(
            "SELECT group_key, COUNT(*), CAST(SUM(total_games) AS BIGINT), CAST(SUM(difference) AS BIGINT), "
            "CAST(SUM(balance_yen) AS BIGINT), SUM(CASE WHEN difference > 0 THEN 1 ELSE 0 END), "
            "CAST(SUM(coins_in) AS BIGINT), CAST(SUM(coins_out) AS BIGINT) "
            "FROM (SELECT %1 AS group_key, total_games, difference, balance_yen, coins_in, coins_out "
            "FROM sessions%2) grouped GROUP BY group_key ORDER BY group_key")
            .arg(GroupKeyExpression(grouping), FilterClause(filter, values));
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    std::vector<TLibraryGroup> groups;
    if (!Exec(query, statement, values, error))
        return groups;
    while (query.next()) {
        TLibraryGroup g;
        g.Key = query.value(0).toString();
        g.Sessions = query.value(1).toLongLong();
        g.Games = query.value(2).toLongLong();
        g.Difference = query.value(3).toLongLong();
        if (!query.value(4).isNull())
            g.BalanceYen = query.value(4).toLongLong();
        g.Wins = query.value(5).toLongLong();
        g.CoinsIn = query.value(6).toLongLong();
        g.CoinsOut = query.value(7).toLongLong();
        groups.push_back(g);
    }
    return groups;
}

bool TLibraryStore::BeginBatch() {
    // Statements run between BeginBatch and CommitBatch share one transaction, so many Record
    // calls are committed once instead of once each.
    return Database().transaction();
}

bool TLibraryStore::CommitBatch() {
    return Database().commit();
}
