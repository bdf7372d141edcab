/*
 * Checks how a layout document is described and read: the key tables of each section family, the
 * table mapping section names to counters, captions and other targets, the application's default
 * document, and the readers that turn a section into placement and looks. Each reader is given a
 * TLayoutSectionReader built over a document, a section name and a family. Values missing from the
 * document fall back to each key's missing value, numbers are clamped to their range, and the
 * document's SettingVersion decides which older keys are read. Later groups cover the slump graph,
 * coin payout log, coin chart, hit zone and text information items.
 */
#include "layout/defaultlayout.h"
#include "layout/layoutdocument.h"
#include "layout/layoutinventory.h"
#include "layout/layoutsectionsettings.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using enum TLayoutSectionFamily;
using enum TMainCounterItem;
using enum TMainCaptionItem;

// Linear search of the section table by name. An unknown name records a failure and returns a
// default-constructed static entry, so the caller's following assertions compare against empty
// fields instead of crashing.
const TLayoutSectionEntry& SectionOf(const QString& name) {
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        if (section.Name == name)
            return section;
    }
    static const TLayoutSectionEntry None;
    ADD_FAILURE() << "no section " << name.toStdString();
    return None;
}

// Reads one counter as the default layout places it. The default document is built once and
// shared; the base looks take the group type and ratio format from the counter's inventory entry,
// and the section reader fills in the rest.
TCounterSectionSettings DefaultCounter(TMainCounterItem item) {
    static const TLayoutDocument Default = BuildAppDefaultLayout();
    const TCounterInventoryEntry& entry = CounterInventoryEntry(item);
    TCounterLooks base;
    base.GroupType = entry.GroupType;
    base.RatioFormatType = entry.RatioFormat;
    return CounterSettingsFromSection(TLayoutSectionReader(Default, entry.Section, entry.Family),
                                      entry.Family, base);
}

// The caption counterpart: it reads with the caption family and takes its text from the layout.
TCaptionSectionSettings DefaultCaption(TMainCaptionItem item) {
    static const TLayoutDocument Default = BuildAppDefaultLayout();
    return CaptionSettingsFromSection(
        TLayoutSectionReader(Default, CaptionInventoryEntry(item).Section, lsfCaption),
        TCaptionTextSource::ctsLayout);
}

// Find returning the address of this very key proves that no earlier key in the same family shares
// its name. The missing value and the default-layout value must hold the same variant alternative,
// and integer defaults must lie within [Min, Max].
TEST(LayoutKeyTableTest, KeysAreUniquePerFamilyAndDefaultsLieInTheirRanges) {
    for (int f = 0; f < LayoutSectionFamilyCount; ++f) {
        const TLayoutKeyTable& table = LayoutKeyTable(static_cast<TLayoutSectionFamily>(f));
        for (const TLayoutKeyDef& key : table.Keys()) {
            EXPECT_EQ(table.Find(key.Key), &key) << key.Key.toStdString();
            EXPECT_EQ(key.Missing.index(), key.DefaultLayout.index()) << key.Key.toStdString();
            if (const auto* number = std::get_if<std::int32_t>(&key.DefaultLayout)) {
                EXPECT_GE(*number, key.Min) << key.Key.toStdString();
                EXPECT_LE(*number, key.Max) << key.Key.toStdString();
            }
        }
    }
}

