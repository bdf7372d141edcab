/*
 * Steps one counter item through its blink modes, one call to ExecuteStep per timer tick.
 * SetBlinkMode loads the working mode in its on phase. ExecuteStep turns that mode into a picture
 * state to take, flips the phase and counts blinks down. It then copies the working mode into the
 * last-run mode, which lets an unchanged normal or always-on mode skip its redraw.
 */
#include "layout/counterblink.h"

namespace {

TCounterBlinkStep StateStep(TCounterImageType state, bool onPhase = false) {
    return TCounterBlinkStep{TCounterBlinkStep::TAction::SetState, state, onPhase};
}

} // namespace

void TCounterBlinkSequencer::SetBlinkMode(TCounterBlinkType blinkType, std::int32_t blinkCount) {
    workExecuteBlinkMode.BlinkType = blinkType;
    workExecuteBlinkMode.BlinkCount = blinkCount;
    workExecuteBlinkMode.NowBlinking = true;
}

// Trace for cbtBlinkCount with count 2: on (count 2), off (1), on (1), then the off step brings
// the count to 0 and shows citNormal instead. The next call finds normal already shown and returns
// None.
TCounterBlinkStep TCounterBlinkSequencer::ExecuteStep() {
    TCounterItemBlinkMode& mode = workExecuteBlinkMode;
    // The init mode becomes normal once, without a redraw, and is recorded as last so that the
    // following step is skipped.
    if (mode.BlinkType == TCounterBlinkType::cbtInit) {
        mode.BlinkType = TCounterBlinkType::cbtNormal;
        LastExecuteBlinkMode.BlinkType = TCounterBlinkType::cbtNormal;
        return TCounterBlinkStep{TCounterBlinkStep::TAction::SetStateQuietly, TCounterImageType::citNormal,
                                 false};
    }
    // A lasting mode that is already shown needs no redraw.
    const bool unchangedLasting =
        LastExecuteBlinkMode.BlinkType == mode.BlinkType &&
        (mode.BlinkType == TCounterBlinkType::cbtNormal || mode.BlinkType == TCounterBlinkType::cbtAlwaysON);
    if (unchangedLasting)
        return {};

    TCounterBlinkStep step;
    const bool on = mode.NowBlinking;
    switch (mode.BlinkType) {
    case TCounterBlinkType::cbtNormal:
        step = StateStep(TCounterImageType::citNormal);
        break;
    case TCounterBlinkType::cbtAlwaysON:
        step = StateStep(TCounterImageType::citAlwaysON);
        break;
    case TCounterBlinkType::cbtAlwaysBlink:
        step =
            on ? StateStep(TCounterImageType::citBlinkON, true) : StateStep(TCounterImageType::citBlinkOFF);
        mode.NowBlinking = !on;
        break;
    case TCounterBlinkType::cbtBlinkCount:
        // Only off steps count down, so one blink is an on step plus an off step. A count of zero
        // or less already ends at the first step.
        if (!on)
            --mode.BlinkCount;
        step =
            on ? StateStep(TCounterImageType::citBlinkON, true) : StateStep(TCounterImageType::citBlinkOFF);
        mode.NowBlinking = !on;
        // The last off step turns straight to normal.
        if (mode.BlinkCount <= 0) {
            mode.BlinkType = TCounterBlinkType::cbtNormal;
            step = StateStep(TCounterImageType::citNormal);
        }
        break;
    case TCounterBlinkType::cbtOnCount:
        if (!on)
            --mode.BlinkCount;
        step = StateStep(TCounterImageType::citBlinkON);
        mode.NowBlinking = !on;
        if (mode.BlinkCount <= 0) {
            mode.BlinkType = TCounterBlinkType::cbtNormal;
            step = StateStep(TCounterImageType::citNormal);
        }
        break;
    case TCounterBlinkType::cbtInit:
        break;
    }
    LastExecuteBlinkMode = mode;
    return step;
}
