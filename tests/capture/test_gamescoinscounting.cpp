/*
 * Drives the capture engine with synthetic pin streams of coin-in and coin-out pulses and checks
 * how it starts games, counts coins and games, and fills its games log. Each test builds a
 * TPinStreamBuilder and may first seed live values through RestoreLiveValues, or apply a changed
 * machine config with UseConfig and then DataReset. It then feeds the stream with Run and reads
 * the counters, the games-log rows, the pin-state-change log and the events that Spy records.
 * Table-driven tests reset the engine at the top of each case so games and coins from one case
 * never add to the next. GamesLogLimitTest uses a restore session to put the games and bonus logs
 * at their capacity, so the tests can see where capture stops or refuses to start.
 */
#include "captureenginetest.h"

#include "capture/datacapturetexts.h"

#include "../support/restorelivevalues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace PlayTiming;
using GamesCoinsCountingTest = CaptureEngineTest;

// One coin in or out pulse followed by `after` idle samples.
TPinStreamBuilder& CoinIn(TPinStreamBuilder& stream, std::size_t after = CoinPulseGap) {
    // The distance from one rising edge to the next is CoinPulseOn plus after, which the timing
    // tests below build on.
    return stream.Pulse(CoinInPin, CoinPulseOn, after);
}
TPinStreamBuilder& CoinOut(TPinStreamBuilder& stream, std::size_t after = CoinPulseGap) {
    return stream.Pulse(CoinOutPin, CoinPulseOn, after);
}

// PlayGame takes coins in, coins out and a sample length. Three coins inside one game raise the
// game counter once, while all three count as inserted. The first coin of the game is logged with
// a different change code from the two that follow it.
TEST_F(GamesCoinsCountingTest, CoinsInsertedWithinASecondBelongToOneGame) {
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 0, 2000);

    Run(stream);

    EXPECT_EQ(Games().Total_AllStartGames, 1);
    EXPECT_EQ(Coins().TotalCoinIn, 3);
    EXPECT_EQ(Coins().InGame_InsertCoins, 3);
    EXPECT_EQ(PinLogCodes(), (std::vector<std::uint16_t>{0x1001, 0x0001, 0x0001}));
}

TEST_F(GamesCoinsCountingTest, NextGameStartsOnceTheWaitHasRunOut) {
    struct TCase {
        std::size_t EdgeDistance;
        int ExpectedGames;
        int ExpectedInsertCoins;
    };
    // EdgeDistance is the number of samples from one coin's rising edge to the next. At 1169 the
    // second coin still falls in the first game. At 1170 or more it starts a second game, so the
    // live game then holds one inserted coin. 1170 is also the per-second figure that row 0's
    // timestamp below divides by.
    const std::vector<TCase> cases{{1169, 1, 2}, {1170, 2, 1}, {1287, 2, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.EdgeDistance);
        // Without this reset, the games and coins of earlier cases would add to this case's
        // expected counts.
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        TPinStreamBuilder stream;
        // Subtracting CoinPulseOn makes the pulse plus its idle tail span exactly EdgeDistance
        // samples.
        CoinIn(stream, c.EdgeDistance - CoinPulseOn);
        CoinIn(stream);

        Run(stream);

        EXPECT_EQ(Games().Total_AllStartGames, c.ExpectedGames);
        EXPECT_EQ(Coins().TotalCoinIn, 2);
        EXPECT_EQ(Coins().InGame_InsertCoins, c.ExpectedInsertCoins);
    }
}

