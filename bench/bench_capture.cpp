// Throughput of the capture engine's sample pipeline, in samples per second, fed in processing
// cycles of 234 samples as the 200 ms timer feeds it. The device delivers 1170 samples a second,
// so "x_real_time" is how many times faster than real time the pipeline runs.

#include "../tests/capture/pinstreambuilder.h" // the stream builder the capture tests use
#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "machineconfig/machineconfigfile.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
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

constexpr std::size_t CycleSamples = 234;
constexpr double SamplesPerSecond = 1170.0;
constexpr int BigPin = 3;
constexpr int RegPin = 4;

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
    TBenchEngine() {
        TXMLMachineConfigSetting config;
        config.UsableMachineConfigFile = true;
        config.BonusPinSetting[bstSignalType1].UsePinIndex = 0;
        config.BonusPinSetting[bstSignalType2].UsePinIndex = 1;
        config.BonusPinSetting[bstSignalType3].UsePinIndex = 5;
        Engine.LoadDataCaptureMachineConfigFromBytes(SerializeMachineConfig(config));
    }

    TSilentMessagePresenter Presenter;
    TAppStatus Status;
    TDataCapture Engine{Presenter, Status};
};

// A small fixed-seed generator, so every run plays the same session.
class TSessionRandom {
public:
    std::uint32_t Next(std::uint32_t bound) {
        State = State * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(State >> 33) % bound;
    }

private:
    std::uint64_t State = 0x5EED;
};

// About two hours of play: three coins a game, small payouts in a third of the games, and now
// and then a BIG (lamp on pin 3 for 30 paying games) or a REG (pin 4, 10 games).
std::vector<std::uint8_t> RealisticSession() {
    TSessionRandom random;
    TPinStreamBuilder stream;
    constexpr int Games = 1800;
    int bonusGamesLeft = 0;
    int bonusPin = 0;
    for (int game = 0; game < Games; ++game) {
        if (bonusGamesLeft == 0 && random.Next(120) == 0) {
            bonusPin = random.Next(3) == 0 ? RegPin : BigPin;
            bonusGamesLeft = bonusPin == BigPin ? 30 : 10;
            stream.Hold(bonusPin, TPinStreamBuilder::TLine::ON);
        }
        int payout = 0;
        if (bonusGamesLeft > 0)
            payout = 15;
        else if (random.Next(3) == 0)
            payout = 2 + static_cast<int>(random.Next(14));
        PlayGame(stream, 3, payout, 4800 + random.Next(2400));
        if (bonusGamesLeft > 0 && --bonusGamesLeft == 0)
            stream.Hold(bonusPin, TPinStreamBuilder::TLine::OFF);
    }
    return stream.Data();
}

void RunCycles(TDataCapture& engine, std::span<const std::uint8_t> samples) {
    for (std::size_t offset = 0; offset < samples.size(); offset += CycleSamples)
        engine.processSamples(samples.subspan(offset, std::min(CycleSamples, samples.size() - offset)));
}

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
    static const std::vector<std::uint8_t> session = RealisticSession();
    RunSession(state, session);
}
BENCHMARK(BM_Capture_RealisticStream)->Unit(benchmark::kMillisecond);

} // namespace
