/*
 * Implements the capture engine's operations over the shared core: the constructor and DataReset
 * bring every record, log and display state to an empty session, and processSamples feeds samples
 * through the pipeline and turns a stop reason into a listener call and a dialog. Configuration
 * loads replace the configuration record and rebuild the signal setup only when the bytes are
 * usable, yet always tell the listeners and recompute the ratios. The snapshot pair copies live
 * state into TDataCaptureNowStatus_NEW_c1 and back, with restore refusing positions outside the
 * logs. Most operations end by notifying TDataCaptureListener, so listeners see a state that is
 * already complete.
 */
#include "capture/datacapture.h"

#include "capture/counterderivedvalues.h"
#include "capture/datacapturelistener.h"
#include "capture/datacapturetexts.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "machineconfig/machineconfigfile.h"

#include <QString>

using namespace DataCaptureTexts;

// The limit appears in the message text as well, so changing it means changing
// BonusLogFullStopText and BonusLogFullStartText along with it.
static_assert(TCaptureLogs::BonusLogDataCaptureLimitCount == 259'996,
              "the bonus log full message names the limit");

namespace {
// Same value as the defaults in TBonusLog_StartIndexs: no start row of that signal type is open.
constexpr std::int32_t NoOpenBonusIndex = -1;

// An enum class can hold any int, so this guards the array index; for example, a cast value of 8
// or -1 is rejected.
bool IsDisplayItem(TCounterDisplayItem item) {
    const int index = static_cast<int>(item);
    return index >= 0 && index < CounterDisplayItemCount;
}
// A saved start index is acceptable only as the no-open marker or as a position the bonus log
// itself accepts; -2, for instance, is refused.
bool IsBonusStartIndexUsable(std::int32_t index) {
    return index == NoOpenBonusIndex || TCaptureLogs::IsBonusLogIndex(index);
}
} // namespace

// The clock is set before anything else runs, so Core.Clock is never null, even during the first
// reset.
TDataCapture::TDataCapture(TMessagePresenter& messagePresenter, TAppStatus& appStatus)
    : MessagePresenter(messagePresenter), AppStatus(appStatus) {
    Core.Clock = &SystemClock;
    // No configuration yet: no bonus lines, the default delays and game start wait.
    TakeSignalSetup();
    // The silent reset writes log row 0 and sets all start indices to -1. It shows no dialog and
    // no status text.
    DataReset(TResetQuestion::WithoutQuestion);
}

void TDataCapture::SetClock(const TDataCaptureClock* clock) {
    // A null clock falls back to the engine's own wall clock rather than leaving the core without
    // one.
    Core.Clock = clock != nullptr ? clock : &SystemClock;
}

TProcessSamplesResult TDataCapture::processSamples(std::span<const std::uint8_t> samples) {
    // The pipeline yields a reason only when a log became full; the samples after that point are
    // not processed.
    const std::optional<TDataCaptureStopReason> stop = workSamplePipeline.Process(samples);
    if (!stop)
        return TProcessSamplesResult::Completed;
    // Listeners are asked to stop capture before the modal error dialog is shown.
    Core.Notifier.Notify(&TDataCaptureListener::OnDataCaptureStopRequested, *stop);
    ShowCaptureStopMessage(*stop);
    return TProcessSamplesResult::CaptureStopped;
}

void TDataCapture::ShowCaptureStopMessage(TDataCaptureStopReason reason) {
    // Any reason other than GamesLogFull gets the bonus log message.
    if (reason == TDataCaptureStopReason::GamesLogFull)
        MessagePresenter.ShowMyMsgDialog(TMsgDialogType::Error, GamesLogFullCaption, GamesLogFullStopText);
    else
        MessagePresenter.ShowMyMsgDialog(TMsgDialogType::Error, BonusLogFullCaption, BonusLogFullStopText);
}

bool TDataCapture::DataCapture_CanStart() {
    const TCaptureLogs& logs = Core.CaptureLogs;
    // The games log is checked first, so when both logs are full only its message appears; a count
    // equal to the limit already refuses.
    if (logs.GamesLogDataCount >= TCaptureLogs::GamesLogDataCaptureLimitCount) {
        AppStatus.ShowStatusText(GamesLogFullCaption);
        MessagePresenter.ShowMyMsgDialog(TMsgDialogType::Error, GamesLogFullCaption, GamesLogFullStartText);
        return false;
    }
    if (logs.BonusLogDataCount >= TCaptureLogs::BonusLogDataCaptureLimitCount) {
        AppStatus.ShowStatusText(BonusLogFullCaption);
        MessagePresenter.ShowMyMsgDialog(TMsgDialogType::Error, BonusLogFullCaption, BonusLogFullStartText);
        return false;
    }
    return true;
}

