/*
 * Turns blocks of 8-bit line samples into fixed pin words and game events. Process walks the
 * samples in order. A raw change is reported and, while raw recording is on, logged per line.
 * Lines that differ or are still counting are debounced into the fixed word, and the game start
 * and payout waits tick down. A changed fixed word goes to PinDataChanged, which counts edges and
 * coins, runs bonus detection and notifies listeners. PendingLines carries the lines whose
 * debounce count is running, so a quiet sample skips debouncing altogether.
 */
#include "capture/samplepipeline.h"

#include <bit>

namespace {
constexpr std::uint8_t PinLinesMask = 0xFF;
// Raw changes are logged for pins 3 to 8 (lines 2 to 7); the coin lines have their own entries.
constexpr int FirstLoggedLine = 2;
// Lines below this one are the coin lines, and IsOffAccepted always lets them turn OFF.
constexpr int FirstBonusLine = 2;
constexpr std::uint8_t LineBit(int line) {
    return static_cast<std::uint8_t>(1U << line);
}
} // namespace

std::optional<TDataCaptureStopReason> TSamplePipeline::Process(std::span<const std::uint8_t> samples) {
    TDataCaptureLiveValues& v = Core.LiveValues;
    TPinDecodingState& pins = Core.PinDecoding;
    PendingLines = PendingLinesFromCounts();

    // Core.SampleIndex is written only when the fixed word changes and after the loop, so during
    // PinDataChanged it holds the index of the sample being handled.
    const std::int64_t firstSampleIndex = Core.SampleIndex;
    const std::uint8_t* const data = samples.data();
    const std::size_t count = samples.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t raw = data[i];
        if (raw != pins.LastPinData_USBOriginalData)
            RawPinDataChanged(raw);

        std::uint16_t pinData = pins.LastPinData;
        const auto differing = static_cast<std::uint8_t>(raw ^ pinData);
        // Without a differing line or a running count, pinData stays the last fixed word.
        if ((differing | PendingLines) != 0)
            pinData = DebounceLines(raw, differing);

        if (v.NextGameStartWaitCount > 0)
            --v.NextGameStartWaitCount;
        // Late payout coins are settled on the sample where the wait reaches 0. For example, a
        // wait of 3 settles on the third sample after this point.
        if (v.PayoutWaitCount > 0 && --v.PayoutWaitCount == 0)
            Counting.LatePayoutSettlement();
        // This is checked after the decrement, so the coin-in notice comes once, on the sample
        // that takes the wait from 2 to 1.
        if (v.NextGameStartWaitCount == 1)
            Core.Notifier.Notify(&TDataCaptureListener::OnGameCoinInFinished, v.CoinsValue.TotalCoinIn);

        // Forced lines are cleared to 0, the ON level, after debouncing, so they read ON whatever
        // the raw line does.
        pinData &= static_cast<std::uint16_t>(~Core.ForcedOnLineMask);
        if (pinData == pins.LastPinData)
            continue;
        Core.SampleIndex = firstSampleIndex + static_cast<std::int64_t>(i);
        if (const std::optional<TDataCaptureStopReason> stop = PinDataChanged(raw, pinData)) {
            // On a stop, the index points past the sample that caused it, so the dropped samples
            // are exactly the ones left in the block.
            Core.SampleIndex = firstSampleIndex + static_cast<std::int64_t>(i) + 1;
            return stop;
        }
    }
    Core.SampleIndex = firstSampleIndex + static_cast<std::int64_t>(count);
    return std::nullopt;
}

void TSamplePipeline::RawPinDataChanged(std::uint8_t rawData) {
    TPinDecodingState& pins = Core.PinDecoding;
    const auto changed = static_cast<std::uint8_t>(rawData ^ pins.LastPinData_USBOriginalData);
    pins.LastPinData_USBOriginalData = rawData;
    Core.Notifier.Notify(&TDataCaptureListener::OnPinMonitorRawData, rawData);
    // Listeners hear of every raw change, but the log gets entries only while raw recording is on.
    if (Core.PinStateChangeLog.RawPinSignalRecording() == TRawPinSignalRecording::Off)
        return;
    const TGamesValue& games = Core.LiveValues.GamesValue;
    for (int line = FirstLoggedLine; line < PinCount; ++line) {
        if ((changed & LineBit(line)) == 0)
            continue;
        const auto pinNo = static_cast<std::uint16_t>(line + 1);
        const std::uint16_t base = (rawData & LineBit(line)) == 0 ? PinStateChangeCode::RawPinONBase
                                                                  : PinStateChangeCode::RawPinOFFBase;
        Core.AddPinStateChange(games.Total_AllStartGames, games.Total_TotalGames,
                               static_cast<std::uint16_t>(base + pinNo));
    }
}

std::uint8_t TSamplePipeline::PendingLinesFromCounts() const {
    std::uint8_t pending = 0;
    for (int line = 0; line < PinCount; ++line) {
        if (Core.PinDecoding.PinDataDelayChangeCount[static_cast<std::size_t>(line)].ChangeCount != 0)
            pending |= LineBit(line);
    }
    return pending;
}

