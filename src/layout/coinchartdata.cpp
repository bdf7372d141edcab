/*
 * Holds the data behind the coin chart: point lists per series, each with a min/max mipmap for
 * fast range queries, plus the axis extents. ChartAddData() is called once per game with
 * cumulative coin totals. On every skip-count game it adds points to the total-difference series
 * and to the single-bonus series, breaks a bonus line when its bonus ends and refreshes the
 * expected line; on every game it widens the axes in RangeStep steps. The expected line follows a
 * payout ratio chosen by index. It is rebuilt from the total series' x values when that index
 * changes or a chart is copied.
 */
#include "layout/coinchartdata.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void TMinMaxMipmap::Clear() {
    Count = 0;
    LevelRanges.clear();
}

void TMinMaxMipmap::Append(std::int32_t value) {
    // Level k holds one min/max range per block of 2^(BlockShift·(k+1)) values; the new value's
    // block at each level is its index shifted down by that many bits.
    const std::size_t index = Count++;
    if (LevelRanges.empty())
        LevelRanges.emplace_back();
    for (std::size_t level = 0;; ++level) {
        std::vector<TRange>& ranges = LevelRanges[level];
        const std::size_t block = index >> (BlockShift * (level + 1));
        // A block index equal to the level's size means this value opens a new block; otherwise it
        // widens the existing one.
        if (block == ranges.size())
            ranges.push_back({value, value});
        else {
            ranges[block].Min = std::min(ranges[block].Min, value);
            ranges[block].Max = std::max(ranges[block].Max, value);
        }
        if (ranges.size() == 1)
            return; // a level above would repeat the one block
        if (level + 1 == LevelRanges.size()) {
            // The level just got its second block: the level above starts with one block over both.
            TRange all = ranges[0];
            for (const TRange& r : ranges) {
                all.Min = std::min(all.Min, r.Min);
                all.Max = std::max(all.Max, r.Max);
            }
            LevelRanges.push_back({all});
            return;
        }
    }
}

void TMinMaxMipmap::Rebuild(const std::vector<std::int32_t>& values) {
    Clear();
    Count = values.size();
    if (values.empty())
        return;
    // Each level from the values directly, so that a rebuild checks the appends independently.
    for (std::size_t level = 0;; ++level) {
        // Each level is built straight from the values, in blocks of 2^(BlockShift·(level+1)),
        // until a level fits in one block.
        const std::size_t size = std::size_t{1} << (BlockShift * (level + 1));
        std::vector<TRange> ranges;
        for (std::size_t first = 0; first < values.size(); first += size) {
            const auto end =
                values.begin() + static_cast<std::ptrdiff_t>(std::min(values.size(), first + size));
            const auto [lo, hi] =
                std::minmax_element(values.begin() + static_cast<std::ptrdiff_t>(first), end);
            ranges.push_back({*lo, *hi});
        }
        const bool last = ranges.size() == 1;
        LevelRanges.push_back(std::move(ranges));
        if (last)
            return;
    }
}

TMinMaxMipmap::TRange TMinMaxMipmap::Query(const std::vector<std::int32_t>& values, std::size_t first,
                                           std::size_t last) const {
    // The range is half-open, [first, last). first must be a valid index because it seeds the
    // result, so an empty range returns that one value.
    TRange result{values[first], values[first]};
    auto take = [&result](const TRange& r) {
        result.Min = std::min(result.Min, r.Min);
        result.Max = std::max(result.Max, r.Max);
    };
    // Climb: single values up to the next block edge, then whole blocks of each level, then back
    // down on the right side.
    std::size_t a = first;
    std::size_t b = last;
    std::size_t level = 0; // 0 = single values
    while (true) {
        const std::size_t step = std::size_t{1} << BlockShift;
        const bool haveUpper = level < LevelRanges.size();
        // With fewer than two whole blocks between a and b, or no coarser level, the rest is
        // scanned item by item at this level.
        if (!haveUpper || (b - a) / step < 2) {
            for (std::size_t i = a; i < b; ++i)
                take(level == 0 ? TRange{values[i], values[i]} : LevelRanges[level - 1][i]);
            return result;
        }
        // The ragged ends are taken one by one and the whole blocks between them climb a level as
        // block indexes. With a step s, a = 1 and b = 5s+2 take items 1 … s−1 and 5s … 5s+1, then
        // continue with blocks 1 to 5.
        const std::size_t alignedA = (a + step - 1) / step * step;
        const std::size_t alignedB = b / step * step;
        for (std::size_t i = a; i < alignedA; ++i)
            take(level == 0 ? TRange{values[i], values[i]} : LevelRanges[level - 1][i]);
        for (std::size_t i = alignedB; i < b; ++i)
            take(level == 0 ? TRange{values[i], values[i]} : LevelRanges[level - 1][i]);
        a = alignedA / step;
        b = alignedB / step;
        ++level;
        // No whole blocks left between the edges means the range is fully covered.
        if (a >= b)
            return result;
    }
}

