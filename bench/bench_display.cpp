// The main display under a full processing cycle: every one of the 46 counters takes a new value
// and the scene is repainted, as the view does after a cycle. The frame budget is 16 ms.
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

// Widgets need an application object; the benchmarks run without a display. The object lives
// for one benchmark run, so that it is gone before Qt's own statics at exit.
class TApplicationScope {
public:
    TApplicationScope() {
        if (QCoreApplication::instance() != nullptr)
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        App.emplace(Argc, Argv);
    }

private:
    static inline int Argc = 1;
    static inline char Name[] = "rora-bench";
    static inline char* Argv[] = {Name, nullptr};
    std::optional<QApplication> App;
};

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
