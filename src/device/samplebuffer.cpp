/*
 * A fixed-capacity byte buffer guarded by a mutex. Each method holds DataBufferCriticalSection, so
 * TakeAll()'s copy and its reset of the count happen as one step.
 */
#include "device/samplebuffer.h"

TSampleBuffer::TSampleBuffer() : PortDataBuffer(Capacity, 0) {}

int32_t TSampleBuffer::TakeAll(std::vector<uint8_t>& out) {
    const std::scoped_lock lock(DataBufferCriticalSection);
    const int32_t count = PortDataBufferCount;
    if (count > 0) {
        out.assign(PortDataBuffer.begin(), PortDataBuffer.begin() + count);
        PortDataBufferCount = 0;
    } else {
        out.clear();
    }
    return count;
}

int32_t TSampleBuffer::Count() const {
    const std::scoped_lock lock(DataBufferCriticalSection);
    return PortDataBufferCount;
}

void TSampleBuffer::Reset() {
    const std::scoped_lock lock(DataBufferCriticalSection);
    PortDataBufferCount = 0;
}
