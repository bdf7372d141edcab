/*
 * Checks the payout tally kept per bonus state. The fixture writes one log row per finished game
 * and feeds it to the live counter, and the tests read back counts, grid rows and ratio texts. Row
 * 0 of the log is the state before the first game, so game n writes row n, and for mode games it
 * counts under the state of row n-1. PayoutPercentText's truncation is checked on its own.
 */
#include "datalog/payoutcount.h"

#include <gtest/gtest.h>

namespace {

class TPayoutCountFixture : public ::testing::Test {
protected:
    TCaptureLogs Logs;
    TPayoutCount Count;
    std::int32_t Finished = 0;

    // Finishes one game that started in state startFlag and paid payout coins with bet coins.
    std::int32_t Play(std::uint16_t startFlag, std::int32_t payout, std::int32_t bet) {
        const std::int32_t index = ++Finished;
        // The count is one more than the games finished because row 0 comes before game 1; the row
        // written next must lie inside the count.
        Logs.GamesLogDataCount = index + 1;
        TGamesLogData_New_c1* row = Logs.GamesLogDataForWrite(index);
        row->BonusFlag.StartOfGame = startFlag;
        row->CoinsCount.InGame_PayoutCoinsFixed = payout;
        row->CoinsCount.InGame_InsertCoins = bet;
        Count.PayoutCountAddData(Logs, index);
        // Both counters run for every game, so each table's CalcBaseGames grows with every
        // finished game, whatever its state (OPT reaches 6 below).
        Count.IncCalcBaseGames(Logs, index);
        return index;
    }
    const TPayoutCountTable& Table(int t) const { return Count.Tables[t]; }
};

TEST_F(TPayoutCountFixture, ProbabilityUsesModeGamesLessOne) {
    // Ten games at bet 3; the first three pay 2 coins and the rest pay nothing.
    for (int i = 0; i < 10; ++i)
        Play(0, i < 3 ? 2 : 0, 3);
    const TPayoutCountTable& all = Table(TPayoutCount::All);
    EXPECT_EQ(all.CalcModeGames, 10);
    EXPECT_EQ(all.CalcPayoutGames, 3);
    const auto rows = all.GridRows(PayoutShowAllItems);
    ASSERT_EQ(rows.size(), 17u);
    // The probability is (mode games - 1) / hits: (10 - 1) / 3 = 3.000. The last column splits the
    // hits by bet 1 / 2 / 3.
    EXPECT_EQ(rows[1], QStringList({"2枚", "3回", "1/3.000", "0 / 0 / 3"}));
    // A payout that was never hit shows 1/--- instead of dividing by zero.
    EXPECT_EQ(rows[0], QStringList({"1枚", "0回", "1/---", "0 / 0 / 0"}));
    EXPECT_EQ(all.StateRatioText(), QStringLiteral("100% (10G/10G)"));
    EXPECT_EQ(all.PayoutRatioText(), QStringLiteral("30% (3G/10G)"));
}

TEST_F(TPayoutCountFixture, OneModeGameShowsNoProbability) {
    Play(0, 5, 1);
    // With one mode game the numerator 1 - 1 is 0, so even a hit shows 1/---. Bit 5 of the mask
    // selects the 5-coin row.
    EXPECT_EQ(Table(TPayoutCount::All).GridRows(1u << 5).front(),
              QStringList({"5枚", "1回", "1/---", "1 / 0 / 0"}));
}

TEST_F(TPayoutCountFixture, LargePayoutAndOddBetsAreCountedNotShown) {
    Play(0, 25, 3);
    Play(0, 18, 0);
    Play(0, 1, 7);
    const TPayoutCountTable& all = Table(TPayoutCount::All);
    // Payouts of 17 and above share index 17. A 25-coin payout at bet 3 and an 18-coin payout at
    // bet 0 give {2, 1, 0, 0, 1, 0}: total 2, one at bet 0 and one at bet 3.
    EXPECT_EQ(all.PayoutCount[17], (TPayoutCountTable::TEntry{2, 1, 0, 0, 1, 0}));
    // Bet 7 lands in the last slot, which no grid column shows.
    EXPECT_EQ(all.PayoutCount[1], (TPayoutCountTable::TEntry{1, 0, 0, 0, 0, 1}));
    const auto rows = all.GridRows(1u << 17 | 1u << 1);
    // (3 - 1) / 1 = 2.000, and the hit at bet 7 leaves 0 / 0 / 0.
    EXPECT_EQ(rows[0], QStringList({"1枚", "1回", "1/2.000", "0 / 0 / 0"}));
    // The 17-and-above row leaves its bet column empty; (3 - 1) / 2 = 1.000.
    EXPECT_EQ(rows[1], QStringList({"17枚以上", "2回", "1/1.000", ""}));
}

TEST_F(TPayoutCountFixture, ModeGamesShiftByOneGame) {
    // BIG on at the starts of games 1 to 5 (rows 1-5), off from game 6.
    for (int i = 0; i < 5; ++i)
        Play(SignalBit_BIG, 8, 3);
    Play(0, 0, 3);
    const TPayoutCountTable& big = Table(TPayoutCount::BonusBIG);
    EXPECT_EQ(big.PayoutCount[8][0], 5);
    // Game 1 counts for the state of row 0 (normal); games 2 to 6 for BIG.
    EXPECT_EQ(big.CalcModeGames, 5);
    EXPECT_EQ(Table(TPayoutCount::Normal).CalcModeGames, 1);
    // 5 of 6 base games were in BIG, and 83.33% is cut to one decimal.
    EXPECT_EQ(big.StateRatioText(), QStringLiteral("83.3% (5G/6G)"));
    // OPT counts base games too, so its ratio texts work.
    EXPECT_EQ(Table(TPayoutCount::BonusOPT).CalcBaseGames, 6);
    EXPECT_EQ(Table(TPayoutCount::BonusOPT).StateRatioText(), QStringLiteral("0% (0G/6G)"));
    // OPT has no mode games, so the payout ratio has nothing to divide by.
    EXPECT_EQ(Table(TPayoutCount::BonusOPT).PayoutRatioText(), QStringLiteral("--- (0G/0G)"));
}

TEST_F(TPayoutCountFixture, RebuildMatchesLiveCountingAndResetClears) {
    Play(SignalBit_REG, 3, 2);
    Play(0, 0, 3);
    Play(SignalBit_OPT, 20, 3);
    const TPayoutCount live = Count;
    // Rebuild recounts from the log rows alone. Every table must match the game-by-game counts,
    // across the REG, normal and OPT state changes.
    Count.Rebuild(Logs);
    for (int t = 0; t < TPayoutCount::TableCount; ++t) {
        EXPECT_EQ(Count.Tables[t].PayoutCount, live.Tables[t].PayoutCount) << t;
        EXPECT_EQ(Count.Tables[t].CalcModeGames, live.Tables[t].CalcModeGames) << t;
        EXPECT_EQ(Count.Tables[t].CalcBaseGames, live.Tables[t].CalcBaseGames) << t;
    }
    Count.Reset();
    EXPECT_EQ(Table(TPayoutCount::All).StateRatioText(), QStringLiteral("--- (0G/0G)"));
    // A zero mask selects no rows.
    EXPECT_TRUE(Table(TPayoutCount::All).GridRows(0).empty());
}

TEST(PayoutPercentText, RoundsDownToOneDecimal) {
    EXPECT_EQ(PayoutPercentText(1, 3), QStringLiteral("33.3"));
    // 2/3 is 66.66…, truncated rather than rounded. A whole percentage drops its decimal.
    EXPECT_EQ(PayoutPercentText(2, 3), QStringLiteral("66.6"));
    EXPECT_EQ(PayoutPercentText(1, 1), QStringLiteral("100"));
    EXPECT_EQ(PayoutPercentText(1, 8), QStringLiteral("12.5"));
}

} // namespace
