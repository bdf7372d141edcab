#pragma once

#include "capture/capturelogs.h"
#include "capture/counterdisplaystate.h"
#include "capture/datacapturestate.h"
#include "capture/logrecords.h"

#include <cstdint>
#include <vector>

class TAppStatus;
class TDataCaptureListener;
class TMessagePresenter;

enum class TResetQuestion { WithoutQuestion, AskUser };

// The capture engine: owns the live counter records, the engine state words, the pin decoding
// state, the logs and the display state of the bonus counter items, and reports every change
// through TDataCaptureListener. Main thread only.
class TDataCapture {
public:
    // Samples after a game start during which no new game can start (one second).
    static constexpr std::int32_t DefaultDetectLimit_NextGameStart = 1170;

    // Both services must outlive the engine.
    TDataCapture(TMessagePresenter& messagePresenter, TAppStatus& appStatus);
    TDataCapture(const TDataCapture&) = delete;
    TDataCapture& operator=(const TDataCapture&) = delete;

    // Listeners are not owned; a listener removes itself before it goes away. Removing while
    // being told is allowed.
    void AddListener(TDataCaptureListener* listener);
    void RemoveListener(TDataCaptureListener* listener);

    // Resets the counters, the state words, the pin decoding state, the logs and the counter
    // display state. With AskUser the user confirms first; false only when the user declines,
    // and then nothing has changed.
    bool DataReset(TResetQuestion question);

    // Fills the snapshot from the live state. Bytes 176-199 and the paddings are left as the
    // caller's buffer holds them.
    void SaveNowDataCaptureStatusToBuffer(TDataCaptureNowStatus_NEW_c1& status) const;
    // Whether the snapshot's log positions lie inside the logs.
    static bool IsNowDataCaptureStatusUsable(const TDataCaptureNowStatus_NEW_c1& status);
    // Restores the live state from a snapshot after the logs were loaded; the carry-over record
    // is not part of it. Returns false and changes nothing when the snapshot is not usable. The
    // caller renews the counter items (CounterValueAllRenew) once every part is loaded.
    bool LoadNowDataCaptureStatusFromBuffer(const TDataCaptureNowStatus_NEW_c1& status);

    // Tells every counter item and the items built from the counters to show the live values.
    void CounterValueAllRenew();
    // Shows Value on bonus counter BonusIndex + 1 (0-5); the caller has stored it already.
    void BonusValueSetNewValue(int BonusIndex, std::int32_t Value);
    void BonusChainNowCountSetValue(std::int32_t Value);
    void BonusChainBestCountSetValue(std::int32_t Value);

    // Display state of the bonus counter and chain items.
    const TCounterDisplayState& CounterDisplayState(TCounterDisplayItem item) const;
    void SetCounterBlinkMode(TCounterDisplayItem item, TCounterBlinkType blinkType, std::int32_t blinkCount);
    void SetCounterImageType(TCounterDisplayItem item, TCounterImageType imageType);

    const TDataCaptureLiveValues& Values() const { return LiveValues; }
    TDataCaptureLiveValues& Values() { return LiveValues; }
    const TPinDecodingState& PinState() const { return PinDecoding; }
    TPinDecodingState& PinState() { return PinDecoding; }
    const TCaptureLogs& Logs() const { return CaptureLogs; }
    TCaptureLogs& Logs() { return CaptureLogs; }

    std::int32_t DetectLimit_NextGameStart() const { return workDetectLimit_NextGameStart; }

private:
    void ResetCounterRecords();
    void ResetPinDecodingState();
    void ResetLogs();
    void ResetCounterDisplayStates();
    void BonusRatioReCalcAll();

    template <typename TMethod, typename... TArgs> void Notify(TMethod method, const TArgs&... args);

    TMessagePresenter& MessagePresenter;
    TAppStatus& AppStatus;
    std::vector<TDataCaptureListener*> Listeners;
    int NotifyDepth = 0;

    TDataCaptureLiveValues LiveValues;
    TPinDecodingState PinDecoding;
    TCaptureLogs CaptureLogs;
    TCounterDisplayStates CounterDisplayStates{};
    std::int32_t workDetectLimit_NextGameStart = DefaultDetectLimit_NextGameStart;
};
