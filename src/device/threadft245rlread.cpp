#include "device/threadft245rlread.h"

#include "device/devicetypes.h"

#include <algorithm>

ThreadFT245RLRead::ThreadFT245RLRead(TSampleSource& source, TSampleBuffer& buffer,
                                     std::chrono::milliseconds interval)
    : Source(source), Buffer(buffer), FInterval(interval), tempUSBDataBuffer(ReadBufferSize, 0) {}

ThreadFT245RLRead::~ThreadFT245RLRead() {
    Stop();
}

void ThreadFT245RLRead::Start() {
    if (Thread)
        return;
    // The count starts at 0 before the first poll; doing it here rather than on the new thread
    // keeps a previous session's error code from reaching the main thread in between.
    Buffer.Reset();
    {
        const std::scoped_lock lock(StopMutex);
        StopRequested = false;
    }
    Thread = std::make_unique<TFunctionThread>([this] { Execute(); });
    Thread->start(QThread::TimeCriticalPriority);
}

void ThreadFT245RLRead::Stop() {
    if (!Thread)
        return;
    {
        const std::scoped_lock lock(StopMutex);
        StopRequested = true;
    }
    FStop.notify_all();
    Thread->Join();
    Thread.reset();
}

void ThreadFT245RLRead::Execute() {
    std::unique_lock lock(StopMutex);
    while (!StopRequested) {
        if (FStop.wait_for(lock, FInterval, [this] { return StopRequested; }))
            break;
        lock.unlock();
        ReadStep();
        lock.lock();
    }
}

void ThreadFT245RLRead::ReadStep() {
    TSampleBuffer::TWriteAccess access = Buffer.LockForWrite();

    // An error code already waiting stays until the main thread has seen it; appending at a
    // negative count would write before the buffer and could turn the error into a count again.
    if (access.Count() < 0)
        return;

    int32_t status = StatusQueryFailed;
    uint32_t rxBytes = 0;
    switch (Source.GetStatus(rxBytes)) {
    case TSampleSourceStatus::Ok: {
        const uint32_t request = std::min(rxBytes, ReadBufferSize);
        const uint32_t n = Source.Read(std::span(tempUSBDataBuffer).first(request));
        status = StatusReadTooLarge;
        if (n >= ReadBufferSize || n > request)
            break;
        const int32_t s = static_cast<int32_t>(n / DeviceRate::Decimation);
        if (access.Count() + s >= TSampleBuffer::Capacity)
            break;
        // Keep byte 0 of each group of 16; an incomplete trailing group is dropped.
        std::span<uint8_t> samples = access.Samples().subspan(static_cast<size_t>(access.Count()));
        for (int32_t i = 0; i < s; ++i)
            samples[static_cast<size_t>(i)] =
                tempUSBDataBuffer[static_cast<size_t>(i) * DeviceRate::Decimation];
        access.SetCount(access.Count() + s);
        status = StatusOk;
        break;
    }
    case TSampleSourceStatus::Overrun:
        status = StatusReadTooLarge;
        break;
    case TSampleSourceStatus::Ended:
        // The samples held go to the main thread first; the error follows at the next step.
        if (access.Count() > 0)
            return;
        break;
    case TSampleSourceStatus::Failed:
        break;
    }

    LastStatus = status;
    if (status < 0)
        access.SetCount(status);
}
