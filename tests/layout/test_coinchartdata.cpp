/*
 * Exercises the coin chart's data model, its min/max mipmap and the layout that turns the data
 * into lines. Games go in one at a time through ChartAddData, given bonus flags, game number,
 * coins in and coin difference. The tests then read back the series, the two axes and the
 * payout-ratio settings. The layout tests pass the data, a widget size and label metrics to
 * CoinChartMapping or MakeCoinChartDrawing. TSmallChart picks sizes whose plot is exactly 100 by
 * 100 pixels, so each pixel is a round number of games and coins.
 */
#include "layout/coinchartdata.h"
#include "layout/coinchartlayout.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using enum TCoinChartSeries;

// A chart whose plot spans exactly 100 columns and 100 rows: games 0 … 2000 (20 per column),
// coins -1000 … 1000 (20 per row).
struct TSmallChart {
    // SizeForPlot's margins assume these metrics, so changing either one moves the plot rectangle
    // that the layout tests assert.
    static constexpr TCoinChartLabelMetrics Metrics{20, 10};
    // Plot from x 24 (2 + 20 + 2) to width - 24, y 8 to height - 14.
    static QSize SizeForPlot(int w, int h) { return QSize(24 + w + 24, 8 + h + 14); }
};

// The default skip count plots every second game, so 2001 games give 1000 points. The games axis
// starts at 0 … 2000 and gains 1000 once a game reaches its end.
TEST(CoinChartData, PlotsEverySkipCountGameButWidensTheGameAxisOnEveryGame) {
    TCoinChartData chart;
    for (std::int32_t g = 1; g <= 2001; ++g)
        chart.ChartAddData(0, g, g, 0);
    const TChartSeries& total = chart.Series(Series_TotalCoins);
    ASSERT_EQ(total.Size(), 1000u); // games 2, 4 … 2000
    EXPECT_EQ(total.Xs().front(), 2);
    EXPECT_EQ(total.Xs().back(), 2000);
    // Game 2001 is not plotted, game 2000 reached the axis end and widened it.
    EXPECT_EQ(chart.GetChartGamesMax(), 3000);
    EXPECT_EQ(chart.GamesAxis(), std::make_pair(0, 3000));
}

// The zero-centred axis stays symmetric, and one game moves it by at most one step of 1000: -1000
// and 1001 both give ±2000, while -999 and 1000 keep ±1000.
TEST(CoinChartData, CoinRangeMovesOneStepPerGame) {
    struct TCase {
        std::int32_t Difference;
        std::pair<std::int32_t, std::int32_t> ZeroCentred;
    };
    // -1000 widens (d <= min), +1000 does not (d > max is needed).
    for (const TCase& c : {TCase{-1000, {-2000, 2000}}, TCase{1000, {-1000, 1000}},
                           TCase{-999, {-1000, 1000}}, TCase{1001, {-2000, 2000}}}) {
        TCoinChartData chart;
        // Each case starts from a fresh chart, so the axis always begins at -1000 … 1000.
        chart.ChartAddData(0, 1, 0, c.Difference);
        EXPECT_EQ(chart.CoinAxis(), c.ZeroCentred) << c.Difference;
    }
}

// Min/max mode also starts at ±1000, then rounds the real extremes outward to multiples of 1000:
// 1500 gives a top of 2000 and -2500 a bottom of -3000.
TEST(CoinChartData, MinMaxAxisFollowsTheRealExtremes) {
    TCoinChartData chart;
    chart.SetCoinAxisMode(TCoinChartCoinAxisMode::ccamMinMax);
    EXPECT_EQ(chart.CoinAxis(), std::make_pair(-1000, 1000));
    chart.ChartAddData(0, 1, 0, 1500);
    chart.ChartAddData(0, 2, 4000, 1500); // -2500
    EXPECT_EQ(chart.GetChartCoinRealMax(), 1500);
    EXPECT_EQ(chart.GetChartCoinRealMin(), -2500);
    EXPECT_EQ(chart.CoinAxis(), std::make_pair(-3000, 2000));
}

