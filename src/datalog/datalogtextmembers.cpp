/*
 * Encodes the app version and file memo members as UTF-8 with a byte-order mark and CR LF line
 * ends, and decodes the memo back into lines that each end in CR LF.
 */
#include "datalog/datalogtextmembers.h"

#include "datalog/datalogformat.h"

#include <QStringList>

namespace {
const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QString LineEnd = QStringLiteral("\r\n");
} // namespace

namespace DataLogTextMember {

QByteArray Utf8WithBom(const QString& text) {
    return Utf8Bom + text.toUtf8();
}

QByteArray AppVersion() {
    // Gives "Major.Minor" followed by CR LF.
    return Utf8WithBom(QStringLiteral("%1.%2").arg(DataLogAppVersion::Major).arg(DataLogAppVersion::Minor) +
                       LineEnd);
}

QByteArray FileMemo(const QString& memo) {
    return Utf8WithBom(memo + LineEnd);
}

QString DecodeFileMemo(const QByteArray& bytes) {
    QByteArray body = bytes;
    if (body.startsWith(Utf8Bom))
        body.remove(0, Utf8Bom.size());
    QString text = QString::fromUtf8(body);
    // LF and CR LF line ends both normalise here; "a\nb" and "a\r\nb\r\n" both decode to
    // "a\r\nb\r\n", and empty bytes decode to an empty memo.
    text.replace(LineEnd, QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The text ends with a line break; that makes no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString memo;
    for (const QString& line : lines)
        memo += line + LineEnd;
    return memo;
}

} // namespace DataLogTextMember