// Counts how many sections point at each counter and caption index; exactly one per index means
// none is left unplaced and none is placed twice. The named checks pin individual sections to a
// target kind or family.
TEST(LayoutSectionTableTest, EveryItemHasExactlyOneSection) {
    std::vector<int> counters(MainCounterCount, 0);
    std::vector<int> captions(MainCaptionCount, 0);
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        if (section.Target == TLayoutSectionTargetKind::lstCounter)
            ++counters[static_cast<std::size_t>(section.Index)];
        if (section.Target == TLayoutSectionTargetKind::lstCaption)
            ++captions[static_cast<std::size_t>(section.Index)];
    }
    EXPECT_EQ(std::count(counters.begin(), counters.end(), 1), MainCounterCount);
    EXPECT_EQ(std::count(captions.begin(), captions.end(), 1), MainCaptionCount);
    EXPECT_EQ(SectionOf(QStringLiteral("BackGround3")).Target, TLayoutSectionTargetKind::lstBackGround);
    EXPECT_EQ(SectionOf(QStringLiteral("LayerCoins_PayoutRatioValue")).Family, lsfRatio);
    EXPECT_EQ(SectionOf(QStringLiteral("LayerBonus_BonusCalcRatio2Ratio")).Family, lsfRatio);
    EXPECT_EQ(SectionOf(QStringLiteral("LayerSubCunter_SubCouner8Value")).Family, lsfCounterValue);
}

// For every section of every family, a key must be in the default document exactly when its table
// marks it dlpPresent. A key that is present but marked absent fails, just as the reverse does.
TEST(DefaultLayoutTest, CarriesEveryKeyOfEverySectionExceptTheAbsentOnes) {
    const TLayoutDocument document = BuildAppDefaultLayout();
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        for (const TLayoutKeyDef& key : LayoutKeyTable(section.Family).Keys()) {
            const bool present = document.Value(section.Name, key.Key) != nullptr;
            EXPECT_EQ(present, key.Presence == TDefaultLayoutPresence::dlpPresent)
                << section.Name.toStdString() << "/" << key.Key.toStdString();
        }
    }
    EXPECT_EQ(document.SettingVersion(), 120);
}

// The placement braces read visible, X, Y, then the size. The games panel sits at (8, 8), measures
// 96 × 176 and has a one-pixel frame.
TEST(DefaultLayoutTest, PlacesTheGamesLayerAsTheStandardArrangement) {
    const TLayoutDocument document = BuildAppDefaultLayout();
    const TLayerPanelSectionSettings panel = LayerPanelSettingsFromSection(
        TLayoutSectionReader(document, QStringLiteral("LayerGames_BaseFrame"), lsfLayerPanel));
    EXPECT_EQ(panel.Placement, (TItemPlacement{true, 8, 8, 96, 176}));
    EXPECT_EQ(panel.Looks.FrameBoxLineThickness, 1);

    EXPECT_EQ(DefaultCaption(CaptionLabel_Games_AllStartGames).Placement,
              (TItemPlacement{true, 8, 8, 71, 16}));
    EXPECT_EQ(DefaultCaption(CaptionLabel_Games_NowGames2nd).Placement,
              (TItemPlacement{true, 8, 128, 51, 16}));
    EXPECT_EQ(DefaultCounter(Counter_Games_NowGames1st).Placement, (TItemPlacement{true, 8, 104, 80, 20}));
    // Two counters of the same layer differ in value type: one is drawn as text and one as images.
    EXPECT_EQ(DefaultCounter(Counter_Games_AllStartGames).Looks.ValueType, TCounterValueType::cvtText);
    EXPECT_EQ(DefaultCounter(Counter_Games_TotalGames).Looks.ValueType, TCounterValueType::cvtImage);
}

