#include "datalog/gamesmemotext.h"

#include "capture/capturelogs.h"
#include "capture/gameslogmemo.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
const char* const MemoCodecName = "CP932";
const QString LineEnd = QStringLiteral("\r\n");

// A memo is one line of the member; a line break inside would split it into a second line.
QString OneLine(const QString& memo) {
    QString line = memo;
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}
} // namespace

namespace GamesMemoText {

QByteArray Encode(const TCaptureLogs& logs) {
    QString text;
    for (std::int32_t index = 0; index < TCaptureLogs::GamesMemoCapacity; ++index) {
        const QString& memo = logs.GamesMemo(index);
        if (memo.trimmed().isEmpty())
            continue;
        text += QString::number(index) + QLatin1Char(',') + OneLine(memo) + LineEnd;
    }
    if (text.isEmpty())
        return {};
    QStringEncoder encoder(MemoCodecName);
    return encoder.encode(text);
}

void Decode(const QByteArray& bytes,
            const std::function<void(std::int32_t index, const QString& text)>& take) {
    // CP932 never uses line feeds or commas as the second byte of a character, so the raw bytes
    // split safely before decoding.
    QStringDecoder decoder(MemoCodecName);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype comma = line.indexOf(',');
        if (comma < 0)
            continue;
        bool isNumber = false;
        const int index = line.first(comma).trimmed().toInt(&isNumber, 10);
        if (!isNumber || !TCaptureLogs::IsGamesMemoIndex(index))
            continue;
        decoder.resetState(); // a character cut at the end of one line must not run into the next
        const QString memo = decoder.decode(line.sliced(comma + 1));
        take(index, CutToGamesMemoLength(memo.left(ReadMaxCharacters).trimmed()));
    }
}

} // namespace GamesMemoText
