#include "capture/datacapture.h"

#include "capture/counterderivedvalues.h"
#include "capture/datacapturelistener.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "core/tdatetime.h"

#include <QString>

#include <algorithm>

namespace {
const QString DataResetCaption = QStringLiteral("データリセット");
const QString DataResetQuestion = QStringLiteral("データのリセットを実施しますか？");
const QString DataResetUnsavedPrefix = QStringLiteral("ゲーム情報が保存されていません。\r\n");
const QString DataResetStatusText = QStringLiteral("データリセット実施");

constexpr std::int32_t NoOpenBonusIndex = -1;

bool IsDisplayItem(TCounterDisplayItem item) {
    const int index = static_cast<int>(item);
    return index >= 0 && index < CounterDisplayItemCount;
}

bool IsBonusStartIndexUsable(std::int32_t index) {
    return index == NoOpenBonusIndex || TCaptureLogs::IsBonusLogIndex(index);
}
} // namespace

TDataCapture::TDataCapture(TMessagePresenter& messagePresenter, TAppStatus& appStatus)
    : MessagePresenter(messagePresenter), AppStatus(appStatus) {
    DataReset(TResetQuestion::WithoutQuestion);
    workDetectLimit_NextGameStart = DefaultDetectLimit_NextGameStart;
}

void TDataCapture::AddListener(TDataCaptureListener* listener) {
    if (listener != nullptr && std::find(Listeners.begin(), Listeners.end(), listener) == Listeners.end())
        Listeners.push_back(listener);
}

void TDataCapture::RemoveListener(TDataCaptureListener* listener) {
    if (NotifyDepth > 0) {
        // Told listeners are walked by index: blank the entry now, compact after the walk.
        std::replace(Listeners.begin(), Listeners.end(), listener,
                     static_cast<TDataCaptureListener*>(nullptr));
        return;
    }
    Listeners.erase(std::remove(Listeners.begin(), Listeners.end(), listener), Listeners.end());
}

template <typename TMethod, typename... TArgs>
void TDataCapture::Notify(TMethod method, const TArgs&... args) {
    ++NotifyDepth;
    for (std::size_t i = 0; i < Listeners.size(); ++i) {
        if (Listeners[i] != nullptr)
            (Listeners[i]->*method)(args...);
    }
    if (--NotifyDepth == 0)
        Listeners.erase(std::remove(Listeners.begin(), Listeners.end(), nullptr), Listeners.end());
}

bool TDataCapture::DataReset(TResetQuestion question) {
    if (question == TResetQuestion::AskUser) {
        QString text = DataResetQuestion;
        if (LiveValues.UnsavedGamesDataLog)
            text.prepend(DataResetUnsavedPrefix);
        if (!MessagePresenter.AskYesNo(DataResetCaption, text))
            return false;
    }

    ResetCounterRecords();
    ResetPinDecodingState();

    LiveValues.PayoutWaitCount = 0;
    LiveValues.NextGameStartWaitCount = 0;
    LiveValues.NowBonusFlag = 0;
    LiveValues.LastBonusFlag = 0;
    LiveValues.CoinsInBonusShowMode = 0;
    Notify(&TDataCaptureListener::OnSceneBonusFlagChanged, LiveValues.NowBonusFlag);

    ResetLogs();
    ResetCounterDisplayStates();

    Notify(&TDataCaptureListener::OnHitZoneCleared);
    LiveValues.UnsavedGamesDataLog = false;

    Notify(&TDataCaptureListener::OnGamesLogWindowStatusRenew);
    Notify(&TDataCaptureListener::OnBonusLogRedraw);
    Notify(&TDataCaptureListener::OnPayoutCountReset);
    Notify(&TDataCaptureListener::OnPinMonitorPayoutLogPosition, std::int32_t{-1});
    Notify(&TDataCaptureListener::OnPinStateChangeLogCleared);
    Notify(&TDataCaptureListener::OnVirtualBalanceReset);
    Notify(&TDataCaptureListener::OnCoinChartCleared);

    Notify(&TDataCaptureListener::OnTextInformationValuesRenewed);
    CounterValueAllRenew();
    Notify(&TDataCaptureListener::OnCoinPayoutLogInit);
    Notify(&TDataCaptureListener::OnSpeechLinkReset);

    if (question == TResetQuestion::AskUser)
        AppStatus.ShowStatusText(DataResetStatusText);
    return true;
}

