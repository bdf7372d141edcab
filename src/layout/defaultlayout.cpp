/*
 * Builds the application's built-in layout document. Every section first gets the default values
 * its family's key table marks as present. Then one function per layer places panels, captions and
 * counters and overrides single keys through TDefaultLayoutBuilder, which only writes values into
 * the document. Rows are computed from a running index with fixed pixel steps, and consecutive
 * items are reached by offsetting enum values.
 */
#include "layout/defaultlayout.h"

#include "layout/layoutinventory.h"

namespace {

using enum TMainCounterItem;
using enum TMainCaptionItem;

// Colours are written as signed 32-bit integers.
constexpr std::int32_t White = -1;
constexpr std::int32_t Black = -16777216;
constexpr std::int32_t Red = -65536;
constexpr std::int32_t PanelGrey = -2039584;
constexpr std::int32_t PayoutCheckLightBlue = -5383962;

// Setting values as the layout's lists number them: counter value type 1 is text and 0 is
// pictures, while alignments and the ratio format go by list position.
constexpr int CounterValueType_Text = 1;
constexpr int AlignTop = 0;
constexpr int AlignCentre = 1;
constexpr int BaseDigits3 = 2; // list position of "３桁"
constexpr int RatioFormat_3_2 = 3;

class TDefaultLayoutBuilder {
public:
    explicit TDefaultLayoutBuilder(TLayoutDocument& document) : Document(document) {}

    // Runs first, so every layer function's value for a key is the last one written to it.
    void FamilyDefaults() {
        for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
            for (const TLayoutKeyDef& key : LayoutKeyTable(section.Family).Keys()) {
                if (key.Presence == TDefaultLayoutPresence::dlpPresent)
                    Document.SetValue(section.Name, key.Key, key.DefaultLayout);
            }
        }
    }

    void Set(const QString& section, const QString& key, TLayoutValue value) {
        Document.SetValue(section, key, std::move(value));
    }
    // Keys given as C strings are read as Latin-1.
    void Set(const QString& section, const char* key, TLayoutValue value) {
        Set(section, QString::fromLatin1(key), std::move(value));
    }
    void Place(const QString& section, int x, int y) {
        Set(section, "PositionX", x);
        Set(section, "PositionY", y);
    }
    void Place(const QString& section, int x, int y, int width, int height) {
        Place(section, x, y);
        Set(section, "AreaWidth", width);
        Set(section, "AreaHeight", height);
    }
    // Captions always get the height 16.
    void Place(TMainCaptionItem item, int x, int y, int width) {
        Place(CaptionInventoryEntry(item).Section, x, y, width, 16);
    }
    void Place(TMainCounterItem item, int x, int y, int width, int height) {
        Place(CounterInventoryEntry(item).Section, x, y, width, height);
    }
    void Set(TMainCounterItem item, const char* key, TLayoutValue value) {
        Set(CounterInventoryEntry(item).Section, key, std::move(value));
    }
    // Writes one TypeImage_ImageIndex_ key per display state, named from CounterStateKeyNames in
    // the order of the sets array.
    void ImageSets(TMainCounterItem item, std::array<int, 5> sets) {
        for (std::size_t s = 0; s < sets.size(); ++s) {
            Set(CounterInventoryEntry(item).Section,
                QStringLiteral("TypeImage_ImageIndex_%1").arg(QLatin1String(CounterStateKeyNames[s])),
                sets[s]);
        }
    }
    void BlinkOffColours(TMainCounterItem item, std::int32_t font, std::int32_t border, std::int32_t back) {
        Set(item, "TypeFont_BonusBlinkOFF_FontColor", font);
        Set(item, "TypeFont_BonusBlinkOFF_TextBorder", border);
        Set(item, "TypeFont_BonusBlinkOFF_BackColor", back);
    }

private:
    TLayoutDocument& Document;
};

// Relies on the items of a row being declared one after another:
// Offset(Counter_Games_AllStartGames, 2) is the enum value two after it.
template <typename TEnum> TEnum Offset(TEnum first, int n) {
    return static_cast<TEnum>(EnumIndex(first) + n);
}

// Each mask or background panel sits 5 pixels right and down from the previous one, masks starting
// at (10, 200) and backgrounds at (10, 285).
void PicturePanels(TDefaultLayoutBuilder& b) {
    for (int i = 0; i < ObjectMaskCount; ++i)
        b.Place(ObjectMaskSectionName(i), 10 + 5 * i, 200 + 5 * i);
    for (int i = 0; i < BackGroundPanelCount; ++i)
        b.Place(BackGroundSectionName(i), 10 + 5 * i, 285 + 5 * i);
}

