#pragma once

#include "datalog/datalogcapturemembers.h"
#include "datalog/datalogloadlistener.h"
#include "datalog/datalogpinmembers.h"
#include "datalog/datalogregistry.h"

class TDataCapture;

// The data log members of a capture engine (its counters and logs, and its pin state change log)
// registered in a registry of their own, with the load listeners they report to. Other owners
// register their members in the same registry.
class TDataLogEngineMembers {
public:
    explicit TDataLogEngineMembers(TDataCapture& engine);
    TDataLogEngineMembers(const TDataLogEngineMembers&) = delete;
    TDataLogEngineMembers& operator=(const TDataLogEngineMembers&) = delete;

    TDataLogLoadListeners Listeners;
    TDataLogMemberRegistry Registry;

private:
    TDataLogCaptureMembers CaptureMembers;
    TDataLogPinStateChangeMembers PinStateChangeMembers;
};