void TDataCapture::ResetCounterRecords() {
    // The in-bonus coin fields are zeroed too: they are only shown during a bonus and are
    // overwritten before their next use, so a clean zero is the least surprising state.
    LiveValues.GamesValue = TGamesValue{};
    LiveValues.CoinsValue = TCoinsValue_New_c1{};
    LiveValues.BonusValue = TBonusValue{};
    LiveValues.CoinsContinuousTotalValue = TCoinsContinuousTotalValue_New_c1{};
    LiveValues.NowSectionOfBonusModeLog = TBonusModeLog100Games{};
    // No bonus runs after a reset, so no judgement may stay open either.
    LiveValues.BonusStatus_InGames = TBonusTypeFlag_InGamesStatus{};
    LiveValues.BonusStatus_OnGameStart = TBonusTypeFlag_InGamesStatus{};
}

void TDataCapture::ResetPinDecodingState() {
    PinDecoding.LastPinData = PinWord_AllOFF;
    PinDecoding.LastPinData_Backup = PinWord_AllOFF;
    PinDecoding.LastFixedSignalData = FixedSignalWord_AllOFF;
    PinDecoding.SignalChangeCount = TPinSignalChangeCount{};
    // The ON and OFF delays belong to the machine configuration and stay.
    for (TPinDataDelayChangeCount& pin : PinDecoding.PinDataDelayChangeCount)
        pin.ChangeCount = 0;
}

void TDataCapture::ResetLogs() {
    CaptureLogs.Clear();

    // Row 0 holds the counters as they stand before the first game.
    TGamesLogData_New_c1& gamesRow0 = *CaptureLogs.GamesLogDataForWrite(0);
    gamesRow0.GamesCount = LiveValues.GamesValue;
    gamesRow0.CoinsCount = LiveValues.CoinsValue;
    gamesRow0.BonusCount = LiveValues.BonusValue;
    gamesRow0.PinData = PinWord_AllOFF;
    gamesRow0.FixedSignalData = FixedSignalWord_AllOFF;

    TBonusLogData& bonusRow0 = *CaptureLogs.BonusLogDataForWrite(0);
    bonusRow0.LogIndex = 0;
    bonusRow0.SignalType = 0;
    bonusRow0.IsStartRecord = 0;
    bonusRow0.GamesLogIndex = 0;
    bonusRow0.StartLogIndex = 0;
    bonusRow0.EndLogIndex = 0;
    bonusRow0.GamesLog = gamesRow0;
    bonusRow0.BonusJudgeStatus = BonusJudge_Missed;

    CaptureLogs.BonusLog_StartIndex =
        TBonusLog_StartIndexs{NoOpenBonusIndex, NoOpenBonusIndex, NoOpenBonusIndex, NoOpenBonusIndex};
}

void TDataCapture::ResetCounterDisplayStates() {
    for (int i = 0; i < CounterDisplayItemCount; ++i) {
        const auto item = static_cast<TCounterDisplayItem>(i);
        SetCounterBlinkMode(item, TCounterBlinkType::cbtNormal, 0);
        SetCounterImageType(item, TCounterImageType::citNormal);
    }
}

