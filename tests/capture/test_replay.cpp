/*
 * Tests the replay command by handing it a configuration file and a recorded sample file, then
 * reading the JSON it writes. The fixture serializes the test machine configuration into a
 * temporary directory when it is built, so a test only writes its samples and calls Replay or
 * ReplayJson. Where a test also runs the same stream through the fixture's Engine, each JSON count
 * is checked against the engine's own counters. Other tests check that repeated runs match, that
 * an empty sample file gives a session without games, and that bad arguments return their exit
 * codes without writing JSON.
 */
#include "captureenginetest.h"

#include "cli/clicommands.h"
#include "machineconfig/machineconfigfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Called directly with an argument list; its return value is compared with the CliExit codes.
int RunReplayCommand(const QStringList& args);

namespace {

class ReplayTest : public CaptureEngineTest {
protected:
    ReplayTest() {
        ConfigFile = Dir.filePath(QStringLiteral("test.rlbkmc"));
        SamplesFile = Dir.filePath(QStringLiteral("session.pins"));
        // Every test starts with a valid configuration at ConfigFile, while SamplesFile stays
        // unwritten until WriteSamples.
        WriteFile(ConfigFile, SerializeMachineConfig(TestMachineConfig()));
    }

    // An ASSERT failure here only leaves this helper, so the calling test carries on with a
    // missing or short file.
    static void WriteFile(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray ReadFile(const QString& name) {
        QFile file(name);
        // A missing or unreadable file gives an empty array, so callers see empty content rather
        // than a failure here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteSamples(const TPinStreamBuilder& stream) {
        const std::vector<std::uint8_t>& data = stream.Data();
        // The builder's bytes are written unchanged, one byte per sample.
        WriteFile(SamplesFile, QByteArray(reinterpret_cast<const char*>(data.data()),
                                          static_cast<qsizetype>(data.size())));
    }
    // Runs the command into a JSON file and returns the exit code.
    int Replay(const QString& jsonName, const QStringList& extra = {}) {
        // Extra options such as --rows are appended after the fixed config, samples and json
        // options.
        return RunReplayCommand(QStringList{QStringLiteral("--config"), ConfigFile,
                                            QStringLiteral("--samples"), SamplesFile,
                                            QStringLiteral("--json"), jsonName} +
                                extra);
    }
    QJsonObject ReplayJson(const QStringList& extra = {}) {
        const QString name = Dir.filePath(QStringLiteral("out.json"));
        // EXPECT rather than ASSERT, so a failed run still parses whatever file exists; unreadable
        // or empty output parses to an empty object and every later lookup reads its default.
        EXPECT_EQ(Replay(name, extra), CliExit::Ok);
        return QJsonDocument::fromJson(ReadFile(name)).object();
    }

    // QTemporaryDir removes itself on destruction, so each test gets fresh file paths.
    QTemporaryDir Dir;
    QString ConfigFile;
    QString SamplesFile;
};

// Twenty games with coins, payouts and a payout that runs into the next game.
TPinStreamBuilder GeneratedSession() {
    TPinStreamBuilder stream;
    for (int game = 0; game < 20; ++game) {
        // Worked values: game 0 pays 2, game 1 pays 12, game 2 pays 0, game 3 pays 2, games 5, 9,
        // 13 and 17 pay 12. With 3 coins per game, twenty games give the 60 coins checked below.
        const int payout = game % 4 == 1 ? 12 : (game % 3 == 0 ? 2 : 0);
        // Game 7 is the only game that gets 3400 as its last argument instead of 1170.
        PlayGame(stream, 3, payout, 4800, game == 7 ? 3400 : 1170);
    }
    return stream.Idle(2000);
}

TEST_F(ReplayTest, GivesTheSameCountsAsTheEngine) {
    const TPinStreamBuilder stream = GeneratedSession();
    WriteSamples(stream);
    // Runs the same stream through the in-process engine, so the JSON can be compared with
    // Games(), Coins() and the logs.
    Run(stream);

    const QJsonObject json = ReplayJson({QStringLiteral("--rows")});

    const QJsonObject games = json[QStringLiteral("GamesCount")].toObject();
    const QJsonObject coins = json[QStringLiteral("CoinsCount")].toObject();
    EXPECT_EQ(games[QStringLiteral("Total_AllStartGames")].toInt(), 20);
    EXPECT_EQ(games[QStringLiteral("Total_AllStartGames")].toInt(), Games().Total_AllStartGames);
    EXPECT_EQ(games[QStringLiteral("ModeTotal_Normal")].toInt(), Games().ModeTotal_Normal);
    EXPECT_EQ(coins[QStringLiteral("TotalCoinIn")].toInt(), 60);
    EXPECT_EQ(coins[QStringLiteral("TotalCoinOut")].toInt(), Coins().TotalCoinOut);
    EXPECT_EQ(coins[QStringLiteral("Result_CoinsLowestCount")].toInt(), Coins().Result_CoinsLowestCount);
    EXPECT_EQ(json[QStringLiteral("GamesLogDataCount")].toInt(), 20);
    EXPECT_EQ(json[QStringLiteral("BonusLogDataCount")].toInt(), 0);
    EXPECT_EQ(json[QStringLiteral("PinStateChangeLogCount")].toInt(),
              static_cast<int>(Engine.PinStateChangeLog().Count()));
    EXPECT_DOUBLE_EQ(json[QStringLiteral("PayoutRatio")].toDouble(),
                     static_cast<double>(Coins().TotalCoinOut) / 60.0 * 100.0);
    EXPECT_EQ(json[QStringLiteral("BonusRatios")].toArray(),
              (QJsonArray{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0}));
    EXPECT_EQ(json[QStringLiteral("CombinedRatios")].toArray(), (QJsonArray{-1.0, -1.0}));
    EXPECT_EQ(json[QStringLiteral("BonusLog_StartIndex")].toArray(), (QJsonArray{-1, -1, -1, -1}));
    EXPECT_FALSE(
        json[QStringLiteral("CoinsContinuousTotal")].toObject()[QStringLiteral("AuthorizeAddCoins")].toBool(
            true));
    EXPECT_EQ(json[QStringLiteral("NowSectionOfBonusModeLog")].toArray().size(), 21);

    const QJsonArray rows = json[QStringLiteral("games")].toArray();
    // Rows start at log index 1, so array position i is compared with GamesLogData(i + 1), and
    // index 0 is never in the array.
    ASSERT_EQ(rows.size(), 19);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        const auto index = static_cast<std::int32_t>(i + 1);
        EXPECT_EQ(row[QStringLiteral("index")].toInt(), index);
        EXPECT_EQ(
            row[QStringLiteral("CoinsCount")].toObject()[QStringLiteral("InGame_PayoutCoinsFixed")].toInt(),
            Engine.Logs().GamesLogData(index).CoinsCount.InGame_PayoutCoinsFixed);
        EXPECT_EQ(row[QStringLiteral("BonusFlag")].toArray().size(), 4);
    }
    EXPECT_TRUE(json[QStringLiteral("bonuses")].toArray().isEmpty());
}

TEST_F(ReplayTest, RepeatedRunsGiveIdenticalJson) {
    // No engine run here; only the command's output is compared between runs.
    WriteSamples(GeneratedSession());
    const QString first = Dir.filePath(QStringLiteral("first.json"));
    const QString second = Dir.filePath(QStringLiteral("second.json"));

    ASSERT_EQ(Replay(first, {QStringLiteral("--rows")}), CliExit::Ok);
    ASSERT_EQ(Replay(second, {QStringLiteral("--rows")}), CliExit::Ok);

    // Guards against two empty files comparing equal.
    EXPECT_FALSE(ReadFile(first).isEmpty());
    EXPECT_EQ(ReadFile(first), ReadFile(second));
}

TEST_F(ReplayTest, EmptySampleFileIsASessionWithoutGames) {
    WriteSamples(TPinStreamBuilder{});

    const QJsonObject json = ReplayJson();

    EXPECT_EQ(json[QStringLiteral("GamesLogDataCount")].toInt(), 0);
    // With nothing inserted, the command reports -1000 as the payout ratio.
    EXPECT_DOUBLE_EQ(json[QStringLiteral("PayoutRatio")].toDouble(), -1000.0);
    // Rows appear only when --rows is given.
    EXPECT_FALSE(json.contains(QStringLiteral("games")));
}

TEST_F(ReplayTest, BadInputIsRefusedWithItsExitCode) {
    WriteSamples(GeneratedSession());
    const QString notConfig = Dir.filePath(QStringLiteral("not.rlbkmc"));
    // Well-formed XML with a different root, so it counts as bad input rather than a usage error.
    WriteFile(notConfig, QByteArrayLiteral("<?xml version=\"1.0\"?><Other/>"));
    const QString missing = Dir.filePath(QStringLiteral("missing"));
    const QString out = Dir.filePath(QStringLiteral("bad.json"));

    struct TCase {
        const char* Name;
        QStringList Args;
        int Exit;
    };
    // Problems with the files return BadInput, and problems with the arguments return Usage.
    const std::vector<TCase> cases{
        {"missing samples", {"--config", ConfigFile, "--samples", missing, "--json", out}, CliExit::BadInput},
        {"missing config", {"--config", missing, "--samples", SamplesFile, "--json", out}, CliExit::BadInput},
        {"not a configuration",
         {"--config", notConfig, "--samples", SamplesFile, "--json", out},
         CliExit::BadInput},
        {"samples not given", {"--config", ConfigFile, "--json", out}, CliExit::Usage},
        {"unknown option", {"--config", ConfigFile, "--samples", SamplesFile, "--fast"}, CliExit::Usage},
        {"stray argument", {"--config", ConfigFile, "--samples", SamplesFile, "extra"}, CliExit::Usage},
        {"bad start time",
         {"--config", ConfigFile, "--samples", SamplesFile, "--start-time", "yesterday", "--json", out},
         CliExit::Usage},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RunReplayCommand(c.Args), c.Exit);
        // Every case uses the same output path, so a case that wrote it would also fail every
        // later case.
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