bool TDataCapture::LoadDataCaptureMachineConfig(const QString& ConfigFileName,
                                                TMachineConfigReadError* Error) {
    QByteArray bytes;
    // A file that cannot be read is treated like unusable bytes: the configuration in force stays,
    // listeners hear Unusable, and the ratios are recomputed.
    if (!ReadMachineConfigFileBytes(ConfigFileName, bytes, Error)) {
        Core.Notifier.Notify(&TDataCaptureListener::OnMachineConfigLoaded,
                             TMachineConfigLoadResult::Unusable);
        BonusRatioReCalcAll();
        return false;
    }
    return LoadDataCaptureMachineConfigFromBytes(bytes, Error);
}

bool TDataCapture::LoadDataCaptureMachineConfigFromBytes(const QByteArray& FileBytes,
                                                         TMachineConfigReadError* Error) {
    // The file is parsed into a local record, so a failed read never touches the configuration in
    // force.
    TXMLMachineConfigSetting setting;
    const bool usable = ReadMachineConfig(FileBytes, setting, Error);
    if (usable) {
        // An unusable file changes nothing, so the stored bytes always belong to the record in force.
        workBackupMachineConfigFile = FileBytes;
        Core.DataCaptureMachineConfig = setting;
        // Rebuilding the signal setup after the record is replaced resets the debounce counts and
        // the forced-on line mask to match the new pins.
        TakeSignalSetup();
    }
    Core.Notifier.Notify(&TDataCaptureListener::OnMachineConfigLoaded,
                         usable ? TMachineConfigLoadResult::Usable : TMachineConfigLoadResult::Unusable);
    // The ratios depend on the configuration's BonusCounter settings, so they are recomputed on
    // both outcomes.
    BonusRatioReCalcAll();
    return usable;
}

void TDataCapture::TakeSignalSetup() {
    // Without a usable configuration the default setup applies, which has no bonus lines.
    Core.SignalSetup = Core.DataCaptureMachineConfig.UsableMachineConfigFile
                           ? BuildCaptureSignalSetup(Core.DataCaptureMachineConfig)
                           : TCaptureSignalSetup{};
    for (std::size_t line = 0; line < Core.PinDecoding.PinDataDelayChangeCount.size(); ++line) {
        TPinDataDelayChangeCount& delay = Core.PinDecoding.PinDataDelayChangeCount[line];
        // A debounce count started under the old delays would be meaningless under the new ones,
        // so it restarts at 0.
        delay.ChangeCount = 0;
        delay.DelayON = Core.SignalSetup.DelayON[line];
        delay.DelayOFF = Core.SignalSetup.DelayOFF[line];
    }
    // The pins assigned to each signal type may have changed, so the forced lines are derived
    // again from the current flag.
    UpdateForcedOnLineMask();
}

void TDataCapture::SetBonusFlagForcedON(std::uint16_t NewForcedOnFlag) {
    // Only the BIG, REG and ART bits are kept; for example, 0x000F is stored as 0x0007, so OPT can
    // never be forced.
    Core.workBonusFlagForcedOn =
        static_cast<std::uint16_t>(NewForcedOnFlag & (SignalBit_BIG | SignalBit_REG | SignalBit_ART));
    UpdateForcedOnLineMask();
}

void TDataCapture::UpdateForcedOnLineMask() {
    std::uint16_t lines = 0;
    // Each line signal type whose flag bit is forced contributes its pin mask; with only BIG
    // forced, the result is exactly BIG's pin lines.
    for (int type = 0; type < LineSignalTypeCount; ++type) {
        if ((Core.workBonusFlagForcedOn & SignalTypeBits[static_cast<std::size_t>(type)]) != 0)
            lines |= Core.SignalSetup.SignalCheckPinBit.Mask(type);
    }
    Core.ForcedOnLineMask = lines;
}

void TDataCapture::ClearPinStateChangeLog() {
    Core.PinStateChangeLog.Clear();
    Core.Notifier.Notify(&TDataCaptureListener::OnPinStateChangeLogCleared);
}

