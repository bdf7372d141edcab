/*
 * Tests the serial device provider against emulated serial boards and through the capture
 * controller. Search opens each listed path and keeps only boards that complete the handshake,
 * keyed by a type prefix plus the path. Each stream case scripts one fault into the board (a
 * corrupt or missing frame, a stall, an unplug), opens the board through the provider and reads it
 * with Drain as the sampling thread would. The check is on the decimated samples, the skipped
 * count and whether the source ends. The last two tests drive a TDataCaptureDevice with fakes,
 * covering rate measurement on a new board and the error stop on unplug.
 */
#include "devicefakes.h"
#include "emulatedserialboard.h"

#include "core/statushistory.h"
#include "device/datacapturedevice.h"
#include "device/devicelistfile.h"
#include "device/devicetypes.h"
#include "device/serialdeviceprovider.h"
#include "device/serialsamplesource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

using Bytes = std::vector<uint8_t>;

const QString BoardId = QStringLiteral("0042BEEF");

// A 500ms stall timeout sits between the ShortStall case (200ms), which must survive, and the
// 3000ms stall, which must end the source.
TSerialBoardTiming ShortTiming() {
    TSerialBoardTiming timing;
    timing.HandshakeTimeout = 1000ms;
    timing.HelloRetry = 100ms;
    timing.StallTimeout = 500ms;
    timing.ReadWait = 5ms;
    return timing;
}

// Neighbouring samples differ by 7 (mod 256), so a sample shifted by one position shows: samples
// 0, 1, 2 are 1, 8, 15.
Bytes CountingSamples(size_t count) {
    Bytes samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<uint8_t>(i * 7 + 1);
    return samples;
}

// Reads the source as the sampling thread does, until `count` samples have come, it ends or
// `limit` passes. The raw bytes must come in groups of sixteen equal ones: one group per sample.
struct TDrained {
    Bytes Samples;
    bool Ended = false;
};
TDrained Drain(TSampleSource& source, size_t count, std::chrono::milliseconds limit) {
    TDrained result;
    Bytes raw;
    QElapsedTimer timer;
    timer.start();
    // The limit is checked before each poll, so a source that stops sending ends the loop with too
    // few bytes and fails the size checks instead of hanging.
    while (raw.size() < count * DeviceRate::Decimation && timer.elapsed() < limit.count()) {
        uint32_t waiting = 0;
        const TSampleSourceStatus status = source.GetStatus(waiting);
        // Ended leaves at once without reading, so bytes the source still holds at that moment are
        // not counted.
        if (status == TSampleSourceStatus::Ended) {
            result.Ended = true;
            break;
        }
        EXPECT_EQ(status, TSampleSourceStatus::Ok);
        Bytes chunk(waiting);
        // Read may return fewer bytes than the status reported; the chunk is trimmed to what came.
        chunk.resize(source.Read(chunk));
        raw.insert(raw.end(), chunk.begin(), chunk.end());
        QThread::msleep(5);
    }
    EXPECT_EQ(raw.size() % DeviceRate::Decimation, 0u);
    // Each group of Decimation equal bytes yields one sample, its first byte; a trailing partial
    // group is ignored here and was already flagged by the check above.
    for (size_t i = 0; i + DeviceRate::Decimation <= raw.size(); i += DeviceRate::Decimation) {
        EXPECT_TRUE(std::all_of(raw.begin() + static_cast<std::ptrdiff_t>(i),
                                raw.begin() + static_cast<std::ptrdiff_t>(i + DeviceRate::Decimation),
                                [&](uint8_t b) { return b == raw[i]; }));
        result.Samples.push_back(raw[i]);
    }
    return result;
}

// Of the three paths only the answering board should be listed; the silent board and the missing
// path give no device, and the test expects the missing path not to count as inaccessible either.
TEST(SerialDeviceProvider, SearchListsTheBoardsThatAnswerByTheirId) {
    TEmulatedSerialBoard board({});
    TEmulatedBoardScript silentScript;
    silentScript.Silent = true;
    TEmulatedSerialBoard silent(silentScript);
    ASSERT_TRUE(board.Start());
    ASSERT_TRUE(silent.Start());
    TSerialDeviceProvider provider({silent.Path(), QStringLiteral("/nonexistent/tty"), board.Path()}, false,
                                   ShortTiming());

    const TDeviceSearchResult found = provider.Search();

    const QList<TDeviceInfo> expected{{TSerialDeviceProvider::DeviceTypePrefix + board.Path(), BoardId}};
    EXPECT_EQ(found.Devices, expected);
    EXPECT_EQ(found.InaccessibleCount, 0);
    EXPECT_TRUE(provider.Owns(BoardId));
    EXPECT_FALSE(provider.Owns(QStringLiteral("A5XK3RJP")));
    EXPECT_EQ(provider.RateKind(), TDeviceRateKind::Measured);
}

