/*
 * Translates between a counter item's effect and its layout setting and works out the motion of
 * each effect. The direction arrays fix the editor's order: a setting's direction index is a
 * position in one of them, and CounterEffectToSetting searches the same arrays back.
 * CounterEffectGroupOf sorts effects by enum index ranges. CounterEffectSlide,
 * CounterEffectParkedPosition and CounterEffectRotation give the animation values, and
 * CounterPictureTargets tells which picture a newly drawn value goes to.
 */
#include "layout/countereffect.h"

#include <array>
#include <cmath>

namespace {

using enum TCounterEffectType;

// Directions as the editor lists them, per effect type.
constexpr std::array FrameInDirections{cetFrameIn_FromTop,         cetFrameIn_FromBottom,
                                       cetFrameIn_FromLeft,        cetFrameIn_FromRight,
                                       cetFrameIn_FromTopBottom_A, cetFrameIn_FromTopBottom_B};
constexpr std::array FrameOutDirections{cetFrameOut_ToTop,         cetFrameOut_ToBottom,
                                        cetFrameOut_ToLeft,        cetFrameOut_ToRight,
                                        cetFrameOut_ToTopBottom_A, cetFrameOut_ToTopBottom_B};
constexpr std::array RotateDirections{cetRotate_Forward_Center,     cetRotate_Forward_UpperLeft,
                                      cetRotate_Forward_UpperRight, cetRotate_Forward_LowerRight,
                                      cetRotate_Forward_LowerLeft,  cetRotate_Reverse_Center,
                                      cetRotate_Reverse_UpperLeft,  cetRotate_Reverse_UpperRight,
                                      cetRotate_Reverse_LowerRight, cetRotate_Reverse_LowerLeft};

// The effect type indices of the layout setting; CounterEffectFromSetting clamps to the range 0 …
// 3.
constexpr int EffectTypeNone = 0;
constexpr int EffectTypeFrameIn = 1;
constexpr int EffectTypeFrameOut = 2;
constexpr int EffectTypeRotate = 3;

// Out-of-range indices take the nearest end: -3 gives the first entry and 99 the last.
template <std::size_t N> TCounterEffectType Pick(const std::array<TCounterEffectType, N>& list, int index) {
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(N) - 1))];
}

// Gives -1 when the effect is not in the list; callers use this both to find a direction index and
// to test membership.
template <std::size_t N>
int PositionIn(const std::array<TCounterEffectType, N>& list, TCounterEffectType effect) {
    for (std::size_t i = 0; i < N; ++i) {
        if (list[i] == effect)
            return static_cast<int>(i);
    }
    return -1;
}

// +1 when the previous text sorts after the new one, -1 before, 0 equal.
int TextOrder(const QString& previousText, const QString& newText) {
    const int c = QString::compare(previousText, newText, Qt::CaseSensitive);
    // Turns the compare result into its sign, so callers may test for exactly +1 or -1.
    return (c > 0) - (c < 0);
}

} // namespace

// Groups are found by comparing enum indices, so each range depends on the effects of a group
// being declared next to each other.
TCounterEffectGroup CounterEffectGroupOf(TCounterEffectType effect) {
    const int e = EnumIndex(effect);
    if (e >= EnumIndex(cetRotate_Forward_Center) && e <= EnumIndex(cetRotate_Reverse_LowerLeft))
        return TCounterEffectGroup::cegRotate;
    if (e >= EnumIndex(cetFrameIn_FromLeft) && e <= EnumIndex(cetFrameIn_FromTopBottom_B))
        return TCounterEffectGroup::cegFrameIn;
    if (e >= EnumIndex(cetFrameOut_ToLeft) && e <= EnumIndex(cetFrameOut_ToTopBottom_B))
        return TCounterEffectGroup::cegFrameOut;
    // cetPageUp, cetPageDown and the in-out effects have no setting: values show without animation.
    return TCounterEffectGroup::cegNone;
}

TCounterEffectType CounterEffectFromSetting(int effectTypeIndex, int directionIndex) {
    switch (std::clamp(effectTypeIndex, EffectTypeNone, EffectTypeRotate)) {
    case EffectTypeFrameIn:
        return Pick(FrameInDirections, directionIndex);
    case EffectTypeFrameOut:
        return Pick(FrameOutDirections, directionIndex);
    case EffectTypeRotate:
        return Pick(RotateDirections, directionIndex);
    default:
        return cetNormal;
    }
}

// Any index other than 1, 2 or 3 gives one direction.
int CounterEffectDirectionCount(int effectTypeIndex) {
    switch (effectTypeIndex) {
    case EffectTypeFrameIn:
        return static_cast<int>(FrameInDirections.size());
    case EffectTypeFrameOut:
        return static_cast<int>(FrameOutDirections.size());
    case EffectTypeRotate:
        return static_cast<int>(RotateDirections.size());
    default:
        return 1;
    }
}

TCounterEffectSetting CounterEffectToSetting(TCounterEffectType effect) {
    if (const int i = PositionIn(FrameInDirections, effect); i >= 0)
        return {EffectTypeFrameIn, i};
    if (const int i = PositionIn(FrameOutDirections, effect); i >= 0)
        return {EffectTypeFrameOut, i};
    if (const int i = PositionIn(RotateDirections, effect); i >= 0)
        return {EffectTypeRotate, i};
    return {};
}

float CounterEffectDurationFromIndex(int durationIndex) {
    // Index 3 gives 0.2 + 0.3 = 0.5 s; indices below 0 or above 7 are clamped first.
    return 0.2f + 0.1f * static_cast<float>(std::clamp(durationIndex, 0, 7));
}

