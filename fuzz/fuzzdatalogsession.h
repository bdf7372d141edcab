#pragma once

// The owners of data log members as the program has them (capture engine, pin state change log,
// sub counter, speech link, play memo, window documents), registered in the program's slots: what
// the data log target loads into and what its seeds are saved from.

#include "capture/datacapture.h"
#include "capture/datacaptureclock.h"
#include "core/statushistory.h"
#include "datalog/datalogenginemembers.h"
#include "datalog/datalogload.h"
#include "datalog/datalogsave.h"
#include "fuzzsupport.h"
#include "overlay/overlaypublisher.h"
#include "speechlink/boulinkdatalogmember.h"
#include "speechlink/boulinkservice.h"
#include "subcounter/subcounter.h"
#include "subcounter/subcounterdatalogmember.h"

#include <memory>
#include <vector>

namespace Fuzz {

class TDataLogSession {
public:
    TDataLogSession();
    TDataLogSession(const TDataLogSession&) = delete;
    TDataLogSession& operator=(const TDataLogSession&) = delete;

    // Loads a data log file as the program does (window places taken from the file).
    TDataLogLoadOutcome Load(const QString& path);
    // Saves every registered member, replacing the file.
    bool Save(const QString& path);

    TDataCapture& Engine() { return CaptureEngine; }
    // The overlay's view of the engine: building its state reads the whole session.
    TOverlayPublisher& Overlay() { return OverlayPublisher; }

private:
    TQuietMessages Messages;
    TAppStatus Status;
    TSampleDataCaptureClock Clock{46023.0};
    TDataCapture CaptureEngine{Messages, Status};
    TDataLogEngineMembers Members{CaptureEngine};
    TSubCounter SubCounter;
    TAppStatus SubCounterStatus;
    TSubCounterDataLogMember SubCounterMember{SubCounter, &SubCounterStatus};
    TBouLinkService SpeechLink{Status, Messages};
    TBouLinkDataLogMember SpeechLinkMember{SpeechLink};
    QString PlayMemo;
    std::unique_ptr<TDataLogSimpleMember> PlayMemoMember;
    std::vector<std::unique_ptr<TDataLogSimpleMember>> WindowDocuments;
    TOverlayPublisher OverlayPublisher{CaptureEngine};
};

} // namespace Fuzz