bool TSamplePipeline::IsOffAccepted(int line) const {
    const TCaptureSignalSetup& setup = Core.SignalSetup;
    // Outside expert mode, and on the coin lines, OFF is always accepted.
    if (!setup.ExpertMode || line < FirstBonusLine)
        return true;
    // In expert mode a bonus line turns OFF only under its signal's rule; other lines keep
    // their state.
    const int type = setup.ExpertOffSignalType[static_cast<std::size_t>(line)];
    if (type < 0)
        return false;
    const std::int32_t detectType = setup.ExpertOffDetectType[static_cast<std::size_t>(type)];
    // Detect type 0 accepts OFF at once. Type 1 accepts it only while the signal's hold count is
    // 0. Any other type refuses it.
    return detectType == 0 || (detectType == 1 && Core.SignalOFF_HoldGamesCount.Hold(type) == 0);
}

std::uint16_t TSamplePipeline::DebounceLines(std::uint8_t rawData, std::uint8_t differingLines) {
    TPinDecodingState& pins = Core.PinDecoding;
    std::uint16_t pinData = pins.LastPinData;
    // Lines that are still counting are visited too, so a line whose raw state went back to its
    // fixed state gets its count reset.
    auto visit = static_cast<std::uint8_t>(differingLines | PendingLines);
    std::uint8_t pending = 0;
    while (visit != 0) {
        // Takes the set bits lowest first, clearing each one as it is taken.
        const int line = std::countr_zero(visit);
        const std::uint8_t bit = LineBit(line);
        visit = static_cast<std::uint8_t>(visit & (visit - 1));
        TPinDataDelayChangeCount& delay = pins.PinDataDelayChangeCount[static_cast<std::size_t>(line)];
        if ((differingLines & bit) == 0) {
            // Raw and fixed agree again: a flicker restarts the count.
            delay.ChangeCount = 0;
            continue;
        }
        // The count stops at PinDelayCountCap instead of wrapping.
        if (delay.ChangeCount < PinDelayCountCap)
            ++delay.ChangeCount;
        if ((rawData & bit) == 0) {
            // A line turns ON only after more than DelayON differing samples in a row. For
            // example, with DelayON 2 the count reaches 3, and the line turns ON, on the third
            // sample.
            if (delay.ChangeCount > delay.DelayON) {
                delay.ChangeCount = 0;
                pinData = static_cast<std::uint16_t>(pinData & ~bit);
            }
        } else if (delay.ChangeCount > delay.DelayOFF && IsOffAccepted(line)) {
            delay.ChangeCount = 0;
            pinData = static_cast<std::uint16_t>(pinData | bit);
        }
        if (delay.ChangeCount != 0)
            pending |= bit;
    }
    PendingLines = pending;
    return pinData;
}

std::optional<TDataCaptureStopReason> TSamplePipeline::PinDataChanged(std::uint8_t rawData,
                                                                      std::uint16_t newPinData) {
    TDataCaptureLiveValues& v = Core.LiveValues;
    TPinDecodingState& pins = Core.PinDecoding;
    const auto changedLines = static_cast<std::uint16_t>(pins.LastPinData ^ newPinData);
    Core.SamplePinData = newPinData;
    Core.SampleRawData = rawData;

    v.UnsavedGamesDataLog = true;
    for (std::uint8_t lines = changedLines & PinLinesMask; lines != 0; lines = lines & (lines - 1)) {
        std::uint8_t& edges =
            pins.SignalChangeCount.ChangeCount[static_cast<std::size_t>(std::countr_zero(lines))];
        // Each edge of each changed line is counted, and the count stops at SignalChangeCountCap
        // so the byte never wraps.
        if (edges < SignalChangeCountCap)
            ++edges;
    }

    // Coin counting runs only when a coin line changed. A full games log stops here, before bonus
    // detection and before the new word is stored.
    if ((changedLines & CoinLinesMask) != 0 &&
        Counting.CountCoinEdges(newPinData, changedLines, rawData) == TCaptureContinuation::StopCapture)
        return TDataCaptureStopReason::GamesLogFull;

    const std::uint16_t fixedSignalData = BonusDetection.ComposeFixedSignalData(newPinData);
    // The re-check after a bonus end may set a bonus line OFF again, so that it turns ON afresh.
    std::uint16_t pinData = newPinData;
    BonusDetection.DetectBonusSignals(fixedSignalData, pinData);
    BonusDetection.BonusFlagFollowUps();

    if (fixedSignalData != pins.LastFixedSignalData)
        Core.Notifier.Notify(&TDataCaptureListener::OnPinMonitorFixedSignal, fixedSignalData);
    if (v.NowBonusFlag != v.LastBonusFlag)
        Core.Notifier.Notify(&TDataCaptureListener::OnPinMonitorBonusFlag, v.NowBonusFlag);

    // These are stored after the notices, which compare against the previous values.
    pins.LastPinData = pinData;
    pins.LastPinData_Backup = rawData;
    pins.LastFixedSignalData = fixedSignalData;
    v.LastBonusFlag = v.NowBonusFlag;

    // Checked last, so this sample's state is already stored when the capture stops.
    if (Core.CaptureLogs.BonusLogDataCount > TCaptureLogs::BonusLogDataCaptureLimitCount)
        return TDataCaptureStopReason::BonusLogFull;
    return std::nullopt;
}
