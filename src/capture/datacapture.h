#pragma once

#include "capture/bonusdetection.h"
#include "capture/capturelogs.h"
#include "capture/capturelogwriter.h"
#include "capture/counterderivedvalues.h"
#include "capture/counterdisplaystate.h"
#include "capture/datacapturecore.h"
#include "capture/datacapturerestore.h"
#include "capture/datacapturestate.h"
#include "capture/gamescoinscounting.h"
#include "capture/logrecords.h"
#include "capture/samplepipeline.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

class TAppStatus;
class TDataCaptureListener;
class TMessagePresenter;
struct TMachineConfigReadError;

enum class TResetQuestion { WithoutQuestion, AskUser };

// The counters the user may overwrite by hand (the counter value change window).
struct TCounterValuesChange {
    std::int32_t Total_TotalGames = 0;
    std::int32_t NowGames_Games1st = 0;
    std::int32_t NowGames_Games2nd = 0;
    // As in TBonusValue: entries 0-5 are bonus counters 1-6.
    std::array<std::int32_t, 8> BonusCount{};
};

enum class TProcessSamplesResult {
    Completed,
    // A log became full: capture was asked to stop and the remaining samples were dropped.
    CaptureStopped,
};

// The capture engine: owns the live counter records, the engine state words, the pin decoding
// state, the logs, the pin state change log, the machine configuration in force and the display
// state of the bonus counter items; runs the samples through the pipeline and reports every
// change through TDataCaptureListener. Plain C++ without an event loop. Main thread only.
class TDataCapture {
public:
    // Samples after a game start during which no new game can start (one second).
    static constexpr std::int32_t DefaultDetectLimit_NextGameStart = SamplesPerSecond;
    // Intervals of the timers the program runs for the engine, whether or not capture runs.
    static constexpr int CounterBlinkIntervalMs = 1000;         // ExecuteCounterBlinkTimer
    static constexpr int TextInformationRenewIntervalMs = 1000; // ExecuteTextInformationRenewTimer

    // Both services must outlive the engine.
    TDataCapture(TMessagePresenter& messagePresenter, TAppStatus& appStatus);
    TDataCapture(const TDataCapture&) = delete;
    TDataCapture& operator=(const TDataCapture&) = delete;

    // Listeners are not owned; a listener removes itself before it goes away. Removing while
    // being told is allowed.
    void AddListener(TDataCaptureListener* listener) { Core.Notifier.AddListener(listener); }
    void RemoveListener(TDataCaptureListener* listener) { Core.Notifier.RemoveListener(listener); }

    // The clock for the times written into rows (the wall clock when none is set). Not owned.
    void SetClock(const TDataCaptureClock* clock);

    // Runs the samples of one processing cycle through the pipeline, oldest first: one byte per
    // sample, bit k = pin k+1, a set bit a high (OFF) line. When a log becomes full it asks the
    // listeners to stop capture, shows why and drops the remaining samples.
    TProcessSamplesResult processSamples(std::span<const std::uint8_t> samples);

    // Reads a machine configuration file and takes it into use: pin masks, judgement tables,
    // debounce delays and the game start wait. An unusable file leaves the configuration in force
    // (and its stored file bytes) as they were. Returns whether the file was usable.
    bool LoadDataCaptureMachineConfig(const QString& ConfigFileName,
                                      TMachineConfigReadError* Error = nullptr);
    // The same from the bytes of a configuration file (a data log file carries them).
    bool LoadDataCaptureMachineConfigFromBytes(const QByteArray& FileBytes,
                                               TMachineConfigReadError* Error = nullptr);
    // Whether a usable configuration is in force; capture runs only with one.
    bool MachineConfigUsable() const { return Core.DataCaptureMachineConfig.UsableMachineConfigFile; }
    const TXMLMachineConfigSetting& DataCaptureMachineConfig() const { return Core.DataCaptureMachineConfig; }
    // The unchanged bytes of the configuration file in force (stored into data log files).
    const QByteArray& BackupMachineConfigFile() const { return workBackupMachineConfigFile; }
    const TCaptureSignalSetup& SignalSetup() const { return Core.SignalSetup; }

    // Forces bonus signals ON (1 BIG, 2 REG, 4 ART); they take effect at the next sample.
    void SetBonusFlagForcedON(std::uint16_t NewForcedOnFlag);
    std::uint16_t BonusFlagForcedON() const { return Core.workBonusFlagForcedOn; }

    // The check before capture starts: refuses (with the status line and a message) while the
    // games log or the bonus log is at its limit.
    bool DataCapture_CanStart();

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

    // Opens a restore from stored data (see TDataCaptureRestore). A data log load resets the
    // engine first and opens one for the whole load.
    [[nodiscard]] TDataCaptureRestore BeginRestore() { return TDataCaptureRestore(*this); }

