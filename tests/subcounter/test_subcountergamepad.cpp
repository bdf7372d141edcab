/*
 * Checks how the game pad is mapped onto sub counter actions. Stick axes on a 0..65535 scale and
 * hat angles are turned into a direction. TSubCounterGamePadInput polls pad states and moves the
 * counter selection or counts the selected counter. A direction or button acts once when it is
 * first pressed and must be released before it can act again.
 */
#include "subcounter/subcountergamepad.h"
#include "subcountertestsupport.h"

#include <gtest/gtest.h>

namespace {

using D = TPadDirection;

TEST(SubCounterGamePad, StickDirectionsOnTheFullScale) {
    struct TCase {
        std::uint32_t X, Y;
        D Expected;
    };
    // The edge rows pin the thresholds: 2047 is Left but 2048 is None, and 63488 is Down or Right
    // but 63487 is None.
    const TCase cases[] = {
        {32767, 32767, D::None},
        {2047, 32767, D::Left},
        {2048, 32767, D::None},
        {32767, 63488, D::Down},
        {32767, 63487, D::None},
        {63488, 32767, D::Right},
        {32767, 2047, D::Up},
        {32767, 2048, D::None},
        // Corners: left wins over everything, down over right, right over up.
        {0, 65535, D::Left},
        {65535, 65535, D::Down},
        {65535, 0, D::Right},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        EXPECT_EQ(SubCounterGamePad::DirectionFromAxes(c.X, c.Y), c.Expected);
    }
}

TEST(SubCounterGamePad, HatDirections) {
    struct TCase {
        std::uint32_t Pov;
        D Expected;
    };
    // Only the four exact angles 0, 9000, 18000 and 27000 give a direction. Diagonals such as 4500
    // and 31500, and 0xFFFF, give None.
    const TCase cases[] = {{0, D::Up},      {9000, D::Right},  {18000, D::Down}, {27000, D::Left},
                           {4500, D::None}, {0xFFFF, D::None}, {31500, D::None}};
    for (const TCase& c : cases)
        EXPECT_EQ(SubCounterGamePad::DirectionFromPOV(c.Pov), c.Expected) << c.Pov;
}

TEST(SubCounterGamePad, DirectionMovesOnceUntilReleased) {
    TRecordingSubCounter r;
    TSubCounterGamePadInput input(r.Counter);
    // Fields as used here: X axis, Y axis, hat angle (0xFFFF for none) and the button bit mask.
    const TGamePadState right{65535, 32767, 0xFFFF, 0};
    const TGamePadState centre{};
    input.Poll(right);
    // Holding right over two polls moves the selection only once, from 0 to 1.
    input.Poll(right);
    EXPECT_EQ(r.Counter.SelectedIndex(), 1);
    input.Poll(std::nullopt); // an unreadable poll changes nothing
    // An unreadable poll does not count as a release, so right is still held and nothing moves.
    input.Poll(right);
    EXPECT_EQ(r.Counter.SelectedIndex(), 1);
    input.Poll(centre);
    input.Poll(right);
    EXPECT_EQ(r.Counter.SelectedIndex(), 2);
    input.Poll(centre);
    input.Poll(TGamePadState{32767, 65535, 0xFFFF, 0});
    // After a release, down moves the selection from 2 to 6, a step of 4 in this case.
    EXPECT_EQ(r.Counter.SelectedIndex(), 6);
}

TEST(SubCounterGamePad, HatMovesInsteadOfTheStickWhenChosen) {
    TRecordingSubCounter r;
    // With the hat option set in the assignment, the stick is ignored and only the hat moves the
    // selection.
    r.Counter.ApplyOperationSetting({}, {}, TGamePadAssign{true, 0, true, 0, 1});
    TSubCounterGamePadInput input(r.Counter);
    input.Poll(TGamePadState{65535, 32767, 0xFFFF, 0});
    EXPECT_EQ(r.Counter.SelectedIndex(), 0);
    input.Poll(TGamePadState{32767, 32767, 18000, 0});
    // Hat down at 18000 moves the selection from 0 to 4, matching the stick's step of 4.
    EXPECT_EQ(r.Counter.SelectedIndex(), 4);
}

TEST(SubCounterGamePad, ButtonsActWhenPressedOnTheSelectedCounterWithTheirSound) {
    TRecordingSubCounter r;
    // In this test's assignment, button 2 counts up and button 5 counts down.
    r.Counter.ApplyOperationSetting({}, {}, TGamePadAssign{true, 0, false, 2, 5});
    r.Setup(0, TSubCounterTriggerType::scttManual);
    TSubCounterGamePadInput input(r.Counter);
    input.Poll(TGamePadState{32767, 32767, 0xFFFF, 1u << 2});
    input.Poll(TGamePadState{32767, 32767, 0xFFFF, 1u << 2}); // still held
    input.Poll(TGamePadState{32767, 32767, 0xFFFF, 0});
    input.Poll(TGamePadState{32767, 32767, 0xFFFF, 1u << 2});
    EXPECT_EQ(r.Counter.GetNowCounterValue(0), 2);
    // Button 2 is still held, so only the newly pressed button 5 acts, and the value goes from 2
    // to 1.
    input.Poll(TGamePadState{32767, 32767, 0xFFFF, (1u << 2) | (1u << 5)});
    EXPECT_EQ(r.Counter.GetNowCounterValue(0), 1);
    // Other buttons do nothing.
    input.Poll(TGamePadState{32767, 32767, 0xFFFF, 1u << 0});
    EXPECT_EQ(r.Counter.GetNowCounterValue(0), 1);
    // Three presses acted (two up, one down), so exactly three count sounds were recorded. The
    // held poll and the unassigned button produced none.
    EXPECT_EQ(r.Sounds, (std::vector<TSEPlayType>(3, TSEPlayType::SEPlayCountUpDonw)));
}

} // namespace