// A positive range shows that many games ending at the axis end, so range 2000 on a 0 … 3000 axis
// shows 1000 … 3000. A range wider than the axis starts at 0, and -1 shows the whole axis.
TEST(CoinChartData, GameRangeView) {
    struct TCase {
        std::int32_t GamesMaxGames; // games played to reach the axis end
        std::int32_t Range;
        std::pair<std::int32_t, std::int32_t> Axis;
    };
    for (const TCase& c : {TCase{2000, 2000, {1000, 3000}}, TCase{0, 10000, {0, 10000}},
                           TCase{0, -1, {0, 2000}}, TCase{2000, -1, {0, 3000}}}) {
        TCoinChartData chart;
        for (std::int32_t g = 1; g <= c.GamesMaxGames; ++g)
            chart.ChartAddData(0, g, 0, 0);
        chart.SetViewGamesRange(c.Range);
        EXPECT_EQ(chart.GamesAxis(), c.Axis) << c.Range;
    }
}

// A bonus series takes only games whose flags are exactly its own bit. A mixed game is skipped
// without a break, while a game with no bonus ends the run. Runs gives each point's run number, so
// game 6 starts run 1.
TEST(CoinChartData, BonusSeriesTakeOnlyGamesOfExactlyTheirTypeAndBreakWhenTheBonusEnds) {
    TCoinChartData chart;
    chart.SetCoinChartDataSkipCount(1);
    chart.ChartAddData(0, 1, 0, 0);
    chart.ChartAddData(1, 2, 0, 10);     // BIG
    chart.ChartAddData(1 | 4, 3, 0, 20); // BIG and ART: neither series, BIG keeps running
    chart.ChartAddData(1, 4, 0, 30);     // BIG
    chart.ChartAddData(0, 5, 0, 40);     // BIG ended: the line breaks
    chart.ChartAddData(1, 6, 0, 50);     // a new BIG
    const TChartSeries& big = chart.Series(Series_Bonus_BIG);
    EXPECT_EQ(big.Xs(), (std::vector<std::int32_t>{2, 4, 6}));
    EXPECT_EQ(big.Runs(), (std::vector<std::int32_t>{0, 0, 1}));
    EXPECT_TRUE(chart.Series(Series_Bonus_ART).Empty());
    EXPECT_EQ(chart.Series(Series_TotalCoins).Size(), 6u);
}

// The line runs from the origin to the added game, at coins in times the ratio less 100%: 1000 ×
// (0.975 - 1) = -25.
TEST(CoinChartData, ExpectedLineEndsAtTheRatioOfTheCoinsIn) {
    TCoinChartData chart;
    chart.SetMachinePayoutRatioValue(0, 97.5f);
    chart.ChangeMachinePayoutRatioIndex(0, {});
    chart.ChartAddData(0, 4, 1000, 900);
    const TChartSeries& expected = chart.Series(Series_Expectation);
    ASSERT_EQ(expected.Size(), 2u);
    EXPECT_EQ(expected.Xs(), (std::vector<std::int32_t>{0, 4}));
    EXPECT_EQ(expected.Ys(), (std::vector<std::int32_t>{0, -25}));
}

// Ratios are stored by zero-based index and named from 1. Index 9 is outside the table, so writing
// it is dropped and reading it gives -1. Choosing a setting that has no ratio leaves the index at
// -1.
TEST(CoinChartData, SettingWithoutRatioCannotBeChosenAndSaysSoInItsMenuText) {
    TCoinChartData chart;
    chart.SetMachinePayoutRatioValue(0, 97.5f);
    chart.SetMachinePayoutRatioValue(9, 50.0f); // ignored
    EXPECT_EQ(chart.MachinePayoutRatioMenuText(0), QStringLiteral("設定1: 97.5%"));
    EXPECT_EQ(chart.MachinePayoutRatioMenuText(1), QStringLiteral("設定2:未使用"));
    chart.ChangeMachinePayoutRatioIndex(1, {});
    EXPECT_EQ(chart.MachinePayoutRatioIndex(), -1);
    EXPECT_EQ(chart.GetMachinePayoutRatioValue(9), -1.0f);
}

