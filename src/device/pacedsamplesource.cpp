/*
 * Paces a kept-sample generator by the clock. Each status poll works out how many samples are due
 * since the start, stages that many, and reports each as 16 raw bytes; Read() expands the staged
 * samples back into raw bytes. Samples beyond the staging room are counted in Scheduled but not
 * generated, which is how the played time falls behind.
 */
#include "device/pacedsamplesource.h"

#include "device/devicetypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// A speed that is zero, negative, NaN or infinite falls back to 1.0.
TPacedSampleSource::TPacedSampleSource(std::unique_ptr<TKeptSampleGenerator> generator, double speed,
                                       TClock clock)
    : Generator(std::move(generator)), Speed(speed > 0.0 && std::isfinite(speed) ? speed : 1.0),
      Clock(clock ? std::move(clock) : TClock([] { return std::chrono::steady_clock::now(); })),
      StartTime(Clock()), Staged(static_cast<size_t>(MaxPendingSamples), 0) {}

TSampleSourceStatus TPacedSampleSource::GetStatus(uint32_t& rxBytes) {
    // Drop the samples read completely; keep a partly read one in front.
    const size_t consumed = RawReadPosition / DeviceRate::Decimation;
    if (consumed > 0) {
        std::memmove(Staged.data(), Staged.data() + consumed, StagedCount - consumed);
        StagedCount -= consumed;
        RawReadPosition -= consumed * DeviceRate::Decimation;
    }

    const std::chrono::duration<double> elapsed = Clock() - StartTime;
    // Example: 2.5 s at speed 2 gives floor(2.5 × 1170 × 2) = 5850 samples due.
    const int64_t due =
        static_cast<int64_t>(std::floor(elapsed.count() * DeviceRate::KeptSamplesPerSecond * Speed));
    int64_t fresh = due - Scheduled;
    const int64_t room = MaxPendingSamples - static_cast<int64_t>(StagedCount);
    if (fresh > room) {
        Scheduled += fresh - room;
        fresh = room;
    }
    if (fresh > 0) {
        Scheduled += fresh;
        if (!Ended) {
            const std::span<uint8_t> target =
                std::span(Staged).subspan(StagedCount, static_cast<size_t>(fresh));
            const size_t made = Generator->Generate(target);
            StagedCount += made;
            Ended = made < target.size();
        }
    }
    // Counted in raw bytes, so 3 staged samples with 20 bytes already read report 3 × 16 − 20 =
    // 28.
    rxBytes = static_cast<uint32_t>(StagedCount * DeviceRate::Decimation - RawReadPosition);
    return TSampleSourceStatus::Ok;
}

uint32_t TPacedSampleSource::Read(std::span<uint8_t> out) {
    const size_t available = StagedCount * DeviceRate::Decimation - RawReadPosition;
    const size_t n = std::min(out.size(), available);
    for (size_t i = 0; i < n; ++i)
        out[i] = Staged[(RawReadPosition + i) / DeviceRate::Decimation];
    RawReadPosition += n;
    return static_cast<uint32_t>(n);
}
