/*
 * Runs every library store test twice, once against a SQLite file and once against a scratch
 * PostgreSQL server. The suite setup builds three real session files in nested folders plus one
 * unreadable file, and these are shared by all tests. The server starts on the first PostgreSQL
 * test and lives until suite teardown. Each test opens a library of its own through OpenFresh and
 * then checks import counts, summaries against the load command, reimport rules, kept user fields,
 * grouping, filters, attaching a saved file, several players, schema versions and migration.
 */
#include "librarytestsupport.h"
#include "scratchpostgres.h"

#include "cli/clicommands.h"
#include "library/libraryimport.h"
#include "library/librarylocation.h"
#include "library/librarystore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Chooses the library backend for each instantiation.
enum class TBackend { SQLite, PostgreSQL };

// Three saved sessions in nested folders and one file that is not a data log file at all.
struct TSessionFolder {
    // The temporary work folder; simulate and replay write their intermediate files here, and the
    // session files sit under its sessions subfolder.
    QTemporaryDir Work;
    QString Root() const { return Work.filePath(QStringLiteral("sessions")); }
    QString File(const QString& relative) const { return Root() + u'/' + relative; }
};

// Paths relative to the sessions root; import reports and List results name files the same way.
const QStringList GoodFiles{QStringLiteral("2026/a.rlbkz"), QStringLiteral("2026/deep/b.rlbkz"),
                            QStringLiteral("c.rlbkz")};
// Its content is not a data log file, so every import must report it as the one failure.
const QString BadFile = QStringLiteral("broken.rlbkz");

class LibraryTest : public ::testing::TestWithParam<TBackend> {
protected:
    // Built once for all tests in the suite. Tests that later rewrite a file leave it rewritten,
    // but each test's fresh library still imports all three files.
    static void SetUpTestSuite() {
        Sessions = std::make_unique<TSessionFolder>();
        int seed = 11;
        // The game count is 300 + (150 * seed) % 7, because * and % bind first. For seeds 11, 12
        // and 13 this gives 305, 301 and 304 games.
        for (const QString& file : GoodFiles)
            ASSERT_TRUE(
                MakeSessionFile(Sessions->Work.path(), Sessions->File(file), 300 + 150 * seed % 7, seed++));
        QFile bad(Sessions->File(BadFile));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("PK\x03\x04 not really an archive");
    }
    static void TearDownTestSuite() {
        // The server is destroyed before the sessions, and its destructor stops the PostgreSQL
        // process.
        Server.reset();
        Sessions.reset();
    }

    void SetUp() override {
        QString error;
        if (GetParam() == TBackend::PostgreSQL) {
            // The server starts on the first PostgreSQL test. After a failed start it is reset, so
            // each later PostgreSQL test tries again and fails with the stored reason.
            if (!Server) {
                Server = std::make_unique<TScratchPostgres>();
                ServerError.clear();
                if (!Server->Start(&ServerError))
                    Server.reset();
            }
            ASSERT_TRUE(Server) << ServerError.toStdString();
        }
        // Every test starts as player one with this identity; PlayersShareOneLibrary reopens the
        // same library as a second identity.
        Store = OpenFresh(TLibraryIdentity{QStringLiteral("11111111-2222-3333-4444-555555555555"),
                                           QStringLiteral("player one")});
        ASSERT_TRUE(Store);
    }

