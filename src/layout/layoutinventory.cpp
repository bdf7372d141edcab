/*
 * Builds, once per run, the fixed tables that describe the main display: the counter inventory,
 * the caption inventory and the ordered list of layout sections. The two inventory builders append
 * entries and number them with a running counter. Each entry's Item therefore equals its array
 * position only while the appends follow the enum order in layoutinventory.h. BuildSectionTable
 * reads section names and families back out of those inventories, so its first call also builds
 * them. Each table sits in a function-local static, built on the first call and shared by
 * reference afterwards, and the name helpers at the end turn zero-based indices into one-based
 * section names.
 */
#include "layout/layoutinventory.h"

#include "layout/displaytexts.h"

namespace {

using enum TLayerPanelId;
using enum TCounterGroupType;
using enum TCounterValueType;
using enum TRatioCounterFormatType;
using enum TLayoutSectionFamily;

// Fills the %1 in a Latin-1 pattern with n, e.g. Numbered("Counter_Bonus_Bonus%1_Value", 3) gives
// "Counter_Bonus_Bonus3_Value".
QString Numbered(const char* pattern, int n) {
    return QString::fromLatin1(pattern).arg(n);
}

// Items are appended in blocks (all six bonus values, then all six bonus ratios), which is the
// order TMainCounterItem declares them; moving one append shifts every later Item value and pairs
// names with the wrong enumerators.
std::array<TCounterInventoryEntry, MainCounterCount> BuildCounterInventory() {
    std::vector<TCounterInventoryEntry> list;
    int next = 0;
    // Each append takes the next enumerator, so the first call yields Counter_Games_AllStartGames
    // (0) and the fifth yields Counter_Bonus_Bonus1_Value (4). The ratio format defaults to a
    // fraction; only the payout ratio below passes the percent format.
    const auto add = [&](const QString& field, const QString& section, TLayoutSectionFamily family,
                         TLayerPanelId layer, TCounterGroupType group, TCounterValueType valueType,
                         TRatioCounterFormatType ratioFormat = rcftRatioFraction) {
        list.push_back({static_cast<TMainCounterItem>(next++), field, section, family, layer, group,
                        valueType, ratioFormat});
    };
    // Shorthand for items of the lsfCounterValue family; ratio items go through add directly with
    // lsfRatio, which later selects the ratio key table for their section.
    const auto value = [&](const char* field, const char* section, TLayerPanelId layer,
                           TCounterGroupType group, TCounterValueType valueType) {
        add(QString::fromLatin1(field), QString::fromLatin1(section), lsfCounterValue, layer, group,
            valueType);
    };

    value("Counter_Games_AllStartGames", "LayerGames_AllStartGamesCounterValue", lpGames, cgtGames, cvtText);
    value("Counter_Games_TotalGames", "LayerGames_TotalGamesCounterValue", lpGames, cgtGames, cvtImage);
    value("Counter_Games_NowGames1st", "LayerGames_NowGames1stCounterValue", lpGames, cgtGames, cvtImage);
    value("Counter_Games_NowGames2nd", "LayerGames_NowGames2ndCounterValue", lpGames, cgtGames, cvtImage);
    for (int n = 1; n <= 6; ++n) {
        add(Numbered("Counter_Bonus_Bonus%1_Value", n), Numbered("LayerBonus_Bonus%1CounterValue", n),
            lsfCounterValue, lpBonus, cgtBonusValue, cvtImage);
    }
    for (int n = 1; n <= 6; ++n) {
        add(Numbered("Counter_Bonus_Bonus%1_Ratio", n), Numbered("LayerBonus_Bonus%1CounterRatio", n),
            lsfRatio, lpBonus, cgtBonusRatio, cvtText);
    }
    for (int n = 1; n <= 2; ++n) {
        add(Numbered("Counter_Bonus_BonusCalcRatio%1_Value", n),
            Numbered("LayerBonus_BonusCalcRatio%1Ratio", n), lsfRatio, lpBonus, cgtBonusRatio, cvtText);
    }
    value("Counter_Bonus_BonusChain_NowChainCount_Value", "LayerBonus_BonusChainNowCountCounterValue",
          lpBonus, cgtBonusChain, cvtText);
    value("Counter_Bonus_BonusChain_BestChainCount_Value", "LayerBonus_BonusChainBestCountCounterValue",
          lpBonus, cgtBonusChain, cvtText);
    value("Counter_Coins_TotalCoin", "LayerCoins_TotalCoinsValue", lpCoins, cgtInBonus, cvtImage);
    // The payout ratio sits on the coins layer but uses the ratio family and the percent format,
    // unlike the fraction ratios in the bonus and sub counter blocks.
    add(QStringLiteral("Counter_Coins_PayoutRatio"), QStringLiteral("LayerCoins_PayoutRatioValue"), lsfRatio,
        lpCoins, cgtBonusRatio, cvtText, rcftRatioPercent);
    value("Counter_Coins_BestHoldingCoins", "LayerCoins_BestHoldingCoinsValue", lpCoins, cgtCoins, cvtImage);
    value("Counter_Coins_NowHoldingCoins", "LayerCoins_NowHoldingCoinsValue", lpCoins, cgtCoins, cvtText);
    value("Counter_Coins_BestCoinsContinuousTotal", "LayerCoins_BestCoinsContinuousTotalValue", lpCoins,
          cgtCoins, cvtImage);
    value("Counter_Coins_NowCoinsContinuousTotal", "LayerCoins_NowCoinsContinuousTotalValue", lpCoins,
          cgtCoins, cvtText);
    value("Counter_Coins_TotalCoinIn", "LayerCoins_TotalCoinInValue", lpCoins, cgtCoins, cvtText);
    value("Counter_Coins_TotalCoinOut", "LayerCoins_TotalCoinOutValue", lpCoins, cgtCoins, cvtText);
    value("Counter_Coins_HighestTotalCoins", "LayerCoins_HighestTotalCoinsValue", lpCoins, cgtInBonus,
          cvtText);
    value("Counter_Coins_LowestTotalCoins", "LayerCoins_LowestTotalCoinsValue", lpCoins, cgtInBonus, cvtText);
    // Section names here are the text written into layout files for these sections, so they stay
    // exactly as spelled.
    for (int n = 1; n <= 8; ++n) {
        add(Numbered("Counter_SubCounterValue%1", n), Numbered("LayerSubCunter_SubCouner%1Value", n),
            lsfCounterValue, lpSubCounter, cgtSubCounter, cvtImage);
    }
    for (int n = 1; n <= 8; ++n) {
        add(Numbered("Counter_SubCounterRatio%1", n), Numbered("LayerSubCunter_SubCouner%1Ratio", n),
            lsfRatio, lpSubCounter, cgtBonusRatio, cvtText);
    }
    // The appends above total 46 (4 games, 6 + 6 + 2 + 2 bonus, 10 coins, 8 + 8 sub counter),
    // which is MainCounterCount, so the copy fills every slot of the fixed array in append order.
    std::array<TCounterInventoryEntry, MainCounterCount> result{};
    std::copy(list.begin(), list.end(), result.begin());
    return result;
}

// Same scheme as the counters: appends follow TMainCaptionItem order, here 4 + 6 + 2 + 2 + 10 + 8
// = 32 captions, and each entry carries its default caption text from TDisplayTexts.
std::array<TCaptionInventoryEntry, MainCaptionCount> BuildCaptionInventory() {
    std::vector<TCaptionInventoryEntry> list;
    int next = 0;
    const auto add = [&](const QString& field, const QString& section, TLayerPanelId layer,
                         const QString& text) {
        list.push_back({static_cast<TMainCaptionItem>(next++), field, section, layer, text});
    };
    const auto caption = [&](const char* field, const char* section, TLayerPanelId layer,
                             const QString& text) {
        add(QString::fromLatin1(field), QString::fromLatin1(section), layer, text);
    };
    namespace T = TDisplayTexts;
    caption("CaptionLabel_Games_AllStartGames", "LayerGames_AllStartGamesCaption", lpGames,
            T::Games_AllStartGames);
    caption("CaptionLabel_Games_TotalGames", "LayerGames_TotalGamesCaption", lpGames, T::Games_TotalGames);
    caption("CaptionLabel_Games_NowGames1st", "LayerGames_NowGames1stCaption", lpGames, T::Games_NowGames1st);
    caption("CaptionLabel_Games_NowGames2nd", "LayerGames_NowGames2ndCaption", lpGames, T::Games_NowGames2nd);
    // The TDisplayTexts arrays are zero-based, so caption n takes Bonus_Bonus[n - 1]; the sub
    // counter loop below indexes SubCounter the same way.
    for (int n = 1; n <= 6; ++n) {
        add(Numbered("CaptionLabel_Bonus_Bonus%1_Caption", n), Numbered("LayerBonus_Bonus%1Caption", n),
            lpBonus, T::Bonus_Bonus[n - 1]);
    }
    caption("CaptionLabel_Bonus_BonusCalcRatio1_Caption", "LayerBonus_BonusCalcRatio1Caption", lpBonus,
            T::Bonus_BonusCalcRatio1);
    caption("CaptionLabel_Bonus_BonusCalcRatio2_Caption", "LayerBonus_BonusCalcRatio2Caption", lpBonus,
            T::Bonus_BonusCalcRatio2);
    // Now chain count comes before best chain count here and in the enum, although the section
    // table lists the best chain pair first.
    caption("CaptionLabel_Bonus_BonusChain_NowChainCount_Caption", "LayerBonus_BonusChainNowCountCaption",
            lpBonus, T::Bonus_NowChainCount);
    caption("CaptionLabel_Bonus_BonusChain_BestChainCount_Caption", "LayerBonus_BonusChainBestCountCaption",
            lpBonus, T::Bonus_BestChainCount);
    caption("CaptionLabel_Coins_TotalCoin", "LayerCoins_TotalCoinsCaption", lpCoins, T::Coins_TotalCoin);
    caption("CaptionLabel_Coins_PayoutRatio", "LayerCoins_PayoutRatioCaption", lpCoins, T::Coins_PayoutRatio);
    caption("CaptionLabel_Coins_BestHoldingCoins", "LayerCoins_BestHoldingCoinsCaption", lpCoins,
            T::Coins_BestHoldingCoins);
    caption("CaptionLabel_Coins_NowHoldingCoins", "LayerCoins_NowHoldingCoinsCaption", lpCoins,
            T::Coins_NowHoldingCoins);
    caption("CaptionLabel_Coins_BestCoinsContinuousTotal", "LayerCoins_BestCoinsContinuousTotalCaption",
            lpCoins, T::Coins_BestCoinsContinuousTotal);
    caption("CaptionLabel_Coins_NowCoinsContinuousTotal", "LayerCoins_NowCoinsContinuousTotalCaption",
            lpCoins, T::Coins_NowCoinsContinuousTotal);
    caption("CaptionLabel_Coins_TotalCoinIn", "LayerCoins_TotalCoinInCaption", lpCoins, T::Coins_TotalCoinIn);
    caption("CaptionLabel_Coins_TotalCoinOut", "LayerCoins_TotalCoinOutCaption", lpCoins,
            T::Coins_TotalCoinOut);
    caption("CaptionLabel_Coins_HighestTotalCoins", "LayerCoins_HighestTotalCoinsCaption", lpCoins,
            T::Coins_HighestTotalCoins);
    caption("CaptionLabel_Coins_LowestTotalCoins", "LayerCoins_LowestTotalCoinsCaption", lpCoins,
            T::Coins_LowestTotalCoins);
    for (int n = 1; n <= 8; ++n) {
        add(Numbered("CaptionLabel_SubCounter%1", n), Numbered("LayerSubCunter_SubCouner%1Caption", n),
            lpSubCounter, T::SubCounter[n - 1]);
    }
    std::array<TCaptionInventoryEntry, MainCaptionCount> result{};
    std::copy(list.begin(), list.end(), result.begin());
    return result;
}

// Produces the sections in writing order. A section's Index is an enumerator index for panels,
// captions and counters, a zero-based slot for masks, backgrounds and scene modes, and 0 for
// sections that set a single thing.
std::vector<TLayoutSectionEntry> BuildSectionTable() {
    using enum TLayoutSectionTargetKind;
    using enum TMainCounterItem;
    using enum TMainCaptionItem;
    std::vector<TLayoutSectionEntry> table;
    // Counter sections take their family from the inventory, so a bonus ratio gets lsfRatio and a
    // bonus value gets lsfCounterValue; captions always get lsfCaption.
    const auto counter = [&](TMainCounterItem item) {
        const TCounterInventoryEntry& entry = CounterInventoryEntry(item);
        table.push_back({entry.Section, entry.Family, lstCounter, EnumIndex(item)});
    };
    const auto caption = [&](TMainCaptionItem item) {
        table.push_back({CaptionInventoryEntry(item).Section, lsfCaption, lstCaption, EnumIndex(item)});
    };
    const auto panel = [&](TLayerPanelId id) {
        table.push_back({LayerPanelSectionName(id), lsfLayerPanel, lstLayerPanel, EnumIndex(id)});
    };
    // Steps an enumerator forward by n and casts back to its own type, e.g.
    // offset(Counter_Bonus_Bonus1_Value, 2) is Counter_Bonus_Bonus3_Value (4 + 2 = 6); this relies
    // on numbered items being contiguous in their enum.
    const auto offset = [](auto first, int n) { return static_cast<decltype(first)>(EnumIndex(first) + n); };

    // General and WindowClient come first, then one section per object mask, named ObjectMask1 to
    // ObjectMask6 from indices 0 to 5.
    table.push_back({QStringLiteral("General"), lsfGeneral, lstGeneral, 0});
    table.push_back({QStringLiteral("WindowClient"), lsfWindowClient, lstWindowClient, 0});
    for (int i = 0; i < ObjectMaskCount; ++i)
        table.push_back({ObjectMaskSectionName(i), lsfPicturePanel, lstObjectMask, i});

    panel(lpGames);
    // The games rows interleave, each caption followed by its counter: AllStartGames caption,
    // AllStartGames counter, TotalGames caption, and so on.
    for (int r = 0; r < 4; ++r) {
        caption(offset(CaptionLabel_Games_AllStartGames, r));
        counter(offset(Counter_Games_AllStartGames, r));
    }

    panel(lpBonus);
    // Per bonus: caption, value, then ratio, so Bonus1 yields three sections before Bonus2 starts.
    for (int n = 0; n < 6; ++n) {
        caption(offset(CaptionLabel_Bonus_Bonus1_Caption, n));
        counter(offset(Counter_Bonus_Bonus1_Value, n));
        counter(offset(Counter_Bonus_Bonus1_Ratio, n));
    }
    for (int n = 0; n < 2; ++n) {
        caption(offset(CaptionLabel_Bonus_BonusCalcRatio1_Caption, n));
        counter(offset(Counter_Bonus_BonusCalcRatio1_Value, n));
    }
    // Best chain count is listed before now chain count, the reverse of the enum order, so these
    // four are named one by one instead of reached by offset.
    caption(CaptionLabel_Bonus_BonusChain_BestChainCount_Caption);
    counter(Counter_Bonus_BonusChain_BestChainCount_Value);
    caption(CaptionLabel_Bonus_BonusChain_NowChainCount_Caption);
    counter(Counter_Bonus_BonusChain_NowChainCount_Value);

    panel(lpCoins);
    // Coin sections follow this pair list rather than the enum: the highest and lowest totals move
    // up to follow the total coins pair, ahead of the payout ratio.
    const std::pair<TMainCaptionItem, TMainCounterItem> coins[] = {
        {CaptionLabel_Coins_TotalCoin, Counter_Coins_TotalCoin},
        {CaptionLabel_Coins_HighestTotalCoins, Counter_Coins_HighestTotalCoins},
        {CaptionLabel_Coins_LowestTotalCoins, Counter_Coins_LowestTotalCoins},
        {CaptionLabel_Coins_PayoutRatio, Counter_Coins_PayoutRatio},
        {CaptionLabel_Coins_BestHoldingCoins, Counter_Coins_BestHoldingCoins},
        {CaptionLabel_Coins_NowHoldingCoins, Counter_Coins_NowHoldingCoins},
        {CaptionLabel_Coins_BestCoinsContinuousTotal, Counter_Coins_BestCoinsContinuousTotal},
        {CaptionLabel_Coins_NowCoinsContinuousTotal, Counter_Coins_NowCoinsContinuousTotal},
        {CaptionLabel_Coins_TotalCoinIn, Counter_Coins_TotalCoinIn},
        {CaptionLabel_Coins_TotalCoinOut, Counter_Coins_TotalCoinOut},
    };
    for (const auto& [captionItem, counterItem] : coins) {
        caption(captionItem);
        counter(counterItem);
    }

    // Each of the six information sections sets one item and carries index 0.
    table.push_back({TextInfomationSectionName, lsfTextInfomation, lstTextInfomation, 0});
    table.push_back({TextInfomationDetailSectionName, lsfTextInfomationDetail, lstTextInfomationDetail, 0});
    table.push_back({CoinChartSectionName, lsfCoinChart, lstCoinChart, 0});
    table.push_back({CoinPayoutLogSectionName, lsfCoinPayoutLog, lstCoinPayoutLog, 0});
    table.push_back({SlumpGraphSectionName, lsfSlumpGraph, lstSlumpGraph, 0});
    table.push_back({BonusHitZoneSectionName, lsfBonusHitZone, lstBonusHitZone, 0});

    panel(lpSubCounter);
    for (int n = 0; n < 8; ++n) {
        caption(offset(CaptionLabel_SubCounter1, n));
        counter(offset(Counter_SubCounterValue1, n));
        counter(offset(Counter_SubCounterRatio1, n));
    }

    table.push_back({QStringLiteral("LayerScenePicture_BaseFrame"), lsfScenePicture, lstScenePicture, 0});
    // One mode section per scene picture type, with Index set to the type's index;
    // ScenePictureModeSectionName supplies the name.
    for (int t = 0; t < ScenePictureTypeCount; ++t) {
        table.push_back({ScenePictureModeSectionName(static_cast<TScenePictureType>(t)), lsfScenePictureMode,
                         lstScenePictureMode, t});
    }
    for (int i = 0; i < BackGroundPanelCount; ++i)
        table.push_back({BackGroundSectionName(i), lsfPicturePanel, lstBackGround, i});
    table.push_back({QStringLiteral("UserCounterImage_"), lsfUserCounterImage, lstUserCounterImage, 0});
    table.push_back(
        {UserPayoutLogIconImageSectionName, lsfUserPayoutLogIconImage, lstUserPayoutLogIconImage, 0});
    return table;
}

} // namespace

