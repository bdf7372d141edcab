/*
 * Implements the shared core's counter display operations, each of which checks its item or bonus
 * index and then tells the listeners through the notifier. An out-of-range index is ignored:
 * nothing changes and no one is told. A new bonus value is announced first and then triggers a
 * full ratio recomputation. That recomputation uses the live bonus and games records and the bonus
 * counter settings of the machine configuration in force. The ratio values go out before the bare
 * change notice.
 */
#include "capture/datacapturecore.h"

#include "capture/counterderivedvalues.h"

namespace {
// Checks the enum's integer value, so a value cast from an unchecked int cannot index
// CounterDisplayStates out of range.
bool IsDisplayItem(TCounterDisplayItem item) {
    const int index = static_cast<int>(item);
    return index >= 0 && index < CounterDisplayItemCount;
}
} // namespace

void TDataCaptureCore::SetCounterBlinkMode(TCounterDisplayItem item, TCounterBlinkType blinkType,
                                           std::int32_t blinkCount) {
    if (!IsDisplayItem(item))
        return;
    TCounterDisplayState& state = CounterDisplayStates[static_cast<std::size_t>(item)];
    state.BlinkType = blinkType;
    state.BlinkCount = blinkCount;
    // A new blink mode starts in its on phase.
    state.NowBlinking = true;
    // The first step runs before the listeners are told, so they read the state as it stands after
    // that step.
    ExecuteCounterBlinkStep(state);
    Notifier.Notify(&TDataCaptureListener::OnCounterBlinkModeChanged, item);
}

void TDataCaptureCore::SetCounterImageType(TCounterDisplayItem item, TCounterImageType imageType) {
    if (!IsDisplayItem(item))
        return;
    CounterDisplayStates[static_cast<std::size_t>(item)].ImageType = imageType;
    Notifier.Notify(&TDataCaptureListener::OnCounterImageTypeChanged, item);
}

void TDataCaptureCore::BonusValueSetNewValue(int BonusIndex, std::int32_t Value) {
    if (BonusIndex < 0 || BonusIndex >= BonusCounterCount)
        return;
    Notifier.Notify(&TDataCaptureListener::OnBonusCounterValueShown, BonusIndex, Value);
    // The counter is announced before the ratios, so receivers show the new count first and then
    // the ratios recomputed with it.
    BonusRatioReCalcAll();
}

void TDataCaptureCore::BonusRatioReCalcAll() {
    const TBonusRatios ratios =
        CalcBonusRatios(LiveValues.BonusValue, LiveValues.GamesValue, DataCaptureMachineConfig.BonusCounter);
    Notifier.Notify(&TDataCaptureListener::OnBonusRatiosShown, ratios);
    Notifier.Notify(&TDataCaptureListener::OnBonusRatiosChanged);
}

void TDataCaptureCore::BonusChainNowCountSetValue(std::int32_t Value) {
    Notifier.Notify(&TDataCaptureListener::OnBonusChainNowCountShown, Value);
}

void TDataCaptureCore::BonusChainBestCountSetValue(std::int32_t Value) {
    Notifier.Notify(&TDataCaptureListener::OnBonusChainBestCountShown, Value);
}
