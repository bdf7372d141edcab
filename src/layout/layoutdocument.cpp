/*
 * Holds a parsed layout as a two-level hash, section then key, and reads it back through a
 * per-family key table. SetValue overwrites any earlier value for the same pair, and Value returns
 * a pointer into the hash or nullptr. TLayoutSectionReader joins the two: each typed getter goes
 * through Read, which takes the key's definition, fetches the stored value, and either falls back
 * to the definition's Missing value or clamps it.
 */
#include "layout/layoutdocument.h"

#include <QtGlobal>

namespace {

bool SameKind(const TLayoutValue& a, const TLayoutValue& b) {
    // Compares variant alternatives only, so a number stored where the table expects a switch
    // counts as the wrong kind.
    return a.index() == b.index();
}

} // namespace

void TLayoutDocument::SetValue(const QString& section, const QString& key, TLayoutValue value) {
    Sections[section][key] = std::move(value);
}

const TLayoutValue* TLayoutDocument::Value(const QString& section, const QString& key) const {
    const auto s = Sections.constFind(section);
    if (s == Sections.constEnd())
        return nullptr;
    const auto k = s->constFind(key);
    return k == s->constEnd() ? nullptr : &*k;
}

bool TLayoutDocument::HasSection(const QString& section) const {
    return Sections.contains(section);
}

std::int32_t TLayoutDocument::SettingVersion() const {
    const TLayoutValue* value = Value(QStringLiteral("General"), QStringLiteral("SettingVersion"));
    if (value != nullptr) {
        if (const auto* number = std::get_if<std::int32_t>(value))
            return *number;
    }
    // Reached when the key is absent or is not stored as a number.
    return LayoutSettingVersion_Missing;
}

TLayoutSectionReader::TLayoutSectionReader(const TLayoutDocument& document, const QString& section,
                                           TLayoutSectionFamily family)
    : Document(document), SectionName(section), Keys(LayoutKeyTable(family)) {}

const TLayoutKeyDef& TLayoutSectionReader::Def(const QString& key) const {
    const TLayoutKeyDef* def = Keys.Find(key);
    // Debug builds stop here; otherwise an unknown key reads through a default-constructed
    // definition.
    Q_ASSERT_X(def != nullptr, "TLayoutSectionReader", qPrintable(key));
    static const TLayoutKeyDef Unknown{};
    return def != nullptr ? *def : Unknown;
}

TLayoutValue TLayoutSectionReader::Read(const QString& key, const QString& documentKey) const {
    const TLayoutKeyDef& def = Def(key);
    const TLayoutValue* stored = Document.Value(SectionName, documentKey);
    // Absent or wrong-kind values return Missing unclamped; only stored values of the right kind
    // go through ClampLayoutValue.
    if (stored == nullptr || !SameKind(*stored, def.Missing))
        return def.Missing;
    return ClampLayoutValue(def, *stored);
}

std::int32_t TLayoutSectionReader::Integer(const QString& key) const {
    return IntegerStoredAs(key, key);
}

std::int32_t TLayoutSectionReader::IntegerStoredAs(const QString& key, const QString& documentKey) const {
    const TLayoutValue value = Read(key, documentKey);
    const auto* number = std::get_if<std::int32_t>(&value);
    // The fallback of 0 applies only when the key's Missing value is not a number.
    return number != nullptr ? *number : 0;
}

bool TLayoutSectionReader::Boolean(const QString& key) const {
    return BooleanStoredAs(key, key);
}

bool TLayoutSectionReader::BooleanStoredAs(const QString& key, const QString& documentKey) const {
    const TLayoutValue value = Read(key, documentKey);
    const auto* flag = std::get_if<bool>(&value);
    return flag != nullptr && *flag;
}

QString TLayoutSectionReader::Text(const QString& key) const {
    const TLayoutValue value = Read(key, key);
    const auto* text = std::get_if<QString>(&value);
    return text != nullptr ? *text : QString();
}

TArgb TLayoutSectionReader::Colour(const QString& key) const {
    // The stored signed value is reinterpreted bit for bit, so -1 becomes 0xFFFFFFFF, opaque
    // white.
    return ArgbFromStored(Integer(key));
}

bool TLayoutSectionReader::Has(const QString& key) const {
    // Checks presence only, without the key table, so neither the assertion nor the kind check
    // applies.
    return Document.Value(SectionName, key) != nullptr;
}

const TLayoutValue* TLayoutSectionReader::StoredValue(const QString& documentKey) const {
    return Document.Value(SectionName, documentKey);
}
