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

// Blink mode and display state requested for one counter item; the item renders from it.
struct TCounterDisplayState {
    TCounterBlinkType BlinkType = TCounterBlinkType::cbtNormal;
    std::int32_t BlinkCount = 0;
    bool NowBlinking = false;
    TCounterImageType ImageType = TCounterImageType::citNormal;

    friend bool operator==(const TCounterDisplayState&, const TCounterDisplayState&) = default;
};

using TCounterDisplayStates = std::array<TCounterDisplayState, CounterDisplayItemCount>;

// How a blink type saved in a snapshot comes back: lasting modes resume, a counted blink does not.
TCounterBlinkType BlinkTypeFromSnapshot(std::uint8_t savedBlinkType);
// A saved display state comes back as it was when it is a known one, else as normal.
TCounterImageType ImageTypeFromSnapshot(std::uint8_t savedImageType);
