// The main display under a full processing cycle: every one of the 46 counters takes a new value
// and the scene is repainted, as the view does after a cycle. The frame budget is 16 ms.
#include "benchapplication.h"
#include "layout/layoutinventory.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/maindisplay.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <optional>

namespace {

class TDisplayBench {
public:
    TDisplayBench() : Scene(0, 0, 760, 478), Frame(760, 478, QImage::Format_ARGB32_Premultiplied) {
        Display = new TMainDisplay(Scene); // child of the scene
        Display->ApplyAppDefaultLayout();
        // Show every counter, the hidden sub counter ratios included.
        for (const TCounterInventoryEntry& entry : CounterInventory())
            Display->Counter(entry.Item).setVisible(true);
    }

    // One processing cycle's worth of changes: every counter gets a different value.
    void ChangeAllCounters(int step) {
        for (const TCounterInventoryEntry& entry : CounterInventory()) {
            TFPCounter& counter = Display->Counter(entry.Item);
            if (entry.Family == TLayoutSectionFamily::lsfRatio)
                counter.SetRatioCounterValue(100.0f + static_cast<float>(step % 997) * 0.37f);
            else
                counter.SetCounterIntValue(step * 7 + EnumIndex(entry.Item));
        }
    }

    void Repaint() {
        QPainter painter(&Frame);
        Scene.render(&painter, QRectF(Frame.rect()), Scene.sceneRect());
    }

    QGraphicsScene Scene;
    TMainDisplay* Display = nullptr;
    QImage Frame;
};

void BM_Display_AllCountersChangeAndRepaint(benchmark::State& state) {
    const TApplicationScope application;
    TDisplayBench bench;
    int step = 0;
    for (auto _ : state) {
        bench.ChangeAllCounters(++step);
        bench.Repaint();
        benchmark::DoNotOptimize(bench.Frame.constBits());
    }
}
BENCHMARK(BM_Display_AllCountersChangeAndRepaint)->Unit(benchmark::kMillisecond);

void BM_Display_AllCountersChange(benchmark::State& state) {
    const TApplicationScope application;
    TDisplayBench bench;
    int step = 0;
    for (auto _ : state)
        bench.ChangeAllCounters(++step);
}
BENCHMARK(BM_Display_AllCountersChange)->Unit(benchmark::kMillisecond);

void BM_Display_Repaint(benchmark::State& state) {
    const TApplicationScope application;
    TDisplayBench bench;
    bench.ChangeAllCounters(1);
    for (auto _ : state) {
        bench.Repaint();
        benchmark::DoNotOptimize(bench.Frame.constBits());
    }
}
BENCHMARK(BM_Display_Repaint)->Unit(benchmark::kMillisecond);

} // namespace
