/*
 * Turns a coin chart's data into one frame of pixel geometry. CoinChartMapping fixes the plot
 * rectangle from the item size and label metrics and copies both axes from the data. XOf, YOf and
 * GameAtColumn convert between games, coins and pixels. MakeCoinChartDrawing uses that mapping to
 * place grid lines, ticks and labels and to decimate each series. Nothing is kept between calls,
 * so each frame is built anew from the data.
 */
#include "layout/coinchartlayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Fixed margins of the plot inside the item; the labels sit inside them.
constexpr int MarginLeft = 2;
constexpr int MarginTop = 8;
constexpr int MarginRight = 24;
constexpr int MarginBottom = 2;
constexpr int TickLength = 2;
constexpr int LabelGap = 2;

// The smallest step of the list that keeps labels at least minPixels apart.
std::int32_t LabelStep(std::int32_t span, int pixels, int minPixels, std::int32_t base) {
    static constexpr std::int32_t Factors[] = {1, 2, 5};
    for (std::int32_t scale = base;; scale *= 10) {
        for (const std::int32_t f : Factors) {
            const std::int64_t step = static_cast<std::int64_t>(f) * scale;
            if (step >= span || static_cast<double>(step) * pixels / std::max(1, span) >= minPixels)
                return static_cast<std::int32_t>(step);
        }
        if (scale > 100'000'000)
            return span;
    }
}

} // namespace

double TCoinChartMapping::XOf(double game) const {
    // At least 1, so GamesMin == GamesMax maps without dividing by zero.
    const double span = std::max(1, GamesMax - GamesMin);
    return Plot.left() + (game - GamesMin) * Plot.width() / span;
}

double TCoinChartMapping::YOf(double coins) const {
    const double span = std::max(1, CoinMax - CoinMin);
    // Inverted so that CoinMax sits at Plot.top(). For coins -1000 … 1000 on a plot at top 8 with
    // height 200, YOf(0) = 8 + 1000 × 200 / 2000 = 108.
    return Plot.top() + (CoinMax - coins) * Plot.height() / span;
}

double TCoinChartMapping::GameAtColumn(int c) const {
    const double span = std::max(1, GamesMax - GamesMin);
    return GamesMin + span * c / std::max(1, Plot.width());
}

TCoinChartMapping CoinChartMapping(const TCoinChartData& data, QSize size,
                                   const TCoinChartLabelMetrics& metrics) {
    TCoinChartMapping map;
    // Room is left for the coin labels on the left and the game labels below. Default metrics in a
    // 300 × 200 item give a plot from x 44 to 276 and y 8 to 184.
    const int left = MarginLeft + metrics.CoinLabelWidth + LabelGap;
    const int top = MarginTop;
    const int right = size.width() - MarginRight;
    const int bottom = size.height() - MarginBottom - metrics.LabelHeight - LabelGap;
    map.Plot = QRect(QPoint(left, top), QSize(std::max(1, right - left), std::max(1, bottom - top)));
    std::tie(map.GamesMin, map.GamesMax) = data.GamesAxis();
    std::tie(map.CoinMin, map.CoinMax) = data.CoinAxis();
    return map;
}

std::vector<QLine> DecimatedSeriesLines(const TChartSeries& series, const TCoinChartMapping& map) {
    std::vector<QLine> lines;
    if (series.Empty())
        return lines;
    const std::vector<std::int32_t>& ys = series.Ys();
    const std::vector<std::int32_t>& runs = series.Runs();
    auto yPixel = [&map](std::int32_t y) { return static_cast<int>(std::lround(map.YOf(y))); };
    const int width = map.Plot.width();
    // Each column takes the points from index up to the next column's game, found by binary
    // search; the loop stops once the points run out.
    std::size_t index = series.LowerBound(map.GameAtColumn(0));
    bool havePrevious = false;
    QPoint previous;
    std::int32_t previousRun = 0;
    if (index > 0) {
        // The line comes in from a point left of the shown range.
        previous =
            QPoint(static_cast<int>(std::lround(map.XOf(series.Xs()[index - 1]))), yPixel(ys[index - 1]));
        previousRun = runs[index - 1];
        havePrevious = true;
    }
    lines.reserve(static_cast<std::size_t>(width) * 2);
    for (int c = 0; c < width && index < series.Size(); ++c) {
        // The last column also takes points on the axis end.
        const double upper = c + 1 == width ? map.GamesMax + 0.5 : map.GameAtColumn(c + 1);
        const std::size_t end = series.LowerBound(upper);
        if (end == index)
            continue;
        const int x = map.Plot.left() + c;
        const TMinMaxMipmap::TRange range = series.Range(index, end);
        // Joined only within one run, so a null point between columns leaves a gap.
        if (havePrevious && runs[index] == previousRun)
            lines.emplace_back(previous, QPoint(x, yPixel(ys[index])));
        // Min and max come from the mipmap; a column whose points all share one y adds no span.
        if (range.Min != range.Max)
            lines.emplace_back(x, yPixel(range.Max), x, yPixel(range.Min));
        // The next column joins to this column's last point, not to its extreme, which keeps the
        // line in game order.
        previous = QPoint(x, yPixel(ys[end - 1]));
        previousRun = runs[end - 1];
        havePrevious = true;
        index = end;
    }
    if (havePrevious && index < series.Size() && runs[index] == previousRun) {
        // The line goes out to a point right of the shown range (clipped by the painter).
        lines.emplace_back(
            previous, QPoint(static_cast<int>(std::lround(map.XOf(series.Xs()[index]))), yPixel(ys[index])));
    }
    return lines;
}

