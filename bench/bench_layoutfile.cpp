// Loading a layout file: the built-in layout's document is parsed, brought into the program's
// form and applied to every item of the main display, as a load does without its splash
// pauses. The budget is 50 ms.
#include "benchapplication.h"
#include "layout/layoutfile.h"
#include "layout/layoutmodel.h"
#include "layout/ui/maindisplay.h"

#include <benchmark/benchmark.h>

#include <QGraphicsScene>

namespace {

void BM_LayoutFile_LoadDefaultAndApply(benchmark::State& state) {
    const TApplicationScope application;
    QGraphicsScene scene(0, 0, 760, 478);
    auto* display = new TMainDisplay(scene); // child of the scene
    TLayoutModel model;
    const QByteArray bytes = SerializeLayoutDocument(AppDefaultLayoutDocument());
    for (auto _ : state) {
        std::optional<TLayoutDocument> document = ParseLayoutDocument(bytes);
        model.ReplaceDocument(std::move(*document), QString());
        display->ApplyLayoutDocument(model.Document(), model.LayoutFolder());
    }
}
BENCHMARK(BM_LayoutFile_LoadDefaultAndApply)->Unit(benchmark::kMillisecond);

void BM_LayoutFile_ParseAndNormalize(benchmark::State& state) {
    TLayoutModel model;
    const QByteArray bytes = SerializeLayoutDocument(AppDefaultLayoutDocument());
    for (auto _ : state) {
        std::optional<TLayoutDocument> document = ParseLayoutDocument(bytes);
        model.ReplaceDocument(std::move(*document), QString());
    }
}
BENCHMARK(BM_LayoutFile_ParseAndNormalize)->Unit(benchmark::kMillisecond);

void BM_LayoutFile_Parse(benchmark::State& state) {
    const QByteArray bytes = SerializeLayoutDocument(AppDefaultLayoutDocument());
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseLayoutDocument(bytes));
}
BENCHMARK(BM_LayoutFile_Parse)->Unit(benchmark::kMillisecond);

void BM_LayoutFile_Save(benchmark::State& state) {
    const TLayoutDocument document = AppDefaultLayoutDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(SerializeLayoutDocument(document));
}
BENCHMARK(BM_LayoutFile_Save)->Unit(benchmark::kMillisecond);

} // namespace