// Each panel maps to its own layer; lpSubCounter, and any value outside the four cases, falls
// through to Layout_Layer6_SubCounter.
TDisplayLayerId LayerOfPanel(TLayerPanelId panel) {
    switch (panel) {
    case lpGames:
        return TDisplayLayerId::Layout_Layer2_Games;
    case lpBonus:
        return TDisplayLayerId::Layout_Layer3_Bonus;
    case lpCoins:
        return TDisplayLayerId::Layout_Layer4_Coins;
    case lpSubCounter:
        break;
    }
    return TDisplayLayerId::Layout_Layer6_SubCounter;
}

// Built on the first call and kept for the rest of the run; C++ runs the builder exactly once even
// when several threads make that first call together, and the returned reference stays valid
// afterwards.
const std::array<TCounterInventoryEntry, MainCounterCount>& CounterInventory() {
    static const auto Inventory = BuildCounterInventory();
    return Inventory;
}

const std::array<TCaptionInventoryEntry, MainCaptionCount>& CaptionInventory() {
    static const auto Inventory = BuildCaptionInventory();
    return Inventory;
}

// Indexes by the enumerator's value with no bounds check, so item must be one of the declared
// enumerators.
const TCounterInventoryEntry& CounterInventoryEntry(TMainCounterItem item) {
    return CounterInventory()[static_cast<std::size_t>(item)];
}

