/*
 * Exercises the jobs the bonus engine runs when a bonus signal starts and ends: game-counter
 * resets, a get-coins correction at start, SIN handling of coin-judged games, bonus chains with
 * their carried coins, the in-bonus coin display, counter blinking and the status snapshot. Each
 * test edits the fixture's Config and calls Apply() to hand it to the engine. It then scripts
 * games, payouts and pin ON and OFF edges on a TBonusSession and runs them with Play(). Finally it
 * reads live values, logged rows or the events the Bonus spy recorded. Several tests loop over a
 * case table inside one fixture, so Config edits stay from one case to the next unless a case
 * overwrites them.
 */
#include "bonusenginetest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BonusJobsTest = BonusEngineTest;

// Each case picks which of BIG's four reset jobs run. Five normal games bring both now-counters to
// 5. A start job zeroes its counter when the lamp turns ON, and an end job zeroes it after the two
// bonus games. The table expects no bonus game to be added to either counter, so {true, false,
// false, false} reads 0 and 5 both after the start and after the end.
TEST_F(BonusJobsTest, GamesCountersResetAtStartAndEndAsConfigured) {
    struct TCase {
        bool Start1st, Start2nd, End1st, End2nd;
        std::int32_t Now1stAfterStart, Now2ndAfterStart, Now1stAfterEnd, Now2ndAfterEnd;
    };
    const std::vector<TCase> cases{
        {false, false, false, false, 5, 5, 5, 5}, {true, false, false, false, 0, 5, 0, 5},
        {false, true, false, false, 5, 0, 5, 0},  {false, false, true, true, 5, 5, 0, 0},
        {true, true, true, true, 0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Start1st << c.Start2nd << c.End1st << c.End2nd);
        // Turned on so the second counter also counts the five normal games, as the 5s in the 2nd
        // columns of the table expect.
        Config.GamesCountAdd_Normal_NowGames2nd = true;
        TBonusPinSetting& big = Config.BonusPinSetting[bstSignalType1];
        big.Job_BonusStart_ResetNowGames1st = c.Start1st;
        big.Job_BonusStart_ResetNowGames2nd = c.Start2nd;
        big.Job_BonusEnd_ResetNowGames1st = c.End1st;
        big.Job_BonusEnd_ResetNowGames2nd = c.End2nd;
        Apply();
        TBonusSession session;
        session.Games(5).On(BonusPins::BIG);
        Play(session);
        EXPECT_EQ(Games().NowGames_Games1st, c.Now1stAfterStart);
        EXPECT_EQ(Games().NowGames_Games2nd, c.Now2ndAfterStart);
        if (c.Start1st) {
            // The section words start over from the bonus flag.
            EXPECT_EQ(Engine.Values().NowSectionOfBonusModeLog.GamesSection[0], NowBonusFlag());
        }

        session.Games(2).Off(BonusPins::BIG);
        Play(session);
        EXPECT_EQ(Games().NowGames_Games1st, c.Now1stAfterEnd);
        EXPECT_EQ(Games().NowGames_Games2nd, c.Now2ndAfterEnd);
        // The cumulative counts are not reset.
        EXPECT_EQ(Games().Total_Games1st, 5);
        EXPECT_EQ(Games().Total_Games2nd, 5);
        // One GamesValueChanged event is expected per job point that resets anything, however many
        // counters it clears: {false, false, true, true} gives 0 + 1 = 1, and all four set gives 1
        // + 1 = 2.
        const std::size_t resets = (c.Start1st || c.Start2nd ? 1U : 0U) + (c.End1st || c.End2nd ? 1U : 0U);
        EXPECT_EQ(Bonus.With("GamesValueChanged").size(), resets);
    }
}