TBonusRatios TDataCapture::BonusRatios() const {
    // The ratios are derived from the bonus counts, the games counts and the configuration's bonus
    // counter settings; nothing is cached.
    return CalcBonusRatios(Core.LiveValues.BonusValue, Core.LiveValues.GamesValue,
                           Core.DataCaptureMachineConfig.BonusCounter);
}

bool TDataCapture::DataReset(TResetQuestion question) {
    if (question == TResetQuestion::AskUser) {
        QString text = DataResetQuestion;
        // The warning prefix is added only while the games data have not been saved to a data log
        // file.
        if (Core.LiveValues.UnsavedGamesDataLog)
            text.prepend(DataResetUnsavedPrefix);
        if (!MessagePresenter.AskYesNo(DataResetCaption, text))
            return false;
    }

    // The counters are zeroed before ResetLogs, because log row 0 copies the live counters and
    // must hold the zeros.
    ResetCounterRecords();
    ResetPinDecodingState();

    // Neither wait counter survives the reset, so no payout or game start wait from the previous
    // session blocks the first samples.
    Core.LiveValues.PayoutWaitCount = 0;
    Core.LiveValues.NextGameStartWaitCount = 0;
    Core.LiveValues.NowBonusFlag = 0;
    Core.LiveValues.LastBonusFlag = 0;
    Core.LiveValues.CoinsInBonusShowMode = 0;
    // The scene is told the flag is now 0, so no bonus scene stays shown.
    Core.Notifier.Notify(&TDataCaptureListener::OnSceneBonusFlagChanged, Core.LiveValues.NowBonusFlag);

    ResetLogs();
    // Display states are reset after the logs, and before CounterValueAllRenew shows the zeroed
    // values.
    ResetCounterDisplayStates();

    Core.Notifier.Notify(&TDataCaptureListener::OnHitZoneCleared);
    Core.LiveValues.UnsavedGamesDataLog = false;

    Core.Notifier.Notify(&TDataCaptureListener::OnGamesLogWindowStatusRenew);
    Core.Notifier.Notify(&TDataCaptureListener::OnBonusLogRedraw);
    Core.Notifier.Notify(&TDataCaptureListener::OnPayoutCountReset);
    // -1 tells the pin monitor that no payout log position is current.
    Core.Notifier.Notify(&TDataCaptureListener::OnPinMonitorPayoutLogPosition, std::int32_t{-1});
    Core.Notifier.Notify(&TDataCaptureListener::OnPinStateChangeLogCleared);
    Core.Notifier.Notify(&TDataCaptureListener::OnVirtualBalanceReset);
    Core.Notifier.Notify(&TDataCaptureListener::OnCoinChartCleared);

    Core.Notifier.Notify(&TDataCaptureListener::OnTextInformationValuesRenewed);
    // This shows the zeroed counters and reports GamesLogDataCount, now 0, as the coin payout log
    // start.
    CounterValueAllRenew();
    Core.Notifier.Notify(&TDataCaptureListener::OnCoinPayoutLogInit);
    Core.Notifier.Notify(&TDataCaptureListener::OnSpeechLinkReset);

    // The status line changes only for a user-confirmed reset; the constructor's reset stays
    // silent.
    if (question == TResetQuestion::AskUser)
        AppStatus.ShowStatusText(DataResetStatusText);
    return true;
}

void TDataCapture::ResetCounterRecords() {
    // The in-bonus coin fields are zeroed too: they are only shown during a bonus and are
    // overwritten before their next use, so a clean zero is the least surprising state.
    Core.LiveValues.GamesValue = TGamesValue{};
    Core.LiveValues.CoinsValue = TCoinsValue_New_c1{};
    Core.LiveValues.BonusValue = TBonusValue{};
    Core.LiveValues.CoinsContinuousTotalValue = TCoinsContinuousTotalValue_New_c1{};
    Core.LiveValues.NowSectionOfBonusModeLog = TBonusModeLog100Games{};
    // No bonus runs after a reset, so no judgement may stay open either.
    Core.LiveValues.BonusStatus_InGames = TBonusTypeFlag_InGamesStatus{};
    Core.LiveValues.BonusStatus_OnGameStart = TBonusTypeFlag_InGamesStatus{};
}

