#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// One message as the speech program reads it from a TCP connection: a 15-byte little-endian
// header (command 1 "read aloud", speed, tone and volume -1 for the program's defaults, the
// voice number, text encoding 0 for UTF-8, the text length in bytes), the UTF-8 text, CR LF.
// The length counts the text only, not the CR LF.
namespace BouLinkWire {

inline constexpr int HeaderSize = 15;
inline constexpr std::int16_t CommandReadAloud = 1;
inline constexpr std::int16_t DefaultParameter = -1;
inline constexpr std::uint8_t EncodingUtf8 = 0;

QByteArray Message(const QString& text, std::uint16_t voice);

} // namespace BouLinkWire
