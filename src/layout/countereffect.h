#pragma once

#include "layout/layoutenums.h"

#include <QPointF>
#include <QString>

// The value-change effects of a counter item as pure rules: which effect a layout setting names,
// which way a picture slides, which picture a new drawing goes to.

enum class TCounterEffectGroup : std::uint8_t {
    cegNone,     // no animation
    cegRotate,   // the main picture turns once
    cegFrameIn,  // the new value slides in over the old one
    cegFrameOut, // the old value slides out, uncovering the new one
};
TCounterEffectGroup CounterEffectGroupOf(TCounterEffectType effect);

// The effect of the layout's (effect type, direction) pair: type 0 none, 1 frame in, 2 frame out,
// 3 rotate; directions as the editor lists them. Out-of-range indices are clamped.
TCounterEffectType CounterEffectFromSetting(int effectTypeIndex, int directionIndex);
// The number of directions the editor lists for an effect type.
int CounterEffectDirectionCount(int effectTypeIndex);
// The (type, direction) pair that names an effect; effects without a setting give (0, 0).
struct TCounterEffectSetting {
    int EffectTypeIndex = 0;
    int DirectionIndex = 0;
};
TCounterEffectSetting CounterEffectToSetting(TCounterEffectType effect);

// Effect time in seconds from the layout's duration index 0 … 7 (0.2 s … 0.9 s).
float CounterEffectDurationFromIndex(int durationIndex);
int CounterEffectDurationToIndex(float durationSec);

enum class TSlideAxis : std::uint8_t { saHorizontal, saVertical };

// One slide of the sub picture, in fractions of the item's width or height.
struct TCounterSlide {
    bool Animate = false;
    TSlideAxis Axis = TSlideAxis::saHorizontal;
    double From = 0.0;
    double To = 0.0;
    friend bool operator==(const TCounterSlide&, const TCounterSlide&) = default;
};
// The slide of a frame-in or frame-out effect for a change from previousText to newText. The
// top-bottom effects compare the texts as plain character codes, so "9" counts as greater than
// "10"; equal texts do not slide.
TCounterSlide CounterEffectSlide(TCounterEffectType effect, const QString& previousText,
                                 const QString& newText);
// Where a parked sub picture waits, in fractions of the item's size.
QPointF CounterEffectParkedPosition(TCounterEffectType effect);

// One turn of the main picture about a point given as a fraction of the item's size.
struct TCounterRotation {
    double FromDeg = 0.0;
    double ToDeg = 0.0;
    QPointF CentreFraction{0.5, 0.5};
};
TCounterRotation CounterEffectRotation(TCounterEffectType effect);

enum class TCounterDrawKind : std::uint8_t {
    cdkValueChange, // a new value, which may start an effect
    cdkRedraw,      // the same value again (state switch, refresh): never an effect
};

// Which pictures receive a newly drawn value.
struct TCounterPictureTargets {
    bool CopyMainToSub = false; // first keep the old main picture in the sub picture
    bool Sub = false;
    bool Main = false;
    friend bool operator==(const TCounterPictureTargets&, const TCounterPictureTargets&) = default;
};
// state is the display column the value is drawn in; repeatOnBlinkOn is the item's
// "repeat the effect at each blink-on" setting.
enum class TEffectRepeatOnBlink : std::uint8_t { erbOff, erbOn };
TCounterPictureTargets CounterPictureTargets(TCounterEffectType effect, TCounterImageType state,
                                             TCounterDrawKind kind, TEffectRepeatOnBlink repeatOnBlinkOn);
