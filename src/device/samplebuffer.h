#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

// The samples handed from the sampling thread to the processing cycle, with their count. A
// negative count is an error code from the sampling thread in place of samples, so the reader
// sees either samples or an error, never both.
//
// Threads: the sampling thread holds LockForWrite() for a whole read step; the main thread calls
// TakeAll(), Count() and Reset(). Nothing else is shared between the two threads.
class TSampleBuffer {
public:
    static constexpr int32_t Capacity = 0x40000;

    TSampleBuffer();

    // Exclusive access for the sampling thread, held while the guard lives.
    class TWriteAccess {
    public:
        int32_t Count() const { return Buffer->PortDataBufferCount; }
        void SetCount(int32_t count) { Buffer->PortDataBufferCount = count; }
        std::span<uint8_t> Samples() { return Buffer->PortDataBuffer; }

    private:
        friend class TSampleBuffer;
        explicit TWriteAccess(TSampleBuffer& buffer)
            : Lock(buffer.DataBufferCriticalSection), Buffer(&buffer) {}
        std::unique_lock<std::mutex> Lock;
        TSampleBuffer* Buffer = nullptr;
    };

    [[nodiscard]] TWriteAccess LockForWrite() { return TWriteAccess(*this); }

    // Main thread: a positive count copies that many samples into `out` and empties the buffer;
    // a negative count (an error) is returned as it is and consumes nothing; 0 leaves `out` empty.
    int32_t TakeAll(std::vector<uint8_t>& out);
    // Main thread: the count as it stands.
    int32_t Count() const;
    // Main thread: drops everything (count 0), clearing an error.
    void Reset();

private:
    mutable std::mutex DataBufferCriticalSection;
    std::vector<uint8_t> PortDataBuffer;
    int32_t PortDataBufferCount = 0;
};