// The start correction replaces the ART's get coins as the lamp turns ON: type 0 gives 0, type 1
// gives the fix value 15, and type 2 gives the 7 coins the starting game paid. The bonus then
// counts on from that value.
TEST_F(BonusJobsTest, GetCoinsCorrectionAtStart) {
    struct TCase {
        std::int32_t FixType;
        std::int32_t FixValue;
        std::int32_t Expected;
    };
    // The lamp turns ON in a game that has paid 7 coins.
    const std::vector<TCase> cases{{0, 15, 0}, {1, 15, 15}, {2, 15, 7}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FixType);
        // Set on every signal type, so whichever setting the ART pin reads carries the case's fix.
        for (int type = 0; type < BonusSignalTypeCount; ++type) {
            TBonusPinSetting& pin = Config.BonusPinSetting[static_cast<std::size_t>(type)];
            pin.Job_BonusStart_GetCoinsFix_FixType = c.FixType;
            pin.Job_BonusStart_GetCoinsFix_FixValue = c.FixValue;
        }
        Apply();
        TBonusSession session;
        session.Games(1, 7).On(BonusPins::ART);
        Play(session);
        EXPECT_EQ(Coins().InBonus_GetCoins_ART, c.Expected);
        // The start row keeps the bonus's coins as they start: zero.
        EXPECT_EQ(BonusRow(0).CoinsInBonus.InBonus_GetCoins_ART, 0);

        // The bonus counts on from there.
        session.Games(1, 10);
        Play(session);
        // The next game pays 10 but adds 7, so get coins here are counted net of what the game
        // took in. Both the ART and the now-bonus totals go on from the corrected start.
        EXPECT_EQ(Coins().InBonus_GetCoins_ART, c.Expected + 7);
        EXPECT_EQ(Coins().InBonus_GetCoins_NowBonus, c.Expected + 7);
    }
}

// A coin-judged bonus whose only enabled threshold, 1 coin, is on bonus counter 4 ("SIN").
class SINGamesTest : public BonusEngineTest {
protected:
    // Prepares one signal type for the SIN cases: coins decide its counter at the payout check,
    // index 3 is counter 4, the now-1st counter is reset at the end, and method selects the SIN
    // processing. Apply() is called here, so the caller can play straight after.
    void UseSINConfig(int signalType, std::int32_t method) {
        TBonusPinSetting& pin = Config.BonusPinSetting[static_cast<std::size_t>(signalType)];
        pin.CounterUpTiming_TypeIndex = TCounterUpTimingType::cutPayoutCheck;
        pin.CounterUp_PayoutCount[3] = TPayoutCountThreshold{1, true};
        pin.Job_BonusEnd_ResetNowGames1st = true;
        pin.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType = method;
        Apply();
    }
};

