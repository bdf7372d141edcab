#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A check of XML bytes before any XML parser sees them, for input that Qt's parsers handle in time
// that grows with the square of its size: a document type declaration (whose entities and default
// attributes they expand) and an element with very many attributes (each is compared with every
// other). The bytes are scanned once, without parsing them: comments, CDATA sections and
// processing instructions are skipped, and tags are read up to the '>' outside quoted values.
// Flaws of any other kind are left to the parser.
namespace XmlPrescan {

// Why the bytes are refused ("Line L, column C: reason"); nothing when they pass.
std::optional<QString> Refusal(const QByteArray& bytes, int maxAttributesPerElement);

} // namespace XmlPrescan
