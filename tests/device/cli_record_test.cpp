/*
 * Runs the record command against an emulated serial board and checks its exit code, the text it
 * prints and the sample file it writes. The board plays a script of samples at a set speed, can
 * drop frames or stay silent, and counts the stop commands it receives. From that count the tests
 * see that the command ended the stream.
 */
#include "emulatedserialboard.h"

#include "cli/clicommands.h"
#include "device/serialboardport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Runs the record command with the given timing, so the failing cases end within about a second.
int RunRecordCommandWithTiming(const QStringList& args, const TSerialBoardTiming& timing);

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// Short limits keep the silent and stalled board cases quick: a 1 s handshake, the hello sent
// again every 100 ms, and a stall declared after 500 ms.
TSerialBoardTiming ShortTiming() {
    TSerialBoardTiming timing;
    timing.HandshakeTimeout = 1000ms;
    timing.HelloRetry = 100ms;
    timing.StallTimeout = 500ms;
    timing.ReadWait = 5ms;
    return timing;
}

Bytes Session(size_t count) {
    Bytes samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<uint8_t>(~(i / 40 % 16));
    return samples;
}

// The command stops the stream when it is done.
bool WaitUntilStopped(const TEmulatedSerialBoard& board) {
    // Polls for up to 2 s (200 × 10 ms) until the board has seen at least two stop commands.
    for (int i = 0; i < 200 && board.StopCommands() < 2; ++i)
        std::this_thread::sleep_for(10ms);
    return board.StopCommands() >= 2;
}

struct RecordFixture : ::testing::Test {
    QTemporaryDir Dir;
    QString OutFile = Dir.filePath(QStringLiteral("board.pins"));
    QString Stdout;

    int Record(const QStringList& args) {
        ::testing::internal::CaptureStdout();
        const int exit = RunRecordCommandWithTiming(args, ShortTiming());
        Stdout = QString::fromStdString(::testing::internal::GetCapturedStdout());
        return exit;
    }
    Bytes Recorded() const {
        QFile file(OutFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        return Bytes(bytes.begin(), bytes.end());
    }
};

struct RecordCase {
    const char* Name;
    std::set<int> DroppedFrames;
    uint64_t Skipped;
};

class RecordTest : public RecordFixture, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, WritesTheSecondsAskedForAndReportsTheSkippedSamples) {
    TEmulatedBoardScript script;
    // Three seconds of samples at 1170 per second. The command asks for two seconds, so it keeps
    // 2340 samples.
    script.Samples = Session(3 * 1170);
    script.Speed = 20.0;
    script.DroppedFrames = GetParam().DroppedFrames;
    TEmulatedSerialBoard board(script);
    ASSERT_TRUE(board.Start());

    ASSERT_EQ(Record({QStringLiteral("--device"), QStringLiteral("serial:") + board.Path(),
                      QStringLiteral("--seconds"), QStringLiteral("2"), QStringLiteral("--out"), OutFile}),
              CliExit::Ok);

    // The board's handshake line is echoed first, then the sample count, then the samples filled
    // in for dropped frames: two frames of 16 give 32.
    EXPECT_EQ(Stdout,
              QStringLiteral("RORA-SAMPLER 1 RATE=1170 ID=0042BEEF\nsamples: 2340\nskipped samples: %1\n")
                  .arg(GetParam().Skipped));
    Bytes expected(script.Samples.begin(), script.Samples.begin() + 2340);
    for (const int frame : GetParam().DroppedFrames)
        std::fill_n(expected.begin() + frame * 16, 16, expected[static_cast<size_t>(frame) * 16 - 1]);
    EXPECT_EQ(Recorded(), expected);
    EXPECT_TRUE(WaitUntilStopped(board));
}

INSTANTIATE_TEST_SUITE_P(Boards, RecordTest,
                         ::testing::Values(RecordCase{"Clean", {}, 0},
                                           RecordCase{"DroppedFrames", {9, 60}, 32}),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(RecordFixture, PortWithoutABoardIsBadInput) {
    TEmulatedBoardScript script;
    script.Silent = true;
    TEmulatedSerialBoard board(script);
    ASSERT_TRUE(board.Start());

    // A board that never answers fails the handshake: the exit is bad input and no output file is
    // left.
    EXPECT_EQ(Record({QStringLiteral("--device"), QStringLiteral("serial:") + board.Path(),
                      QStringLiteral("--seconds"), QStringLiteral("1"), QStringLiteral("--out"), OutFile}),
              CliExit::BadInput);
    EXPECT_FALSE(QFile::exists(OutFile));
}

TEST_F(RecordFixture, BoardThatStopsSendingKeepsWhatCameAndIsBadInput) {
    TEmulatedBoardScript script;
    script.Samples = Session(400);
    script.Speed = 20.0;
    TEmulatedSerialBoard board(script);
    ASSERT_TRUE(board.Start());

    EXPECT_EQ(Record({QStringLiteral("--device"), QStringLiteral("serial:") + board.Path(),
                      QStringLiteral("--seconds"), QStringLiteral("1"), QStringLiteral("--out"), OutFile}),
              CliExit::BadInput);
    // Only 400 of the 1170 samples asked for arrive. The stall timeout ends the command, but the
    // samples that came are kept in the file.
    EXPECT_EQ(Recorded(), script.Samples);
}

struct UsageCase {
    const char* Name;
    QStringList Args;
};

class RecordUsageTest : public RecordFixture, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(RecordUsageTest, IsAUsageError) {
    EXPECT_EQ(Record(GetParam().Args), CliExit::Usage);
}

// Each list lacks or spoils one required argument: no --device, a device without serial:, an empty
// path, zero or non-numeric seconds, no --out, or an extra word.
INSTANTIATE_TEST_SUITE_P(
    Args, RecordUsageTest,
    ::testing::Values(
        UsageCase{"NoDevice", {"--seconds", "1", "--out", "x.pins"}},
        UsageCase{"NotASerialDevice", {"--device", "usb:A5XK3RJP", "--seconds", "1", "--out", "x.pins"}},
        UsageCase{"EmptyPath", {"--device", "serial:", "--seconds", "1", "--out", "x.pins"}},
        UsageCase{"ZeroSeconds", {"--device", "serial:/dev/null", "--seconds", "0", "--out", "x.pins"}},
        UsageCase{"SecondsNotANumber",
                  {"--device", "serial:/dev/null", "--seconds", "ten", "--out", "x.pins"}},
        UsageCase{"NoOut", {"--device", "serial:/dev/null", "--seconds", "1"}},
        UsageCase{"ExtraArgument",
                  {"--device", "serial:/dev/null", "--seconds", "1", "--out", "x.pins", "more"}}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.Name); });

} // namespace
