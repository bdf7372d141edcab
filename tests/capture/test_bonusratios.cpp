/*
 * Tests how the engine recalculates bonus ratios and hands them to the display. RestoreLiveValues
 * writes chosen live values into the engine. A recalculation then follows from
 * BonusRatioReCalcAll(), from loading a configuration or from play. Bonus.Ratios records each set
 * the display receives, so tests clear it first to see only the call under test. Coin counting and
 * the text information timer are checked through the same spy.
 */
#include "bonusenginetest.h"

#include "../support/restorelivevalues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using BonusRatiosTest = BonusEngineTest;

// The ratio is games per bonus on the counter's base: 900 games over 3 bonuses give 300. No bonus
// gives -1, no games give 0, and base 6 gives -9999 whatever the counts.
TEST_F(BonusRatiosTest, RecalculationHandsTheRatiosToTheDisplay) {
    struct TCase {
        std::int32_t BaseIndex;
        std::int32_t TotalGames;
        std::int32_t Count;
        float Ratio;
    };
    const std::vector<TCase> cases{
        {0, 900, 3, 300.0f},   {0, 900, 0, -1.0f}, // no bonus yet
        {6, 900, 3, -9999.0f},                     // the base says no ratio
        {6, 900, 0, -9999.0f}, {0, 0, 3, 0.0f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.BaseIndex << " " << c.TotalGames << " " << c.Count);
        Config.BonusCounter.CounterSetting[0].RatioCalcBaseIndex = c.BaseIndex;
        Apply();
        RestoreLiveValues(Engine, [&](TDataCaptureLiveValues& v) {
            v.GamesValue.Total_TotalGames = c.TotalGames;
            v.BonusValue.BonusCount[0] = c.Count;
        });
        Bonus.Ratios.clear();

        Engine.BonusRatioReCalcAll();

        ASSERT_EQ(Bonus.Ratios.size(), 1U);
        EXPECT_FLOAT_EQ(Bonus.Ratios.back().BonusRatios[0], c.Ratio);
        EXPECT_FLOAT_EQ(Engine.BonusRatios().BonusRatios[0], c.Ratio);
    }
}

// Counters 1 and 2 are added together: 600 games outside bonuses over 2 + 1 bonuses give 200. No
// games or no bonuses give -1.
TEST_F(BonusRatiosTest, CombinedRatioNeedsGamesInItsBase) {
    struct TCase {
        std::int32_t BaseGames;
        std::vector<std::int32_t> Counts; // counters 1 and 2, both added up
        float Ratio;
    };
    const std::vector<TCase> cases{
        {0, {2, 1}, -1.0f}, // bonuses, but no games in the base
        {600, {0, 0}, -1.0f},
        {600, {2, 1}, 200.0f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.BaseGames);
        Config.BonusCounter.CounterSetting[0].BonusRatioCalc1AddingUpItem = true;
        Config.BonusCounter.CounterSetting[1].BonusRatioCalc1AddingUpItem = true;
        Config.BonusCounter.BonusRatioCalc1_CalcBaseIndex = 1; // games outside a bonus
        Apply();
        RestoreLiveValues(Engine, [&](TDataCaptureLiveValues& v) {
            v.GamesValue.ModeTotal_Normal = c.BaseGames;
            v.BonusValue.BonusCount[0] = c.Counts[0];
            v.BonusValue.BonusCount[1] = c.Counts[1];
        });
        Bonus.Ratios.clear();

        Engine.BonusRatioReCalcAll();

        ASSERT_FALSE(Bonus.Ratios.empty());
        EXPECT_FLOAT_EQ(Bonus.Ratios.back().CombinedRatios[0], c.Ratio);
    }
}

// Ratios[8] comes at the ninth game start, before any bonus, so it is -1. Ratios[9] comes with the
// bonus count shown, 9 games over 1. The last comes at the twelfth game start, 12 over 1.
TEST_F(BonusRatiosTest, RatiosFollowGameStartsAndBonusCounts) {
    TBonusSession session;
    session.Games(9).On(BonusPins::BIG).Off(BonusPins::BIG).Games(3);
    Play(session);
    // One ratio per game start, one for the bonus count shown.
    EXPECT_EQ(Bonus.Ratios.size(), 13U);
    EXPECT_FLOAT_EQ(Bonus.Ratios[8].BonusRatios[0], -1.0f);
    EXPECT_FLOAT_EQ(Bonus.Ratios[9].BonusRatios[0], 9.0f);
    EXPECT_FLOAT_EQ(Bonus.Ratios.back().BonusRatios[0], 12.0f);
}

// The live values are set before the configuration loads, and counter 3's base is all-start games,
// so the recalculation on load gives 500 over 4 = 125.
TEST_F(BonusRatiosTest, LoadingAConfigurationRecalculates) {
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) {
        v.GamesValue.Total_AllStartGames = 500;
        v.BonusValue.BonusCount[2] = 4;
    });
    Config.BonusCounter.CounterSetting[2].RatioCalcBaseIndex = 5; // all-start games
    Bonus.Ratios.clear();

    UseConfig(Config);

    ASSERT_FALSE(Bonus.Ratios.empty());
    EXPECT_FLOAT_EQ(Bonus.Ratios.back().BonusRatios[2], 125.0f);
}

// Four games paying 6 each give 24 out and 12 in, 3 per game.
TEST_F(BonusRatiosTest, EveryCoinIsCountedOnItsOwn) {
    TBonusSession session;
    session.Games(4, 6);
    Play(session);
    EXPECT_EQ(Bonus.CoinsIn, 12);
    EXPECT_EQ(Bonus.CoinsOut, 24);
}

// Each timer call is one tick that the spy counts.
TEST_F(BonusRatiosTest, TextInformationTimerAsksTheItemToRenew) {
    Engine.ExecuteTextInformationRenewTimer();
    Engine.ExecuteTextInformationRenewTimer();
    EXPECT_EQ(Bonus.TextInformationTicks, 2);
}

} // namespace
