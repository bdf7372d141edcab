#include "librarytestsupport.h"

#include "cli/clicommands.h"
#include "library/librarylocation.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class LibraryCliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(
            MakeSessionFile(Folder->path(), Folder->filePath(QStringLiteral("in/x/one.rlbkz")), 400, 5));
    }
    static void TearDownTestSuite() { Folder.reset(); }

    QString In() const { return Folder->filePath(QStringLiteral("in")); }
    QString Out(const char* name) const { return Work.filePath(QString::fromLatin1(name)); }
    QStringList WithLibrary(QStringList args) const {
        return args << QStringLiteral("--data-dir") << Work.filePath(QStringLiteral("app"));
    }
    QByteArray ReadAll(const QString& path) const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    QTemporaryDir Work;
};

TEST_F(LibraryCliTest, ImportThenListWritesTheDocumentedKeys) {
    ASSERT_EQ(RunLibraryCommand(WithLibrary({QStringLiteral("import"), In()})), CliExit::Ok);
    // The default library lives in the application folder.
    EXPECT_TRUE(QFile::exists(Work.filePath(QStringLiteral("app/Library/library.sqlite"))));
    ASSERT_EQ(
        RunLibraryCommand(WithLibrary({QStringLiteral("list"), QStringLiteral("--json"), Out("l.json")})),
        CliExit::Ok);
    const QJsonArray list = QJsonDocument::fromJson(ReadAll(Out("l.json"))).array();
    ASSERT_EQ(list.size(), 1);
    const QJsonObject s = list[0].toObject();
    for (const char* key : {"file",        "machine",        "first_time",
                            "last_time",   "complete",       "all_starts",
                            "total_games", "bonus",          "coins_in",
                            "coins_out",   "difference",     "highest",
                            "lowest",      "best_holding",   "payout_ratio",
                            "balance_yen", "likely_setting", "likely_setting_probability",
                            "hall",        "machine_number", "memo",
                            "tags"})
        EXPECT_TRUE(s.contains(QLatin1String(key))) << key;
    EXPECT_EQ(s[QStringLiteral("file")].toString(), QStringLiteral("x/one.rlbkz"));
    EXPECT_EQ(s[QStringLiteral("bonus")].toArray().size(), 6);
    EXPECT_TRUE(s[QStringLiteral("balance_yen")].isNull());
    EXPECT_TRUE(QDateTime::fromString(s[QStringLiteral("first_time")].toString(), Qt::ISODate).isValid());

    ASSERT_EQ(
        RunLibraryCommand(WithLibrary({QStringLiteral("summary"), QStringLiteral("--by"),
                                       QStringLiteral("machine"), QStringLiteral("--json"), Out("s.json")})),
        CliExit::Ok);
    const QJsonObject group = QJsonDocument::fromJson(ReadAll(Out("s.json"))).array()[0].toObject();
    EXPECT_EQ(group[QStringLiteral("key")].toString(), s[QStringLiteral("machine")].toString());
    EXPECT_EQ(group[QStringLiteral("sessions")].toInt(), 1);
    EXPECT_EQ(group[QStringLiteral("games")].toInteger(), s[QStringLiteral("total_games")].toInteger());
    EXPECT_EQ(group[QStringLiteral("wins")].toInt(), s[QStringLiteral("difference")].toInteger() > 0 ? 1 : 0);
    EXPECT_DOUBLE_EQ(group[QStringLiteral("payout_ratio")].toDouble(),
                     s[QStringLiteral("coins_out")].toDouble() * 100.0 /
                         s[QStringLiteral("coins_in")].toDouble());
}

TEST_F(LibraryCliTest, ExportCsvQuotesAsRfc4180InBothEncodings) {
    ASSERT_EQ(RunLibraryCommand(WithLibrary({QStringLiteral("import"), In()})), CliExit::Ok);
    for (const char* encoding : {"utf8", "cp932"}) {
        SCOPED_TRACE(encoding);
        ASSERT_EQ(
            RunLibraryCommand(WithLibrary({QStringLiteral("export-csv"), Out("e.csv"),
                                           QStringLiteral("--encoding"), QString::fromLatin1(encoding)})),
            CliExit::Ok);
        const QByteArray csv = ReadAll(Out("e.csv"));
        const QList<QByteArray> lines = csv.split('\n');
        ASSERT_EQ(lines.size(), 3); // header, one session, nothing after the last CR LF
        EXPECT_TRUE(lines[0].startsWith("file,machine,first_time,last_time,complete,"));
        EXPECT_TRUE(lines[0].endsWith("\r"));
        EXPECT_TRUE(lines[1].startsWith("x/one.rlbkz,"));
        EXPECT_EQ(lines[0].count(','), lines[1].count(','));
        EXPECT_TRUE(lines[2].isEmpty());
    }
    // The demo machine's name is Japanese: CP932 writes it in two bytes a character.
    const QByteArray utf8Name = QStringLiteral("Ａタイプ").toUtf8();
    EXPECT_FALSE(ReadAll(Out("e.csv")).contains(utf8Name));
}

