/*
 * Turns each layout section, read through a TLayoutSectionReader, into the placement and looks of
 * one display item, with one function per kind of section. Each function reads keys by name, maps
 * popup positions to enums through EnumFromIndex with a fallback value, and fills a settings
 * struct that the caller applies to its item. SettingVersion picks older key names for counter
 * effects (version 100 and below), the older games chip list (110 and below), and the older payout
 * icon scheme (below 120). Small shared helpers read placement, rotation, font and wrap mode the
 * same way for every section, and no state is kept between calls.
 */
#include "layout/layoutsectionsettings.h"

#include "layout/countereffect.h"
#include "layout/countertext.h"

namespace {

// Makes a QString from a Latin-1 key literal, so plain char names can be joined to QString
// prefixes and passed where the reader expects a QString.
QString Key(const char* key) {
    return QString::fromLatin1(key);
}

// Only the shown switch has a key of its own per section; every section stores position and area
// size under the same four key names.
TItemPlacement ReadPlacement(const TLayoutSectionReader& reader, const char* showKey) {
    return TItemPlacement{reader.Boolean(Key(showKey)), reader.Integer(QStringLiteral("PositionX")),
                          reader.Integer(QStringLiteral("PositionY")),
                          reader.Integer(QStringLiteral("AreaWidth")),
                          reader.Integer(QStringLiteral("AreaHeight"))};
}

// The base point is stored as a popup position, with frrpLowerLeft as the fallback given to
// EnumFromIndex; the angle is read as a plain integer.
TItemRotation ReadRotation(const TLayoutSectionReader& reader) {
    return TItemRotation{EnumFromIndex(reader.PopupIndex(QStringLiteral("RotateAngleBasePoint")),
                                       TCounterFrameRotateReferencePoint::frrpLowerLeft),
                         reader.Integer(QStringLiteral("RotateAngleValue"))};
}

// Name, size and style are taken as stored; each section reads its font colour on its own, because
// the key and the field it lands in differ by item.
TFontSetting ReadFont(const TLayoutSectionReader& reader) {
    return TFontSetting{reader.Text(QStringLiteral("FontName")), reader.Integer(QStringLiteral("FontSize")),
                        reader.Integer(QStringLiteral("FontStyle"))};
}

// The key is passed in because sections name this setting differently, for example
// ImageFile_ViewType for panels and ImageWrapType for the scene picture.
TImageWrapMode ReadWrapMode(const TLayoutSectionReader& reader, const char* key) {
    return EnumFromIndex(reader.PopupIndex(Key(key)), TImageWrapMode::iwmOriginal);
}

// Every value is asked for under its current EffectSetting_ name and looked up under the name the
// document used. For example, in a version 100 document EffectType is looked up as
// TypeImage_EffectType; from version 110 on, both names are EffectSetting_EffectType.
void ReadCounterEffect(const TLayoutSectionReader& reader, TCounterLooks& looks) {
    // Version 100 documents kept the effect keys under the picture prefix.
    const QString stored =
        reader.SettingVersion() <= 100 ? QStringLiteral("TypeImage_") : QStringLiteral("EffectSetting_");
    // The first name is the key as the layout knows it now; the second is the name under which
    // this document holds the value.
    const auto integer = [&](const char* name) {
        return reader.IntegerStoredAs(QStringLiteral("EffectSetting_") + Key(name), stored + Key(name));
    };
    const auto boolean = [&](const char* name) {
        return reader.BooleanStoredAs(QStringLiteral("EffectSetting_") + Key(name), stored + Key(name));
    };
    // Type and direction are stored as two keys but combine into one effect value.
    looks.EffectType = CounterEffectFromSetting(integer("EffectType"), integer("EffectDirection"));
    // The duration is stored as a list position, which CounterEffectDurationFromIndex turns into
    // seconds.
    looks.EffectDurationSec = CounterEffectDurationFromIndex(integer("EffectDuration"));
    looks.EffectOnlyBlinkOn = boolean("EffectOnlyBlinkOn");
    looks.EffectNoResetStartPos = boolean("EffectResetStartPos");
}

// One stored format position yields both digit counts. Version 100 documents kept it under the
// TypeImage_ prefix; later ones use the same name as the key.
void ReadRatioFormat(const TLayoutSectionReader& reader, TCounterLooks& looks) {
    const QString key = QStringLiteral("Ratio_ValueFormatType");
    const QString stored =
        reader.SettingVersion() <= 100 ? QStringLiteral("TypeImage_Ratio_ValueFormatType") : key;
    const TRatioDigits digits = RatioDigitsFromFormatIndex(reader.IntegerStoredAs(key, stored));
    looks.RatioIntegerDigits = digits.IntegerDigits;
    looks.RatioDecimalDigits = digits.DecimalDigits;
}

} // namespace