// Four coin-paying games run while the bonus waits for judgement, and the method decides what
// becomes of them. Method 0 leaves rows 11 to 14 at 10 games and lets the end reset zero the
// now-counter. Method 1 also leaves the rows but keeps the now-counter at 10. Method 2 rewrites
// each row's counts to its own game number and ends on 15, for BIG and REG alike.
TEST_F(SINGamesTest, JudgedOntoASINCounterTheGamesOfTheBonusCountByMethod) {
    struct TCase {
        int SignalType;
        int Pin;
        std::int32_t Method;
        std::vector<std::int32_t> RowTotalGames; // rows 11 to 14
        std::int32_t LiveTotalGames;
        std::int32_t LiveNowGames1st;
    };
    const std::vector<TCase> cases{
        {bstSignalType1, BonusPins::BIG, 0, {10, 10, 10, 10}, 10, 0},
        {bstSignalType1, BonusPins::BIG, 1, {10, 10, 10, 10}, 10, 10},
        {bstSignalType1, BonusPins::BIG, 2, {11, 12, 13, 14}, 15, 15},
        {bstSignalType2, BonusPins::REG, 2, {11, 12, 13, 14}, 15, 15},
        // ART has no SIN handling: its end follows the reset setting.
        {bstSignalType3, BonusPins::ART, 2, {10, 10, 10, 10}, 10, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.SignalType << " method " << c.Method);
        // Starts each case from the test defaults, since an earlier case may have left SIN options
        // on another signal type.
        Config = BonusTestConfig();
        UseSINConfig(c.SignalType, c.Method);
        TBonusSession session;
        // The lamp turns ON in game 10 and OFF in game 15: games 11 to 14 are finished while judged.
        session.Games(10).On(c.Pin).Games(5, 4).Off(c.Pin);
        Play(session);

        // Each bonus game pays 4, above the 1-coin threshold, so counter 4 must hold the bonus.
        // The ASSERT stops the case there, because the row checks below assume the judgement.
        ASSERT_EQ(BonusValue().BonusCount[3], 1);
        EXPECT_EQ(GamesRow(10).GamesCount.Total_TotalGames, 10);
        for (std::int32_t row = 11; row <= 14; ++row) {
            SCOPED_TRACE(row);
            const TGamesValue& games = GamesRow(row).GamesCount;
            // Row 11 maps to index 0 of the table and row 14 to index 3.
            const std::int32_t expected = c.RowTotalGames[static_cast<std::size_t>(row - 11)];
            EXPECT_EQ(games.Total_TotalGames, expected);
            EXPECT_EQ(games.NowGames_Games1st, expected);
            EXPECT_EQ(games.Total_Games1st, expected);
            EXPECT_EQ(games.AtTheStart_Games1st, expected);
            EXPECT_EQ(games.Total_AllStartGames, row); // never corrected
        }
        EXPECT_EQ(Games().Total_TotalGames, c.LiveTotalGames);
        EXPECT_EQ(Games().NowGames_Games1st, c.LiveNowGames1st);
        EXPECT_EQ(Games().Total_AllStartGames, 15);
        // The end row stores the corrected counts.
        EXPECT_EQ(BonusRow(1).GamesLog.GamesCount.Total_TotalGames, c.LiveTotalGames);
    }
}

// A coin-judged end can keep the now-1st counter when no threshold is reached. With NoReset, 10
// coins stay below the 300 threshold and keep the 5 normal games, while 400 coins reach it and the
// reset runs. Without NoReset, 10 coins reset anyway.
TEST_F(BonusJobsTest, MissedThresholdCanKeepTheGamesCounters) {
    struct TCase {
        bool NoReset;
        std::int32_t Coins;
        std::int32_t ExpectedNowGames1st;
    };
    const std::vector<TCase> cases{{true, 10, 5}, {false, 10, 0}, {true, 400, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.NoReset << " " << c.Coins);
        // BIG and ART get the same setting, so both pins in the inner loop are judged the same
        // way.
        for (const int type : {bstSignalType1, bstSignalType3}) {
            TBonusPinSetting& pin = Config.BonusPinSetting[static_cast<std::size_t>(type)];
            pin.CounterUpTiming_TypeIndex = TCounterUpTimingType::cutPayoutCheck;
            pin.CounterUp_PayoutCount[0] = TPayoutCountThreshold{300, true};
            pin.Job_BonusEnd_ResetNowGames1st = true;
            pin.Job_BonusEnd_CheckPayoutCount_NotReached_NoReset = c.NoReset;
        }
        for (const int pin : {BonusPins::BIG, BonusPins::ART}) {
            // Apply() runs before each pin's session, and both pins are held to the same expected
            // count.
            Apply();
            TBonusSession session;
            session.Games(5).On(pin).Payout(c.Coins).Off(pin);
            Play(session);
            EXPECT_EQ(Games().NowGames_Games1st, c.ExpectedNowGames1st) << "pin " << pin;
        }
    }
}

// Chain counting on for every signal type; BIG on counter 1, REG on counter 2.
class BonusChainTest : public BonusEngineTest {
protected:
    // Enables chain counting for all four signals with 50 waiting games and applies it, so a test
    // that changes nothing else can play at once.
    BonusChainTest() {
        TBonusChainCountUPSetting& chain = Config.BonusChainCountUPSetting;
        chain.BonusChainCountUPEnabled = true;
        chain.CountUpEnabled_SignalBIG = true;
        chain.CountUpEnabled_SignalREG = true;
        chain.CountUpEnabled_SignalART = true;
        chain.CountUpEnabled_SignalOPT = true;
        chain.ResetWaitGames = 50;
        Apply();
    }
};

