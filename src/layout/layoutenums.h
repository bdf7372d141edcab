#pragma once

// Enumerations of the display items. The numbering of every enumeration here is the position in
// the layout document's choice lists, so values must not be reordered.

// The blink mode and display state types are shared with the capture engine, which stores them
// in its status snapshot.
#include "capture/logrecords.h"

#include <algorithm>
#include <cstdint>

// A colour as 32-bit ARGB, alpha in the top byte (0 is fully transparent).
using TArgb = std::uint32_t;

// Layout documents store colours as signed 32-bit decimals.
constexpr TArgb ArgbFromStored(std::int32_t stored) {
    return static_cast<TArgb>(stored);
}
constexpr std::int32_t ArgbToStored(TArgb colour) {
    return static_cast<std::int32_t>(colour);
}

inline constexpr TArgb ArgbBlack = 0xFF000000u;
inline constexpr TArgb ArgbWhite = 0xFFFFFFFFu;
inline constexpr TArgb ArgbRed = 0xFFFF0000u;
inline constexpr TArgb ArgbTransparent = 0u;

enum class TCounterValueType : std::uint8_t { cvtImage = 0, cvtText = 1 };

enum class TCounterGroupType : std::uint8_t {
    cgtGames = 0,
    cgtBonusValue,
    cgtBonusRatio,
    cgtCoins,
    cgtInBonus,
    cgtSubCounter,
    cgtBonusChain,
};

enum class TCounterInBonusType : std::uint8_t { cibtNormal = 0, cibtBIG, cibtREG, cibtART, cibtPayoutCheck };

enum class TRatioCounterFormatType : std::uint8_t { rcftRatioPercent = 0, rcftRatioFraction };

// Rotation centre of an item, as a fraction of its size (see RotateReferenceFraction).
enum class TCounterFrameRotateReferencePoint : std::uint8_t {
    frrpCenter = 0,
    frrpUpperLeft,
    frrpUpperRight,
    frrpLowerRight,
    frrpLowerLeft,
};
using TCaptionLabelFrameRotateReferencePoint = TCounterFrameRotateReferencePoint;

enum class TCounterEffectType : std::uint8_t {
    cetNormal = 0,
    cetRotate_Forward_Center,
    cetRotate_Forward_UpperLeft,
    cetRotate_Forward_UpperRight,
    cetRotate_Forward_LowerRight,
    cetRotate_Forward_LowerLeft,
    cetRotate_Reverse_Center,
    cetRotate_Reverse_UpperLeft,
    cetRotate_Reverse_UpperRight,
    cetRotate_Reverse_LowerRight,
    cetRotate_Reverse_LowerLeft,
    cetPageUp,
    cetPageDown,
    cetFrameIn_FromLeft,
    cetFrameIn_FromTop,
    cetFrameIn_FromBottom,
    cetFrameIn_FromRight,
    cetFrameIn_FromTopBottom_A,
    cetFrameIn_FromTopBottom_B,
    cetFrameOut_ToLeft,
    cetFrameOut_ToTop,
    cetFrameOut_ToBottom,
    cetFrameOut_ToRight,
    cetFrameOut_ToTopBottom_A,
    cetFrameOut_ToTopBottom_B,
    cetFrameInOut_TopBottom_A,
    cetFrameInOut_TopBottom_B,
};

// Text alignment on one axis. Layout documents store 0 leading, 1 centre, 2 trailing
// (see TextAlignFromIndex).
enum class TTextAlign : std::uint8_t { taCenter = 0, taLeading, taTrailing };

enum class TFrameBoxLineCornerType : std::uint8_t {
    fblctInnerFrameRightAngle = 0,
    fblctInnerFrameRound,
    fblctInnerFrameBevel,
    fblctOuterFrameRightAngle,
    fblctOuterFrameRound,
    fblctOuterFrameBevel,
};

// How a picture fills its panel; the numbering is the layout's picture fitting list.
enum class TImageWrapMode : std::uint8_t {
    iwmFit = 0,  // scaled to fit, keeping its proportions, centred
    iwmStretch,  // stretched to the whole area
    iwmTile,     // repeated from the top-left
    iwmCenter,   // original size, centred
    iwmOriginal, // original size at the top-left
};

enum class TScenePictureType : std::uint8_t { sptNormal = 0, sptBIG, sptREG, sptART, sptOPT };
inline constexpr int ScenePictureTypeCount = 5;

inline constexpr int CounterImageTypeCount = 5;
inline constexpr int CounterImageTypeMax = static_cast<int>(TCounterImageType::citPayoutCheck);

// An enumeration value from a stored list position; positions outside the list are clamped, so
// that no invalid value reaches an item.
template <typename TEnum> constexpr TEnum EnumFromIndex(int index, TEnum last) {
    return static_cast<TEnum>(std::clamp(index, 0, static_cast<int>(last)));
}
template <typename TEnum> constexpr int EnumIndex(TEnum value) {
    return static_cast<int>(value);
}

constexpr TTextAlign TextAlignFromIndex(int index) {
    switch (std::clamp(index, 0, 2)) {
    case 1:
        return TTextAlign::taCenter;
    case 2:
        return TTextAlign::taTrailing;
    default:
        return TTextAlign::taLeading;
    }
}
constexpr int TextAlignToIndex(TTextAlign align) {
    switch (align) {
    case TTextAlign::taCenter:
        return 1;
    case TTextAlign::taTrailing:
        return 2;
    case TTextAlign::taLeading:
        break;
    }
    return 0;
}
