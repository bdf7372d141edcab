/*
 * Maps ini-style section and key access onto a DOM tree. A section is the root's first child with
 * the converted tag, a key is a child with a matching Name attribute, and its text is the value.
 * Typed reads go through KeyText, so an empty value falls back to the default. Writes create
 * missing elements in the root's own document, and numbers and booleans are stored as C-locale
 * text.
 */
#include "core/xmlinifile.h"

#include <QDomDocument>
#include <QDomText>

#include <utility>

namespace {

const QString NameAttribute = QStringLiteral("Name");

} // namespace

TXmlIniFile::TXmlIniFile(QDomElement root) : Root(std::move(root)) {}

// All other characters are kept, so "Window Pos\Main" becomes "Window_Pos_Main", and "A B" and
// "A_B" share one element.
QString TXmlIniFile::SectionTag(const QString& Section) {
    QString tag = Section;
    for (QChar& c : tag) {
        if (c == u' ' || c == u'\\')
            c = u'_';
    }
    return tag;
}

QString TXmlIniFile::FormatFloat(double Value) {
    // QString::number always uses the C locale: "." and no grouping, whatever the user's
    // settings. 'g' with 15 digits drops trailing zeros and the point of integral values.
    if (Value == 0.0)
        return QStringLiteral("0"); // also for -0.0
    return QString::number(Value, 'g', 15);
}

// Only the first child with the tag counts; a later duplicate is never read or written.
QDomElement TXmlIniFile::FindSection(const QString& Section) const {
    if (Root.isNull())
        return {};
    return Root.firstChildElement(SectionTag(Section));
}

// Any child element with the Name attribute matches, whatever its tag, and the first match wins. A
// null section has no children, so a missing section reads as a missing key.
QDomElement TXmlIniFile::FindKey(const QString& Section, const QString& Ident) const {
    const QDomElement section = FindSection(Section);
    for (QDomElement key = section.firstChildElement(); !key.isNull(); key = key.nextSiblingElement()) {
        if (key.hasAttribute(NameAttribute) && key.attribute(NameAttribute) == Ident)
            return key;
    }
    return {};
}

std::optional<QString> TXmlIniFile::KeyText(const QString& Section, const QString& Ident) const {
    const QDomElement key = FindKey(Section, Ident);
    if (key.isNull())
        return std::nullopt;
    QString text = key.text();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString TXmlIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const {
    const QDomElement key = FindKey(Section, Ident);
    // A key present with an empty value reads as "", not as the default.
    return key.isNull() ? Default : key.text();
}

// Section and key are found the same way FindSection and FindKey find them. When missing, they are
// created at the end of their parent from the root's owner document.
void TXmlIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    if (Root.isNull())
        return;
    QDomDocument document = Root.ownerDocument();
    const QString tag = SectionTag(Section);

    QDomElement section = Root.firstChildElement(tag);
    if (section.isNull()) {
        section = document.createElement(tag);
        Root.appendChild(section);
    }

    QDomElement key;
    for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.hasAttribute(NameAttribute) && e.attribute(NameAttribute) == Ident) {
            key = e;
            break;
        }
    }
    if (key.isNull()) {
        key = document.createElement(tag);
        key.setAttribute(NameAttribute, Ident);
        section.appendChild(key);
    }

    // Replace the whole content in place; an empty value leaves the key without a text node,
    // which is written as <tag Name="..."></tag> and counts as absent for ValueExists.
    while (!key.firstChild().isNull())
        key.removeChild(key.firstChild());
    if (!Value.isEmpty())
        key.appendChild(document.createTextNode(Value));
}

// Only base 10 is accepted: "42" gives 42, while "0x2A" or "4.2" gives Default.
std::int32_t TXmlIniFile::ReadInteger(const QString& Section, const QString& Ident,
                                      std::int32_t Default) const {
    const std::optional<QString> text = KeyText(Section, Ident);
    if (!text)
        return Default;
    bool ok = false;
    const int value = text->toInt(&ok, 10); // fails on letters and outside the 32-bit range
    return ok ? static_cast<std::int32_t>(value) : Default;
}

void TXmlIniFile::WriteInteger(const QString& Section, const QString& Ident, std::int32_t Value) {
    WriteString(Section, Ident, QString::number(Value));
}

// Only "True" in any letter case reads true. "1", "yes" or "False" read false, and only a missing
// or empty value gives Default.
bool TXmlIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const {
    const std::optional<QString> text = KeyText(Section, Ident);
    if (!text)
        return Default;
    return text->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void TXmlIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value) {
    WriteString(Section, Ident, Value ? QStringLiteral("True") : QStringLiteral("False"));
}

// A comma separator, as in "1,5", fails to parse and gives Default.
double TXmlIniFile::ReadFloat(const QString& Section, const QString& Ident, double Default) const {
    const std::optional<QString> text = KeyText(Section, Ident);
    if (!text)
        return Default;
    bool ok = false;
    const double value = text->toDouble(&ok); // C locale: "." separator, no grouping
    return ok ? value : Default;
}

void TXmlIniFile::WriteFloat(const QString& Section, const QString& Ident, double Value) {
    WriteString(Section, Ident, FormatFloat(Value));
}

// A name that appears twice is listed twice; children without a Name attribute are skipped.
QStringList TXmlIniFile::ReadSection(const QString& Section) const {
    QStringList names;
    const QDomElement section = FindSection(Section);
    for (QDomElement key = section.firstChildElement(); !key.isNull(); key = key.nextSiblingElement()) {
        if (key.hasAttribute(NameAttribute))
            names.append(key.attribute(NameAttribute));
    }
    return names;
}

// Every element child is listed, whether or not it holds keys, and a repeated tag appears once per
// element.
QStringList TXmlIniFile::ReadSections() const {
    QStringList tags;
    if (Root.isNull())
        return tags;
    for (QDomElement section = Root.firstChildElement(); !section.isNull();
         section = section.nextSiblingElement())
        tags.append(section.tagName());
    return tags;
}

// A section element that holds no child with a Name attribute counts as missing.
bool TXmlIniFile::SectionExists(const QString& Section) const {
    const QDomElement section = FindSection(Section);
    for (QDomElement key = section.firstChildElement(); !key.isNull(); key = key.nextSiblingElement()) {
        if (key.hasAttribute(NameAttribute))
            return true;
    }
    return false;
}

// A key that holds text plus a comment or a child element has more than one child and counts as
// absent here, although ReadString still returns its text.
bool TXmlIniFile::ValueExists(const QString& Section, const QString& Ident) const {
    const QDomElement key = FindKey(Section, Ident);
    if (key.isNull())
        return false;
    // CDATA counts as text; an empty CDATA section is an empty value, which counts as absent.
    const QDomNodeList children = key.childNodes();
    return children.size() == 1 && children.at(0).isText() && !children.at(0).toText().data().isEmpty();
}
