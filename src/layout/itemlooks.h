#pragma once

#include "layout/layoutenums.h"

#include <QString>

#include <cstdint>

// Where an item sits in its layer and whether it is shown.
struct TItemPlacement {
    bool Visible = true;
    int X = 0;
    int Y = 0;
    int Width = 80;
    int Height = 21;
    friend bool operator==(const TItemPlacement&, const TItemPlacement&) = default;
};

// Bits of a stored font style.
inline constexpr int FontStyle_Bold = 1;
inline constexpr int FontStyle_Italic = 2;
inline constexpr int FontStyle_Underline = 4;
inline constexpr int FontStyle_StrikeOut = 8;

// A font as the layout stores it. An empty family or a size of 0 means the platform's default
// user-interface font.
struct TFontSetting {
    QString Family;
    int PointSize = 0;
    int Style = 0;
    friend bool operator==(const TFontSetting&, const TFontSetting&) = default;
};

// Turning of an item about a reference point, in whole degrees.
struct TItemRotation {
    TCounterFrameRotateReferencePoint ReferencePoint = TCounterFrameRotateReferencePoint::frrpCenter;
    int AngleDeg = 0;
    friend bool operator==(const TItemRotation&, const TItemRotation&) = default;
};

// The drop shadow every framed item may show (distance 3, direction 45 degrees, softness 0.3,
// opacity 0.6, black).
struct TShadowLook {
    static constexpr double Distance = 3.0;
    static constexpr double DirectionDeg = 45.0;
    static constexpr double Softness = 0.3;
    static constexpr double Opacity = 0.6;
};
