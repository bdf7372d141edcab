/*
 * Tests the pure functions behind the counter's change effects. These map the two setting indices
 * to an effect and back, and scale durations. They also give the slide a frame effect makes for a
 * pair of texts and a rotation's turn and centre. The last decides which counter pictures a new
 * drawing goes to, given the effect, the image state, the draw kind and the blink-repeat setting.
 */
#include "layout/countereffect.h"

#include <gtest/gtest.h>

namespace {

using enum TCounterEffectType;
using enum TCounterImageType;

struct TSettingCase {
    int Type;
    int Direction;
    TCounterEffectType Effect;
};

class CounterEffectSettingTest : public ::testing::TestWithParam<TSettingCase> {};

TEST_P(CounterEffectSettingTest, TypeAndDirectionNameTheEffect) {
    const TSettingCase& c = GetParam();
    EXPECT_EQ(CounterEffectFromSetting(c.Type, c.Direction), c.Effect);
}

// Type 0 is normal whatever the direction, 1 frame in and 2 frame out, each listing top, bottom,
// left, right, then the two top-bottom effects. Type 3 rotates forward at indices 0 … 4 and in
// reverse at 5 … 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterEffectSettingTest,
    ::testing::Values(
        TSettingCase{0, 3, cetNormal}, TSettingCase{1, 0, cetFrameIn_FromTop},
        TSettingCase{1, 1, cetFrameIn_FromBottom}, TSettingCase{1, 2, cetFrameIn_FromLeft},
        TSettingCase{1, 3, cetFrameIn_FromRight}, TSettingCase{1, 4, cetFrameIn_FromTopBottom_A},
        TSettingCase{1, 5, cetFrameIn_FromTopBottom_B}, TSettingCase{2, 0, cetFrameOut_ToTop},
        TSettingCase{2, 2, cetFrameOut_ToLeft}, TSettingCase{2, 5, cetFrameOut_ToTopBottom_B},
        TSettingCase{3, 0, cetRotate_Forward_Center}, TSettingCase{3, 4, cetRotate_Forward_LowerLeft},
        TSettingCase{3, 5, cetRotate_Reverse_Center}, TSettingCase{3, 9, cetRotate_Reverse_LowerLeft},
        // Out-of-range positions are clamped into the lists.
        TSettingCase{1, 17, cetFrameIn_FromTopBottom_B}, TSettingCase{7, 0, cetRotate_Forward_Center}));

// Normal has no direction, so it comes back as direction 0; every other pair below
// CounterEffectDirectionCount survives the round trip.
TEST(CounterEffectSettingTest, EverySettableEffectRoundTrips) {
    for (int type = 0; type <= 3; ++type) {
        for (int direction = 0; direction < CounterEffectDirectionCount(type); ++direction) {
            const TCounterEffectSetting setting =
                CounterEffectToSetting(CounterEffectFromSetting(type, direction));
            EXPECT_EQ(setting.EffectTypeIndex, type);
            EXPECT_EQ(setting.DirectionIndex, type == 0 ? 0 : direction);
        }
    }
}

TEST(CounterEffectTest, EffectsWithoutASettingDoNotAnimate) {
    for (TCounterEffectType effect :
         {cetPageUp, cetPageDown, cetFrameInOut_TopBottom_A, cetFrameInOut_TopBottom_B})
        EXPECT_EQ(CounterEffectGroupOf(effect), TCounterEffectGroup::cegNone);
}

// Index i gives 0.2 + 0.1 × i seconds, clamped at index 7, so index 12 still gives 0.9; indices 0
// … 7 convert back exactly.
TEST(CounterEffectTest, DurationIndexRunsFromPointTwoToPointNineSeconds) {
    EXPECT_FLOAT_EQ(CounterEffectDurationFromIndex(0), 0.2f);
    EXPECT_FLOAT_EQ(CounterEffectDurationFromIndex(2), 0.4f);
    EXPECT_FLOAT_EQ(CounterEffectDurationFromIndex(7), 0.9f);
    EXPECT_FLOAT_EQ(CounterEffectDurationFromIndex(12), 0.9f);
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(CounterEffectDurationToIndex(CounterEffectDurationFromIndex(i)), i);
}

// Slide holds whether the text moves, the axis, and a start and end offset, where -1 is top or
// left and 1 is bottom or right. Frame in moves from ±1 to 0, and frame out moves from 0 to ±1.
struct TSlideCase {
    TCounterEffectType Effect;
    const char* Previous;
    const char* New;
    TCounterSlide Slide;
};

class CounterEffectSlideTest : public ::testing::TestWithParam<TSlideCase> {};

TEST_P(CounterEffectSlideTest, SlidesTheWayTheEffectAndTheTextsSay) {
    const TSlideCase& c = GetParam();
    EXPECT_EQ(CounterEffectSlide(c.Effect, QString::fromLatin1(c.Previous), QString::fromLatin1(c.New)),
              c.Slide);
}

constexpr auto H = TSlideAxis::saHorizontal;
constexpr auto V = TSlideAxis::saVertical;