// Starts from a copy of base, so any looks field not set below keeps the item's own value. Ratio
// sections skip BaseDigits, the additional text and the effect keys, and read the ratio format
// instead; every other family takes the counter path.
TCounterSectionSettings CounterSettingsFromSection(const TLayoutSectionReader& reader,
                                                   TLayoutSectionFamily family, const TCounterLooks& base) {
    const bool ratio = family == TLayoutSectionFamily::lsfRatio;
    TCounterSectionSettings settings{ReadPlacement(reader, "ShowCounterValue"), base};
    TCounterLooks& looks = settings.Looks;
    looks.BackGroundColor = reader.Colour(QStringLiteral("BackGroundColor"));
    looks.Rotation = ReadRotation(reader);
    looks.FrameBoxLineThickness = reader.Integer(QStringLiteral("FrameBoxLineThickness"));
    looks.FrameBoxLineColor = reader.Colour(QStringLiteral("FrameBoxLineColor"));
    looks.UseShadowEffect = reader.Boolean(QStringLiteral("UseShadowEffect"));
    looks.ValueType =
        EnumFromIndex(reader.PopupIndex(QStringLiteral("CounterValueType")), TCounterValueType::cvtText);
    if (!ratio)
        looks.BaseDigits = reader.PopupIndex(QStringLiteral("TypeImage_CalcAreaSize_BaseDigits")) + 1;
    looks.CalcAreaBaseWidth = reader.Integer(QStringLiteral("TypeImage_CalcAreaSize_BaseWidth"));
    looks.CalcAreaBaseHeight = reader.Integer(QStringLiteral("TypeImage_CalcAreaSize_BaseHeight"));
    // The number of states comes from ImageIndex, so CounterStateKeyNames needs at least that many
    // entries. Each state name builds keys such as TypeImage_ImageIndex_<state> and
    // TypeFont_<state>_FontColor.
    for (std::size_t s = 0; s < looks.ImageIndex.size(); ++s) {
        const QString state = QLatin1String(CounterStateKeyNames[s]);
        looks.ImageIndex[s] = reader.Integer(QStringLiteral("TypeImage_ImageIndex_") + state);
        const QString prefix = QStringLiteral("TypeFont_") + state + u'_';
        looks.StateColours[s] = TCounterStateColours{reader.Colour(prefix + QStringLiteral("FontColor")),
                                                     reader.Colour(prefix + QStringLiteral("TextBorder")),
                                                     reader.Colour(prefix + QStringLiteral("BackColor"))};
    }
    looks.AlignHriz = TextAlignFromIndex(reader.PopupIndex(QStringLiteral("TypeFont_FontHorizontal")));
    looks.AlignVert = TextAlignFromIndex(reader.PopupIndex(QStringLiteral("TypeFont_FontVertical")));
    looks.TextDrawMargin = reader.Integer(QStringLiteral("TypeFont_TextDrawMargin"));
    looks.TextBorderThickness = reader.Integer(QStringLiteral("TypeFont_TextBorderThickness"));
    if (ratio) {
        ReadRatioFormat(reader, looks);
    } else {
        looks.AdditionalText = reader.Text(QStringLiteral("TypeFont_AdditionalText"));
        ReadCounterEffect(reader, looks);
    }
    // The counter's text colours come from the state colours; the font colour key is not read.
    looks.Font = ReadFont(reader);
    return settings;
}

