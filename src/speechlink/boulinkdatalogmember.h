#pragma once

#include "datalog/datalogmember.h"

class TBouLinkService;

// The speech link's member "BouLink.data" of data log files and backups: its settings document
// with the link state. Loading restores the announcement rules only; the connection settings and
// the link state stay this computer's. The member does not count towards a complete load.
class TBouLinkDataLogMember : public TDataLogSimpleMember {
public:
    // The service must outlive the member.
    explicit TBouLinkDataLogMember(TBouLinkService& service);
};