    // A library of its own for each test: a new SQLite file, or a new database on the server.
    std::unique_ptr<TLibraryStore> OpenFresh(const TLibraryIdentity& who) {
        // Scratch is a member, so each test gets a new SQLite file in a new folder.
        QString name;
        if (GetParam() == TBackend::SQLite) {
            name = Scratch.filePath(QStringLiteral("library.sqlite"));
        } else {
            // Id128 gives 32 hex digits; the first 12 make a database name that is new for each
            // test.
            const QString database =
                QStringLiteral("library_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
            CreateDatabase(database);
            // Swaps the postgres database in the server address for the new one, keeping the
            // socket host.
            name = Server->LibraryUrl().replace(QStringLiteral("/postgres?"), u'/' + database + u'?');
        }
        QString error;
        const std::optional<TLibraryLocation> location = TLibraryLocation::Parse(name, &error);
        EXPECT_TRUE(location) << error.toStdString();
        // Stored so that Reopen and RawQuery reach this same library later; both dereference the
        // parse result and rely on this name having parsed.
        LibraryName = name;
        return location ? Reopen(who) : nullptr;
    }
    std::unique_ptr<TLibraryStore> Reopen(const TLibraryIdentity& who) {
        QString error;
        std::unique_ptr<TLibraryStore> store =
            TLibraryStore::Open(*TLibraryLocation::Parse(LibraryName, nullptr), who, &error);
        EXPECT_TRUE(store) << error.toStdString();
        return store;
    }
    void CreateDatabase(const QString& database) {
        const TLibraryLocation server = *TLibraryLocation::Parse(Server->LibraryUrl(), nullptr);
        {
            // A separate connection named admin, opened on the server's postgres database, is
            // needed because the new database does not exist yet.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
            db.setHostName(server.Host);
            db.setUserName(server.User);
            db.setDatabaseName(server.Database);
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            // The name is made here from hex digits only.
            ASSERT_TRUE(query.exec(QStringLiteral("CREATE DATABASE ") + database));
        }
        // The inner block ends first so that no QSqlDatabase or QSqlQuery still uses the admin
        // connection when it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    }

    // Runs statements on a connection of the test's own; the first column of the last one's rows.
    QStringList RawQuery(const QStringList& statements) {
        const TLibraryLocation location = *TLibraryLocation::Parse(LibraryName, nullptr);
        const bool sqlite = location.Kind == TLibraryLocation::TKind::SQLite;
        QStringList column;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(
                sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), QStringLiteral("raw"));
            db.setDatabaseName(sqlite ? location.FilePath : location.Database);
            db.setHostName(location.Host);
            db.setUserName(location.User);
            EXPECT_TRUE(db.open());
            // One query object runs every statement in turn, so only the rows of the last
            // statement can be read.
            QSqlQuery query(db);
            for (const QString& statement : statements)
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            // Non-SELECT statements return an empty list; for a SELECT, only the first column of
            // each row is kept.
            while (query.isSelect() && query.next())
                column << query.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        return column;
    }

    // Imports the whole sessions tree with default options into the current test's store.
    TLibraryImportReport Import() { return ImportLibraryFolder(*Store, Sessions->Root(), {}); }
    // Keys sessions by their relative file path. A second session with the same path would
    // overwrite the first, so the map size also counts distinct files.
    std::map<QString, TLibrarySession> ListedByFile() {
        std::map<QString, TLibrarySession> byFile;
        QString error;
        for (TLibrarySession& s : Store->List({}, &error))
            byFile[s.File] = s;
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return byFile;
    }
    // Runs the load command on one file and returns its JSON report. This is the independent
    // result that the imported summary must match.
    QJsonObject LoadReport(const QString& file) {
        const QString out = Scratch.filePath(QStringLiteral("load.json"));
        EXPECT_EQ(RunLoadCommand({file, QStringLiteral("--json"), out}), CliExit::Ok);
        QFile json(out);
        EXPECT_TRUE(json.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(json.readAll()).object();
    }

    static inline std::unique_ptr<TSessionFolder> Sessions;
    static inline std::unique_ptr<TScratchPostgres> Server;
    static inline QString ServerError;
    QTemporaryDir Scratch;
    QString LibraryName;
    std::unique_ptr<TLibraryStore> Store;
};

// The load report writes a negative ratio where there is none. For example, any negative value
// gives nullopt and 0.97 gives 0.97, which matches the store's optional ratios.
std::optional<double> RatioOrNone(const QJsonValue& value) {
    const double ratio = value.toDouble();
    return ratio < 0 ? std::nullopt : std::optional<double>(ratio);
}

TEST_P(LibraryTest, ImportedSummariesAgreeWithLoad) {
    const TLibraryImportReport report = Import();
    // Found counts all four files, including the unreadable one. Only the three good files are
    // imported.
    EXPECT_EQ(report.Found, 4);
    EXPECT_EQ(report.Imported, 3);
    ASSERT_EQ(report.Failures.size(), 1u);
    EXPECT_EQ(report.Failures[0].File, BadFile);
    EXPECT_FALSE(report.Failures[0].Reason.isEmpty());

    const std::map<QString, TLibrarySession> listed = ListedByFile();
    ASSERT_EQ(listed.size(), 3u);
    for (const QString& file : GoodFiles) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(listed.count(file));
        const TLibrarySession& s = listed.at(file);
        const QJsonObject load = LoadReport(Sessions->File(file));
        const QJsonObject games = load[QStringLiteral("GamesCount")].toObject();
        const QJsonObject coins = load[QStringLiteral("CoinsCount")].toObject();
        const QJsonArray bonus =
            load[QStringLiteral("BonusCount")].toObject()[QStringLiteral("BonusCount")].toArray();
        EXPECT_TRUE(s.Complete);
        EXPECT_TRUE(s.Saved);
        EXPECT_EQ(s.AllStarts, games[QStringLiteral("Total_AllStartGames")].toInteger());
        EXPECT_EQ(s.TotalGames, games[QStringLiteral("Total_TotalGames")].toInteger());
        // The load report's bonus array is compared entry by entry for the six bonus kinds.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(s.Bonus[i], bonus[i].toInteger()) << "bonus " << i + 1;
        EXPECT_EQ(s.CoinsIn, coins[QStringLiteral("TotalCoinIn")].toInteger());
        EXPECT_EQ(s.CoinsOut, coins[QStringLiteral("TotalCoinOut")].toInteger());
        // The store's difference is coins out minus coins in.
        EXPECT_EQ(s.Difference, s.CoinsOut - s.CoinsIn);
        EXPECT_EQ(s.Highest, coins[QStringLiteral("Result_CoinsHighestCount")].toInteger());
        EXPECT_EQ(s.Lowest, coins[QStringLiteral("Result_CoinsLowestCount")].toInteger());
        EXPECT_EQ(s.BestHolding, coins[QStringLiteral("Result_BestHoldingCoinsCount")].toInteger());
        EXPECT_EQ(s.PayoutRatio, load[QStringLiteral("PayoutRatio")].toDouble());
        const QJsonArray combined = load[QStringLiteral("CombinedRatios")].toArray();
        EXPECT_EQ(s.CombinedRatios[0], RatioOrNone(combined[0]));
        EXPECT_EQ(s.CombinedRatios[1], RatioOrNone(combined[1]));
        EXPECT_FALSE(s.Machine.isEmpty());
        EXPECT_TRUE(s.FirstTime.isValid());
        EXPECT_LT(s.FirstTime, s.LastTime);
        // The demo machine has an estimate table; a replayed file has no virtual balance rates.
        ASSERT_TRUE(s.Estimate);
        EXPECT_GE(s.Estimate->LikelySetting, 1);
        EXPECT_LE(s.Estimate->LikelySetting, 6);
        EXPECT_FALSE(s.Balance);
        EXPECT_EQ(s.Player, QStringLiteral("player one"));
    }
}

TEST_P(LibraryTest, ImportSkipsUnchangedFilesAndTakesChangedOnes) {
    // A second import of untouched files takes nothing new.
    ASSERT_EQ(Import().Imported, 3);
    TLibraryImportReport again = Import();
    EXPECT_EQ(again.Imported, 0);
    EXPECT_EQ(again.Unchanged, 3);

    // A new time with the same content is still unchanged; new content is imported again.
    const QString touched = Sessions->File(GoodFiles[0]);
    QFile file(touched);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moves the modification time 5000 seconds back without changing the bytes. Import must still
    // call all three files unchanged, so it looks at content, not just time.
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-5000), QFileDevice::FileModificationTime));
    file.close();
    again = Import();
    EXPECT_EQ(again.Imported, 0);
    EXPECT_EQ(again.Unchanged, 3);

    const QString replaced = Sessions->File(GoodFiles[2]);
    const std::int64_t startsBefore = ListedByFile().at(GoodFiles[2]).AllStarts;
    // Rebuilds the file with a different seed and 137 more games. The check then expects the
    // session's AllStarts to rise by exactly 137, which shows the row was replaced rather than
    // kept or duplicated.
    ASSERT_TRUE(MakeSessionFile(Sessions->Work.path(), replaced, static_cast<int>(startsBefore) + 137, 99));
    again = Import();
    EXPECT_EQ(again.Imported, 1);
    EXPECT_EQ(again.Unchanged, 2);
    const std::map<QString, TLibrarySession> listed = ListedByFile();
    EXPECT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed.at(GoodFiles[2]).AllStarts, startsBefore + 137);
}

