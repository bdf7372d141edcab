#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

// The receive queue that the vendor driver keeps for the chip: the USB reader thread puts bytes
// in as they arrive, the sampling thread takes them out every poll. Lock-free with one producer
// and one consumer, so the sampling thread holds no second lock while it reads.
//
// Threads: Put(), SetError() by the USB reader thread; Available(), Take(), Overrun(),
// ErrorCode() by the sampling thread.
class TUsbByteRing {
public:
    // The driver's read buffer size.
    static constexpr uint32_t DefaultCapacity = 65536;

    explicit TUsbByteRing(uint32_t capacity = DefaultCapacity);

    // Appends all of `bytes`, or, when they do not fit, none of them and marks the ring overrun
    // (bytes were lost, so the stream has a gap from here on).
    void Put(std::span<const uint8_t> bytes);
    // Marks the ring failed with the library's error code (reading from the device failed).
    void SetError(int code);

    uint32_t Available() const;
    // Moves up to out.size() bytes out; returns how many.
    uint32_t Take(std::span<uint8_t> out);

    bool Overrun() const { return OverrunFlag.load(std::memory_order_acquire); }
    // 0 while reading works.
    int ErrorCode() const { return Error.load(std::memory_order_acquire); }
    uint32_t Capacity() const { return static_cast<uint32_t>(Data.size()); }

private:
    std::vector<uint8_t> Data;
    // Total bytes ever put in and taken out; their difference is the fill.
    std::atomic<uint64_t> Written = 0;
    std::atomic<uint64_t> ReadTotal = 0;
    std::atomic<bool> OverrunFlag = false;
    std::atomic<int> Error = 0;
};
