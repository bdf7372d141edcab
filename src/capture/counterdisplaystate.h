#pragma once

#include "capture/countervalues.h"
#include "capture/logrecords.h"

#include <array>
#include <cstdint>

// The counter items whose blink mode and display state the engine decides.
enum class TCounterDisplayItem : int {
    BonusCounter1 = 0,
    BonusCounter2,
    BonusCounter3,
    BonusCounter4,
    BonusCounter5,
    BonusCounter6,
    BonusChainBest,
    BonusChainNow,
};
inline constexpr int CounterDisplayItemCount = 8;

constexpr TCounterDisplayItem BonusCounterDisplayItem(int bonusIndex) {
    return static_cast<TCounterDisplayItem>(bonusIndex);
}

// Blink mode and display state of one counter item as the engine requested it and as the item's
// blink steps have carried it on since; the snapshot stores it.
struct TCounterDisplayState {
    TCounterBlinkType BlinkType = TCounterBlinkType::cbtNormal;
    // Blinks still to come of a counted mode.
    std::int32_t BlinkCount = 0;
    // The phase of the next step: set = on.
    bool NowBlinking = false;
    TCounterImageType ImageType = TCounterImageType::citNormal;
    // The mode the last step showed: a lasting mode already shown needs no step.
    TCounterBlinkType LastBlinkType = TCounterBlinkType::cbtNormal;

    friend bool operator==(const TCounterDisplayState&, const TCounterDisplayState&) = default;
};

using TCounterDisplayStates = std::array<TCounterDisplayState, CounterDisplayItemCount>;

// One blink step, by the same rules as the counter items' own steps (one when a mode is set, then
// one per tick of the 1000 ms blink timer): blinking modes alternate their on and off states, a
// counted mode falls back to normal after its last blink, a lasting mode shows its state once.
void ExecuteCounterBlinkStep(TCounterDisplayState& state);

// How a blink type saved in a snapshot comes back: lasting modes resume, a counted blink does not.
TCounterBlinkType BlinkTypeFromSnapshot(std::uint8_t savedBlinkType);
// A saved display state comes back as it was when it is a known one, else as normal.
TCounterImageType ImageTypeFromSnapshot(std::uint8_t savedImageType);
