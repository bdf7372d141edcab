#pragma once

#include "layout/itemlooks.h"
#include "layout/layoutenums.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

class TCaptureLogs;

// The coin payout log: a strip of cells showing the payouts of the last games, newest at the
// left. The numbering of the enumerations is the layout document's.

// Payout icon codes: what a cell shows for a payout.
enum class TPayoutLogIconType : std::uint8_t {
    pliiIconNoUse = 0,
    pliiNumber = 1,    // the payout as large digits
    pliiColorNull = 2, // a transparent picture: only the mode colour shows
    pliiHorzBar = 3,
    pliiReserved2 = 4,
    pliiCherry = 5,
    pliiReplay = 6,
    pliiSuika = 7,
    pliiBell = 8,
    pliiPlum = 9,
    pliiOrange = 10,
    pliiBudou = 11,
    pliiBonus7 = 12,
    pliiBonusBAR = 13,
    pliiReserved3 = 14,
    pliiReserved8 = 19,
    pliiUserIcon1 = 20,
    pliiUserIcon10 = 29,
};
inline constexpr int PayoutIconSlotCount = 32;
inline constexpr int PayoutIconCodeMax = 29;
inline constexpr int PayoutUserIconCount = 10;
inline constexpr int PayoutIconCodeOfUserIcon(int n) {
    return static_cast<int>(TPayoutLogIconType::pliiUserIcon1) + n - 1;
}

// Play modes of a game, by the bonus flag at its start.
enum class TPayoutLogIcon_BonusSignalTypeIndex : std::uint8_t {
    plibstNormal = 0,
    plibstBIG,
    plibstREG,
    plibstART,
    plibstOPT,
};
inline constexpr int PayoutPlayModeCount = 5;
// The play mode of a bonus flag word: BIG before REG before ART before OPT.
TPayoutLogIcon_BonusSignalTypeIndex PayoutPlayModeOf(std::uint16_t bonusFlag);

// Payout counts the icon table holds (0 … 18); the log uses 0 … 16.
inline constexpr int PayoutIconTableCounts = 19;
inline constexpr int PayoutIconShownCounts = 17;
// Number pictures exist for 0 … 99, small numbers for 0 … 18.
inline constexpr int PayoutNumberPictureMax = 99;
inline constexpr int PayoutMiniNumberMax = 18;

// Icon codes by play mode and payout count, and the cell colour of each play mode.
struct TPayoutIconTable {
    std::array<std::array<std::uint8_t, PayoutIconTableCounts>, PayoutPlayModeCount> IconType;
    std::array<TArgb, PayoutPlayModeCount> ModeColor{};
    TPayoutIconTable();
    std::uint8_t Icon(TPayoutLogIcon_BonusSignalTypeIndex mode, int count) const {
        return IconType[static_cast<std::size_t>(mode)][static_cast<std::size_t>(count)];
    }
    friend bool operator==(const TPayoutIconTable&, const TPayoutIconTable&) = default;
};

using TPayoutIconLoaded = std::array<bool, PayoutIconSlotCount>;
// Every entry other than the plain number whose picture is not loaded becomes the plain number.
// True when an entry changed.
bool CheckPayoutIconTable(TPayoutIconTable& table, const TPayoutIconLoaded& loaded);

enum class TCoinPayoutLogValueType : std::uint8_t { cplvtImage = 0, cplvtText = 1 };
enum class TPayoutLogIcon_TextValueZeroShowType : std::uint8_t {
    plitvzstNumber = 0,  // "0"
    plitvzstZeroBar = 1, // "-"
    plitvzstNull = 2,    // nothing
};

inline constexpr int CoinPayoutLogMaxCells = 16;

// The log's settings. The member defaults are the looks of a new log.
struct TCoinPayoutLogLooks {
    int ShowLogCount = 6; // 1 … 16
    int ItemWidth = 32;
    int ItemHeight = 32;
    TCoinPayoutLogValueType ValueType = TCoinPayoutLogValueType::cplvtText;
    bool IconBitmapStretchEnable = false;
    TArgb BGColor = ArgbWhite;
    bool UseFrameBoxLine = true;
    TArgb FrameBoxLineColor = ArgbBlack;
    bool UseIconBoxLine = true;
    TArgb IconBoxLineColor = ArgbBlack;
    TPayoutLogIcon_TextValueZeroShowType TextValueZeroShowType =
        TPayoutLogIcon_TextValueZeroShowType::plitvzstNull;
    bool UseImageMiniValue = false;
    bool UseShadowEffect = false;
    TFontSetting Font;
    TArgb TextColor = ArgbBlack;
    int TextBorderThickness = 0;
    TArgb TextBorderColor = ArgbBlack;
    // Kept for the layout only: the text is always centred.
    TTextAlign TextAlignHriz = TTextAlign::taCenter;
    TTextAlign TextAlignVert = TTextAlign::taCenter;
    friend bool operator==(const TCoinPayoutLogLooks&, const TCoinPayoutLogLooks&) = default;
};

// The strip's size for n cells of w × h, and cell i's (1 … 16) rectangle in it.
QSize CoinPayoutLogSize(int n, int w, int h);
QRect CoinPayoutLogCellRect(int i, int w, int h);

// What one cell shows.
enum class TPayoutCellPicture : std::uint8_t {
    pcpNone,   // text mode
    pcpSlot,   // the picture of an icon slot (Index is the code)
    pcpNumber, // the number picture of Index (0 … 99)
};
struct TPayoutLogCell {
    TArgb BGColor = 0;
    QString Text; // text mode
    TPayoutCellPicture Picture = TPayoutCellPicture::pcpNone;
    int Index = 0;
    int MiniNumber = -1; // the small number shown in the corner, -1 none
    friend bool operator==(const TPayoutLogCell&, const TPayoutLogCell&) = default;
};

// The grey of a cell before the first game.
inline constexpr TArgb PayoutLogNoGameColor = 0xFFD3D3D3u; // -2894893

// The cell showing games log row `row` (rows below 1 are before the first game). An icon code
// whose picture is not loaded shows the plain number.
TPayoutLogCell PayoutLogCellContent(const TCaptureLogs& logs, std::int32_t row,
                                    const TCoinPayoutLogLooks& looks, const TPayoutIconTable& table,
                                    const TPayoutIconLoaded& loaded);
