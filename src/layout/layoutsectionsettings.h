#pragma once

#include "layout/captionlooks.h"
#include "layout/coinchartlayout.h"
#include "layout/coinpayoutlog.h"
#include "layout/counterlooks.h"
#include "layout/layoutdocument.h"
#include "layout/panellooks.h"
#include "layout/slumpgraphlooks.h"
#include "layout/textinfomation.h"

#include <array>

// The settings of one layout section, converted to the looks and placement of its item. These
// are pure conversions: the display applies the results to its items.

struct TCounterSectionSettings {
    TItemPlacement Placement;
    TCounterLooks Looks;
};
// base supplies what a section does not store: the group and the ratio format (percentage or
// fraction) come from the item, and a ratio section keeps the base's digit positions.
TCounterSectionSettings CounterSettingsFromSection(const TLayoutSectionReader& reader,
                                                   TLayoutSectionFamily family, const TCounterLooks& base);

enum class TCaptionTextSource : std::uint8_t {
    ctsLayout,     // the section's replacement text is read
    ctsSubCounter, // the text comes from the sub counter settings instead
};
struct TCaptionSectionSettings {
    TItemPlacement Placement;
    TCaptionLabelLooks Looks;
    bool HasCaptionText = false; // false: the caption text is left alone
    QString CaptionText;         // the replacement text, trimmed
};
TCaptionSectionSettings CaptionSettingsFromSection(const TLayoutSectionReader& reader,
                                                   TCaptionTextSource textSource);

struct TLayerPanelSectionSettings {
    TItemPlacement Placement;
    TLayerBasePanelLooks Looks;
};
TLayerPanelSectionSettings LayerPanelSettingsFromSection(const TLayoutSectionReader& reader);

struct TPicturePanelSectionSettings {
    TItemPlacement Placement;
    TBackGroundLooks Looks;
    bool UseImage = false;
    QString ImageFileName; // as the document stores it
};
TPicturePanelSectionSettings PicturePanelSettingsFromSection(const TLayoutSectionReader& reader);

struct TScenePictureSectionSettings {
    TItemPlacement Placement;
    TScenePictureLooks Looks;
};
TScenePictureSectionSettings ScenePictureSettingsFromSection(const TLayoutSectionReader& reader);

struct TScenePictureModeSettings {
    bool UseModeScenePicture = false;
    QString ImageFileName;
};
TScenePictureModeSettings ScenePictureModeSettingsFromSection(const TLayoutSectionReader& reader);

struct TWindowClientSettings {
    int ClientAreaWidth = 760;
    int ClientAreaHeight = 500;
    TArgb BGColor = 0xFFF0F0F0u;
    bool ShowStatusBar = true;
    bool UseImage = false;
    QString ImageFileName;
    TImageWrapMode ImageWrapMode = TImageWrapMode::iwmFit;
};
TWindowClientSettings WindowClientSettingsFromSection(const TLayoutSectionReader& reader);

struct TUserCounterImageSettings {
    std::array<QString, 8> FileName{};
    std::array<bool, 8> UseTransparent{};
};
TUserCounterImageSettings UserCounterImageSettingsFromSection(const TLayoutSectionReader& reader);

// The slump graph and the coin payout log size themselves: their placement has no size.
struct TSlumpGraphSectionSettings {
    TItemPlacement Placement;
    TSlumpGraphLooks Looks;
};
// Documents up to version 110 stored the games chip count as an older list position.
TSlumpGraphSectionSettings SlumpGraphSettingsFromSection(const TLayoutSectionReader& reader);

struct TCoinPayoutLogSectionSettings {
    TItemPlacement Placement;
    TCoinPayoutLogLooks Looks;
    TPayoutIconTable IconTable;
};
// Documents older than version 120 chose the icons by an older scheme and had fixed cell colours.
// The icon table is as the document gives it: the caller checks it against the loaded pictures.
TCoinPayoutLogSectionSettings CoinPayoutLogSettingsFromSection(const TLayoutSectionReader& reader);

struct TUserPayoutLogIconImageSettings {
    std::array<QString, PayoutUserIconCount> FileName{};
};
TUserPayoutLogIconImageSettings UserPayoutLogIconImageSettingsFromSection(const TLayoutSectionReader& reader);

// Documents older than version 110 did not have the coins-in and coins-out items: their sections
// are hidden after reading.
bool IsSectionHiddenForVersion(const QString& section, std::int32_t settingVersion);

// The text information list sizes itself from its lines: its placement has no size.
struct TTextInfomationSectionSettings {
    TItemPlacement Placement;
    TArgb BGColor = 0xFFE0E0E0u;
    bool UseFrameBoxLine = true;
    bool UseShadowEffect = false;
    TFontSetting Font;
    TArgb FontColor = ArgbBlack;
};
TTextInfomationSectionSettings TextInfomationSettingsFromSection(const TLayoutSectionReader& reader);
// Which of the lines are shown, by line.
std::array<bool, TextInfomationLineCount> TextInfomationLinesFromSection(const TLayoutSectionReader& reader);

struct TCoinChartSectionSettings {
    TItemPlacement Placement;
    TCoinChartLooks Looks;
    TFontSetting Font;
    TArgb FontColor = ArgbBlack;
};
TCoinChartSectionSettings CoinChartSettingsFromSection(const TLayoutSectionReader& reader);

// The hit zone table's looks.
struct TBonusHitZoneLooks {
    TArgb BGColor = 0xFFD3D3D3u;
    TArgb FocusedColor = ArgbWhite;
    bool UseFrameBoxLine = true;
    bool UseShadowEffect = false;
    int ItemHeight = 20;
    bool ShowZoneGames = true;
    int WidthZoneGames = 64;
    bool ShowZoneHitGraph = true;
    int WidthZoneHitGraph = 45;
    bool ShowZoneStayCount = true;
    int WidthZoneStayCount = 60;
    bool ShowZoneName = true;
    TArgb GraphBaseColor = 0xFF808080u;
    TArgb GraphColor1 = 0xFFFF0000u;
    TArgb GraphColor2 = 0xFF0000FFu;
    TFontSetting Font;
    TArgb FontColor = ArgbBlack;
    friend bool operator==(const TBonusHitZoneLooks&, const TBonusHitZoneLooks&) = default;
};
struct TBonusHitZoneSectionSettings {
    TItemPlacement Placement;
    TBonusHitZoneLooks Looks;
};
TBonusHitZoneSectionSettings BonusHitZoneSettingsFromSection(const TLayoutSectionReader& reader);
