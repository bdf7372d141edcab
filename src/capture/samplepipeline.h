#pragma once

#include "capture/bonusdetection.h"
#include "capture/datacapturecore.h"
#include "capture/gamescoinscounting.h"

#include <cstdint>
#include <optional>
#include <span>

// The per-sample pipeline of the processing cycle: raw line change logging, per-line debouncing
// into the fixed pin word, the game start and payout waits, forced ON signals, and on a change
// of the fixed pin word the coin and game counting, bonus detection and the bonus jobs. It allocates nothing
// per sample; a sample without any line activity costs a few comparisons. Main thread only.
class TSamplePipeline {
public:
    // Edges per line and game are counted up to this.
    static constexpr std::uint8_t SignalChangeCountCap = 200;

    TSamplePipeline(TDataCaptureCore& core, TGamesCoinsCounting& counting, TBonusDetection& bonusDetection)
        : Core(core), Counting(counting), BonusDetection(bonusDetection) {}

    // Runs the samples through the pipeline, oldest first. Returns why it stopped early when a
    // log became full; the samples after that point are dropped.
    std::optional<TDataCaptureStopReason> Process(std::span<const std::uint8_t> samples);

private:
    void RawPinDataChanged(std::uint8_t rawData);
    // The new fixed pin word for rawData; lines whose raw state differs from their fixed state,
    // or whose debounce count runs, are visited.
    std::uint16_t DebounceLines(std::uint8_t rawData, std::uint8_t differingLines);
    bool IsOffAccepted(int line) const;
    std::optional<TDataCaptureStopReason> PinDataChanged(std::uint8_t rawData, std::uint16_t newPinData);
    // Lines whose debounce count is not 0, taken from the counts themselves, since a snapshot or
    // a reset may have changed them between two calls.
    std::uint8_t PendingLinesFromCounts() const;

    TDataCaptureCore& Core;
    TGamesCoinsCounting& Counting;
    TBonusDetection& BonusDetection;
    std::uint8_t PendingLines = 0;
};
