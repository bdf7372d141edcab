#pragma once

#include "capture/counterderivedvalues.h"
#include "capture/counterdisplaystate.h"

#include <cstdint>

// What the capture engine reports to the display items and tool windows. Every method has an
// empty body, so a receiver overrides only what it shows. Receivers read the values from the
// engine while they are told; they never write back. All calls come on the main thread.
class TDataCaptureListener {
public:
    virtual ~TDataCaptureListener() = default;

    // Counter items
    // Every counter record changed at once: the games and coin items read the records.
    virtual void OnCounterValuesRenewed(const TCounterDerivedValues& /*derived*/) {}
    // Bonus counter BonusIndex + 1 (0-5) shows Value; its value item and the text information show it.
    virtual void OnBonusCounterValueShown(int /*BonusIndex*/, std::int32_t /*Value*/) {}
    // A bonus count changed, so the bonus ratios and the combined ratios are due again.
    virtual void OnBonusRatiosChanged() {}
    virtual void OnBonusChainNowCountShown(std::int32_t /*Value*/) {}
    virtual void OnBonusChainBestCountShown(std::int32_t /*Value*/) {}
    // The item's blink mode was set (the item runs its first blink step now).
    virtual void OnCounterBlinkModeChanged(TCounterDisplayItem /*item*/) {}
    // The item's display state was set (the item redraws without an effect).
    virtual void OnCounterImageTypeChanged(TCounterDisplayItem /*item*/) {}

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
    virtual void OnGamesLogWindowStatusRenew() {}
    virtual void OnBonusLogRedraw() {}
    virtual void OnPayoutCountReset() {}
    virtual void OnPinMonitorPayoutLogPosition(std::int32_t /*GamesLogIndex*/) {}
    virtual void OnPinMonitorFixedSignal(std::uint16_t /*FixedSignalData*/) {}
    virtual void OnPinMonitorBonusFlag(std::uint16_t /*BonusFlag*/) {}
    virtual void OnPinStateChangeLogCleared() {}
    // The virtual balance resets and then recalculates.
    virtual void OnVirtualBalanceReset() {}
    virtual void OnSpeechLinkReset() {}
};
