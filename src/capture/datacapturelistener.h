#pragma once

#include "capture/coinsinbonusshowmode.h"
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
    // BonusRatioReCalcAll ran: the six bonus ratio items, the two combined ratio items and the
    // text information item's ratio rows show these values (-1 no bonus yet, -9999 no ratio by
    // the base). Told just before OnBonusRatiosChanged.
    virtual void OnBonusRatiosShown(const TBonusRatios& /*ratios*/) {}
    virtual void OnBonusChainNowCountShown(std::int32_t /*Value*/) {}
    virtual void OnBonusChainBestCountShown(std::int32_t /*Value*/) {}
    // The item's blink mode was set (the item runs its first blink step now).
    virtual void OnCounterBlinkModeChanged(TCounterDisplayItem /*item*/) {}
    // The item's display state was set (the item redraws without an effect).
    virtual void OnCounterImageTypeChanged(TCounterDisplayItem /*item*/) {}
    // A tick of the 1000 ms blink timer (ExecuteCounterBlinkTimer): the value items run one blink
    // step each, in the order all-start games, total games, games counters 1 and 2, coin
    // difference, payout ratio, bonus counters 1 to 6, chain best, chain now.
    virtual void OnCounterBlinkTimer() {}
    // The games record changed outside a game start (a games counter reset at a bonus start or
    // end, or the games correction of a bonus judged as SIN): the games items read it.
    virtual void OnGamesValueChanged() {}
    // The coin display mode was set again because the bonus flag changed: the coin difference
    // item takes the colouring of show.Mode (0 normal, 1 BIG, 2 REG, 4 ART, 8 OPT), the value and
    // its caption item the caption. Going back to mode 0 changes an item only when it is not in
    // its normal colouring already.
    virtual void OnCoinsInBonusShowModeChanged(const TCoinsInBonusShow& /*show*/) {}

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

    // Bonuses
    // A bonus of signalType (TBonusSignalType) started; CounterIndex is the bonus counter (0-5)
    // it was counted on, -1 while it is judged by its coins. The speech link's start message.
    virtual void OnBonusStarted(int /*signalType*/, std::int32_t /*CounterIndex*/) {}
    // A bonus ended; CounterIndex is the counter it was counted on, -1 when a coin-judged bonus
    // reached no threshold. The speech link's end message.
    virtual void OnBonusEnded(int /*signalType*/, std::int32_t /*CounterIndex*/) {}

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
    // Earlier games rows changed (the games of a coin-judged bonus took its judgement, or were
    // counted back in): the games log window redraws its rows.
    virtual void OnGamesLogRedraw() {}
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
    // A tick of the 1000 ms text information timer (ExecuteTextInformationRenewTimer): the text
    // information item renews the state of its rows.
    virtual void OnTextInformationChangeItemsStatusRenew() {}
    virtual void OnCoinPayoutLogInit() {}
    virtual void OnCoinPayoutLogStartIndex(std::int32_t /*GamesLogIndex*/) {}
    virtual void OnSlumpGraphRebuild() {}

    // Tool windows and services
    // The games log window shows the current games status (games, coins, bonus counters).
    virtual void OnGamesLogWindowStatusRenew() {}
    // Bonus signals started or ended in this pin change: the games log window takes the bonus flag.
    virtual void OnGamesLogNowBonusStatus(std::uint16_t /*NowBonusFlag*/) {}
    virtual void OnBonusLogRedraw() {}
    virtual void OnPayoutCountReset() {}
    virtual void OnPinMonitorPayoutLogPosition(std::int32_t /*GamesLogIndex*/) {}
    // The raw word of the lines changed.
    virtual void OnPinMonitorRawData(std::uint8_t /*RawData*/) {}
    virtual void OnPinMonitorFixedSignal(std::uint16_t /*FixedSignalData*/) {}
    virtual void OnPinMonitorBonusFlag(std::uint16_t /*BonusFlag*/) {}
    // The bonus flag bits (1 BIG, 2 REG, 4 ART) whose games the OPT detection leaves out.
    virtual void OnPinMonitorExceptBonusFlag(std::uint16_t /*ExceptBonusFlag*/) {}
    virtual void OnPinStateChangeLogCleared() {}
    // The virtual balance resets and then recalculates.
    virtual void OnVirtualBalanceReset() {}
    virtual void OnSpeechLinkReset() {}
};