TEST(DefaultLayoutTest, AppliesThePerItemExceptions) {
    // Bonus counts use three digits; the payout ratio shows three integer and two decimal digits.
    EXPECT_EQ(DefaultCounter(Counter_Bonus_Bonus4_Value).Looks.BaseDigits, 3);
    // The total games counter keeps five digits, next to the three used by the bonus counts.
    EXPECT_EQ(DefaultCounter(Counter_Games_TotalGames).Looks.BaseDigits, 5);
    const TCounterLooks payout = DefaultCounter(Counter_Coins_PayoutRatio).Looks;
    EXPECT_EQ(payout.RatioIntegerDigits, 3);
    EXPECT_EQ(payout.RatioDecimalDigits, 2);
    // The bonus ratio shows one decimal digit, against the payout ratio's two.
    EXPECT_EQ(DefaultCounter(Counter_Bonus_Bonus1_Ratio).Looks.RatioDecimalDigits, 1);

    // The highest-total counter carries its own image indexes per state, state colours, vertical
    // alignment and a 0.2-second effect. The plain total and the holding counter are checked
    // alongside it to show that they differ.
    const TCounterLooks highest = DefaultCounter(Counter_Coins_HighestTotalCoins).Looks;
    EXPECT_EQ(highest.ImageIndex, (std::array<int, 5>{0, 1, 1, 0, 3}));
    EXPECT_EQ(highest.StateColours[3], (TCounterStateColours{0xFFFF0000u, 0xFFFFFFFFu, 0xFFFFFFFFu}));
    EXPECT_EQ(highest.StateColours[4].BackColor, 0xFFADD8E6u);
    EXPECT_EQ(highest.AlignVert, TTextAlign::taLeading);
    EXPECT_FLOAT_EQ(highest.EffectDurationSec, 0.2f);
    EXPECT_EQ(DefaultCounter(Counter_Coins_TotalCoin).Looks.ImageIndex, (std::array<int, 5>{0, 2, 2, 2, 2}));
    EXPECT_EQ(DefaultCounter(Counter_Coins_NowHoldingCoins).Looks.AlignVert, TTextAlign::taCenter);

    // Sub-counter exceptions: value 8 sits at X 153 and value 4 at X 152, ratio 2 is hidden, and
    // caption 5 is centred vertically.
    EXPECT_EQ(DefaultCounter(Counter_SubCounterValue8).Placement.X, 153);
    EXPECT_EQ(DefaultCounter(Counter_SubCounterValue4).Placement.X, 152);
    EXPECT_FALSE(DefaultCounter(Counter_SubCounterRatio2).Placement.Visible);
    EXPECT_EQ(DefaultCaption(CaptionLabel_SubCounter5).Looks.AlignVert, TTextAlign::taCenter);
    // The lowest and highest total captions differ in background colour, with the highest keeping
    // zero.
    EXPECT_EQ(DefaultCaption(CaptionLabel_Coins_LowestTotalCoins).Looks.BaseBGColor, 0xFFE0E0E0u);
    EXPECT_EQ(DefaultCaption(CaptionLabel_Coins_HighestTotalCoins).Looks.BaseBGColor, 0u);
}

// With an empty document every key takes its missing value, and that value depends on the family.
// A counter value is hidden at 80 × 21, while a ratio stays visible at width 100 with its own
// image indexes, border colour and three integer digits.
TEST(LayoutSectionReaderTest, MissingKeysTakeTheirMissingValues) {
    const TLayoutDocument empty;
    const TCounterSectionSettings value = CounterSettingsFromSection(
        TLayoutSectionReader(empty, QStringLiteral("X"), lsfCounterValue), lsfCounterValue, {});
    // A missing show key hides a counter value …
    EXPECT_FALSE(value.Placement.Visible);
    EXPECT_EQ(value.Placement, (TItemPlacement{false, 0, 0, 80, 21}));
    EXPECT_EQ(value.Looks.ImageIndex, (std::array<int, 5>{0, 1, 1, 0, 3}));
    EXPECT_EQ(value.Looks.StateColours[3], (TCounterStateColours{0xFFFF0000u, 0xFFFFFFFFu, 0xFFFFFFFFu}));
    // … but keeps a ratio shown.
    const TCounterSectionSettings ratio =
        CounterSettingsFromSection(TLayoutSectionReader(empty, QStringLiteral("X"), lsfRatio), lsfRatio, {});
    EXPECT_TRUE(ratio.Placement.Visible);
    EXPECT_EQ(ratio.Placement.Width, 100);
    EXPECT_EQ(ratio.Looks.ImageIndex, (std::array<int, 5>{0, 1, 2, 0, 3}));
    EXPECT_EQ(ratio.Looks.StateColours[1].BorderColor, 0xFF000000u);
    EXPECT_EQ(ratio.Looks.RatioIntegerDigits, 3);

    // Setting only PositionX does not make a caption visible. The show key is still missing, so
    // Visible takes its missing value while X takes the stored 12.
    TLayoutDocument captionOnly;
    captionOnly.SetValue(QStringLiteral("LayerGames_TotalGamesCaption"), QStringLiteral("PositionX"), 12);
    const TCaptionSectionSettings caption = CaptionSettingsFromSection(
        TLayoutSectionReader(captionOnly, QStringLiteral("LayerGames_TotalGamesCaption"), lsfCaption),
        TCaptionTextSource::ctsLayout);
    EXPECT_FALSE(caption.Placement.Visible);
    EXPECT_EQ(caption.Placement.X, 12);
}

