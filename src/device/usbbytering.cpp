/*
 * A one-producer, one-consumer byte ring that keeps two ever-growing 64-bit totals instead of head
 * and tail indexes: the fill is their difference and each position is a total modulo the capacity,
 * so full and empty never look alike.
 */
#include "device/usbbytering.h"

#include <algorithm>
#include <cstring>

// At least 1 byte, so the modulo in Put() and Take() never divides by zero.
TUsbByteRing::TUsbByteRing(uint32_t capacity) : Data(std::max<uint32_t>(capacity, 1), 0) {}

void TUsbByteRing::Put(std::span<const uint8_t> bytes) {
    if (bytes.empty())
        return;
    const uint64_t written = Written.load(std::memory_order_relaxed);
    // The acquire pairs with Take()'s release, so the consumer has finished copying out before its
    // space is reused.
    const uint64_t fill = written - ReadTotal.load(std::memory_order_acquire);
    if (fill + bytes.size() > Data.size()) {
        OverrunFlag.store(true, std::memory_order_release);
        return;
    }
    const size_t start = static_cast<size_t>(written % Data.size());
    const size_t first = std::min(bytes.size(), Data.size() - start);
    std::memcpy(Data.data() + start, bytes.data(), first);
    // Copies nothing unless the bytes wrap past the buffer's end.
    std::memcpy(Data.data(), bytes.data() + first, bytes.size() - first);
    Written.store(written + bytes.size(), std::memory_order_release);
}

void TUsbByteRing::SetError(int code) {
    // A code of 0 is stored as -1 so that ErrorCode() is non-zero after any failure.
    Error.store(code == 0 ? -1 : code, std::memory_order_release);
}

uint32_t TUsbByteRing::Available() const {
    return static_cast<uint32_t>(Written.load(std::memory_order_acquire) -
                                 ReadTotal.load(std::memory_order_relaxed));
}

uint32_t TUsbByteRing::Take(std::span<uint8_t> out) {
    const uint64_t readTotal = ReadTotal.load(std::memory_order_relaxed);
    const uint64_t fill = Written.load(std::memory_order_acquire) - readTotal;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(fill, out.size()));
    if (count == 0)
        return 0;
    const size_t start = static_cast<size_t>(readTotal % Data.size());
    const size_t first = std::min(count, Data.size() - start);
    std::memcpy(out.data(), Data.data() + start, first);
    std::memcpy(out.data() + first, Data.data(), count - first);
    ReadTotal.store(readTotal + count, std::memory_order_release);
    return static_cast<uint32_t>(count);
}