// The top-bottom effects choose their side by comparing the texts as strings. A brings a text that
// sorts later in from above and one that sorts earlier in from below, B does the reverse, and
// equal texts do not slide.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterEffectSlideTest,
    ::testing::Values(TSlideCase{cetFrameIn_FromLeft, "1", "2", {true, H, -1.0, 0.0}},
                      TSlideCase{cetFrameIn_FromRight, "1", "2", {true, H, 1.0, 0.0}},
                      TSlideCase{cetFrameIn_FromTop, "1", "2", {true, V, -1.0, 0.0}},
                      TSlideCase{cetFrameOut_ToBottom, "1", "2", {true, V, 0.0, 1.0}},
                      // "9" sorts after "10" as text: the new value comes in from below.
                      TSlideCase{cetFrameIn_FromTopBottom_A, "9", "10", {true, V, 1.0, 0.0}},
                      TSlideCase{cetFrameIn_FromTopBottom_A, "10", "11", {true, V, -1.0, 0.0}},
                      TSlideCase{cetFrameIn_FromTopBottom_B, "9", "10", {true, V, -1.0, 0.0}},
                      TSlideCase{cetFrameIn_FromTopBottom_A, "7", "7", {false, V, 0.0, 0.0}},
                      TSlideCase{cetFrameOut_ToTopBottom_A, "9", "10", {true, V, 0.0, -1.0}},
                      TSlideCase{cetFrameOut_ToTopBottom_A, "10", "11", {true, V, 0.0, 1.0}},
                      TSlideCase{cetFrameOut_ToTopBottom_B, "9", "10", {true, V, 0.0, 1.0}},
                      TSlideCase{cetRotate_Forward_Center, "1", "2", {}}));

// Forward turns from 0 to 360 degrees and reverse from 360 to 0. The centre is a fraction of the
// counter's size, with upper right just inside the corner.
TEST(CounterEffectTest, RotationsTurnOnceAboutTheirPoint) {
    const TCounterRotation forward = CounterEffectRotation(cetRotate_Forward_UpperRight);
    EXPECT_EQ(forward.FromDeg, 0.0);
    EXPECT_EQ(forward.ToDeg, 360.0);
    EXPECT_EQ(forward.CentreFraction, QPointF(0.999, 0.001));
    const TCounterRotation reverse = CounterEffectRotation(cetRotate_Reverse_Center);
    EXPECT_EQ(reverse.FromDeg, 360.0);
    EXPECT_EQ(reverse.ToDeg, 0.0);
    EXPECT_EQ(reverse.CentreFraction, QPointF(0.5, 0.5));
}

struct TTargetCase {
    TCounterEffectType Effect;
    TCounterImageType State;
    TCounterDrawKind Kind;
    TEffectRepeatOnBlink Repeat;
    TCounterPictureTargets Targets;
};

class CounterPictureTargetsTest : public ::testing::TestWithParam<TTargetCase> {};

TEST_P(CounterPictureTargetsTest, ANewDrawingGoesToThePicturesTheEffectNeeds) {
    const TTargetCase& c = GetParam();
    EXPECT_EQ(CounterPictureTargets(c.Effect, c.State, c.Kind, c.Repeat), c.Targets);
}

constexpr auto Change = TCounterDrawKind::cdkValueChange;
constexpr auto Redraw = TCounterDrawKind::cdkRedraw;
constexpr auto Off = TEffectRepeatOnBlink::erbOff;
constexpr auto On = TEffectRepeatOnBlink::erbOn;
// The fields read as: keep the old drawing in the sub picture, draw into the sub picture, draw
// into the main picture.
constexpr TCounterPictureTargets MainOnly{false, false, true};
constexpr TCounterPictureTargets SubOnly{false, true, false};
constexpr TCounterPictureTargets Both{false, true, true};
constexpr TCounterPictureTargets KeepOldInSub{true, false, true};

// Without a slide, only the main picture is drawn. A frame-in value change draws into the sub
// picture alone, except on a redraw, blink-on with repeat off, blink-off with repeat on, or payout
// check, which draw both. Frame out keeps the old drawing in the sub picture and draws into main,
// except blink-off with repeat off, which draws both.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterPictureTargetsTest,
    ::testing::Values(TTargetCase{cetNormal, citBlinkON, Change, On, MainOnly},
                      TTargetCase{cetRotate_Forward_Center, citNormal, Change, Off, MainOnly},
                      TTargetCase{cetFrameIn_FromLeft, citNormal, Change, Off, SubOnly},
                      TTargetCase{cetFrameIn_FromLeft, citNormal, Redraw, Off, Both},
                      TTargetCase{cetFrameIn_FromLeft, citAlwaysON, Change, Off, SubOnly},
                      // A state switch shows at once, also while lit through a bonus.
                      TTargetCase{cetFrameIn_FromLeft, citAlwaysON, Redraw, Off, Both},
                      TTargetCase{cetFrameIn_FromLeft, citBlinkON, Change, Off, Both},
                      TTargetCase{cetFrameIn_FromLeft, citBlinkON, Change, On, SubOnly},
                      TTargetCase{cetFrameIn_FromLeft, citBlinkOFF, Change, On, Both},
                      TTargetCase{cetFrameIn_FromLeft, citPayoutCheck, Change, Off, Both},
                      TTargetCase{cetFrameOut_ToTop, citNormal, Change, Off, KeepOldInSub},
                      TTargetCase{cetFrameOut_ToTop, citBlinkON, Change, On, KeepOldInSub},
                      TTargetCase{cetFrameOut_ToTop, citBlinkOFF, Change, Off, Both}));

} // namespace
