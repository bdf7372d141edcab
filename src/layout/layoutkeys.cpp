/*
 * Defines, for each layout section family, the ordered list of keys a section may hold, and builds
 * those lists once into lookup tables. Each key definition carries its name, its value kind, the
 * value used when a document lacks the key and the value the default layout writes. Integer and
 * popup keys also carry an allowed range, and a few keys are flagged as absent from the default
 * layout. The vector order is the order keys are written, and TLayoutKeyTable adds a
 * name-to-position hash for lookups. LayoutKeyTable keeps one table per family in a static array
 * indexed by the family, and ClampLayoutValue forces integer and popup values into their key's
 * range.
 */
#include "layout/layoutkeys.h"

#include "layout/textinfomation.h"

#include <algorithm>
#include <array>

namespace {

using enum TLayoutValueKind;

// Builders for the table rows: key, missing value, default layout value, range.
TLayoutKeyDef Int(const QString& key, std::int32_t missing, std::int32_t defaultLayout, std::int32_t min,
                  std::int32_t max) {
    return TLayoutKeyDef{key, lvkInteger, missing, defaultLayout, min, max};
}
// Popup indices start at 0, so only the top is given; e.g. Popup(key, 0, 0, 4) allows 0 to 4.
TLayoutKeyDef Popup(const QString& key, std::int32_t missing, std::int32_t defaultLayout, std::int32_t max) {
    return TLayoutKeyDef{key, lvkPopupIndex, missing, defaultLayout, 0, max};
}
// Booleans, colours and texts carry no range; ClampLayoutValue passes their values through
// unchanged.
TLayoutKeyDef Bool(const QString& key, bool missing, bool defaultLayout) {
    return TLayoutKeyDef{key, lvkBoolean, missing, defaultLayout};
}
TLayoutKeyDef Colour(const QString& key, std::int32_t missing, std::int32_t defaultLayout) {
    return TLayoutKeyDef{key, lvkColour, missing, defaultLayout};
}
// Only text keys take a presence argument here; keys of other kinds get the flag through
// AbsentFromDefault.
TLayoutKeyDef Text(const QString& key, const QString& missing, const QString& defaultLayout,
                   TDefaultLayoutPresence presence = TDefaultLayoutPresence::dlpPresent) {
    TLayoutKeyDef def{key, lvkString, missing, defaultLayout};
    def.Presence = presence;
    return def;
}

// Position limits are symmetric, so PositionX may run from -1920 to 1920; the same maxima cap
// AreaWidth and AreaHeight, whose floor is AreaMin.
constexpr std::int32_t PositionXMax = 1920;
constexpr std::int32_t PositionYMax = 1200;
constexpr std::int32_t AreaMin = 8;

// Colours are signed 32-bit values, and the hex in the comments below is the same bit pattern;
// e.g. White, -1, is 0xFFFFFFFF and Black, -16777216, is 0xFF000000.
constexpr std::int32_t White = -1;
constexpr std::int32_t Black = -16777216;
constexpr std::int32_t Red = -65536;
constexpr std::int32_t PanelGrey = -2039584;            // 0xFFE0E0E0
constexpr std::int32_t WindowGrey = -986896;            // 0xFFF0F0F0
constexpr std::int32_t PayoutCheckBlue = -16744193;     // 0xFF0080FF
constexpr std::int32_t PayoutCheckLightBlue = -5383962; // 0xFFADD8E6

// Positions read 0 when the document lacks them and are 0 in the default layout.
void AddPosition(std::vector<TLayoutKeyDef>& keys) {
    keys.push_back(Int(QStringLiteral("PositionX"), 0, 0, -PositionXMax, PositionXMax));
    keys.push_back(Int(QStringLiteral("PositionY"), 0, 0, -PositionYMax, PositionYMax));
}

// The first pair is the value a document without the key gets and the second pair is the default
// layout's. E.g. CaptionKeys passes 80, 21, 80, 16, so an absent AreaHeight reads 21 while the
// default layout writes 16.
void AddArea(std::vector<TLayoutKeyDef>& keys, std::int32_t width, std::int32_t height,
             std::int32_t defaultWidth, std::int32_t defaultHeight) {
    keys.push_back(Int(QStringLiteral("AreaWidth"), width, defaultWidth, AreaMin, PositionXMax));
    keys.push_back(Int(QStringLiteral("AreaHeight"), height, defaultHeight, AreaMin, PositionYMax));
}

// The four font keys that end caption, counter and ratio sections. An empty family and a size of
// 0 stand for the platform's default user-interface font.
void AddFontKeys(std::vector<TLayoutKeyDef>& keys, std::int32_t defaultColour,
                 const QString& defaultFamily = QStringLiteral("Yu Gothic UI"),
                 std::int32_t defaultSize = 12) {
    // Callers append these last, which puts the font keys at the end of the write order. An absent
    // FontName reads empty and FontSize reads 0, while the default layout writes the given family
    // and size (Yu Gothic UI at 12 unless the caller passes others).
    keys.push_back(Text(QStringLiteral("FontName"), QString(), defaultFamily));
    // FontSize runs from 0 to 400 and FontStyle from 0 to 15; an absent FontColor reads Black
    // whatever default colour the caller gives.
    keys.push_back(Int(QStringLiteral("FontSize"), 0, defaultSize, 0, 400));
    keys.push_back(Colour(QStringLiteral("FontColor"), Black, defaultColour));
    keys.push_back(Int(QStringLiteral("FontStyle"), 0, 0, 0, 15));
}

// SettingVersion accepts the full 32-bit range, so clamping never alters it; a document without
// the key reads LayoutSettingVersion_Missing, while the default layout writes
// LayoutSettingVersion_Current.
std::vector<TLayoutKeyDef> GeneralKeys() {
    return {Text(QStringLiteral("LayoutMaker"), QString(), QStringLiteral("RLBK_Layout")),
            Int(QStringLiteral("SettingVersion"), LayoutSettingVersion_Missing, LayoutSettingVersion_Current,
                std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())};
}

// Absent client width and height read 780 × 482 and the default layout writes 760 × 500; the
// ranges are 220 to 1920 and 100 to 1200.
std::vector<TLayoutKeyDef> WindowClientKeys() {
    return {Int(QStringLiteral("ClientAreaWidth"), 780, 760, 220, 1920),
            Int(QStringLiteral("ClientAreaHeight"), 482, 500, 100, 1200),
            Colour(QStringLiteral("BGColor"), WindowGrey, WindowGrey),
            Bool(QStringLiteral("ShowStatusBar"), true, true),
            Bool(QStringLiteral("UseImage"), false, false),
            Text(QStringLiteral("ImageFileName"), QString(), QString()),
            Popup(QStringLiteral("ImageFile_ViewType"), 0, 0, 4)};
}

// Shared by object masks and backgrounds: hidden when the key is absent, 50 × 50 when the area
// keys are absent, and 70 × 70 in the default layout.
std::vector<TLayoutKeyDef> PicturePanelKeys() {
    std::vector<TLayoutKeyDef> keys{Bool(QStringLiteral("ShowBackGround"), false, false)};
    AddPosition(keys);
    AddArea(keys, 50, 50, 70, 70);
    keys.push_back(Colour(QStringLiteral("BGColor"), PanelGrey, PanelGrey));
    keys.push_back(Bool(QStringLiteral("UseFrameBoxLine"), true, true));
    keys.push_back(Bool(QStringLiteral("UseShadowEffect"), false, false));
    keys.push_back(Bool(QStringLiteral("UseImage"), false, false));
    keys.push_back(Text(QStringLiteral("ImageFileName"), QString(), QString()));
    keys.push_back(Popup(QStringLiteral("ImageFile_ViewType"), 0, 0, 4));
    return keys;
}

// Base frames show when the key is absent. FrameBoxLineThickness reads 0 when absent but the
// default layout writes 1, and the corner type is a popup from 0 to 5.
std::vector<TLayoutKeyDef> LayerPanelKeys() {
    std::vector<TLayoutKeyDef> keys{Bool(QStringLiteral("ShowLayerBaseFrame"), true, true)};
    AddPosition(keys);
    AddArea(keys, 100, 100, 100, 100);
    keys.push_back(Colour(QStringLiteral("BGColor"), PanelGrey, PanelGrey));
    keys.push_back(Bool(QStringLiteral("UseShadowEffect"), false, false));
    keys.push_back(Popup(QStringLiteral("FrameBoxLineCornerType"), 0, 0, 5));
    keys.push_back(Int(QStringLiteral("FrameBoxLineThickness"), 0, 1, 0, 5));
    keys.push_back(Colour(QStringLiteral("FrameBoxLineThicknessColor"), Black, Black));
    keys.push_back(Int(QStringLiteral("FrameBoxLineCornerRadius"), 5, 5, 0, 50));
    return keys;
}

// ShowCounterCaption reads false when absent yet the default layout writes true, so a document
// without the key hides its captions. Likewise BGColor reads PanelGrey when absent while the
// default layout writes 0.
std::vector<TLayoutKeyDef> CaptionKeys() {
    std::vector<TLayoutKeyDef> keys{Bool(QStringLiteral("ShowCounterCaption"), false, true)};
    AddPosition(keys);
    AddArea(keys, 80, 21, 80, 16);
    keys.push_back(Bool(QStringLiteral("AreaAutoReSize"), true, true));
    keys.push_back(Colour(QStringLiteral("BGColor"), PanelGrey, 0));
    keys.push_back(Popup(QStringLiteral("RotateAngleBasePoint"), 0, 0, 4));
    keys.push_back(Int(QStringLiteral("RotateAngleValue"), 0, 0, -180, 180));
    keys.push_back(Int(QStringLiteral("FrameBoxLineThickness"), 0, 0, 0, 5));
    keys.push_back(Colour(QStringLiteral("FrameBoxLineColor"), White, White));
    keys.push_back(Bool(QStringLiteral("UseShadowEffect"), false, false));
    keys.push_back(Popup(QStringLiteral("FontHorizontal"), 0, 0, 2));
    keys.push_back(Popup(QStringLiteral("FontVertical"), 0, 0, 2));
    keys.push_back(Int(QStringLiteral("TextDrawMargin"), 0, 0, 0, 5));
    keys.push_back(Int(QStringLiteral("TextBorderThickness"), 0, 0, 0, 5));
    keys.push_back(Colour(QStringLiteral("TextBorderColor"), White, White));
    keys.push_back(Text(QStringLiteral("ChangeCaptionText"), QString(), QString()));
    AddFontKeys(keys, Black);
    return keys;
}

enum class TCounterFamilyKind { Value, Ratio };

// Font, border and back colour for one display state; the five rows follow CounterStateKeyNames.
struct TStateColours {
    std::int32_t Font;
    std::int32_t Border;
    std::int32_t Back;
};

// Text colours per display state: as read when missing and as the default layout has them.
std::array<TStateColours, 5> MissingStateColours(TCounterFamilyKind kind) {
    // Ratio sections use a Black border where value sections use White in states 1 to 4; state 0
    // is the same for both kinds.
    const std::int32_t border = kind == TCounterFamilyKind::Ratio ? Black : White;
    return {{{Black, White, 0},
             {White, border, Red},
             {White, border, Red},
             {Red, border, White},
             {White, border, PayoutCheckLightBlue}}};
}
// Differs from the missing colours in state 3 (Black text on 0 instead of Red on White) and in
// state 4 (White border and PayoutCheckBlue back, for both kinds).
std::array<TStateColours, 5> DefaultLayoutStateColours(TCounterFamilyKind kind) {
    const std::int32_t border = kind == TCounterFamilyKind::Ratio ? Black : White;
    return {{{Black, White, 0},
             {White, border, Red},
             {White, border, Red},
             {Black, border, 0},
             {White, White, PayoutCheckBlue}}};
}

// Value and ratio sections share most keys but not all. Ratio sections lack BaseDigits,
// AdditionalText and the effect keys and add Ratio_ValueFormatType, so the two tables differ in
// length and write order.
std::vector<TLayoutKeyDef> CounterKeys(TCounterFamilyKind kind) {
    const bool ratio = kind == TCounterFamilyKind::Ratio;
    // An absent ShowCounterValue reads true for ratio sections and false for value sections; the
    // default layout shows both kinds.
    std::vector<TLayoutKeyDef> keys{Bool(QStringLiteral("ShowCounterValue"), ratio, true)};
    AddPosition(keys);
    if (ratio)
        AddArea(keys, 100, 100, 100, 100);
    else
        AddArea(keys, 80, 21, 80, 21);
    keys.push_back(Colour(QStringLiteral("BackGroundColor"), 0, 0));
    keys.push_back(Popup(QStringLiteral("RotateAngleBasePoint"), 0, 0, 4));
    keys.push_back(Int(QStringLiteral("RotateAngleValue"), 0, 0, -180, 180));
    keys.push_back(Int(QStringLiteral("FrameBoxLineThickness"), 0, 0, 0, 5));
    keys.push_back(Colour(QStringLiteral("FrameBoxLineColor"), White, White));
    keys.push_back(Bool(QStringLiteral("UseShadowEffect"), false, false));
    // An absent CounterValueType reads 0 for both kinds; the default layout writes 1 for ratio
    // sections and 0 for value sections.
    keys.push_back(Popup(QStringLiteral("CounterValueType"), 0, ratio ? 1 : 0, 1));
    if (!ratio)
        keys.push_back(Popup(QStringLiteral("TypeImage_CalcAreaSize_BaseDigits"), 4, 4, 6));
    keys.push_back(Int(QStringLiteral("TypeImage_CalcAreaSize_BaseWidth"), 16, 16, 4, 200));
    // Base height is 21 for ratio sections and 24 for value sections, both when absent and in the
    // default layout.
    const std::int32_t baseHeight = ratio ? 21 : 24;
    keys.push_back(Int(QStringLiteral("TypeImage_CalcAreaSize_BaseHeight"), baseHeight, baseHeight, 8, 300));
    // Image index per state, in CounterStateKeyNames order. An absent key reads 0,1,2,0,3 for
    // ratios and 0,1,1,0,3 for values, while the default layout writes 0,3,3,0,4, within 0 to 17.
    const std::array<std::int32_t, 5> missingIndex =
        ratio ? std::array<std::int32_t, 5>{0, 1, 2, 0, 3} : std::array<std::int32_t, 5>{0, 1, 1, 0, 3};
    const std::array<std::int32_t, 5> defaultIndex{0, 3, 3, 0, 4};
    for (std::size_t s = 0; s < 5; ++s) {
        keys.push_back(
            Int(QStringLiteral("TypeImage_ImageIndex_%1").arg(QLatin1String(CounterStateKeyNames[s])),
                missingIndex[s], defaultIndex[s], 0, 17));
    }
    keys.push_back(Popup(QStringLiteral("TypeFont_FontHorizontal"), 0, 0, 2));
    // Vertical alignment reads 0 when absent but is 1 in the default layout.
    keys.push_back(Popup(QStringLiteral("TypeFont_FontVertical"), 0, 1, 2));
    keys.push_back(Int(QStringLiteral("TypeFont_TextDrawMargin"), 0, 0, 0, 5));
    keys.push_back(Int(QStringLiteral("TypeFont_TextBorderThickness"), 0, 0, 0, 5));
    // Value sections only; the key is flagged absent from the default layout.
    if (!ratio) {
        keys.push_back(Text(QStringLiteral("TypeFont_AdditionalText"), QString(), QString(),
                            TDefaultLayoutPresence::dlpAbsent));
    }
    const auto missing = MissingStateColours(kind);
    const auto defaults = DefaultLayoutStateColours(kind);
    // Three colour keys per state, named TypeFont_<state>_FontColor, _TextBorder and _BackColor,
    // in state order, each taking its state's missing and default colours.
    for (std::size_t s = 0; s < 5; ++s) {
        const QString prefix = QStringLiteral("TypeFont_%1_").arg(QLatin1String(CounterStateKeyNames[s]));
        keys.push_back(Colour(prefix + QStringLiteral("FontColor"), missing[s].Font, defaults[s].Font));
        keys.push_back(Colour(prefix + QStringLiteral("TextBorder"), missing[s].Border, defaults[s].Border));
        keys.push_back(Colour(prefix + QStringLiteral("BackColor"), missing[s].Back, defaults[s].Back));
    }
    // Ratio_ValueFormatType reads 3 when absent and is 2 in the default layout.
    if (ratio) {
        keys.push_back(Popup(QStringLiteral("Ratio_ValueFormatType"), 3, 2, 3));
    } else {
        keys.push_back(Popup(QStringLiteral("EffectSetting_EffectType"), 0, 0, 3));
        keys.push_back(Popup(QStringLiteral("EffectSetting_EffectDirection"), 0, 0, 9));
        // EffectDuration reads 0 when absent and is 2 in the default layout.
        keys.push_back(Popup(QStringLiteral("EffectSetting_EffectDuration"), 0, 2, 7));
        keys.push_back(Bool(QStringLiteral("EffectSetting_EffectOnlyBlinkOn"), false, false));
        keys.push_back(Bool(QStringLiteral("EffectSetting_EffectResetStartPos"), false, false));
    }
    // Counter fonts get colour 0 in the default layout; an absent FontColor still reads Black.
    AddFontKeys(keys, 0);
    return keys;
}

// The scene picture layer's base frame is hidden both when absent and in the default layout.
std::vector<TLayoutKeyDef> ScenePictureKeys() {
    std::vector<TLayoutKeyDef> keys{Bool(QStringLiteral("ShowScenePicture"), false, false)};
    AddPosition(keys);
    AddArea(keys, 100, 100, 100, 100);
    keys.push_back(Colour(QStringLiteral("BGColor"), PanelGrey, PanelGrey));
    keys.push_back(Bool(QStringLiteral("UseFrameBoxLine"), true, true));
    keys.push_back(Bool(QStringLiteral("UseShadowEffect"), false, false));
    keys.push_back(Popup(QStringLiteral("ImageWrapType"), 0, 0, 4));
    return keys;
}

// One section per scene picture type: a switch and an image file name, off and empty unless set.
std::vector<TLayoutKeyDef> ScenePictureModeKeys() {
    return {Bool(QStringLiteral("UseModeScenePicture"), false, false),
            Text(QStringLiteral("ImageFileName"), QString(), QString())};
}

// The keys interleave per image: UserImage1_FileName, UserImage1_UseTransparent,
// UserImage2_FileName, and so on up to 8.
std::vector<TLayoutKeyDef> UserCounterImageKeys() {
    std::vector<TLayoutKeyDef> keys;
    for (int n = 1; n <= 8; ++n) {
        keys.push_back(Text(UserImageFileNameKey(n), QString(), QString()));
        keys.push_back(Bool(UserImageUseTransparentKey(n), false, false));
    }
    return keys;
}

// Takes the definition by value and returns the flagged copy.
TLayoutKeyDef AbsentFromDefault(TLayoutKeyDef def) {
    def.Presence = TDefaultLayoutPresence::dlpAbsent;
    return def;
}

// FrameBoxLineColor and UseIconBoxLine are the two keys here flagged absent from the default
// layout.
std::vector<TLayoutKeyDef> CoinPayoutLogKeys() {
    std::vector<TLayoutKeyDef> keys{Bool(QStringLiteral("ShowCoinPayoutLog"), true, true)};
    AddPosition(keys);
    keys.push_back(Colour(QStringLiteral("BGColor"), White, White));
    keys.push_back(Bool(QStringLiteral("UseShadowEffect"), false, false));
    keys.push_back(Bool(QStringLiteral("UseFrameBoxLine"), true, true));
    keys.push_back(AbsentFromDefault(Colour(QStringLiteral("FrameBoxLineColor"), Black, Black)));
    // Icon cells read 24 × 24 when absent and are 32 × 32 in the default layout, within 16 to 128.
    keys.push_back(Int(QStringLiteral("ItemWidth"), 24, 32, 16, 128));
    keys.push_back(Int(QStringLiteral("ItemHeight"), 24, 32, 16, 128));
    // ShowLogCount reads 6 when absent and is 5 in the default layout.
    keys.push_back(Popup(QStringLiteral("ShowLogCount"), 6, 5, 15));
    keys.push_back(Colour(QStringLiteral("IconBoxLineColor"), Black, Black));
    keys.push_back(AbsentFromDefault(Bool(QStringLiteral("UseIconBoxLine"), true, true)));
    keys.push_back(Popup(QStringLiteral("ValueType"), 0, 0, 1));
    // Cell colours by play mode: as read when missing, and as the default layout has them.
    constexpr std::array<std::int32_t, 5> MissingModeColours{-1056964609, -1057030144, -1064243568,
                                                             -1062348570, -1059216128};
    // Only the fifth mode's colour differs between the two arrays.
    constexpr std::array<std::int32_t, 5> DefaultModeColours{-1056964609, -1057030144, -1064243568,
                                                             -1062348570, -1056987904};
    // Per mode come 19 icon-type keys for payout counts 0 to 18, then that mode's background
    // colour, giving 5 × 20 = 100 keys in mode order.
    for (int mode = 0; mode < 5; ++mode) {
        for (int count = 0; count < 19; ++count) {
            // Icon type code by count: 2 for count 0, 6 for count 3 and 1 otherwise, the same when
            // absent and in the default layout, within 0 to 29.
            const std::int32_t code = count == 0 ? 2 : count == 3 ? 6 : 1;
            keys.push_back(Int(PayoutIconTypeKey(mode, count), code, code, 0, 29));
        }
        const auto m = static_cast<std::size_t>(mode);
        keys.push_back(Colour(PayoutIconBGColorKey(mode), MissingModeColours[m], DefaultModeColours[m]));
    }
    keys.push_back(Bool(QStringLiteral("Image_UseMiniValue"), true, true));
    keys.push_back(Bool(QStringLiteral("Image_IconImageStretchEnable"), false, false));
    keys.push_back(Int(QStringLiteral("TextBorderThicness"), 1, 1, 0, 5));
    keys.push_back(Colour(QStringLiteral("TextBorderColor"), White, White));
    // Reads 0 when absent and is 2 in the default layout.
    keys.push_back(Popup(QStringLiteral("TextValueZeroShowType"), 0, 2, 2));
    // Payout log text uses MS UI Gothic at size 26 in the default layout.
    AddFontKeys(keys, Black, QStringLiteral("MS UI Gothic"), 26);
    return keys;
}

// Where the missing value and the look of a new graph differ, the default layout carries the
// new graph's look.
std::vector<TLayoutKeyDef> SlumpGraphKeys() {
    // Colours local to the slump graph; the hex comments give the same bit patterns.
    constexpr std::int32_t LightGrey = -2894893;  // 0xFFD3D3D3
    constexpr std::int32_t Silver = -4144960;     // 0xFFC0C0C0
    constexpr std::int32_t ChipGrey = -6250336;   // 0xFFA0A0A0
    constexpr std::int32_t LightGreen = -7278960; // 0xFF90EE90
    constexpr std::int32_t Orange = -23296;       // 0xFFFFA500
    constexpr std::int32_t Coral = -32944;        // 0xFFFF7F50
    std::vector<TLayoutKeyDef> keys{Bool(QStringLiteral("ShowSlumpGraph"), true, true)};
    AddPosition(keys);
    keys.push_back(Colour(QStringLiteral("BGColor"), Black, Black));
    keys.push_back(Bool(QStringLiteral("UseShadowEffect"), false, false));
    // An absent show type reads 0 while the default layout writes 1; the next key likewise reads
    // false when absent and is true by default.
    keys.push_back(Popup(QStringLiteral("SlumpGraphShowType"), 0, 1, 1));
    keys.push_back(Bool(QStringLiteral("CheckPayout_NotReachedNoShow"), false, true));
    keys.push_back(Bool(QStringLiteral("CheckPayout_BonusSIN_NoShow"), false, false));
    keys.push_back(Int(QStringLiteral("OuterLineThicness"), 2, 2, 0, 16));
    keys.push_back(Int(QStringLiteral("InnerLineThicness"), 2, 2, 0, 16));
    keys.push_back(Int(QStringLiteral("SpaceLineThicness"), 2, 2, 0, 16));
    keys.push_back(Colour(QStringLiteral("LineColor"), LightGrey, Silver));
    keys.push_back(Int(QStringLiteral("BonusChipWidth"), 8, 8, 4, 64));
    // BonusChipHieght reads 4 when absent and is 6 in the default layout.
    keys.push_back(Int(QStringLiteral("BonusChipHieght"), 4, 6, 1, 64));
    keys.push_back(Colour(QStringLiteral("BonusChipBaseColor"), Silver, ChipGrey));
    keys.push_back(Popup(QStringLiteral("BonusMaxCount"), 3, 2, 15));
    keys.push_back(Colour(QStringLiteral("BonusChipColor_Signal_BIG"), Red, Red));
    keys.push_back(Colour(QStringLiteral("BonusChipColor_Signal_REG"), LightGreen, LightGreen));
    keys.push_back(
        Colour(QStringLiteral("BonusChipColor_Signal_ART"), PayoutCheckLightBlue, PayoutCheckLightBlue));
    keys.push_back(Colour(QStringLiteral("BonusChipColor_Signal_OPT"), Orange, Orange));
    // Fifteen detail colours indexed like SlumpGraphDetailKeyNames; -5383962 is the value of
    // PayoutCheckLightBlue.
    constexpr std::array<std::int32_t, 15> DetailColours{
        Red,      Red,      Red,      Red,    LightGreen, LightGreen, -5383962, -5383962,
        -5383962, -5383962, -5383962, Orange, Orange,     -12490271,  -9404272};
    for (std::size_t t = 0; t < DetailColours.size(); ++t) {
        const QString key =
            QStringLiteral("BonusChipColor_Detail_") + QLatin1String(SlumpGraphDetailKeyNames[t]);
        // Entries 11 and 12 read their listed colour (Orange) when absent but take Coral in the
        // default layout; every other entry is the same in both.
        const bool newOrEtc = t == 11 || t == 12;
        keys.push_back(Colour(key, DetailColours[t], newOrEtc ? Coral : DetailColours[t]));
    }
    keys.push_back(Popup(QStringLiteral("BonusChipColor_BGColorMode"), 0, 0, 1));
    keys.push_back(Bool(QStringLiteral("AddInfo_BonusStartGamesCount"), true, true));
    keys.push_back(Bool(QStringLiteral("AddInfo_BonusTypeIcon"), true, true));
    keys.push_back(Bool(QStringLiteral("AddInfo_BonusChainCount"), false, false));
    keys.push_back(Bool(QStringLiteral("AddInfo_BonusStartGamesCount_DrawStretch"), false, false));
    // GamesChipWidth reads 8 when absent and is 10 in the default layout.
    keys.push_back(Int(QStringLiteral("GamesChipWidth"), 8, 10, 1, 64));
    keys.push_back(Int(QStringLiteral("GamesChipHeight"), 4, 4, 4, 64));
    keys.push_back(Popup(QStringLiteral("ShowGamesMaxCount"), 5, 5, 15));
    keys.push_back(Colour(QStringLiteral("ChipBaseColor"), Silver, ChipGrey));
    keys.push_back(Colour(QStringLiteral("NowGamesChipColor"), -256, -256));
    // This chip colour differs between the absent value and the default layout, unlike its
    // neighbours.
    keys.push_back(Colour(QStringLiteral("GamesChipColor"), -16744448, -2448096));
    keys.push_back(Colour(QStringLiteral("OtherChipColor"), PayoutCheckLightBlue, PayoutCheckLightBlue));
    keys.push_back(Bool(QStringLiteral("UseGamesCountSeparateLine"), false, false));
    keys.push_back(Colour(QStringLiteral("GamesCountSeparateLineColor"), -6291456, -6291456));
    keys.push_back(Bool(QStringLiteral("UseGamesCountGradation"), false, false));
    // Reads 3 when absent and is 0 in the default layout.
    keys.push_back(Popup(QStringLiteral("GamesCountGradationStepIndex"), 3, 0, 7));
    return keys;
}

// Ten file-name keys, UserPayoutLogIconImage1_FileName through UserPayoutLogIconImage10_FileName.
std::vector<TLayoutKeyDef> UserPayoutLogIconImageKeys() {
    std::vector<TLayoutKeyDef> keys;
    for (int n = 1; n <= 10; ++n)
        keys.push_back(Text(UserPayoutLogIconImageFileNameKey(n), QString(), QString()));
    return keys;
}

std::vector<TLayoutKeyDef> TextInfomationKeys() {
    std::vector<TLayoutKeyDef> keys{Bool(QStringLiteral("ShowTextInfomation"), true, true)};
    AddPosition(keys);
    // -2039584 equals PanelGrey.
    keys.push_back(Colour(QStringLiteral("BGColor"), -2039584, -2039584));
    keys.push_back(Bool(QStringLiteral("UseFrameBoxLine"), true, true));
    keys.push_back(Bool(QStringLiteral("UseShadowEffect"), false, false));
    AddFontKeys(keys, Black, QStringLiteral("Meiryo UI"), 12);
    return keys;
}

std::vector<TLayoutKeyDef> TextInfomationDetailKeys() {
    // Lines hidden when the document lacks their key, and the default layout's differences.
    // The mode totals, the carry-over state, the bonus counts and ratios, the second combined
    // ratio and the setting estimate are off when the document lacks their key.
    auto hiddenWhenMissing = [](int line) {
        // Lines at or beyond TextInfomationCounterLineCount count as hidden whatever their index.
        return (line >= 6 && line <= 10) || line == 21 || (line >= 22 && line <= 33) || line == 35 ||
               line >= TextInfomationCounterLineCount;
    };
    auto defaultLayout = [&hiddenWhenMissing](int line) {
        if (line == 35)
            return true;
        if (line == 36 || line == 37 || line >= TextInfomationCounterLineCount)
            return false;
        return !hiddenWhenMissing(line);
    };
    std::vector<TLayoutKeyDef> keys;
    // Keys follow TextInfomationKeyWriteOrder rather than line order; each key name comes from
    // that line's LayoutKey, and its absent value is the negation of hiddenWhenMissing.
    for (const int line : TextInfomationKeyWriteOrder()) {
        keys.push_back(
            Bool(QString::fromLatin1(TextInfomationLines()[static_cast<std::size_t>(line)].LayoutKey),
                 !hiddenWhenMissing(line), defaultLayout(line)));
    }
    return keys;
}

std::vector<TLayoutKeyDef> CoinChartKeys() {
    std::vector<TLayoutKeyDef> keys{Bool(QStringLiteral("ShowCoinChart"), true, true)};
    AddPosition(keys);
    // The chart area has its own ranges: width runs from 70 to 1920, reading 100 when absent and
    // 232 by default; height runs from 50 to 1200, reading 100 and 112.
    keys.push_back(Int(QStringLiteral("AreaWidth"), 100, 232, 70, PositionXMax));
    keys.push_back(Int(QStringLiteral("AreaHeight"), 100, 112, 50, PositionYMax));
    keys.push_back(Colour(QStringLiteral("BGColor"), White, -657931));
    keys.push_back(Bool(QStringLiteral("UseFrameBoxLine"), true, true));
    keys.push_back(Bool(QStringLiteral("UseShadowEffect"), false, false));
    keys.push_back(Colour(QStringLiteral("ChartBasic_FontColor"), Black, Black));
    keys.push_back(Colour(QStringLiteral("ChartBasic_AxisLineColor"), Black, Black));
    // Grid lines read the slump graph's LightGrey value when absent and its Silver value by
    // default.
    keys.push_back(Colour(QStringLiteral("ChartBasic_GridLineColor"), -2894893, -4144960));
    keys.push_back(Bool(QStringLiteral("ChartHighLowColorBG_UseHighLowColorBG"), false, false));
    keys.push_back(Colour(QStringLiteral("ChartHighLowColorBG_ColorHigh"), -65536, -65536));
    keys.push_back(Colour(QStringLiteral("ChartHighLowColorBG_ColorZero"), -11861941, -11861941));
    keys.push_back(Colour(QStringLiteral("ChartHighLowColorBG_ColorLow"), -16776961, -16776961));
    keys.push_back(Int(QStringLiteral("ChartHighLowColorBG_Opacity"), 100, 100, 0, 100));
    // By series in TCoinChartSeries order.
    constexpr std::array<std::int32_t, 6> MissingLine{-8388480, -2894893, -256, -5383962, -16711936, -65536};
    // Both colour arrays are indexed by the series value s, not by its position in
    // CoinChartSeriesKeyWriteOrder.
    constexpr std::array<std::int32_t, 6> DefaultLine{-16766721, -11513776, -256,
                                                      -16724737, -15618304, -61938};
    // All line colours are written first, then all line widths, both in
    // CoinChartSeriesKeyWriteOrder.
    for (const int s : CoinChartSeriesKeyWriteOrder) {
        const auto at = static_cast<std::size_t>(s);
        keys.push_back(Colour(QStringLiteral("ChartModeLine_") + QLatin1String(CoinChartSeriesKeyNames[at]),
                              MissingLine[at], DefaultLine[at]));
    }
    for (const int s : CoinChartSeriesKeyWriteOrder) {
        keys.push_back(Popup(QStringLiteral("ChartModeLineWidth_") +
                                 QLatin1String(CoinChartSeriesKeyNames[static_cast<std::size_t>(s)]),
                             0, 0, 3));
    }
    AddFontKeys(keys, Black, QStringLiteral("Meiryo UI"), 12);
    return keys;
}

std::vector<TLayoutKeyDef> BonusHitZoneKeys() {
    // The hit zone is hidden when absent and shown by the default layout; its area reads 300 × 110
    // when absent and is 174 × 164 by default.
    std::vector<TLayoutKeyDef> keys{Bool(QStringLiteral("ShowBonusHitZone"), false, true)};
    AddPosition(keys);
    keys.push_back(Int(QStringLiteral("AreaWidth"), 300, 174, 100, 700));
    keys.push_back(Int(QStringLiteral("AreaHeight"), 110, 164, 24, 404));
    // The background reads -2894893 when absent and PanelGrey's value, -2039584, in the default
    // layout.
    keys.push_back(Colour(QStringLiteral("BGColor"), -2894893, -2039584));
    keys.push_back(Colour(QStringLiteral("FocusedColor"), White, White));
    keys.push_back(Bool(QStringLiteral("UseFrameBoxLine"), true, true));
    keys.push_back(Bool(QStringLiteral("UseShadowEffect"), false, false));
    keys.push_back(Int(QStringLiteral("ItemDetail_ItemHeight"), 20, 20, 10, 64));
    keys.push_back(Bool(QStringLiteral("ItemDetail_ShowItem_ZoneGames"), true, true));
    // ZoneGames width reads 64 when absent and 60 by default, which is also its minimum.
    keys.push_back(Int(QStringLiteral("ItemDetail_ItemWidth_ZoneGames"), 64, 60, 60, 200));
    keys.push_back(Bool(QStringLiteral("ItemDetail_ShowItem_ZoneHitGraph"), true, true));
    keys.push_back(Int(QStringLiteral("ItemDetail_ItemWidth_ZoneHitGraph"), 45, 45, 30, 200));
    keys.push_back(Bool(QStringLiteral("ItemDetail_ShowItem_ZoneStayCount"), true, true));
    keys.push_back(Int(QStringLiteral("ItemDetail_ItemWidth_ZoneStayCount"), 60, 60, 60, 300));
    keys.push_back(Bool(QStringLiteral("ItemDetail_ShowItem_ZoneName"), true, true));
    keys.push_back(Colour(QStringLiteral("GraphBaseColor"), -8355712, -8355712));
    keys.push_back(Colour(QStringLiteral("GraphColor1"), -65536, -65536));
    keys.push_back(Colour(QStringLiteral("GraphColor2"), -16776961, -16776961));
    AddFontKeys(keys, Black, QStringLiteral("MS UI Gothic"), 12);
    return keys;
}

} // namespace