// All the looks are read whatever textSource is. Only ctsLayout fills the caption text; with
// ctsSubCounter, HasCaptionText stays false and CaptionText stays empty.
TCaptionSectionSettings CaptionSettingsFromSection(const TLayoutSectionReader& reader,
                                                   TCaptionTextSource textSource) {
    TCaptionSectionSettings settings;
    settings.Placement = ReadPlacement(reader, "ShowCounterCaption");
    TCaptionLabelLooks& looks = settings.Looks;
    looks.AutoResize = reader.Boolean(QStringLiteral("AreaAutoReSize"));
    looks.BaseBGColor = reader.Colour(QStringLiteral("BGColor"));
    looks.Rotation = ReadRotation(reader);
    looks.FrameBoxLineThickness = reader.Integer(QStringLiteral("FrameBoxLineThickness"));
    looks.FrameBoxLineColor = reader.Colour(QStringLiteral("FrameBoxLineColor"));
    looks.UseShadowEffect = reader.Boolean(QStringLiteral("UseShadowEffect"));
    looks.AlignHriz = TextAlignFromIndex(reader.PopupIndex(QStringLiteral("FontHorizontal")));
    looks.AlignVert = TextAlignFromIndex(reader.PopupIndex(QStringLiteral("FontVertical")));
    looks.TextDrawMargin = reader.Integer(QStringLiteral("TextDrawMargin"));
    looks.TextBorderThickness = reader.Integer(QStringLiteral("TextBorderThickness"));
    looks.TextBorderColor = reader.Colour(QStringLiteral("TextBorderColor"));
    looks.Font = ReadFont(reader);
    looks.TextFontColor = reader.Colour(QStringLiteral("FontColor"));
    if (textSource == TCaptionTextSource::ctsLayout) {
        settings.HasCaptionText = true;
        // Trimming means a stored text of only spaces gives an empty CaptionText while
        // HasCaptionText is still true, so the caption is replaced by empty text.
        settings.CaptionText = reader.Text(QStringLiteral("ChangeCaptionText")).trimmed();
    }
    return settings;
}

// Reads the panel colour, shadow, corner shape and frame. The frame colour is stored under
// FrameBoxLineThicknessColor, not FrameBoxLineColor.
TLayerPanelSectionSettings LayerPanelSettingsFromSection(const TLayoutSectionReader& reader) {
    TLayerPanelSectionSettings settings;
    settings.Placement = ReadPlacement(reader, "ShowLayerBaseFrame");
    TLayerBasePanelLooks& looks = settings.Looks;
    looks.PanelColor = reader.Colour(QStringLiteral("BGColor"));
    looks.UseShadowEffect = reader.Boolean(QStringLiteral("UseShadowEffect"));
    looks.CornerType = EnumFromIndex(reader.PopupIndex(QStringLiteral("FrameBoxLineCornerType")),
                                     TFrameBoxLineCornerType::fblctOuterFrameBevel);
    looks.FrameBoxLineThickness = reader.Integer(QStringLiteral("FrameBoxLineThickness"));
    looks.FrameBoxLineColor = reader.Colour(QStringLiteral("FrameBoxLineThicknessColor"));
    looks.CornerRadius = reader.Integer(QStringLiteral("FrameBoxLineCornerRadius"));
    // Older documents switched a 1-pixel frame on or off; the switch wins when present.
    if (const TLayoutValue* oldSwitch = reader.StoredValue(QStringLiteral("UseFrameBoxLine"))) {
        // Only a stored boolean counts, and it overrides FrameBoxLineThickness: a true switch
        // gives thickness 1 even when the thickness key holds 3, and false gives 0. A stored value
        // of another kind leaves the thickness as read.
        if (const auto* on = std::get_if<bool>(oldSwitch))
            looks.FrameBoxLineThickness = *on ? 1 : 0;
    }
    return settings;
}

// UseImage goes both to the settings and to the front-image switch of the looks. The file name is
// returned as stored and is not looked up or loaded here.
TPicturePanelSectionSettings PicturePanelSettingsFromSection(const TLayoutSectionReader& reader) {
    TPicturePanelSectionSettings settings;
    settings.Placement = ReadPlacement(reader, "ShowBackGround");
    TBackGroundLooks& looks = settings.Looks;
    looks.BackGroundColor = reader.Colour(QStringLiteral("BGColor"));
    looks.UseFrameBoxLine = reader.Boolean(QStringLiteral("UseFrameBoxLine"));
    looks.UseShadowEffect = reader.Boolean(QStringLiteral("UseShadowEffect"));
    looks.BackGroundImageWrapMode_Front = ReadWrapMode(reader, "ImageFile_ViewType");
    settings.UseImage = reader.Boolean(QStringLiteral("UseImage"));
    looks.UseBackGroundImage_Front = settings.UseImage;
    settings.ImageFileName = reader.Text(QStringLiteral("ImageFileName"));
    return settings;
}

// The scene picture has no file name of its own here; its pictures come from the mode settings
// read separately.
TScenePictureSectionSettings ScenePictureSettingsFromSection(const TLayoutSectionReader& reader) {
    TScenePictureSectionSettings settings;
    settings.Placement = ReadPlacement(reader, "ShowScenePicture");
    settings.Looks.BackGroundColor = reader.Colour(QStringLiteral("BGColor"));
    settings.Looks.UseFrameBoxLine = reader.Boolean(QStringLiteral("UseFrameBoxLine"));
    settings.Looks.UseShadowEffect = reader.Boolean(QStringLiteral("UseShadowEffect"));
    settings.Looks.ImageWrapMode = ReadWrapMode(reader, "ImageWrapType");
    return settings;
}