TEST_P(LibraryTest, UserFieldsSurviveReimportAndValuesAreBound) {
    ASSERT_EQ(Import().Imported, 3);
    TLibrarySession edited = ListedByFile().at(GoodFiles[1]);
    // Quotes and SQL text in the values must come back as they went in.
    edited.Hall = QStringLiteral("O'Hara's; DROP TABLE sessions; --");
    edited.MachineNumber = QStringLiteral("12'3");
    edited.Memo = QStringLiteral("line one\r\nline \"two\", end");
    edited.Tags = QStringLiteral("tag,other");
    QString error;
    // Record returns the session id, which is empty on failure.
    ASSERT_FALSE(Store->Record(edited, &error).isEmpty()) << error.toStdString();

    // New content forces a reimport of this file, which must keep the hall, machine number, memo
    // and tags entered by the user.
    ASSERT_TRUE(MakeSessionFile(Sessions->Work.path(), Sessions->File(GoodFiles[1]), 400, 77));
    EXPECT_EQ(Import().Imported, 1);

    TLibraryFilter byHall;
    byHall.Hall = edited.Hall;
    const std::vector<TLibrarySession> found = Store->List(byHall, &error);
    ASSERT_EQ(found.size(), 1u) << error.toStdString();
    EXPECT_EQ(found[0].Hall, edited.Hall);
    EXPECT_EQ(found[0].MachineNumber, edited.MachineNumber);
    EXPECT_EQ(found[0].Memo, edited.Memo);
    EXPECT_EQ(found[0].Tags, edited.Tags);
    // Still three sessions, so the reimport updated the edited row instead of adding one.
    EXPECT_EQ(ListedByFile().size(), 3u);
}