void TDataCapture::ResetPinDecodingState() {
    // All lines start OFF, so the first sample's changes are measured against an idle interface.
    Core.PinDecoding.LastPinData = PinWord_AllOFF;
    Core.PinDecoding.LastPinData_Backup = PinWord_AllOFF;
    Core.PinDecoding.LastFixedSignalData = FixedSignalWord_AllOFF;
    Core.PinDecoding.SignalChangeCount = TPinSignalChangeCount{};
    // The ON and OFF delays belong to the machine configuration and stay.
    for (TPinDataDelayChangeCount& pin : Core.PinDecoding.PinDataDelayChangeCount)
        pin.ChangeCount = 0;
    // A held OFF belongs to the bonus of the session that ends here.
    Core.SignalOFF_HoldGamesCount = TSignalOFF_HoldGamesCount{};
}

void TDataCapture::ResetLogs() {
    // Both logs are emptied before row 0 is rebuilt; the pin state change log listeners are told
    // later in DataReset.
    Core.CaptureLogs.Clear();
    Core.PinStateChangeLog.Clear();

    // Row 0 holds the counters as they stand before the first game.
    TGamesLogData_New_c1& gamesRow0 = *Core.CaptureLogs.GamesLogDataForWrite(0);
    gamesRow0.GamesCount = Core.LiveValues.GamesValue;
    gamesRow0.CoinsCount = Core.LiveValues.CoinsValue;
    gamesRow0.BonusCount = Core.LiveValues.BonusValue;
    gamesRow0.PinData = PinWord_AllOFF;
    gamesRow0.FixedSignalData = FixedSignalWord_AllOFF;

    // Bonus row 0 is a placeholder, not a start record, with signal type 0 and marked Missed,
    // carrying a copy of games row 0.
    TBonusLogData& bonusRow0 = *Core.CaptureLogs.BonusLogDataForWrite(0);
    bonusRow0.LogIndex = 0;
    bonusRow0.SignalType = 0;
    bonusRow0.IsStartRecord = 0;
    bonusRow0.GamesLogIndex = 0;
    bonusRow0.StartLogIndex = 0;
    bonusRow0.EndLogIndex = 0;
    bonusRow0.GamesLog = gamesRow0;
    bonusRow0.BonusJudgeStatus = BonusJudge_Missed;

    Core.CaptureLogs.BonusLog_StartIndex =
        TBonusLog_StartIndexs{NoOpenBonusIndex, NoOpenBonusIndex, NoOpenBonusIndex, NoOpenBonusIndex};
}

// All eight items are reset, including the two chain items, which snapshots never store.
void TDataCapture::ResetCounterDisplayStates() {
    for (int i = 0; i < CounterDisplayItemCount; ++i) {
        const auto item = static_cast<TCounterDisplayItem>(i);
        SetCounterBlinkMode(item, TCounterBlinkType::cbtNormal, 0);
        SetCounterImageType(item, TCounterImageType::citNormal);
    }
}