// Reads whether the scene picture follows the mode, and the file name as stored.
TScenePictureModeSettings ScenePictureModeSettingsFromSection(const TLayoutSectionReader& reader) {
    return TScenePictureModeSettings{reader.Boolean(QStringLiteral("UseModeScenePicture")),
                                     reader.Text(QStringLiteral("ImageFileName"))};
}

// The reader's values replace every default of TWindowClientSettings, including the client size
// and the status bar switch.
TWindowClientSettings WindowClientSettingsFromSection(const TLayoutSectionReader& reader) {
    TWindowClientSettings settings;
    settings.ClientAreaWidth = reader.Integer(QStringLiteral("ClientAreaWidth"));
    settings.ClientAreaHeight = reader.Integer(QStringLiteral("ClientAreaHeight"));
    settings.BGColor = reader.Colour(QStringLiteral("BGColor"));
    settings.ShowStatusBar = reader.Boolean(QStringLiteral("ShowStatusBar"));
    settings.UseImage = reader.Boolean(QStringLiteral("UseImage"));
    settings.ImageFileName = reader.Text(QStringLiteral("ImageFileName"));
    settings.ImageWrapMode = ReadWrapMode(reader, "ImageFile_ViewType");
    return settings;
}

// Keys are numbered 1 to 8 while the arrays are indexed 0 to 7, so key number n fills slot n − 1.
TUserCounterImageSettings UserCounterImageSettingsFromSection(const TLayoutSectionReader& reader) {
    TUserCounterImageSettings settings;
    for (int n = 1; n <= 8; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        settings.FileName[i] = reader.Text(UserImageFileNameKey(n));
        settings.UseTransparent[i] = reader.Boolean(UserImageUseTransparentKey(n));
    }
    return settings;
}

namespace {

// Shown, position, and no size.
TItemPlacement ReadSelfSizedPlacement(const TLayoutSectionReader& reader, const char* showKey) {
    // Width and height are set to 0 because these items size themselves; any area size stored in
    // the section is not read.
    return TItemPlacement{reader.Boolean(Key(showKey)), reader.Integer(QStringLiteral("PositionX")),
                          reader.Integer(QStringLiteral("PositionY")), 0, 0};
}

// The games chip count's list position. Up to version 110 the list ran differently: positions
// above 10 stood for 5 … 9 chips and the others for 10 … 20.
int SlumpGraphGamesCountIndex(const TLayoutSectionReader& reader) {
    // From version 111 on, the stored value is already a position in the current list.
    const QString key = QStringLiteral("ShowGamesMaxCount");
    if (reader.SettingVersion() > 110)
        return reader.PopupIndex(key);
    // For older documents the raw stored value is read rather than PopupIndex, so the old position
    // is not taken as a current one. A missing or non-integer value counts as 0.
    std::int32_t stored = 0;
    if (const TLayoutValue* value = reader.StoredValue(key)) {
        if (const auto* number = std::get_if<std::int32_t>(value))
            stored = *number;
    }
    // Traces: stored 11 gives 0, stored 15 gives 4, stored 0 gives 5 and stored 10 gives 15. The
    // clamp then keeps the result inside the current list, so stored 20 gives 9 rather than
    // running past the end.
    const std::int32_t index = stored > 10 ? stored - 11 : stored + 5;
    return std::clamp(index, 0, SlumpGraphMaxCount - SlumpGraphMinCount);
}

// Returns missing when the key is absent or holds anything other than a 32-bit integer. Unlike the
// reader's typed getters, it applies no range.
std::int32_t StoredInteger(const TLayoutSectionReader& reader, const QString& key, std::int32_t missing) {
    if (const TLayoutValue* value = reader.StoredValue(key)) {
        if (const auto* number = std::get_if<std::int32_t>(value))
            return *number;
    }
    return missing;
}

// The icon choice of documents before version 120: an icon code per mode and count, then one
// payout count per symbol that the symbol takes in every mode.
void ReadOlderPayoutIcons(const TLayoutSectionReader& reader, TPayoutIconTable& table) {
    for (int mode = 0; mode < PayoutPlayModeCount; ++mode) {
        for (int count = 0; count < PayoutIconTableCounts; ++count) {
            const QString key = QStringLiteral("SignalType%1_IconIndex%2")
                                    .arg(QLatin1String(PayoutPlayModeKeyNames[mode]))
                                    .arg(count);
            // A missing code defaults to 1; stored codes are clamped to 0 … PayoutIconCodeMax so
            // they fit the table's byte.
            table.IconType[static_cast<std::size_t>(mode)][static_cast<std::size_t>(count)] =
                static_cast<std::uint8_t>(std::clamp(StoredInteger(reader, key, 1), 0, PayoutIconCodeMax));
        }
    }
    struct TSymbolKey {
        const char* Key;
        TPayoutLogIconType Icon;
        std::int32_t Missing;
    };
    using enum TPayoutLogIconType;
    static constexpr TSymbolKey Symbols[] = {
        {"IconValue_Cherry", pliiCherry, 0}, {"IconValue_Cherry02", pliiCherry, 0},
        {"IconValue_Replay", pliiReplay, 3}, {"IconValue_Suika", pliiSuika, 0},
        {"IconValue_Suika02", pliiSuika, 0}, {"IconValue_Plum", pliiPlum, 0},
        {"IconValue_Orange", pliiOrange, 0}, {"IconValue_Budou", pliiBudou, 0},
        {"IconValue_Bell01", pliiBell, 0},   {"IconValue_Bell02", pliiBell, 0},
        {"IconValue_Bonus7", pliiBonus7, 0}, {"IconValue_BonusBAR", pliiBonusBAR, 0},
    };
    // A symbol's payout count selects a column of the table. Counts of 0 or below, and counts at
    // or past PayoutIconTableCounts, are skipped.
    for (const TSymbolKey& symbol : Symbols) {
        const std::int32_t payout = StoredInteger(reader, Key(symbol.Key), symbol.Missing);
        if (payout <= 0 || payout >= PayoutIconTableCounts)
            continue;
        // The symbol's icon goes into that column for every mode, overwriting the stored codes.
        // When two symbols share a count, the later one in Symbols wins. A document without
        // IconValue_Replay gives payout 3, so column 3 of every mode becomes pliiReplay.
        for (auto& mode : table.IconType)
            mode[static_cast<std::size_t>(payout)] = static_cast<std::uint8_t>(symbol.Icon);
    }
    // Documents before version 120 stored no cell colours, so every mode gets a fixed colour in
    // stored form, converted by ArgbFromStored. This array needs at least PayoutPlayModeCount
    // entries.
    static constexpr std::int32_t FixedModeColours[] = {-1056964609, -1057030144, -1064243568, -1062348570,
                                                        -1056987904};
    for (int mode = 0; mode < PayoutPlayModeCount; ++mode)
        table.ModeColor[static_cast<std::size_t>(mode)] = ArgbFromStored(FixedModeColours[mode]);
}

} // namespace

