#pragma once

#include <cstdint>
#include <span>

// What the status query of a sample source reports besides the byte count.
enum class TSampleSourceStatus : int {
    Ok = 0,
    Failed,  // the device broke or was unplugged
    Overrun, // bytes were lost because nobody took them in time
    // The device went away after every byte it delivered had been read: the samples read before
    // are kept, unlike with Failed.
    Ended,
};

// An opened source of raw pin bytes, shaped like the vendor driver's receive queue: the sampling
// thread asks how many bytes wait, then reads them. Each byte is one sample of the eight lines
// (bit k = pin k+1, 1 = line high = OFF), at 16 times the engine's rate.
// Both functions are called only by the sampling thread. Destroying the source closes the device.
class TSampleSource {
public:
    virtual ~TSampleSource() = default;

    // The number of bytes waiting.
    virtual TSampleSourceStatus GetStatus(uint32_t& rxBytes) = 0;
    // Moves up to out.size() waiting bytes into `out`; returns how many it moved.
    virtual uint32_t Read(std::span<uint8_t> out) = 0;
    // Samples the device reports lost on its way (and stood in for) since it was opened. Any thread.
    virtual uint64_t SkippedSamples() const { return 0; }
};