// The first game start closes row 0 with the zero counters from before that game, so the row marks
// where counting began. Its time is the edge's sample offset divided by samples per second and by
// seconds per day, added to StartDateTime.
TEST_F(GamesCoinsCountingTest, FirstGameStartFinishesRowZero) {
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 0, 2000);

    Run(stream);

    const TCaptureLogs& logs = Engine.Logs();
    EXPECT_EQ(logs.GamesLogDataCount, 1);
    const TGamesLogData_New_c1& row0 = logs.GamesLogData(0);
    EXPECT_EQ(row0.GamesCount.Total_AllStartGames, 0);
    EXPECT_EQ(row0.CoinsCount.TotalCoinIn, 0);
    EXPECT_EQ(row0.PinData, 0xFE); // the pin word of the coin edge
    EXPECT_EQ(row0.FixedSignalData, 0x1FF);
    // Finished at the eleventh sample of the first coin pulse.
    EXPECT_DOUBLE_EQ(row0.DateTime, StartDateTime + 10.0 / 1170.0 / 86400.0);
    // Spy.With keeps only the recorded events with that name: row 0 is reported closed, and one
    // game start is reported.
    EXPECT_EQ(Spy.With("GamesLogRowFinished"), std::vector<std::string>{"GamesLogRowFinished 0 Closed"});
    EXPECT_EQ(Spy.With("GameStarted"), std::vector<std::string>{"GameStarted T1-"});
}

// REG is being judged from before the capture. The second game's start closes row 1 with the first
// game's 3 coins in and 5 out, and with REG as its flag now, at start and at end. Row 2 is still
// in progress, so it has no time yet and carries REG as its in-game flag.
TEST_F(GamesCoinsCountingTest, FinishedRowHoldsTheGameAndTheNewRowItsStart) {
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) {
        v.NowBonusFlag = SignalBit_REG;
        v.BonusStatus_InGames.TypeREG = BonusJudge_Judging;
    });
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 5, 3000);
    PlayGame(stream, 1, 0, 2000);

    Run(stream);

    const TCaptureLogs& logs = Engine.Logs();
    ASSERT_EQ(logs.GamesLogDataCount, 2);
    const TGamesLogData_New_c1& row1 = logs.GamesLogData(1);
    EXPECT_EQ(row1.GamesCount.Total_AllStartGames, 1);
    EXPECT_EQ(row1.CoinsCount.TotalCoinIn, 3);
    EXPECT_EQ(row1.CoinsCount.TotalCoinOut, 5);
    EXPECT_EQ(row1.CoinsCount.InGame_InsertCoins, 3);
    EXPECT_EQ(row1.CoinsCount.InGame_PayoutCoinsFixed, 5);
    EXPECT_EQ(row1.BonusFlag.NowStatus, SignalBit_REG);
    EXPECT_EQ(row1.BonusFlag.StartOfGame, SignalBit_REG);
    EXPECT_EQ(row1.BonusFlag.EndOfGame, SignalBit_REG);
    EXPECT_EQ(row1.BonusStatus_OnGameStart.TypeREG, BonusJudge_Judging);
    EXPECT_EQ(row1.BonusStatus_InGames.TypeREG, BonusJudge_Judging);

    // Index GamesLogDataCount addresses the row still being filled, one past the last finished
    // row.
    const TGamesLogData_New_c1& current = logs.GamesLogData(2);
    EXPECT_EQ(current.BonusFlag.InGame, SignalBit_REG);
    EXPECT_EQ(current.BonusFlag.EndOfGame, 0);
    EXPECT_EQ(current.DateTime, 0.0);
    // The live in-game counters restart with the second game: one coin in and no settled payout.
    EXPECT_EQ(Coins().InGame_InsertCoins, 1);
    EXPECT_EQ(Coins().InGame_PayoutCoinsFixed, 0);
    EXPECT_EQ(Engine.Values().BonusStatus_OnGameStart.TypeREG, BonusJudge_Judging);
}

// All four payout pulses arrive well before the next coin in, so they are settled at that game
// start. Both rows close normally and no late-payout event is raised.
TEST_F(GamesCoinsCountingTest, PayoutWithinItsGameIsSettledAtTheNextGameStart) {
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 4, 3000);
    PlayGame(stream, 3, 0, 3000);

    Run(stream);

    EXPECT_EQ(PinLogCodes(), (std::vector<std::uint16_t>{0x1001, 0x0001, 0x0001, 0x1002, 0x0002, 0x0002,
                                                         0x0002, 0x1001, 0x0001, 0x0001}));
    EXPECT_EQ(Spy.With("GamesLogRowFinished"),
              (std::vector<std::string>{"GamesLogRowFinished 0 Closed", "GamesLogRowFinished 1 Closed"}));
    EXPECT_TRUE(Spy.With("LatePayoutSettled").empty());
}