// Records each key's position in the hash. With a repeated key name the later position replaces
// the earlier, since QHash::insert overwrites.
TLayoutKeyTable::TLayoutKeyTable(std::vector<TLayoutKeyDef> keys) : KeyDefs(std::move(keys)) {
    for (std::size_t i = 0; i < KeyDefs.size(); ++i)
        IndexByKey.insert(KeyDefs[i].Key, i);
}

// Returns null for a key name the family does not define; a returned pointer points into KeyDefs
// and lives as long as the table.
const TLayoutKeyDef* TLayoutKeyTable::Find(const QString& key) const {
    const auto it = IndexByKey.constFind(key);
    return it == IndexByKey.constEnd() ? nullptr : &KeyDefs[*it];
}

// One table per family, all built together on the first call and kept for the run. The initializer
// order must follow TLayoutSectionFamily's enumerators, because the family's index picks the table
// and is not checked.
const TLayoutKeyTable& LayoutKeyTable(TLayoutSectionFamily family) {
    static const std::array<TLayoutKeyTable, LayoutSectionFamilyCount> Tables{
        TLayoutKeyTable(GeneralKeys()),
        TLayoutKeyTable(WindowClientKeys()),
        TLayoutKeyTable(PicturePanelKeys()),
        TLayoutKeyTable(LayerPanelKeys()),
        TLayoutKeyTable(CaptionKeys()),
        TLayoutKeyTable(CounterKeys(TCounterFamilyKind::Value)),
        TLayoutKeyTable(CounterKeys(TCounterFamilyKind::Ratio)),
        TLayoutKeyTable(ScenePictureKeys()),
        TLayoutKeyTable(ScenePictureModeKeys()),
        TLayoutKeyTable(UserCounterImageKeys()),
        TLayoutKeyTable(CoinPayoutLogKeys()),
        TLayoutKeyTable(SlumpGraphKeys()),
        TLayoutKeyTable(UserPayoutLogIconImageKeys()),
        TLayoutKeyTable(TextInfomationKeys()),
        TLayoutKeyTable(TextInfomationDetailKeys()),
        TLayoutKeyTable(CoinChartKeys()),
        TLayoutKeyTable(BonusHitZoneKeys()),
    };
    return Tables[static_cast<std::size_t>(family)];
}

