#pragma once

#include "layout/itemlooks.h"
#include "layout/layoutenums.h"

#include <array>

// Text colours of one display state.
struct TCounterStateColours {
    TArgb FontColor = ArgbBlack;
    TArgb BorderColor = ArgbWhite;
    TArgb BackColor = ArgbTransparent;
    friend bool operator==(const TCounterStateColours&, const TCounterStateColours&) = default;
};

// Everything that decides how a counter item looks, indexed by display state where it varies.
// The member defaults are the looks after SettingInit.
struct TCounterLooks {
    TCounterValueType ValueType = TCounterValueType::cvtText;
    int BaseDigits = 5; // minimum digit positions, 1 … 7
    TCounterGroupType GroupType = TCounterGroupType::cgtGames;
    // Digit image set per display state (citNormal … citPayoutCheck), 0 … 17.
    std::array<int, CounterImageTypeCount> ImageIndex{0, 3, 3, 0, 4};
    std::array<TCounterStateColours, CounterImageTypeCount> StateColours{{
        {0xFF000000u, 0xFFFFFFFFu, 0x00000000u},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFF0000u},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFF0000u},
        {0xFF000000u, 0xFFFFFFFFu, 0x00000000u},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF0080FFu},
    }};
    TTextAlign AlignHriz = TTextAlign::taLeading;
    TTextAlign AlignVert = TTextAlign::taLeading;
    int TextDrawMargin = 0;        // 0 … 5
    int TextBorderThickness = 0;   // letter outline, 0 … 5
    QString AdditionalText;        // appended to the value in text mode
    int FrameBoxLineThickness = 0; // 0 … 5
    TArgb FrameBoxLineColor = ArgbWhite;
    TArgb BackGroundColor = ArgbBlack;
    bool UseShadowEffect = false;
    TRatioCounterFormatType RatioFormatType = TRatioCounterFormatType::rcftRatioPercent;
    int RatioIntegerDigits = 2;
    int RatioDecimalDigits = 1;
    TCounterEffectType EffectType = TCounterEffectType::cetNormal;
    float EffectDurationSec = 0.5f;
    bool EffectOnlyBlinkOn = false;     // repeat the effect at each blink-on
    bool EffectNoResetStartPos = false; // a running effect is not restarted by a new value
    bool EffectEnabled = true;          // kept for the layout editor; always set
    TItemRotation Rotation;
    TFontSetting Font;
    // The editor's size calculation: width of one digit and height.
    int CalcAreaBaseWidth = 16;
    int CalcAreaBaseHeight = 24;

    friend bool operator==(const TCounterLooks&, const TCounterLooks&) = default;
};

// The digit image sets a group uses by default: Normal 0, lit and blink-on 3 (0 for the in-bonus
// group, whose columns are play modes), blink-off 0, payout check 4.
std::array<int, CounterImageTypeCount> DefaultCounterImageIndices(TCounterGroupType group);
// All five states on set 0, as ratio items start.
std::array<int, CounterImageTypeCount> DefaultRatioImageIndices();

// The display column a counter draws in: the play mode for the in-bonus group, else the state.
int CounterStateColumn(TCounterGroupType group, TCounterImageType imageType, TCounterInBonusType inBonusType);