void TDataCapture::SaveNowDataCaptureStatusToBuffer(TDataCaptureNowStatus_NEW_c1& status) const {
    TGamesLogData_New_c1& gamesLog = status.GamesLog;
    gamesLog.DateTime = TDateTimeConv::Now();
    gamesLog.GamesCount = LiveValues.GamesValue;
    gamesLog.CoinsCount = LiveValues.CoinsValue;
    // Field by field, so the record's padding stays as the caller's buffer holds it.
    gamesLog.BonusCount.BonusCount = LiveValues.BonusValue.BonusCount;
    gamesLog.BonusCount.BonusChainStatus = LiveValues.BonusValue.BonusChainStatus;
    gamesLog.PinData = PinDecoding.LastPinData;
    gamesLog.FixedSignalData = PinDecoding.LastFixedSignalData;
    // The snapshot keeps the pin word in this slot too; restore takes the final words from its
    // own fields further on.
    gamesLog.LastFixedSignalData = PinDecoding.LastPinData;
    gamesLog.PinSignalChangeCount = PinDecoding.SignalChangeCount;
    gamesLog.BonusFlag = CaptureLogs.GamesLogData(CaptureLogs.GamesLogDataCount).BonusFlag;
    gamesLog.BonusStatus_OnGameStart = LiveValues.BonusStatus_OnGameStart;
    gamesLog.BonusStatus_InGames = LiveValues.BonusStatus_InGames;

    status.NowSectionOfBonusModeLog = LiveValues.NowSectionOfBonusModeLog;
    status.LastPinData = PinDecoding.LastPinData;
    status.LastFixedSignalData = PinDecoding.LastFixedSignalData;
    status.NowBonusFlag = LiveValues.NowBonusFlag;
    status.LastBonusFlag = LiveValues.LastBonusFlag;
    status.CoinsInBonusShowMode = LiveValues.CoinsInBonusShowMode;
    status.GamesLogDataCount = CaptureLogs.GamesLogDataCount;
    status.BonusLogDataCount = CaptureLogs.BonusLogDataCount;
    status.BonusLog_StartIndex = CaptureLogs.BonusLog_StartIndex;

    for (int i = 0; i < BonusCounterCount; ++i) {
        const TCounterDisplayState& state = CounterDisplayStates[static_cast<std::size_t>(i)];
        TCounterBlinkMode& mode = status.BonusCounter_BlinkMode[static_cast<std::size_t>(i)];
        mode.BlinkType = static_cast<std::uint8_t>(state.BlinkType);
        mode.BlinkCount = state.BlinkCount;
        mode.NowBlinking = state.NowBlinking ? 1 : 0;
        status.BonusCounter_ImageType[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(state.ImageType);
    }
}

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

    const TGamesLogData_New_c1& gamesLog = status.GamesLog;
    LiveValues.GamesValue = gamesLog.GamesCount;
    LiveValues.CoinsValue = gamesLog.CoinsCount;
    LiveValues.BonusValue.BonusCount = gamesLog.BonusCount.BonusCount;
    LiveValues.BonusValue.BonusChainStatus = gamesLog.BonusCount.BonusChainStatus;
    // The pin words are taken in stored order; the snapshot's own fields below give the final ones.
    PinDecoding.LastPinData = gamesLog.PinData;
    PinDecoding.LastFixedSignalData = gamesLog.FixedSignalData;
    PinDecoding.LastFixedSignalData = gamesLog.LastFixedSignalData;
    PinDecoding.SignalChangeCount = gamesLog.PinSignalChangeCount;
    LiveValues.BonusStatus_OnGameStart = gamesLog.BonusStatus_OnGameStart;
    LiveValues.BonusStatus_InGames = gamesLog.BonusStatus_InGames;
    Notify(&TDataCaptureListener::OnSlumpGraphRebuild);

    LiveValues.NowSectionOfBonusModeLog = status.NowSectionOfBonusModeLog;
    PinDecoding.LastPinData = status.LastPinData;
    PinDecoding.LastFixedSignalData = status.LastFixedSignalData;
    LiveValues.PayoutWaitCount = 0;
    LiveValues.NextGameStartWaitCount = 0;
    LiveValues.NowBonusFlag = status.NowBonusFlag;
    LiveValues.LastBonusFlag = status.LastBonusFlag;
    LiveValues.CoinsInBonusShowMode = status.CoinsInBonusShowMode;
    CaptureLogs.GamesLogDataCount = status.GamesLogDataCount;
    CaptureLogs.BonusLogDataCount = status.BonusLogDataCount;
    CaptureLogs.BonusLog_StartIndex = status.BonusLog_StartIndex;
    Notify(&TDataCaptureListener::OnPinMonitorPayoutLogPosition, CaptureLogs.GamesLogDataCount);
    Notify(&TDataCaptureListener::OnPinMonitorFixedSignal, PinDecoding.LastFixedSignalData);
    Notify(&TDataCaptureListener::OnPinMonitorBonusFlag, LiveValues.NowBonusFlag);

    // A counted blink is not resumed: only the lasting modes come back.
    for (int i = 0; i < BonusCounterCount; ++i) {
        const auto item = BonusCounterDisplayItem(i);
        const auto index = static_cast<std::size_t>(i);
        SetCounterBlinkMode(item, BlinkTypeFromSnapshot(status.BonusCounter_BlinkMode[index].BlinkType), 0);
        SetCounterImageType(item, ImageTypeFromSnapshot(status.BonusCounter_ImageType[index]));
    }
    return true;
}

