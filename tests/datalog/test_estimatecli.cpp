/*
 * Tests the estimate command-line command on a session file built once per suite. The file comes
 * from running simulate (1200 games, seed 3) and then replay on a copy of the demo machine
 * configuration. Each test runs the command with --json, reads the JSON object it wrote and checks
 * the element counts. It then passes those same counts through EstimateSettings via Recomputed and
 * compares the per-setting probabilities. The cases cover the stored configuration, a replacing
 * --config, sub counter elements fed from a saved sub counter, and inputs the command refuses with
 * an exit code and no output file.
 */
#include "datalogtestsupport.h"

#include "capture/settingestimate.h"
#include "cli/clicommands.h"
#include "datalog/datalogload.h"
#include "datalog/datalogsave.h"
#include "machineconfig/machineconfigfile.h"
#include "subcounter/subcounter.h"
#include "subcounter/subcounterdatalogmember.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int RunSimulateCommand(const QStringList& args);
int RunReplayCommand(const QStringList& args);
int RunEstimateCommand(const QStringList& args);

namespace {

// A saved session of the demo machine, whose configuration carries a setting estimate table.
class EstimateCliTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every test reads the same Saved file. An ASSERT failure
    // here only returns from this function, and the tests that follow then fail on the missing
    // file.
    static void SetUpTestSuite() {
        SessionDir = std::make_unique<QTemporaryDir>();
        const QString config = SessionDir->filePath(QStringLiteral("demo.rlbkmc"));
        QFile::copy(QStringLiteral(RORA_DEMO_MACHINE_CONFIG), config);
        const QString samples = SessionDir->filePath(QStringLiteral("session.pins"));
        Saved = SessionDir->filePath(QStringLiteral("session.rlbkz"));
        // 1200 games keep the first element's trials above the 1000 that the first test expects.
        ASSERT_EQ(RunSimulateCommand({QStringLiteral("--config"), config, QStringLiteral("--games"),
                                      QStringLiteral("1200"), QStringLiteral("--seed"), QStringLiteral("3"),
                                      QStringLiteral("--out"), samples}),
                  CliExit::Ok);
        ASSERT_EQ(RunReplayCommand({QStringLiteral("--config"), config, QStringLiteral("--samples"), samples,
                                    QStringLiteral("--save"), Saved}),
                  CliExit::Ok);
    }
    // Dropping the directory deletes the configuration copy, the samples and the saved session.
    static void TearDownTestSuite() { SessionDir.reset(); }