// Width 5000 is cut to 1920 and radius 80 to 50. A bool stored where a number is expected counts
// as missing, so the height takes its missing value of 482. Corner type 9 reads as
// fblctOuterFrameBevel.
TEST(LayoutSectionReaderTest, NumbersOutsideTheirRangeAreClampedAndWrongKindsCountAsMissing) {
    TLayoutDocument document;
    document.SetValue(QStringLiteral("WindowClient"), QStringLiteral("ClientAreaWidth"), 5000);
    document.SetValue(QStringLiteral("WindowClient"), QStringLiteral("ClientAreaHeight"), true);
    document.SetValue(QStringLiteral("P"), QStringLiteral("FrameBoxLineCornerRadius"), 80);
    document.SetValue(QStringLiteral("P"), QStringLiteral("FrameBoxLineCornerType"), 9);
    const TWindowClientSettings client = WindowClientSettingsFromSection(
        TLayoutSectionReader(document, QStringLiteral("WindowClient"), lsfWindowClient));
    EXPECT_EQ(client.ClientAreaWidth, 1920);
    EXPECT_EQ(client.ClientAreaHeight, 482);
    const TLayerPanelSectionSettings panel =
        LayerPanelSettingsFromSection(TLayoutSectionReader(document, QStringLiteral("P"), lsfLayerPanel));
    EXPECT_EQ(panel.Looks.CornerRadius, 50);
    EXPECT_EQ(panel.Looks.CornerType, TFrameBoxLineCornerType::fblctOuterFrameBevel);
}

TEST(LayoutSectionReaderTest, VersionHundredReadsTheOlderEffectAndRatioKeys) {
    // At version 100 the effect comes out as cetFrameIn_FromTopBottom_A, so the 3 in
    // EffectSetting_EffectType does not decide it, and a ratio format of 0 gives two integer
    // digits.
    TLayoutDocument document; // no SettingVersion: version 100
    const QString value = QStringLiteral("V");
    document.SetValue(value, QStringLiteral("TypeImage_EffectType"), 1);
    document.SetValue(value, QStringLiteral("TypeImage_EffectDirection"), 4);
    document.SetValue(value, QStringLiteral("EffectSetting_EffectType"), 3);
    document.SetValue(value, QStringLiteral("TypeImage_Ratio_ValueFormatType"), 0);
    const TCounterLooks old = CounterSettingsFromSection(
                                  TLayoutSectionReader(document, value, lsfCounterValue), lsfCounterValue, {})
                                  .Looks;
    EXPECT_EQ(old.EffectType, TCounterEffectType::cetFrameIn_FromTopBottom_A);
    const TCounterLooks oldRatio =
        CounterSettingsFromSection(TLayoutSectionReader(document, value, lsfRatio), lsfRatio, {}).Looks;
    EXPECT_EQ(oldRatio.RatioIntegerDigits, 2);

    // Raising SettingVersion to 120 over the same keys yields cetRotate_Forward_Center instead.
    document.SetValue(QStringLiteral("General"), QStringLiteral("SettingVersion"), 120);
    const TCounterLooks current =
        CounterSettingsFromSection(TLayoutSectionReader(document, value, lsfCounterValue), lsfCounterValue,
                                   {})
            .Looks;
    EXPECT_EQ(current.EffectType, TCounterEffectType::cetRotate_Forward_Center);
}