void TDataCapture::SaveNowDataCaptureStatusToBuffer(TDataCaptureNowStatus_NEW_c1& status) const {
    TGamesLogData_New_c1& gamesLog = status.GamesLog;
    // The row time comes from the current clock, so a test clock set through SetClock also stamps
    // snapshots.
    gamesLog.DateTime = Core.Now();
    gamesLog.GamesCount = Core.LiveValues.GamesValue;
    gamesLog.CoinsCount = Core.LiveValues.CoinsValue;
    // Field by field, so the record's padding stays as the caller's buffer holds it.
    gamesLog.BonusCount.BonusCount = Core.LiveValues.BonusValue.BonusCount;
    gamesLog.BonusCount.BonusChainStatus = Core.LiveValues.BonusValue.BonusChainStatus;
    gamesLog.PinData = Core.PinDecoding.LastPinData;
    gamesLog.FixedSignalData = Core.PinDecoding.LastFixedSignalData;
    // The snapshot keeps the pin word in this slot too; restore takes the final words from its
    // own fields further on.
    gamesLog.LastFixedSignalData = Core.PinDecoding.LastPinData;
    gamesLog.PinSignalChangeCount = Core.PinDecoding.SignalChangeCount;
    // The flag word is read from the games log row at GamesLogDataCount, not from the live
    // NowBonusFlag.
    gamesLog.BonusFlag = Core.CaptureLogs.GamesLogData(Core.CaptureLogs.GamesLogDataCount).BonusFlag;
    gamesLog.BonusStatus_OnGameStart = Core.LiveValues.BonusStatus_OnGameStart;
    gamesLog.BonusStatus_InGames = Core.LiveValues.BonusStatus_InGames;

    status.NowSectionOfBonusModeLog = Core.LiveValues.NowSectionOfBonusModeLog;
    status.LastPinData = Core.PinDecoding.LastPinData;
    status.LastFixedSignalData = Core.PinDecoding.LastFixedSignalData;
    status.NowBonusFlag = Core.LiveValues.NowBonusFlag;
    status.LastBonusFlag = Core.LiveValues.LastBonusFlag;
    status.CoinsInBonusShowMode = Core.LiveValues.CoinsInBonusShowMode;
    status.GamesLogDataCount = Core.CaptureLogs.GamesLogDataCount;
    status.BonusLogDataCount = Core.CaptureLogs.BonusLogDataCount;
    status.BonusLog_StartIndex = Core.CaptureLogs.BonusLog_StartIndex;

    // Only the bonus counter items are saved. LastBlinkType and the chain items' states are not
    // part of the snapshot.
    for (int i = 0; i < BonusCounterCount; ++i) {
        const TCounterDisplayState& state = Core.CounterDisplayStates[static_cast<std::size_t>(i)];
        TCounterBlinkMode& mode = status.BonusCounter_BlinkMode[static_cast<std::size_t>(i)];
        mode.BlinkType = static_cast<std::uint8_t>(state.BlinkType);
        mode.BlinkCount = state.BlinkCount;
        mode.NowBlinking = state.NowBlinking ? 1 : 0;
        status.BonusCounter_ImageType[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(state.ImageType);
    }
}

// Only the log positions are checked; counter values and flag words are accepted as stored.
bool TDataCapture::IsNowDataCaptureStatusUsable(const TDataCaptureNowStatus_NEW_c1& status) {
    const TBonusLog_StartIndexs& starts = status.BonusLog_StartIndex;
    return TCaptureLogs::IsGamesLogIndex(status.GamesLogDataCount) &&
           TCaptureLogs::IsBonusLogIndex(status.BonusLogDataCount) &&
           IsBonusStartIndexUsable(starts.BonusBIG_StartIndex) &&
           IsBonusStartIndexUsable(starts.BonusREG_StartIndex) &&
           IsBonusStartIndexUsable(starts.BonusART_StartIndex) &&
           IsBonusStartIndexUsable(starts.BonusOPT_StartIndex);
}

bool TDataCapture::LoadNowDataCaptureStatusFromBuffer(const TDataCaptureNowStatus_NEW_c1& status) {
    // The log positions index the logs from here on; positions outside them would make the
    // next game or bonus write past the end.
    if (!IsNowDataCaptureStatusUsable(status))
        return false;

    // From here on every field is overwritten; the validity check above is the only point that can
    // refuse.
    const TGamesLogData_New_c1& gamesLog = status.GamesLog;
    Core.LiveValues.GamesValue = gamesLog.GamesCount;
    Core.LiveValues.CoinsValue = gamesLog.CoinsCount;
    Core.LiveValues.BonusValue.BonusCount = gamesLog.BonusCount.BonusCount;
    Core.LiveValues.BonusValue.BonusChainStatus = gamesLog.BonusCount.BonusChainStatus;
    // The pin words are taken in stored order; the snapshot's own fields below give the final ones.
    Core.PinDecoding.LastPinData = gamesLog.PinData;
    Core.PinDecoding.LastFixedSignalData = gamesLog.FixedSignalData;
    Core.PinDecoding.LastFixedSignalData = gamesLog.LastFixedSignalData;
    Core.PinDecoding.SignalChangeCount = gamesLog.PinSignalChangeCount;
    Core.LiveValues.BonusStatus_OnGameStart = gamesLog.BonusStatus_OnGameStart;
    Core.LiveValues.BonusStatus_InGames = gamesLog.BonusStatus_InGames;
    // The slump graph is rebuilt as soon as the counters are back, before the log counts are
    // restored below.
    Core.Notifier.Notify(&TDataCaptureListener::OnSlumpGraphRebuild);

    Core.LiveValues.NowSectionOfBonusModeLog = status.NowSectionOfBonusModeLog;
    Core.PinDecoding.LastPinData = status.LastPinData;
    Core.PinDecoding.LastFixedSignalData = status.LastFixedSignalData;
    // The waits are not stored in the snapshot, so a restored session starts with none pending.
    Core.LiveValues.PayoutWaitCount = 0;
    Core.LiveValues.NextGameStartWaitCount = 0;
    Core.LiveValues.NowBonusFlag = status.NowBonusFlag;
    Core.LiveValues.LastBonusFlag = status.LastBonusFlag;
    Core.LiveValues.CoinsInBonusShowMode = status.CoinsInBonusShowMode;
    Core.CaptureLogs.GamesLogDataCount = status.GamesLogDataCount;
    Core.CaptureLogs.BonusLogDataCount = status.BonusLogDataCount;
    Core.CaptureLogs.BonusLog_StartIndex = status.BonusLog_StartIndex;
    // These notifications carry the final values, after the snapshot's own pin fields have
    // replaced the ones from the games row.
    Core.Notifier.Notify(&TDataCaptureListener::OnPinMonitorPayoutLogPosition,
                         Core.CaptureLogs.GamesLogDataCount);
    Core.Notifier.Notify(&TDataCaptureListener::OnPinMonitorFixedSignal,
                         Core.PinDecoding.LastFixedSignalData);
    Core.Notifier.Notify(&TDataCaptureListener::OnPinMonitorBonusFlag, Core.LiveValues.NowBonusFlag);

    // A counted blink is not resumed: only the lasting modes come back.
    for (int i = 0; i < BonusCounterCount; ++i) {
        const auto item = BonusCounterDisplayItem(i);
        const auto index = static_cast<std::size_t>(i);
        // The count is always 0 here, since counted blinks do not resume and lasting modes need
        // none; unknown saved image bytes come back as normal.
        SetCounterBlinkMode(item, BlinkTypeFromSnapshot(status.BonusCounter_BlinkMode[index].BlinkType), 0);
        SetCounterImageType(item, ImageTypeFromSnapshot(status.BonusCounter_ImageType[index]));
    }
    return true;
}

void TDataCapture::ChangeCounterValues(const TCounterValuesChange& change) {
    // Only these three games fields and the bonus counts are replaced; the start games, mode
    // totals, coins and chain values stay.
    TGamesValue& games = Core.LiveValues.GamesValue;
    games.Total_TotalGames = change.Total_TotalGames;
    games.NowGames_Games1st = change.NowGames_Games1st;
    games.NowGames_Games2nd = change.NowGames_Games2nd;
    Core.LiveValues.BonusValue.BonusCount = change.BonusCount;
    // Renewing shows every bonus counter, which recomputes the ratios as well.
    CounterValueAllRenew();
}

void TDataCapture::CounterValueAllRenew() {
    // Derived coin values go out first, then each of the BonusCounterCount counters, then chain
    // best before chain now, then the memo, coin log and graph items.
    Core.Notifier.Notify(&TDataCaptureListener::OnCounterValuesRenewed,
                         CalcCounterDerivedValues(Core.LiveValues.CoinsValue));
    for (int i = 0; i < BonusCounterCount; ++i)
        BonusValueSetNewValue(i, Core.LiveValues.BonusValue.BonusCount[static_cast<std::size_t>(i)]);
    BonusChainBestCountSetValue(Core.LiveValues.BonusValue.BonusChainStatus.Result_BestBonusChainCount);
    BonusChainNowCountSetValue(Core.LiveValues.BonusValue.BonusChainStatus.NowBonusChainCount);
    Core.Notifier.Notify(&TDataCaptureListener::OnTextInformationRedrawAll);
    Core.Notifier.Notify(&TDataCaptureListener::OnCoinPayoutLogStartIndex,
                         Core.CaptureLogs.GamesLogDataCount);
    Core.Notifier.Notify(&TDataCaptureListener::OnSlumpGraphRebuild);
}

void TDataCapture::ExecuteCounterBlinkTimer() {
    // All eight states step, chain items included, before listeners run their own steps, so a
    // snapshot taken after the tick matches what is shown.
    for (TCounterDisplayState& state : Core.CounterDisplayStates)
        ExecuteCounterBlinkStep(state);
    Core.Notifier.Notify(&TDataCaptureListener::OnCounterBlinkTimer);
}

void TDataCapture::ExecuteTextInformationRenewTimer() {
    Core.Notifier.Notify(&TDataCaptureListener::OnTextInformationChangeItemsStatusRenew);
}

const TCounterDisplayState& TDataCapture::CounterDisplayState(TCounterDisplayItem item) const {
    // An out-of-range item gets a shared static normal state, so the returned reference stays
    // valid for the whole run.
    static const TCounterDisplayState NormalState{};
    if (!IsDisplayItem(item))
        return NormalState;
    return Core.CounterDisplayStates[static_cast<std::size_t>(item)];
}
