#include "core/xmlprescan.h"

#include <QStringConverter>
#include <QStringDecoder>

#include <string_view>

namespace XmlPrescan {

namespace {

// UTF-16 and UTF-32 markup is scanned as UTF-8, where every ASCII character is one byte and no
// byte of another character looks like one.
QByteArray AsciiCompatible(const QByteArray& bytes) {
    const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes, u'<');
    if (!encoding || *encoding == QStringConverter::Utf8)
        return bytes;
    QStringDecoder decoder(*encoding);
    const QString text = decoder.decode(bytes);
    return text.toUtf8();
}

QString Located(std::string_view text, std::size_t at, const QString& reason) {
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return QStringLiteral("Line %1, column %2: %3").arg(line).arg(at - lineStart + 1).arg(reason);
}

} // namespace

std::optional<QString> Refusal(const QByteArray& bytes, int maxAttributesPerElement) {
    const QByteArray scanned = AsciiCompatible(bytes);
    const std::string_view text(scanned.constData(), static_cast<std::size_t>(scanned.size()));
    std::size_t at = 0;
    // Moves past the end of a construct; false when it does not end (the parser will say so).
    const auto skipPast = [&](std::string_view end) {
        at = text.find(end, at);
        if (at == std::string_view::npos)
            return false;
        at += end.size();
        return true;
    };
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view markup = text.substr(at);
        if (markup.starts_with("<!--")) {
            at += 4;
            if (!skipPast("-->"))
                return std::nullopt;
        } else if (markup.starts_with("<![CDATA[")) {
            at += 9;
            if (!skipPast("]]>"))
                return std::nullopt;
        } else if (markup.starts_with("<?")) {
            at += 2;
            if (!skipPast("?>"))
                return std::nullopt;
        } else if (markup.starts_with("<!")) {
            return Located(text, at, QStringLiteral("a document type declaration is not allowed here"));
        } else {
            // A tag: its attributes are the '=' outside quoted values.
            const std::size_t tagStart = at;
            int attributes = 0;
            char quote = 0;
            for (++at; at < text.size(); ++at) {
                const char c = text[at];
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > maxAttributesPerElement) {
                        return Located(text, tagStart,
                                       QStringLiteral("an element has more than %1 attributes")
                                           .arg(maxAttributesPerElement));
                    }
                } else if (c == '>' || c == '<') {
                    break; // a '<' here is a flaw, left to the parser
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace XmlPrescan
