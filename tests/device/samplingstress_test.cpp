// The USB byte ring and the sampling thread under load from several threads at once. Run by
// ./test in a ThreadSanitizer build as well, which checks the threads' hand-overs themselves.
//
// What reaches the processing cycle, exactly:
// - The ring hands out the bytes put in, in order, none twice. A Put that does not fit in whole
//   is dropped in whole and marks the ring overrun.
// - Each poll of the sampling thread takes every byte the ring holds (n bytes from stream
//   position p) and keeps the bytes at p, p + 16, ... p + 16 * (n / 16 - 1); the last n % 16
//   bytes of the poll are dropped.
// - A poll that would bring the sample buffer to its capacity, or that finds the ring overrun,
//   puts -2 in place of the samples held; from then on the thread reads nothing more until the
//   buffer is reset.

#include "device/ftdisamplesource.h"
#include "device/samplebuffer.h"
#include "device/threadft245rlread.h"
#include "device/usbbytering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

// Long enough for a slow sanitizer build on a busy machine; the tests take well under a second
// of it when all is well.
constexpr auto Deadline = 30s;

// The byte at a stream position. 251 is prime, so a byte out of place by any multiple of 16 or
// 256 shows.
uint8_t StreamByte(uint64_t position) {
    return static_cast<uint8_t>(position % 251);
}

bool WaitFor(const std::function<bool()>& condition) {
    const auto end = TClock::now() + Deadline;
    while (!condition()) {
        if (TClock::now() > end)
            return false;
        std::this_thread::sleep_for(100us);
    }
    return true;
}

TEST(UsbByteRingStress, ProducerAndConsumerOnTwoThreadsLoseAndRepeatNothing) {
    constexpr uint64_t TotalBytes = 8 * 1024 * 1024;
    TUsbByteRing ring;
    // Bytes the consumer has taken, so that the producer only puts what fits: every Put must then
    // go in, and any byte missing is the ring's fault.
    std::atomic<uint64_t> taken = 0;
    std::atomic<bool> giveUp = false;

    std::thread producer([&] {
        std::mt19937 random(1);
        std::uniform_int_distribution<uint32_t> chunkSize(1, 4096);
        std::vector<uint8_t> chunk;
        uint64_t put = 0;
        while (put < TotalBytes && !giveUp.load()) {
            const auto size = static_cast<uint32_t>(std::min<uint64_t>(chunkSize(random), TotalBytes - put));
            if (put + size - taken.load(std::memory_order_acquire) > ring.Capacity()) {
                std::this_thread::yield();
                continue;
            }
            chunk.resize(size);
            for (uint32_t i = 0; i < size; ++i)
                chunk[i] = StreamByte(put + i);
            ring.Put(chunk);
            put += size;
        }
    });

    std::mt19937 random(2);
    std::uniform_int_distribution<uint32_t> takeSize(1, 70'000);
    std::uniform_int_distribution<int> pauseUs(0, 300);
    std::vector<uint8_t> out;
    uint64_t position = 0;
    uint64_t wrongBytes = 0;
    const auto end = TClock::now() + Deadline;
    while (position < TotalBytes && TClock::now() < end) {
        out.resize(takeSize(random));
        const uint32_t n = ring.Take(out);
        for (uint32_t i = 0; i < n; ++i)
            wrongBytes += out[i] != StreamByte(position + i) ? 1 : 0;
        position += n;
        taken.store(position, std::memory_order_release);
        if (pauseUs(random) < 30)
            std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(random)));
    }
    giveUp = true;
    producer.join();

    EXPECT_EQ(position, TotalBytes);
    EXPECT_EQ(wrongBytes, 0u);
    EXPECT_FALSE(ring.Overrun());
    EXPECT_EQ(ring.Available(), 0u);
}

// The producer as libftdi: the reader thread of TFtdiSampleSource calls this in a loop. It hands
// out the counting stream in random pieces as fast as it is asked, and only as much as the ring
// has room for while Paced is set.
struct TStreamProducer {
    std::atomic<bool> Paced = true;
    std::atomic<uint64_t> Produced = 0;
    // Published by the sampling side after each read.
    std::atomic<uint64_t> Taken = 0;
    std::mt19937 Random{3};
};
std::atomic<TStreamProducer*> Producer = nullptr;

