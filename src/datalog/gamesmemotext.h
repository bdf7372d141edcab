#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class TCaptureLogs;

// The games memo member: one "index,text" line per memo that is not blank, in ascending game
// order, CR LF ended, in CP932 (the code page the Windows files use, so that files move between
// systems).
namespace GamesMemoText {

// Memo texts longer than this are cut before the blanks are trimmed; the kept memo is then cut to
// GamesMemoMaxLength.
inline constexpr int ReadMaxCharacters = 999;

QByteArray Encode(const TCaptureLogs& logs);

// Calls take for every line that has a comma and a game index from 0 to the last memo slot.
void Decode(const QByteArray& bytes,
            const std::function<void(std::int32_t index, const QString& text)>& take);

} // namespace GamesMemoText
