/*
 * Tests the free functions that judge a coin-decided bonus and the OPT signal. JudgeBonusCounter
 * works on the table that BuildBonusTypeJudgmentTable builds from a pin's six threshold pairs, and
 * it returns a counter index or NoBonusCounter. JudgedBonusWord turns that result into a word.
 * JudgeOPTSignal reads the finished rows of a TCaptureLogs, built here by FillGames, to turn the
 * OPT state on or off.
 */
#include "capture/bonusjudgement.h"
#include "capture/optsignaldetect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counter is the pair's 0-based index. With 300 on the first pair and 100 on the second, 99 coins
// reach neither and 100 reach only the second. At 300 coins both are reached and the higher
// threshold wins with index 0. A negative count reaches none.
TEST(BonusJudgementTest, HighestThresholdReachedDecides) {
    struct TCase {
        std::vector<TPayoutCountThreshold> Pairs; // counters 1 to 6
        std::int32_t Coins;
        std::int32_t Counter;
    };
    const TPayoutCountThreshold off{0, false};
    const std::vector<TCase> cases{
        {{{300, true}, {100, true}, off, off, off, off}, 99, NoBonusCounter},
        {{{300, true}, {100, true}, off, off, off, off}, 100, 1},
        {{{300, true}, {100, true}, off, off, off, off}, 300, 0},
        {{{300, true}, {100, true}, off, off, off, off}, -20, NoBonusCounter},
        // Equal thresholds: whichever pair the exchange sort puts first, which is not always the
        // lower counter's.
        {{off, {100, true}, off, {100, true}, off, off}, 150, 1},
        // A disabled pair ranks as 1000 coins, above an enabled 900.
        {{{900, true}, off, off, off, off, off}, 999, 0},
        {{{900, true}, off, off, off, off, {1500, true}}, 1000, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Coins);
        TBonusPinSetting setting;
        for (std::size_t k = 0; k < c.Pairs.size(); ++k)
            setting.CounterUp_PayoutCount[k] = c.Pairs[k];
        EXPECT_EQ(JudgeBonusCounter(BuildBonusTypeJudgmentTable(setting), c.Coins), c.Counter);
    }
}

// Any index past the sixth counter, such as 6, gives the same word as NoBonusCounter.
TEST(BonusJudgementTest, JudgedWordNamesTheCounterOrTheMiss) {
    EXPECT_EQ(JudgedBonusWord(0), 0x1020);
    EXPECT_EQ(JudgedBonusWord(5), 0x6020);
    EXPECT_EQ(JudgedBonusWord(NoBonusCounter), 0x0040);
    EXPECT_EQ(JudgedBonusWord(6), 0x0040);
}

// Finished games rows 1 to n - 1 that paid as listed (1 paid, 0 not, 2 paid but started inside BIG).
void FillGames(TCaptureLogs& logs, const std::vector<int>& games) {
    for (std::size_t i = 0; i < games.size(); ++i) {
        TGamesLogData_New_c1& row = *logs.GamesLogDataForWrite(static_cast<std::int32_t>(i + 1));
        row.CoinsCount.InGame_PayoutCoinsFixed = games[i] != 0 ? 4 : 0;
        row.BonusFlag.StartOfGame = games[i] == 2 ? SignalBit_BIG : 0;
    }
    // The count is one past the last filled row: four entries fill rows 1 to 4 and give a count of
    // 5.
    logs.GamesLogDataCount = static_cast<std::int32_t>(games.size() + 1);
}

// ON and OFF use the same window and threshold, and rows that started inside BIG are excluded. {1,
// 0, 0, 1, 0} with a window of 4 counts one paid game in its last four, below 2, so an ON turns
// off. {1, 0, 1, 1, 0} counts two and stays on. A window holding an excluded row leaves the state
// as it was, and a zero threshold is met even by an empty window.
TEST(OPTSignalDetectTest, WindowOfTheLastFinishedGames) {
    struct TCase {
        const char* Name;
        std::vector<int> Games;
        std::int32_t Length;
        std::int32_t Threshold;
        TOPTSignalState Now;
        TOPTSignalState Expected;
    };
    using enum TOPTSignalState;
    const std::vector<TCase> cases{
        {"three of the last three paid", {0, 1, 1, 1}, 3, 3, OFF, ON},
        {"the older game is outside the window", {1, 1, 1, 0}, 3, 3, OFF, OFF},
        {"no more finished rows than the window", {1, 1, 1}, 4, 1, OFF, OFF},
        {"one row more than the window", {1, 1, 1}, 3, 1, OFF, ON},
        {"an excluded game holds an OFF back", {1, 1, 2, 1, 1}, 4, 3, OFF, OFF},
        {"an excluded game keeps an ON", {0, 0, 2, 0, 0}, 4, 3, ON, ON},
        {"too few paid turns an ON off", {1, 0, 0, 1, 0}, 4, 2, ON, OFF},
        {"enough paid keeps it on", {1, 0, 1, 1, 0}, 4, 2, ON, ON},
        {"an empty window counts nothing", {1, 1, 1}, 0, 1, OFF, OFF},
        {"an empty window with a zero threshold", {1, 1, 1}, 0, 0, OFF, ON},
        {"a negative window counts nothing", {1, 1, 1}, -5, 1, ON, OFF},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaptureLogs logs;
        FillGames(logs, c.Games);
        TBonusOPTDetectSetting setting;
        setting.DetectExceptPIN_BIG = true;
        setting.SignalON_CheckGamesLength = c.Length;
        setting.SignalON_ThresholdCount = c.Threshold;
        setting.SignalOFF_CheckGamesLength = c.Length;
        setting.SignalOFF_ThresholdCount = c.Threshold;
        EXPECT_EQ(JudgeOPTSignal(logs, setting, c.Now), c.Expected);
    }
}

} // namespace
