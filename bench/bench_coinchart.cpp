// The coin chart under a full session of 1,000,000 games: a redraw of the chart at 760 × 200
// (one column summary per pixel from the min/max mipmaps), and one game added while the coin
// chart window is open and follows the main chart.
#include "benchapplication.h"
#include "layout/ui/formcoinchart.h"
#include "layout/ui/fpcoinchart.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr std::int32_t SessionGames = 1'000'000;

// A wandering coin difference with bonuses every few hundred games.
void PlaySession(TFPCoinChart& chart, std::int32_t games) {
    chart.ChartCoinNowUpdating(true);
    std::int32_t in = 0;
    std::int32_t out = 0;
    for (std::int32_t g = 1; g <= games; ++g) {
        const bool big = g % 400 < 25;
        in += 3;
        out += big ? 14 : ((g * 7) % 11 == 0 ? 10 : (g % 3 == 0 ? 3 : 0));
        chart.ChartAddData(big ? 1 : 0, g, in, out);
    }
    chart.ChartCoinNowUpdating(false);
}

void BM_CoinChart_Redraw_760x200_1000000Games(benchmark::State& state) {
    const TApplicationScope application;
    TFPCoinChart chart;
    PlaySession(chart, SessionGames);
    chart.SetMachinePayoutRatioValue(0, 97.5f);
    chart.ChangeMachinePayoutRatioIndex(0);
    TCoinChartLooks looks = chart.Looks();
    looks.UseHighLowColorBG = true;
    chart.ApplyLooks(looks);
    QImage picture(760, 200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&picture);
        PaintCoinChart(painter, chart.Data(), chart.Looks(), picture.size(), chart.ChartAxisFont());
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_CoinChart_Redraw_760x200_1000000Games)->Unit(benchmark::kMillisecond);

void BM_CoinChart_AddOneGame_WindowOpen_1000000Games(benchmark::State& state) {
    const TApplicationScope application;
    TFPCoinChart chart;
    TForm_CoinChart window(chart);
    window.show();
    PlaySession(chart, SessionGames);
    std::int32_t g = SessionGames;
    std::int32_t in = SessionGames * 3;
    for (auto _ : state) {
        ++g;
        in += 3;
        chart.ChartAddData(0, g, in, in - 1000);
    }
    window.hide();
}
BENCHMARK(BM_CoinChart_AddOneGame_WindowOpen_1000000Games)->Unit(benchmark::kMicrosecond);

} // namespace