// Choosing a ratio after play rebuilds the line from the plotted games alone, with no origin
// point, taking coins in from the callback: 200 × (1.10 - 1) = 20 at game 2, then 40 and 60.
TEST(CoinChartData, ExpectedLineRebuildFollowsEachPlottedGamesCoinsIn) {
    TCoinChartData chart;
    for (std::int32_t g = 1; g <= 6; ++g)
        chart.ChartAddData(0, g, g * 100, 0);
    chart.SetMachinePayoutRatioValue(2, 110.0f);
    chart.ChangeMachinePayoutRatioIndex(2, [](std::int32_t g) { return g * 100; });
    EXPECT_EQ(chart.Series(Series_Expectation).Xs(), (std::vector<std::int32_t>{2, 4, 6}));
    EXPECT_EQ(chart.Series(Series_Expectation).Ys(), (std::vector<std::int32_t>{20, 40, 60}));
}

// 2500 BIG games with a falling difference widen both axes and fill two series, and the reset must
// bring back the default axes and a real minimum of 0.
TEST(CoinChartData, ResetEmptiesTheSeriesAndPutsTheRangesBack) {
    TCoinChartData chart;
    for (std::int32_t g = 1; g <= 2500; ++g)
        chart.ChartAddData(1, g, 0, -g);
    chart.ChartDataReset();
    for (int s = 0; s < CoinChartSeriesCount; ++s)
        EXPECT_TRUE(chart.Series(static_cast<TCoinChartSeries>(s)).Empty());
    EXPECT_EQ(chart.GamesAxis(), std::make_pair(0, 2000));
    EXPECT_EQ(chart.CoinAxis(), std::make_pair(-1000, 1000));
    EXPECT_EQ(chart.GetChartCoinRealMin(), 0);
}

// The same value stream keeps growing between checkpoints, and each checkpoint is compared with a
// fresh Rebuild. The lengths straddle 16, 256 and 4096, and the fixed seed makes failures
// repeatable.
TEST(MinMaxMipmap, AppendingEqualsARebuildFromScratch) {
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> value(-50000, 50000);
    std::vector<std::int32_t> values;
    TMinMaxMipmap appended;
    // Lengths around block edges of every level.
    for (const std::size_t length : {1u, 15u, 16u, 17u, 255u, 256u, 257u, 4097u, 70000u}) {
        while (values.size() < length) {
            values.push_back(value(random));
            appended.Append(values.back());
        }
        TMinMaxMipmap rebuilt;
        rebuilt.Rebuild(values);
        EXPECT_EQ(appended, rebuilt) << length;
    }
}

// Query takes the half-open range [a, b) together with the values the mipmap was built from. The
// ++b below makes b exclusive, so even a == b asks for one value.
TEST(MinMaxMipmap, RangeQueriesMatchAPlainScan) {
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int32_t> value(-1000, 1000);
    std::vector<std::int32_t> values(20000);
    for (std::int32_t& v : values)
        v = value(random);
    TMinMaxMipmap mip;
    mip.Rebuild(values);
    std::uniform_int_distribution<std::size_t> at(0, values.size() - 1);
    for (int i = 0; i < 2000; ++i) {
        std::size_t a = at(random);
        std::size_t b = at(random);
        if (a > b)
            std::swap(a, b);
        ++b;
        const auto [lo, hi] = std::minmax_element(values.begin() + static_cast<std::ptrdiff_t>(a),
                                                  values.begin() + static_cast<std::ptrdiff_t>(b));
        EXPECT_EQ(mip.Query(values, a, b), (TMinMaxMipmap::TRange{*lo, *hi})) << a << " " << b;
    }
}

