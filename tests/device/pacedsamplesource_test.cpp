/*
 * Tests TPacedSampleSource, which hands out a generator's samples as raw bytes at a rate taken
 * from an injected clock: 1170 samples per second, 16 bytes per sample, scaled by a speed factor.
 * The tests move the clock by hand and check rates, the cap after a long gap, partial reads, the
 * reader thread's recovery of samples, file replay and the simulated device provider.
 */
#include "device/pacedsamplesource.h"
#include "device/replaygenerator.h"
#include "device/samplebuffer.h"
#include "device/simulateddeviceprovider.h"
#include "device/threadft245rlread.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace std::chrono_literals;

// Yields 0, 1, 2, ... up to a length.
class TCountingGenerator : public TKeptSampleGenerator {
public:
    // Generate fills at most the rest of Length, so it returns 0 once all values are given; values
    // wrap at 256, e.g. value 300 is written as 44.
    explicit TCountingGenerator(size_t length) : Length(length) {}
    size_t Generate(std::span<uint8_t> out) override {
        const size_t n = std::min(out.size(), Length - Next);
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<uint8_t>((Next + i) & 0xFF);
        Next += n;
        return n;
    }
    size_t Length = 0;
    size_t Next = 0;
};

// Clock returns Now, so time moves only when a test adds to it; Waiting also fails the test unless
// the status is Ok.
struct PacedFixture : ::testing::Test {
    std::chrono::steady_clock::time_point Now{};
    TPacedSampleSource::TClock Clock = [this] { return Now; };

    uint32_t Waiting(TSampleSource& source) {
        uint32_t rx = 0;
        EXPECT_EQ(source.GetStatus(rx), TSampleSourceStatus::Ok);
        return rx;
    }
};

// 100 ms at 1170 per second is 117 samples of 16 bytes. Each sample's value fills its 16 bytes, so
// bytes 0 to 15 are 0 and byte 16 is 1. After 900 ms more the total is 1170, of which 117 were
// read.
TEST_F(PacedFixture, DeliversTheRealRateSixteenBytesPerSample) {
    TPacedSampleSource source(std::make_unique<TCountingGenerator>(1'000'000), 1.0, Clock);
    EXPECT_EQ(Waiting(source), 0u);

    Now += 100ms;
    EXPECT_EQ(Waiting(source), 117u * 16);
    std::vector<uint8_t> raw(117 * 16);
    ASSERT_EQ(source.Read(raw), raw.size());
    EXPECT_EQ(raw[0], 0);
    EXPECT_EQ(raw[15], 0);
    EXPECT_EQ(raw[16], 1);

    Now += 900ms;
    EXPECT_EQ(Waiting(source), (1170u - 117u) * 16);
}