// After a BIG paying 100, the carry-over holds 100 and counts down the waiting games. Each game
// between pays 1, costing 2 net. A REG inside the wait continues the chain and takes the carried
// coins less those games: 30 games leave 100 - 60 = 40. Past the wait, as with 60 games or with
// one game on a zero wait, the chain restarts at 1 with nothing carried. On a zero wait with no
// game between, it still continues with all 100.
TEST_F(BonusChainTest, BonusWithinTheWaitingGamesContinuesTheChainAndTakesTheirCoins) {
    struct TCase {
        std::int32_t ResetWaitGames;
        int GamesBetween;
        std::uint16_t ChainNow;
        std::int32_t ContinuousTotal; // at the REG's start row
    };
    // The BIG pays 100 coins; each game between costs 2 coins net.
    const std::vector<TCase> cases{
        {50, 30, 2, 100 - 60},
        {50, 60, 1, 0},
        {0, 1, 1, 0},
        {0, 0, 2, 100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ResetWaitGames << " wait, " << c.GamesBetween << " games");
        Config.BonusChainCountUPSetting.ResetWaitGames = c.ResetWaitGames;
        Apply();
        TBonusSession session;
        session.Games(5).On(BonusPins::BIG).Payout(100).Off(BonusPins::BIG);
        Play(session);
        EXPECT_EQ(Chain().NowBonusChainCount, 1);
        EXPECT_EQ(CarryOver().ContinuousTotal, 100);
        EXPECT_EQ(CarryOver().ClearRemainGames, c.ResetWaitGames);

        session.Games(c.GamesBetween, 1).On(BonusPins::REG);
        Play(session);
        EXPECT_EQ(Chain().NowBonusChainCount, c.ChainNow);
        EXPECT_EQ(Chain().BonusChainIndex, c.ChainNow);
        EXPECT_EQ(Chain().Result_BestBonusChainCount, c.ChainNow);
        // BonusRow(2) follows the BIG's start and end rows, 0 and 1.
        EXPECT_EQ(BonusRow(2).CoinsContinuousTotal.ContinuousTotal, c.ContinuousTotal);
        EXPECT_EQ(BonusRow(2).GamesLog.BonusCount.BonusChainStatus.NowBonusChainCount, c.ChainNow);
        // Every case expects the same values once the REG has started: coins may be added and the
        // countdown reads -1, whether the chain went on or started over.
        EXPECT_EQ(CarryOver().AuthorizeAddCoins, 1);
        EXPECT_EQ(CarryOver().ClearRemainGames, -1);
    }
}

// With no waiting games, adding coins is still allowed right after the BIG ends, but one game
// later the chain closes. The running counts return to 0, while the bests keep the 30 coins and
// the chain of 1.
TEST_F(BonusChainTest, WithoutWaitingGamesTheChainEndsAtTheNextGame) {
    Config.BonusChainCountUPSetting.ResetWaitGames = 0;
    Apply();
    TBonusSession session;
    session.Games(5).On(BonusPins::BIG).Payout(30).Off(BonusPins::BIG);
    Play(session);
    EXPECT_EQ(CarryOver().AuthorizeAddCoins, 1);

    session.Games(1);
    Play(session);
    EXPECT_EQ(CarryOver().AuthorizeAddCoins, 0);
    EXPECT_EQ(CarryOver().ContinuousTotal, 0);
    EXPECT_EQ(CarryOver().Result_BestContinuousTotal, 30);
    EXPECT_EQ(Chain().NowBonusChainCount, 0);
    EXPECT_EQ(Chain().BonusChainIndex, 0);
    EXPECT_EQ(Chain().Result_BestBonusChainCount, 1);
}

