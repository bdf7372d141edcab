#pragma once

// The text encoding of the play memos, in files and in data log files alike: UTF-8 with a
// byte-order mark, every line followed by CR LF.

#include <QByteArray>
#include <QString>

#include <optional>

namespace PlayMemoText {

QByteArray Encode(const QString& memo);
// The memo text; a leading byte-order mark is skipped and CR LF becomes a line break. Nothing
// when the bytes are not valid UTF-8.
std::optional<QString> Decode(const QByteArray& bytes);

} // namespace PlayMemoText
