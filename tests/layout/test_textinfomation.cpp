/*
 * Tests the text information line values and the item that shows them. Free functions format the
 * payout ratio and the bonus ratio. TTextInfomationValues takes single line values, setting
 * estimates or whole records, and marks the lines that changed as bits of a 64-bit mask.
 * ChangeItemsStatusRenew returns that mask and clears it, after which ValueText gives each line's
 * text. TFPTextInfomation lays the lines out and shows a value's own text as a hint over it.
 */
#include "layout/textinfomation.h"
#include "layout/ui/fptextinfomation.h"

#include <gtest/gtest.h>

namespace {

TEST(TextInfomation, PayoutRatioIsTruncatedFromTheSinglePrecisionValue) {
    struct TCase {
        std::int32_t In, Out;
        const char* Text;
    };
    // The ratio is out / in · 100, truncated to two decimals from a float. 974 / 1000 is held just
    // under 0.974, so it truncates to 97.39. 300 in and 1000 out give 333.33, and zero in shows
    // dashes.
    for (const TCase& c : {TCase{0, 0, "---.--%"}, TCase{0, 50, "---.--%"}, TCase{1000, 975, "97.50%"},
                           TCase{1000, 974, "97.39%"}, TCase{300, 1000, "333.33%"}}) {
        EXPECT_EQ(PayoutRatioText(c.In, c.Out), QString::fromUtf8(c.Text)) << c.In << " " << c.Out;
    }
}

TEST(TextInfomation, BonusRatioTexts) {
    struct TCase {
        float Ratio;
        const char* Text;
    };
    // Positive ratios are truncated to two decimals, −1 shows a dashed divisor, −99999 shows only
    // dashes, and zero shows as 1/0.00.
    for (const TCase& c : {TCase{123.456f, "1/123.45"}, TCase{-1.0f, "1/---.--"}, TCase{-99999.0f, "------"},
                           TCase{0.0f, "1/0.00"}}) {
        EXPECT_EQ(BonusRatioText(c.Ratio), QString::fromUtf8(c.Text)) << c.Ratio;
    }
}

TEST(TextInfomation, CoinDifferenceCanBeNegative) {
    TTextInfomationValues values;
    values.SetLineValue(TextInfoLine::CoinIn, 1500);
    values.SetLineValue(TextInfoLine::CoinOut, 1200);
    values.ChangeItemsStatusRenew();
    // The total is out minus in, 1200 − 1500 = −300, and the payout is 1200 / 1500 = 80.00%.
    EXPECT_EQ(values.ValueText(TextInfoLine::TotalCoins), QStringLiteral("-300"));
    EXPECT_EQ(values.ValueText(TextInfoLine::PayoutRatio), QStringLiteral("80.00%"));
}

TEST(TextInfomation, OnlyMarkedLinesAreRedrawn) {
    TTextInfomationValues values;
    values.SetLineValue(TextInfoLine::BonusChainNow, 3);
    // Only the line that was set is marked in the returned mask.
    EXPECT_EQ(values.ChangeItemsStatusRenew(), std::uint64_t{1} << TextInfoLine::BonusChainNow);
    EXPECT_EQ(values.ValueText(TextInfoLine::BonusChainNow), QStringLiteral("3"));
    values.SetLineValue(TextInfoLine::CoinIn, 10);
    // Setting coin in marks three lines, bits 11, 13 and 14.
    const std::uint64_t coinLines =
        (std::uint64_t{1} << 11) | (std::uint64_t{1} << 13) | (std::uint64_t{1} << 14);
    EXPECT_EQ(values.ChangeItemsStatusRenew(), coinLines);
    // A renewal clears the marks, so a second one with nothing set returns 0.
    EXPECT_EQ(values.ChangeItemsStatusRenew(), 0u);
}

TEST(TextInfomation, SettingEstimateLines) {
    struct TCase {
        int Setting;
        double Probability;
        const char* SettingText;
        const char* ProbabilityText;
    };
    // Setting 0 shows dashes on both lines; the probability is a fraction shown times 100 with two
    // decimals.
    for (const TCase& c : {TCase{0, 0.0, "----", "---.--%"}, TCase{4, 0.41234, "設定4", "41.23%"},
                           TCase{6, 1.0, "設定6", "100.00%"}}) {
        TTextInfomationValues values;
        values.SetSettingEstimate(c.Setting, c.Probability);
        values.ChangeItemsStatusRenew();
        EXPECT_EQ(values.ValueText(TextInfoLine::EstimateSetting), QString::fromUtf8(c.SettingText));
        EXPECT_EQ(values.ValueText(TextInfoLine::EstimateSettingProbability),
                  QString::fromUtf8(c.ProbabilityText));
    }
}

// The counter records renewed as a whole leave the estimate lines as they are, and an unchanged
// estimate marks nothing.
TEST(TextInfomation, SettingEstimateSurvivesCounterRenewals) {
    TTextInfomationValues values;
    values.SetSettingEstimate(3, 0.5);
    values.ChangeItemsStatusRenew();
    TGamesValue games;
    games.Total_TotalGames = 100;
    // These whole-record updates carry no estimate, and the check below shows they leave the
    // estimate lines unchanged.
    values.SetNewValues(games, {}, {}, {});
    values.UpdateValues(games, {}, {}, {});
    values.ChangeItemsStatusRenew();
    EXPECT_EQ(values.ValueText(TextInfoLine::EstimateSetting), QStringLiteral("設定3"));
    EXPECT_EQ(values.ValueText(TextInfoLine::EstimateSettingProbability), QStringLiteral("50.00%"));
    values.SetSettingEstimate(3, 0.5);
    // ChangeFlags reads the marks without clearing them; setting the same estimate again marks
    // nothing, and changing only the probability marks only its line.
    EXPECT_EQ(values.ChangeFlags(), 0u);
    values.SetSettingEstimate(3, 0.25);
    EXPECT_EQ(values.ChangeFlags(), std::uint64_t{1} << TextInfoLine::EstimateSettingProbability);
}

TEST(TextInfomation, CarryOverLines) {
    struct TCase {
        std::int32_t Remain;
        const char* Total;
        const char* RemainText;
    };
    // A positive remain shows the second total in parentheses and the remain with a G suffix. Zero
    // shows the first total and dashes, and −1 shows the first total and a waiting text.
    for (const TCase& c : {TCase{12, "(40)", "12G"}, TCase{0, "250", "----"}, TCase{-1, "250", "終了待機"}}) {
        TTextInfomationValues values;
        TCoinsContinuousTotalValue_New_c1 carry;
        carry.ContinuousTotal = 250;
        carry.ContinuousTotal_2nd = 40;
        carry.ClearRemainGames = c.Remain;
        values.SetNowCoinsContinuousTotalAndCreaRemainGames(carry);
        values.ChangeItemsStatusRenew();
        EXPECT_EQ(values.ValueText(TextInfoLine::NowContinuousTotal), QString::fromUtf8(c.Total));
        EXPECT_EQ(values.ValueText(TextInfoLine::ContinuousClearRemainGames),
                  QString::fromUtf8(c.RemainText));
    }
}

TEST(TextInfomation, NewValuesFillEveryIntegerLineAndLeaveRatiosAlone) {
    TTextInfomationValues values;
    values.SetRatio(23, 150.5f);
    TGamesValue games;
    games.Total_AllStartGames = 1234;
    games.ModeTotal_BonusOPT = 7;
    TCoinsValue_New_c1 coins;
    coins.Result_CoinsLowestCount = -800;
    TBonusValue bonus;
    bonus.BonusCount[5] = 9;
    bonus.BonusChainStatus.Result_BestBonusChainCount = 4;
    values.SetNewValues(games, coins, {}, bonus);
    values.ChangeItemsStatusRenew();
    EXPECT_EQ(values.ValueText(0), QStringLiteral("1234"));
    EXPECT_EQ(values.ValueText(10), QStringLiteral("7"));
    EXPECT_EQ(values.ValueText(16), QStringLiteral("-800"));
    EXPECT_EQ(values.ValueText(32), QStringLiteral("9"));
    EXPECT_EQ(values.ValueText(36), QStringLiteral("4"));
    // The ratio set earlier survives SetNewValues, and a ratio line never set shows dashes.
    EXPECT_EQ(values.ValueText(23), QStringLiteral("1/150.50"));
    EXPECT_EQ(values.ValueText(25), QStringLiteral("------"));
}

// A value shows its own text as a hint where it is drawn; captions, hidden lines and a switched
// off hint show none.
TEST(TextInfomationItem, ValueShowsItsTextAsHint) {
    TFPTextInfomation item;
    item.Values().SetLineValue(TextInfoLine::CoinIn, 1500);
    item.Values().SetLineValue(TextInfoLine::CoinOut, 1200);
    item.ChangeItemsStatusRenew();
    const QRect value = item.ValueRect(TextInfoLine::TotalCoins);
    ASSERT_FALSE(value.isEmpty());
    EXPECT_EQ(item.ValueHintAt(QRectF(value).center()), QStringLiteral("-300"));
    // x = 1 lies in the caption column of the same line, which shows no hint.
    EXPECT_TRUE(item.ValueHintAt(QPointF(1, QRectF(value).center().y())).isEmpty()) << "over the caption";

    std::array<bool, TextInfomationLineCount> visible{};
    visible.fill(true);
    visible[TextInfoLine::TotalCoins] = false;
    // Hiding the total coins line must stop its text from showing up as a hint anywhere else.
    item.SetItemVisible(visible);
    for (int line = 0; line < TextInfomationLineCount; ++line) {
        if (line != TextInfoLine::TotalCoins && !item.ValueRect(line).isEmpty()) {
            EXPECT_NE(item.ValueHintAt(QRectF(item.ValueRect(line)).center()), QStringLiteral("-300"));
        }
    }

    // ItemAllON brings back every line, so only the hint switch decides the two checks that
    // follow.
    item.ItemAllON();
    item.SetValueHintEnabled(false);
    EXPECT_TRUE(item.ValueHintAt(QRectF(item.ValueRect(TextInfoLine::TotalCoins)).center()).isEmpty());
    item.SetValueHintEnabled(true);
    EXPECT_EQ(item.ValueHintAt(QRectF(item.ValueRect(TextInfoLine::TotalCoins)).center()),
              QStringLiteral("-300"));
}

} // namespace
