#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

#include <optional>

// The one way every settings document of the program is created, parsed and written.
//
// Written text has a fixed shape: the XML declaration line, UTF-8 without byte-order mark,
// every element on its own line indented two spaces per level, CR LF line ends, and an empty
// element written as a start tag directly followed by its end tag.
//
// Values come back exactly as written: CR is written as "&#13;" (a parser would turn CR LF
// into LF), a value made only of white space is written as CDATA (Qt's parser drops such
// text otherwise), and characters that XML 1.0 cannot hold (most C0 controls) are dropped.
namespace SettingsDocument {

struct TParseError {
    QString Message; // the parser's message, with line and column
};

// No settings document is larger. A larger one is refused unparsed, and the file readers read
// no more than one byte past it.
inline constexpr qsizetype MaxDocumentBytes = 1024 * 1024;
// The documents hold a root, its sections and their keys; the rest leaves room for markup
// inside a value. A document nested deeper is refused before it is parsed, since the time
// QDomDocument takes grows with the square of the depth.
inline constexpr int MaxElementDepth = 8;
// Keys carry one attribute, their name. An element with more than this is refused before it is
// parsed, since Qt's parsers compare every attribute of an element with every other.
inline constexpr int MaxAttributesPerElement = 8;

// A new document holding only the root element with the given tag.
QDomDocument Create(const QString& rootTag);

// Parses UTF-8 XML. On failure returns no document and fills `error` (when given). Refused
// unparsed: a document larger than MaxDocumentBytes, one with a document type declaration or an
// element with more than MaxAttributesPerElement attributes (see XmlPrescan), and one nested
// deeper than MaxElementDepth.
std::optional<QDomDocument> Parse(const QByteArray& bytes, TParseError* error = nullptr);

// Reads and parses a file. A missing or unreadable file is reported like a parse error; a file
// larger than MaxDocumentBytes is refused without being read whole.
std::optional<QDomDocument> LoadFile(const QString& path, TParseError* error = nullptr);

// The exact bytes of a document in the required shape.
QByteArray Serialize(const QDomDocument& document);

// Writes the serialized document through a temporary file that is renamed into place, so a
// failed write never leaves a half-written settings file behind. Returns false and fills
// `errorMessage` on failure.
bool SaveFile(const QDomDocument& document, const QString& path, QString* errorMessage = nullptr);

} // namespace SettingsDocument