TEST_F(LibraryCliTest, ExitCodesForUsageAndForWhatCannotBeOpened) {
    struct TCase {
        const char* Name;
        QStringList Args;
        int Exit;
        bool WithDataDir;
    };
    const QString unopenable = Work.filePath(QStringLiteral("no/such/folder/library.sqlite"));
    const std::vector<TCase> cases{
        {"no verb", {}, CliExit::Usage, true},
        {"unknown verb", {QStringLiteral("drop")}, CliExit::Usage, true},
        {"list without --json", {QStringLiteral("list")}, CliExit::Usage, true},
        {"unknown grouping",
         {QStringLiteral("summary"), QStringLiteral("--by"), QStringLiteral("year"), QStringLiteral("--json"),
          QStringLiteral("-")},
         CliExit::Usage,
         true},
        {"unknown encoding",
         {QStringLiteral("export-csv"), QStringLiteral("-"), QStringLiteral("--encoding"),
          QStringLiteral("latin1")},
         CliExit::Usage,
         true},
        {"bad date",
         {QStringLiteral("list"), QStringLiteral("--json"), QStringLiteral("-"), QStringLiteral("--from"),
          QStringLiteral("yesterday")},
         CliExit::Usage,
         true},
        {"missing folder",
         {QStringLiteral("import"), Work.filePath(QStringLiteral("nothing"))},
         CliExit::BadInput,
         true},
        {"library cannot be opened",
         {QStringLiteral("list"), QStringLiteral("--json"), QStringLiteral("-"), QStringLiteral("--library"),
          unopenable},
         CliExit::BadInput,
         true},
        {"password in the address",
         {QStringLiteral("list"), QStringLiteral("--json"), QStringLiteral("-"), QStringLiteral("--library"),
          QStringLiteral("postgresql://me:secret@localhost/db")},
         CliExit::BadInput,
         true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RunLibraryCommand(c.WithDataDir ? WithLibrary(c.Args) : c.Args), c.Exit) << c.Name;
}

TEST(LibraryLocationTest, ReadsPathsAndServerAddresses) {
    struct TCase {
        const char* Text;
        bool Valid;
        TLibraryLocation::TKind Kind;
        const char* Host;
        int Port;
        const char* User;
        const char* Database;
    };
    using K = TLibraryLocation::TKind;
    const std::vector<TCase> cases{
        {"/home/me/library.sqlite", true, K::SQLite, "", -1, "", ""},
        {"postgresql://me@server/rora", true, K::PostgreSQL, "server", -1, "me", "rora"},
        {"postgresql://me@server:6543/rora", true, K::PostgreSQL, "server", 6543, "me", "rora"},
        {"postgresql://me@/rora?host=/run/postgresql", true, K::PostgreSQL, "/run/postgresql", -1, "me",
         "rora"},
        {"postgresql://me:secret@server/rora", false, K::PostgreSQL, "", -1, "", ""},
        {"postgresql://server/rora", false, K::PostgreSQL, "", -1, "", ""},
        {"postgresql://me@server/", false, K::PostgreSQL, "", -1, "", ""},
        {"postgresql://me@server/rora?sslmode=disable", false, K::PostgreSQL, "", -1, "", ""},
        {"", false, K::SQLite, "", -1, "", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        QString error;
        const std::optional<TLibraryLocation> location =
            TLibraryLocation::Parse(QString::fromUtf8(c.Text), &error);
        ASSERT_EQ(location.has_value(), c.Valid) << error.toStdString();
        if (!location) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_FALSE(error.contains(QStringLiteral("secret")));
            continue;
        }
        EXPECT_EQ(location->Kind, c.Kind);
        if (c.Kind == K::SQLite)
            continue;
        EXPECT_EQ(location->Host, QString::fromUtf8(c.Host));
        EXPECT_EQ(location->Port, c.Port);
        EXPECT_EQ(location->User, QString::fromUtf8(c.User));
        EXPECT_EQ(location->Database, QString::fromUtf8(c.Database));
    }
}

} // namespace
