/*
 * Tests how ResolvePosition chooses where a window opens. It uses the stored position, centres on
 * the first time or while Shift is held, pulls a stored position that lies off the desktop back to
 * its edge, and keeps the current position when positions are not used. The parameterised cases
 * share one 1920 × 1080 rectangle as both the desktop and the main window's screen. Two further
 * tests centre on the right screen of two and check that CenteredPosition clamps at zero and
 * applies a scale.
 */
#include "core/ui/windowplacement.h"

#include <gtest/gtest.h>

namespace {

using WindowPlacement::ResolvePosition;
using WindowPlacement::TShiftState;
using WindowPlacement::TUsePosition;

// One placement case. Name becomes the gtest suffix of the case through the lambda passed to
// INSTANTIATE_TEST_SUITE_P.
struct TPlacementCase {
    const char* Name;
    TFormPlacement Stored;
    TUsePosition Use;
    TShiftState Shift;
    QPoint Expected;
};

class PlacementTest : public ::testing::TestWithParam<TPlacementCase> {};

// A 1920 × 1080 desktop, a 800 × 600 window currently at (10, 20).
TEST_P(PlacementTest, ResolvesThePosition) {
    const TPlacementCase& c = GetParam();
    const QRect screen(0, 0, 1920, 1080);
    const QPoint position =
        ResolvePosition(c.Stored, QPoint(10, 20), QSize(800, 600), screen, screen, 1.0, c.Use, c.Shift);
    EXPECT_EQ(position, c.Expected);
}

// Takes left before top for readable cases, but TFormPlacement is filled top first, then left,
// then a zero width and height.
constexpr TFormPlacement Stored(int left, int top, bool firstTime) {
    return {top, left, 0, 0, firstTime};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(
        TPlacementCase{"StoredPositionIsUsed",
                       Stored(100, 200, false),
                       TUsePosition::Yes,
                       TShiftState::Released,
                       {100, 200}},
        TPlacementCase{
            "FirstTimeCentres", Stored(100, 200, true), TUsePosition::Yes, TShiftState::Released, {560, 240}},
        TPlacementCase{"LeftBeyondDesktopGoesToItsLeftEdge",
                       Stored(2500, 200, false),
                       TUsePosition::Yes,
                       TShiftState::Released,
                       {0, 200}},
        TPlacementCase{"NegativeTopGoesToTheTop",
                       Stored(100, -50, false),
                       TUsePosition::Yes,
                       TShiftState::Released,
                       {100, 0}},
        TPlacementCase{"TopBelowDesktopGoesToTheTop",
                       Stored(100, 1200, false),
                       TUsePosition::Yes,
                       TShiftState::Released,
                       {100, 0}},
        TPlacementCase{
            "ShiftCentres", Stored(100, 200, false), TUsePosition::Yes, TShiftState::Held, {560, 240}},
        TPlacementCase{"PositionNotUsedKeepsCurrent",
                       Stored(100, 200, false),
                       TUsePosition::No,
                       TShiftState::Released,
                       {10, 20}}),
    [](const ::testing::TestParamInfo<TPlacementCase>& info) { return std::string(info.param.Name); });

// Two screens side by side, the main window on the right one: centring uses that screen, not the
// middle of the whole desktop (which would split the window across both).
TEST(Placement, CentresOnTheMainWindowsScreenOfTwo) {
    const QRect desktop(0, 0, 3840, 1080);
    const QRect right(1920, 0, 1920, 1080);
    // Each pass gives exactly one reason to centre: a first-time placement while Shift is
    // released, then a stored placement while Shift is held.
    for (const TShiftState shift : {TShiftState::Released, TShiftState::Held}) {
        const bool firstTime = shift == TShiftState::Released;
        // Centring on the right screen gives 1920 + (1920 − 800) / 2 = 2480 across and (1080 −
        // 600) / 2 = 240 down. The middle of the whole desktop would give 1520.
        EXPECT_EQ(ResolvePosition(Stored(100, 200, firstTime), QPoint(10, 20), QSize(800, 600), desktop,
                                  right, 1.0, TUsePosition::Yes, shift),
                  QPoint(2480, 240));
    }
}

TEST(Placement, CentringNeverGoesNegative) {
    // The window is larger than the 640 × 480 screen, so (640 − 800) / 2 = −80 and (480 − 600) / 2
    // = −60 both clamp to 0.
    EXPECT_EQ(WindowPlacement::CenteredPosition(QRect(0, 0, 640, 480), QSize(800, 600), 1.0), QPoint(0, 0));
    // (360, 90) is what centring the window at 1.5 times its size, 1200 × 900, gives: (1920 −
    // 1200) / 2 and (1080 − 900) / 2.
    EXPECT_EQ(WindowPlacement::CenteredPosition(QRect(0, 0, 1920, 1080), QSize(800, 600), 1.5),
              QPoint(360, 90));
}

} // namespace
