#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The sampler board's serial protocol (docs/serial-sampler-protocol.md): ASCII commands and the
// answer line, then checked frames of raw pin bytes.
namespace SerialSampler {
inline constexpr int BaudRate = 115200;
inline constexpr uint8_t FrameStart = 0xA5;
inline constexpr int MinFrameSamples = 1;
inline constexpr int MaxFrameSamples = 64;
// Start byte, sequence byte, count byte before the samples; the check byte after them.
inline constexpr int FrameHeaderSize = 3;
inline constexpr int FrameOverhead = FrameHeaderSize + 1;
inline constexpr int ProtocolVersion = 1;
inline constexpr int IdDigits = 8;
inline const QByteArray HelloCommand = QByteArrayLiteral("?\n");
inline const QByteArray StartCommand = QByteArrayLiteral("S\n");
inline const QByteArray StopCommand = QByteArrayLiteral("X\n");
inline const QByteArray HelloPrefix = QByteArrayLiteral("RORA-SAMPLER ");

// The check byte of a frame: the XOR of the sequence byte, the count and the samples.
uint8_t FrameCheck(uint8_t sequence, std::span<const uint8_t> samples);
// One whole frame as the board sends it (for emulated boards).
QByteArray EncodeFrame(uint8_t sequence, std::span<const uint8_t> samples);
} // namespace SerialSampler

// What a board says about itself in answer to "?".
struct TSerialBoardHello {
    int SamplesPerSecond = 0;
    QString Id; // eight upper-case hex digits

    bool operator==(const TSerialBoardHello&) const = default;
};

// "RORA-SAMPLER 1 RATE=1170 ID=0042BEEF" (a trailing CR allowed), or nothing when the line is not
// exactly that: another version, a rate that is not a positive number, an ID that is not eight
// hex digits.
std::optional<TSerialBoardHello> ParseSerialBoardHello(QByteArrayView line);

// Takes the board's byte stream in pieces as they arrive and gives back the samples of every
// frame that checks. Bytes that are not part of such a frame are passed over up to the next start
// byte, so one damaged byte costs one frame. A gap in the sequence numbers counts as lost samples,
// as many per missing frame as the frame before the gap held; they are filled in by repeating the
// last sample so that the samples keep their place in time.
class TSerialFrameParser {
public:
    // Appends the samples of the frames completed by `bytes` to `samples`.
    void Feed(std::span<const uint8_t> bytes, std::vector<uint8_t>& samples);

    // Samples filled in for missing frames since the start.
    uint64_t SkippedSamples() const { return Skipped; }
    // Bytes passed over because they did not belong to a frame that checks.
    uint64_t RejectedBytes() const { return Rejected; }
    // Frames taken since the start.
    uint64_t FrameCount() const { return Frames; }

private:
    void Accept(size_t at, std::vector<uint8_t>& samples);

    std::vector<uint8_t> Pending;
    bool HasPrevious = false;
    uint8_t PreviousSequence = 0;
    uint8_t PreviousCount = 0;
    uint8_t LastSample = 0xFF;
    uint64_t Skipped = 0;
    uint64_t Rejected = 0;
    uint64_t Frames = 0;
};
