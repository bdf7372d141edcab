#include "core/settingsdocument.h"

#include "core/xmlprescan.h"

#include <QDomNamedNodeMap>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <utility>
#include <vector>

namespace SettingsDocument {

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// Characters that XML 1.0 cannot hold at all. Writing them would make the file unreadable,
// so they are dropped.
bool IsForbiddenXmlChar(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF;
}

// Element text. CR is written as a character reference because a parser turns a literal CR LF
// into LF, which would change values holding CR LF (memo texts).
void AppendEscapedText(QString& out, const QString& text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'\r':
            out += QLatin1String("&#13;");
            break;
        default:
            if (!IsForbiddenXmlChar(c))
                out += ch;
        }
    }
}

// Attribute values. Tab, LF and CR are references too, since attribute-value normalisation
// would turn them into spaces.
void AppendEscapedAttribute(QString& out, const QString& text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\t':
            out += QLatin1String("&#9;");
            break;
        case u'\n':
            out += QLatin1String("&#10;");
            break;
        case u'\r':
            out += QLatin1String("&#13;");
            break;
        default:
            if (!IsForbiddenXmlChar(c))
                out += ch;
        }
    }
}

void AppendIndent(QString& out, int level) {
    out.append(QString(level * 2, u' '));
}

// Text that Qt's DOM parser drops unless it is CDATA: it skips every text node that
// QString::trimmed() empties, which includes U+3000 and other Unicode spaces.
bool IsWhitespaceOnly(const QString& text) {
    return text.trimmed().isEmpty();
}

bool IsTextLike(const QDomNode& node) {
    // CDATA sections are text nodes too (QDomCDATASection derives from QDomText).
    return node.isText() || node.isEntityReference();
}

void AppendStartTag(QString& out, const QDomElement& element) {
    out += u'<';
    out += element.tagName();
    // QDom keeps attributes in a hash; sort them so the output never depends on hash order.
    const QDomNamedNodeMap attributes = element.attributes();
    std::vector<std::pair<QString, QString>> sorted;
    sorted.reserve(static_cast<std::size_t>(attributes.count()));
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        sorted.emplace_back(attribute.name(), attribute.value());
    }
    std::sort(sorted.begin(), sorted.end());
    for (const auto& [name, value] : sorted) {
        out += u' ';
        out += name;
        out += QLatin1String("=\"");
        AppendEscapedAttribute(out, value);
        out += u'"';
    }
    out += u'>';
}

void AppendEndTag(QString& out, const QDomElement& element) {
    out += QLatin1String("</");
    out += element.tagName();
    out += u'>';
}

void AppendCompact(QString& out, const QDomNode& node);

void AppendCompactChildren(QString& out, const QDomNode& parent) {
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling())
        AppendCompact(out, child);
}

// A node with no added whitespace: used inside mixed content, where every character counts.
void AppendCompact(QString& out, const QDomNode& node) {
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        AppendStartTag(out, element);
        AppendCompactChildren(out, element);
        AppendEndTag(out, element);
    } else if (node.isEntityReference()) {
        // Only unresolved entities stay references; their replacement (if any) is the children.
        AppendCompactChildren(out, node);
    } else if (node.isText()) {
        const QString text = node.toText().data();
        if (!text.isEmpty() && IsWhitespaceOnly(text)) {
            // Such text would be lost on reading (even when written as character references);
            // CDATA is kept, so a value of " " or "\u3000" survives only that way.
            QString kept = text;
            kept.removeIf([](QChar c) { return IsForbiddenXmlChar(c.unicode()); }); // \v, \f
            if (!kept.isEmpty())
                out += QLatin1String("<![CDATA[") + kept + QLatin1String("]]>");
        } else {
            AppendEscapedText(out, text);
        }
    } else if (node.isComment()) {
        out += QLatin1String("<!--") + node.toComment().data() + QLatin1String("-->");
    } else if (node.isProcessingInstruction()) {
        const QDomProcessingInstruction pi = node.toProcessingInstruction();
        out += QLatin1String("<?") + pi.target() + u' ' + pi.data() + QLatin1String("?>");
    }
}

void AppendIndented(QString& out, const QDomNode& node, int level);