// BIG, then three games, then REG make two links. Each rise records a ChainNow event and then a
// ChainBest event, and both display items are set to counted blinking.
TEST_F(BonusChainTest, RisingCountsBlinkAndShow) {
    TBonusSession session;
    session.Games(2).On(BonusPins::BIG).Off(BonusPins::BIG).Games(3).On(BonusPins::REG);
    Play(session);
    EXPECT_EQ(Bonus.With("Chain"),
              (std::vector<std::string>{"ChainNow 1", "ChainBest 1", "ChainNow 2", "ChainBest 2"}));
    const TCounterDisplayState& now = Engine.CounterDisplayState(TCounterDisplayItem::BonusChainNow);
    EXPECT_EQ(now.BlinkType, TCounterBlinkType::cbtBlinkCount);
    EXPECT_EQ(now.BlinkCount, 4);
    EXPECT_EQ(Engine.CounterDisplayState(TCounterDisplayItem::BonusChainBest).BlinkType,
              TCounterBlinkType::cbtBlinkCount);
}

// The index moves to 2 whenever chain counting is on. The now-count rises only when REG counts and
// its start separates a slump graph section. With counting off, each bonus starts a chain of its
// own at 1.
TEST_F(BonusChainTest, WhatCountsIntoTheChain) {
    struct TCase {
        bool ChainEnabled;
        bool RegCounts;
        bool RegSeparator;
        std::uint16_t ChainIndex;
        std::uint16_t ChainNow;
    };
    const std::vector<TCase> cases{
        {true, true, true, 2, 2},
        {true, true, false, 2, 1}, // REG separates no slump graph section: not a new link
        {true, false, true, 2, 1},
        {false, true, true, 1, 1}, // every bonus is a chain of its own
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ChainEnabled << c.RegCounts << c.RegSeparator);
        Config.BonusChainCountUPSetting.BonusChainCountUPEnabled = c.ChainEnabled;
        Config.BonusChainCountUPSetting.CountUpEnabled_SignalREG = c.RegCounts;
        // Negated so the case field reads as whether REG's start separates.
        Config.BonusPinSetting[bstSignalType2].Job_BonusStart_DisabledSlumpGraphSeparator = !c.RegSeparator;
        Apply();
        TBonusSession session;
        session.Games(2).On(BonusPins::BIG).Games(1).Off(BonusPins::BIG).Games(3).On(BonusPins::REG);
        Play(session);
        EXPECT_EQ(Chain().BonusChainIndex, c.ChainIndex);
        EXPECT_EQ(Chain().NowBonusChainCount, c.ChainNow);
    }
}

// The REG is judged by a 100-coin threshold on counter 2. While it waits, it already takes the
// next index when chaining is on, but the now-count stays at BIG's 1. Then 150 coins raise the
// count to 2, while 50 coins miss and leave it at 1. With chaining off the index stays at 1, and a
// missed REG leaves the now-count at 0.
TEST_F(BonusChainTest, CoinJudgedBonusJoinsAtItsStartAndCountsOnceJudged) {
    struct TCase {
        bool ChainEnabled;
        std::int32_t Coins;
        std::uint16_t IndexWhileJudged;
        std::uint16_t NowWhileJudged;
        std::uint16_t NowAfter;
    };
    // A BIG counted at signal ON came first.
    const std::vector<TCase> cases{
        {true, 150, 2, 1, 2},
        {true, 50, 2, 1, 1},
        {false, 150, 1, 1, 1},
        {false, 50, 1, 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ChainEnabled << " " << c.Coins);
        Config.BonusChainCountUPSetting.BonusChainCountUPEnabled = c.ChainEnabled;
        TBonusPinSetting& reg = Config.BonusPinSetting[bstSignalType2];
        reg.CounterUpTiming_TypeIndex = TCounterUpTimingType::cutPayoutCheck;
        reg.CounterUp_PayoutCount[1] = TPayoutCountThreshold{100, true};
        Apply();
        TBonusSession session;
        session.Games(2).On(BonusPins::BIG).Off(BonusPins::BIG).Games(2).On(BonusPins::REG);
        Play(session);
        EXPECT_EQ(Chain().BonusChainIndex, c.IndexWhileJudged);
        EXPECT_EQ(Chain().NowBonusChainCount, c.NowWhileJudged);

        session.Payout(c.Coins).Off(BonusPins::REG);
        Play(session);
        EXPECT_EQ(Chain().NowBonusChainCount, c.NowAfter);
    }
}