// UseFrameBoxLine false forces thickness 0 even though 4 is stored. True gives 1 rather than the
// stored 4, so the switch replaces the thickness key either way.
TEST(LayoutSectionReaderTest, TheOldFrameSwitchOverridesTheThickness) {
    TLayoutDocument document;
    document.SetValue(QStringLiteral("P"), QStringLiteral("FrameBoxLineThickness"), 4);
    document.SetValue(QStringLiteral("P"), QStringLiteral("UseFrameBoxLine"), false);
    EXPECT_EQ(
        LayerPanelSettingsFromSection(TLayoutSectionReader(document, QStringLiteral("P"), lsfLayerPanel))
            .Looks.FrameBoxLineThickness,
        0);
    document.SetValue(QStringLiteral("P"), QStringLiteral("UseFrameBoxLine"), true);
    EXPECT_EQ(
        LayerPanelSettingsFromSection(TLayoutSectionReader(document, QStringLiteral("P"), lsfLayerPanel))
            .Looks.FrameBoxLineThickness,
        1);
}

// Only the coins in and out sections are hidden, and only below version 110: 109 still hides them
// and 110 shows them. The total coins section is not hidden at version 100.
TEST(LayoutSectionReaderTest, DocumentsBeforeVersion110HideTheCoinsInAndOutItems) {
    EXPECT_TRUE(IsSectionHiddenForVersion(QStringLiteral("LayerCoins_TotalCoinInValue"), 100));
    EXPECT_TRUE(IsSectionHiddenForVersion(QStringLiteral("LayerCoins_TotalCoinOutCaption"), 109));
    EXPECT_FALSE(IsSectionHiddenForVersion(QStringLiteral("LayerCoins_TotalCoinInValue"), 110));
    EXPECT_FALSE(IsSectionHiddenForVersion(QStringLiteral("LayerCoins_TotalCoinsValue"), 100));
}

// Surrounding spaces are trimmed from the replacement text. The same reader with the sub-counter
// source reports no caption text at all.
TEST(LayoutSectionReaderTest, CaptionTextIsTrimmedAndNotReadForSubCounters) {
    TLayoutDocument document;
    document.SetValue(QStringLiteral("C"), QStringLiteral("ChangeCaptionText"), QStringLiteral("  通常時  "));
    const TLayoutSectionReader reader(document, QStringLiteral("C"), lsfCaption);
    const TCaptionSectionSettings layout = CaptionSettingsFromSection(reader, TCaptionTextSource::ctsLayout);
    EXPECT_TRUE(layout.HasCaptionText);
    EXPECT_EQ(layout.CaptionText, QStringLiteral("通常時"));
    EXPECT_FALSE(CaptionSettingsFromSection(reader, TCaptionTextSource::ctsSubCounter).HasCaptionText);
}

} // namespace