const TCaptionInventoryEntry& CaptionInventoryEntry(TMainCaptionItem item) {
    return CaptionInventory()[static_cast<std::size_t>(item)];
}

// The first call builds the section table, which in turn builds both inventories through
// CounterInventoryEntry and CaptionInventoryEntry.
const std::vector<TLayoutSectionEntry>& LayoutSectionTable() {
    static const auto Table = BuildSectionTable();
    return Table;
}

// Same fall-through as LayerOfPanel: lpSubCounter and any unmatched value give
// "LayerSubCunter_BaseFrame".
QString LayerPanelSectionName(TLayerPanelId panel) {
    switch (panel) {
    case lpGames:
        return QStringLiteral("LayerGames_BaseFrame");
    case lpBonus:
        return QStringLiteral("LayerBonus_BaseFrame");
    case lpCoins:
        return QStringLiteral("LayerCoins_BaseFrame");
    case lpSubCounter:
        break;
    }
    return QStringLiteral("LayerSubCunter_BaseFrame");
}

// Turns a zero-based index into a one-based name: index 0 gives "LayerObjectMask_ObjectMask1" and
// index 5 gives "LayerObjectMask_ObjectMask6".
QString ObjectMaskSectionName(int index) {
    return QStringLiteral("LayerObjectMask_ObjectMask%1").arg(index + 1);
}

// Index 0 gives "BackGround1".
QString BackGroundSectionName(int index) {
    return QStringLiteral("BackGround%1").arg(index + 1);
}

// Names holds five suffixes looked up by the type's index, so that index must be below 5; e.g.
// index 1 gives "LayerScenePicture_ScenePicture_BIG".
QString ScenePictureModeSectionName(TScenePictureType type) {
    static const char* const Names[] = {"Normal", "BIG", "REG", "ART", "OPT"};
    return QStringLiteral("LayerScenePicture_ScenePicture_") + QLatin1String(Names[EnumIndex(type)]);
}
