#pragma once

#include "datalog/datalogloadlistener.h"
#include "datalog/datalogmember.h"

#include <cstdint>

class TPinStateChangeLog;

// The pin state change log's members: its manager and chunks of 200,000 entries, and on load
// also the oldest single-member form.
class TDataLogPinStateChangeMembers : public TDataLogMemberProvider {
public:
    // Both must outlive the provider.
    TDataLogPinStateChangeMembers(TPinStateChangeLog& log, const TDataLogLoadListeners& listeners)
        : Log(log), Listeners(listeners) {}

    // A failed archive check resets the engine, which undoes what was read.
    TDataLogReadStage ReadStage() const override { return TDataLogReadStage::WhileArchiveIsChecked; }
    bool WriteMembers(TDataLogMemberWriter& writer) override;
    // Complete when the manager and every chunk were read.
    bool ReadMembers(TDataLogMemberReader& reader) override;

private:
    void ClearLog();
    bool ReadOldest(TDataLogMemberReader& reader);
    bool ReadChunked(TDataLogMemberReader& reader, bool& managerRead);
    // Appends entries first .. first + count - 1 of a chunk or member to the log, in order.
    void AppendEntries(std::uint32_t firstEntryNo, std::uint32_t lastEntryNo, const char* entries,
                       std::uint32_t firstInData);

    TPinStateChangeLog& Log;
    const TDataLogLoadListeners& Listeners;
    // Entry number the next appended entry must have; entries can only be appended in order.
    std::uint32_t NextEntryNo = 1;
};
