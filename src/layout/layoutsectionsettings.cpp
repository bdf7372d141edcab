#include "layout/layoutsectionsettings.h"

#include "layout/countereffect.h"
#include "layout/countertext.h"

namespace {

QString Key(const char* key) {
    return QString::fromLatin1(key);
}

TItemPlacement ReadPlacement(const TLayoutSectionReader& reader, const char* showKey) {
    return TItemPlacement{reader.Boolean(Key(showKey)), reader.Integer(QStringLiteral("PositionX")),
                          reader.Integer(QStringLiteral("PositionY")),
                          reader.Integer(QStringLiteral("AreaWidth")),
                          reader.Integer(QStringLiteral("AreaHeight"))};
}

TItemRotation ReadRotation(const TLayoutSectionReader& reader) {
    return TItemRotation{EnumFromIndex(reader.PopupIndex(QStringLiteral("RotateAngleBasePoint")),
                                       TCounterFrameRotateReferencePoint::frrpLowerLeft),
                         reader.Integer(QStringLiteral("RotateAngleValue"))};
}

TFontSetting ReadFont(const TLayoutSectionReader& reader) {
    return TFontSetting{reader.Text(QStringLiteral("FontName")), reader.Integer(QStringLiteral("FontSize")),
                        reader.Integer(QStringLiteral("FontStyle"))};
}

TImageWrapMode ReadWrapMode(const TLayoutSectionReader& reader, const char* key) {
    return EnumFromIndex(reader.PopupIndex(Key(key)), TImageWrapMode::iwmOriginal);
}

void ReadCounterEffect(const TLayoutSectionReader& reader, TCounterLooks& looks) {
    // Version 100 documents kept the effect keys under the picture prefix.
    const QString stored =
        reader.SettingVersion() <= 100 ? QStringLiteral("TypeImage_") : QStringLiteral("EffectSetting_");
    const auto integer = [&](const char* name) {
        return reader.IntegerStoredAs(QStringLiteral("EffectSetting_") + Key(name), stored + Key(name));
    };
    const auto boolean = [&](const char* name) {
        return reader.BooleanStoredAs(QStringLiteral("EffectSetting_") + Key(name), stored + Key(name));
    };
    looks.EffectType = CounterEffectFromSetting(integer("EffectType"), integer("EffectDirection"));
    looks.EffectDurationSec = CounterEffectDurationFromIndex(integer("EffectDuration"));
    looks.EffectOnlyBlinkOn = boolean("EffectOnlyBlinkOn");
    looks.EffectNoResetStartPos = boolean("EffectResetStartPos");
}

void ReadRatioFormat(const TLayoutSectionReader& reader, TCounterLooks& looks) {
    const QString key = QStringLiteral("Ratio_ValueFormatType");
    const QString stored =
        reader.SettingVersion() <= 100 ? QStringLiteral("TypeImage_Ratio_ValueFormatType") : key;
    const TRatioDigits digits = RatioDigitsFromFormatIndex(reader.IntegerStoredAs(key, stored));
    looks.RatioIntegerDigits = digits.IntegerDigits;
    looks.RatioDecimalDigits = digits.DecimalDigits;
}

} // namespace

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
        settings.CaptionText = reader.Text(QStringLiteral("ChangeCaptionText")).trimmed();
    }
    return settings;
}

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
        if (const auto* on = std::get_if<bool>(oldSwitch))
            looks.FrameBoxLineThickness = *on ? 1 : 0;
    }
    return settings;
}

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

TScenePictureSectionSettings ScenePictureSettingsFromSection(const TLayoutSectionReader& reader) {
    TScenePictureSectionSettings settings;
    settings.Placement = ReadPlacement(reader, "ShowScenePicture");
    settings.Looks.BackGroundColor = reader.Colour(QStringLiteral("BGColor"));
    settings.Looks.UseFrameBoxLine = reader.Boolean(QStringLiteral("UseFrameBoxLine"));
    settings.Looks.UseShadowEffect = reader.Boolean(QStringLiteral("UseShadowEffect"));
    settings.Looks.ImageWrapMode = ReadWrapMode(reader, "ImageWrapType");
    return settings;
}

TScenePictureModeSettings ScenePictureModeSettingsFromSection(const TLayoutSectionReader& reader) {
    return TScenePictureModeSettings{reader.Boolean(QStringLiteral("UseModeScenePicture")),
                                     reader.Text(QStringLiteral("ImageFileName"))};
}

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

TUserCounterImageSettings UserCounterImageSettingsFromSection(const TLayoutSectionReader& reader) {
    TUserCounterImageSettings settings;
    for (int n = 1; n <= 8; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        settings.FileName[i] = reader.Text(UserImageFileNameKey(n));
        settings.UseTransparent[i] = reader.Boolean(UserImageUseTransparentKey(n));
    }
    return settings;
}

bool IsSectionHiddenForVersion(const QString& section, std::int32_t settingVersion) {
    if (settingVersion >= 110)
        return false;
    return section.startsWith(QLatin1String("LayerCoins_TotalCoinIn")) ||
           section.startsWith(QLatin1String("LayerCoins_TotalCoinOut"));
}
