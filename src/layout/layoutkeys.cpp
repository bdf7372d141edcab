#include "layout/layoutkeys.h"

#include <algorithm>
#include <array>

namespace {

using enum TLayoutValueKind;

// Builders for the table rows: key, missing value, default layout value, range.
TLayoutKeyDef Int(const QString& key, std::int32_t missing, std::int32_t defaultLayout, std::int32_t min,
                  std::int32_t max) {
    return TLayoutKeyDef{key, lvkInteger, missing, defaultLayout, min, max};
}
TLayoutKeyDef Popup(const QString& key, std::int32_t missing, std::int32_t defaultLayout, std::int32_t max) {
    return TLayoutKeyDef{key, lvkPopupIndex, missing, defaultLayout, 0, max};
}
TLayoutKeyDef Bool(const QString& key, bool missing, bool defaultLayout) {
    return TLayoutKeyDef{key, lvkBoolean, missing, defaultLayout};
}
TLayoutKeyDef Colour(const QString& key, std::int32_t missing, std::int32_t defaultLayout) {
    return TLayoutKeyDef{key, lvkColour, missing, defaultLayout};
}
TLayoutKeyDef Text(const QString& key, const QString& missing, const QString& defaultLayout,
                   TDefaultLayoutPresence presence = TDefaultLayoutPresence::dlpPresent) {
    TLayoutKeyDef def{key, lvkString, missing, defaultLayout};
    def.Presence = presence;
    return def;
}

constexpr std::int32_t PositionXMax = 1920;
constexpr std::int32_t PositionYMax = 1200;
constexpr std::int32_t AreaMin = 8;

constexpr std::int32_t White = -1;
constexpr std::int32_t Black = -16777216;
constexpr std::int32_t Red = -65536;
constexpr std::int32_t PanelGrey = -2039584;            // 0xFFE0E0E0
constexpr std::int32_t WindowGrey = -986896;            // 0xFFF0F0F0
constexpr std::int32_t PayoutCheckBlue = -16744193;     // 0xFF0080FF
constexpr std::int32_t PayoutCheckLightBlue = -5383962; // 0xFFADD8E6

void AddPosition(std::vector<TLayoutKeyDef>& keys) {
    keys.push_back(Int(QStringLiteral("PositionX"), 0, 0, -PositionXMax, PositionXMax));
    keys.push_back(Int(QStringLiteral("PositionY"), 0, 0, -PositionYMax, PositionYMax));
}

void AddArea(std::vector<TLayoutKeyDef>& keys, std::int32_t width, std::int32_t height,
             std::int32_t defaultWidth, std::int32_t defaultHeight) {
    keys.push_back(Int(QStringLiteral("AreaWidth"), width, defaultWidth, AreaMin, PositionXMax));
    keys.push_back(Int(QStringLiteral("AreaHeight"), height, defaultHeight, AreaMin, PositionYMax));
}

// The four font keys that end caption, counter and ratio sections. An empty family and a size of
// 0 stand for the platform's default user-interface font.
void AddFontKeys(std::vector<TLayoutKeyDef>& keys, std::int32_t defaultColour) {
    keys.push_back(Text(QStringLiteral("FontName"), QString(), QStringLiteral("Yu Gothic UI")));
    keys.push_back(Int(QStringLiteral("FontSize"), 0, 12, 0, 400));
    keys.push_back(Colour(QStringLiteral("FontColor"), Black, defaultColour));
    keys.push_back(Int(QStringLiteral("FontStyle"), 0, 0, 0, 15));
}

std::vector<TLayoutKeyDef> GeneralKeys() {
    return {Text(QStringLiteral("LayoutMaker"), QString(), QStringLiteral("RLBK_Layout")),
            Int(QStringLiteral("SettingVersion"), LayoutSettingVersion_Missing, LayoutSettingVersion_Current,
                std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())};
}

std::vector<TLayoutKeyDef> WindowClientKeys() {
    return {Int(QStringLiteral("ClientAreaWidth"), 780, 760, 220, 1920),
            Int(QStringLiteral("ClientAreaHeight"), 482, 500, 100, 1200),
            Colour(QStringLiteral("BGColor"), WindowGrey, WindowGrey),
            Bool(QStringLiteral("ShowStatusBar"), true, true),
            Bool(QStringLiteral("UseImage"), false, false),
            Text(QStringLiteral("ImageFileName"), QString(), QString()),
            Popup(QStringLiteral("ImageFile_ViewType"), 0, 0, 4)};
}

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

struct TStateColours {
    std::int32_t Font;
    std::int32_t Border;
    std::int32_t Back;
};

// Text colours per display state: as read when missing and as the default layout has them.
std::array<TStateColours, 5> MissingStateColours(TCounterFamilyKind kind) {
    const std::int32_t border = kind == TCounterFamilyKind::Ratio ? Black : White;
    return {{{Black, White, 0},
             {White, border, Red},
             {White, border, Red},
             {Red, border, White},
             {White, border, PayoutCheckLightBlue}}};
}
std::array<TStateColours, 5> DefaultLayoutStateColours(TCounterFamilyKind kind) {
    const std::int32_t border = kind == TCounterFamilyKind::Ratio ? Black : White;
    return {{{Black, White, 0},
             {White, border, Red},
             {White, border, Red},
             {Black, border, 0},
             {White, White, PayoutCheckBlue}}};
}

std::vector<TLayoutKeyDef> CounterKeys(TCounterFamilyKind kind) {
    const bool ratio = kind == TCounterFamilyKind::Ratio;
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
    keys.push_back(Popup(QStringLiteral("CounterValueType"), 0, ratio ? 1 : 0, 1));
    if (!ratio)
        keys.push_back(Popup(QStringLiteral("TypeImage_CalcAreaSize_BaseDigits"), 4, 4, 6));
    keys.push_back(Int(QStringLiteral("TypeImage_CalcAreaSize_BaseWidth"), 16, 16, 4, 200));
    const std::int32_t baseHeight = ratio ? 21 : 24;
    keys.push_back(Int(QStringLiteral("TypeImage_CalcAreaSize_BaseHeight"), baseHeight, baseHeight, 8, 300));
    const std::array<std::int32_t, 5> missingIndex =
        ratio ? std::array<std::int32_t, 5>{0, 1, 2, 0, 3} : std::array<std::int32_t, 5>{0, 1, 1, 0, 3};
    const std::array<std::int32_t, 5> defaultIndex{0, 3, 3, 0, 4};
    for (std::size_t s = 0; s < 5; ++s) {
        keys.push_back(
            Int(QStringLiteral("TypeImage_ImageIndex_%1").arg(QLatin1String(CounterStateKeyNames[s])),
                missingIndex[s], defaultIndex[s], 0, 17));
    }
    keys.push_back(Popup(QStringLiteral("TypeFont_FontHorizontal"), 0, 0, 2));
    keys.push_back(Popup(QStringLiteral("TypeFont_FontVertical"), 0, 1, 2));
    keys.push_back(Int(QStringLiteral("TypeFont_TextDrawMargin"), 0, 0, 0, 5));
    keys.push_back(Int(QStringLiteral("TypeFont_TextBorderThickness"), 0, 0, 0, 5));
    if (!ratio) {
        keys.push_back(Text(QStringLiteral("TypeFont_AdditionalText"), QString(), QString(),
                            TDefaultLayoutPresence::dlpAbsent));
    }
    const auto missing = MissingStateColours(kind);
    const auto defaults = DefaultLayoutStateColours(kind);
    for (std::size_t s = 0; s < 5; ++s) {
        const QString prefix = QStringLiteral("TypeFont_%1_").arg(QLatin1String(CounterStateKeyNames[s]));
        keys.push_back(Colour(prefix + QStringLiteral("FontColor"), missing[s].Font, defaults[s].Font));
        keys.push_back(Colour(prefix + QStringLiteral("TextBorder"), missing[s].Border, defaults[s].Border));
        keys.push_back(Colour(prefix + QStringLiteral("BackColor"), missing[s].Back, defaults[s].Back));
    }
    if (ratio) {
        keys.push_back(Popup(QStringLiteral("Ratio_ValueFormatType"), 3, 2, 3));
    } else {
        keys.push_back(Popup(QStringLiteral("EffectSetting_EffectType"), 0, 0, 3));
        keys.push_back(Popup(QStringLiteral("EffectSetting_EffectDirection"), 0, 0, 9));
        keys.push_back(Popup(QStringLiteral("EffectSetting_EffectDuration"), 0, 2, 7));
        keys.push_back(Bool(QStringLiteral("EffectSetting_EffectOnlyBlinkOn"), false, false));
        keys.push_back(Bool(QStringLiteral("EffectSetting_EffectResetStartPos"), false, false));
    }
    AddFontKeys(keys, 0);
    return keys;
}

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

std::vector<TLayoutKeyDef> ScenePictureModeKeys() {
    return {Bool(QStringLiteral("UseModeScenePicture"), false, false),
            Text(QStringLiteral("ImageFileName"), QString(), QString())};
}

std::vector<TLayoutKeyDef> UserCounterImageKeys() {
    std::vector<TLayoutKeyDef> keys;
    for (int n = 1; n <= 8; ++n) {
        keys.push_back(Text(UserImageFileNameKey(n), QString(), QString()));
        keys.push_back(Bool(UserImageUseTransparentKey(n), false, false));
    }
    return keys;
}

} // namespace

TLayoutKeyTable::TLayoutKeyTable(std::vector<TLayoutKeyDef> keys) : KeyDefs(std::move(keys)) {
    for (std::size_t i = 0; i < KeyDefs.size(); ++i)
        IndexByKey.insert(KeyDefs[i].Key, i);
}

const TLayoutKeyDef* TLayoutKeyTable::Find(const QString& key) const {
    const auto it = IndexByKey.constFind(key);
    return it == IndexByKey.constEnd() ? nullptr : &KeyDefs[*it];
}

const TLayoutKeyTable& LayoutKeyTable(TLayoutSectionFamily family) {
    static const std::array<TLayoutKeyTable, 10> Tables{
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
    };
    return Tables[static_cast<std::size_t>(family)];
}

QString UserImageFileNameKey(int n) {
    return QStringLiteral("UserImage%1_FileName").arg(n);
}

QString UserImageUseTransparentKey(int n) {
    return QStringLiteral("UserImage%1_UseTransparent").arg(n);
}

TLayoutValue ClampLayoutValue(const TLayoutKeyDef& def, const TLayoutValue& value) {
    if (def.Kind != lvkInteger && def.Kind != lvkPopupIndex)
        return value;
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::clamp(*number, def.Min, def.Max);
    return value;
}