// Reads the graph's frame, chips, colours and extra-info switches. The placement has no size, and
// the games chip count goes through SlumpGraphGamesCountIndex so older list positions are
// converted.
TSlumpGraphSectionSettings SlumpGraphSettingsFromSection(const TLayoutSectionReader& reader) {
    TSlumpGraphSectionSettings settings;
    settings.Placement = ReadSelfSizedPlacement(reader, "ShowSlumpGraph");
    TSlumpGraphLooks& looks = settings.Looks;
    looks.BGColor = reader.Colour(QStringLiteral("BGColor"));
    looks.UseShadowEffect = reader.Boolean(QStringLiteral("UseShadowEffect"));
    looks.ShowType = EnumFromIndex(reader.PopupIndex(QStringLiteral("SlumpGraphShowType")),
                                   TSlumpGraphShowType::sgst_Vert);
    looks.CheckPayoutNotReachedNoShow = reader.Boolean(QStringLiteral("CheckPayout_NotReachedNoShow"));
    looks.BonusTypeSingleBonusNoShow = reader.Boolean(QStringLiteral("CheckPayout_BonusSIN_NoShow"));
    looks.OuterLineThickness = reader.Integer(QStringLiteral("OuterLineThicness"));
    looks.InnerLineThickness = reader.Integer(QStringLiteral("InnerLineThicness"));
    looks.SpaceLineThickness = reader.Integer(QStringLiteral("SpaceLineThicness"));
    looks.LineColor = reader.Colour(QStringLiteral("LineColor"));
    looks.BonusChipWidth = reader.Integer(QStringLiteral("BonusChipWidth"));
    looks.BonusChipHeight = reader.Integer(QStringLiteral("BonusChipHieght"));
    looks.BonusChipBaseColor = reader.Colour(QStringLiteral("BonusChipBaseColor"));
    // Like the games count, the bonus count is a list position offset by SlumpGraphMinCount, so
    // position 0 means SlumpGraphMinCount chips.
    looks.ShowBonusMaxCount = reader.PopupIndex(QStringLiteral("BonusMaxCount")) + SlumpGraphMinCount;
    using enum TSlumpGraphTargetBonusType;
    // Stores each colour at the slot of BonusTypeColor given by the target's enum value.
    const auto colour = [&](TSlumpGraphTargetBonusType target, const QString& key) {
        looks.BonusTypeColor[static_cast<std::size_t>(target)] = reader.Colour(key);
    };
    colour(sgtbtSignal_BIG, QStringLiteral("BonusChipColor_Signal_BIG"));
    colour(sgtbtSignal_REG, QStringLiteral("BonusChipColor_Signal_REG"));
    colour(sgtbtSignal_ART, QStringLiteral("BonusChipColor_Signal_ART"));
    colour(sgtbtSignal_OPT, QStringLiteral("BonusChipColor_Signal_OPT"));
    // The 15 detail colours take the enum values that follow sgtbtDetail_BIG in order, so the
    // enum's detail members must be contiguous and SlumpGraphDetailKeyNames must list them in the
    // same order.
    for (int t = 0; t < 15; ++t) {
        colour(static_cast<TSlumpGraphTargetBonusType>(EnumIndex(sgtbtDetail_BIG) + t),
               QStringLiteral("BonusChipColor_Detail_") + QLatin1String(SlumpGraphDetailKeyNames[t]));
    }
    looks.BonusTypeBGColorMode =
        EnumFromIndex(reader.PopupIndex(QStringLiteral("BonusChipColor_BGColorMode")),
                      TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail);
    looks.UseBonusStartGamesCount = reader.Boolean(QStringLiteral("AddInfo_BonusStartGamesCount"));
    looks.UseBonusTypeIcon = reader.Boolean(QStringLiteral("AddInfo_BonusTypeIcon"));
    looks.UseBonusChainLine = reader.Boolean(QStringLiteral("AddInfo_BonusChainCount"));
    looks.BonusStartGamesCountDrawStretch =
        reader.Boolean(QStringLiteral("AddInfo_BonusStartGamesCount_DrawStretch"));
    looks.GamesChipWidth = reader.Integer(QStringLiteral("GamesChipWidth"));
    looks.GamesChipHeight = reader.Integer(QStringLiteral("GamesChipHeight"));
    // Both this count and the bonus count are offset by SlumpGraphMinCount after the position is
    // found.
    looks.ShowGamesMaxCount = SlumpGraphGamesCountIndex(reader) + SlumpGraphMinCount;
    looks.ChipBaseColor = reader.Colour(QStringLiteral("ChipBaseColor"));
    looks.NowGamesChipColor = reader.Colour(QStringLiteral("NowGamesChipColor"));
    looks.GamesChipColor = reader.Colour(QStringLiteral("GamesChipColor"));
    looks.OtherChipColor = reader.Colour(QStringLiteral("OtherChipColor"));
    looks.UseGamesCountSeparatorLine = reader.Boolean(QStringLiteral("UseGamesCountSeparateLine"));
    looks.GamesCountSeparatorLineColor = reader.Colour(QStringLiteral("GamesCountSeparateLineColor"));
    looks.UseGamesCountGradation = reader.Boolean(QStringLiteral("UseGamesCountGradation"));
    looks.GamesCountGradationStepIndex = reader.PopupIndex(QStringLiteral("GamesCountGradationStepIndex"));
    return settings;
}

