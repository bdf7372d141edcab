#pragma once

#include "capture/capturelogs.h"
#include "capture/capturesignalsetup.h"
#include "capture/counterdisplaystate.h"
#include "capture/datacaptureclock.h"
#include "capture/datacapturenotifier.h"
#include "capture/datacapturestate.h"
#include "capture/gameslogmemo.h"
#include "capture/pinstatechangelog.h"
#include "machineconfig/machineconfigsetting.h"

#include <cstdint>

// The state the parts of the capture engine share: the live records, the pin decoding state,
// the logs, the configuration in force and the listeners. The engine (TDataCapture) owns the one
// instance and hands it to its parts; nothing else holds it.
struct TDataCaptureCore {
    TDataCaptureLiveValues LiveValues;
    TPinDecodingState PinDecoding;
    TSignalOFF_HoldGamesCount SignalOFF_HoldGamesCount;
    TCaptureLogs CaptureLogs;
    TPinStateChangeLog PinStateChangeLog;

    TXMLMachineConfigSetting DataCaptureMachineConfig;
    TCaptureSignalSetup SignalSetup;
    // Bonus signals forced ON from the pin monitor (1 BIG, 2 REG, 4 ART) and the lines they clear.
    std::uint16_t workBonusFlagForcedOn = 0;
    std::uint16_t ForcedOnLineMask = 0;
    TGamesLogMemoSetting GamesLogMemoSetting;
    // Display state of the bonus counter and chain items.
    TCounterDisplayStates CounterDisplayStates{};

    TDataCaptureNotifier Notifier;
    const TDataCaptureClock* Clock = nullptr;

    // Samples processed since the engine was created; the clock's time base.
    std::int64_t SampleIndex = 0;
    // The sample whose pin change is being handled: its fixed pin word and its raw word.
    std::uint16_t SamplePinData = PinWord_AllOFF;
    std::uint8_t SampleRawData = 0xFF;

    double Now() const { return Clock->Now(SampleIndex); }

    // Adds a pin state change log entry and tells the log window.
    void AddPinStateChange(std::int32_t allStartGames, std::int32_t totalGames, std::uint16_t changeCode) {
        if (PinStateChangeLog.Add(allStartGames, totalGames, changeCode))
            Notifier.Notify(&TDataCaptureListener::OnPinStateChangeLogAdded, PinStateChangeLog.Count());
    }

    // Sets an item's blink mode; like the item itself, the state runs its first step at once.
    void SetCounterBlinkMode(TCounterDisplayItem item, TCounterBlinkType blinkType, std::int32_t blinkCount);
    void SetCounterImageType(TCounterDisplayItem item, TCounterImageType imageType);
    // Shows Value on bonus counter BonusIndex + 1 (0-5), then recomputes the ratios.
    void BonusValueSetNewValue(int BonusIndex, std::int32_t Value);
    // Recomputes the six bonus ratios and the two combined ratios and hands them to the display.
    void BonusRatioReCalcAll();
    void BonusChainNowCountSetValue(std::int32_t Value);
    void BonusChainBestCountSetValue(std::int32_t Value);
};