// Game 2 starts 20 samples after the second payout pulse, while payout is still running. The two
// pulses after that start are still credited to game 1, so row 1 ends with 4 fixed payout coins.
// The live game keeps 2 as unsettled payout and none fixed. Row 1 is reported as Running when it
// finishes, and exactly one LatePayoutSettled event is raised.
TEST_F(GamesCoinsCountingTest, LatePayoutIsCreditedToTheGameWhereItBegan) {
    TPinStreamBuilder stream;
    CoinIn(stream, 1300); // game 1
    CoinOut(stream);
    CoinOut(stream, 50);
    CoinIn(stream, 20); // game 2 starts while the payout runs
    CoinOut(stream);
    CoinOut(stream, 700); // the window runs out

    Run(stream);

    const TCaptureLogs& logs = Engine.Logs();
    ASSERT_EQ(logs.GamesLogDataCount, 2);
    EXPECT_EQ(logs.GamesLogData(1).CoinsCount.InGame_PayoutCoinsFixed, 4);
    EXPECT_EQ(Coins().InGame_PayoutCoinsFixed, 0);
    EXPECT_EQ(Coins().InGame_PayoutCoins, 2);
    EXPECT_EQ(Coins().TotalCoinOut, 4);
    EXPECT_EQ(Spy.With("GamesLogRowFinished"),
              (std::vector<std::string>{"GamesLogRowFinished 0 Closed", "GamesLogRowFinished 1 Running"}));
    EXPECT_EQ(Spy.With("LatePayoutSettled"), std::vector<std::string>{"LatePayoutSettled 1 2"});

    // The late coins are logged with the earlier game's numbers, marked as out of order.
    const TPinStateChangeLog& log = Engine.PinStateChangeLog();
    // The six entries are: game 1's coin in, its two coin outs, game 2's coin in, and then the two
    // late coin outs. The late pair carry game 1's all-start count and are flagged out of order
    // because game 2's entry was logged before them.
    ASSERT_EQ(log.Count(), 6u);
    EXPECT_EQ(log.Entry(4).ChangeCode, 0x1001);
    EXPECT_EQ(log.Entry(4).Total_AllStartGames, 2);
    for (const std::uint32_t no : {5u, 6u}) {
        EXPECT_EQ(log.Entry(no).ChangeCode, 0x0002);
        EXPECT_EQ(log.Entry(no).Total_AllStartGames, 1);
        EXPECT_EQ(log.Entry(no).OutOfOrder, 1);
    }
}

// Each case sets which counters BIG and REG add to while active (TGameStartCounts holds the total,
// counter-1 and counter-2 jobs). It then starts one game under the given flag and compares the
// whole TGamesValue byte for byte. With BIG and REG both set, only BIG's jobs apply, so REG's
// all-true jobs add nothing. A normal game counts counter 2 only when
// GamesCountAdd_Normal_NowGames2nd is set.
TEST_F(GamesCoinsCountingTest, GamesCountIntoTheCountersOfTheHighestRankingBonus) {
    struct TCase {
        const char* Name;
        std::uint16_t BonusFlag;
        bool Normal2nd;
        TGameStartCounts BIG;
        TGameStartCounts REG;
        TGamesValue Expected;
    };
    const TGameStartCounts none{false, false, false};
    const TGameStartCounts all{true, true, true};
    // Fields: AllStart, Total, Total1st, Total2nd, Now1st, Now2nd, AtStart1st, AtStart2nd,
    // Normal, BIG, REG, ART, OPT.
    const std::vector<TCase> cases{
        {"normal game", 0, false, none, none, {1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0}},
        {"normal game counts counter 2 when set",
         0,
         true,
         none,
         none,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0}},
        {"BIG without total games",
         SignalBit_BIG,
         true,
         {false, true, false},
         all,
         {1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0}},
        {"BIG decides over REG",
         SignalBit_BIG | SignalBit_REG,
         false,
         none,
         all,
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"REG alone", SignalBit_REG, false, none, all, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0}},
        {"OPT alone counts nothing it is not told to",
         SignalBit_OPT,
         true,
         all,
         all,
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the test configuration, so only the fields set here differ from
        // it.
        TXMLMachineConfigSetting config = TestMachineConfig();
        config.GamesCountAdd_Normal_NowGames2nd = c.Normal2nd;
        auto setJobs = [&](int type, const TGameStartCounts& counts) {
            TBonusPinSetting& pin = config.BonusPinSetting[static_cast<std::size_t>(type)];
            pin.Job_InBonus_CountUpTotalGames = counts.TotalGames;
            pin.Job_InBonus_CountUpNowGames1st = counts.Games1st;
            pin.Job_InBonus_CountUpNowGames2nd = counts.Games2nd;
        };
        setJobs(bstSignalType1, c.BIG);
        setJobs(bstSignalType2, c.REG);
        UseConfig(config);
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        // The flag is set after the reset so it is in place when the coin edge starts the game.
        RestoreLiveValues(Engine, [&](TDataCaptureLiveValues& v) { v.NowBonusFlag = c.BonusFlag; });
        TPinStreamBuilder stream;
        CoinIn(stream);

        Run(stream);

        EXPECT_TRUE(SameBytes(Games(), c.Expected));
    }
}