// 25 polls 37 ms apart cover 925 ms, and 0.925 × 1170 = 1082.25, so 1082 samples, each the next
// counting value, with none lost or doubled across the uneven polls.
TEST_F(PacedFixture, SamplingThreadRecoversEverySampleInOrder) {
    TPacedSampleSource source(std::make_unique<TCountingGenerator>(1'000'000), 1.0, Clock);
    TSampleBuffer buffer;
    ThreadFT245RLRead thread(source, buffer, 100ms);
    std::vector<uint8_t> all;
    for (int step = 0; step < 25; ++step) {
        Now += 37ms; // polls at odd times
        thread.ReadStep();
        std::vector<uint8_t> samples;
        buffer.TakeAll(samples);
        all.insert(all.end(), samples.begin(), samples.end());
    }
    ASSERT_EQ(all.size(), static_cast<size_t>(0.925 * 1170));
    for (size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(all[i], static_cast<uint8_t>(i & 0xFF)) << i;
}

// A factor of 10 makes 100 ms yield one second's 1170 samples.
TEST_F(PacedFixture, SpeedFactorMultipliesTheRate) {
    TPacedSampleSource source(std::make_unique<TCountingGenerator>(1'000'000), 10.0, Clock);
    Now += 100ms;
    EXPECT_EQ(Waiting(source), 1170u * 16);
}

// After 1000 s only MaxPendingSamples are waiting, fewer bytes than the reader thread's buffer, so
// one read takes them all.
TEST_F(PacedFixture, LongSilenceNeverExceedsOneRead) {
    TPacedSampleSource source(std::make_unique<TCountingGenerator>(10'000'000), 1.0, Clock);
    Now += 1000s;
    const uint32_t rx = Waiting(source);
    EXPECT_EQ(rx, static_cast<uint32_t>(TPacedSampleSource::MaxPendingSamples * 16));
    EXPECT_LT(rx, ThreadFT245RLRead::ReadBufferSize);
    std::vector<uint8_t> raw(rx);
    source.Read(raw);
    // The skipped time is not made up later.
    Now += 100ms;
    EXPECT_EQ(Waiting(source), 117u * 16);
}

// 10 ms gives 11.7 samples, rounded down to 11, i.e. 176 bytes. A 40-byte read ends inside sample
// 2 (bytes 32 to 47), so its last byte is 2 and the rest starts with 2; the remaining 136 bytes
// end in sample 10.
TEST_F(PacedFixture, PartialReadKeepsTheRest) {
    TPacedSampleSource source(std::make_unique<TCountingGenerator>(1'000'000), 1.0, Clock);
    Now += 10ms; // 11 samples
    ASSERT_EQ(Waiting(source), 11u * 16);
    std::vector<uint8_t> raw(40);
    ASSERT_EQ(source.Read(raw), 40u);
    EXPECT_EQ(raw[39], 2);
    EXPECT_EQ(Waiting(source), 11u * 16 - 40);
    std::vector<uint8_t> rest(200);
    ASSERT_EQ(source.Read(rest), 11u * 16 - 40);
    EXPECT_EQ(rest[0], 2);
    EXPECT_EQ(rest[11 * 16 - 41], 10);
}

// The file holds 100 samples valued 0 to 99. One second would allow 1170, but only 100 × 16 bytes
// wait, and a further second adds none, so the replay does not loop.
TEST_F(PacedFixture, ReplayPlaysTheFileOnceAndThenFallsSilent) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.pins"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(100, '\0');
        std::iota(bytes.begin(), bytes.end(), char{0});
        file.write(bytes);
    }
    auto replay = std::make_unique<TReplayGenerator>(path);
    ASSERT_TRUE(replay->Open());
    TPacedSampleSource source(std::move(replay), 1.0, Clock);

    Now += 1s;
    ASSERT_EQ(Waiting(source), 100u * 16);
    std::vector<uint8_t> raw(100 * 16);
    source.Read(raw);
    EXPECT_EQ(raw[99 * 16], 99);
    Now += 1s;
    EXPECT_EQ(Waiting(source), 0u);
}

// The simulator lists one device, has a fixed rate, opens with speed Unknown and does not claim
// other serials; a replay of a missing file fails with Failed and a non-empty Detail.
TEST(SimulatedDeviceProvider, ListsOneDeviceAndReportsAnUnreadableRecording) {
    const auto simulator = TSimulatedDeviceProvider::Simulator(TSimulatedMachineParams{});
    const TDeviceSearchResult found = simulator->Search();
    ASSERT_EQ(found.Devices.size(), 1);
    EXPECT_EQ(found.Devices[0].DeviceType, QStringLiteral("シミュレーション"));
    EXPECT_EQ(found.Devices[0].DeviceSerialNumber, QStringLiteral("SIMULATOR"));
    EXPECT_EQ(simulator->RateKind(), TDeviceRateKind::Fixed);
    EXPECT_TRUE(simulator->Open(QStringLiteral("SIMULATOR"), TDeviceSpeedType::Unknown).Source);
    EXPECT_FALSE(simulator->Owns(QStringLiteral("A5XK3RJP")));

    const auto replay = TSimulatedDeviceProvider::Replay(QStringLiteral("/nonexistent/session.pins"), 2.0);
    const TDeviceOpenResult opened = replay->Open(QStringLiteral("REPLAY"), TDeviceSpeedType::Unknown);
    EXPECT_FALSE(opened.Source);
    EXPECT_EQ(opened.Error, TDeviceOpenError::Failed);
    EXPECT_FALSE(opened.Detail.isEmpty());
}

} // namespace
