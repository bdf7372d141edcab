/*
 * Tests the export-csv and payout-count commands on a session built once per suite by simulate
 * (1500 games, seed 5) and replay. Lines() reads an exported CSV, requires that it has no UTF-8
 * byte order mark, decodes it as CP932 and splits it at CR LF. The tests cover chosen game
 * columns, bonus rows hidden by counter, how --show-counters is parsed, bad input that writes
 * nothing, and the six tables of the payout count JSON.
 */
#include "cli/clicommands.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int RunSimulateCommand(const QStringList& args);
int RunReplayCommand(const QStringList& args);
int RunExportCsvCommand(const QStringList& args);
int RunPayoutCountCommand(const QStringList& args);

namespace {

class LogExportCliTest : public ::testing::Test {
protected:
    // Runs once, so all tests share one Saved file. The 1500 games here are the counts that the
    // row and table checks below depend on.
    static void SetUpTestSuite() {
        SessionDir = std::make_unique<QTemporaryDir>();
        const QString config = SessionDir->filePath(QStringLiteral("demo.rlbkmc"));
        QFile::copy(QStringLiteral(RORA_DEMO_MACHINE_CONFIG), config);
        const QString samples = SessionDir->filePath(QStringLiteral("session.pins"));
        Saved = SessionDir->filePath(QStringLiteral("session.rlbkz"));
        ASSERT_EQ(RunSimulateCommand({QStringLiteral("--config"), config, QStringLiteral("--games"),
                                      QStringLiteral("1500"), QStringLiteral("--seed"), QStringLiteral("5"),
                                      QStringLiteral("--out"), samples}),
                  CliExit::Ok);
        ASSERT_EQ(RunReplayCommand({QStringLiteral("--config"), config, QStringLiteral("--samples"), samples,
                                    QStringLiteral("--save"), Saved}),
                  CliExit::Ok);
    }
    static void TearDownTestSuite() { SessionDir.reset(); }

    static QStringList Lines(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The export must not begin with a UTF-8 byte order mark.
        EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
        QStringDecoder decoder("CP932");
        QStringList lines = QString(decoder.decode(bytes)).split(QStringLiteral("\r\n"));
        // Dropping this empty trailing piece leaves only real lines, so the header alone counts as
        // 1.
        EXPECT_EQ(lines.takeLast(), QString()); // the last line ends with CR LF too
        return lines;
    }
    QString Out(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }

