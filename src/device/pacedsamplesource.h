#pragma once

#include "device/keptsamplegenerator.h"
#include "device/samplesource.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// Plays a stream of kept samples as if the interface sampled it: in real time (times a speed
// factor), each kept sample repeated 16 times as the chip's raw bytes. Byte counts come in whole
// groups of 16, so the sampling thread keeps every sample. When the reader falls far behind, the
// backlog is not built up: the played time slows down instead.
// Threads: constructed on the main thread; GetStatus() and Read() by the sampling thread only.
class TPacedSampleSource : public TSampleSource {
public:
    using TClock = std::function<std::chrono::steady_clock::time_point()>;

    // Most samples waiting at once, so that one read stays below the sampling thread's limit.
    static constexpr int64_t MaxPendingSamples = 0x40000 / 16 - 1;

    // `speed` > 0 multiplies the real rate; the clock defaults to the steady clock.
    TPacedSampleSource(std::unique_ptr<TKeptSampleGenerator> generator, double speed, TClock clock = {});

    TSampleSourceStatus GetStatus(uint32_t& rxBytes) override;
    uint32_t Read(std::span<uint8_t> out) override;

private:
    std::unique_ptr<TKeptSampleGenerator> Generator;
    double Speed = 1.0;
    TClock Clock;
    std::chrono::steady_clock::time_point StartTime;
    int64_t Scheduled = 0; // samples accounted for since the start (played or skipped)
    std::vector<uint8_t> Staged;
    size_t StagedCount = 0;
    size_t RawReadPosition = 0; // raw bytes of the staged samples already read
    bool Ended = false;
};
