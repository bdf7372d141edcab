#include "simulatedsamplerboard.h"

#include "device/serialsamplerprotocol.h"
#include "device/simulatedmachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

constexpr int SamplesPerSecond = 1170;
// The sampling period in processor cycles, as the firmware's timer counts it.
const uint64_t PeriodCycles =
    static_cast<uint64_t>(std::lround(double(TSimulatedSamplerBoard::ClockHz) / SamplesPerSecond));

std::string Text(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Asks "?" and returns the answer line (without its newline) once the board has had time to send it.
std::string AskHello(TSimulatedSamplerBoard& board) {
    board.Send("?\n");
    EXPECT_TRUE(board.RunFor(0.02));
    return Text(board.TakeReceived());
}

TEST(SamplerFirmware, AnswersWithTheIdItWasBuiltWith) {
    TSimulatedSamplerBoard board(RORA_FIRMWARE_FIXED_ID_ELF);
    ASSERT_TRUE(board.Loaded());
    ASSERT_TRUE(board.RunFor(0.05));

    EXPECT_EQ(AskHello(board), "RORA-SAMPLER 1 RATE=1170 ID=" RORA_FIRMWARE_TEST_ID_TEXT "\n");
}

TEST(SamplerFirmware, MakesAnIdAtFirstStartAndKeepsItInTheEeprom) {
    std::vector<uint8_t> eeprom;
    std::string firstAnswer;
    {
        TSimulatedSamplerBoard board(RORA_FIRMWARE_ELF);
        ASSERT_TRUE(board.Loaded());
        ASSERT_TRUE(board.RunFor(0.6)); // the ID is made from a quarter second of timer jitter
        firstAnswer = AskHello(board);
        eeprom = board.Eeprom();
    }
    const auto hello = ParseSerialBoardHello(QByteArrayView(firstAnswer).chopped(1));
    ASSERT_TRUE(hello) << firstAnswer;
    EXPECT_NE(hello->Id, QStringLiteral("FFFFFFFF"));

    // Power it up again with that EEPROM, then with an ID written there by hand.
    TSimulatedSamplerBoard again(RORA_FIRMWARE_ELF, eeprom);
    ASSERT_TRUE(again.RunFor(0.05));
    EXPECT_EQ(AskHello(again), firstAnswer);

    std::vector<uint8_t> written(1024, 0xFF);
    const uint8_t stored[] = {'R', 'I', 0xEF, 0xBE, 0x42, 0x00};
    std::copy(std::begin(stored), std::end(stored), written.begin());
    TSimulatedSamplerBoard preset(RORA_FIRMWARE_ELF, written);
    ASSERT_TRUE(preset.RunFor(0.05));
    EXPECT_EQ(AskHello(preset), "RORA-SAMPLER 1 RATE=1170 ID=0042BEEF\n");
}

std::vector<uint8_t> CountingPattern() {
    std::vector<uint8_t> samples;
    for (int i = 0; i < 600; ++i)
        samples.push_back(static_cast<uint8_t>(i * 37 + 5));
    return samples;
}

std::vector<uint8_t> SimulatedSession() {
    TSimulatedMachine machine(TSimulatedMachineParams{});
    std::vector<uint8_t> samples(static_cast<size_t>(SamplesPerSecond) * 12);
    samples.resize(machine.Generate(samples));
    return samples;
}

struct StreamCase {
    const char* Name;
    std::vector<uint8_t> (*Samples)();
};

class FirmwareStreamTest : public ::testing::TestWithParam<StreamCase> {};

// The lines are driven one sample per sampling period, starting a while after "S". What comes
// back in the frames is the idle lines up to the start, then exactly the samples played, at the
// firmware's rate: a sample lost or taken twice would shift everything after it.
TEST_P(FirmwareStreamTest, SamplesThatComeOutAreTheSamplesPlayed) {
    const std::vector<uint8_t> played = GetParam().Samples();
    ASSERT_GT(std::set<uint8_t>(played.begin(), played.end()).size(), 1u)
        << "a stream without changes shows nothing";
    TSimulatedSamplerBoard board(RORA_FIRMWARE_FIXED_ID_ELF);
    ASSERT_TRUE(board.Loaded());
    ASSERT_TRUE(board.RunFor(0.05));
    ASSERT_FALSE(AskHello(board).empty());

    board.Send("S\n");
    const uint64_t started = board.Cycle();
    const uint64_t leadIn = 100 * PeriodCycles + PeriodCycles / 2;
    board.PlayLines(played, started + leadIn, PeriodCycles);
    const double playSeconds =
        double(leadIn + played.size() * PeriodCycles) / TSimulatedSamplerBoard::ClockHz;
    ASSERT_TRUE(board.RunFor(playSeconds + 0.2));
    board.Send("X\n");
    const uint64_t stopped = board.Cycle();
    ASSERT_TRUE(board.RunFor(0.05));

    TSerialFrameParser parser;
    std::vector<uint8_t> out;
    const std::vector<uint8_t> bytes = board.TakeReceived();
    parser.Feed(bytes, out);
    EXPECT_EQ(parser.SkippedSamples(), 0u);
    EXPECT_EQ(parser.RejectedBytes(), 0u);

    // The rate: one sample per period from "S" to "X", give or take a frame still waiting.
    const double expectedCount = double(stopped - started) / PeriodCycles;
    EXPECT_NEAR(double(out.size()), expectedCount, SerialSampler::MaxFrameSamples);

    // Sampling phase: the sample at which the played stream shows up may be one early or late.
    const auto idle = [](uint8_t s) { return s == 0xFF; };
    bool found = false;
    for (size_t lead = 99; lead <= 101 && !found; ++lead) {
        if (out.size() < lead + played.size())
            break;
        found = std::all_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(lead), idle) &&
                std::equal(played.begin(), played.end(), out.begin() + static_cast<std::ptrdiff_t>(lead));
    }
    EXPECT_TRUE(found) << "the played samples are not in the board's stream";
}

INSTANTIATE_TEST_SUITE_P(Streams, FirmwareStreamTest,
                         ::testing::Values(StreamCase{"EveryLineEverySample", &CountingPattern},
                                           StreamCase{"SimulatedSession", &SimulatedSession}),
                         [](const ::testing::TestParamInfo<StreamCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