void GamesLayer(TDefaultLayoutBuilder& b) {
    b.Place(LayerPanelSectionName(TLayerPanelId::lpGames), 8, 8, 96, 176);
    constexpr int CaptionWidths[] = {71, 51, 51, 51};
    // Rows are 40 pixels apart, with the caption above the counter: row 3 puts the caption at y
    // 128 and the counter at y 144.
    for (int r = 0; r < 4; ++r) {
        b.Place(Offset(CaptionLabel_Games_AllStartGames, r), 8, 8 + 40 * r, CaptionWidths[r]);
        b.Place(Offset(Counter_Games_AllStartGames, r), 8, 24 + 40 * r, 80, 20);
    }
    // Only the first games counter is switched to text.
    b.Set(Counter_Games_AllStartGames, "CounterValueType", CounterValueType_Text);
}

void BonusLayer(TDefaultLayoutBuilder& b) {
    b.Place(LayerPanelSectionName(TLayerPanelId::lpBonus), 112, 8, 112, 416);
    // Rows 0 … 5 hold a bonus caption, its value at x 8 and its ratio at x 64. Rows 6 and 7, then
    // 8 and 9, continue the same 40-pixel grid, so row 9's counter is at y 384.
    for (int n = 0; n < 6; ++n) {
        b.Place(Offset(CaptionLabel_Bonus_Bonus1_Caption, n), 8, 8 + 40 * n, 49);
        b.Place(Offset(Counter_Bonus_Bonus1_Value, n), 8, 24 + 40 * n, 50, 20);
        b.Set(Offset(Counter_Bonus_Bonus1_Value, n), "TypeImage_CalcAreaSize_BaseDigits", BaseDigits3);
        b.Place(Offset(Counter_Bonus_Bonus1_Ratio, n), 64, 24 + 40 * n, 50, 20);
    }
    for (int n = 0; n < 2; ++n) {
        const int r = 6 + n;
        b.Place(Offset(CaptionLabel_Bonus_BonusCalcRatio1_Caption, n), 8, 8 + 40 * r, 73);
        b.Place(Offset(Counter_Bonus_BonusCalcRatio1_Value, n), 8, 24 + 40 * r, 50, 20);
    }
    const std::pair<TMainCaptionItem, TMainCounterItem> chains[] = {
        {CaptionLabel_Bonus_BonusChain_BestChainCount_Caption, Counter_Bonus_BonusChain_BestChainCount_Value},
        {CaptionLabel_Bonus_BonusChain_NowChainCount_Caption, Counter_Bonus_BonusChain_NowChainCount_Value},
    };
    for (int n = 0; n < 2; ++n) {
        const int r = 8 + n;
        const auto [caption, counter] = chains[n];
        b.Place(caption, 8, 8 + 40 * r, 72);
        b.Place(counter, 8, 24 + 40 * r, 50, 20);
        b.Set(counter, "CounterValueType", CounterValueType_Text);
        b.Set(counter, "TypeImage_CalcAreaSize_BaseDigits", BaseDigits3);
    }
}

void CoinsLayer(TDefaultLayoutBuilder& b) {
    b.Place(LayerPanelSectionName(TLayerPanelId::lpCoins), 232, 8, 96, 416);
    struct TRow {
        TMainCaptionItem Caption;
        TMainCounterItem Counter;
        int CaptionWidth;
        bool Pictures;
    };
    const TRow rows[] = {
        {CaptionLabel_Coins_TotalCoin, Counter_Coins_TotalCoin, 36, true},
        {CaptionLabel_Coins_PayoutRatio, Counter_Coins_PayoutRatio, 36, false},
        {CaptionLabel_Coins_HighestTotalCoins, Counter_Coins_HighestTotalCoins, 60, true},
        {CaptionLabel_Coins_LowestTotalCoins, Counter_Coins_LowestTotalCoins, 60, false},
        {CaptionLabel_Coins_BestHoldingCoins, Counter_Coins_BestHoldingCoins, 72, true},
        {CaptionLabel_Coins_NowHoldingCoins, Counter_Coins_NowHoldingCoins, 72, false},
        {CaptionLabel_Coins_BestCoinsContinuousTotal, Counter_Coins_BestCoinsContinuousTotal, 72, false},
        {CaptionLabel_Coins_NowCoinsContinuousTotal, Counter_Coins_NowCoinsContinuousTotal, 72, false},
        {CaptionLabel_Coins_TotalCoinIn, Counter_Coins_TotalCoinIn, 72, false},
        {CaptionLabel_Coins_TotalCoinOut, Counter_Coins_TotalCoinOut, 72, false},
    };
    for (int r = 0; r < 10; ++r) {
        const TRow& row = rows[r];
        b.Place(row.Caption, 8, 8 + 40 * r, row.CaptionWidth);
        b.Place(row.Counter, 8, 24 + 40 * r, 80, 21);
        // Rows flagged Pictures get value type 0; all other rows show text.
        b.Set(row.Counter, "CounterValueType", row.Pictures ? 0 : CounterValueType_Text);
        // Rows 0 and 4 … 9 share one image set pattern; rows 2 and 3 get their own sets in the
        // loop below.
        if (r == 0 || r >= 4)
            b.ImageSets(row.Counter, {0, 2, 2, 2, 2});
    }
    // RatioDigitsFromFormatIndex reads index 3 as three integer and two decimal digits.
    b.Set(Counter_Coins_PayoutRatio, "Ratio_ValueFormatType", RatioFormat_3_2);
    for (TMainCounterItem extreme : {Counter_Coins_HighestTotalCoins, Counter_Coins_LowestTotalCoins}) {
        b.ImageSets(extreme, {0, 1, 1, 0, 3});
        // Highest and lowest total coins share the blink-off colours, a payout-check background,
        // top alignment and duration index 0.
        b.BlinkOffColours(extreme, Red, White, White);
        b.Set(extreme, "TypeFont_BonusPayoutCheck_BackColor", PayoutCheckLightBlue);
        b.Set(extreme, "TypeFont_FontVertical", AlignTop);
        b.Set(extreme, "EffectSetting_EffectDuration", 0);
    }
    b.Set(Counter_Coins_BestCoinsContinuousTotal, "TypeFont_FontVertical", AlignTop);
    b.Set(CaptionInventoryEntry(CaptionLabel_Coins_LowestTotalCoins).Section, "BGColor", PanelGrey);
}