// An element on its own line(s):
// - no children: start tag directly followed by the end tag (never self-closing);
// - only text: start tag, text, end tag on one line (the shape of every key);
// - element children (possibly with whitespace-only text, which is formatting and dropped):
//   each child on its own line, one level deeper;
// - mixed content (non-blank text beside elements, not produced by our writers): the inside is
//   written compactly so that no whitespace is added to the text.
void AppendElement(QString& out, const QDomElement& element, int level) {
    bool hasMarkupChild = false;
    bool hasRealText = false;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() || child.isComment() || child.isProcessingInstruction())
            hasMarkupChild = true;
        else if (IsTextLike(child) && !(child.isText() && IsWhitespaceOnly(child.toText().data())))
            hasRealText = true;
    }

    AppendIndent(out, level);
    AppendStartTag(out, element);
    if (!hasMarkupChild || hasRealText) {
        AppendCompactChildren(out, element);
    } else {
        out += LineEnd;
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!IsTextLike(child))
                AppendIndented(out, child, level + 1);
        }
        AppendIndent(out, level);
    }
    AppendEndTag(out, element);
    out += LineEnd;
}

void AppendIndented(QString& out, const QDomNode& node, int level) {
    if (node.isElement()) {
        AppendElement(out, node.toElement(), level);
        return;
    }
    AppendIndent(out, level);
    AppendCompact(out, node);
    out += LineEnd;
}

} // namespace

QDomDocument Create(const QString& rootTag) {
    QDomDocument document;
    document.appendChild(document.createElement(rootTag));
    return document;
}

namespace {

QString LocatedMessage(qint64 line, qint64 column, const QString& message) {
    return QStringLiteral("Line %1, column %2: %3").arg(line).arg(column).arg(message);
}

// Why the document cannot be a settings document before it is even parsed: too large, markup
// that the parsers take too long over, or an element nested too deep. The stream reader finds
// the depth in time that grows with the size alone once the prescan has passed the markup; a
// flaw it meets first is left to the parser, which reports it as always.
std::optional<QString> RefusalBeforeParsing(const QByteArray& bytes) {
    if (bytes.size() > MaxDocumentBytes) {
        return QStringLiteral("The document is larger than a settings document can be (more than %1 bytes)")
            .arg(MaxDocumentBytes);
    }
    if (std::optional<QString> refusal = XmlPrescan::Refusal(bytes, MaxAttributesPerElement))
        return refusal;
    QXmlStreamReader xml(bytes);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement && ++depth > MaxElementDepth) {
            return LocatedMessage(xml.lineNumber(), xml.columnNumber(),
                                  QStringLiteral("elements are nested deeper than a settings document "
                                                 "can be (more than %1 levels)")
                                      .arg(MaxElementDepth));
        }
    }
    return std::nullopt;
}

// The bytes of a settings file, at most one past MaxDocumentBytes: enough for Parse to refuse a
// larger file.
std::optional<QByteArray> ReadFileBytes(const QString& path, TParseError* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            error->Message = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.read(MaxDocumentBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        if (error)
            error->Message = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<QDomDocument> Parse(const QByteArray& bytes, TParseError* error) {
    if (const std::optional<QString> refusal = RefusalBeforeParsing(bytes)) {
        if (error)
            error->Message = *refusal;
        return std::nullopt;
    }
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(bytes, &message, &line, &column)) {
        if (error)
            error->Message = LocatedMessage(line, column, message);
        return std::nullopt;
    }
    if (document.documentElement().isNull()) {
        if (error)
            error->Message = LocatedMessage(line, column, QStringLiteral("the document has no root element"));
        return std::nullopt;
    }
    return document;
}

std::optional<QDomDocument> LoadFile(const QString& path, TParseError* error) {
    const std::optional<QByteArray> bytes = ReadFileBytes(path, error);
    if (!bytes)
        return std::nullopt;
    return Parse(*bytes, error);
}

QByteArray Serialize(const QDomDocument& document) {
    QString out;
    out += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    out += LineEnd;
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        // The declaration is always our own; a parsed one (or a document type) is not repeated.
        if (node.isProcessingInstruction() && node.toProcessingInstruction().target() == QLatin1String("xml"))
            continue;
        if (node.isElement() || node.isComment() || node.isProcessingInstruction())
            AppendIndented(out, node, 0);
    }
    return out.toUtf8();
}

bool SaveFile(const QDomDocument& document, const QString& path, QString* errorMessage) {
    const QByteArray bytes = Serialize(document);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace SettingsDocument
