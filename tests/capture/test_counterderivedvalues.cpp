/*
 * Checks the figures derived from the counters. These are the coin difference and payout ratio
 * taken from total coins in and out, and the per-counter and combined bonus ratios that divide a
 * chosen games total by bonus counts. Sentinels mark a missing ratio: -1000 for the payout ratio,
 * -1 when no bonus was counted, and -9999 when the base index asks for no ratio.
 */
#include "capture/counterderivedvalues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(CounterDerivedValuesTest, DifferenceAndPayoutRatio) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    struct TCase {
        std::int32_t CoinIn;
        std::int32_t CoinOut;
        std::int32_t Difference;
        float Ratio;
    };
    // The difference is out minus in, and the ratio is out over in times 100 when coins in is
    // above zero. For example, 1000 in and 1125 out give 125 and 112.5.
    const std::vector<TCase> cases{
        {0, 0, 0, -1000.0f},    // nothing inserted yet: no ratio
        {0, 15, 15, -1000.0f},  // payouts without insertion still give no ratio
        {-5, 10, 15, -1000.0f}, // a damaged count below zero gives no ratio either
        {100, 97, -3, 97.0f},
        {3, 1, -2, static_cast<float>(1.0 / 3.0 * 100.0)},
        {1000, 1125, 125, 112.5f},
        {Min, Max, -1, -1000.0f}, // wraps instead of overflowing
        {Max, Min, 1, static_cast<float>(static_cast<double>(Min) / Max * 100.0)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.CoinIn << " in, " << c.CoinOut << " out");
        TCoinsValue_New_c1 coins;
        coins.TotalCoinIn = c.CoinIn;
        coins.TotalCoinOut = c.CoinOut;

        const TCounterDerivedValues derived = CalcCounterDerivedValues(coins);

        EXPECT_EQ(derived.CoinDifference, c.Difference);
        EXPECT_FLOAT_EQ(derived.PayoutRatio, c.Ratio);
    }
}

} // namespace

namespace {

TEST(CounterDerivedValuesTest, BonusRatiosDivideTheirBaseByTheCount) {
    TGamesValue games;
    games.Total_TotalGames = 1000;
    games.ModeTotal_Normal = 900;
    games.ModeTotal_BonusBIG = 60;
    games.Total_AllStartGames = 1100;
    TBonusValue bonus;
    bonus.BonusCount = {4, 3, 0, 5, 2, 1, 0, 0};
    TBonusCounterSetting setting;
    // Base index 0 picks Total_TotalGames, 1 picks ModeTotal_Normal, 2 picks ModeTotal_BonusBIG, 5
    // picks Total_AllStartGames, and 6 means no ratio. So counter 0 gives 1000/4 = 250, counter 1
    // gives 900/3 = 300 and counter 4 gives 1100/2 = 550.
    const std::array<std::int32_t, 6> bases{0, 1, 0, 6, 5, 42};
    for (std::size_t j = 0; j < bases.size(); ++j)
        setting.CounterSetting[j].RatioCalcBaseIndex = bases[j];
    // Combined ratio 1 adds counters 0 and 1, giving 4 + 3 = 7 bonuses over the 1100 all-start
    // games. Ratio 2 takes counter 3's 5 bonuses over the 60 BIG games, giving 12.
    setting.CounterSetting[0].BonusRatioCalc1AddingUpItem = true;
    setting.CounterSetting[1].BonusRatioCalc1AddingUpItem = true;
    setting.CounterSetting[3].BonusRatioCalc2AddingUpItem = true;
    setting.BonusRatioCalc1_CalcBaseIndex = 5;
    setting.BonusRatioCalc2_CalcBaseIndex = 2;

    const TBonusRatios ratios = CalcBonusRatios(bonus, games, setting);

    EXPECT_FLOAT_EQ(ratios.BonusRatios[0], 250.0f);
    EXPECT_FLOAT_EQ(ratios.BonusRatios[1], 300.0f);
    EXPECT_FLOAT_EQ(ratios.BonusRatios[2], -1.0f);    // no bonus yet
    EXPECT_FLOAT_EQ(ratios.BonusRatios[3], -9999.0f); // the base says no ratio
    EXPECT_FLOAT_EQ(ratios.BonusRatios[4], 550.0f);
    EXPECT_FLOAT_EQ(ratios.BonusRatios[5], 0.0f); // a base outside the list divides 0 games
    EXPECT_FLOAT_EQ(ratios.CombinedRatios[0], 1100.0f / 7.0f);
    EXPECT_FLOAT_EQ(ratios.CombinedRatios[1], 12.0f);
}

TEST(CounterDerivedValuesTest, CombinedRatioNeedsBonusesAndGames) {
    struct TCase {
        std::int32_t Count;
        std::int32_t BaseGames;
        std::int32_t BaseIndex;
        float Expected;
    };
    // Base index 6 gives -9999 even with no bonuses, so the no-ratio base is checked before the
    // count. Otherwise a zero count or zero games gives -1, and 300 games over 3 bonuses gives
    // 100.
    const std::vector<TCase> cases{
        {0, 500, 0, -1.0f}, {3, 0, 0, -1.0f}, {3, 300, 0, 100.0f}, {3, 300, 6, -9999.0f}, {0, 0, 6, -9999.0f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Count);
        TGamesValue games;
        games.Total_TotalGames = c.BaseGames;
        TBonusValue bonus;
        bonus.BonusCount[0] = c.Count;
        TBonusCounterSetting setting;
        setting.CounterSetting[0].BonusRatioCalc1AddingUpItem = true;
        setting.BonusRatioCalc1_CalcBaseIndex = c.BaseIndex;

        EXPECT_FLOAT_EQ(CalcBonusRatios(bonus, games, setting).CombinedRatios[0], c.Expected);
    }
}

} // namespace
