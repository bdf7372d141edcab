#pragma once

#include "datalog/datalogloadlistener.h"
#include "datalog/datalogmember.h"

#include <QByteArrayView>

#include <cstdint>

class TDataCapture;
class TDataCaptureRestore;

// The capture engine's pin state change log as members: its manager and chunks of 200,000
// entries, and on load also the oldest single-member form. Loading puts the entries back through a
// restore of the engine.
class TDataLogPinStateChangeMembers : public TDataLogMemberProvider {
public:
    // Both must outlive the provider.
    TDataLogPinStateChangeMembers(TDataCapture& engine, const TDataLogLoadListeners& listeners)
        : Engine(engine), Listeners(listeners) {}

    // A failed archive check resets the engine, which undoes what was read.
    TDataLogReadStage ReadStage() const override { return TDataLogReadStage::WhileArchiveIsChecked; }
    bool ReadsMember(const QString& name) const override;
    bool WriteMembers(TDataLogMemberWriter& writer) override;
    // Complete when the manager and every chunk were read.
    bool ReadMembers(TDataLogMemberReader& reader) override;

private:
    void ClearLog(TDataCaptureRestore& restore);
    bool ReadOldest(TDataLogMemberReader& reader, TDataCaptureRestore& restore);
    bool ReadChunked(TDataLogMemberReader& reader, TDataCaptureRestore& restore, bool& managerRead);
    // Appends entries firstEntryNo .. lastEntryNo of a chunk or member, whose entries start with
    // entry firstInData, to the log in order.
    void AppendEntries(TDataCaptureRestore& restore, std::uint32_t firstEntryNo, std::uint32_t lastEntryNo,
                       QByteArrayView entries, std::uint32_t firstInData);

    TDataCapture& Engine;
    const TDataLogLoadListeners& Listeners;
    // Entry number the next appended entry must have; entries can only be appended in order.
    std::uint32_t NextEntryNo = 1;
};
