/*
 * Tests ThreadFT245RLRead's read step against a scripted TFakeSampleSource and a TSampleBuffer.
 * Each fixture Step pushes one scripted result and runs ReadStep once on the test thread, so the
 * buffer and status can be checked after every read without timing. The cases cover keeping one
 * byte in sixteen, appending across reads and the 0x40000 sample limit. They also cover the
 * negative counts the buffer holds for errors: -1 for a failed or ended query, and -2 for a read
 * that is too large or for lost bytes. The last test runs the real thread through Start and Stop.
 */
#include "device/samplebuffer.h"
#include "device/threadft245rlread.h"
#include "devicefakes.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A buffer, a scripted source and the thread's read step, without starting the thread.
struct ReadStepFixture : ::testing::Test {
    TSampleBuffer Buffer;
    TFakeSampleSource Source;
    ThreadFT245RLRead Thread{Source, Buffer, 100ms};

    void Step(TFakeSourceStep step) {
        Source.Push(std::move(step));
        Thread.ReadStep();
    }
    // TakeAll moves the held samples out, so Count drops to 0 after this.
    std::vector<uint8_t> Take() {
        std::vector<uint8_t> samples;
        Buffer.TakeAll(samples);
        return samples;
    }
};

struct DecimationCase {
    size_t ReadBytes;
    // Expected samples are ReadBytes / 16, rounded down. For example, 1900 / 16 = 118, and the 12
    // leftover bytes are dropped.
    int32_t Samples;
};

class DecimationTest : public ReadStepFixture, public ::testing::WithParamInterface<DecimationCase> {};

TEST_P(DecimationTest, KeepsEverySixteenthByteAndDropsTheIncompleteGroup) {
    Step({TSampleSourceStatus::Ok, CountingBytes(GetParam().ReadBytes)});

    EXPECT_EQ(Thread.DataBufferStatus(), ThreadFT245RLRead::StatusOk);
    ASSERT_EQ(Buffer.Count(), GetParam().Samples);
    const std::vector<uint8_t> samples = Take();
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(samples[i], static_cast<uint8_t>((i * 16) & 0xFF)) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(ReadSizes, DecimationTest,
                         ::testing::Values(DecimationCase{0, 0}, DecimationCase{15, 0}, DecimationCase{16, 1},
                                           DecimationCase{31, 1}, DecimationCase{32, 2},
                                           DecimationCase{1900, 118}, DecimationCase{65536, 4096}));

TEST_F(ReadStepFixture, ThirtyOneBytesAddByteZeroOnly) {
    std::vector<uint8_t> bytes(31, 0x55);
    bytes[0] = 0xFE;
    bytes[16] = 0x00;
    // Byte 16 starts a second group that has only 15 bytes, so only byte 0 (0xFE) is kept, and the
    // 0x00 at byte 16 never appears.
    Step({TSampleSourceStatus::Ok, bytes});

    EXPECT_EQ(Take(), std::vector<uint8_t>{0xFE});
}

// Two reads append 2 samples and then 1 after those held. Once the consumer has taken them, the
// next sample lands at index 0.
TEST_F(ReadStepFixture, AppendsAfterTheSamplesHeldAndFromIndexZeroAfterTheConsumerTookThem) {
    Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(32, 0x11)});
    Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(16, 0x22)});
    EXPECT_EQ(Take(), (std::vector<uint8_t>{0x11, 0x11, 0x22}));
    EXPECT_EQ(Buffer.Count(), 0);

    Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(16, 0x33)});
    EXPECT_EQ(Take(), std::vector<uint8_t>{0x33});
}

TEST_F(ReadStepFixture, StalledConsumerEndsInMinusTwoAndLosesTheSamplesHeld) {
    // 4096 samples per step: 63 steps hold 258,048; the 64th would reach 0x40000.
    for (int step = 0; step < 63; ++step)
        Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(65536, 0x7F)});
    ASSERT_EQ(Buffer.Count(), 63 * 4096);

    Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(65536, 0x7F)});

    // 258,048 + 4096 would reach 262,144 = 0x40000, so the step reports the read as too large
    // instead of storing it.
    EXPECT_EQ(Thread.DataBufferStatus(), ThreadFT245RLRead::StatusReadTooLarge);
    EXPECT_EQ(Buffer.Count(), -2);
    // TakeAll returns the error count and leaves the given vector empty.
    std::vector<uint8_t> samples{1, 2, 3};
    EXPECT_EQ(Buffer.TakeAll(samples), -2);
    EXPECT_TRUE(samples.empty());
}