TEST_P(LibraryTest, SummaryGroupsAddUpTheSessions) {
    ASSERT_EQ(Import().Imported, 3);
    QString error;
    const std::vector<TLibrarySession> sessions = Store->List({}, &error);
    // Every grouping must split the same sessions without losing or counting any twice. The group
    // totals must equal the per-session totals.
    for (const TLibraryGrouping grouping : {TLibraryGrouping::Day, TLibraryGrouping::Month,
                                            TLibraryGrouping::Machine, TLibraryGrouping::Hall}) {
        const std::vector<TLibraryGroup> groups = Store->Summary(grouping, {}, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_FALSE(groups.empty());
        std::int64_t count = 0, games = 0, difference = 0, wins = 0, in = 0, out = 0;
        for (const TLibraryGroup& g : groups) {
            count += g.Sessions;
            games += g.Games;
            difference += g.Difference;
            wins += g.Wins;
            in += g.CoinsIn;
            out += g.CoinsOut;
            // Replayed files have no virtual balance rates, so no group has a yen balance.
            EXPECT_FALSE(g.BalanceYen);
        }
        std::int64_t expectGames = 0, expectDifference = 0, expectWins = 0, expectIn = 0, expectOut = 0;
        for (const TLibrarySession& s : sessions) {
            expectGames += s.TotalGames;
            expectDifference += s.Difference;
            // A session counts as a win only when its difference is above zero; a difference of
            // zero is not a win.
            expectWins += s.Difference > 0 ? 1 : 0;
            expectIn += s.CoinsIn;
            expectOut += s.CoinsOut;
        }
        EXPECT_EQ(count, 3);
        EXPECT_EQ(games, expectGames);
        EXPECT_EQ(difference, expectDifference);
        EXPECT_EQ(wins, expectWins);
        EXPECT_EQ(in, expectIn);
        EXPECT_EQ(out, expectOut);
    }
    const std::vector<TLibraryGroup> byMonth = Store->Summary(TLibraryGrouping::Month, {}, &error);
    // The first month group is expected to have the yyyy-MM key of the first listed session, so
    // both lists must start from the same session.
    EXPECT_EQ(byMonth.front().Key, sessions.front().FirstTime.toString(QStringLiteral("yyyy-MM")));
}

TEST_P(LibraryTest, FiltersSelectByDayMachineAndHall) {
    ASSERT_EQ(Import().Imported, 3);
    QString error;
    const std::vector<TLibrarySession> all = Store->List({}, &error);
    ASSERT_EQ(all.size(), 3u);
    // All three imported sessions are expected on this one day, so a range that ends the day
    // before or starts the day after finds none.
    const QDate day = all.front().FirstTime.date();
    struct TCase {
        const char* Name;
        TLibraryFilter Filter;
        size_t Expected;
    };
    // A filter is given as from day, to day, machine and hall, with empty fields ignored.
    const std::vector<TCase> cases{
        {"from the day", {day, {}, {}, {}}, 3},
        {"to the day", {{}, day, {}, {}}, 3},
        {"before the day", {{}, day.addDays(-1), {}, {}}, 0},
        {"after the day", {day.addDays(1), {}, {}, {}}, 0},
        {"machine", {{}, {}, all.front().Machine, {}}, 3},
        {"other machine", {{}, {}, QStringLiteral("x' OR '1'='1"), {}}, 0},
        {"hall nobody entered", {{}, {}, {}, QStringLiteral("somewhere")}, 0},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Store->List(c.Filter, &error).size(), c.Expected) << c.Name;
        EXPECT_TRUE(error.isEmpty()) << c.Name << ": " << error.toStdString();
    }
}