void TChartSeries::Clear() {
    X.clear();
    Y.clear();
    Run.clear();
    CurrentRun = 0;
    BreakPending = false;
    Mip.Clear();
}

void TChartSeries::AddPoint(std::int32_t x, std::int32_t y) {
    // A break before the first point is dropped; a break before any later point starts a new run,
    // so Run shows where a drawn line ends.
    if (BreakPending && !X.empty())
        ++CurrentRun;
    BreakPending = false;
    X.push_back(x);
    Y.push_back(y);
    Run.push_back(CurrentRun);
    Mip.Append(y);
}

void TChartSeries::AddNull() {
    BreakPending = true;
}

std::size_t TChartSeries::LowerBound(double game) const {
    // Index of the first point whose x is at least game, or the point count when there is none.
    return static_cast<std::size_t>(
        std::lower_bound(X.begin(), X.end(), game, [](std::int32_t x, double g) { return x < g; }) -
        X.begin());
}

namespace {

// Bonus signal bits of the games log's bonus flag word, with their series.
struct TBonusSeriesBit {
    std::int32_t Bit;
    TCoinChartSeries Series;
};
constexpr std::array<TBonusSeriesBit, 4> BonusSeriesBits{{
    {1, TCoinChartSeries::Series_Bonus_BIG},
    {2, TCoinChartSeries::Series_Bonus_REG},
    {4, TCoinChartSeries::Series_Bonus_ART},
    {8, TCoinChartSeries::Series_Bonus_OPT},
}};

std::int32_t ExpectedDifference(std::int32_t coinIn, float ratio) {
    // Expected coin out minus coin in at a payout ratio in percent, rounded down: 1000 in at 97.5
    // gives 975 − 1000 = −25.
    return static_cast<std::int32_t>(std::floor(static_cast<double>(coinIn) * ratio / 100.0)) - coinIn;
}

} // namespace

TCoinChartData::TCoinChartData() {
    ChartDataReset();
}

void TCoinChartData::ChartDataReset() {
    for (TChartSeries& s : SeriesData)
        s.Clear();
    workLastBonusFlag = 0;
    workCoinChartDataSkipCount = DefaultSkipCount;
    workCoinMax = RangeStep;
    workCoinMin = -RangeStep;
    workCoinMax_RealMax = 0;
    workCoinMin_RealMin = 0;
    workGamesMax = 2000;
    UpdateGamesAxis();
    UpdateCoinAxis();
}

void TCoinChartData::ChartAddData(std::uint16_t GamesMode, std::int32_t GamesIndex, std::int32_t TotalCoinIn,
                                  std::int32_t TotalCoinOut) {
    const std::int32_t d = TotalCoinOut - TotalCoinIn;
    // Only the four bonus bits count; m is the game's bonus type.
    const std::int32_t m = GamesMode & 15;
    // Points are only added on every skip-count game; the axis tracking below runs on every game.
    if (GamesIndex % workCoinChartDataSkipCount == 0) {
        SeriesOf(TCoinChartSeries::Series_TotalCoins).AddPoint(GamesIndex, d);
        for (const TBonusSeriesBit& b : BonusSeriesBits) {
            // Only a game of exactly one bonus type joins that type's line; a game of two types
            // joins none and breaks none.
            if (m == b.Bit)
                SeriesOf(b.Series).AddPoint(GamesIndex, d);
            // A bonus that was on at the last sampled game and is off now breaks its line, so the
            // next game of that type starts a new run.
            if ((workLastBonusFlag & b.Bit) != 0 && (GamesMode & b.Bit) == 0)
                SeriesOf(b.Series).AddNull();
        }
        // Updated only on sampled games, so the break test compares with the last sampled game.
        workLastBonusFlag = m;
        // Refreshed on every other sampled game.
        if (workMachinePayoutRatioIndex >= 0 && GamesIndex % (2 * workCoinChartDataSkipCount) == 0) {
            // During play the expected line is straight from the origin to the current game.
            TChartSeries& expected = SeriesOf(TCoinChartSeries::Series_Expectation);
            expected.Clear();
            expected.AddPoint(0, 0);
            expected.AddPoint(
                GamesIndex,
                ExpectedDifference(
                    TotalCoinIn,
                    workMachinePayoutRatioValue[static_cast<std::size_t>(workMachinePayoutRatioIndex)]));
        }
    }
    // The games axis grows by one RangeStep when the game index reaches its end.
    if (GamesIndex >= workGamesMax) {
        workGamesMax += RangeStep;
        UpdateGamesAxis();
    }
    bool moved = false;
    // Each stepped bound moves at most one RangeStep per call, while the real extremes below
    // follow d exactly for the min/max axis mode.
    if (d <= workCoinMin) {
        workCoinMin -= RangeStep;
        moved = true;
    }
    if (d <= workCoinMin_RealMin)
        workCoinMin_RealMin = d;
    if (d > workCoinMax) {
        workCoinMax += RangeStep;
        moved = true;
    }
    if (d >= workCoinMax_RealMax)
        workCoinMax_RealMax = d;
    if (moved)
        UpdateCoinAxis();
}