int CounterEffectDurationToIndex(float durationSec) {
    // The inverse with rounding: 0.5 s gives lround(3.0) = 3, 1.5 s gives 13 and is clamped to 7,
    // and 0.1 s gives -1, which is clamped to 0.
    return std::clamp(static_cast<int>(std::lround((durationSec - 0.2f) * 10.0f)), 0, 7);
}

TCounterSlide CounterEffectSlide(TCounterEffectType effect, const QString& previousText,
                                 const QString& newText) {
    using enum TSlideAxis;
    switch (effect) {
    case cetFrameIn_FromLeft:
        return {true, saHorizontal, -1.0, 0.0};
    case cetFrameIn_FromTop:
        return {true, saVertical, -1.0, 0.0};
    case cetFrameIn_FromBottom:
        return {true, saVertical, 1.0, 0.0};
    case cetFrameIn_FromRight:
        return {true, saHorizontal, 1.0, 0.0};
    case cetFrameOut_ToLeft:
        return {true, saHorizontal, 0.0, -1.0};
    case cetFrameOut_ToTop:
        return {true, saVertical, 0.0, -1.0};
    case cetFrameOut_ToBottom:
        return {true, saVertical, 0.0, 1.0};
    case cetFrameOut_ToRight:
        return {true, saHorizontal, 0.0, 1.0};
    case cetFrameIn_FromTopBottom_A:
    case cetFrameIn_FromTopBottom_B:
    case cetFrameOut_ToTopBottom_A:
    case cetFrameOut_ToTopBottom_B: {
        // Example for the A variants: from "5" to "6" the previous text sorts first, so order is
        // -1 and side is -1. A frame-in then starts at -1, and a frame-out leaves towards +1. The
        // B variants swap the sign.
        int order = TextOrder(previousText, newText);
        if (order == 0)
            return {false, saVertical, 0.0, 0.0};
        if (effect == cetFrameIn_FromTopBottom_B || effect == cetFrameOut_ToTopBottom_B)
            order = -order;
        const double side = order > 0 ? 1.0 : -1.0;
        // Frame-in slides in from the side and ends at 0; frame-out starts at 0 and leaves by the
        // opposite side, -side.
        if (CounterEffectGroupOf(effect) == TCounterEffectGroup::cegFrameIn)
            return {true, saVertical, side, 0.0};
        return {true, saVertical, 0.0, -side};
    }
    default:
        return {};
    }
}

// Side effects park one width to the right and vertical ones one height down. Any other effect
// parks one width and one height away.
QPointF CounterEffectParkedPosition(TCounterEffectType effect) {
    switch (effect) {
    case cetFrameIn_FromLeft:
    case cetFrameIn_FromRight:
    case cetFrameOut_ToLeft:
    case cetFrameOut_ToRight:
        return {1.0, 0.0};
    case cetFrameIn_FromTop:
    case cetFrameIn_FromBottom:
    case cetFrameIn_FromTopBottom_A:
    case cetFrameIn_FromTopBottom_B:
    case cetFrameOut_ToTop:
    case cetFrameOut_ToBottom:
    case cetFrameOut_ToTopBottom_A:
    case cetFrameOut_ToTopBottom_B:
        return {0.0, 1.0};
    default:
        return {1.0, 1.0};
    }
}

TCounterRotation CounterEffectRotation(TCounterEffectType effect) {
    const int position = PositionIn(RotateDirections, effect);
    if (position < 0)
        return {};
    // Corners sit just inside the picture so that the turn stays on it.
    static constexpr std::array<QPointF, 5> Centres{QPointF(0.5, 0.5), QPointF(0.001, 0.001),
                                                    QPointF(0.999, 0.001), QPointF(0.999, 0.999),
                                                    QPointF(0.001, 0.999)};
    // The last five entries are the reverse turns, with the same centres in the same order, so
    // position % 5 picks the centre. For example, cetRotate_Reverse_UpperRight is position 7 and
    // turns from 360 to 0 degrees about (0.999, 0.001).
    const bool reverse = position >= 5;
    return TCounterRotation{reverse ? 360.0 : 0.0, reverse ? 0.0 : 360.0,
                            Centres[static_cast<std::size_t>(position % 5)]};
}

TCounterPictureTargets CounterPictureTargets(TCounterEffectType effect, TCounterImageType state,
                                             TCounterDrawKind kind, TEffectRepeatOnBlink repeatOnBlinkOn) {
    using enum TCounterImageType;
    const bool redraw = kind == TCounterDrawKind::cdkRedraw;
    // Each result is {copy main to sub, draw to sub, draw to main}.
    switch (CounterEffectGroupOf(effect)) {
    case TCounterEffectGroup::cegFrameIn:
        switch (state) {
        case citNormal:
        case citAlwaysON:
            // A value change waits in the sub picture until it has slid in; a redraw shows at once.
            return {false, true, redraw};
        // With repeat-on-blink off, the on phase also draws straight to main; with it on, the
        // value waits in sub for the repeated slide.
        case citBlinkON:
            return {false, true, repeatOnBlinkOn == TEffectRepeatOnBlink::erbOff};
        case citBlinkOFF:
        case citPayoutCheck:
            return {false, true, true};
        }
        break;
    case TCounterEffectGroup::cegFrameOut:
        // Frame-out normally saves the old main picture into sub and draws the new value on main
        // underneath. The blink-off and payout-check columns draw to both without saving.
        if (state == citBlinkOFF || state == citPayoutCheck)
            return {false, true, true};
        return {true, false, true};
    case TCounterEffectGroup::cegRotate:
    case TCounterEffectGroup::cegNone:
        break;
    }
    // Rotation, no effect and any frame-in state not listed above draw only to main.
    return {false, false, true};
}