// Reads the log's frame, item size, icon table and text looks. The placement has no size, and the
// icon table is taken as the document gives it.
TCoinPayoutLogSectionSettings CoinPayoutLogSettingsFromSection(const TLayoutSectionReader& reader) {
    TCoinPayoutLogSectionSettings settings;
    settings.Placement = ReadSelfSizedPlacement(reader, "ShowCoinPayoutLog");
    TCoinPayoutLogLooks& looks = settings.Looks;
    looks.BGColor = reader.Colour(QStringLiteral("BGColor"));
    looks.UseShadowEffect = reader.Boolean(QStringLiteral("UseShadowEffect"));
    looks.UseFrameBoxLine = reader.Boolean(QStringLiteral("UseFrameBoxLine"));
    looks.FrameBoxLineColor = reader.Colour(QStringLiteral("FrameBoxLineColor"));
    looks.ItemWidth = reader.Integer(QStringLiteral("ItemWidth"));
    looks.ItemHeight = reader.Integer(QStringLiteral("ItemHeight"));
    // The first popup entry means one log entry, so position 0 gives ShowLogCount 1.
    looks.ShowLogCount = reader.PopupIndex(QStringLiteral("ShowLogCount")) + 1;
    looks.IconBoxLineColor = reader.Colour(QStringLiteral("IconBoxLineColor"));
    looks.UseIconBoxLine = reader.Boolean(QStringLiteral("UseIconBoxLine"));
    looks.ValueType =
        EnumFromIndex(reader.PopupIndex(QStringLiteral("ValueType")), TCoinPayoutLogValueType::cplvtText);
    // From version 120 on, each mode stores one icon code per count and its own cell colour under
    // numbered keys; older documents take the converted scheme.
    if (reader.SettingVersion() >= 120) {
        for (int mode = 0; mode < PayoutPlayModeCount; ++mode) {
            const auto m = static_cast<std::size_t>(mode);
            for (int count = 0; count < PayoutIconTableCounts; ++count) {
                settings.IconTable.IconType[m][static_cast<std::size_t>(count)] =
                    static_cast<std::uint8_t>(reader.Integer(PayoutIconTypeKey(mode, count)));
            }
            settings.IconTable.ModeColor[m] = reader.Colour(PayoutIconBGColorKey(mode));
        }
    } else {
        ReadOlderPayoutIcons(reader, settings.IconTable);
    }
    looks.UseImageMiniValue = reader.Boolean(QStringLiteral("Image_UseMiniValue"));
    looks.IconBitmapStretchEnable = reader.Boolean(QStringLiteral("Image_IconImageStretchEnable"));
    looks.TextBorderThickness = reader.Integer(QStringLiteral("TextBorderThicness"));
    looks.TextBorderColor = reader.Colour(QStringLiteral("TextBorderColor"));
    looks.TextValueZeroShowType = EnumFromIndex(reader.PopupIndex(QStringLiteral("TextValueZeroShowType")),
                                                TPayoutLogIcon_TextValueZeroShowType::plitvzstNull);
    looks.Font = ReadFont(reader);
    looks.TextColor = reader.Colour(QStringLiteral("FontColor"));
    return settings;
}

