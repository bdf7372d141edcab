#pragma once

#include "device/functionthread.h"
#include "device/samplesource.h"
#include "device/serialboardport.h"
#include "device/usbbytering.h"

#include <QString>

#include <atomic>
#include <future>
#include <memory>

// A sampler board streaming over a serial port. A reader thread owns the port from opening to
// closing: it checks that the board is the one asked for, starts the stream, takes the frames
// apart and puts each sample into a ring sixteen times, as the FT245RL's raw bytes would come.
// When the port breaks or the board falls silent, the samples already received are still handed
// out; then the source reports that it has ended.
// Threads: constructed and destroyed by the main thread; GetStatus(), Read() by the sampling
// thread; SkippedSamples() by any.
class TSerialSampleSource : public TSampleSource {
public:
    // About seven seconds of samples, and less than one read of the sampling thread.
    static constexpr uint32_t RingCapacity = 1u << 17;

    enum class TStartResult { Started, OpenFailed, PermissionDenied, NoAnswer, OtherBoard };

    TSerialSampleSource(const QString& path, const QString& expectedId, const TSerialBoardTiming& timing);
    // Stops the stream, closes the port and ends the reader thread.
    ~TSerialSampleSource() override;

    TSerialSampleSource(const TSerialSampleSource&) = delete;
    TSerialSampleSource& operator=(const TSerialSampleSource&) = delete;

    // Opens the port and starts the stream; waits until that has worked or failed.
    TStartResult Start();
    // The port's own words on a failed start.
    QString StartErrorText() const;

    TSampleSourceStatus GetStatus(uint32_t& rxBytes) override;
    uint32_t Read(std::span<uint8_t> out) override;
    uint64_t SkippedSamples() const override { return Skipped.load(std::memory_order_relaxed); }

private:
    void ReaderLoop();

    QString PortPath;
    QString ExpectedId;
    TSerialBoardTiming Timing;
    TUsbByteRing Ring;
    std::atomic<bool> StopReader = false;
    std::atomic<bool> Ended = false;
    std::atomic<uint64_t> Skipped = 0;
    std::promise<TStartResult> StartPromise;
    QString StartError; // written by the reader before it fulfils the promise
    std::unique_ptr<TFunctionThread> Reader;
};
