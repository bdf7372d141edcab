#include "layout/layoutfile.h"

#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "core/xmlprescan.h"
#include "layout/defaultlayout.h"
#include "layout/layoutinventory.h"
#include "layout/layoutnormalize.h"

#include <QDomElement>
#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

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

// Stores one key element's value when the layout reads the key.
void ReadKey(const TLayoutSectionEntry& section, const QString& name, const QString& text,
             TLayoutDocument& document) {
    std::optional<TLayoutValueKind> kind;
    if (const TLayoutKeyDef* def = LayoutKeyTable(section.Family).Find(name))
        kind = def->Kind;
    else
        kind = OlderKeyKind(section.Family, name);
    if (!kind)
        return;
    if (std::optional<TLayoutValue> value = ConvertText(*kind, text))
        document.SetValue(section.Name, name, std::move(*value));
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

// The document is read as a stream: sections are the root's child elements, keys their child
// elements with a Name attribute. The whole text is read, so a flaw anywhere is found.
std::optional<TLayoutDocument> ParseLayoutDocument(const QByteArray& bytes, QString* error) {
    // The stream reader would take minutes over some markup (see XmlPrescan).
    if (std::optional<QString> refusal =
            XmlPrescan::Refusal(bytes, SettingsDocument::MaxAttributesPerElement)) {
        if (error != nullptr)
            *error = *refusal;
        return std::nullopt;
    }
    QXmlStreamReader xml(bytes);
    TLayoutDocument document;
    QSet<QString> seenSections;
    QSet<QString> seenKeys;
    const TLayoutSectionEntry* section = nullptr; // the section being read, when the layout has it
    int depth = 0;
    bool hadRoot = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        if (depth == 1) {
            hadRoot = true;
        } else if (depth == 2) {
            // Section names of the layout have no characters that their tags would change.
            const QString name = xml.name().toString();
            section = seenSections.contains(name) ? nullptr : FindLayoutSection(name);
            seenSections.insert(name);
            seenKeys.clear();
        } else if (depth == 3 && section != nullptr && xml.attributes().hasAttribute(NameAttribute)) {
            const QString name = xml.attributes().value(NameAttribute).toString();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            --depth; // the key's end element has been read with its text
            if (!seenKeys.contains(name)) {
                seenKeys.insert(name);
                ReadKey(*section, name, text, document);
            }
        }
    }
    if (xml.hasError() || !hadRoot) {
        if (error != nullptr) {
            *error = QStringLiteral("Line %1, column %2: %3")
                         .arg(xml.lineNumber())
                         .arg(xml.columnNumber())
                         .arg(xml.hasError() ? xml.errorString()
                                             : QStringLiteral("the document has no root element"));
        }
        return std::nullopt;
    }
    return document;
}

std::optional<TLayoutDocument> ReadLayoutFile(const QString& path, QString* error) {
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        if (error != nullptr)
            *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return ParseLayoutDocument(bytes, error);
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
