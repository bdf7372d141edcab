#pragma once

#include "device/ftdilibrary.h"
#include "device/functionthread.h"
#include "device/samplesource.h"
#include "device/usbbytering.h"

#include <atomic>
#include <memory>
#include <vector>

// An opened FT245RL in bit-bang mode. The chip's own receive buffer lasts only milliseconds, so
// a USB reader thread reads continuously into a ring that plays the vendor driver's queue; the
// sampling thread takes from the ring. A read error ends the reader and makes the status query
// fail; a full ring reports an overrun.
// Threads: constructed and destroyed by the main thread; GetStatus() and Read() by the sampling
// thread; the reader thread only calls ftdi_read_data and fills the ring.
class TFtdiSampleSource : public TSampleSource {
public:
    // Bytes asked of ftdi_read_data at a time.
    static constexpr int ReadChunkSize = 4096;

    // Takes over `context`, opened and configured, and starts the reader thread.
    TFtdiSampleSource(const TFtdiFunctions& functions, ftdi_context* context);
    // Stops the reader thread, then closes and frees the device.
    ~TFtdiSampleSource() override;

    TFtdiSampleSource(const TFtdiSampleSource&) = delete;
    TFtdiSampleSource& operator=(const TFtdiSampleSource&) = delete;

    TSampleSourceStatus GetStatus(uint32_t& rxBytes) override;
    uint32_t Read(std::span<uint8_t> out) override;

    // The library's error code of the failed read, 0 while reading works.
    int ReadErrorCode() const { return Ring.ErrorCode(); }

private:
    void ReaderLoop();

    TFtdiFunctions Functions;
    ftdi_context* Context = nullptr;
    TUsbByteRing Ring;
    std::vector<uint8_t> Chunk;
    std::atomic<bool> StopReader = false;
    std::unique_ptr<TFunctionThread> Reader;
};