    static inline std::unique_ptr<QTemporaryDir> SessionDir;
    static inline QString Saved;
    QTemporaryDir Dir;
};

TEST_F(LogExportCliTest, ExportsBothLogsWithChosenColumns) {
    ASSERT_EQ(RunExportCsvCommand(
                  {Saved, QStringLiteral("--games"), Out("g.csv"), QStringLiteral("--bonuses"), Out("b.csv"),
                   QStringLiteral("--games-columns"), QStringLiteral("Games_AllStartGames,Other_GamesMemo")}),
              CliExit::Ok);
    // The two chosen columns come out in the order given. Each line ends with a comma, so the
    // first data row, with start count 0 and no memo, reads "0,,".
    const QStringList games = Lines(Out("g.csv"));
    EXPECT_EQ(games.first(), QStringLiteral("累計スタート数,ゲームメモ,"));
    EXPECT_EQ(games[1], QStringLiteral("0,,"));
    EXPECT_TRUE(games.last().startsWith(QStringLiteral("最新1500,"))) << games.last().toStdString();
    // 1502 lines are expected: the header, then rows up to a last one that begins with "最新1500".
    EXPECT_EQ(games.size(), 1 + 1500 + 1);

    const QStringList bonus = Lines(Out("b.csv"));
    ASSERT_GE(bonus.size(), 2);
    // The bonus header starts with its own row-number column, followed by the all-start games
    // column.
    EXPECT_TRUE(bonus.first().startsWith(QStringLiteral("回前,累計スタート数,")));
    EXPECT_TRUE(bonus[1].startsWith(QStringLiteral("1,")));
    EXPECT_TRUE(bonus[1].endsWith(QStringLiteral("終了")));
}

TEST_F(LogExportCliTest, HiddenCountersLeaveTheBonusExport) {
    ASSERT_EQ(RunExportCsvCommand({Saved, QStringLiteral("--bonuses"), Out("all.csv")}), CliExit::Ok);
    // An empty counter list hides every counter. With not-reached rows also hidden, only the
    // header is left.
    ASSERT_EQ(RunExportCsvCommand({Saved, QStringLiteral("--bonuses"), Out("none.csv"),
                                   QStringLiteral("--show-counters"), QString(),
                                   QStringLiteral("--show-not-reached"), QStringLiteral("no")}),
              CliExit::Ok);
    EXPECT_GT(Lines(Out("all.csv")).size(), 1);
    EXPECT_EQ(Lines(Out("none.csv")).size(), 1); // the header alone
}

// --show-counters takes "all" and "none" as the column lists do, besides counter numbers.
TEST_F(LogExportCliTest, ShowCountersTakesAllNoneAndNumbers) {
    ASSERT_EQ(RunExportCsvCommand({Saved, QStringLiteral("--bonuses"), Out("default.csv"),
                                   QStringLiteral("--show-not-reached"), QStringLiteral("no")}),
              CliExit::Ok);
    const QStringList everything = Lines(Out("default.csv"));
    ASSERT_GT(everything.size(), 1);
    struct Case {
        const char* List;
        int Exit;
        // The Lines field of each case.
        qsizetype Lines; // -1: as many as with every counter shown
    };
    // "all", a space-padded "all" and the list 1 to 6 must match the default output line for line,
    // and "none" leaves the header. "7" and "all" mixed with a number are usage errors.
    const Case cases[] = {
        {"all", CliExit::Ok, -1}, {" all ", CliExit::Ok, -1}, {"1,2,3,4,5,6", CliExit::Ok, -1},
        {"none", CliExit::Ok, 1}, {"7", CliExit::Usage, 0},   {"all,1", CliExit::Usage, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.List);
        // Removed first, so the existence check after a failed run sees only what that run wrote.
        QFile::remove(Out("b.csv"));
        ASSERT_EQ(RunExportCsvCommand({Saved, QStringLiteral("--bonuses"), Out("b.csv"),
                                       QStringLiteral("--show-counters"), QString::fromLatin1(c.List),
                                       QStringLiteral("--show-not-reached"), QStringLiteral("no")}),
                  c.Exit);
        if (c.Exit != CliExit::Ok) {
            EXPECT_FALSE(QFile::exists(Out("b.csv")));
            continue;
        }
        const QStringList lines = Lines(Out("b.csv"));
        if (c.Lines < 0)
            EXPECT_EQ(lines, everything);
        else
            EXPECT_EQ(lines.size(), c.Lines);
    }
}

TEST_F(LogExportCliTest, BadInputWritesNothing) {
    const QString broken = Out("broken.rlbkz");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an archive");
    file.close();
    // A file that is not an archive and a missing file both give BadInput. An unknown column name
    // gives Usage before anything is written.
    EXPECT_EQ(RunExportCsvCommand({broken, QStringLiteral("--games"), Out("g.csv")}), CliExit::BadInput);
    EXPECT_EQ(RunExportCsvCommand({Out("missing.rlbkz"), QStringLiteral("--games"), Out("g.csv")}),
              CliExit::BadInput);
    EXPECT_EQ(RunExportCsvCommand({Saved, QStringLiteral("--games-columns"), QStringLiteral("Nope")}),
              CliExit::Usage);
    EXPECT_FALSE(QFile::exists(Out("g.csv")));
}

TEST_F(LogExportCliTest, PayoutCountJsonHasSixTablesInTabOrder) {
    ASSERT_EQ(RunPayoutCountCommand({Saved, QStringLiteral("--json"), Out("p.json")}), CliExit::Ok);
    QFile file(Out("p.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonArray tables = json[QStringLiteral("tables")].toArray();
    // Six tables are expected, and their names must come in the order listed below.
    ASSERT_EQ(tables.size(), 6);
    QStringList names;
    for (const auto& t : tables)
        names << t.toObject()[QStringLiteral("name")].toString();
    EXPECT_EQ(names, QStringList({"全て", "通常時", "BIG信号", "REG信号", "ART信号", "OPT処理"}));
    const QJsonObject all = tables[0].toObject();
    // The first table must report a base of 1499 games with a 100% state ratio label, 17 rows and
    // 21 payout count entries.
    EXPECT_EQ(all[QStringLiteral("CalcBaseGames")].toInt(), 1499);
    EXPECT_EQ(all[QStringLiteral("labels")].toObject()[QStringLiteral("state_ratio")].toString(),
              QStringLiteral("100% (1499G/1499G)"));
    EXPECT_EQ(all[QStringLiteral("rows")].toArray().size(), 17);
    EXPECT_EQ(all[QStringLiteral("PayoutCount")].toArray().size(), 21);
}

} // namespace