// BIG and REG both ask for the coin display, and REG counts payout coins. REG's ON shows its
// payout caption at 0. BIG's ON, nested inside, takes over with its get-coins caption. BIG's OFF
// hands the display back to REG at 25, the 5 + 20 paid so far. REG's OFF shows mode 0, the
// difference, at 28 - 3, where 28 is the sum of all three payouts.
TEST_F(BonusJobsTest, CoinDisplayShowsTheCoinsOfTheHighestRankingBonusThatAsksForIt) {
    Config.BonusPinSetting[bstSignalType1].Job_BonusStart_ShowGetCoinsInBonus = true;
    Config.BonusPinSetting[bstSignalType2].Job_BonusStart_ShowGetCoinsInBonus = true;
    Config.BonusPinSetting[bstSignalType2].Job_BonusStart_ShowCoinCountType =
        TShowCoinCountType::sccPayoutCoins;
    Apply();
    TBonusSession session;
    session.Games(1).On(BonusPins::REG).Payout(5).On(BonusPins::BIG).Payout(20).Off(BonusPins::BIG);
    session.Payout(3).Off(BonusPins::REG).Games(1);
    Play(session);

    struct TShown {
        std::uint16_t Mode;
        std::string Caption;
        std::int32_t Value;
    };
    // Mode 0 is the difference, and 1, 2, 4 and 8 stand for BIG, REG, ART and OPT, as the caption
    // test below pairs them.
    const std::vector<TShown> expected{
        {2, "払出枚数(REG)", 0},
        {1, "獲得枚数(BIG)", 0},
        {2, "払出枚数(REG)", 25},
        {0, "差枚数", 28 - 3},
    };
    ASSERT_EQ(Bonus.CoinsInBonusShows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const TCoinsInBonusShow& shown = Bonus.CoinsInBonusShows[i];
        EXPECT_EQ(shown.Mode, expected[i].Mode);
        EXPECT_EQ(shown.Caption.toStdString(), expected[i].Caption);
        EXPECT_EQ(shown.Value, expected[i].Value);
    }
    // After both bonuses end, the live mode is back to 0.
    EXPECT_EQ(Engine.Values().CoinsInBonusShowMode, 0);
    // Between the changes the coin edges show the same values: BIG's net coins while it ran.
    bool sawBig = false;
    for (const TCoinDisplayValues& display : Spy.CoinDisplays)
        sawBig = sawBig || display.CoinDifferenceShown == 20;
    EXPECT_TRUE(sawBig);
}

// Captions follow the mode and each pin's count type. With the defaults, every bonus mode uses the
// get-coins caption. After all pins switch to payout coins, every bonus mode uses the payout
// caption, while mode 0 keeps the difference caption.
TEST_F(BonusJobsTest, CoinDisplayCaptionsOfEveryType) {
    const std::vector<std::pair<std::uint16_t, std::string>> getCoins{{0, "差枚数"},
                                                                      {1, "獲得枚数(BIG)"},
                                                                      {2, "獲得枚数(REG)"},
                                                                      {4, "獲得枚数(ART)"},
                                                                      {8, "獲得枚数(OPT)"}};
    for (const auto& [mode, caption] : getCoins)
        EXPECT_EQ(CoinsInBonusShowFor(mode, Coins(), Config).Caption.toStdString(), caption);
    for (TBonusPinSetting& pin : Config.BonusPinSetting)
        pin.Job_BonusStart_ShowCoinCountType = TShowCoinCountType::sccPayoutCoins;
    const std::vector<std::pair<std::uint16_t, std::string>> payoutOnly{{0, "差枚数"},
                                                                        {1, "払出枚数(BIG)"},
                                                                        {2, "払出枚数(REG)"},
                                                                        {4, "払出枚数(ART)"},
                                                                        {8, "払出枚数(OPT)"}};
    for (const auto& [mode, caption] : payoutOnly)
        EXPECT_EQ(CoinsInBonusShowFor(mode, Coins(), Config).Caption.toStdString(), caption);
}

