#pragma once

#include "layout/layoutenums.h"
#include "layout/layoutkeys.h"

#include <QHash>
#include <QString>

#include <cstdint>

// The values a layout document holds, by section and key, already converted to the kinds the key
// table gives. The embedded default layout and every document read from a file take this form
// before they are applied to the display items.
class TLayoutDocument {
public:
    void SetValue(const QString& section, const QString& key, TLayoutValue value);
    // nullptr when the document lacks the key.
    const TLayoutValue* Value(const QString& section, const QString& key) const;
    bool HasSection(const QString& section) const;
    // General/SettingVersion, or the version assumed for documents that name none.
    std::int32_t SettingVersion() const;

private:
    QHash<QString, QHash<QString, TLayoutValue>> Sections;
};

// Reads one section through its family's key table: a key the document lacks, or holds as the
// wrong kind, gives the table's Missing value; numbers and list positions are clamped into their
// range. Asking for a key that the family does not have is a programming error.
class TLayoutSectionReader {
public:
    TLayoutSectionReader(const TLayoutDocument& document, const QString& section,
                         TLayoutSectionFamily family);

    std::int32_t Integer(const QString& key) const;
    int PopupIndex(const QString& key) const { return Integer(key); }
    bool Boolean(const QString& key) const;
    QString Text(const QString& key) const;
    TArgb Colour(const QString& key) const;
    bool Has(const QString& key) const;

    // A key that older documents store under another name: the document is asked for
    // documentKey, the Missing value and range come from key.
    std::int32_t IntegerStoredAs(const QString& key, const QString& documentKey) const;
    bool BooleanStoredAs(const QString& key, const QString& documentKey) const;

    // A compatibility key outside the family's table, as the document holds it (nullptr when absent).
    const TLayoutValue* StoredValue(const QString& documentKey) const;

    std::int32_t SettingVersion() const { return Document.SettingVersion(); }
    const QString& Section() const { return SectionName; }

private:
    const TLayoutKeyDef& Def(const QString& key) const;
    TLayoutValue Read(const QString& key, const QString& documentKey) const;

    const TLayoutDocument& Document;
    QString SectionName;
    const TLayoutKeyTable& Keys;
};