TEST(SerialDeviceProvider, ExtraPathsComeFromTheEnvironment) {
    // The variable holds the two paths joined by "::"; the expected result is just those two
    // paths.
    qputenv("RORA_SERIAL_PORTS", "/dev/pts/7::/tmp/board");
    EXPECT_EQ(TSerialDeviceProvider::ExtraPathsFromEnvironment(),
              QStringList({QStringLiteral("/dev/pts/7"), QStringLiteral("/tmp/board")}));
    // Unset again so later tests in the same process see no extra paths.
    qunsetenv("RORA_SERIAL_PORTS");
}

TEST(SerialDeviceProvider, OpeningAnIdNotFoundFails) {
    // With no paths, no search can find the id, so Open gives no source and the plain failure.
    TSerialDeviceProvider provider({}, false, ShortTiming());
    const TDeviceOpenResult opened = provider.Open(BoardId, TDeviceSpeedType::Baud9600);
    EXPECT_FALSE(opened.Source);
    EXPECT_EQ(opened.Error, TDeviceOpenError::Failed);
}

// SamplesExpected sets how many samples Drain waits for, Expected derives the delivered samples
// from those the board played, Skipped is what SkippedSamples must report, and Ends is whether the
// source must report Ended.
struct StreamCase {
    const char* Name;
    std::function<void(TEmulatedBoardScript&)> Arrange;
    size_t SamplesExpected;
    // The samples that come out, from the ones the board played.
    std::function<Bytes(const Bytes&)> Expected;
    uint64_t Skipped;
    bool Ends;
};

// The board's frames hold 16 samples; frame k holds samples 16k ... 16k+15.
Bytes StandIn(Bytes samples, int frame) {
    // Overwrites the 16 samples of the frame with the sample just before it, as a missing or
    // rejected frame is filled in; for frame 3 of CountingSamples, samples 48 to 63 all become
    // samples[47] = 74. Frame must be at least 1.
    const size_t first = static_cast<size_t>(frame) * 16;
    std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(first), 16, samples[first - 1]);
    return samples;
}

class SerialStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(SerialStreamTest, DeliversTheBoardsSamplesAtSixteenBytesEach) {
    const StreamCase& c = GetParam();
    TEmulatedBoardScript script;
    // 160 samples make ten frames of 16, played at eight times the board's rate.
    script.Samples = CountingSamples(160);
    script.Speed = 8.0;
    c.Arrange(script);
    TEmulatedSerialBoard board(script);
    ASSERT_TRUE(board.Start());
    TSerialDeviceProvider provider({board.Path()}, false, ShortTiming());
    // The board is found by search before Open is given its id.
    ASSERT_EQ(provider.Search().Devices.size(), 1);

    TDeviceOpenResult opened = provider.Open(BoardId, TDeviceSpeedType::Baud9600);
    ASSERT_TRUE(opened.Source) << opened.Detail.toStdString();
    // An ending case asks for one sample more than it expects, so Drain keeps polling past the
    // last sample until the source reports Ended.
    const TDrained drained = Drain(*opened.Source, c.SamplesExpected + (c.Ends ? 1 : 0), 5000ms);

    EXPECT_EQ(drained.Samples.size(), c.Expected(script.Samples).size());
    EXPECT_EQ(drained.Samples, c.Expected(script.Samples));
    EXPECT_EQ(drained.Ended, c.Ends);
    EXPECT_EQ(opened.Source->SkippedSamples(), c.Skipped);
    EXPECT_EQ(board.StartCommands(), 1);
    opened.Source.reset();
    // An unplugged board cannot take the stop command sent on close.
    if (!board.Unplugged())
        EXPECT_TRUE(WaitUntil([&] { return board.StopCommands() >= 2; })); // the handshake's and the close's
}

const auto Whole = [](const Bytes& samples) { return samples; };
// First(n) keeps the samples played before the source ended: four frames (64) before the long
// stall, six frames (96) before the unplug.
const auto First = [](size_t n) {
    return [n](const Bytes& samples) {
        return Bytes(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(n));
    };
};