void TCoinChartData::SetMachinePayoutRatioValue(int Index, float NewValue) {
    if (Index < 0 || Index >= MachineSettingCount)
        return;
    workMachinePayoutRatioValue[static_cast<std::size_t>(Index)] = NewValue;
}

float TCoinChartData::GetMachinePayoutRatioValue(int Index) const {
    if (Index < 0 || Index >= MachineSettingCount)
        return -1;
    return workMachinePayoutRatioValue[static_cast<std::size_t>(Index)];
}

void TCoinChartData::ChangeMachinePayoutRatioIndex(int NewIndex, const TCoinInOfRow& coinIn) {
    // -1 means no expected line; any other index out of range leaves everything unchanged.
    if (NewIndex < -1 || NewIndex >= MachineSettingCount)
        return;
    // A setting without a ratio cannot draw a line.
    if (NewIndex >= 0 && workMachinePayoutRatioValue[static_cast<std::size_t>(NewIndex)] < 0)
        NewIndex = -1;
    workMachinePayoutRatioIndex = NewIndex;
    TChartSeries& expected = SeriesOf(TCoinChartSeries::Series_Expectation);
    expected.Clear();
    if (NewIndex < 0)
        return;
    const float ratio = workMachinePayoutRatioValue[static_cast<std::size_t>(NewIndex)];
    const TChartSeries& total = Series(TCoinChartSeries::Series_TotalCoins);
    // One point at each x of the total series; without a coinIn callback every point is 0.
    for (const std::int32_t g : total.Xs())
        expected.AddPoint(g, coinIn ? ExpectedDifference(coinIn(g), ratio) : 0);
}

QString TCoinChartData::MachinePayoutRatioMenuText(int Index) const {
    const float value = GetMachinePayoutRatioValue(Index);
    const QString name = QStringLiteral("設定%1:").arg(Index + 1);
    if (value < 0)
        return name + QStringLiteral("未使用");
    // A ratio of 97.5 at index 0 reads "設定1: 97.5%".
    return name + QString::asprintf(" %3.1f%%", static_cast<double>(value));
}

void TCoinChartData::SetViewGamesRange(std::int32_t NewRange) {
    // Zero or negative is stored as -1 and shows the whole game range.
    workViewGamesRange = NewRange > 0 ? NewRange : -1;
    UpdateGamesAxis();
}

void TCoinChartData::SetCoinAxisMode(TCoinChartCoinAxisMode mode) {
    workCoinAxisMode = mode;
    UpdateCoinAxis();
}

void TCoinChartData::ChartDataCopy(const TCoinChartData& source, const TCoinInOfRow& coinIn) {
    // Series and extents come from the source; the skip count, view range, axis mode and ratio
    // index stay this chart's own.
    SeriesData = source.SeriesData;
    workLastBonusFlag = source.workLastBonusFlag;
    workCoinMax = source.workCoinMax;
    workCoinMin = source.workCoinMin;
    workCoinMax_RealMax = source.workCoinMax_RealMax;
    workCoinMin_RealMin = source.workCoinMin_RealMin;
    workGamesMax = source.workGamesMax;
    UpdateCoinAxis();
    UpdateGamesAxis();
    workMachinePayoutRatioValue = source.workMachinePayoutRatioValue;
    // The expected line is rebuilt with this chart's index against the copied ratios.
    ChangeMachinePayoutRatioIndex(workMachinePayoutRatioIndex, coinIn);
}

void TCoinChartData::UpdateCoinAxis() {
    if (workCoinAxisMode == TCoinChartCoinAxisMode::ccamMinMax) {
        // Rounds each real extreme's magnitude down to whole RangeSteps and adds one step of
        // margin: a maximum of 2.5 steps gives an axis maximum of 3 steps, and exactly 2 steps
        // also gives 3.
        CoinAxisMin = -((std::abs(workCoinMin_RealMin) / RangeStep) * RangeStep) - RangeStep;
        CoinAxisMax = (workCoinMax_RealMax / RangeStep) * RangeStep + RangeStep;
    } else {
        // Otherwise the axis is symmetric around 0 at the larger stepped bound.
        const std::int32_t m = std::max(workCoinMax, std::abs(workCoinMin));
        CoinAxisMin = -m;
        CoinAxisMax = m;
    }
}

void TCoinChartData::UpdateGamesAxis() {
    if (workViewGamesRange <= 0) {
        GamesAxisMin = 0;
        GamesAxisMax = workGamesMax;
    } else {
        // A view range shows only the last games: games max 2000 and range 500 give 1500 … 2000;
        // range 3000 gives 0 … 3000.
        GamesAxisMin = std::max(0, workGamesMax - workViewGamesRange);
        GamesAxisMax = std::max(workGamesMax, workViewGamesRange);
    }
}
