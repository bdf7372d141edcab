#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Min/max summaries of a growing list of values at block sizes 16, 256, 4096 …: a range query
// touches at most a few dozen entries whatever the length of the list, and appending a value
// updates one entry per level. The chart queries one range per pixel column, so a redraw costs
// O(width) however many games were played.
class TMinMaxMipmap {
public:
    struct TRange {
        std::int32_t Min = 0;
        std::int32_t Max = 0;
        friend bool operator==(const TRange&, const TRange&) = default;
    };
    static constexpr std::size_t BlockShift = 4; // 16 entries per block of the level below

    void Clear();
    void Append(std::int32_t value);
    // The summaries of values from scratch (what Append would have built one by one).
    void Rebuild(const std::vector<std::int32_t>& values);
    // Min and max of values[first, last); last > first, both inside the appended values.
    TRange Query(const std::vector<std::int32_t>& values, std::size_t first, std::size_t last) const;
    const std::vector<std::vector<TRange>>& Levels() const { return LevelRanges; }
    friend bool operator==(const TMinMaxMipmap&, const TMinMaxMipmap&) = default;

private:
    std::size_t Count = 0;
    std::vector<std::vector<TRange>> LevelRanges; // level k: blocks of 16^(k+1) values
};

// One line series of the chart: points in rising game order; a null point breaks the line, so
// each point carries the number of the unbroken run it belongs to.
class TChartSeries {
public:
    void Clear();
    void AddPoint(std::int32_t x, std::int32_t y);
    // Breaks the line: the next point starts a new run.
    void AddNull();
    std::size_t Size() const { return X.size(); }
    bool Empty() const { return X.empty(); }
    const std::vector<std::int32_t>& Xs() const { return X; }
    const std::vector<std::int32_t>& Ys() const { return Y; }
    const std::vector<std::int32_t>& Runs() const { return Run; }
    const TMinMaxMipmap& Mipmap() const { return Mip; }
    // Index of the first point with x >= game.
    std::size_t LowerBound(double game) const;
    TMinMaxMipmap::TRange Range(std::size_t first, std::size_t last) const {
        return Mip.Query(Y, first, last);
    }

private:
    std::vector<std::int32_t> X;
    std::vector<std::int32_t> Y;
    std::vector<std::int32_t> Run;
    std::int32_t CurrentRun = 0;
    bool BreakPending = false;
    TMinMaxMipmap Mip;
};

// Series in painting order (later ones on top).
enum class TCoinChartSeries : std::uint8_t {
    Series_Expectation = 0,
    Series_TotalCoins,
    Series_Bonus_OPT,
    Series_Bonus_ART,
    Series_Bonus_REG,
    Series_Bonus_BIG,
};
inline constexpr int CoinChartSeriesCount = 6;

// How the coin axis follows the data.
enum class TCoinChartCoinAxisMode : std::uint8_t {
    ccamZeroCenter = 0, // "標準(全範囲0センター)": ± the larger limit
    ccamMinMax = 1,     // "最大最小(全範囲)": fitted to the highest and lowest difference
};

// The data of one coin chart: the six series, the ranges that widen in steps of 1,000 and the
// axes derived from them. Games are added one by one as they end (or in bulk after a load).
class TCoinChartData {
public:
    static constexpr std::int32_t RangeStep = 1000;
    static constexpr std::int32_t DefaultSkipCount = 2;
    static constexpr int MachineSettingCount = 6;
    // TotalCoinIn of a games log row, for rebuilding the expected line.
    using TCoinInOfRow = std::function<std::int32_t(std::int32_t gamesLogIndex)>;

    TCoinChartData();

    // Empties the series and puts the ranges back (the skip count, the game range view, the axis
    // mode and the ratios stay).
    void ChartDataReset();
    // One finished game: its EndOfGame bonus flag word (bits 0-3 count), games log index and
    // coin totals.
    void ChartAddData(std::uint16_t GamesMode, std::int32_t GamesIndex, std::int32_t TotalCoinIn,
                      std::int32_t TotalCoinOut);
    void SetCoinChartDataSkipCount(std::int32_t NewValue) {
        workCoinChartDataSkipCount = NewValue > 0 ? NewValue : 1;
    }
    std::int32_t CoinChartDataSkipCount() const { return workCoinChartDataSkipCount; }

    // Expected payout ratio in percent of machine setting Index + 1; negative = not in use.
    // Indexes outside 0 … 5 are ignored.
    void SetMachinePayoutRatioValue(int Index, float NewValue);
    float GetMachinePayoutRatioValue(int Index) const;
    // Selects the expected line (-1 none, 0 … 5) and rebuilds it along the plotted games.
    void ChangeMachinePayoutRatioIndex(int NewIndex, const TCoinInOfRow& coinIn);
    int MachinePayoutRatioIndex() const { return workMachinePayoutRatioIndex; }
    // The text of the menu item of setting Index + 1 ("設定1: 97.5%" or "設定1:未使用").
    QString MachinePayoutRatioMenuText(int Index) const;

    // -1 for all games, else the last NewRange games.
    void SetViewGamesRange(std::int32_t NewRange);
    std::int32_t ViewGamesRange() const { return workViewGamesRange; }
    void SetCoinAxisMode(TCoinChartCoinAxisMode mode);
    TCoinChartCoinAxisMode CoinAxisMode() const { return workCoinAxisMode; }

    // Takes the data of another chart (series and ranges); the game range view, the axis mode
    // and the selected expected line stay this chart's own.
    void ChartDataCopy(const TCoinChartData& source, const TCoinInOfRow& coinIn);

    const TChartSeries& Series(TCoinChartSeries s) const { return SeriesData[static_cast<std::size_t>(s)]; }
    std::int32_t GetChartCoinMax() const { return workCoinMax; }
    std::int32_t GetChartCoinMin() const { return workCoinMin; }
    std::int32_t GetChartCoinRealMax() const { return workCoinMax_RealMax; }
    std::int32_t GetChartCoinRealMin() const { return workCoinMin_RealMin; }
    std::int32_t GetChartGamesMax() const { return workGamesMax; }
    // The axes as they stand.
    std::pair<std::int32_t, std::int32_t> CoinAxis() const { return {CoinAxisMin, CoinAxisMax}; }
    std::pair<std::int32_t, std::int32_t> GamesAxis() const { return {GamesAxisMin, GamesAxisMax}; }

private:
    void UpdateCoinAxis();
    void UpdateGamesAxis();
    TChartSeries& SeriesOf(TCoinChartSeries s) { return SeriesData[static_cast<std::size_t>(s)]; }

    std::array<TChartSeries, CoinChartSeriesCount> SeriesData;
    int workMachinePayoutRatioIndex = -1;
    std::array<float, MachineSettingCount> workMachinePayoutRatioValue{-1, -1, -1, -1, -1, -1};
    std::int32_t workLastBonusFlag = 0;
    std::int32_t workCoinChartDataSkipCount = DefaultSkipCount;
    std::int32_t workCoinMax = RangeStep;
    std::int32_t workCoinMin = -RangeStep;
    std::int32_t workCoinMax_RealMax = 0;
    std::int32_t workCoinMin_RealMin = 0;
    std::int32_t workGamesMax = 2000;
    std::int32_t workViewGamesRange = -1;
    TCoinChartCoinAxisMode workCoinAxisMode = TCoinChartCoinAxisMode::ccamZeroCenter;
    std::int32_t CoinAxisMin = -RangeStep;
    std::int32_t CoinAxisMax = RangeStep;
    std::int32_t GamesAxisMin = 0;
    std::int32_t GamesAxisMax = 2000;
};
