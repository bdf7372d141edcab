#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// A stream of kept samples (one byte each, bit k = pin k+1, 1 = line high = OFF), produced
// without regard to time: the simulated machine, a recording.
class TKeptSampleGenerator {
public:
    virtual ~TKeptSampleGenerator() = default;

    // Writes the next samples into `out`; returns how many. Fewer than out.size() means the
    // stream has ended.
    virtual size_t Generate(std::span<uint8_t> out) = 0;
};