TUserPayoutLogIconImageSettings
UserPayoutLogIconImageSettingsFromSection(const TLayoutSectionReader& reader) {
    TUserPayoutLogIconImageSettings settings;
    // Keys are numbered from 1 while FileName is indexed from 0, so key number n fills slot n − 1.
    for (int n = 1; n <= PayoutUserIconCount; ++n)
        settings.FileName[static_cast<std::size_t>(n - 1)] =
            reader.Text(UserPayoutLogIconImageFileNameKey(n));
    return settings;
}

// From version 110 on, nothing is hidden. Below that, any section whose name starts with either
// prefix is hidden: for version 100, LayerCoins_TotalCoinIn gives true.
bool IsSectionHiddenForVersion(const QString& section, std::int32_t settingVersion) {
    if (settingVersion >= 110)
        return false;
    return section.startsWith(QLatin1String("LayerCoins_TotalCoinIn")) ||
           section.startsWith(QLatin1String("LayerCoins_TotalCoinOut"));
}

// Reads frame, shadow, font and font colour. The placement has no size, and the lines are read
// separately by TextInfomationLinesFromSection.
TTextInfomationSectionSettings TextInfomationSettingsFromSection(const TLayoutSectionReader& reader) {
    TTextInfomationSectionSettings settings;
    settings.Placement = ReadSelfSizedPlacement(reader, "ShowTextInfomation");
    settings.BGColor = reader.Colour(QStringLiteral("BGColor"));
    settings.UseFrameBoxLine = reader.Boolean(QStringLiteral("UseFrameBoxLine"));
    settings.UseShadowEffect = reader.Boolean(QStringLiteral("UseShadowEffect"));
    settings.Font = ReadFont(reader);
    settings.FontColor = reader.Colour(QStringLiteral("FontColor"));
    return settings;
}

// Line i's switch is read from the LayoutKey of entry i of TextInfomationLines(), so the array and
// that table must list the lines in the same order.
std::array<bool, TextInfomationLineCount> TextInfomationLinesFromSection(const TLayoutSectionReader& reader) {
    std::array<bool, TextInfomationLineCount> lines{};
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = reader.Boolean(QString::fromLatin1(TextInfomationLines()[i].LayoutKey));
    return lines;
}