namespace {

// The slump graph and the payout log both sit at X 336 with size 0 × 0. Colours are compared
// through ArgbFromStored applied to the signed integer the layout stores.
TEST(InformationItemsLayoutTest, TheDefaultLayoutPlacesAVerticalGraphAboveAPictureStrip) {
    const TLayoutDocument document = BuildAppDefaultLayout();
    const TSlumpGraphSectionSettings graph =
        SlumpGraphSettingsFromSection(TLayoutSectionReader(document, SlumpGraphSectionName, lsfSlumpGraph));
    EXPECT_EQ(graph.Placement, (TItemPlacement{true, 336, 128, 0, 0}));
    EXPECT_EQ(graph.Looks.ShowType, TSlumpGraphShowType::sgst_Vert);
    EXPECT_EQ(graph.Looks.ShowBonusMaxCount, 7);
    EXPECT_EQ(graph.Looks.ShowGamesMaxCount, 10);
    EXPECT_TRUE(graph.Looks.CheckPayoutNotReachedNoShow);
    EXPECT_FALSE(graph.Looks.UseBonusChainLine);
    EXPECT_EQ(graph.Looks.GamesChipColor, ArgbFromStored(-2448096));

    const TCoinPayoutLogSectionSettings log = CoinPayoutLogSettingsFromSection(
        TLayoutSectionReader(document, CoinPayoutLogSectionName, lsfCoinPayoutLog));
    EXPECT_EQ(log.Placement, (TItemPlacement{true, 336, 232, 0, 0}));
    EXPECT_EQ(log.Looks.ShowLogCount, 6);
    EXPECT_EQ(log.Looks.ItemWidth, 32);
    EXPECT_EQ(log.Looks.ValueType, TCoinPayoutLogValueType::cplvtImage);
    EXPECT_EQ(log.Looks.TextValueZeroShowType, TPayoutLogIcon_TextValueZeroShowType::plitvzstNull);
    using enum TPayoutLogIcon_BonusSignalTypeIndex;
    // For the normal, BIG and OPT modes, payout 0 maps to pliiColorNull, 3 to pliiReplay and 8 to
    // pliiNumber.
    for (auto mode : {plibstNormal, plibstBIG, plibstOPT}) {
        EXPECT_EQ(log.IconTable.Icon(mode, 0), static_cast<int>(TPayoutLogIconType::pliiColorNull));
        EXPECT_EQ(log.IconTable.Icon(mode, 3), static_cast<int>(TPayoutLogIconType::pliiReplay));
        EXPECT_EQ(log.IconTable.Icon(mode, 8), static_cast<int>(TPayoutLogIconType::pliiNumber));
    }
    EXPECT_EQ(log.IconTable.ModeColor[EnumIndex(plibstOPT)], ArgbFromStored(-1056987904));
}

// At version 110 the stored value is not the chip count: 11 gives 5, 15 gives 9 and 10 gives 20
// chips. At 120, stored 0 and 5 give 5 and 10. A missing key gives 10 at both versions, and a
// failure prints −1 for a missing stored value.
TEST(InformationItemsLayoutTest, OlderDocumentsStoredTheGamesChipCountAsAnotherListPosition) {
    struct TCase {
        std::int32_t Version;
        std::optional<std::int32_t> Stored;
        int Chips;
    };
    const TCase cases[] = {
        {110, 0, 10}, {110, 11, 5}, {110, 15, 9},           {110, 10, 20}, {110, std::nullopt, 10},
        {120, 0, 5},  {120, 5, 10}, {120, std::nullopt, 10}};
    for (const TCase& c : cases) {
        TLayoutDocument document;
        document.SetValue(QStringLiteral("General"), QStringLiteral("SettingVersion"), c.Version);
        if (c.Stored)
            document.SetValue(SlumpGraphSectionName, QStringLiteral("ShowGamesMaxCount"), *c.Stored);
        const TSlumpGraphSectionSettings graph = SlumpGraphSettingsFromSection(
            TLayoutSectionReader(document, SlumpGraphSectionName, lsfSlumpGraph));
        EXPECT_EQ(graph.Looks.ShowGamesMaxCount, c.Chips) << c.Version << " " << c.Stored.value_or(-1);
    }
}

// Version 100 maps payout amounts to icons through IconValue_ keys: payouts 10 and 12 become
// bells, 7 a plum, and 5, which no key names, the plain number.
TEST(InformationItemsLayoutTest, OlderDocumentsChoseIconsBySymbolPayouts) {
    TLayoutDocument document;
    document.SetValue(QStringLiteral("General"), QStringLiteral("SettingVersion"), 100);
    document.SetValue(CoinPayoutLogSectionName, QStringLiteral("SignalTypeBIG_IconIndex0"), 3);
    document.SetValue(CoinPayoutLogSectionName, QStringLiteral("IconValue_Bell01"), 10);
    document.SetValue(CoinPayoutLogSectionName, QStringLiteral("IconValue_Bell02"), 12);
    // Cherry is applied before the bells: the later key wins the payout of 12.
    document.SetValue(CoinPayoutLogSectionName, QStringLiteral("IconValue_Cherry"), 12);
    document.SetValue(CoinPayoutLogSectionName, QStringLiteral("IconValue_Plum"), 7);
    // Keys of the newer scheme are not read in an older document.
    document.SetValue(CoinPayoutLogSectionName, QStringLiteral("SignalTypeNormal_PayoutCount5_IconType"), 13);
    const TCoinPayoutLogSectionSettings log = CoinPayoutLogSettingsFromSection(
        TLayoutSectionReader(document, CoinPayoutLogSectionName, lsfCoinPayoutLog));
    using enum TPayoutLogIcon_BonusSignalTypeIndex;
    using enum TPayoutLogIconType;
    for (auto mode : {plibstNormal, plibstBIG, plibstREG, plibstART, plibstOPT}) {
        EXPECT_EQ(log.IconTable.Icon(mode, 3), static_cast<int>(pliiReplay)); // the missing replay key is 3
        EXPECT_EQ(log.IconTable.Icon(mode, 10), static_cast<int>(pliiBell));
        EXPECT_EQ(log.IconTable.Icon(mode, 12), static_cast<int>(pliiBell));
        EXPECT_EQ(log.IconTable.Icon(mode, 7), static_cast<int>(pliiPlum));
        EXPECT_EQ(log.IconTable.Icon(mode, 5), static_cast<int>(pliiNumber));
    }
    // SignalTypeBIG_IconIndex0 set to 3 gives BIG pliiHorzBar at payout 0, while REG, left unset,
    // shows the number there. The mode colours come from their missing values.
    EXPECT_EQ(log.IconTable.Icon(plibstBIG, 0), static_cast<int>(pliiHorzBar));
    EXPECT_EQ(log.IconTable.Icon(plibstREG, 0), static_cast<int>(pliiNumber));
    EXPECT_EQ(log.IconTable.ModeColor[EnumIndex(plibstBIG)], ArgbFromStored(-1057030144));
    EXPECT_EQ(log.IconTable.ModeColor[EnumIndex(plibstOPT)], ArgbFromStored(-1056987904));
}

// Codes that are reserved, lack a loaded picture or appear in no list are rewritten to 1, the
// plain number, while loaded code 2 is kept. The first call reports that it changed the table; the
// second finds nothing left to change and returns false.
TEST(InformationItemsLayoutTest, IconCodesWithoutALoadedPictureBecomeThePlainNumber) {
    TPayoutIconTable table;
    table.IconType[0][0] = 2;  // transparent, loaded
    table.IconType[0][1] = 4;  // reserved, never loaded
    table.IconType[1][2] = 21; // user icon 2
    table.IconType[1][3] = 77; // out of every list
    TPayoutIconLoaded loaded{};
    loaded[1] = loaded[2] = true;
    EXPECT_TRUE(CheckPayoutIconTable(table, loaded));
    EXPECT_EQ(table.IconType[0][0], 2);
    EXPECT_EQ(table.IconType[0][1], 1);
    EXPECT_EQ(table.IconType[1][2], 1);
    EXPECT_EQ(table.IconType[1][3], 1);
    EXPECT_FALSE(CheckPayoutIconTable(table, loaded));
}

} // namespace

