/*
 * Builds one read-aloud message for the speech program. The fixed header fields are appended one
 * at a time in little-endian order, then the UTF-8 text, then CR LF.
 */
#include "speechlink/boulinkwire.h"

#include <QtEndian>

namespace {

// Writes the value into a buffer of exactly sizeof(T) bytes in little-endian order and appends it.
// Each field therefore keeps its fixed width whatever the host's byte order.
template <typename T> void Append(QByteArray& bytes, T value) {
    char raw[sizeof(T)];
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

} // namespace

namespace BouLinkWire {

QByteArray Message(const QString& text, std::uint16_t voice) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(HeaderSize + utf8.size() + 2);
    Append<std::int16_t>(bytes, CommandReadAloud);
    Append<std::int16_t>(bytes, DefaultParameter); // speed
    Append<std::int16_t>(bytes, DefaultParameter); // tone
    Append<std::int16_t>(bytes, DefaultParameter); // volume
    Append<std::uint16_t>(bytes, voice);
    Append<std::uint8_t>(bytes, EncodingUtf8);
    // The length is the UTF-8 byte count, not the QString's character count. A five-character
    // Japanese text typically gives 15 here.
    Append<std::uint32_t>(bytes, static_cast<std::uint32_t>(utf8.size()));
    bytes.append(utf8);
    bytes.append("\r\n", 2);
    return bytes;
}

} // namespace BouLinkWire
