/*
 * Restores a counter's blink and image types from saved bytes and advances its display by one
 * blink step. Unknown saved values fall back to normal. ExecuteCounterBlinkStep reads and rewrites
 * BlinkType, LastBlinkType, NowBlinking, BlinkCount and ImageType in one state, so each call
 * depends on what the previous call left.
 */
#include "capture/counterdisplaystate.h"

// Only the two lasting types restore; counted blinks and the init state come back as normal.
TCounterBlinkType BlinkTypeFromSnapshot(std::uint8_t savedBlinkType) {
    switch (savedBlinkType) {
    case static_cast<std::uint8_t>(TCounterBlinkType::cbtAlwaysON):
        return TCounterBlinkType::cbtAlwaysON;
    case static_cast<std::uint8_t>(TCounterBlinkType::cbtAlwaysBlink):
        return TCounterBlinkType::cbtAlwaysBlink;
    default:
        return TCounterBlinkType::cbtNormal;
    }
}

TCounterImageType ImageTypeFromSnapshot(std::uint8_t savedImageType) {
    // Values up to citPayoutCheck are taken as they stand; anything higher becomes normal.
    if (savedImageType <= static_cast<std::uint8_t>(TCounterImageType::citPayoutCheck))
        return static_cast<TCounterImageType>(savedImageType);
    return TCounterImageType::citNormal;
}

void ExecuteCounterBlinkStep(TCounterDisplayState& state) {
    using enum TCounterBlinkType;
    // The init state settles to normal in one step without touching the blink phase or count.
    if (state.BlinkType == cbtInit) {
        state.BlinkType = cbtNormal;
        state.LastBlinkType = cbtNormal;
        state.ImageType = TCounterImageType::citNormal;
        return;
    }
    // Normal and always-on redraw only on the step after their type changed.
    if (state.LastBlinkType == state.BlinkType &&
        (state.BlinkType == cbtNormal || state.BlinkType == cbtAlwaysON))
        return;
    const bool on = state.NowBlinking;
    const TCounterImageType blinkImage = on ? TCounterImageType::citBlinkON : TCounterImageType::citBlinkOFF;
    switch (state.BlinkType) {
    case cbtNormal:
        state.ImageType = TCounterImageType::citNormal;
        break;
    case cbtAlwaysON:
        state.ImageType = TCounterImageType::citAlwaysON;
        break;
    case cbtAlwaysBlink:
        state.ImageType = blinkImage;
        state.NowBlinking = !on;
        break;
    case cbtBlinkCount:
    case cbtOnCount:
        // The count drops on each off step. Example: BlinkCount 2 with NowBlinking true runs on,
        // off (1), on, off (0), then normal.
        if (!on)
            --state.BlinkCount;
        // Counted on-steps keep the ON image throughout while still counting down.
        state.ImageType = state.BlinkType == cbtBlinkCount ? blinkImage : TCounterImageType::citBlinkON;
        state.NowBlinking = !on;
        // The last off step turns straight to normal.
        if (state.BlinkCount <= 0) {
            state.BlinkType = cbtNormal;
            state.ImageType = TCounterImageType::citNormal;
        }
        break;
    case cbtInit:
        break;
    }
    // Recording the type lets the early return above skip steady types from the next step on.
    state.LastBlinkType = state.BlinkType;
}
