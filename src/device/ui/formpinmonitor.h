/*
 * Declares a Qt window that listens to capture events and keeps their values in a
 * TPinMonitorState, while a QTimer runs RefreshNow every RefreshIntervalMs. The listener callbacks
 * only write into Monitor or set PayoutDirty. Drawing waits for the refresh, so pin changes
 * arriving between two ticks are merged into one frame. The forced-ON panel keeps one TForcedGroup
 * of widgets for each signal of TBonusSignalForcedChange, at the same index as that signal. Saved
 * settings use the TFormKeys::PositionOnly keys.
 */
#pragma once

#include "capture/datacapturelistener.h"
#include "core/ui/formsettingsstore.h"
#include "device/ui/pinmonitorstate.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class TDataCapture;
class TPinMonitorView;

// "簡易PINモニター": the raw and debounced lines, the bonus states, the recent games that drive
// the virtual OPT signal and the processing cycle's skip count, five times a second; and, from
// the hidden extra menu, the panel that forces bonus signals ON.
class TForm_PinMonitor : public QWidget, public TDataCaptureListener, public TFormSettingsOwner {
    Q_OBJECT
public:
    static constexpr int RefreshIntervalMs = 200;

    explicit TForm_PinMonitor(TDataCapture& engine, QWidget* parent = nullptr);
    ~TForm_PinMonitor() override;

    // Shows the forced-ON panel (the hidden extra menu's "ボーナス状態強制変更").
    void EnabledBonusSignalChangePanel();
    bool BonusSignalChangePanelEnabled() const;
    // The processing cycle's skip count.
    void SetSkipCount(int count);
    // One refresh, as the timer runs it.
    void RefreshNow();

    const TPinMonitorState& State() const { return Monitor; }
    const TPinMonitorFrame& Frame() const { return LastFrame; }
    const TPinMonitorPayoutView& PayoutView() const { return LastPayoutView; }
    const TBonusSignalForcedChange& ForcedChange() const { return Forced; }
    // These accessors use at(), so an index outside 0 to SignalCount-1 throws std::out_of_range
    // instead of reading past the array.
    QPushButton* ForcedToggle(int index) const { return Groups.at(static_cast<std::size_t>(index)).Toggle; }
    QCheckBox* AutoClearSwitch(int index) const {
        return Groups.at(static_cast<std::size_t>(index)).AutoClear;
    }
    QSpinBox* AutoClearGames(int index) const { return Groups.at(static_cast<std::size_t>(index)).Games; }
    QLabel* ForcedStatus(int index) const { return Groups.at(static_cast<std::size_t>(index)).Status; }
    QString SkipCountText() const;

    // TDataCaptureListener
    void OnPinMonitorRawData(std::uint8_t rawData) override { Monitor.ShowPinData_Original(rawData); }
    void OnPinMonitorFixedSignal(std::uint16_t fixedSignal) override {
        Monitor.ShowPinData_Fixed(fixedSignal);
    }
    void OnPinMonitorBonusFlag(std::uint16_t bonusFlag) override { Monitor.ShowBonusMode(bonusFlag); }
    void OnPinMonitorExceptBonusFlag(std::uint16_t bits) override { Monitor.SetExceptBonusFlag(bits); }
    void OnPinMonitorPayoutLogPosition(std::int32_t index) override { Monitor.SetShowPayoutLog(index); }
    // Finishing a games-log row moves the shown start game exactly as a position event does; the
    // payout window argument is ignored.
    void OnGamesLogRowFinished(std::int32_t index, TPayoutWindow) override {
        Monitor.SetShowPayoutLog(index);
    }
    // Monitor is left unchanged here: PayoutView reads games through a callback, so a settled late
    // payout is only noticed by marking the payout view dirty.
    void OnLatePayoutSettled(std::int32_t, std::int32_t) override { PayoutDirty = true; }
    void OnGameStarted(const TGameStartCounts&) override;
    void OnMachineConfigLoaded(TMachineConfigLoadResult result) override;

    // TFormSettingsOwner
    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override { return QStringLiteral("FormSetting_PinMonitor"); }
    QString FormSettingFileName() const override { return QStringLiteral("FormPinMonitor.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionOnly; }
    void ReadFormSettingSections(const TXmlIniFile& ini) override;
    void WriteFormSettingSections(TXmlIniFile& ini) const override;

private:
    // One row of forced-ON widgets; Groups[i] belongs to signal i of Forced.
    struct TForcedGroup {
        QPushButton* Toggle = nullptr;
        QCheckBox* AutoClear = nullptr;
        QSpinBox* Games = nullptr;
        QLabel* Status = nullptr;
    };

    void TakeMachineConfig();
    void OnToggleClicked(int index);
    void ShowForcedState();

    TDataCapture& Engine;
    TPinMonitorState Monitor;
    TPinMonitorFrame LastFrame;
    TPinMonitorPayoutView LastPayoutView;
    TBonusSignalForcedChange Forced;
    // Starts true, so the first refresh builds the payout view.
    bool PayoutDirty = true;
    TPinMonitorView* View = nullptr;
    QLabel* SkipLabel = nullptr;
    QGroupBox* ForcedPanel = nullptr;
    std::array<TForcedGroup, TBonusSignalForcedChange::SignalCount> Groups{};
    QTimer* RefreshTimer = nullptr;
};
