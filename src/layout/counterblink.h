#pragma once

#include "layout/layoutenums.h"

#include <cstdint>

// The blink mode of one counter item (not the snapshot record of the same shape, which keeps
// raw bytes).
struct TCounterItemBlinkMode {
    TCounterBlinkType BlinkType = TCounterBlinkType::cbtNormal;
    std::int32_t BlinkCount = 0; // remaining blinks
    bool NowBlinking = false;    // the phase of the next step: set = on
    friend bool operator==(const TCounterItemBlinkMode&, const TCounterItemBlinkMode&) = default;
};

// What one blink step asks the item to do.
struct TCounterBlinkStep {
    enum class TAction : std::uint8_t {
        None,            // nothing changes
        SetStateQuietly, // take ImageType without redrawing
        SetState,        // take ImageType and redraw
    };
    TAction Action = TAction::None;
    TCounterImageType ImageType = TCounterImageType::citNormal;
    // An on phase of a blinking mode: an item that repeats its effect at each blink-on sets
    // its value again now.
    bool BlinkOnPhase = false;
    friend bool operator==(const TCounterBlinkStep&, const TCounterBlinkStep&) = default;
};

// The blink steps of one counter item: the engine starts a mode, and its blink timer then runs
// one step per tick. Counted modes fall back to normal by themselves.
class TCounterBlinkSequencer {
public:
    // Starts a mode in its on phase. The caller runs the first step at once.
    void SetBlinkMode(TCounterBlinkType blinkType, std::int32_t blinkCount);
    TCounterBlinkStep ExecuteStep();

    const TCounterItemBlinkMode& CurrentMode() const { return workExecuteBlinkMode; }
    const TCounterItemBlinkMode& LastMode() const { return LastExecuteBlinkMode; }

private:
    TCounterItemBlinkMode LastExecuteBlinkMode;
    TCounterItemBlinkMode workExecuteBlinkMode;
};