    // Takes the user's new values of the total games, the games counters 1 and 2 and the bonus
    // counts; every other counter stays. Then renews the counter items once, which shows the new
    // values and recomputes the ratios.
    void ChangeCounterValues(const TCounterValuesChange& change);
    // The games data are stored in a data log file now: a reset no longer warns of unsaved data.
    void MarkGamesDataLogSaved() { Core.LiveValues.UnsavedGamesDataLog = false; }

    // Tells every counter item and the items built from the counters to show the live values.
    void CounterValueAllRenew();
    // Shows Value on bonus counter BonusIndex + 1 (0-5); the caller has stored it already.
    void BonusValueSetNewValue(int BonusIndex, std::int32_t Value) {
        Core.BonusValueSetNewValue(BonusIndex, Value);
    }
    void BonusChainNowCountSetValue(std::int32_t Value) { Core.BonusChainNowCountSetValue(Value); }
    void BonusChainBestCountSetValue(std::int32_t Value) { Core.BonusChainBestCountSetValue(Value); }
    // The six bonus ratios and the two combined ratios for the live counters.
    TBonusRatios BonusRatios() const;
    // Recomputes the ratios and hands them to the ratio items and the text information item
    // (after a manual change of the counters, for one).
    void BonusRatioReCalcAll() { Core.BonusRatioReCalcAll(); }

    // The 1000 ms blink timer: the engine carries the blink state of its items one step on (so
    // that a snapshot stores what they show), then the value items run their step.
    void ExecuteCounterBlinkTimer();
    // The 1000 ms text information timer: the text information item renews its rows.
    void ExecuteTextInformationRenewTimer();

    // Display state of the bonus counter and chain items.
    const TCounterDisplayState& CounterDisplayState(TCounterDisplayItem item) const;
    void SetCounterBlinkMode(TCounterDisplayItem item, TCounterBlinkType blinkType, std::int32_t blinkCount) {
        Core.SetCounterBlinkMode(item, blinkType, blinkCount);
    }
    void SetCounterImageType(TCounterDisplayItem item, TCounterImageType imageType) {
        Core.SetCounterImageType(item, imageType);
    }

    // The switches of the bonus texts in the games memo (held by the games log window).
    void SetGamesLogMemoSetting(const TGamesLogMemoSetting& setting) { Core.GamesLogMemoSetting = setting; }
    const TGamesLogMemoSetting& GamesLogMemoSetting() const { return Core.GamesLogMemoSetting; }
    // Replaces the memo of one game (the games log window's edit); false outside the memos.
    bool SetGamesMemo(std::int32_t index, const QString& text) {
        return Core.CaptureLogs.SetGamesMemo(index, text);
    }

    // Empties the pin state change log and tells its window.
    void ClearPinStateChangeLog();
    // Whether raw line changes of pins 3 to 8 go into the pin state change log (off at start).
    void SetRawPinSignalRecording(TRawPinSignalRecording recording) {
        Core.PinStateChangeLog.SetRawPinSignalRecording(recording);
    }

    // The live state, read-only: it changes only through the operations above, the pipeline and
    // restores.
    const TDataCaptureLiveValues& Values() const { return Core.LiveValues; }
    const TPinDecodingState& PinState() const { return Core.PinDecoding; }
    const TSignalOFF_HoldGamesCount& SignalOFF_HoldGamesCount() const {
        return Core.SignalOFF_HoldGamesCount;
    }
    const TCaptureLogs& Logs() const { return Core.CaptureLogs; }
    const TPinStateChangeLog& PinStateChangeLog() const { return Core.PinStateChangeLog; }

    std::int32_t DetectLimit_NextGameStart() const { return Core.SignalSetup.DetectLimit_NextGameStart; }
    // Samples processed since the engine was created.
    std::int64_t ProcessedSampleCount() const { return Core.SampleIndex; }

private:
    friend class TDataCaptureRestore;
    // Tests that drive one part of the pipeline on its own, or need the waits and debounce counts
    // that only a running pipeline leaves, reach the state through this (tests/capture).
    friend class TDataCaptureTestAccess;

    void ResetCounterRecords();
    void ResetPinDecodingState();
    void ResetLogs();
    void ResetCounterDisplayStates();
    void TakeSignalSetup();
    void UpdateForcedOnLineMask();
    void ShowCaptureStopMessage(TDataCaptureStopReason reason);

    TMessagePresenter& MessagePresenter;
    TAppStatus& AppStatus;
    TSystemDataCaptureClock SystemClock;

    TDataCaptureCore Core;
    TCaptureLogWriter workLogWriter{Core};
    TGamesCoinsCounting workGamesCoinsCounting{Core, workLogWriter};
    TBonusDetection workBonusDetection{Core, workLogWriter};
    TSamplePipeline workSamplePipeline{Core, workGamesCoinsCounting, workBonusDetection};
    QByteArray workBackupMachineConfigFile;
    // Restores open now, and whether one of them gave up (the outermost then renews nothing).
    int OpenRestoreCount = 0;
    bool RestoreDiscarded = false;
};
