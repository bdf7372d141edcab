#pragma once

#include <QDomElement>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Typed section/key access over the root element of an ini-shaped XML settings document.
//
//   <Root>
//     <Section_Name>
//       <Section_Name Name="Key">value</Section_Name>
//     </Section_Name>
//   </Root>
//
// A TXmlIniFile over a null element reads every default and ignores writes.
// The object holds nothing but a handle to the root element; it never owns the document and
// must not outlive it. Lookups are exact and case-sensitive; a read that finds no section,
// no key or an unconvertible value returns the caller's default.
class TXmlIniFile {
public:
    explicit TXmlIniFile(QDomElement root);

    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);

    std::int32_t ReadInteger(const QString& Section, const QString& Ident, std::int32_t Default) const;
    void WriteInteger(const QString& Section, const QString& Ident, std::int32_t Value);

    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    void WriteBool(const QString& Section, const QString& Ident, bool Value);

    double ReadFloat(const QString& Section, const QString& Ident, double Default) const;
    void WriteFloat(const QString& Section, const QString& Ident, double Value);

    // Key names (the Name attributes) of a section in document order; empty when the section is missing.
    QStringList ReadSection(const QString& Section) const;
    // Tags of all element children of the root (the converted section names).
    QStringList ReadSections() const;
    bool SectionExists(const QString& Section) const;
    // True when the key exists and holds exactly one text node (an empty value counts as absent).
    bool ValueExists(const QString& Section, const QString& Ident) const;

    // The element tag used for a section: spaces and backslashes become underscores.
    static QString SectionTag(const QString& Section);
    // Float text as written: at most 15 significant digits, no trailing zeros, "." separator.
    static QString FormatFloat(double Value);

private:
    QDomElement FindSection(const QString& Section) const;
    QDomElement FindKey(const QString& Section, const QString& Ident) const;
    // The key text for typed reads: no value when the key is absent or its value is empty.
    std::optional<QString> KeyText(const QString& Section, const QString& Ident) const;

    QDomElement Root;
};