TCoinChartDrawing MakeCoinChartDrawing(const TCoinChartData& data, QSize size,
                                       const TCoinChartLabelMetrics& metrics) {
    TCoinChartDrawing drawing;
    drawing.Size = size;
    const TCoinChartMapping map = CoinChartMapping(data, size, metrics);
    const QRect plot = map.Plot;
    drawing.Plot = plot;
    // The place of zero as a fraction from the plot top, clamped to 0 … 1 when zero lies outside
    // the coin axis.
    drawing.ZeroStop = std::clamp((map.YOf(0) - plot.top()) / std::max(1, plot.height()), 0.0, 1.0);

    // Coin axis: labels right-aligned left of the plot, grid lines across it.
    const std::int32_t coinSpan = map.CoinMax - map.CoinMin;
    const std::int32_t coinStep = LabelStep(coinSpan, plot.height(), metrics.LabelHeight * 2, 100);
    // Truncating division gives the multiple at or above a negative CoinMin (-1250 with step 500
    // starts at -1000) but below a positive one (1250 starts at 1000), which the check below
    // skips. The 64-bit counter keeps v += coinStep from overflowing.
    for (std::int64_t v = (map.CoinMin / coinStep) * static_cast<std::int64_t>(coinStep); v <= map.CoinMax;
         v += coinStep) {
        if (v < map.CoinMin)
            continue;
        const int y = static_cast<int>(std::lround(map.YOf(static_cast<double>(v))));
        drawing.GridLines.emplace_back(plot.left(), y, plot.right(), y);
        drawing.AxisLines.emplace_back(plot.left(), y, plot.left() + TickLength, y);
        drawing.Labels.push_back(
            {QRect(MarginLeft, y - metrics.LabelHeight / 2, metrics.CoinLabelWidth, metrics.LabelHeight),
             QString::number(v), 1});
        // One minor tick between labels.
        const int yMinor = static_cast<int>(std::lround(map.YOf(static_cast<double>(v) + coinStep / 2.0)));
        if (v + coinStep / 2 <= map.CoinMax)
            drawing.AxisLines.emplace_back(plot.left(), yMinor, plot.left() + TickLength / 2, yMinor);
    }

    // Game axis: labels every 500 games or a multiple of it, as far apart as they need.
    const std::int32_t gamesSpan = map.GamesMax - map.GamesMin;
    const int labelWidth = metrics.LabelHeight * 4;
    const std::int32_t gamesStep = LabelStep(gamesSpan, plot.width(), labelWidth, 500);
    // Rounds GamesMin up to a multiple of the step: 1200 with step 500 starts at 1500.
    for (std::int64_t g = (map.GamesMin + gamesStep - 1) / gamesStep * static_cast<std::int64_t>(gamesStep);
         g <= map.GamesMax; g += gamesStep) {
        const int x = static_cast<int>(std::lround(map.XOf(static_cast<double>(g))));
        drawing.GridLines.emplace_back(x, plot.top(), x, plot.bottom());
        drawing.AxisLines.emplace_back(x, plot.bottom(), x, plot.bottom() - TickLength);
        drawing.Labels.push_back(
            {QRect(x - labelWidth / 2, plot.bottom() + LabelGap, labelWidth, metrics.LabelHeight),
             QString::number(g), 0});
    }
    drawing.AxisLines.emplace_back(plot.left(), plot.top(), plot.left(), plot.bottom());
    drawing.AxisLines.emplace_back(plot.left(), plot.bottom(), plot.right(), plot.bottom());

    for (int s = 0; s < CoinChartSeriesCount; ++s)
        drawing.SeriesLines[static_cast<std::size_t>(s)] =
            DecimatedSeriesLines(data.Series(static_cast<TCoinChartSeries>(s)), map);
    return drawing;
}
