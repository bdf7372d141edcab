/*
 * Shared support for the data capture tests. TListenerSpy records display callbacks as text lines,
 * and ExpectedRenewEvents builds the list of lines a full counter renewal should give from the
 * engine's current values. FillRunningBonusState puts an engine into a running-bonus state: logged
 * data goes in through a restore, display states through public setters, and waits and debounce
 * counts through test access. EngineStateBytes serialises all of that state into one byte array in
 * a fixed order, so two engines can be compared by comparing two arrays.
 */
#include "datacapturetestsupport.h"

#include "datacapturetestaccess.h"

namespace {
std::string Line(const char* name, long long value) {
    return std::string(name) + " " + std::to_string(value);
}

// Blink type and image type go in as single chars, the count as its record bytes and NowBlinking
// as '1' or '0'.
void AppendDisplayState(QByteArray& bytes, const TCounterDisplayState& state) {
    bytes.append(static_cast<char>(state.BlinkType));
    bytes.append(RecordBytes(state.BlinkCount));
    bytes.append(state.NowBlinking ? '1' : '0');
    bytes.append(static_cast<char>(state.ImageType));
}
} // namespace

void TListenerSpy::OnCounterValuesRenewed(const TCounterDerivedValues& derived) {
    // Keeps only the most recent derived values; earlier renewals are overwritten.
    LastDerived = derived;
    Events.emplace_back("CounterValuesRenewed");
}
void TListenerSpy::OnBonusCounterValueShown(int BonusIndex, std::int32_t Value) {
    Events.push_back("BonusCounterValueShown " + std::to_string(BonusIndex) + " " + std::to_string(Value));
}
void TListenerSpy::OnBonusChainNowCountShown(std::int32_t Value) {
    Events.push_back(Line("BonusChainNowCountShown", Value));
}
void TListenerSpy::OnBonusChainBestCountShown(std::int32_t Value) {
    Events.push_back(Line("BonusChainBestCountShown", Value));
}
void TListenerSpy::OnCounterBlinkModeChanged(TCounterDisplayItem item) {
    Events.push_back(Line("CounterBlinkModeChanged", static_cast<int>(item)));
}
void TListenerSpy::OnCounterImageTypeChanged(TCounterDisplayItem item) {
    Events.push_back(Line("CounterImageTypeChanged", static_cast<int>(item)));
}
void TListenerSpy::OnSceneBonusFlagChanged(std::uint16_t BonusFlag) {
    Events.push_back(Line("SceneBonusFlagChanged", BonusFlag));
}
void TListenerSpy::OnCoinPayoutLogStartIndex(std::int32_t GamesLogIndex) {
    Events.push_back(Line("CoinPayoutLogStartIndex", GamesLogIndex));
}
void TListenerSpy::OnPinMonitorPayoutLogPosition(std::int32_t GamesLogIndex) {
    Events.push_back(Line("PinMonitorPayoutLogPosition", GamesLogIndex));
}
void TListenerSpy::OnPinMonitorFixedSignal(std::uint16_t FixedSignalData) {
    Events.push_back(Line("PinMonitorFixedSignal", FixedSignalData));
}
void TListenerSpy::OnPinMonitorBonusFlag(std::uint16_t BonusFlag) {
    Events.push_back(Line("PinMonitorBonusFlag", BonusFlag));
}

std::vector<std::string> ExpectedRenewEvents(const TDataCapture& engine) {
    const TBonusValue& bonus = engine.Values().BonusValue;
    std::vector<std::string> events{"CounterValuesRenewed"};
    // Each counter adds its value line followed by BonusRatiosChanged, so N counters give 2N lines
    // between CounterValuesRenewed and the chain lines.
    for (int i = 0; i < BonusCounterCount; ++i) {
        events.push_back("BonusCounterValueShown " + std::to_string(i) + " " +
                         std::to_string(bonus.BonusCount[static_cast<std::size_t>(i)]));
        events.emplace_back("BonusRatiosChanged");
    }
    // The list is ordered: the best chain count comes before the current one.
    events.push_back(Line("BonusChainBestCountShown", bonus.BonusChainStatus.Result_BestBonusChainCount));
    events.push_back(Line("BonusChainNowCountShown", bonus.BonusChainStatus.NowBonusChainCount));
    events.emplace_back("TextInformationRedrawAll");
    // Reads the games log count when called, so the list must be built after the engine reaches
    // the state being checked.
    events.push_back(Line("CoinPayoutLogStartIndex", engine.Logs().GamesLogDataCount));
    events.emplace_back("SlumpGraphRebuild");
    return events;
}

