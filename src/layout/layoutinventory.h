/*
 * Declares the enumerations that index the main display's layers, counters and captions, the
 * counts that size the inventory arrays, and the records those arrays and the section table hold.
 * Counter and caption enumerators double as positions in CounterInventory and CaptionInventory.
 * Their order here must therefore match the build order in layoutinventory.cpp, and each count
 * must equal its enum's size. A TLayoutSectionEntry ties a section name to the family whose key
 * table reads it and to a target kind whose Index picks the item. The accessors build their tables
 * lazily, so no set-up call is needed.
 */
#pragma once

#include "layout/layoutenums.h"
#include "layout/layoutkeys.h"

#include <QString>

#include <array>
#include <vector>

// The items of the main window's display: which exist, on which layer, with which default
// caption or value type, and which layout section sets each. Created once, in this order.

// Layers back to front. The layers inside Layout_LayerBase are the item layers.
enum class TDisplayLayerId : std::uint8_t {
    Layout_MainFormBG,
    Layout_Layer99_BackGround,
    Layout_Layer7_ScenePicture,
    Layout_Layer6_SubCounter,
    Layout_Layer5_Infomation,
    Layout_Layer4_Coins,
    Layout_Layer3_Bonus,
    Layout_Layer2_Games,
    Layout_Layer1_ItemMask,
    Layout_Layer0_LayerSetting,
    Layout_AppStatus,
    Layout_LoadLayoutSplash,
};
// Kept by hand equal to the twelve enumerators above.
inline constexpr int DisplayLayerCount = 12;

// The layers whose origin follows their base panel.
enum class TLayerPanelId : std::uint8_t { lpGames, lpBonus, lpCoins, lpSubCounter };
// Kept equal to the four panel enumerators.
inline constexpr int LayerPanelCount = 4;
// Maps a panel to the layer that holds its items; lpSubCounter and any unmatched value give
// Layout_Layer6_SubCounter.
TDisplayLayerId LayerOfPanel(TLayerPanelId panel);

// Enumerator values are positions in CounterInventory. Numbered runs such as Bonus1_Value through
// Bonus6_Value must stay contiguous, because the section table reaches them by adding an offset to
// the first of the run.
enum class TMainCounterItem : std::uint8_t {
    Counter_Games_AllStartGames,
    Counter_Games_TotalGames,
    Counter_Games_NowGames1st,
    Counter_Games_NowGames2nd,
    Counter_Bonus_Bonus1_Value,
    Counter_Bonus_Bonus2_Value,
    Counter_Bonus_Bonus3_Value,
    Counter_Bonus_Bonus4_Value,
    Counter_Bonus_Bonus5_Value,
    Counter_Bonus_Bonus6_Value,
    Counter_Bonus_Bonus1_Ratio,
    Counter_Bonus_Bonus2_Ratio,
    Counter_Bonus_Bonus3_Ratio,
    Counter_Bonus_Bonus4_Ratio,
    Counter_Bonus_Bonus5_Ratio,
    Counter_Bonus_Bonus6_Ratio,
    Counter_Bonus_BonusCalcRatio1_Value,
    Counter_Bonus_BonusCalcRatio2_Value,
    Counter_Bonus_BonusChain_NowChainCount_Value,
    Counter_Bonus_BonusChain_BestChainCount_Value,
    Counter_Coins_TotalCoin,
    Counter_Coins_PayoutRatio,
    Counter_Coins_BestHoldingCoins,
    Counter_Coins_NowHoldingCoins,
    Counter_Coins_BestCoinsContinuousTotal,
    Counter_Coins_NowCoinsContinuousTotal,
    Counter_Coins_TotalCoinIn,
    Counter_Coins_TotalCoinOut,
    Counter_Coins_HighestTotalCoins,
    Counter_Coins_LowestTotalCoins,
    Counter_SubCounterValue1,
    Counter_SubCounterValue2,
    Counter_SubCounterValue3,
    Counter_SubCounterValue4,
    Counter_SubCounterValue5,
    Counter_SubCounterValue6,
    Counter_SubCounterValue7,
    Counter_SubCounterValue8,
    Counter_SubCounterRatio1,
    Counter_SubCounterRatio2,
    Counter_SubCounterRatio3,
    Counter_SubCounterRatio4,
    Counter_SubCounterRatio5,
    Counter_SubCounterRatio6,
    Counter_SubCounterRatio7,
    Counter_SubCounterRatio8,
};
// 4 games + 16 bonus + 10 coins + 16 sub counter = 46, the size of the counter inventory array.
inline constexpr int MainCounterCount = 46;

