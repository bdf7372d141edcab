#pragma once

#include "device/functionthread.h"
#include "device/samplebuffer.h"
#include "device/samplesource.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The sampling thread. Every interval it takes the bytes the source has collected, keeps every
// sixteenth byte and appends those to the sample buffer. Errors travel through the buffer's
// count: -1 when the status query failed, -2 when a read was too large or the buffer would fill
// up (the main thread has not taken samples for minutes), -2 also when the source lost bytes.
// A source that has ended gets -1 only once the main thread has taken the samples held.
//
// Threads: Start(), Stop() and the destructor are called by the owner (the main thread);
// ReadStep() runs on the sampling thread (tests call it directly, without starting a thread).
class ThreadFT245RLRead {
public:
    static constexpr int32_t StatusOk = 0;
    static constexpr int32_t StatusQueryFailed = -1;
    static constexpr int32_t StatusReadTooLarge = -2;
    // Bytes of one read; a read of this many or more is an error.
    static constexpr uint32_t ReadBufferSize = 0x40000;

    ThreadFT245RLRead(TSampleSource& source, TSampleBuffer& buffer, std::chrono::milliseconds interval);
    ~ThreadFT245RLRead();

    ThreadFT245RLRead(const ThreadFT245RLRead&) = delete;
    ThreadFT245RLRead& operator=(const ThreadFT245RLRead&) = delete;

    // Empties the buffer, then runs the polling loop on a new thread at the highest priority.
    void Start();
    // Ends the loop and waits for the thread. Safe to call more than once.
    void Stop();

    // One poll: status, read, decimate, append (the buffer is locked throughout).
    void ReadStep();

    // The result of the last read step (0, -1 or -2).
    int32_t DataBufferStatus() const { return LastStatus.load(); }

private:
    void Execute();

    TSampleSource& Source;
    TSampleBuffer& Buffer;
    std::chrono::milliseconds FInterval;
    std::vector<uint8_t> tempUSBDataBuffer;
    std::atomic<int32_t> LastStatus = StatusOk;

    // Signalled by Stop() so that the loop ends at once instead of at the end of an interval.
    std::mutex StopMutex;
    std::condition_variable FStop;
    bool StopRequested = false;
    std::unique_ptr<TFunctionThread> Thread;
};
