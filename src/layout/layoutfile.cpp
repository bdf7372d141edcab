#include "layout/layoutfile.h"

#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "layout/defaultlayout.h"
#include "layout/layoutinventory.h"
#include "layout/layoutnormalize.h"

#include <QDomElement>
#include <QSet>

#include <optional>

namespace {

using enum TLayoutValueKind;
using enum TLayoutSectionFamily;

const QString NameAttribute = QStringLiteral("Name");

// The kind of a key that older documents stored instead of a key of the table (none for a key
// this program does not read at all).
std::optional<TLayoutValueKind> OlderKeyKind(TLayoutSectionFamily family, const QString& key) {
    switch (family) {
    case lsfLayerPanel:
        if (key == QLatin1String("UseFrameBoxLine"))
            return lvkBoolean;
        break;
    case lsfCounterValue:
        if (key == QLatin1String("TypeImage_EffectType") ||
            key == QLatin1String("TypeImage_EffectDirection") ||
            key == QLatin1String("TypeImage_EffectDuration"))
            return lvkInteger;
        if (key == QLatin1String("TypeImage_EffectOnlyBlinkOn") ||
            key == QLatin1String("TypeImage_EffectResetStartPos"))
            return lvkBoolean;
        break;
    case lsfRatio:
        if (key == QLatin1String("TypeImage_Ratio_ValueFormatType"))
            return lvkInteger;
        break;
    case lsfCoinPayoutLog:
        if (key.startsWith(QLatin1String("IconValue_")) ||
            (key.startsWith(QLatin1String("SignalType")) && key.contains(QLatin1String("_IconIndex"))))
            return lvkInteger;
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The value of a key element's text, converted as the settings documents convert it: an empty
// number or switch counts as absent, a number that does not convert as well.
std::optional<TLayoutValue> ConvertText(TLayoutValueKind kind, const QString& text) {
    if (kind == lvkString)
        return TLayoutValue(text);
    if (text.isEmpty())
        return std::nullopt;
    if (kind == lvkBoolean)
        return TLayoutValue(text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return TLayoutValue(static_cast<std::int32_t>(number));
}

void ReadSection(const QDomElement& element, const TLayoutSectionEntry& section, TLayoutDocument& document) {
    const TLayoutKeyTable& keys = LayoutKeyTable(section.Family);
    QSet<QString> seen;
    for (QDomElement key = element.firstChildElement(); !key.isNull(); key = key.nextSiblingElement()) {
        if (!key.hasAttribute(NameAttribute))
            continue;
        const QString name = key.attribute(NameAttribute);
        if (seen.contains(name))
            continue;
        seen.insert(name);
        std::optional<TLayoutValueKind> kind;
        if (const TLayoutKeyDef* def = keys.Find(name))
            kind = def->Kind;
        else
            kind = OlderKeyKind(section.Family, name);
        if (!kind)
            continue;
        if (std::optional<TLayoutValue> value = ConvertText(*kind, key.text()))
            document.SetValue(section.Name, name, std::move(*value));
    }
}

TLayoutDocument ReadDocument(const QDomDocument& dom) {
    TLayoutDocument document;
    QSet<QString> seen;
    const QDomElement root = dom.documentElement();
    for (QDomElement element = root.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        // Section names of the layout have no characters that their tags would change.
        const QString name = element.tagName();
        if (seen.contains(name))
            continue;
        seen.insert(name);
        if (const TLayoutSectionEntry* section = FindLayoutSection(name))
            ReadSection(element, *section, document);
    }
    return document;
}

void WriteKey(TXmlIniFile& ini, const QString& section, const TLayoutKeyDef& def, const TLayoutValue& value) {
    switch (def.Kind) {
    case lvkBoolean:
        ini.WriteBool(section, def.Key, std::get<bool>(value));
        return;
    case lvkString:
        ini.WriteString(section, def.Key, std::get<QString>(value));
        return;
    case lvkInteger:
    case lvkColour:
    case lvkPopupIndex:
        break;
    }
    ini.WriteInteger(section, def.Key, std::get<std::int32_t>(value));
}

} // namespace

std::optional<TLayoutDocument> ParseLayoutDocument(const QByteArray& bytes, QString* error) {
    SettingsDocument::TParseError parseError;
    const std::optional<QDomDocument> dom = SettingsDocument::Parse(bytes, &parseError);
    if (!dom) {
        if (error != nullptr)
            *error = parseError.Message;
        return std::nullopt;
    }
    return ReadDocument(*dom);
}

std::optional<TLayoutDocument> ReadLayoutFile(const QString& path, QString* error) {
    SettingsDocument::TParseError parseError;
    const std::optional<QDomDocument> dom = SettingsDocument::LoadFile(path, &parseError);
    if (!dom) {
        if (error != nullptr)
            *error = parseError.Message;
        return std::nullopt;
    }
    return ReadDocument(*dom);
}

namespace {

QDomDocument BuildDom(const TLayoutDocument& normalized) {
    QDomDocument dom = SettingsDocument::Create(LayoutFileRootTag);
    TXmlIniFile ini(dom.documentElement());
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        for (const TLayoutKeyDef& def : LayoutKeyTable(section.Family).Keys()) {
            if (IsLayoutKeyNeverWritten(section.Family, def.Key))
                continue;
            const TLayoutValue* value = normalized.Value(section.Name, def.Key);
            WriteKey(ini, section.Name, def,
                     value != nullptr && value->index() == def.Missing.index() ? *value : def.Missing);
        }
    }
    // Whatever the document says, the file is written by this program in the current version.
    ini.WriteString(QStringLiteral("General"), QStringLiteral("LayoutMaker"), LayoutFileMaker);
    ini.WriteInteger(QStringLiteral("General"), QStringLiteral("SettingVersion"),
                     LayoutSettingVersion_Current);
    return dom;
}

} // namespace

QByteArray SerializeLayoutDocument(const TLayoutDocument& normalized) {
    return SettingsDocument::Serialize(BuildDom(normalized));
}

bool SaveLayoutFile(const TLayoutDocument& normalized, const QString& path, QString* error) {
    return SettingsDocument::SaveFile(BuildDom(normalized), path, error);
}

TLayoutDocument AppDefaultLayoutDocument() {
    return NormalizeLayoutDocument(BuildAppDefaultLayout(), QString());
}