int StreamRead(ftdi_context*, unsigned char* buffer, int size) {
    TStreamProducer& producer = *Producer.load();
    const int count = std::uniform_int_distribution<int>(1, size)(producer.Random);
    const uint64_t produced = producer.Produced.load(std::memory_order_relaxed);
    if (producer.Paced.load() &&
        produced + static_cast<uint64_t>(count) - producer.Taken.load(std::memory_order_acquire) >
            TUsbByteRing::DefaultCapacity)
        return 0; // the reader sleeps a millisecond and asks again
    for (int i = 0; i < count; ++i)
        buffer[i] = StreamByte(produced + static_cast<uint64_t>(i));
    producer.Produced.store(produced + static_cast<uint64_t>(count), std::memory_order_relaxed);
    return count;
}

int CloseContext(ftdi_context*) {
    return 0;
}

void FreeContext(ftdi_context* context) {
    delete context;
}

const char* NoErrorString(ftdi_context*) {
    return "";
}

TFtdiFunctions StreamFunctions() {
    TFtdiFunctions functions;
    functions.ftdi_read_data = StreamRead;
    functions.ftdi_usb_close = CloseContext;
    functions.ftdi_free = FreeContext;
    functions.ftdi_get_error_string = NoErrorString;
    return functions;
}

// Sits between the sampling thread and the device's source: records where in the stream each
// read began and how long it was, pauses now and then, and can be held up altogether.
class TRecordingSource : public TSampleSource {
public:
    struct TRead {
        uint64_t Position = 0;
        uint32_t Count = 0;
    };

    TRecordingSource(TSampleSource& inner, TStreamProducer& producer) : Inner(inner), Producer(producer) {}

    TSampleSourceStatus GetStatus(uint32_t& rxBytes) override {
        {
            std::unique_lock lock(Mutex);
            Held = Holding;
            Released.wait(lock, [this] { return !Holding; });
            Held = false;
        }
        if (std::uniform_int_distribution<int>(0, 9)(Random) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(Random() % 4));
        return Inner.GetStatus(rxBytes);
    }

    uint32_t Read(std::span<uint8_t> out) override {
        const uint32_t n = Inner.Read(out);
        const std::scoped_lock lock(Mutex);
        Reads.push_back({Position, n});
        Position += n;
        Producer.Taken.store(Position, std::memory_order_release);
        return n;
    }

    // Holds the sampling thread at its next status query until Release(). While it is held it
    // also holds the sample buffer's lock, as it does through every poll.
    void Hold() {
        const std::scoped_lock lock(Mutex);
        Holding = true;
    }
    void Release() {
        {
            const std::scoped_lock lock(Mutex);
            Holding = false;
        }
        Released.notify_all();
    }

    // Whether the sampling thread waits in the hold now.
    bool IsHeld() const {
        const std::scoped_lock lock(Mutex);
        return Held;
    }

    std::vector<TRead> RecordedReads() const {
        const std::scoped_lock lock(Mutex);
        return Reads;
    }

private:
    TSampleSource& Inner;
    TStreamProducer& Producer;
    std::mt19937 Random{4};
    mutable std::mutex Mutex;
    std::condition_variable Released;
    bool Holding = false;
    bool Held = false;
    uint64_t Position = 0;
    std::vector<TRead> Reads;
};

// The samples the reads keep, by the decimation rule.
std::vector<uint8_t> KeptSamples(const std::vector<TRecordingSource::TRead>& reads) {
    std::vector<uint8_t> samples;
    for (const TRecordingSource::TRead& read : reads) {
        for (uint32_t i = 0; i < read.Count / 16; ++i)
            samples.push_back(StreamByte(read.Position + 16 * uint64_t{i}));
    }
    return samples;
}

// The whole path with its three threads: the reader thread of the device's source producing,
// the sampling thread polling every millisecond with random pauses, and this thread taking the
// samples with random pauses of its own, as the processing cycle does.
class SamplingStressTest : public ::testing::Test {
protected:
    SamplingStressTest() {
        Producer = &Stream;
        Device = std::make_unique<TFtdiSampleSource>(StreamFunctions(), new ftdi_context{});
        Source = std::make_unique<TRecordingSource>(*Device, Stream);
        Sampling = std::make_unique<ThreadFT245RLRead>(*Source, Buffer, 1ms);
        Sampling->Start();
    }
    ~SamplingStressTest() override {
        Source->Release();
        Sampling.reset();
        Device.reset();
        Producer = nullptr;
    }