// The section is picked from the counter-1 games before the start, in hundreds: 249 falls in
// section 2, and the cases place 5000 in section 20 and a negative count in section 0. Starting
// the game ORs the active ART flag into that section's word and keeps the REG set beforehand.
TEST_F(GamesCoinsCountingTest, SectionWordTakesTheBonusFlagOfTheHundredOfGamesCounter1) {
    struct TCase {
        std::int32_t NowGames1st; // before the game start
        std::size_t Section;
    };
    for (const TCase& c : std::vector<TCase>{{0, 0}, {249, 2}, {5000, 20}, {-300, 0}}) {
        SCOPED_TRACE(c.NowGames1st);
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        RestoreLiveValues(Engine, [&](TDataCaptureLiveValues& v) {
            v.GamesValue.NowGames_Games1st = c.NowGames1st;
            v.NowBonusFlag = SignalBit_ART;
            v.NowSectionOfBonusModeLog.GamesSection[c.Section] = SignalBit_REG;
        });
        TPinStreamBuilder stream;
        CoinIn(stream);

        Run(stream);

        EXPECT_EQ(Engine.Values().NowSectionOfBonusModeLog.GamesSection[c.Section],
                  SignalBit_REG | SignalBit_ART);
    }
}

// Counter 1 goes from 98 to 99 and then to 100 over the two games. The graph is rebuilt once, on
// reaching 100, while the bonus ratios change at each of the two game starts.
TEST_F(GamesCoinsCountingTest, SlumpGraphRebuildsAtEachHundredOfGamesCounter1) {
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) { v.GamesValue.NowGames_Games1st = 98; });
    TListenerSpy renew;
    // A separate listener keeps only the events of these two games. It is removed before it goes
    // out of scope.
    Engine.AddListener(&renew);
    TPinStreamBuilder stream;
    PlayGame(stream, 1, 0, 1300);
    PlayGame(stream, 1, 0, 1300);

    Run(stream);

    EXPECT_EQ(std::count(renew.Events.begin(), renew.Events.end(), "SlumpGraphRebuild"), 1);
    EXPECT_EQ(std::count(renew.Events.begin(), renew.Events.end(), "BonusRatiosChanged"), 2);
    Engine.RemoveListener(&renew);
}

// The difference is coins out minus coins in after each pulse: -3, then -6, then +4 after the ten
// payouts, and +1 after the last three coins. Holding is the difference above the lowest so far: 4
// - (-6) = 10 at its best and 1 - (-6) = 7 at the end. The ratio is 10 out for 9 in, as a
// percentage.
TEST_F(GamesCoinsCountingTest, CoinExtremesFollowTheDifference) {
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 0, 1300);  // -3
    PlayGame(stream, 3, 10, 2500); // -6 after the coins in, then +4
    PlayGame(stream, 3, 0, 1300);  // +1

    Run(stream);

    EXPECT_EQ(Coins().Result_CoinsLowestCount, -6);
    EXPECT_EQ(Coins().Result_CoinsHighestCount, 4);
    EXPECT_EQ(Coins().Result_BestHoldingCoinsCount, 10);
    EXPECT_EQ(Coins().NowHoldingCoinsCount, 7);
    ASSERT_FALSE(Spy.CoinDisplays.empty());
    EXPECT_EQ(Spy.CoinDisplays.back().CoinDifferenceShown, 1);
    EXPECT_FLOAT_EQ(Spy.CoinDisplays.back().PayoutRatio, 10.0f / 9.0f * 100.0f);
}

