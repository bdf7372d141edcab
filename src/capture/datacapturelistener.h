#pragma once

#include "capture/counterderivedvalues.h"
#include "capture/counterdisplaystate.h"

#include <cstdint>

// Which games counters a game start counted into.
struct TGameStartCounts {
    bool TotalGames = false;
    bool Games1st = false;
    bool Games2nd = false;
};

enum class TCoinEdge { CoinIn, CoinOut };

// What the coin items show after a coin edge, and which result records the edge changed.
struct TCoinDisplayValues {
    // The coin difference item: the difference, or during a bonus the coins of the bonus chosen
    // by CoinsInBonusShowMode.
    std::int32_t CoinDifferenceShown = 0;
    float PayoutRatio = NoPayoutRatioValue;
    bool NewLowest = false;
    bool NewHighest = false;
    bool NewBestHolding = false;
    bool NowHoldingChanged = false;
    // The carry-over record is shown (a carry-over runs), with this value on the now item.
    bool ContinuousTotalShown = false;
    std::int32_t ContinuousTotalNow = 0;
    bool NewBestContinuousTotal = false;
};

// Whether a payout was still running when a games row was finished.
enum class TPayoutWindow { Closed, Running };

// Why the engine asks to stop capture.
enum class TDataCaptureStopReason { GamesLogFull, BonusLogFull };

enum class TMachineConfigLoadResult { Usable, Unusable };

// What the capture engine reports to the display items and tool windows. Every method has an
// empty body, so a receiver overrides only what it shows. Receivers read the values from the
// engine while they are told; they never write back. All calls come on the main thread, from
// inside processSamples or the engine's other operations.
class TDataCaptureListener {
public:
    virtual ~TDataCaptureListener() = default;

    // Counter items
    // Every counter record changed at once: the games and coin items read the records.
    virtual void OnCounterValuesRenewed(const TCounterDerivedValues& /*derived*/) {}
    // Bonus counter BonusIndex + 1 (0-5) shows Value; its value item and the text information show it.
    virtual void OnBonusCounterValueShown(int /*BonusIndex*/, std::int32_t /*Value*/) {}
    // A bonus count or a ratio base changed, so the bonus ratios and the combined ratios are due
    // again (TDataCapture::BonusRatios).
    virtual void OnBonusRatiosChanged() {}
    virtual void OnBonusChainNowCountShown(std::int32_t /*Value*/) {}
    virtual void OnBonusChainBestCountShown(std::int32_t /*Value*/) {}
    // The item's blink mode was set (the item runs its first blink step now).
    virtual void OnCounterBlinkModeChanged(TCounterDisplayItem /*item*/) {}
    // The item's display state was set (the item redraws without an effect).
    virtual void OnCounterImageTypeChanged(TCounterDisplayItem /*item*/) {}

    // Counting
    // A game started and the games record holds its counts: the games items, the mode totals,
    // the hit zone (when games counter 1 counted), the speech link's games message and the pin
    // monitor's count-down of forced signals follow it.
    virtual void OnGameStarted(const TGameStartCounts& /*counted*/) {}
    // A coin edge was counted (TotalCoinIn or TotalCoinOut rose by one): the coin items, the
    // virtual balance (one coin in or out) and the speech link's records follow it.
    virtual void OnCoinCounted(TCoinEdge /*edge*/, const TCoinDisplayValues& /*display*/) {}
    // The carry-over ended at a game start; its items show the cleared record.
    virtual void OnCoinsContinuousTotalChanged() {}
    // One sample before the game start wait runs out: the coins of the game are in.
    virtual void OnGameCoinInFinished(std::int32_t /*TotalCoinIn*/) {}

    // Logs
    // Games row GamesLogIndex was finished at a game start; GamesLogDataCount still equals it
    // while this is told. The coin chart takes the row's point; the payout count counts a base
    // game and, with the payout window closed, settles the row's payout together with the sub
    // counter; the coin payout log and the pin monitor's payout view start at the row.
    virtual void OnGamesLogRowFinished(std::int32_t /*GamesLogIndex*/, TPayoutWindow /*payout*/) {}
    // A payout that began in the earlier game PayoutStartIndex ended while game GamesLogIndex
    // runs: the payout count, the coin payout log and the sub counter settle it now.
    virtual void OnLatePayoutSettled(std::int32_t /*PayoutStartIndex*/, std::int32_t /*GamesLogIndex*/) {}
    // Bonus row BonusLogIndex was written: the bonus log and games log windows redraw.
    virtual void OnBonusLogRowWritten(std::int32_t /*BonusLogIndex*/) {}
    // An entry was added to the pin state change log, which now holds Count entries.
    virtual void OnPinStateChangeLogAdded(std::uint32_t /*Count*/) {}

    // Capture control
    // The engine cannot go on (a log is full): the receiver stops capture. The engine then shows
    // its message and drops the rest of the samples it was given.
    virtual void OnDataCaptureStopRequested(TDataCaptureStopReason /*reason*/) {}
    // LoadDataCaptureMachineConfig ran: the caption items, the hit zones, the pin monitor's
    // signal lines and OPT windows, the slump graph separators, the coin chart's expected ratios
    // and the bonus log settings read the configuration in force (Usable: a new one was taken).
    virtual void OnMachineConfigLoaded(TMachineConfigLoadResult /*result*/) {}

    // Other display items
    virtual void OnSceneBonusFlagChanged(std::uint16_t /*BonusFlag*/) {}
    virtual void OnHitZoneCleared() {}
    // The coin chart item drops its data; an open coin chart window copies the item afterwards.
    virtual void OnCoinChartCleared() {}
    // The text information item takes the new values of the counter records.
    virtual void OnTextInformationValuesRenewed() {}
    virtual void OnTextInformationRedrawAll() {}
    virtual void OnCoinPayoutLogInit() {}
    virtual void OnCoinPayoutLogStartIndex(std::int32_t /*GamesLogIndex*/) {}
    virtual void OnSlumpGraphRebuild() {}

    // Tool windows and services
    // The games log window shows the current games status (games, coins, bonus counters).
    virtual void OnGamesLogWindowStatusRenew() {}
    virtual void OnBonusLogRedraw() {}
    virtual void OnPayoutCountReset() {}
    virtual void OnPinMonitorPayoutLogPosition(std::int32_t /*GamesLogIndex*/) {}
    // The raw word of the lines changed.
    virtual void OnPinMonitorRawData(std::uint8_t /*RawData*/) {}
    virtual void OnPinMonitorFixedSignal(std::uint16_t /*FixedSignalData*/) {}
    virtual void OnPinMonitorBonusFlag(std::uint16_t /*BonusFlag*/) {}
    virtual void OnPinStateChangeLogCleared() {}
    // The virtual balance resets and then recalculates.
    virtual void OnVirtualBalanceReset() {}
    virtual void OnSpeechLinkReset() {}
};