// A corrupted or dropped frame costs one frame: 16 skipped samples filled by StandIn. The 200ms
// stall stays under the 500ms stall timeout and loses nothing, while the 3000ms stall exceeds it
// and ends the source after frame 3.
INSTANTIATE_TEST_SUITE_P(
    Boards, SerialStreamTest,
    ::testing::Values(StreamCase{"Clean", [](TEmulatedBoardScript&) {}, 160, Whole, 0, false},
                      StreamCase{"CorruptedFrame", [](TEmulatedBoardScript& s) { s.CorruptedFrames = {3}; },
                                 160, [](const Bytes& samples) { return StandIn(samples, 3); }, 16, false},
                      StreamCase{"DroppedFrame", [](TEmulatedBoardScript& s) { s.DroppedFrames = {5}; }, 160,
                                 [](const Bytes& samples) { return StandIn(samples, 5); }, 16, false},
                      StreamCase{"ShortStall",
                                 [](TEmulatedBoardScript& s) {
                                     s.StallBeforeFrame = 4;
                                     s.StallDuration = 200ms;
                                 },
                                 160, Whole, 0, false},
                      StreamCase{"StallLongerThanTheTimeoutEndsTheSource",
                                 [](TEmulatedBoardScript& s) {
                                     s.StallBeforeFrame = 4;
                                     s.StallDuration = 3000ms;
                                 },
                                 64, First(64), 0, true},
                      StreamCase{"Unplug", [](TEmulatedBoardScript& s) { s.UnplugAfterFrames = 6; }, 96,
                                 First(96), 0, true}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.Name); });

// The capture controller with a board: its rate is measured as an FT245RL's is, and an unplug
// stops capture with the device error after every sample sent has reached the engine.
struct SerialCaptureFixture : ::testing::Test {
    QTemporaryDir Dir;
    QString ListPath = Dir.filePath(QStringLiteral("DeviceList.dat"));
    TAppStatus Status;
    TFakeMessagePresenter Messages;
    TFakeCaptureHost Host;
    TFakeConsumer Consumer;
    // Members are built in declaration order, so Capture is constructed after the status, fakes
    // and list path it takes by reference.
    TDataCaptureDevice Capture{Status, Messages, Host, ListPath};

    void Use(const TEmulatedSerialBoard& board, std::chrono::milliseconds measureDuration) {
        Capture.AddProvider(
            std::make_unique<TSerialDeviceProvider>(QStringList{board.Path()}, false, ShortTiming()));
        Capture.SetSampleConsumer(&Consumer);
        // Processing seldom, as in the program, so that samples wait in the buffer when the board goes.
        Capture.SetTiming({10ms, 200ms, measureDuration, 1ms, {}});
    }
};

TEST_F(SerialCaptureFixture, NewBoardIsMeasuredAndRememberedLikeTheInterface) {
    TEmulatedBoardScript script;
    // Twenty thousand equal samples give the board enough to send throughout the measuring time.
    script.Samples = Bytes(20000, 0xFF);
    // Three times the real rate over a third of the measuring time counts as the real rate.
    script.Speed = 3.0;
    TEmulatedSerialBoard board(script);
    ASSERT_TRUE(board.Start());
    Use(board, 1013ms);
    ASSERT_EQ(Capture.GetCanUseDeviceCount(), 1);

    Capture.DataCapture_Start(BoardId);

    EXPECT_TRUE(Capture.NowDataCaptureRunning());
    // The measured rate is stored in the device list as 9600 baud, so it counts as the real rate.
    EXPECT_EQ(TDeviceListFile(ListPath).ReadSpeedType(BoardId, -1),
              static_cast<int>(TDeviceSpeedType::Baud9600));
    Capture.DataCapture_Stop();
}

TEST_F(SerialCaptureFixture, UnplugStopsCaptureWithTheDeviceErrorAndKeepsEverySampleSent) {
    TEmulatedBoardScript script;
    script.Samples = CountingSamples(800);
    script.Speed = 4.0;
    script.UnplugAfterFrames = 40;
    TEmulatedSerialBoard board(script);
    ASSERT_TRUE(board.Start());
    Use(board, 1000ms);
    // The board is entered in the list beforehand, unlike the test above where a new board is
    // measured first.
    ASSERT_TRUE(TDeviceListFile(ListPath).WriteDevice(BoardId, TDeviceSpeedType::Baud9600, {0, 0, 0}));
    ASSERT_EQ(Capture.GetCanUseDeviceCount(), 1);
    Capture.DataCapture_Start(BoardId);
    ASSERT_TRUE(Capture.NowDataCaptureRunning());

    QElapsedTimer timer;
    timer.start();
    // Processing events lets the capture's queued work run on this thread; the loop ends when
    // capture stops or after five seconds.
    while (Capture.NowDataCaptureRunning() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }

    EXPECT_FALSE(Capture.NowDataCaptureRunning());
    // Unplug after 40 frames: 40 * 16 = 640 samples, all of them expected to reach the consumer
    // before the stop.
    EXPECT_EQ(Consumer.Samples.size(), 40u * 16);
    EXPECT_EQ(Consumer.Samples, Bytes(script.Samples.begin(), script.Samples.begin() + 40 * 16));
    EXPECT_EQ(Status.CaptureStatus(), TAppStatus::TCaptureStatus::Error);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Caption, QStringLiteral("デバイスエラー"));
}

} // namespace
