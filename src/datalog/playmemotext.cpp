/*
 * Converts a play memo to its stored bytes and back: Encode writes the byte-order mark and ends
 * every line with CR LF, and Decode strips the mark, turns CR LF into line breaks and gives
 * nothing for invalid UTF-8.
 */
#include "datalog/playmemotext.h"

#include <QStringDecoder>
#include <QStringList>

namespace PlayMemoText {

QByteArray Encode(const QString& memo) {
    QByteArray bytes("\xEF\xBB\xBF");
    // An empty memo is the mark alone, not one empty line.
    if (memo.isEmpty())
        return bytes;
    QString text = memo;
    // CR LF is replaced first, so the lone-CR pass below cannot turn a Windows break into two
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Example: "a\nb" becomes the mark, "a\r\n" and "b\r\n". Decode reads "a\nb\n" and drops the
    // final break.
    for (const QString& line : text.split(QLatin1Char('\n')))
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

std::optional<QString> Decode(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(view);
    if (decoder.hasError())
        return std::nullopt;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Every line ends with CR LF: the last one adds no empty line of its own.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace PlayMemoText
