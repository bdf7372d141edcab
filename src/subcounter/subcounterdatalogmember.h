#pragma once

#include "datalog/datalogmember.h"

class TAppStatus;
class TSubCounter;

// The sub counter's members of data log files and backups: "SubCounter.data" (its settings
// document; the periodic backup writes the copy kept since the last settings change) and
// "SubCounterStatus.data" (the counters' values and running automatic counts). A load without a
// usable "SubCounter.data" is incomplete; the status member is read when it is there.
class TSubCounterDataLogMember : public TDataLogMemberProvider {
public:
    // Both must outlive the member; status may be null.
    TSubCounterDataLogMember(TSubCounter& counter, TAppStatus* status);

    bool ReadsMember(const QString& name) const override;
    bool WriteMembers(TDataLogMemberWriter& writer) override;
    bool ReadMembers(TDataLogMemberReader& reader) override;

private:
    TSubCounter& Counter;
    TAppStatus* Status = nullptr;
};
