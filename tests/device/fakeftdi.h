#pragma once

#include "device/ftdilibrary.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

// libftdi1 as a table of fake functions, for testing the interface code without hardware. The
// functions act on the one fake installed with Install(); they record each call.
class TFakeFtdi {
public:
    struct TDevice {
        int StringsResult = 0;
        std::string Description;
        std::string Serial;
    };

    TFakeFtdi();
    ~TFakeFtdi();
    TFakeFtdi(const TFakeFtdi&) = delete;
    TFakeFtdi& operator=(const TFakeFtdi&) = delete;

    static TFtdiFunctions Table();

    // Bytes the next ftdi_read_data calls return, one call per entry.
    void PushRead(std::vector<uint8_t> bytes);
    // After the scripted reads, ftdi_read_data returns this (0: no data; negative: an error).
    void SetReadResultWhenEmpty(int result);

    std::vector<std::string> Calls() const;
    // The calls without the reads (the reader thread polls an unknown number of times).
    std::vector<std::string> CallsWithoutReads() const;
    void Record(std::string call);

    int FindAllResult = -1; // -1: the number of devices
    std::vector<TDevice> Devices;
    int OpenResult = 0;
    // What the set-up calls return (0: done; negative: the library's error code).
    int ResetResult = 0;
    int LatencyResult = 0;
    int BitmodeResult = 0;
    int BaudrateResult = 0;
    bool NewFails = false;
    int LiveContexts = 0;

    // Called by the fake functions.
    int Read(unsigned char* buffer, int size);

    static TFakeFtdi* Current;

private:
    mutable std::mutex Mutex;
    std::vector<std::string> CallLog;
    std::deque<std::vector<uint8_t>> Reads;
    int ReadResultWhenEmpty = 0;
};