// Same rule as TMainCounterItem: the values are positions in CaptionInventory, and the numbered
// runs stay contiguous.
enum class TMainCaptionItem : std::uint8_t {
    CaptionLabel_Games_AllStartGames,
    CaptionLabel_Games_TotalGames,
    CaptionLabel_Games_NowGames1st,
    CaptionLabel_Games_NowGames2nd,
    CaptionLabel_Bonus_Bonus1_Caption,
    CaptionLabel_Bonus_Bonus2_Caption,
    CaptionLabel_Bonus_Bonus3_Caption,
    CaptionLabel_Bonus_Bonus4_Caption,
    CaptionLabel_Bonus_Bonus5_Caption,
    CaptionLabel_Bonus_Bonus6_Caption,
    CaptionLabel_Bonus_BonusCalcRatio1_Caption,
    CaptionLabel_Bonus_BonusCalcRatio2_Caption,
    CaptionLabel_Bonus_BonusChain_NowChainCount_Caption,
    CaptionLabel_Bonus_BonusChain_BestChainCount_Caption,
    CaptionLabel_Coins_TotalCoin,
    CaptionLabel_Coins_PayoutRatio,
    CaptionLabel_Coins_BestHoldingCoins,
    CaptionLabel_Coins_NowHoldingCoins,
    CaptionLabel_Coins_BestCoinsContinuousTotal,
    CaptionLabel_Coins_NowCoinsContinuousTotal,
    CaptionLabel_Coins_TotalCoinIn,
    CaptionLabel_Coins_TotalCoinOut,
    CaptionLabel_Coins_HighestTotalCoins,
    CaptionLabel_Coins_LowestTotalCoins,
    CaptionLabel_SubCounter1,
    CaptionLabel_SubCounter2,
    CaptionLabel_SubCounter3,
    CaptionLabel_SubCounter4,
    CaptionLabel_SubCounter5,
    CaptionLabel_SubCounter6,
    CaptionLabel_SubCounter7,
    CaptionLabel_SubCounter8,
};
// 4 + 6 + 2 + 2 + 10 + 8 = 32.
inline constexpr int MainCaptionCount = 32;

// Section counts; the section names are one-based, so index 0 is ObjectMask1 or BackGround1.
inline constexpr int ObjectMaskCount = 6;
inline constexpr int BackGroundPanelCount = 6;

// One counter. FieldName is its item name, Section is the layout section that sets it, and Family
// is the key table read for that section. The other fields hold its layer, its group, and the
// value type and ratio format it is created with. Item equals the entry's position in
// CounterInventory.
struct TCounterInventoryEntry {
    TMainCounterItem Item = TMainCounterItem::Counter_Games_AllStartGames;
    QString FieldName;
    QString Section;
    TLayoutSectionFamily Family = TLayoutSectionFamily::lsfCounterValue; // or lsfRatio
    TLayerPanelId Layer = TLayerPanelId::lpGames;
    TCounterGroupType GroupType = TCounterGroupType::cgtGames;
    TCounterValueType CreationValueType = TCounterValueType::cvtImage;
    TRatioCounterFormatType RatioFormat = TRatioCounterFormatType::rcftRatioFraction;
};

// One caption: item name, section and layer as for counters, plus the default caption text taken
// from TDisplayTexts.
struct TCaptionInventoryEntry {
    TMainCaptionItem Item = TMainCaptionItem::CaptionLabel_Games_AllStartGames;
    QString FieldName;
    QString Section;
    TLayerPanelId Layer = TLayerPanelId::lpGames;
    QString DefaultText;
};

// Both are built on first use and shared for the rest of the run.
const std::array<TCounterInventoryEntry, MainCounterCount>& CounterInventory();
const std::array<TCaptionInventoryEntry, MainCaptionCount>& CaptionInventory();
// Unchecked lookups: item must be a declared enumerator.
const TCounterInventoryEntry& CounterInventoryEntry(TMainCounterItem item);
const TCaptionInventoryEntry& CaptionInventoryEntry(TMainCaptionItem item);

// What a layout section sets.
enum class TLayoutSectionTargetKind : std::uint8_t {
    lstGeneral,
    lstWindowClient,
    lstObjectMask, // Index 0 … 5
    lstBackGround, // Index 0 … 5
    lstLayerPanel, // Index: TLayerPanelId
    lstCaption,    // Index: TMainCaptionItem
    lstCounter,    // Index: TMainCounterItem
    lstScenePicture,
    lstScenePictureMode, // Index: TScenePictureType
    lstUserCounterImage,
    lstCoinPayoutLog,
    lstSlumpGraph,
    lstUserPayoutLogIconImage,
    lstTextInfomation,
    lstTextInfomationDetail,
    lstCoinChart,
    lstBonusHitZone,
};

// Index is read according to Target, as marked on its enumerators; targets that stand for a single
// section use 0. Family picks the key table used to read and write the section.
struct TLayoutSectionEntry {
    QString Name;
    TLayoutSectionFamily Family = TLayoutSectionFamily::lsfGeneral;
    TLayoutSectionTargetKind Target = TLayoutSectionTargetKind::lstGeneral;
    int Index = 0;
};

// The sections of the display items, in writing order. The information items sit between the
// coins layer and the sub counter layer.
const std::vector<TLayoutSectionEntry>& LayoutSectionTable();
QString LayerPanelSectionName(TLayerPanelId panel);
// Both take a zero-based index and return the one-based name.
QString ObjectMaskSectionName(int index);
QString BackGroundSectionName(int index);
// The suffix table behind this helper has five entries, so only the first five type indices are
// accepted.
QString ScenePictureModeSectionName(TScenePictureType type);
// Inline variables, so every translation unit shares one instance of each name.
inline const QString CoinPayoutLogSectionName = QStringLiteral("LayerInfomation_CoinPayoutLog");
inline const QString SlumpGraphSectionName = QStringLiteral("LayerInfomation_SlumpGraph");
inline const QString TextInfomationSectionName = QStringLiteral("LayerInfomation_TextInfomation");
inline const QString TextInfomationDetailSectionName = QStringLiteral("LayerInfomation_TextInfomationDetail");
inline const QString CoinChartSectionName = QStringLiteral("LayerInfomation_CoinChart");
inline const QString BonusHitZoneSectionName = QStringLiteral("LayerInfomation_BonusHitZone");
inline const QString UserPayoutLogIconImageSectionName = QStringLiteral("UserPayoutLogIconImage_");