    // Each test has its own Dir, so output names such as "e.json" never collide between tests.
    QString Out(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
    // An unreadable file or invalid JSON gives an empty object. The EXPECT records the failure,
    // and the lookups that follow then find nothing.
    QJsonObject ReadJson(const QString& path) const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // Reads a fresh copy on each call, so a test may change its copy without affecting later
    // calls.
    static TXMLMachineConfigSetting DemoConfig() {
        TXMLMachineConfigSetting s;
        EXPECT_TRUE(ReadMachineConfigFromFile(QStringLiteral(RORA_DEMO_MACHINE_CONFIG), s));
        return s;
    }
    // The estimate the JSON's own counts give, computed here from the table.
    static TSettingEstimateResult Recomputed(const TXMLMachineConfigSetting& config,
                                             const QJsonArray& elements) {
        // Each JSON element becomes one (count, trials) observation, in the order the command
        // wrote them, matching the order of the table's elements.
        std::vector<TSettingEstimateObservation> observed;
        for (const QJsonValue& e : elements)
            observed.push_back(
                {e[QStringLiteral("count")].toInteger(), e[QStringLiteral("trials")].toInteger()});
        // One ratio per setting, six in all, taken from RatioSetting in setting order 1 to 6.
        std::array<double, 6> ratios{};
        for (std::size_t s = 0; s < ratios.size(); ++s)
            ratios[s] = config.RatioSetting[s].Ratio;
        return EstimateSettings(config.SettingEstimate, observed, ratios);
    }

    static inline std::unique_ptr<QTemporaryDir> SessionDir;
    static inline QString Saved;
    QTemporaryDir Dir;
};

TEST_F(EstimateCliTest, EstimatesWithTheStoredConfiguration) {
    ASSERT_EQ(RunEstimateCommand({Saved, QStringLiteral("--json"), Out("e.json")}), CliExit::Ok);
    const QJsonObject json = ReadJson(Out("e.json"));
    const QJsonArray elements = json[QStringLiteral("elements")].toArray();
    // The demo table has three elements. The first has enough trials from 1200 games to be used.
    ASSERT_EQ(elements.size(), 3);
    EXPECT_EQ(elements[0][QStringLiteral("name")].toString(), QStringLiteral("BIG確率"));
    EXPECT_GT(elements[0][QStringLiteral("trials")].toInteger(), 1000);
    EXPECT_TRUE(elements[0][QStringLiteral("used")].toBool());
    EXPECT_TRUE(elements[1][QStringLiteral("used")].toBool());
    // The file holds a sub counter nobody counted with: its element counts nothing in every game,
    // as the program's window shows it after loading the file.
    EXPECT_TRUE(elements[2][QStringLiteral("used")].toBool());
    EXPECT_EQ(elements[2][QStringLiteral("count")].toInteger(), 0);

    // The expected result is computed from the command's own counts, so this test checks how the
    // command gathers and writes its figures rather than the estimate's arithmetic.
    const TSettingEstimateResult expected = Recomputed(DemoConfig(), elements);
    const QJsonArray settings = json[QStringLiteral("settings")].toArray();
    ASSERT_EQ(settings.size(), 6);
    double sum = 0;
    // Settings are listed as 1 to 6 in order. Their probabilities must match the recomputation and
    // add up to 1 within 1e-12.
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(settings[s][QStringLiteral("setting")].toInt(), s + 1);
        const double p = settings[s][QStringLiteral("probability")].toDouble();
        EXPECT_NEAR(p, expected.Probability[static_cast<std::size_t>(s)], 1e-12);
        sum += p;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_NEAR(json[QStringLiteral("expected_setting")].toDouble(), expected.ExpectedSetting, 1e-12);
    EXPECT_NEAR(json[QStringLiteral("expected_payout_ratio")].toDouble(), expected.ExpectedPayoutRatio,
                1e-10);
    EXPECT_NEAR(json[QStringLiteral("expected_coins_per_1000_games")].toDouble(),
                expected.ExpectedCoinsPer1000Games, 1e-9);
}

// --config replaces the stored configuration: here one that rules setting 6 out.
TEST_F(EstimateCliTest, ConfigOptionReplacesTheStoredConfiguration) {
    TXMLMachineConfigSetting config = DemoConfig();
    // A prior weight of 0 for the sixth setting must give it a probability of exactly 0, while
    // setting 1 keeps a positive one.
    config.SettingEstimate.PriorWeight = {1, 1, 1, 1, 1, 0};
    ASSERT_TRUE(WriteMachineConfig(Out("no6.rlbkmc"), config));
    ASSERT_EQ(RunEstimateCommand({Saved, QStringLiteral("--config"), Out("no6.rlbkmc"),
                                  QStringLiteral("--json"), Out("e.json")}),
              CliExit::Ok);
    const QJsonObject json = ReadJson(Out("e.json"));
    const QJsonArray settings = json[QStringLiteral("settings")].toArray();
    ASSERT_EQ(settings.size(), 6);
    EXPECT_EQ(settings[5][QStringLiteral("probability")].toDouble(), 0.0);
    EXPECT_GT(settings[0][QStringLiteral("probability")].toDouble(), 0.0);
}

// A file with the sub counter's members: its counter 1 feeds the sub counter element with its value
// and, for an element over its own ratio base, the games its ratio divides.
TEST_F(EstimateCliTest, SubCounterElementsTakeTheSavedSubCounter) {
    TTestSession session;
    // The saved session is loaded here only to read its game totals, which become the expected
    // trials below.
    ASSERT_TRUE(session.Engine.LoadDataCaptureMachineConfig(QStringLiteral(RORA_DEMO_MACHINE_CONFIG)));
    ASSERT_EQ(LoadDataLogFile(session.Engine, session.Members.Registry, Saved, {}, nullptr).Outcome,
              TDataLogLoadOutcome::Complete);
    const TGamesValue games = session.Engine.Values().GamesValue;
    // If the two totals were equal, the first two cases could not show which base the element
    // used.
    ASSERT_NE(games.Total_AllStartGames, games.Total_TotalGames) << "the two bases must tell apart";
    TSubCounter sub;
    TSubCounterDataLogMember member(sub, nullptr);
    // Registering the sub counter member makes each save below include the sub counter's data.
    session.Members.Registry.Register(TDataLogMemberSlot::SubCounter, &member);
    // Sets counter 0's caption and ratio base and a value of 40, then saves with Replace so every
    // case overwrites the same path. It returns whether the save was Written.
    const auto save = [&](const QString& path, TSubCounterRatioCalcBaseType base) {
        TSubCounterSetting_NEW_v2 setting = sub.Setting(0);
        setting.CounterCaption = QStringLiteral("チェリー");
        setting.CounterRatioCalcBaseType = base;
        sub.ApplyCounterSetting(0, setting);
        sub.SetNewCounterValue(0, 40);
        TDataLogSaveRequest request;
        request.Path = path;
        request.Overwrite = TDataLogOverwrite::Replace;
        return SaveDataLogFile(session.Members.Registry, request, nullptr, nullptr).Outcome ==
               TDataLogSaveOutcome::Written;
    };
    TXMLMachineConfigSetting ownBase = DemoConfig();
    // The third element is switched to count over the sub counter's own ratio base. It is written
    // out as a separate configuration for the cases with OwnBase.
    ownBase.SettingEstimate.Elements[2].BaseType = sebOwnRatioBase;
    ASSERT_TRUE(WriteMachineConfig(Out("ownbase.rlbkmc"), ownBase));

    struct TCase {
        const char* Name;
        TSubCounterRatioCalcBaseType RatioBase;
        bool OwnBase; // the element counts over the sub counter's ratio base, not total games
        std::int64_t Trials;
        bool Used;
    };
    // Expected trials are the total games for the stored table, and the all-start games when the
    // element follows the counter's base. A counter with no ratio base leaves the element unused,
    // and its trials are then not checked (-1).
    const std::vector<TCase> cases{
        {"over total games", TSubCounterRatioCalcBaseType::scrcbtAllStartGames, false, games.Total_TotalGames,
         true},
        {"over its ratio base", TSubCounterRatioCalcBaseType::scrcbtAllStartGames, true,
         games.Total_AllStartGames, true},
        {"over a ratio base it does not have", TSubCounterRatioCalcBaseType::scrcbtNone, true, -1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Out("withsub.rlbkz");
        ASSERT_TRUE(save(path, c.RatioBase));
        QStringList args{path, QStringLiteral("--json"), Out("e.json")};
        if (c.OwnBase)
            args << QStringLiteral("--config") << Out("ownbase.rlbkmc");
        ASSERT_EQ(RunEstimateCommand(args), CliExit::Ok);
        const QJsonObject json = ReadJson(Out("e.json"));
        const QJsonArray elements = json[QStringLiteral("elements")].toArray();
        ASSERT_EQ(elements.size(), 3);
        // The count is 40 in every case, the value set on counter 0 before saving.
        EXPECT_EQ(elements[2][QStringLiteral("count")].toInteger(), 40);
        if (c.Trials >= 0) {
            EXPECT_EQ(elements[2][QStringLiteral("trials")].toInteger(), c.Trials);
        }
        EXPECT_EQ(elements[2][QStringLiteral("used")].toBool(), c.Used);
        // The recomputation uses whichever configuration the command was given, so that each case
        // is compared like for like.
        const TSettingEstimateResult expected = Recomputed(c.OwnBase ? ownBase : DemoConfig(), elements);
        const QJsonArray settings = json[QStringLiteral("settings")].toArray();
        ASSERT_EQ(settings.size(), 6);
        for (int s = 0; s < 6; ++s)
            EXPECT_NEAR(settings[s][QStringLiteral("probability")].toDouble(),
                        expected.Probability[static_cast<std::size_t>(s)], 1e-12);
    }
}

TEST_F(EstimateCliTest, RefusesWhatItCannotEstimate) {
    TXMLMachineConfigSetting plain = DemoConfig();
    // A configuration whose setting estimate table is emptied.
    plain.SettingEstimate = {};
    ASSERT_TRUE(WriteMachineConfig(Out("plain.rlbkmc"), plain));
    QFile notZip(Out("notzip.rlbkz"));
    ASSERT_TRUE(notZip.open(QIODevice::WriteOnly));
    notZip.write("not a data log file");
    notZip.close();
    QFile notConfig(Out("bad.rlbkmc"));
    ASSERT_TRUE(notConfig.open(QIODevice::WriteOnly));
    notConfig.write("<Other/>");
    notConfig.close();

    struct TCase {
        const char* Name;
        QStringList Args;
        int Exit;
    };
    // Inputs that cannot be read or estimated exit with 2. Argument mistakes, such as a missing
    // --json or two session files, exit with 1.
    const std::vector<TCase> cases{
        {"configuration without a table",
         {Saved, "--config", Out("plain.rlbkmc"), "--json", Out("x.json")},
         2},
        {"no such file", {Out("missing.rlbkz"), "--json", Out("x.json")}, 2},
        {"not a data log file", {Out("notzip.rlbkz"), "--json", Out("x.json")}, 2},
        {"configuration not usable", {Saved, "--config", Out("bad.rlbkmc"), "--json", Out("x.json")}, 2},
        {"configuration missing", {Saved, "--config", Out("missing.rlbkmc"), "--json", Out("x.json")}, 2},
        {"no --json", {Saved}, 1},
        {"two files", {Saved, Saved, "--json", "-"}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(RunEstimateCommand(c.Args), c.Exit);
        // No case may leave an output file behind, whatever its exit code.
        EXPECT_FALSE(QFile::exists(Out("x.json")));
    }
}

} // namespace