// One coin in gives a difference of -1, which is a new lowest. The holding, measured above that
// lowest, stays 0, and the ratio is 0 out of 1.
TEST_F(GamesCoinsCountingTest, DifferenceBelowZeroFirstSetsTheLowestAndLeavesNoHolding) {
    TPinStreamBuilder stream;
    CoinIn(stream);

    Run(stream);

    ASSERT_EQ(Spy.CoinDisplays.size(), 1u);
    const TCoinDisplayValues& display = Spy.CoinDisplays[0];
    EXPECT_TRUE(display.NewLowest);
    EXPECT_FALSE(display.NewHighest);
    EXPECT_FALSE(display.NewBestHolding);
    EXPECT_FALSE(display.NowHoldingChanged);
    EXPECT_EQ(Coins().Result_CoinsLowestCount, -1);
    EXPECT_EQ(Coins().NowHoldingCoinsCount, 0);
    EXPECT_FLOAT_EQ(display.PayoutRatio, 0.0f);
}

// With no coins in, the ratio is reported as -1000 instead of being divided out. The first payout
// is both a new highest and a new best holding, and a coin out alone starts no game.
TEST_F(GamesCoinsCountingTest, PayoutBeforeAnyCoinInHasNoRatio) {
    TPinStreamBuilder stream;
    CoinOut(stream);

    Run(stream);

    ASSERT_EQ(Spy.CoinDisplays.size(), 1u);
    EXPECT_FLOAT_EQ(Spy.CoinDisplays[0].PayoutRatio, -1000.0f);
    EXPECT_TRUE(Spy.CoinDisplays[0].NewHighest);
    EXPECT_TRUE(Spy.CoinDisplays[0].NewBestHolding);
    EXPECT_EQ(Games().Total_AllStartGames, 0);
}

// BIG and ART are active. One game of 3 in and 5 out gives 5 - 3 = 2 got coins and 5 paid coins to
// BIG, to ART and to the now-bonus counters. REG's earlier 40 and 45 are cleared because REG is
// not active.
TEST_F(GamesCoinsCountingTest, InBonusCoinsCountForTheActiveTypesAndClearForTheOthers) {
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) {
        v.CoinsValue.InBonus_GetCoins_REG = 40;
        v.CoinsValue.InBonus_PayoutOnly_REG = 45;
        v.NowBonusFlag = SignalBit_BIG | SignalBit_ART;
    });
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 5, 3000);

    Run(stream);

    EXPECT_EQ(Coins().InBonus_GetCoins_BIG, 2);
    EXPECT_EQ(Coins().InBonus_PayoutOnly_BIG, 5);
    EXPECT_EQ(Coins().InBonus_GetCoins_ART, 2);
    EXPECT_EQ(Coins().InBonus_PayoutOnly_ART, 5);
    EXPECT_EQ(Coins().InBonus_GetCoins_NowBonus, 2);
    EXPECT_EQ(Coins().InBonus_PayoutOnly_NowBonus, 5);
    EXPECT_EQ(Coins().InBonus_GetCoins_REG, 0);
    EXPECT_EQ(Coins().InBonus_PayoutOnly_REG, 0);

    // Once no bonus is active, the next game clears the BIG and now-bonus figures.
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) { v.NowBonusFlag = 0; });
    TPinStreamBuilder after;
    PlayGame(after, 1, 0, 1300);
    Run(after);
    EXPECT_EQ(Coins().InBonus_GetCoins_BIG, 0);
    EXPECT_EQ(Coins().InBonus_GetCoins_NowBonus, 0);
    EXPECT_EQ(Coins().InBonus_PayoutOnly_NowBonus, 0);
}

