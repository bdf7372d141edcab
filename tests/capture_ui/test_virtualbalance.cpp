/*
 * Tests TVirtualBalance, which simulates a player's cash and hand. Coins are borrowed in lots of
 * 1000 yen whenever needed. ReCalc rebuilds the state from totals and the lowest coin difference.
 * CalcVirtualBalance applies each coin in and coin out. Prizes turns the coins in hand into large,
 * middle and small prizes. The form tests check that TForm_VirtualBalance mirrors the engine's
 * counters, resets with it, and follows coins the engine counts from raw samples.
 */
#include "capture/datacapture.h"
#include "capture/ui/formvirtualbalance.h"
#include "capture/virtualbalance.h"
#include "core/statushistory.h"

#include "../app/fakemessagepresenter.h"
#include "../support/restorelivevalues.h"

#include <gtest/gtest.h>

namespace {

TEST(VirtualBalance, LotsCoverTheLowestPoint) {
    TVirtualBalance balance;
    // A lowest difference of -120 needs 3 lots of 50 coins, since 2 lots (100) fall short. Hand =
    // out + borrowed - in = 380 + 150 - 500 = 30.
    balance.ReCalc(0, 500, 380, -120);
    EXPECT_EQ(balance.workBaseCoins, 50);
    EXPECT_EQ(balance.workAdditionaInvestment, 3000);
    EXPECT_EQ(balance.workAdditionaCoins, 150);
    EXPECT_EQ(balance.workNowHaveCoins, 380 + 150 - 500);
}

TEST(VirtualBalance, NoCoinsInLeavesTheHandEmpty) {
    TVirtualBalance balance;
    balance.ReCalc(3, 0, 0, 0);
    EXPECT_EQ(balance.workAdditionaInvestment, 0);
    EXPECT_EQ(balance.workNowHaveCoins, 0);
}

TEST(VirtualBalance, EachCoinInBorrowsWhenTheHandIsEmpty) {
    TVirtualBalance balance;
    balance.ReCalc(0, 0, 0, 0);
    // The hand is empty, so the first coin in borrows a lot of 50 and leaves 49.
    balance.CalcVirtualBalance(1, 0);
    EXPECT_EQ(balance.workNowHaveCoins, 49);
    EXPECT_EQ(balance.workAdditionaInvestment, 1000);
    balance.CalcVirtualBalance(49, 0);
    EXPECT_EQ(balance.workNowHaveCoins, 0);
    // The hand is empty again: 0 + 50 - 1 + 15 = 64. Two lots now total 2000 yen and 100 coins.
    balance.CalcVirtualBalance(1, 15);
    EXPECT_EQ(balance.workNowHaveCoins, 64);
    EXPECT_EQ(balance.workAdditionaInvestment, 2000);
    EXPECT_EQ(balance.workAdditionaCoins, 100);
    EXPECT_EQ(balance.workTotalCoinIn, 51);
    EXPECT_EQ(balance.workTotalCoinOut, 15);
}

struct TPrizeCase {
    int Lending;
    int Exchange;
    std::int64_t Coins;
    std::int64_t Large, Middle, Small, Rest, Yen;
};

TEST(VirtualBalance, PrizeExchange) {
    // From the yen column, a large prize is 5000, a middle 1000 and a small 500, so the value
    // rounds down to 500-yen steps. Case 1: 1234 coins buy 246 hundreds, or 24500 yen. That costs
    // 1225 coins and leaves 9.
    const TPrizeCase cases[] = {
        {0, 0, 1234, 4, 4, 1, 9, 24500},  // 246 hundreds at 5.0 coins
        {3, 0, 1234, 2, 2, 0, 34, 12000}, // 10-slot: 10 coins per 100 yen, 123 hundreds
        {0, 10, 600, 2, 0, 0, 0, 10000},  // 6.0 coins: exactly 100 hundreds
        {0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const TPrizeCase& c : cases) {
        TVirtualBalance balance;
        balance.workSlotTypeIndex = c.Lending;
        balance.workNowHaveCoins = c.Coins;
        const TVirtualBalance::TPrizes prizes = balance.Prizes(c.Exchange);
        EXPECT_EQ(prizes.Large, c.Large) << c.Coins;
        EXPECT_EQ(prizes.Middle, c.Middle) << c.Coins;
        EXPECT_EQ(prizes.Small, c.Small) << c.Coins;
        EXPECT_EQ(prizes.RemainingCoins, c.Rest) << c.Coins;
        EXPECT_EQ(prizes.RecoveredYen, c.Yen) << c.Coins;
    }
}

TEST(VirtualBalance, ExchangeListFollowsTheLendingMultiplier) {
    EXPECT_EQ(TVirtualBalance::ExchangeRateText(0, 0), QStringLiteral("5.0枚交換"));
    EXPECT_EQ(TVirtualBalance::ExchangeRateText(0, 50), QStringLiteral("10.0枚交換"));
    EXPECT_EQ(TVirtualBalance::ExchangeRateText(3, 0), QStringLiteral("10.0枚交換"));
    // Lending index 4 lends 200 coins per 1000 yen, so its rates are higher than at index 0.
    EXPECT_EQ(TVirtualBalance::ExchangeRateText(4, 1), QStringLiteral("20.4枚交換"));
    EXPECT_EQ(TVirtualBalance::LendingRateText(4), QStringLiteral("1000円 / 200枚貸出 (5スロ)"));
}

TEST(FormVirtualBalance, ShowsTheCalculationOfTheLiveCounters) {
    TFakeMessagePresenter messages;
    TAppStatus status;
    TDataCapture engine(messages, status);
    RestoreLiveValues(engine, [](TDataCaptureLiveValues& v) {
        v.CoinsValue.TotalCoinIn = 500;
        v.CoinsValue.TotalCoinOut = 380;
        v.CoinsValue.Result_CoinsLowestCount = -120;
    });
    TForm_VirtualBalance form(engine);
    form.show();
    form.VirtualBalanceReCalc();
    EXPECT_EQ(form.LabelText(QStringLiteral("台:累計投入枚数")), QStringLiteral("500枚"));
    EXPECT_EQ(form.LabelText(QStringLiteral("台:差枚数")), QStringLiteral("-120枚"));
    EXPECT_EQ(form.LabelText(QStringLiteral("手:投資金額")), QStringLiteral("3000円"));
    // 380 out + 150 borrowed - 500 in leaves 30 in hand.
    EXPECT_EQ(form.LabelText(QStringLiteral("手:手持ち枚数")), QStringLiteral("30枚"));
    EXPECT_EQ(form.LabelText(QStringLiteral("計:最終収支")),
              QStringLiteral("-2500円")); // 30 coins make one 500-yen prize
}

TEST(FormVirtualBalance, DataResetResetsAndRecalculates) {
    TFakeMessagePresenter messages;
    TAppStatus status;
    TDataCapture engine(messages, status);
    TForm_VirtualBalance form(engine);
    form.show();
    // Ten coins in with an empty hand borrow one lot.
    form.CalcVirtualBalance(10, 0);
    EXPECT_EQ(form.Calculator().workAdditionaInvestment, 1000);
    // The form recalculates from the reset engine, so the borrowed lot disappears.
    engine.DataReset(TResetQuestion::WithoutQuestion);
    EXPECT_EQ(form.Calculator().workAdditionaInvestment, 0);
    EXPECT_EQ(form.LabelText(QStringLiteral("手:投資金額")), QStringLiteral("0円"));
}

} // namespace

namespace {

TEST(FormVirtualBalance, FollowsEveryCoinTheEngineCounts) {
    TFakeMessagePresenter messages;
    TAppStatus status;
    TDataCapture engine(messages, status);
    TForm_VirtualBalance form(engine);
    form.show();
    // Pin 1 (coin in) low for 40 samples: one coin goes in, which borrows one lot.
    std::vector<std::uint8_t> samples(60, 0xFF);
    std::fill(samples.begin() + 10, samples.begin() + 50, std::uint8_t{0xFE});
    engine.processSamples(samples);
    EXPECT_EQ(form.Calculator().workTotalCoinIn, 1);
    EXPECT_EQ(form.Calculator().workAdditionaInvestment, 1000);
    EXPECT_EQ(form.Calculator().workNowHaveCoins, 49);
}

} // namespace