namespace {

// The chart sits at (336, 8) with size 232 × 112, the hit zone at (576, 296) with size 174 × 164,
// and the text list at X 576, Y 8. The first series line and the grid take their colours from
// ArgbFromStored.
TEST(InformationItemsLayoutTest, TheDefaultLayoutPlacesTheChartTheTextListAndTheHitZones) {
    const TLayoutDocument document = BuildAppDefaultLayout();
    const TCoinChartSectionSettings chart =
        CoinChartSettingsFromSection(TLayoutSectionReader(document, CoinChartSectionName, lsfCoinChart));
    EXPECT_EQ(chart.Placement, (TItemPlacement{true, 336, 8, 232, 112}));
    EXPECT_EQ(chart.Looks.LineColor[static_cast<std::size_t>(TCoinChartSeries::Series_TotalCoins)],
              ArgbFromStored(-11513776));
    EXPECT_EQ(chart.Looks.GridLineColor, ArgbFromStored(-4144960));
    const TBonusHitZoneSectionSettings zone = BonusHitZoneSettingsFromSection(
        TLayoutSectionReader(document, BonusHitZoneSectionName, lsfBonusHitZone));
    EXPECT_EQ(zone.Placement, (TItemPlacement{true, 576, 296, 174, 164}));
    EXPECT_EQ(zone.Looks.WidthZoneGames, 60);
    const TTextInfomationSectionSettings text = TextInfomationSettingsFromSection(
        TLayoutSectionReader(document, TextInfomationSectionName, lsfTextInfomation));
    EXPECT_EQ(text.Placement.X, 576);
    EXPECT_EQ(text.Placement.Y, 8);
    // Lines form one flag per entry, indexed either by TextInfoLine names or by a raw index such
    // as 6.
    const auto lines = TextInfomationLinesFromSection(
        TLayoutSectionReader(document, TextInfomationDetailSectionName, lsfTextInfomationDetail));
    // The default layout shows the combined ratio 2 and hides the mode totals and chain counts.
    EXPECT_TRUE(lines[TextInfoLine::TotalRatio2]);
    EXPECT_FALSE(lines[6]);
    EXPECT_FALSE(lines[TextInfoLine::BonusChainNow]);
    EXPECT_TRUE(lines[TextInfoLine::PayoutRatio]);
    EXPECT_FALSE(lines[TextInfoLine::EstimateSetting]);
    EXPECT_FALSE(lines[TextInfoLine::EstimateSettingProbability]);
}

// An empty document stands for an older one without these sections. Each text line takes its
// missing value, so some lines are shown and others hidden, and the hit zone is hidden at width
// 300.
TEST(InformationItemsLayoutTest, AnOlderDocumentWithoutTheSectionsReadsTheMissingValues) {
    const TLayoutDocument document;
    const auto lines = TextInfomationLinesFromSection(
        TLayoutSectionReader(document, TextInfomationDetailSectionName, lsfTextInfomationDetail));
    struct TCase {
        int Line;
        bool Shown;
    };
    for (const TCase& c :
         {TCase{0, true}, TCase{10, false}, TCase{21, false}, TCase{23, false}, TCase{34, true},
          TCase{35, false}, TCase{37, true}, TCase{TextInfoLine::EstimateSetting, false},
          TCase{TextInfoLine::EstimateSettingProbability, false}}) {
        EXPECT_EQ(lines[static_cast<std::size_t>(c.Line)], c.Shown) << c.Line;
    }
    const TBonusHitZoneSectionSettings zone = BonusHitZoneSettingsFromSection(
        TLayoutSectionReader(document, BonusHitZoneSectionName, lsfBonusHitZone));
    EXPECT_FALSE(zone.Placement.Visible);
    EXPECT_EQ(zone.Placement.Width, 300);
    // The chart's font colour is applied after its label colour and wins.
    TLayoutDocument coloured;
    // The two keys carry different colours, so the expected LabelColor shows which one was read.
    coloured.SetValue(CoinChartSectionName, QStringLiteral("ChartBasic_FontColor"), std::int32_t{-65536});
    coloured.SetValue(CoinChartSectionName, QStringLiteral("FontColor"), std::int32_t{-16776961});
    const TCoinChartSectionSettings chart =
        CoinChartSettingsFromSection(TLayoutSectionReader(coloured, CoinChartSectionName, lsfCoinChart));
    EXPECT_EQ(chart.Looks.LabelColor, ArgbFromStored(-16776961));
}

} // namespace