void FillRunningBonusState(TDataCapture& engine) {
    // What a data log file holds goes in through a restore, as a load puts it back.
    const TGamesValue games{1234, 1180, 1100, 900, 37, 12, 36, 12, 1100, 54, 20, 6, 0};
    const TCoinsValue_New_c1 coins{3000, 2950, 3,  15, 15, 120, 120,  -4,  0,  0,
                                   150,  150,  11, 0,  0,  310, -480, 790, 430};
    TCoinsContinuousTotalValue_New_c1 carryOver;
    carryOver.AuthorizeAddCoins = 1;
    carryOver.GmaesCount = 8;
    carryOver.ClearRemainGames = -1;
    carryOver.ContinuousTotal = 260;
    carryOver.ContinuousTotal_2nd = 230;
    carryOver.Result_BestContinuousTotal = 400;
    // The BIG signal bit combined with the bits for counter number 2. The same flag goes into
    // NowBonusFlag, LastBonusFlag, section 0 and the current row, so they all agree.
    const std::uint16_t bonusFlag = SignalBit_BIG | BonusCounterNoBits(2);

    TDataCaptureNowStatus_NEW_c1 status{};
    // Starts from the engine's own status, so fields not set below keep the engine's values when
    // the status is loaded.
    engine.SaveNowDataCaptureStatusToBuffer(status);
    status.GamesLog.GamesCount = games;
    status.GamesLog.CoinsCount = coins;
    status.GamesLog.BonusCount.BonusCount = {3, 2, 0, 1, 0, 0, 0, 0};
    status.GamesLog.BonusCount.BonusChainStatus = TBonusChainValue{2, 2, 3};
    status.GamesLog.BonusStatus_InGames =
        TBonusTypeFlag_InGamesStatus{BonusCounterNoBits(2), BonusJudge_Missed, 0, 0};
    status.GamesLog.BonusStatus_OnGameStart =
        TBonusTypeFlag_InGamesStatus{BonusCounterNoBits(2), BonusJudge_Missed, 0, 0};
    status.GamesLog.PinSignalChangeCount.ChangeCount = {6, 30, 1, 0, 0, 0, 0, 0};
    status.NowSectionOfBonusModeLog.GamesSection[0] = bonusFlag;
    status.NowSectionOfBonusModeLog.GamesSection[3] = SignalBit_REG | BonusJudge_Judging;
    status.NowBonusFlag = bonusFlag;
    status.LastBonusFlag = bonusFlag;
    status.CoinsInBonusShowMode = SignalBit_BIG;
    status.LastPinData = 0xFB; // pin 3 (BIG) ON
    status.LastFixedSignalData = 0x1FB;
    // Makes FilledGamesLogDataCount the current row, the one the restore below rewrites with the
    // running flags and counts.
    status.GamesLogDataCount = FilledGamesLogDataCount;
    status.BonusLogDataCount = 7;
    // Bonus start index 7 matches bonus row 7 below, a start record whose EndLogIndex of −1 leaves
    // the bonus open.
    status.BonusLog_StartIndex = TBonusLog_StartIndexs{7, -1, -1, -1};

    {
        // Each row is read from the restore's logs, changed and stored back, so fields not set
        // here keep their existing contents. The restore object ends at the closing brace.
        TDataCaptureRestore restore = engine.BeginRestore();
        TGamesLogData_New_c1 current = restore.Logs().GamesLogData(FilledGamesLogDataCount);
        current.BonusFlag = TBonusFlagCheck{bonusFlag, bonusFlag, bonusFlag, 0};
        current.GamesCount = games;
        restore.StoreGamesLogRow(FilledGamesLogDataCount, current);
        // Row 3 gets a date and pin data, which gives EngineStateBytes an earlier row that differs
        // from the rest.
        TGamesLogData_New_c1 earlier = restore.Logs().GamesLogData(3);
        earlier.DateTime = 45000.5;
        earlier.PinData = 0xFE;
        restore.StoreGamesLogRow(3, earlier);
        TBonusLogData bonusRow = restore.Logs().BonusLogData(7);
        bonusRow.LogIndex = 7;
        bonusRow.SignalType = SignalBit_BIG;
        bonusRow.IsStartRecord = 1;
        bonusRow.StartLogIndex = 7;
        bonusRow.EndLogIndex = -1;
        restore.StoreBonusLogRow(7, bonusRow);
        restore.SetGamesMemo(5, QStringLiteral("REG(開始)"));
        restore.SetGamesMemo(FilledGamesLogDataCount, QStringLiteral("BIG(開始)"));
        restore.LoadNowDataCaptureStatus(status);
        restore.SetGamesCounters(games, coins, carryOver);
    }

    // Display states are set through the engine's own setters after the restore. Counter 4 gets
    // only an image type.
    engine.SetCounterBlinkMode(TCounterDisplayItem::BonusCounter1, TCounterBlinkType::cbtAlwaysBlink, 0);
    engine.SetCounterImageType(TCounterDisplayItem::BonusCounter1, TCounterImageType::citBlinkOFF);
    engine.SetCounterBlinkMode(TCounterDisplayItem::BonusCounter2, TCounterBlinkType::cbtBlinkCount, 3);
    engine.SetCounterImageType(TCounterDisplayItem::BonusCounter2, TCounterImageType::citBlinkON);
    engine.SetCounterBlinkMode(TCounterDisplayItem::BonusCounter3, TCounterBlinkType::cbtAlwaysON, 0);
    engine.SetCounterImageType(TCounterDisplayItem::BonusCounter3, TCounterImageType::citAlwaysON);
    engine.SetCounterImageType(TCounterDisplayItem::BonusCounter4, TCounterImageType::citPayoutCheck);
    engine.SetCounterBlinkMode(TCounterDisplayItem::BonusChainNow, TCounterBlinkType::cbtBlinkCount, 4);

    // The waits of a running game and payout, the unsaved mark and the debounce counts come only
    // from a running pipeline.
    TDataCaptureLiveValues& v = TDataCaptureTestAccess::LiveValues(engine);
    // These live values and the debounce counts below are written directly through
    // TDataCaptureTestAccess, because no engine operation sets them.
    v.PayoutWaitCount = 300;
    v.PayoutStartIndex = 1233;
    v.NextGameStartWaitCount = 700;
    v.UnsavedGamesDataLog = true;
    TPinDecodingState& pins = TDataCaptureTestAccess::PinDecoding(engine);
    pins.LastPinData_Backup = 0xF9;
    pins.PinDataDelayChangeCount[0] = TPinDataDelayChangeCount{3, 12, 14};
    pins.PinDataDelayChangeCount[2] = TPinDataDelayChangeCount{7, 20, 40};
}

