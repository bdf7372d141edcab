#pragma once

#include "capture/capturelogwriter.h"
#include "capture/datacapturecore.h"

#include <cstdint>

// Whether the engine can go on with the samples it was given.
enum class TCaptureContinuation { Continue, StopCapture };

// Turns the ON edges of the coin lines into games, coin totals, the per-game payout, the coin
// extremes and the carry-over bookkeeping at game starts, and decides which games counters a
// game counts into while a bonus runs. Main thread only.
class TGamesCoinsCounting {
public:
    // Payout window: samples after an OUT pulse during which the payout still runs.
    static constexpr std::int32_t PayoutWaitSamples = SamplesPerHalfSecond;
    TGamesCoinsCounting(TDataCaptureCore& core, TCaptureLogWriter& logWriter)
        : Core(core), LogWriter(logWriter) {}

    // The coin edges of one pin change: newPinData is the new fixed pin word, changedLines the
    // lines that changed against the previous one, rawData the sample. StopCapture when the
    // game this change started does not fit the games log any more.
    TCaptureContinuation CountCoinEdges(std::uint16_t newPinData, std::uint16_t changedLines,
                                        std::uint8_t rawData);

    // The payout window ran out: a payout that began in an earlier game is settled now.
    void LatePayoutSettlement();

private:
    TCaptureContinuation GameStart(std::uint8_t rawData);
    void CarryOverAtGameStart();
    TGameStartCounts CountGames();
    void CountModeTotal();
    void UpdateSignalOFFHoldCounts(std::uint8_t rawData);
    void CoinIn();
    void CoinOut();
    // The coin items after an IN or OUT edge; updates the extremes and the best carry-over.
    TCoinDisplayValues UpdateCoinDisplay();

    TDataCaptureCore& Core;
    TCaptureLogWriter& LogWriter;
};