TEST_P(LibraryTest, SessionRecordedAtCaptureStopBecomesSavedWhenSaved) {
    TLibrarySession stopped;
    // A session recorded when capture stops has no file yet, so Find reports it as not saved.
    stopped.Machine = QStringLiteral("machine");
    stopped.TotalGames = 12;
    stopped.Hall = QStringLiteral("hall entered before the save");
    QString error;
    const QString id = Store->Record(stopped, &error);
    ASSERT_FALSE(id.isEmpty()) << error.toStdString();
    ASSERT_TRUE(Store->Find(id));
    EXPECT_FALSE(Store->Find(id)->Saved);

    // The file was imported once before, under another record: the save replaces it.
    ASSERT_EQ(Import().Imported, 3);
    const QString path = QDir(Sessions->Root()).absoluteFilePath(GoodFiles[0]);
    TLibrarySession saved = ListedByFile().at(GoodFiles[0]);
    // The summary from the imported row is passed without its id and with an empty hall, so the
    // attach must keep the stopped record's id and hall.
    saved.SessionId.clear();
    saved.Hall.clear();
    ASSERT_TRUE(Store->AttachFile(id, saved, &error)) << error.toStdString();

    const std::optional<TLibrarySession> after = Store->Find(id);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->Saved);
    EXPECT_EQ(after->Path, path);
    EXPECT_EQ(after->TotalGames, saved.TotalGames);
    EXPECT_EQ(after->Hall, stopped.Hall);
    // Three sessions remain: the imported row for this file is merged into the stopped record, not
    // kept next to it.
    EXPECT_EQ(Store->List({}, &error).size(), 3u);
    // The file state now points the path at the stopped record's id.
    EXPECT_EQ(Store->FileState(path)->SessionId, id);
}