QString UserImageFileNameKey(int n) {
    return QStringLiteral("UserImage%1_FileName").arg(n);
}

QString UserImageUseTransparentKey(int n) {
    return QStringLiteral("UserImage%1_UseTransparent").arg(n);
}

QString UserPayoutLogIconImageFileNameKey(int n) {
    return QStringLiteral("UserPayoutLogIconImage%1_FileName").arg(n);
}

// Mode is clamped to 0 to 4 before it indexes the mode name table, so mode 7 uses the name at 4;
// count is written as given.
QString PayoutIconTypeKey(int mode, int count) {
    return QStringLiteral("SignalType%1_PayoutCount%2_IconType")
        .arg(QLatin1String(PayoutPlayModeKeyNames[std::clamp(mode, 0, 4)]))
        .arg(count);
}

// Same mode clamping as PayoutIconTypeKey.
QString PayoutIconBGColorKey(int mode) {
    return QStringLiteral("SignalType%1_IconBGColor")
        .arg(QLatin1String(PayoutPlayModeKeyNames[std::clamp(mode, 0, 4)]));
}

// Only integer and popup keys holding an int32 are clamped; e.g. FontSize 500 becomes 400 and
// RotateAngleValue -200 becomes -180. Other kinds and other stored types come back unchanged.
TLayoutValue ClampLayoutValue(const TLayoutKeyDef& def, const TLayoutValue& value) {
    if (def.Kind != lvkInteger && def.Kind != lvkPopupIndex)
        return value;
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::clamp(*number, def.Min, def.Max);
    return value;
}
