/*
 * Tests the serial sampler's frame parser and its hello-line parser. Frames built with EncodeFrame
 * are joined, damaged or cut short, then fed to a TSerialFrameParser both whole and one byte at a
 * time. The samples that come out are compared with the cases, along with the parser's
 * skipped-sample and rejected-byte counters. The hello test accepts only the exact version-1 line
 * and normalises the id to upper case.
 */
#include "device/serialsamplerprotocol.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the encoded QByteArray frame into a byte vector so frames can be joined and altered.
Bytes Frame(uint8_t sequence, const Bytes& samples) {
    const QByteArray frame = SerialSampler::EncodeFrame(sequence, samples);
    return Bytes(frame.begin(), frame.end());
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes WithoutLastByte(Bytes frame) {
    frame.pop_back();
    return frame;
}

Bytes Corrupted(Bytes frame, size_t at) {
    // Flipping bit 0x40 damages the byte at the given offset while keeping the frame's length.
    frame[at] ^= 0x40;
    return frame;
}

struct StreamCase {
    const char* Name;
    Bytes Stream;
    Bytes Samples;
    uint64_t Skipped;
    uint64_t Rejected;
};

class FrameParserTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(FrameParserTest, GivesTheSamplesOfCheckedFramesAndCountsTheGaps) {
    const StreamCase& c = GetParam();
    // Whole, and cut into single bytes: frames may arrive in any pieces.
    for (const size_t piece : {c.Stream.size(), size_t{1}}) {
        TSerialFrameParser parser;
        Bytes samples;
        for (size_t at = 0; at < c.Stream.size(); at += piece) {
            // The last piece is shorter when the stream length is not a multiple of the piece
            // size.
            const size_t n = std::min(piece, c.Stream.size() - at);
            parser.Feed(std::span(c.Stream).subspan(at, n), samples);
        }
        EXPECT_EQ(samples, c.Samples) << "pieces of " << piece;
        EXPECT_EQ(parser.SkippedSamples(), c.Skipped) << "pieces of " << piece;
        EXPECT_EQ(parser.RejectedBytes(), c.Rejected) << "pieces of " << piece;
    }
}

const Bytes A{0x01, 0x02, 0x03};
// C holds two samples, so the gap cases below show the filled count follows the frame before the
// gap.
const Bytes B{0xFE, 0xA5, 0x00}; // holds a start byte
const Bytes C{0x10, 0x20};

INSTANTIATE_TEST_SUITE_P(
    Streams, FrameParserTest,
    ::testing::Values(
        StreamCase{"Empty", {}, {}, 0, 0},
        StreamCase{"Consecutive", Join({Frame(7, A), Frame(8, B), Frame(9, C)}), Join({A, B, C}), 0, 0},
        StreamCase{"SequenceWraps", Join({Frame(255, A), Frame(0, C)}), Join({A, C}), 0, 0},
        StreamCase{"NoiseBeforeTheFirstFrame", Join({{'O', 'K', '\n', 0xA5}, Frame(1, A)}), A, 0, 4},
        StreamCase{"DroppedFrameStandsInForThePreviousFramesCount", Join({Frame(1, A), Frame(3, C)}),
                   Join({A, {0x03, 0x03, 0x03}, C}), 3, 0},
        StreamCase{"TwoDroppedFrames", Join({Frame(1, C), Frame(4, A)}), Join({C, Bytes(4, 0x20), A}), 4, 0},
        StreamCase{"CorruptedSampleCostsThatFrame",
                   // The damaged frame holds a start byte of its own, which leads nowhere either.
                   Join({Frame(1, A), Corrupted(Frame(2, B), 3), Frame(3, C)}), Join({A, Bytes(3, 0x03), C}),
                   3, 7},
        StreamCase{"CorruptedCheckByte", Join({Frame(1, A), Corrupted(Frame(2, C), 5), Frame(3, A)}),
                   Join({A, Bytes(3, 0x03), A}), 3, 6},
        StreamCase{"CountOutOfRange", Join({{0xA5, 0x01, 0x00}, {0xA5, 0x01, 65}, Frame(2, A)}), A, 0, 6},
        StreamCase{"FullFrame", Frame(0, Bytes(64, 0x5A)), Bytes(64, 0x5A), 0, 0},
        StreamCase{"IncompleteFrameWaits", WithoutLastByte(Frame(1, A)), {}, 0, 0}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.Name); });

// Accepted lines may end in a carriage return and carry a lower-case id; any other version, a rate
// that is zero, negative or too large, an id that is not eight hex digits, extra words or doubled
// spaces all give nullopt.
struct HelloCase {
    const char* Line;
    std::optional<TSerialBoardHello> Expected;
};

class HelloTest : public ::testing::TestWithParam<HelloCase> {};

TEST_P(HelloTest, AcceptsOnlyTheExactLine) {
    EXPECT_EQ(ParseSerialBoardHello(QByteArrayView(GetParam().Line)), GetParam().Expected) << GetParam().Line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HelloTest,
    ::testing::Values(HelloCase{"RORA-SAMPLER 1 RATE=1170 ID=0042BEEF", TSerialBoardHello{1170, "0042BEEF"}},
                      HelloCase{"RORA-SAMPLER 1 RATE=1170 ID=0042beef\r",
                                TSerialBoardHello{1170, "0042BEEF"}},
                      HelloCase{"RORA-SAMPLER 2 RATE=1170 ID=0042BEEF", std::nullopt},
                      HelloCase{"RORA-SAMPLER 1 RATE=0 ID=0042BEEF", std::nullopt},
                      HelloCase{"RORA-SAMPLER 1 RATE=-5 ID=0042BEEF", std::nullopt},
                      HelloCase{"RORA-SAMPLER 1 RATE=99999999999 ID=0042BEEF", std::nullopt},
                      HelloCase{"RORA-SAMPLER 1 RATE=1170 ID=42BEEF", std::nullopt},
                      HelloCase{"RORA-SAMPLER 1 RATE=1170 ID=0042BEEG", std::nullopt},
                      HelloCase{"RORA-SAMPLER 1 RATE=1170 ID=0042BEEF EXTRA", std::nullopt},
                      HelloCase{"RORA-SAMPLER  1 RATE=1170 ID=0042BEEF", std::nullopt},
                      HelloCase{"", std::nullopt}));

} // namespace
