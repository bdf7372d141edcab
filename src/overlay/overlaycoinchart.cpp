/*
 * Keeps the chart's points. AddGame appends every StepGames-th row and thins the points when they
 * fill up, while Rebuild computes the same points from the logs in one pass, choosing the final
 * step first instead of thinning.
 */
#include "overlay/overlaycoinchart.h"

#include "capture/capturelogs.h"
#include "capture/counterderivedvalues.h"

void TOverlayCoinChart::AddGame(std::int32_t row, std::int32_t coinDifference) {
    // Row 0 and rows that are not a multiple of the current step are dropped; with StepGames 4,
    // only rows 4, 8, 12 and so on are stored.
    if (row <= 0 || row % StepGames != 0)
        return;
    if (!Values.empty() && row <= Values.back().Game)
        return; // a row told twice keeps its first point
    Values.push_back({row, coinDifference});
    // At 512 points, Thin doubles the step and keeps only multiples of the new step. For example,
    // rows 1 to 512 at step 1 become rows 2, 4, ..., 512, which is 256 points.
    if (static_cast<std::int32_t>(Values.size()) >= 2 * Capacity)
        Thin();
}

void TOverlayCoinChart::Thin() {
    StepGames *= 2;
    std::size_t kept = 0;
    for (const TPoint& point : Values) {
        if (point.Game % StepGames == 0)
            Values[kept++] = point;
    }
    Values.resize(kept);
}

void TOverlayCoinChart::Clear() {
    Values.clear();
    StepGames = 1;
}

void TOverlayCoinChart::Rebuild(const TCaptureLogs& logs) {
    Clear();
    const std::int32_t lastRow = logs.GamesLogDataCount - 1;
    // The step AddGame would have reached after lastRow rows: the points stay below 2 * Capacity.
    while (lastRow / StepGames >= 2 * Capacity)
        StepGames *= 2;
    Values.reserve(static_cast<std::size_t>(2 * Capacity));
    // For example, 1001 log rows give lastRow 1000. Since 1000/1 ≥ 512, the step doubles to 2, and
    // 500 < 512 stops the loop, so rows 2 to 1000 give 500 points. With fewer than two rows,
    // lastRow is at most 0 and nothing is added.
    for (std::int32_t row = StepGames; row <= lastRow; row += StepGames)
        Values.push_back({row, CalcCoinDifference(logs.GamesLogData(row).CoinsCount)});
}