void SubCounterLayer(TDefaultLayoutBuilder& b) {
    b.Place(LayerPanelSectionName(TLayerPanelId::lpSubCounter), 336, 280, 200, 96);
    // Eight sub counters in two rows of four, with c the column and w the row. For example, i = 5
    // gives column 1, row 1 and a caption at (56, 48).
    for (int i = 0; i < 8; ++i) {
        const int c = i % 4;
        const int w = i / 4;
        const auto caption = Offset(CaptionLabel_SubCounter1, i);
        b.Place(CaptionInventoryEntry(caption).Section, 8 + 48 * c, 8 + 40 * w, 31, 16);
        b.Set(CaptionInventoryEntry(caption).Section, "FontVertical", AlignCentre);

        const auto value = Offset(Counter_SubCounterValue1, i);
        // The eighth value sits at x 153, one pixel right of the 152 its column would give.
        b.Place(value, i == 7 ? 153 : 8 + 48 * c, 24 + 40 * w, 40, 20);
        b.Set(value, "TypeImage_CalcAreaSize_BaseDigits", BaseDigits3);
        if (i == 6)
            b.Set(value, "TypeFont_FontVertical", AlignTop);

        const auto ratio = Offset(Counter_SubCounterRatio1, i);
        // The ratios form their own two rows below the values, 16 pixels apart, starting at y 96.
        b.Place(ratio, 8 + 48 * c, 96 + 16 * w, 40, 20);
        b.Set(ratio, "ShowCounterValue", false);
        b.Set(ratio, "TypeImage_CalcAreaSize_BaseHeight", 21);
        b.ImageSets(ratio, {0, 1, 2, 0, 3});
        b.BlinkOffColours(ratio, Red, Black, White);
        b.Set(ratio, "TypeFont_BonusPayoutCheck_BackColor", PayoutCheckLightBlue);
        b.Set(ratio, "TypeFont_FontVertical", AlignTop);
        b.Set(ratio, "Ratio_ValueFormatType", RatioFormat_3_2);
    }
}

void InformationLayer(TDefaultLayoutBuilder& b) {
    // Items placed without a size keep whatever width and height FamilyDefaults wrote for them.
    b.Place(TextInfomationSectionName, 576, 8);
    b.Place(CoinChartSectionName, 336, 8, 232, 112);
    b.Place(SlumpGraphSectionName, 336, 128);
    b.Place(BonusHitZoneSectionName, 576, 296, 174, 164);
    b.Place(CoinPayoutLogSectionName, 336, 232);
}

void ScenePicture(TDefaultLayoutBuilder& b) {
    b.Place(QStringLiteral("LayerScenePicture_BaseFrame"), 248, 304, 81, 73);
}

} // namespace

TLayoutDocument BuildAppDefaultLayout() {
    TLayoutDocument document;
    TDefaultLayoutBuilder builder(document);
    // FamilyDefaults must come before the layer functions, which override its values.
    builder.FamilyDefaults();
    PicturePanels(builder);
    GamesLayer(builder);
    BonusLayer(builder);
    CoinsLayer(builder);
    InformationLayer(builder);
    SubCounterLayer(builder);
    ScenePicture(builder);
    return document;
}
