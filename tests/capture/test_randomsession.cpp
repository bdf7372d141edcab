// Long seeded random sessions through the engine and through the replay command, checked against
// what must hold whatever the configuration: bonus rows pair up, the bonus counts are the counts
// of the rows, every coin pulse is counted once, and the logs agree with the live counters.

#include "captureenginetest.h"
#include "randomsession.h"

#include "capture/signaltypefields.h"
#include "cli/clicommands.h"
#include "machineconfig/machineconfigfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Runs the replay command from command-line style arguments and returns its exit code, which is
// compared with CliExit::Ok.
int RunReplayCommand(const QStringList& args);

namespace {

// Games per random session; the engine test expects more than half of them to start a game.
constexpr int SessionGames = 2500;

// What the checks need of a session, taken from the engine or from the replay's JSON.
struct TBonusRowFacts {
    // LogIndex is the row's own position in the bonus log. StartLogIndex and EndLogIndex link a
    // start row to its end row, with EndLogIndex -1 while the bonus is still open. Judge is the
    // row's bonus judgement word.
    std::int32_t LogIndex = 0;
    std::uint16_t SignalType = 0;
    bool IsStart = false;
    std::int32_t GamesLogIndex = 0;
    std::int32_t StartLogIndex = 0;
    std::int32_t EndLogIndex = 0;
    std::uint16_t Judge = 0;
};

// BonusCount holds the eight bonus counters. StartIndex holds the open start row of each signal
// type in BIG, REG, ART, OPT order, negative when none is open. ModeTotalSum adds the five mode
// totals.
struct TSessionFacts {
    std::vector<TBonusRowFacts> BonusRows;
    std::array<std::int32_t, 8> BonusCount{};
    std::array<std::int32_t, 4> StartIndex{};
    std::uint16_t NowBonusFlag = 0;
    std::int64_t TotalCoinIn = 0;
    std::int64_t TotalCoinOut = 0;
    std::int32_t Lowest = 0;
    std::int32_t Highest = 0;
    std::int32_t AllStartGames = 0;
    std::int64_t ModeTotalSum = 0;
    std::uint16_t ChainIndex = 0;
    std::uint16_t ChainNow = 0;
    std::uint16_t ChainBest = 0;
};

// Reads the same fields from the engine's bonus log and live values that the JSON overload reads
// from the replay report, so one CheckSession serves both sources.
TSessionFacts FactsOf(const TDataCapture& engine) {
    TSessionFacts facts;
    const TCaptureLogs& logs = engine.Logs();
    for (std::int32_t i = 0; i < logs.BonusLogDataCount; ++i) {
        const TBonusLogData& row = logs.BonusLogData(i);
        facts.BonusRows.push_back(TBonusRowFacts{row.LogIndex, row.SignalType, row.IsStartRecord != 0,
                                                 row.GamesLogIndex, row.StartLogIndex, row.EndLogIndex,
                                                 row.BonusJudgeStatus});
    }
    const TDataCaptureLiveValues& v = engine.Values();
    facts.BonusCount = v.BonusValue.BonusCount;
    const TBonusLog_StartIndexs& starts = logs.BonusLog_StartIndex;
    facts.StartIndex = {starts.BonusBIG_StartIndex, starts.BonusREG_StartIndex, starts.BonusART_StartIndex,
                        starts.BonusOPT_StartIndex};
    facts.NowBonusFlag = v.NowBonusFlag;
    facts.TotalCoinIn = v.CoinsValue.TotalCoinIn;
    facts.TotalCoinOut = v.CoinsValue.TotalCoinOut;
    facts.Lowest = v.CoinsValue.Result_CoinsLowestCount;
    facts.Highest = v.CoinsValue.Result_CoinsHighestCount;
    const TGamesValue& g = v.GamesValue;
    facts.AllStartGames = g.Total_AllStartGames;
    // The first total is widened to 64 bits, so the five 32-bit totals are added without overflow.
    facts.ModeTotalSum = std::int64_t{g.ModeTotal_Normal} + g.ModeTotal_BonusBIG + g.ModeTotal_BonusREG +
                         g.ModeTotal_BonusART + g.ModeTotal_BonusOPT;
    facts.ChainIndex = v.BonusValue.BonusChainStatus.BonusChainIndex;
    facts.ChainNow = v.BonusValue.BonusChainStatus.NowBonusChainCount;
    facts.ChainBest = v.BonusValue.BonusChainStatus.Result_BestBonusChainCount;
    return facts;
}

// A missing key or a non-numeric value reads as 0.
int IntOf(const QJsonObject& object, const char* key) {
    return object[QLatin1String(key)].toInt();
}

// Arrays longer than the fixed sizes are cut at 8 counters and 4 types, and shorter ones leave the
// remaining entries at 0. The chain fields are read from the BonusCount object.
TSessionFacts FactsOf(const QJsonObject& json) {
    TSessionFacts facts;
    for (const QJsonValue& value : json[QStringLiteral("bonuses")].toArray()) {
        const QJsonObject row = value.toObject();
        facts.BonusRows.push_back(TBonusRowFacts{
            IntOf(row, "LogIndex"), static_cast<std::uint16_t>(IntOf(row, "SignalType")),
            IntOf(row, "IsStartRecord") != 0, IntOf(row, "GamesLogIndex"), IntOf(row, "StartLogIndex"),
            IntOf(row, "EndLogIndex"), static_cast<std::uint16_t>(IntOf(row, "BonusJudgeStatus"))});
    }
    const QJsonObject bonus = json[QStringLiteral("BonusCount")].toObject();
    const QJsonArray counts = bonus[QStringLiteral("BonusCount")].toArray();
    for (qsizetype k = 0; k < counts.size() && k < 8; ++k)
        facts.BonusCount[static_cast<std::size_t>(k)] = counts[k].toInt();
    const QJsonArray starts = json[QStringLiteral("BonusLog_StartIndex")].toArray();
    for (qsizetype t = 0; t < starts.size() && t < 4; ++t)
        facts.StartIndex[static_cast<std::size_t>(t)] = starts[t].toInt();
    facts.NowBonusFlag = static_cast<std::uint16_t>(IntOf(json, "NowBonusFlag"));
    const QJsonObject coins = json[QStringLiteral("CoinsCount")].toObject();
    facts.TotalCoinIn = IntOf(coins, "TotalCoinIn");
    facts.TotalCoinOut = IntOf(coins, "TotalCoinOut");
    facts.Lowest = IntOf(coins, "Result_CoinsLowestCount");
    facts.Highest = IntOf(coins, "Result_CoinsHighestCount");
    const QJsonObject games = json[QStringLiteral("GamesCount")].toObject();
    facts.AllStartGames = IntOf(games, "Total_AllStartGames");
    facts.ModeTotalSum = std::int64_t{IntOf(games, "ModeTotal_Normal")} + IntOf(games, "ModeTotal_BonusBIG") +
                         IntOf(games, "ModeTotal_BonusREG") + IntOf(games, "ModeTotal_BonusART") +
                         IntOf(games, "ModeTotal_BonusOPT");
    facts.ChainIndex = static_cast<std::uint16_t>(IntOf(bonus, "BonusChainIndex"));
    facts.ChainNow = static_cast<std::uint16_t>(IntOf(bonus, "NowBonusChainCount"));
    facts.ChainBest = static_cast<std::uint16_t>(IntOf(bonus, "Result_BestBonusChainCount"));
    return facts;
}

// Collects one line per failed check, so a session reports every problem instead of stopping at
// the first.
class TProblems {
public:
    template <typename... T> void Add(const T&... parts) {
        std::ostringstream line;
        (line << ... << parts);
        Lines.push_back(line.str());
    }
    std::vector<std::string> Lines;
};

// The signal bit of each type, indexed in the BIG, REG, ART, OPT order used for StartIndex.
constexpr std::array<std::uint16_t, 4> SignalBits{1, 2, 4, 8};

// Returns -1 for 0 or for a value with more than one bit set, so such a row is reported and
// skipped wherever a type index is needed.
int TypeOfBit(std::uint16_t bit) {
    for (int t = 0; t < 4; ++t) {
        if (SignalBits[static_cast<std::size_t>(t)] == bit)
            return t;
    }
    return -1;
}

// Checks that hold for any configuration and any session.
std::vector<std::string> CheckSession(const TSessionFacts& f, const TRandomSession& session,
                                      bool chainCounting) {
    // Walks the bonus rows once, in order. Each row's judgement word adds to the counter it names
    // in counted, and types with an open start row are marked. Those tallies are then compared
    // with the live counters and flags.
    TProblems problems;
    const auto rowCount = static_cast<std::int32_t>(f.BonusRows.size());
    std::array<std::int32_t, 8> counted{};
    std::array<bool, 4> open{};
    // Rows must never go back in games; lastGames holds the previous row's games-log index.
    std::int32_t lastGames = 0;
    for (std::int32_t i = 0; i < rowCount; ++i) {
        const TBonusRowFacts& row = f.BonusRows[static_cast<std::size_t>(i)];
        const int type = TypeOfBit(row.SignalType);
        if (row.LogIndex != i || type < 0)
            problems.Add("row ", i, ": index ", row.LogIndex, ", signal type ", row.SignalType);
        if (row.GamesLogIndex < lastGames)
            problems.Add("row ", i, ": game ", row.GamesLogIndex, " before ", lastGames);
        lastGames = row.GamesLogIndex;
        // A start row must point at itself. If it is still open, it must be its type's recorded
        // open start. If it is closed, its end must come later in the log and point back with the
        // same type and judgement.
        if (row.IsStart) {
            if (row.StartLogIndex != i)
                problems.Add("start row ", i, " points at start ", row.StartLogIndex);
            if (row.EndLogIndex == -1) {
                if (type >= 0 && f.StartIndex[static_cast<std::size_t>(type)] != i)
                    problems.Add("open start row ", i, " is not the open bonus of its type");
                if (type >= 0)
                    open[static_cast<std::size_t>(type)] = true;
                // A bonus counted when its signal turned ON is counted while it runs.
                if (BonusCounterNoOf(row.Judge) > 0)
                    ++counted[static_cast<std::size_t>(BonusCounterNoOf(row.Judge) - 1)];
                // Closed start rows are counted at their end row instead, so each bonus is counted
                // exactly once.
                continue;
            }
            // An end index outside the rows after this one cannot be looked up, so the pairing
            // check is skipped.
            if (row.EndLogIndex <= i || row.EndLogIndex >= rowCount) {
                problems.Add("start row ", i, " ends at ", row.EndLogIndex);
                continue;
            }
            const TBonusRowFacts& end = f.BonusRows[static_cast<std::size_t>(row.EndLogIndex)];
            if (end.IsStart || end.StartLogIndex != i || end.SignalType != row.SignalType ||
                end.Judge != row.Judge)
                problems.Add("start row ", i, " and end row ", row.EndLogIndex, " do not pair");
            continue;
        }
        // An end row must point at an earlier start row that names it as its end.
        if (row.StartLogIndex < 0 || row.StartLogIndex >= i ||
            f.BonusRows[static_cast<std::size_t>(row.StartLogIndex)].EndLogIndex != i)
            problems.Add("end row ", i, " has no start row");
        // A bonus still being judged or one that was missed must carry no counter number.
        if ((row.Judge & (BonusJudge_Judging | BonusJudge_Missed)) != 0 && BonusCounterNoOf(row.Judge) != 0)
            problems.Add("end row ", i, ": judgement word ", row.Judge);
        if (BonusCounterNoOf(row.Judge) > 0)
            ++counted[static_cast<std::size_t>(BonusCounterNoOf(row.Judge) - 1)];
    }
    // For each type, the active flag, an open start row and a non-negative start index must all
    // agree.
    for (int t = 0; t < 4; ++t) {
        const bool active = (f.NowBonusFlag & SignalBits[static_cast<std::size_t>(t)]) != 0;
        if (active != open[static_cast<std::size_t>(t)] ||
            active != (f.StartIndex[static_cast<std::size_t>(t)] >= 0))
            problems.Add("signal type ", t, ": flag ", active, ", open row ",
                         open[static_cast<std::size_t>(t)]);
    }
    // Each of the eight counters must equal the rows tallied for it.
    for (int k = 0; k < 8; ++k) {
        const auto index = static_cast<std::size_t>(k);
        if (f.BonusCount[index] != counted[index])
            problems.Add("bonus counter ", k + 1, ": count ", f.BonusCount[index], ", rows ", counted[index]);
    }
    // Every pulse the session generated must be counted exactly once.
    if (f.TotalCoinIn != session.CoinsIn || f.TotalCoinOut != session.CoinsOut)
        problems.Add("coins ", f.TotalCoinIn, " in, ", f.TotalCoinOut, " out; the session had ",
                     session.CoinsIn, " and ", session.CoinsOut);
    // The difference starts at 0, so the lowest can never be above 0 nor the highest below 0, and
    // the final difference lies between them.
    const std::int64_t difference = f.TotalCoinOut - f.TotalCoinIn;
    if (difference < f.Lowest || difference > f.Highest || f.Lowest > 0 || f.Highest < 0)
        problems.Add("difference ", difference, " outside ", f.Lowest, " .. ", f.Highest);
    // The mode totals together must equal all games started.
    if (f.ModeTotalSum != f.AllStartGames)
        problems.Add("mode totals ", f.ModeTotalSum, ", all-start games ", f.AllStartGames);
    // Without chain counting every bonus is a chain of its own and no best is kept.
    if (chainCounting && (f.ChainNow > f.ChainBest || f.ChainNow > f.ChainIndex))
        problems.Add("chain ", f.ChainIndex, " / ", f.ChainNow, " / best ", f.ChainBest);
    return problems.Lines;
}

// Checks on the engine's logs beyond what the replay reports.
std::vector<std::string> CheckLogs(const TDataCapture& engine, bool chainCounting) {
    // Starts from the live game's in-game coins and adds each finished row's. The sums match the
    // coin totals only when every coin landed in exactly one game.
    TProblems problems;
    const TCaptureLogs& logs = engine.Logs();
    const TDataCaptureLiveValues& v = engine.Values();
    std::int64_t payouts = v.CoinsValue.InGame_PayoutCoinsFixed;
    std::int64_t inserted = v.CoinsValue.InGame_InsertCoins;
    for (std::int32_t row = 0; row < logs.GamesLogDataCount; ++row) {
        const TGamesLogData_New_c1& games = logs.GamesLogData(row);
        payouts += games.CoinsCount.InGame_PayoutCoinsFixed;
        inserted += games.CoinsCount.InGame_InsertCoins;
        const TBonusChainValue& chain = games.BonusCount.BonusChainStatus;
        if (chainCounting && chain.NowBonusChainCount > chain.Result_BestBonusChainCount)
            problems.Add("games row ", row, ": chain now above best");
    }
    if (payouts != v.CoinsValue.TotalCoinOut)
        problems.Add("payouts of the rows ", payouts, ", coins out ", v.CoinsValue.TotalCoinOut);
    if (inserted != v.CoinsValue.TotalCoinIn)
        problems.Add("coins in of the rows ", inserted, ", coins in ", v.CoinsValue.TotalCoinIn);

    // Only a bonus still being judged leaves its games with the judging word.
    for (int type = 0; type < 4; ++type) {
        // A judging word may appear only from the game of a still-judging type's open start row
        // onward. When the type is not judging, firstJudgedGame lies past every row, so any marked
        // row is reported.
        TBonusLog_StartIndexs starts = logs.BonusLog_StartIndex;
        const std::int32_t start = StartIndexOf(starts, type);
        const bool judging = (JudgeWordOf(v.BonusStatus_InGames, type) & BonusJudge_Judging) != 0;
        const std::int32_t firstJudgedGame =
            judging ? logs.BonusLogData(start).GamesLogIndex : logs.GamesLogDataCount + 1;
        // The loop includes row GamesLogDataCount, the row still being filled.
        for (std::int32_t row = 0; row <= logs.GamesLogDataCount; ++row) {
            const TGamesLogData_New_c1& games = logs.GamesLogData(row);
            const bool marked = ((JudgeWordOf(games.BonusStatus_InGames, type) |
                                  JudgeWordOf(games.BonusStatus_OnGameStart, type)) &
                                 BonusJudge_Judging) != 0;
            if (marked && row < firstJudgedGame)
                problems.Add("games row ", row, " still being judged for signal type ", type);
        }
    }

    // An idle carry-over must hold no totals, and one running during a bonus must have
    // ClearRemainGames at -1.
    const TCoinsContinuousTotalValue_New_c1& carry = v.CoinsContinuousTotalValue;
    if (carry.AuthorizeAddCoins == 0 && (carry.ContinuousTotal != 0 || carry.ContinuousTotal_2nd != 0))
        problems.Add("carry-over idle with ", carry.ContinuousTotal, " / ", carry.ContinuousTotal_2nd);
    if (carry.AuthorizeAddCoins != 0 && (v.NowBonusFlag & SignalBit_AllTypes) != 0 &&
        carry.ClearRemainGames != -1)
        problems.Add("carry-over during a bonus with ", carry.ClearRemainGames, " games left");

    // Counts the bonus start codes in the pin log per type, numbered from entry 1, and compares
    // them with the start rows of the bonus log.
    std::array<std::int32_t, 4> startCodes{};
    const TPinStateChangeLog& pinLog = engine.PinStateChangeLog();
    for (std::uint32_t no = 1; no <= pinLog.Count(); ++no) {
        const std::uint16_t code = pinLog.Entry(no).ChangeCode;
        for (int type = 0; type < 4; ++type) {
            if (code == PinStateChangeCode::BonusStart(SignalBits[static_cast<std::size_t>(type)]))
                ++startCodes[static_cast<std::size_t>(type)];
        }
    }
    std::array<std::int32_t, 4> startRows{};
    for (std::int32_t i = 0; i < logs.BonusLogDataCount; ++i) {
        const TBonusLogData& row = logs.BonusLogData(i);
        if (row.IsStartRecord != 0 && TypeOfBit(row.SignalType) >= 0)
            ++startRows[static_cast<std::size_t>(TypeOfBit(row.SignalType))];
    }
    if (startCodes != startRows)
        problems.Add("bonus start codes do not match the start rows");
    return problems.Lines;
}

class RandomSessionTest : public CaptureEngineTest {};

// Each of four seeds gets its own random config and session on a freshly reset engine. Beyond the
// invariants, the tallies check that the sessions together produced end rows for every signal
// type, bonuses counted at signal ON, and judged bonuses both counted and missed.
TEST_F(RandomSessionTest, EngineKeepsItsInvariantsOverLongRandomSessions) {
    // End rows over all sessions by signal type, and by how they were counted.
    std::array<int, 4> endsByType{};
    int countedAtSignalOn = 0;
    int judgedCounted = 0;
    int judgedMissed = 0;
    for (const std::uint32_t seed : {1U, 2U, 3U, 4U}) {
        SCOPED_TRACE(seed);
        const TXMLMachineConfigSetting config = MakeRandomMachineConfig(seed);
        UseConfig(config);
        // The reset comes after UseConfig so each seed starts from empty logs under its own
        // config.
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        const TRandomSession session = MakeRandomSession(seed, SessionGames);

        Run(session.Stream);

        const TSessionFacts facts = FactsOf(Engine);
        EXPECT_GT(facts.AllStartGames, SessionGames / 2);
        EXPECT_FALSE(facts.BonusRows.empty());
        const bool chainCounting = config.BonusChainCountUPSetting.BonusChainCountUPEnabled;
        const std::vector<std::string> problems = CheckSession(facts, session, chainCounting);
        const std::vector<std::string> logProblems = CheckLogs(Engine, chainCounting);
        EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
        EXPECT_TRUE(logProblems.empty()) << logProblems.size() << " problems, first: " << logProblems.front();

        for (const TBonusRowFacts& row : facts.BonusRows) {
            if (row.IsStart || TypeOfBit(row.SignalType) < 0)
                continue;
            ++endsByType[static_cast<std::size_t>(TypeOfBit(row.SignalType))];
            countedAtSignalOn += (row.Judge & 0x00FF) == 0 ? 1 : 0;
            judgedCounted += (row.Judge & BonusJudge_Counted) != 0 ? 1 : 0;
            judgedMissed += (row.Judge & BonusJudge_Missed) != 0 ? 1 : 0;
        }
    }
    // The sessions went through every kind of bonus and both timings.
    for (int type = 0; type < 4; ++type)
        EXPECT_GT(endsByType[static_cast<std::size_t>(type)], 0) << "signal type " << type;
    EXPECT_GT(countedAtSignalOn, 0);
    EXPECT_GT(judgedCounted, 0);
    EXPECT_GT(judgedMissed, 0);
    // Prints the tallies so the mix of bonuses a run covered can be seen.
    std::cout << "[ sessions ] bonuses BIG " << endsByType[0] << ", REG " << endsByType[1] << ", ART "
              << endsByType[2] << ", OPT " << endsByType[3] << "; counted at signal ON " << countedAtSignalOn
              << ", judged " << judgedCounted << ", missed " << judgedMissed << "\n";
}

// Writes seed 7's random config and raw sample bytes to a temporary folder and runs the replay
// command with --rows on them. The invariants are checked against its JSON report. The same stream
// is then fed to the engine directly, and the counters, row counts and bonus ratios are compared.
TEST_F(RandomSessionTest, ReplayReportsTheSameSessionAndItsInvariantsHold) {
    constexpr std::uint32_t Seed = 7;
    QTemporaryDir dir;
    const QString configFile = dir.filePath(QStringLiteral("random.rlbkmc"));
    const QString samplesFile = dir.filePath(QStringLiteral("random.pins"));
    const QString jsonFile = dir.filePath(QStringLiteral("random.json"));
    const TXMLMachineConfigSetting config = MakeRandomMachineConfig(Seed);
    const TRandomSession session = MakeRandomSession(Seed, SessionGames);
    {
        QFile file(configFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SerializeMachineConfig(config));
        QFile samples(samplesFile);
        ASSERT_TRUE(samples.open(QIODevice::WriteOnly));
        const std::vector<std::uint8_t>& data = session.Stream.Data();
        samples.write(reinterpret_cast<const char*>(data.data()), static_cast<qint64>(data.size()));
    }

    ASSERT_EQ(RunReplayCommand({QStringLiteral("--config"), configFile, QStringLiteral("--samples"),
                                samplesFile, QStringLiteral("--json"), jsonFile, QStringLiteral("--rows")}),
              CliExit::Ok);
    QFile jsonIn(jsonFile);
    ASSERT_TRUE(jsonIn.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(jsonIn.readAll()).object();

    const TSessionFacts reported = FactsOf(json);
    const std::vector<std::string> problems =
        CheckSession(reported, session, config.BonusChainCountUPSetting.BonusChainCountUPEnabled);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();

    // The engine fed directly gives the same figures.
    UseConfig(config);
    Engine.DataReset(TResetQuestion::WithoutQuestion);
    Run(session.Stream);
    const TSessionFacts direct = FactsOf(Engine);
    EXPECT_EQ(reported.BonusCount, direct.BonusCount);
    EXPECT_EQ(reported.BonusRows.size(), direct.BonusRows.size());
    EXPECT_EQ(reported.AllStartGames, direct.AllStartGames);
    EXPECT_EQ(reported.ChainBest, direct.ChainBest);
    EXPECT_EQ(json[QStringLiteral("games")].toArray().size(), Engine.Logs().GamesLogDataCount - 1);
    const QJsonArray ratios = json[QStringLiteral("BonusRatios")].toArray();
    const TBonusRatios engineRatios = Engine.BonusRatios();
    // The JSON doubles are narrowed to float before being compared with the engine's ratios.
    for (int k = 0; k < BonusCounterCount; ++k)
        EXPECT_FLOAT_EQ(static_cast<float>(ratios[k].toDouble()),
                        engineRatios.BonusRatios[static_cast<std::size_t>(k)]);
}

} // namespace