// CoinsInBonusShowMode picks which bonus type's coins the difference item shows, and the BIG pin's
// ShowCoinCountType chooses got coins or payout. Mode 0 and an unrecognised mode show the plain
// difference, 5 out minus 3 in. Mode BIG shows 2 got coins or 5 paid coins. Mode REG shows 0,
// since REG is not running.
TEST_F(GamesCoinsCountingTest, CoinDifferenceItemShowsTheBonusCoinsByShowMode) {
    struct TCase {
        std::uint16_t ShowMode;
        TShowCoinCountType ShowType;
        std::int32_t Expected;
    };
    const std::vector<TCase> cases{
        {0, TShowCoinCountType::sccGetCoins, -3 + 5},
        {SignalBit_BIG, TShowCoinCountType::sccGetCoins, 2},
        {SignalBit_BIG, TShowCoinCountType::sccPayoutCoins, 5},
        {SignalBit_REG, TShowCoinCountType::sccGetCoins, 0},
        {0x30, TShowCoinCountType::sccGetCoins, 2}, // an unknown mode shows the difference
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ShowMode);
        TXMLMachineConfigSetting config = TestMachineConfig();
        config.BonusPinSetting[bstSignalType1].Job_BonusStart_ShowCoinCountType = c.ShowType;
        UseConfig(config);
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        // Displays from earlier cases are cleared so that back() is this case's last display.
        Spy.CoinDisplays.clear();
        // A BIG that is running already: its flag is the last pin change's too.
        RestoreLiveValues(Engine, [&](TDataCaptureLiveValues& v) {
            v.NowBonusFlag = SignalBit_BIG;
            v.LastBonusFlag = SignalBit_BIG;
            v.CoinsInBonusShowMode = c.ShowMode;
        });
        TPinStreamBuilder stream;
        PlayGame(stream, 3, 5, 3000);

        Run(stream);

        ASSERT_FALSE(Spy.CoinDisplays.empty());
        EXPECT_EQ(Spy.CoinDisplays.back().CoinDifferenceShown, c.Expected);
    }
}