TEST_F(ReadStepFixture, StepStopsOneSampleShortOfTheLimit) {
    // Exactly 0x40000 - 1 samples fit; the error comes only when the count would reach 0x40000.
    for (int step = 0; step < 63; ++step)
        Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(65536, 0)});
    // 4095 * 16 bytes add 4095 samples: 258,048 + 4095 = 262,143, which is Capacity - 1.
    Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(4095 * 16, 0)});
    EXPECT_EQ(Buffer.Count(), TSampleBuffer::Capacity - 1);
    Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(16, 0)});
    EXPECT_EQ(Buffer.Count(), -2);
}

TEST_F(ReadStepFixture, StatusFailureSetsMinusOneAndDropsTheSamplesHeld) {
    Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(160, 0)});
    ASSERT_EQ(Buffer.Count(), 10);

    // A failed query replaces the ten held samples with the count -1.
    Step({TSampleSourceStatus::Failed, {}});

    EXPECT_EQ(Thread.DataBufferStatus(), ThreadFT245RLRead::StatusQueryFailed);
    EXPECT_EQ(Buffer.Count(), -1);
}

TEST_F(ReadStepFixture, EndedSourceLetsTheConsumerTakeTheSamplesHeldBeforeTheError) {
    Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(160, 7)});

    // The first Ended read leaves the held samples for the consumer. Only the next Ended read,
    // after they were taken, sets -1.
    Step({TSampleSourceStatus::Ended, {}});
    EXPECT_EQ(Take(), std::vector<uint8_t>(10, 7));

    Step({TSampleSourceStatus::Ended, {}});
    EXPECT_EQ(Thread.DataBufferStatus(), ThreadFT245RLRead::StatusQueryFailed);
    EXPECT_EQ(Buffer.Count(), -1);
}

TEST_F(ReadStepFixture, LostBytesAtTheSourceSetMinusTwo) {
    // Overrun means the source lost bytes, and it is reported as -2.
    Step({TSampleSourceStatus::Overrun, {}});
    EXPECT_EQ(Buffer.Count(), -2);
}

TEST_F(ReadStepFixture, ReadOfTheWholeReadBufferIsTooLarge) {
    // A read 100 bytes beyond ReadBufferSize is rejected as too large.
    Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(ThreadFT245RLRead::ReadBufferSize + 100, 0)});
    EXPECT_EQ(Buffer.Count(), -2);
}

TEST_F(ReadStepFixture, SourceReportingMoreThanAskedIsTooLarge) {
    // The source reports 16 bytes more than it delivered, which counts as a read that is too
    // large.
    Source.ExtraBytesReported = 16;
    Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(32, 0)});
    EXPECT_EQ(Buffer.Count(), -2);
}

TEST_F(ReadStepFixture, AnErrorWaitingForTheConsumerIsNotOverwrittenBySamples) {
    Step({TSampleSourceStatus::Failed, {}});
    // Once the error is waiting, the 4 samples from the next read must not replace the -1.
    Step({TSampleSourceStatus::Ok, std::vector<uint8_t>(64, 0)});

    EXPECT_EQ(Buffer.Count(), -1);
}

TEST(ThreadFT245RLReadThread, PollsTheSourceUntilStoppedAndStartsFromAnEmptyBuffer) {
    TSampleBuffer buffer;
    {
        auto errorAccess = buffer.LockForWrite();
        // Start must clear this leftover error, so Count is non-negative right after Start.
        errorAccess.SetCount(-1); // a previous session's error
    }
    TFakeSampleSource source({{TSampleSourceStatus::Ok, std::vector<uint8_t>(48, 1)},
                              {TSampleSourceStatus::Ok, std::vector<uint8_t>(32, 2)}});
    ThreadFT245RLRead thread(source, buffer, 1ms);

    thread.Start();
    EXPECT_GE(buffer.Count(), 0);
    // 48 and 32 bytes give 3 + 2 samples. The wait ends once both scripted reads are consumed and
    // all 5 samples are held.
    ASSERT_TRUE(WaitUntil([&] { return source.Drained() && buffer.Count() == 5; }));
    thread.Stop();
    // Calling Stop a second time must not fail.
    thread.Stop();

    std::vector<uint8_t> samples;
    EXPECT_EQ(buffer.TakeAll(samples), 5);
    EXPECT_EQ(samples, (std::vector<uint8_t>{1, 1, 1, 2, 2}));
}

} // namespace