void TDataCapture::CounterValueAllRenew() {
    Notify(&TDataCaptureListener::OnCounterValuesRenewed, CalcCounterDerivedValues(LiveValues.CoinsValue));
    for (int i = 0; i < BonusCounterCount; ++i)
        BonusValueSetNewValue(i, LiveValues.BonusValue.BonusCount[static_cast<std::size_t>(i)]);
    BonusChainBestCountSetValue(LiveValues.BonusValue.BonusChainStatus.Result_BestBonusChainCount);
    BonusChainNowCountSetValue(LiveValues.BonusValue.BonusChainStatus.NowBonusChainCount);
    Notify(&TDataCaptureListener::OnTextInformationRedrawAll);
    Notify(&TDataCaptureListener::OnCoinPayoutLogStartIndex, CaptureLogs.GamesLogDataCount);
    Notify(&TDataCaptureListener::OnSlumpGraphRebuild);
}

void TDataCapture::BonusValueSetNewValue(int BonusIndex, std::int32_t Value) {
    if (BonusIndex < 0 || BonusIndex >= BonusCounterCount)
        return;
    Notify(&TDataCaptureListener::OnBonusCounterValueShown, BonusIndex, Value);
    BonusRatioReCalcAll();
}

void TDataCapture::BonusRatioReCalcAll() {
    // The ratios are derived from the counts and the configured bases; their receivers compute
    // them when told.
    Notify(&TDataCaptureListener::OnBonusRatiosChanged);
}

void TDataCapture::BonusChainNowCountSetValue(std::int32_t Value) {
    Notify(&TDataCaptureListener::OnBonusChainNowCountShown, Value);
}

void TDataCapture::BonusChainBestCountSetValue(std::int32_t Value) {
    Notify(&TDataCaptureListener::OnBonusChainBestCountShown, Value);
}

const TCounterDisplayState& TDataCapture::CounterDisplayState(TCounterDisplayItem item) const {
    static const TCounterDisplayState NormalState{};
    if (!IsDisplayItem(item))
        return NormalState;
    return CounterDisplayStates[static_cast<std::size_t>(item)];
}

void TDataCapture::SetCounterBlinkMode(TCounterDisplayItem item, TCounterBlinkType blinkType,
                                       std::int32_t blinkCount) {
    if (!IsDisplayItem(item))
        return;
    TCounterDisplayState& state = CounterDisplayStates[static_cast<std::size_t>(item)];
    state.BlinkType = blinkType;
    state.BlinkCount = blinkCount;
    // A new blink mode starts in its on phase.
    state.NowBlinking = true;
    Notify(&TDataCaptureListener::OnCounterBlinkModeChanged, item);
}

void TDataCapture::SetCounterImageType(TCounterDisplayItem item, TCounterImageType imageType) {
    if (!IsDisplayItem(item))
        return;
    CounterDisplayStates[static_cast<std::size_t>(item)].ImageType = imageType;
    Notify(&TDataCaptureListener::OnCounterImageTypeChanged, item);
}