TEST_P(LibraryTest, PlayersShareOneLibrary) {
    ASSERT_EQ(Import().Imported, 3);
    // Reopens the same library name under a second installation id and player name.
    const std::unique_ptr<TLibraryStore> other = Reopen(TLibraryIdentity{
        QStringLiteral("99999999-2222-3333-4444-555555555555"), QStringLiteral("player two")});
    ASSERT_TRUE(other);
    // The same files imported by another installation are its own rows.
    const TLibraryImportReport report = ImportLibraryFolder(*other, Sessions->Root(), {});
    EXPECT_EQ(report.Imported, 3);
    QString error;
    const std::vector<TLibrarySession> all = other->List({}, &error);
    // Six rows: three per player, with neither import treating the other's rows as its own.
    ASSERT_EQ(all.size(), 6u);
    std::map<QString, int> perPlayer;
    for (const TLibrarySession& s : all)
        ++perPlayer[s.Player];
    EXPECT_EQ(perPlayer[QStringLiteral("player one")], 3);
    EXPECT_EQ(perPlayer[QStringLiteral("player two")], 3);
}

TEST_P(LibraryTest, SchemaIsVersionedAndANewerOneIsRefused) {
    // Closes the test's store so the reopen and the raw queries work on a library that no other
    // store holds open.
    Store.reset();
    // The reopened store is discarded at once; opening it is enough to write the schema version.
    ASSERT_TRUE(Reopen({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(RawQuery({QStringLiteral("SELECT version FROM library_schema")}),
              QStringList{QString::number(TLibraryStore::SchemaVersion)});
    // A version above any the code knows makes Open fail with an error mentioning "newer".
    RawQuery({QStringLiteral("UPDATE library_schema SET version = 999")});
    QString error;
    EXPECT_FALSE(TLibraryStore::Open(*TLibraryLocation::Parse(LibraryName, nullptr),
                                     {QStringLiteral("a"), QStringLiteral("b")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("newer"))) << error.toStdString();
}

TEST_P(LibraryTest, AFirstVersionLibraryIsMigrated) {
    ASSERT_EQ(Import().Imported, 3);
    Store.reset();
    // The library as the first schema left it: its three single indexes instead of the covering ones.
    RawQuery({QStringLiteral("DROP INDEX sessions_by_time"), QStringLiteral("DROP INDEX sessions_by_machine"),
              QStringLiteral("DROP INDEX sessions_by_hall"),
              QStringLiteral("CREATE INDEX sessions_first_time ON sessions (first_time)"),
              QStringLiteral("CREATE INDEX sessions_machine ON sessions (machine, first_time)"),
              QStringLiteral("CREATE INDEX sessions_hall ON sessions (hall, first_time)"),
              QStringLiteral("UPDATE library_schema SET version = 1")});
    // Opening with the original identity lets the closing import count the same rows as unchanged.
    Store = Reopen({QStringLiteral("11111111-2222-3333-4444-555555555555"), QStringLiteral("player one")});
    ASSERT_TRUE(Store);
    EXPECT_EQ(RawQuery({QStringLiteral("SELECT version FROM library_schema")}),
              QStringList{QString::number(TLibraryStore::SchemaVersion)});
    // The first version's index is gone and the sessions are all there.
    RawQuery({QStringLiteral("CREATE INDEX sessions_first_time ON sessions (first_time)")});
    EXPECT_EQ(ListedByFile().size(), 3u);
    // File states survived the migration, so the files are still known as unchanged.
    EXPECT_EQ(Import().Unchanged, 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, LibraryTest, ::testing::Values(TBackend::SQLite, TBackend::PostgreSQL),
                         [](const ::testing::TestParamInfo<TBackend>& info) {
                             return info.param == TBackend::SQLite ? "SQLite" : "PostgreSQL";
                         });

} // namespace
