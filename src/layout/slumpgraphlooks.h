#pragma once

#include "layout/layoutenums.h"

#include <algorithm>
#include <array>
#include <cstdint>

// The slump graph's settings. The numbering of the enumerations is the layout document's.

enum class TSlumpGraphShowType : std::uint8_t {
    sgst_Hriz = 0, // games grow to the right, one row per bonus
    sgst_Vert = 1, // games grow upwards, one column per bonus
};

enum class TSlumpGraphBonusTypeBGColorMode : std::uint8_t {
    sgbtbgcmBonusSignal = 0, // bonus chips coloured by the signal type
    sgbtbgcmBonusDetail = 1, // coloured by the bonus type of the counter the bonus was counted on
};

// The colour kinds of the slump graph and the log windows. Values without a colour of the slump
// graph (normal, chance zone, the reserved ones) read as black and cannot be set.
enum class TSlumpGraphTargetBonusType : std::uint8_t {
    sgtbtNormal_Normal = 0,
    sgtbtSignal_BIG,
    sgtbtSignal_REG,
    sgtbtSignal_ART,
    sgtbtSignal_OPT,
    sgtbtSignal_NowChecking,
    sgtbtSignal_NotReached,
    sgtbtDetail_BIG,
    sgtbtDetail_NBB,
    sgtbtDetail_SBB,
    sgtbtDetail_HBB,
    sgtbtDetail_REG,
    sgtbtDetail_MID,
    sgtbtDetail_ART,
    sgtbtDetail_AT,
    sgtbtDetail_RT,
    sgtbtDetail_CT,
    sgtbtDetail_SIN,
    sgtbtDetail_NEW,
    sgtbtDetail_ETC,
    sgtbtDetail_NowChecking,
    sgtbtDetail_NotReached,
    sgtbtDetail_ChanceZone,
    sgtbtReserved1,
    sgtbtReserved2,
    sgtbtReserved3,
    sgtbtReserved4,
};
inline constexpr int SlumpGraphTargetBonusTypeCount = 27;

// The 13 bonus types of the machine configuration ("ＢＩＧ" … "ＥＴＣ"), and the icon positions
// after them.
inline constexpr int BonusTypeIndexCount = 13;
inline constexpr int BonusTypeIndex_SIN = 10;
inline constexpr int SlumpIcon_NowChecking = 13;
inline constexpr int SlumpIcon_UnMatch = 14;
inline constexpr int SlumpIconCount = 15;

// The detail colour kind of bonus type index t (0 … 12).
constexpr TSlumpGraphTargetBonusType DetailTargetOfBonusType(int t) {
    return static_cast<TSlumpGraphTargetBonusType>(
        static_cast<int>(TSlumpGraphTargetBonusType::sgtbtDetail_BIG) +
        std::clamp(t, 0, BonusTypeIndexCount - 1));
}

using TSlumpGraphColours = std::array<TArgb, SlumpGraphTargetBonusTypeCount>;
// The colours of a new graph (black where a kind has no colour).
TSlumpGraphColours DefaultSlumpGraphColours();

// Limits of the counts and sizes the settings allow.
inline constexpr int SlumpGraphMinCount = 5;
inline constexpr int SlumpGraphMaxCount = 20;

// The slump graph's settings. The member defaults are the looks of a new graph.
struct TSlumpGraphLooks {
    TSlumpGraphShowType ShowType = TSlumpGraphShowType::sgst_Vert;
    TArgb BGColor = 0xFF000000u;
    TArgb LineColor = 0xFFC0C0C0u;          // -4144960
    TArgb ChipBaseColor = 0xFFA0A0A0u;      // -6250336
    TArgb NowGamesChipColor = 0xFFFFFF00u;  // -256
    TArgb GamesChipColor = 0xFFDAA520u;     // -2448096
    TArgb OtherChipColor = 0xFFADD8E6u;     // -5383962
    TArgb BonusChipBaseColor = 0xFFA0A0A0u; // -6250336
    TSlumpGraphBonusTypeBGColorMode BonusTypeBGColorMode =
        TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusSignal;
    TSlumpGraphColours BonusTypeColor = DefaultSlumpGraphColours();
    int ShowBonusMaxCount = 7;  // 5 … 20
    int ShowGamesMaxCount = 10; // 5 … 20
    int GamesChipWidth = 10;
    int GamesChipHeight = 4;
    int BonusChipWidth = 8;
    int BonusChipHeight = 6;
    int OuterLineThickness = 2;
    int InnerLineThickness = 2;
    int SpaceLineThickness = 2;
    bool UseBonusTypeIcon = true;
    bool UseBonusStartGamesCount = true;
    bool UseBonusChainLine = true;
    bool BonusStartGamesCountDrawStretch = false;
    bool CheckPayoutNotReachedNoShow = true;
    bool BonusTypeSingleBonusNoShow = false;
    bool UseGamesCountSeparatorLine = false;
    TArgb GamesCountSeparatorLineColor = 0xFFA00000u; // -6291456
    bool UseGamesCountGradation = false;
    int GamesCountGradationStepIndex = 0; // 0 … 7
    bool UseShadowEffect = false;
    friend bool operator==(const TSlumpGraphLooks&, const TSlumpGraphLooks&) = default;
};

// The looks with every count and size inside what the graph can draw.
TSlumpGraphLooks ClampSlumpGraphLooks(TSlumpGraphLooks looks);

// Which signal types do not open a section of their own (from the machine configuration), by
// signal bit: BIG 1, REG 2, ART 4, OPT 8.
struct TSlumpGraphSeparators {
    std::uint16_t DisabledSignalBits = 0;
    friend bool operator==(const TSlumpGraphSeparators&, const TSlumpGraphSeparators&) = default;
};