// Counter 3 blinks a counted 2 and counter 4 stays lit. The ticks step counter 3 through OFF and
// then ON, after which it shows normal and its blink type reverts. Counter 4 is unaffected by the
// ticks, and the spy counts each of the four calls.
TEST_F(BonusJobsTest, BlinkTimerCarriesTheCountedBlinkToItsEnd) {
    Engine.SetCounterBlinkMode(TCounterDisplayItem::BonusCounter3, TCounterBlinkType::cbtBlinkCount, 2);
    Engine.SetCounterBlinkMode(TCounterDisplayItem::BonusCounter4, TCounterBlinkType::cbtAlwaysON, 0);
    const auto state = [this](TCounterDisplayItem item) { return Engine.CounterDisplayState(item); };
    // The item shows the on phase as soon as the mode is set.
    EXPECT_EQ(state(TCounterDisplayItem::BonusCounter3).ImageType, TCounterImageType::citBlinkON);
    EXPECT_EQ(state(TCounterDisplayItem::BonusCounter4).ImageType, TCounterImageType::citAlwaysON);

    const std::vector<TCounterImageType> expected{TCounterImageType::citBlinkOFF,
                                                  TCounterImageType::citBlinkON, TCounterImageType::citNormal,
                                                  TCounterImageType::citNormal};
    for (std::size_t tick = 0; tick < expected.size(); ++tick) {
        SCOPED_TRACE(tick);
        Engine.ExecuteCounterBlinkTimer();
        EXPECT_EQ(state(TCounterDisplayItem::BonusCounter3).ImageType, expected[tick]);
        EXPECT_EQ(state(TCounterDisplayItem::BonusCounter4).ImageType, TCounterImageType::citAlwaysON);
    }
    EXPECT_EQ(state(TCounterDisplayItem::BonusCounter3).BlinkType, TCounterBlinkType::cbtNormal);
    EXPECT_EQ(Bonus.BlinkTimerTicks, 4);
}

// A counter set to stay lit while BIG is on is saved with the always-on image in slot 0, which is
// BonusCounter1. Loading that buffer back restores both its blink type and its image.
TEST_F(BonusJobsTest, SnapshotKeepsALitCounterLit) {
    TBonusSession session;
    Config.BonusPinSetting[bstSignalType1].CounterUp_SignalOn_CounterBlinkTypeIndex = 2; // lit until OFF
    Apply();
    session.Games(1).On(BonusPins::BIG);
    Play(session);
    // Value-initialized, so any field the save leaves alone is zero.
    TDataCaptureNowStatus_NEW_c1 status{};
    Engine.SaveNowDataCaptureStatusToBuffer(status);
    EXPECT_EQ(status.BonusCounter_ImageType[0], static_cast<std::uint8_t>(TCounterImageType::citAlwaysON));

    // ASSERT so that a failed load stops the test before the state reads.
    ASSERT_TRUE(Engine.LoadNowDataCaptureStatusFromBuffer(status));
    EXPECT_EQ(Engine.CounterDisplayState(TCounterDisplayItem::BonusCounter1).BlinkType,
              TCounterBlinkType::cbtAlwaysON);
    EXPECT_EQ(Engine.CounterDisplayState(TCounterDisplayItem::BonusCounter1).ImageType,
              TCounterImageType::citAlwaysON);
}

} // namespace