    // Takes samples with random pauses until at least `bytes` of the stream were read. False on
    // an error count or when the deadline passes.
    bool TakeUntilRead(uint64_t bytes) {
        std::mt19937 random(5);
        std::vector<uint8_t> samples;
        const auto end = TClock::now() + Deadline;
        while (Stream.Taken.load() < bytes) {
            if (TClock::now() > end || Buffer.TakeAll(samples) < 0)
                return false;
            Received.insert(Received.end(), samples.begin(), samples.end());
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        }
        return true;
    }
    int32_t TakeRest() {
        std::vector<uint8_t> samples;
        const int32_t count = Buffer.TakeAll(samples);
        Received.insert(Received.end(), samples.begin(), samples.end());
        return count;
    }

    TStreamProducer Stream;
    TSampleBuffer Buffer;
    std::unique_ptr<TFtdiSampleSource> Device;
    std::unique_ptr<TRecordingSource> Source;
    std::unique_ptr<ThreadFT245RLRead> Sampling;
    std::vector<uint8_t> Received;
};

TEST_F(SamplingStressTest, KeepsExactlyEverySixteenthByteOfEachRead) {
    constexpr uint64_t Bytes = 3 * 1024 * 1024;
    ASSERT_TRUE(TakeUntilRead(Bytes));
    Sampling->Stop();
    ASSERT_GE(TakeRest(), 0);

    const std::vector<TRecordingSource::TRead> reads = Source->RecordedReads();
    const std::vector<uint8_t> expected = KeptSamples(reads);
    ASSERT_EQ(Received.size(), expected.size());
    EXPECT_TRUE(Received == expected) << "a sample lost, repeated or out of place";
    EXPECT_GT(reads.size(), 50u) << "too few polls to have raced";
}

TEST_F(SamplingStressTest, StalledConsumerGivesMinusTwoWhereTheSampleBufferWouldFill) {
    ASSERT_TRUE(TakeUntilRead(256 * 1024));
    const size_t receivedBeforeStall = Received.size();

    // This thread takes nothing more; the sampling thread goes on until the buffer is full.
    ASSERT_TRUE(WaitFor([&] { return Buffer.Count() < 0; }));
    const std::vector<TRecordingSource::TRead> reads = Source->RecordedReads();
    // Nothing is read once the error waits for this thread.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(Source->RecordedReads().size(), reads.size());
    EXPECT_EQ(TakeRest(), ThreadFT245RLRead::StatusReadTooLarge);
    EXPECT_EQ(Received.size(), receivedBeforeStall);

    // The samples taken are the start of what the reads kept; the read that hit the limit was the
    // first whose samples did not fit beside those still held.
    const std::vector<uint8_t> expected = KeptSamples(reads);
    ASSERT_GE(expected.size(), Received.size());
    EXPECT_TRUE(std::equal(Received.begin(), Received.end(), expected.begin()));
    const auto lastSamples = static_cast<int64_t>(reads.back().Count / 16);
    const auto heldBeforeLast = static_cast<int64_t>(expected.size() - Received.size()) - lastSamples;
    EXPECT_LT(heldBeforeLast, TSampleBuffer::Capacity);
    EXPECT_GE(heldBeforeLast + lastSamples, TSampleBuffer::Capacity);
}

TEST_F(SamplingStressTest, RingOverrunWhileTheSamplingThreadStallsGivesMinusTwo) {
    ASSERT_TRUE(TakeUntilRead(256 * 1024));

    Source->Hold();
    ASSERT_TRUE(WaitFor([&] { return Source->IsHeld(); }));
    const std::vector<TRecordingSource::TRead> reads = Source->RecordedReads();
    // The reader thread now puts all it gets, as the real device does; the ring soon has no room.
    Stream.Paced = false;
    ASSERT_TRUE(WaitFor(
        [&] { return Stream.Produced.load() > Stream.Taken.load() + 2 * TUsbByteRing::DefaultCapacity; }));
    Source->Release();

    ASSERT_TRUE(WaitFor([&] { return Buffer.Count() < 0; }));
    EXPECT_EQ(TakeRest(), ThreadFT245RLRead::StatusReadTooLarge);
    EXPECT_EQ(Source->RecordedReads().size(), reads.size()) << "bytes after the gap were read";
    const std::vector<uint8_t> expected = KeptSamples(reads);
    ASSERT_LE(Received.size(), expected.size());
    EXPECT_TRUE(std::equal(Received.begin(), Received.end(), expected.begin()));
}

} // namespace