TEST(CoinChartLayout, EachPixelColumnSpansItsLowestToHighestDifference) {
    TCoinChartData chart;
    chart.SetCoinChartDataSkipCount(1);
    // Games 1 … 20 fall in column 0 (20 games per column), 21 … 40 in column 1.
    for (std::int32_t g = 1; g <= 40; ++g) {
        const std::int32_t d = g <= 20 ? (g == 7 ? 200 : (g == 13 ? -100 : 0)) : 400;
        chart.ChartAddData(0, g, 0, d);
    }
    const QSize size = TSmallChart::SizeForPlot(100, 100);
    const TCoinChartMapping map = CoinChartMapping(chart, size, TSmallChart::Metrics);
    ASSERT_EQ(map.Plot, QRect(24, 8, 100, 100));
    // ±1000 over 100 rows is 20 coins per row, with zero at 8 + 50 = 58, so 200 sits at 48 and
    // -100 at 63. 2000 games over 100 columns end at x 124.
    EXPECT_DOUBLE_EQ(map.YOf(0), 58.0);
    EXPECT_DOUBLE_EQ(map.YOf(200), 48.0);
    EXPECT_DOUBLE_EQ(map.XOf(2000), 124.0);

    // Each column gets one vertical line from its highest to its lowest point. Each step into a
    // new column also gets a join from the previous column's last point to the new column's first.
    const std::vector<QLine> lines = DecimatedSeriesLines(chart.Series(Series_TotalCoins), map);
    // Column 0 holds games 1 … 19: the span 200 … -100. Column 1 holds games 20 … 39: joined
    // from game 19 to game 20, then the span 0 … 400. Column 2 holds game 40 only: a join.
    const std::vector<QLine> expected{QLine(24, 48, 24, 63), QLine(24, 58, 25, 58), QLine(25, 38, 25, 58),
                                      QLine(25, 38, 26, 38)};
    EXPECT_EQ(lines, expected);
}

// With skip count 20, each of games 20 … 120 sits alone in columns 1 … 6 (x 25 … 30). Bonus lines
// join only neighbouring points of their own series, never across the normal game 80, while
// TotalCoins gets five joins.
TEST(CoinChartLayout, BonusSegmentsAreDrawnInTheirOwnSeriesOnly) {
    TCoinChartData chart;
    chart.SetCoinChartDataSkipCount(20);
    const std::uint16_t modes[] = {0, 1, 1, 0, 2, 2};
    for (std::int32_t k = 1; k <= 6; ++k)
        chart.ChartAddData(modes[k - 1], 20 * k, 0, 20 * k);
    const TCoinChartDrawing drawing =
        MakeCoinChartDrawing(chart, TSmallChart::SizeForPlot(100, 100), TSmallChart::Metrics);
    const auto& big = drawing.SeriesLines[static_cast<std::size_t>(Series_Bonus_BIG)];
    const auto& reg = drawing.SeriesLines[static_cast<std::size_t>(Series_Bonus_REG)];
    // Games 40 and 60 in BIG (columns 2, 3), 100 and 120 in REG (columns 5, 6).
    EXPECT_EQ(big, (std::vector<QLine>{QLine(26, 56, 27, 55)}));
    EXPECT_EQ(reg, (std::vector<QLine>{QLine(29, 53, 30, 52)}));
    EXPECT_EQ(drawing.SeriesLines[static_cast<std::size_t>(Series_TotalCoins)].size(), 5u);
}

// The top rounds up to 3000 and the bottom stays at -1000. ZeroStop is zero's fraction down the
// plot: 3000 / 4000 = 0.75.
TEST(CoinChartLayout, TintZeroStopSitsOnTheZeroLine) {
    TCoinChartData chart;
    chart.SetCoinAxisMode(TCoinChartCoinAxisMode::ccamMinMax);
    chart.ChartAddData(0, 1, 0, 2500); // axis -1000 … 3000
    const TCoinChartDrawing drawing =
        MakeCoinChartDrawing(chart, TSmallChart::SizeForPlot(100, 100), TSmallChart::Metrics);
    EXPECT_DOUBLE_EQ(drawing.ZeroStop, 0.75);
}

// The plot is 760 - 48 = 712 pixels wide. Even with 500000 plotted games, each column must get at
// most a span and a join, and nearly every column must get a line.
TEST(CoinChartLayout, MillionGamesDrawAtMostTwoLinesPerColumn) {
    TCoinChartData chart;
    for (std::int32_t g = 1; g <= 1'000'000; ++g)
        chart.ChartAddData(0, g, g * 3, g * 3 + (g % 997) - 498);
    const TCoinChartDrawing drawing = MakeCoinChartDrawing(chart, QSize(760, 200), TSmallChart::Metrics);
    const auto& total = drawing.SeriesLines[static_cast<std::size_t>(Series_TotalCoins)];
    EXPECT_LE(total.size(), static_cast<std::size_t>(drawing.Plot.width()) * 2);
    EXPECT_GE(total.size(), static_cast<std::size_t>(drawing.Plot.width()) - 2);
}

} // namespace