// A ClearRemainGames of -1 keeps the carry-over running during the bonuses: both totals take the
// game's net +2, and the best follows the main total to 102. With 30 games left between the
// bonuses, only the second total moves, to 202, and that total is the one shown, while the best
// stays at 50.
TEST_F(GamesCoinsCountingTest, CarryOverCountsCoinsWhileItRuns) {
    struct TCase {
        const char* Name;
        std::int32_t ClearRemainGames;
        std::int32_t ExpectedTotal;
        std::int32_t ExpectedTotal2nd;
        std::int32_t ExpectedShown;
    };
    const std::vector<TCase> cases{
        {"during the bonuses", -1, 100 - 3 + 5, 200 - 3 + 5, 100 - 3 + 5},
        {"between the bonuses", 30, 100, 200 - 3 + 5, 200 - 3 + 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        Spy.CoinDisplays.clear();
        RestoreLiveValues(Engine, [&](TDataCaptureLiveValues& v) {
            v.CoinsContinuousTotalValue =
                TCoinsContinuousTotalValue_New_c1{1, {}, 0, c.ClearRemainGames, 100, 200, 50};
        });
        // This is a reference into the live values, so the checks after Run see the updated
        // record.
        const TCoinsContinuousTotalValue_New_c1& carry = Engine.Values().CoinsContinuousTotalValue;
        TPinStreamBuilder stream;
        PlayGame(stream, 3, 5, 3000);

        Run(stream);

        EXPECT_EQ(carry.ContinuousTotal, c.ExpectedTotal);
        EXPECT_EQ(carry.ContinuousTotal_2nd, c.ExpectedTotal2nd);
        EXPECT_EQ(carry.Result_BestContinuousTotal, c.ClearRemainGames == -1 ? c.ExpectedTotal : 50);
        EXPECT_TRUE(Spy.CoinDisplays.back().ContinuousTotalShown);
        EXPECT_EQ(Spy.CoinDisplays.back().ContinuousTotalNow, c.ExpectedShown);
        EXPECT_EQ(carry.GmaesCount, 1);
    }
}

// Two carry-over games remain. The first run of one game leaves one and raises no change event.
// Running the same stream again uses up the last one and ends the carry-over: both totals and the
// game count drop to 0 and the best of 120 stays. The bonus chain's index and current count reset
// while its best of 4 is kept.
TEST_F(GamesCoinsCountingTest, CarryOverEndsWhenItsGamesRunOut) {
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) {
        v.CoinsContinuousTotalValue = TCoinsContinuousTotalValue_New_c1{1, {}, 5, 2, 80, 90, 120};
        v.BonusValue.BonusChainStatus = TBonusChainValue{3, 3, 4};
    });
    // Events from the restore are dropped so the empty check covers only the first run.
    Spy.Events.clear();
    const TCoinsContinuousTotalValue_New_c1& carry = Engine.Values().CoinsContinuousTotalValue;
    TPinStreamBuilder stream;
    PlayGame(stream, 1, 0, 1300);
    Run(stream);
    EXPECT_EQ(carry.ClearRemainGames, 1);
    EXPECT_EQ(carry.AuthorizeAddCoins, 1);
    EXPECT_TRUE(Spy.With("CoinsContinuousTotalChanged").empty());

    Run(stream);

    EXPECT_EQ(carry.AuthorizeAddCoins, 0);
    EXPECT_EQ(carry.GmaesCount, 0);
    EXPECT_EQ(carry.ContinuousTotal, 0);
    EXPECT_EQ(carry.ContinuousTotal_2nd, 0);
    EXPECT_EQ(carry.Result_BestContinuousTotal, 120);
    const TBonusChainValue& chain = Engine.Values().BonusValue.BonusChainStatus;
    EXPECT_EQ(chain.BonusChainIndex, 0);
    EXPECT_EQ(chain.NowBonusChainCount, 0);
    EXPECT_EQ(chain.Result_BestBonusChainCount, 4);
    EXPECT_EQ(Spy.With("CoinsContinuousTotalChanged").size(), 1u);
    EXPECT_EQ(Spy.With("BonusChainNowCountShown"), std::vector<std::string>{"BonusChainNowCountShown 0"});
    // The carry-over record of the finished row is the one before the end.
    EXPECT_EQ(Engine.Logs().GamesLogData(1).CoinsContinuousTotal.ClearRemainGames, 1);
}

// A games log that reaches its limit.
class GamesLogLimitTest : public CaptureEngineTest {
protected:
    // Sets both the number of finished games-log rows and the all-start game counter to count, as
    // if that many games had been captured. The coin and carry-over values are written back as
    // they are.
    void PutGamesLogAt(std::int32_t count) {
        TGamesValue games = Engine.Values().GamesValue;
        games.Total_AllStartGames = count;
        TDataCaptureRestore restore = Engine.BeginRestore();
        ASSERT_TRUE(restore.SetGamesLogDataCount(count));
        restore.SetGamesCounters(games, Engine.Values().CoinsValue,
                                 Engine.Values().CoinsContinuousTotalValue);
    }
    // Only the two log positions change; the bonus start indexes are passed back unchanged.
    void PutLogsAt(std::int32_t gamesCount, std::int32_t bonusCount) {
        TDataCaptureRestore restore = Engine.BeginRestore();
        ASSERT_TRUE(restore.SetGamesLogDataCount(gamesCount));
        ASSERT_TRUE(restore.SetBonusLogPosition(bonusCount, Engine.Logs().BonusLog_StartIndex));
    }
};