// Reads the chart's colours, the per-series lines and the font. The label colour is read first and
// then replaced by the font colour.
TCoinChartSectionSettings CoinChartSettingsFromSection(const TLayoutSectionReader& reader) {
    TCoinChartSectionSettings settings;
    settings.Placement = ReadPlacement(reader, "ShowCoinChart");
    TCoinChartLooks& looks = settings.Looks;
    looks.BGColor = reader.Colour(QStringLiteral("BGColor"));
    looks.UseFrameBoxLine = reader.Boolean(QStringLiteral("UseFrameBoxLine"));
    looks.UseShadowEffect = reader.Boolean(QStringLiteral("UseShadowEffect"));
    looks.LabelColor = reader.Colour(QStringLiteral("ChartBasic_FontColor"));
    looks.AxisColor = reader.Colour(QStringLiteral("ChartBasic_AxisLineColor"));
    looks.GridLineColor = reader.Colour(QStringLiteral("ChartBasic_GridLineColor"));
    looks.UseHighLowColorBG = reader.Boolean(QStringLiteral("ChartHighLowColorBG_UseHighLowColorBG"));
    looks.HighLowColorHigh = reader.Colour(QStringLiteral("ChartHighLowColorBG_ColorHigh"));
    looks.HighLowColorZero = reader.Colour(QStringLiteral("ChartHighLowColorBG_ColorZero"));
    looks.HighLowColorLow = reader.Colour(QStringLiteral("ChartHighLowColorBG_ColorLow"));
    // The opacity is stored as a percentage and kept as a fraction: 50 gives 0.5, 100 gives 1.0.
    looks.HighLowOpacity = reader.Integer(QStringLiteral("ChartHighLowColorBG_Opacity")) / 100.0;
    // Each series name builds both keys, ChartModeLine_<name> and ChartModeLineWidth_<name>.
    // CoinChartSeriesKeyNames needs as many entries as LineColor, which also sizes LineWidth.
    for (std::size_t s = 0; s < looks.LineColor.size(); ++s) {
        const QLatin1String name(CoinChartSeriesKeyNames[s]);
        looks.LineColor[s] = reader.Colour(QStringLiteral("ChartModeLine_") + name);
        // The width popup starts at one pixel, so position 0 gives width 1.
        looks.LineWidth[s] = reader.PopupIndex(QStringLiteral("ChartModeLineWidth_") + name) + 1;
    }
    settings.Font = ReadFont(reader);
    // The font colour is applied after the basic colours and sets the label colour too.
    settings.FontColor = reader.Colour(QStringLiteral("FontColor"));
    looks.LabelColor = settings.FontColor;
    return settings;
}

// Every field of TBonusHitZoneLooks is read straight from its key. Shown switches and widths are
// read apart, so a hidden column keeps its stored width.
TBonusHitZoneSectionSettings BonusHitZoneSettingsFromSection(const TLayoutSectionReader& reader) {
    TBonusHitZoneSectionSettings settings;
    settings.Placement = ReadPlacement(reader, "ShowBonusHitZone");
    TBonusHitZoneLooks& looks = settings.Looks;
    looks.BGColor = reader.Colour(QStringLiteral("BGColor"));
    looks.FocusedColor = reader.Colour(QStringLiteral("FocusedColor"));
    looks.UseFrameBoxLine = reader.Boolean(QStringLiteral("UseFrameBoxLine"));
    looks.UseShadowEffect = reader.Boolean(QStringLiteral("UseShadowEffect"));
    looks.ItemHeight = reader.Integer(QStringLiteral("ItemDetail_ItemHeight"));
    looks.ShowZoneGames = reader.Boolean(QStringLiteral("ItemDetail_ShowItem_ZoneGames"));
    looks.WidthZoneGames = reader.Integer(QStringLiteral("ItemDetail_ItemWidth_ZoneGames"));
    looks.ShowZoneHitGraph = reader.Boolean(QStringLiteral("ItemDetail_ShowItem_ZoneHitGraph"));
    looks.WidthZoneHitGraph = reader.Integer(QStringLiteral("ItemDetail_ItemWidth_ZoneHitGraph"));
    looks.ShowZoneStayCount = reader.Boolean(QStringLiteral("ItemDetail_ShowItem_ZoneStayCount"));
    looks.WidthZoneStayCount = reader.Integer(QStringLiteral("ItemDetail_ItemWidth_ZoneStayCount"));
    looks.ShowZoneName = reader.Boolean(QStringLiteral("ItemDetail_ShowItem_ZoneName"));
    looks.GraphBaseColor = reader.Colour(QStringLiteral("GraphBaseColor"));
    looks.GraphColor1 = reader.Colour(QStringLiteral("GraphColor1"));
    looks.GraphColor2 = reader.Colour(QStringLiteral("GraphColor2"));
    looks.Font = ReadFont(reader);
    looks.FontColor = reader.Colour(QStringLiteral("FontColor"));
    return settings;
}