QByteArray EngineStateBytes(const TDataCapture& engine) {
    QByteArray bytes;
    // Live values are appended in a fixed order. Every test comparing two arrays depends on this
    // order, and the bool is stored as '1' or '0'.
    const TDataCaptureLiveValues& v = engine.Values();
    bytes += RecordBytes(v.GamesValue);
    bytes += RecordBytes(v.CoinsValue);
    bytes += RecordBytes(v.BonusValue);
    bytes += RecordBytes(v.CoinsContinuousTotalValue);
    bytes += RecordBytes(v.NowBonusFlag);
    bytes += RecordBytes(v.LastBonusFlag);
    bytes += RecordBytes(v.BonusStatus_InGames);
    bytes += RecordBytes(v.BonusStatus_OnGameStart);
    bytes += RecordBytes(v.NowSectionOfBonusModeLog);
    bytes += RecordBytes(v.CoinsInBonusShowMode);
    bytes += RecordBytes(v.PayoutWaitCount);
    bytes += RecordBytes(v.PayoutStartIndex);
    bytes += RecordBytes(v.NextGameStartWaitCount);
    bytes.append(v.UnsavedGamesDataLog ? '1' : '0');

    const TPinDecodingState& pins = engine.PinState();
    bytes += RecordBytes(pins.LastPinData);
    bytes += RecordBytes(pins.LastPinData_Backup);
    bytes += RecordBytes(pins.LastFixedSignalData);
    bytes += RecordBytes(pins.SignalChangeCount);
    // Each pin adds its change count and its ON and OFF delays in that order.
    for (const TPinDataDelayChangeCount& pin : pins.PinDataDelayChangeCount)
        bytes += RecordBytes(pin.ChangeCount) + RecordBytes(pin.DelayON) + RecordBytes(pin.DelayOFF);

    const TCaptureLogs& logs = engine.Logs();
    bytes += RecordBytes(logs.GamesLogDataCount);
    bytes += RecordBytes(logs.BonusLogDataCount);
    bytes += RecordBytes(logs.BonusLog_StartIndex);
    // Runs one row past FilledGamesLogDataCount, so a write beyond the current row shows up. Each
    // memo ends with a NUL, so "ab" then "c" cannot match "a" then "bc".
    for (std::int32_t i = 0; i <= FilledGamesLogDataCount + 1; ++i) {
        bytes += RecordBytes(logs.GamesLogData(i));
        bytes += logs.GamesMemo(i).toUtf8() + '\0';
    }
    // Bonus rows 0 to 8 cover row 7 and one row past it.
    for (std::int32_t i = 0; i <= 8; ++i)
        bytes += RecordBytes(logs.BonusLogData(i));

    // Covers every display item by casting each index from 0 to CounterDisplayItemCount − 1.
    for (int i = 0; i < CounterDisplayItemCount; ++i)
        AppendDisplayState(bytes, engine.CounterDisplayState(static_cast<TCounterDisplayItem>(i)));
    // The next-game-start detect limit is appended last.
    bytes += RecordBytes(engine.DetectLimit_NextGameStart());
    return bytes;
}