// At the limit, the next game start still closes row 1,000,000, leaving 1,000,001 rows, and then
// stops capture. The stopping edge adds no game or coin, the second game is never processed, and
// one message box is shown.
TEST_F(GamesLogLimitTest, GameThatPassesTheLimitIsLoggedAndCaptureStops) {
    PutGamesLogAt(TCaptureLogs::GamesLogDataCaptureLimitCount);
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 0, 2000);
    PlayGame(stream, 3, 0, 2000);

    EXPECT_EQ(Engine.processSamples(stream.Data()), TProcessSamplesResult::CaptureStopped);

    EXPECT_EQ(Engine.Logs().GamesLogDataCount, 1'000'001);
    EXPECT_EQ(Engine.Logs().GamesLogData(1'000'000).GamesCount.Total_AllStartGames, 1'000'000);
    // The stopping edge counts no game and no coin; the samples after it are dropped.
    EXPECT_EQ(Games().Total_AllStartGames, 1'000'000);
    EXPECT_EQ(Coins().TotalCoinIn, 0);
    EXPECT_EQ(Spy.With("StopRequested"), std::vector<std::string>{"StopRequested GamesLogFull"});
    ASSERT_EQ(Presenter.Shown.size(), 1u);
    EXPECT_EQ(Presenter.Shown[0].Caption, QStringLiteral("保存可能データ数オーバー"));
    EXPECT_EQ(Presenter.Shown[0].Text,
              QStringLiteral("保存可能データ数をオーバーしました。\r\nデータ取得を停止します。"
                             "\r\n\r\n・最大データ数：1,000,000データ"));
}

// One game below the limit finishes row 999,999, and capture completes with no message.
TEST_F(GamesLogLimitTest, GameBelowTheLimitGoesOn) {
    PutGamesLogAt(TCaptureLogs::GamesLogDataCaptureLimitCount - 1);
    TPinStreamBuilder stream;
    PlayGame(stream, 1, 0, 1300);

    EXPECT_EQ(Run(stream), TProcessSamplesResult::Completed);

    EXPECT_EQ(Engine.Logs().GamesLogDataCount, 1'000'000);
    EXPECT_TRUE(Presenter.Shown.empty());
}

// A game count of 999,999 with a bonus count of 259,995 still lets capture start. A game count of
// 1,000,000 or more, or a bonus count of 259,996, is refused with a message box whose caption also
// ends the status text.
TEST_F(GamesLogLimitTest, CaptureDoesNotStartAtTheLimit) {
    struct TCase {
        std::int32_t GamesCount;
        std::int32_t BonusCount;
        bool CanStart;
        QString Caption;
        QString Text;
    };
    const std::vector<TCase> cases{
        {999'999, 259'995, true, {}, {}},
        {1'000'000, 0, false, QStringLiteral("保存可能データ数オーバー"),
         QStringLiteral("保存可能データ数をオーバーしています。")},
        {1'000'001, 0, false, QStringLiteral("保存可能データ数オーバー"),
         QStringLiteral("保存可能データ数をオーバーしています。")},
        {10, 259'996, false, QStringLiteral("保存可能ボーナスデータ数オーバー"),
         QStringLiteral("保存可能ボーナスデータ数をオーバーしています。")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.GamesCount);
        // PutLogsAt overwrites both positions on each case, so only the shown messages need
        // clearing.
        Presenter.Shown.clear();
        PutLogsAt(c.GamesCount, c.BonusCount);

        EXPECT_EQ(Engine.DataCapture_CanStart(), c.CanStart);

        if (c.CanStart) {
            EXPECT_TRUE(Presenter.Shown.empty());
            continue;
        }
        ASSERT_EQ(Presenter.Shown.size(), 1u);
        EXPECT_EQ(Presenter.Shown[0].Caption, c.Caption);
        EXPECT_EQ(Presenter.Shown[0].Text, c.Text);
        EXPECT_TRUE(Status.CurrentText().endsWith(c.Caption));
    }
}

// The bonus log is past its limit from the start. The first coin edge is still counted, then
// capture stops and the second coin is dropped.
TEST_F(GamesLogLimitTest, FullBonusLogStopsCaptureAfterThePinChange) {
    PutLogsAt(0, TCaptureLogs::BonusLogDataCaptureLimitCount + 1);
    TPinStreamBuilder stream;
    CoinIn(stream);
    CoinIn(stream);

    EXPECT_EQ(Run(stream), TProcessSamplesResult::CaptureStopped);

    EXPECT_EQ(Coins().TotalCoinIn, 1);
    EXPECT_EQ(Spy.With("StopRequested"), std::vector<std::string>{"StopRequested BonusLogFull"});
    ASSERT_EQ(Presenter.Shown.size(), 1u);
    EXPECT_EQ(Presenter.Shown[0].Caption, QStringLiteral("保存可能ボーナスデータ数オーバー"));
}

} // namespace
