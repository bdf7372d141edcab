#pragma once

#include "capture/capturesignalsetup.h"
#include "core/tdatetime.h"

#include <cstdint>

// Where the engine takes "now" for the rows it writes. SampleIndex is the number of samples the
// engine had processed before the one being handled, so a replay can run on a virtual clock.
class TDataCaptureClock {
public:
    virtual ~TDataCaptureClock() = default;
    // Day count from 1899-12-30 (TDateTime).
    virtual double Now(std::int64_t SampleIndex) const = 0;
};

// The wall clock.
class TSystemDataCaptureClock : public TDataCaptureClock {
public:
    double Now(std::int64_t /*SampleIndex*/) const override { return TDateTimeConv::Now(); }
};

// A start time plus the sample index at the device's sample rate: the same on every run.
class TSampleDataCaptureClock : public TDataCaptureClock {
public:
    explicit TSampleDataCaptureClock(double startDateTime) : StartDateTime(startDateTime) {}
    double Now(std::int64_t SampleIndex) const override {
        return StartDateTime + static_cast<double>(SampleIndex) / SamplesPerSecond / SecondsPerDay;
    }

private:
    static constexpr double SecondsPerDay = 86400.0;
    double StartDateTime = 0.0;
};
