/*
 * Tests TCounterBlinkSequencer, which turns the mode set by SetBlinkMode into one step per
 * ExecuteStep call. Each step either draws an image state, sets one quietly or does nothing, and a
 * counted mode falls back to normal once it has run out.
 */
#include "layout/counterblink.h"

#include "layouttestsupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enum TCounterImageType;
using TAction = TCounterBlinkStep::TAction;

// The state each step draws; None for a step that draws nothing.
std::vector<std::optional<TCounterImageType>> RunSteps(TCounterBlinkSequencer& blink, int steps) {
    std::vector<std::optional<TCounterImageType>> shown;
    for (int i = 0; i < steps; ++i) {
        const TCounterBlinkStep step = blink.ExecuteStep();
        // SetStateQuietly steps are recorded as nullopt too, the same as steps with no action.
        shown.push_back(step.Action == TAction::SetState ? std::optional(step.ImageType) : std::nullopt);
    }
    return shown;
}

// Count 4 runs eight alternating steps, but the eighth shows Normal instead of OFF and puts the
// mode back to cbtNormal.
TEST(CounterBlinkTest, BlinkCountFourBlinksFourTimesAndTurnsNormalOnItsLastOffStep) {
    TCounterBlinkSequencer blink;
    blink.SetBlinkMode(TCounterBlinkType::cbtBlinkCount, 4);
    const std::vector<std::optional<TCounterImageType>> expected{
        citBlinkON,   citBlinkOFF, citBlinkON, citBlinkOFF, citBlinkON, citBlinkOFF, citBlinkON, citNormal,
        std::nullopt, // normal twice in a row draws nothing
    };
    EXPECT_EQ(RunSteps(blink, 9), expected);
    EXPECT_EQ(blink.CurrentMode().BlinkType, TCounterBlinkType::cbtNormal);
}

// An on count of 4 also runs eight steps: seven ON, then Normal on the eighth.
TEST(CounterBlinkTest, OnCountStaysLitForEightStepsThenTurnsNormal) {
    TCounterBlinkSequencer blink;
    blink.SetBlinkMode(TCounterBlinkType::cbtOnCount, 4);
    const auto shown = RunSteps(blink, 8);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], citBlinkON) << "step " << i;
    EXPECT_EQ(shown[7], citNormal);
}

// Setting the same lasting mode again draws nothing new, so the second step equals a default step.
TEST(CounterBlinkTest, AlwaysOnTwiceInARowDrawsOnlyOnce) {
    TCounterBlinkSequencer blink;
    blink.SetBlinkMode(TCounterBlinkType::cbtAlwaysON, 0);
    EXPECT_EQ(blink.ExecuteStep().Action, TAction::SetState);
    blink.SetBlinkMode(TCounterBlinkType::cbtAlwaysON, 0);
    EXPECT_EQ(blink.ExecuteStep(), TCounterBlinkStep{});
}

// Init sets Normal quietly and resets both the current and the last mode, so the following step
// has nothing to draw.
TEST(CounterBlinkTest, InitResetsToNormalWithoutDrawing) {
    TCounterBlinkSequencer blink;
    blink.SetBlinkMode(TCounterBlinkType::cbtAlwaysBlink, 0);
    blink.ExecuteStep();
    blink.SetBlinkMode(TCounterBlinkType::cbtInit, 0);
    const TCounterBlinkStep step = blink.ExecuteStep();
    EXPECT_EQ(step.Action, TAction::SetStateQuietly);
    EXPECT_EQ(step.ImageType, citNormal);
    EXPECT_EQ(blink.CurrentMode().BlinkType, TCounterBlinkType::cbtNormal);
    EXPECT_EQ(blink.LastMode().BlinkType, TCounterBlinkType::cbtNormal);
    // Normal after the reset: nothing to draw.
    EXPECT_EQ(blink.ExecuteStep().Action, TAction::None);
}

// Blinking starts on ON and flags each ON step with BlinkOnPhase.
TEST(CounterBlinkTest, AlwaysBlinkAlternatesAndMarksItsOnPhases) {
    TCounterBlinkSequencer blink;
    blink.SetBlinkMode(TCounterBlinkType::cbtAlwaysBlink, 0);
    for (int i = 0; i < 6; ++i) {
        const TCounterBlinkStep step = blink.ExecuteStep();
        const bool on = i % 2 == 0;
        EXPECT_EQ(step.ImageType, on ? citBlinkON : citBlinkOFF) << "step " << i;
        EXPECT_EQ(step.BlinkOnPhase, on) << "step " << i;
    }
}

TEST(CounterBlinkTest, NormalAfterALastingModeDrawsNormalOnce) {
    TCounterBlinkSequencer blink;
    blink.SetBlinkMode(TCounterBlinkType::cbtAlwaysON, 0);
    blink.ExecuteStep();
    blink.SetBlinkMode(TCounterBlinkType::cbtNormal, 0);
    const auto shown = RunSteps(blink, 2);
    EXPECT_EQ(shown[0], citNormal);
    EXPECT_EQ(shown[1], std::nullopt);
}

TEST(CounterBlinkTest, ACountOfZeroEndsAtTheFirstStep) {
    TCounterBlinkSequencer blink;
    blink.SetBlinkMode(TCounterBlinkType::cbtBlinkCount, 0);
    EXPECT_EQ(RunSteps(blink, 1)[0], citNormal);
}

} // namespace
