// Throughput of the capture engine's sample pipeline, in samples per second, fed in processing
// cycles of 234 samples as the 200 ms timer feeds it. The device delivers 1170 samples a second,
// so "x_real_time" is how many times faster than real time the pipeline runs.

#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "playedsession.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

// Counts every allocation of the program, so the benchmark can show that the pipeline makes
// none per sample.
namespace {
std::atomic<std::uint64_t> AllocationCount{0};
}

void* operator new(std::size_t size) {
    AllocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace {

using PlayedSession::RunCycles;
using PlayedSession::SamplesPerSecond;

class TSilentMessagePresenter : public TMessagePresenter {
public:
    int ShowMyMsgDialog(TMsgDialogType, const QString&, const QString&) override {
        return TMsgDialogResult::No;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString&, const QString&) override {}
    void CloseMyMsgDialog() override {}
};

// An engine with a configuration of BIG on pin 3 and REG on pin 4.
struct TBenchEngine {
    TBenchEngine() { Engine.LoadDataCaptureMachineConfigFromBytes(PlayedSession::BigRegMachineConfig()); }

    TSilentMessagePresenter Presenter;
    TAppStatus Status;
    TDataCapture Engine{Presenter, Status};
};

void RunSession(benchmark::State& state, const std::vector<std::uint8_t>& samples) {
    TBenchEngine bench;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Every pass plays the session from a reset, so the logs never fill up.
        state.PauseTiming();
        bench.Engine.DataReset(TResetQuestion::WithoutQuestion);
        const std::uint64_t before = AllocationCount.load(std::memory_order_relaxed);
        state.ResumeTiming();
        RunCycles(bench.Engine, samples);
        allocations += AllocationCount.load(std::memory_order_relaxed) - before;
    }
    const auto processed = static_cast<double>(state.iterations()) * static_cast<double>(samples.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(processed));
    state.counters["x_real_time"] =
        benchmark::Counter(processed / SamplesPerSecond, benchmark::Counter::kIsRate);
    state.counters["allocs_per_Msample"] = static_cast<double>(allocations) / processed * 1e6;
    state.counters["games"] = bench.Engine.Values().GamesValue.Total_AllStartGames;
}

void BM_Capture_IdleLines(benchmark::State& state) {
    static const std::vector<std::uint8_t> idle(static_cast<std::size_t>(SamplesPerSecond * 3600), 0xFF);
    RunSession(state, idle);
}
BENCHMARK(BM_Capture_IdleLines)->Unit(benchmark::kMillisecond);

void BM_Capture_RealisticStream(benchmark::State& state) {
    // About two hours of play.
    static const std::vector<std::uint8_t> session = PlayedSession::Samples(1800, 120);
    RunSession(state, session);
}
BENCHMARK(BM_Capture_RealisticStream)->Unit(benchmark::kMillisecond);

} // namespace
