/*
 * Encodes and decodes the board's wire format: the XOR check used both ways, the parse of the
 * hello line, and the frame parser. Feed() keeps unfinished bytes in Pending between calls, finds
 * each frame, checks its count and check byte, and hands it to Accept(), which first fills any
 * sequence gap by repeating the last sample.
 */
#include "device/serialsamplerprotocol.h"

#include <QList>

#include <algorithm>

namespace SerialSampler {

uint8_t FrameCheck(uint8_t sequence, std::span<const uint8_t> samples) {
    uint8_t check = static_cast<uint8_t>(sequence ^ static_cast<uint8_t>(samples.size()));
    for (const uint8_t sample : samples)
        check ^= sample;
    return check;
}

QByteArray EncodeFrame(uint8_t sequence, std::span<const uint8_t> samples) {
    QByteArray frame;
    frame.reserve(static_cast<qsizetype>(samples.size()) + FrameOverhead);
    frame.append(static_cast<char>(FrameStart));
    frame.append(static_cast<char>(sequence));
    frame.append(static_cast<char>(samples.size()));
    for (const uint8_t sample : samples)
        frame.append(static_cast<char>(sample));
    frame.append(static_cast<char>(FrameCheck(sequence, samples)));
    return frame;
}

} // namespace SerialSampler

namespace {

bool IsDecimal(QByteArrayView text) {
    // Empty text is rejected here; IsHex accepts empty text, but its caller first requires exactly
    // eight characters.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsHex(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

} // namespace

std::optional<TSerialBoardHello> ParseSerialBoardHello(QByteArrayView line) {
    if (line.endsWith('\r'))
        line.chop(1);
    const QList<QByteArray> words = line.toByteArray().split(' ');
    static const QByteArrayView Name = "RORA-SAMPLER";
    static const QByteArrayView RateKey = "RATE=";
    static const QByteArrayView IdKey = "ID=";
    if (words.size() != 4 || words[0] != Name || words[1] != QByteArrayView("1") ||
        !words[2].startsWith(RateKey) || !words[3].startsWith(IdKey))
        return std::nullopt;
    const QByteArray rateText = words[2].sliced(RateKey.size());
    const QByteArray idText = words[3].sliced(IdKey.size());
    // Six digits at most keeps toInt() within int; the test below then rejects a zero rate such as
    // "000".
    if (!IsDecimal(rateText) || rateText.size() > 6 || idText.size() != SerialSampler::IdDigits ||
        !IsHex(idText))
        return std::nullopt;
    TSerialBoardHello hello;
    hello.SamplesPerSecond = rateText.toInt();
    if (hello.SamplesPerSecond <= 0)
        return std::nullopt;
    // Upper-casing makes "0042beef" and "0042BEEF" the same ID, for the provider's map and the
    // source's comparison alike.
    hello.Id = QString::fromLatin1(idText).toUpper();
    return hello;
}

void TSerialFrameParser::Feed(std::span<const uint8_t> bytes, std::vector<uint8_t>& samples) {
    using namespace SerialSampler;
    Pending.insert(Pending.end(), bytes.begin(), bytes.end());
    size_t at = 0;
    while (at < Pending.size()) {
        const auto start =
            std::find(Pending.begin() + static_cast<std::ptrdiff_t>(at), Pending.end(), FrameStart);
        const size_t found = static_cast<size_t>(start - Pending.begin());
        Rejected += found - at;
        at = found;
        // Bytes before the start byte were counted as rejected above; fewer than three bytes left
        // are kept for the next Feed().
        if (Pending.size() - at < FrameHeaderSize)
            break;
        const int count = Pending[at + 2];
        // A bad count means this start byte did not begin a frame; only it is skipped, so a frame
        // starting just after is still found.
        if (count < MinFrameSamples || count > MaxFrameSamples) {
            ++Rejected;
            ++at;
            continue;
        }
        const size_t frameSize = static_cast<size_t>(count) + FrameOverhead;
        if (Pending.size() - at < frameSize)
            break;
        const std::span<const uint8_t> frameSamples(Pending.data() + at + FrameHeaderSize,
                                                    static_cast<size_t>(count));
        // On a failed check only the start byte is skipped, for the same reason.
        if (FrameCheck(Pending[at + 1], frameSamples) != Pending[at + frameSize - 1]) {
            ++Rejected;
            ++at;
            continue;
        }
        Accept(at, samples);
        at += frameSize;
    }
    // Everything before `at` is consumed; a partial frame stays at the front of Pending.
    Pending.erase(Pending.begin(), Pending.begin() + static_cast<std::ptrdiff_t>(at));
}

void TSerialFrameParser::Accept(size_t at, std::vector<uint8_t>& samples) {
    const uint8_t sequence = Pending[at + 1];
    const uint8_t count = Pending[at + 2];
    if (HasPrevious) {
        // The subtraction wraps in uint8_t, so gaps across 255 to 0 count right: previous 254 and
        // sequence 1 give missing = 2.
        const uint8_t missing = static_cast<uint8_t>(sequence - PreviousSequence - 1);
        // Example: the frame before held 16 samples and 2 frames are missing, so 32 copies of the
        // last sample go in first.
        const size_t lost = static_cast<size_t>(missing) * PreviousCount;
        samples.insert(samples.end(), lost, LastSample);
        Skipped += lost;
    }
    const auto first = Pending.begin() + static_cast<std::ptrdiff_t>(at + SerialSampler::FrameHeaderSize);
    samples.insert(samples.end(), first, first + count);
    // The frame's last sample becomes the filler for the next gap.
    LastSample = Pending[at + SerialSampler::FrameHeaderSize + count - 1];
    HasPrevious = true;
    PreviousSequence = sequence;
    PreviousCount = count;
    ++Frames;
}
