#pragma once

#include "capture/datacapture.h"
#include "core/statushistory.h"
#include "datalog/datalogenginemembers.h"
#include "datalog/datalogload.h"
#include "datalog/datalogsave.h"
#include "datalog/session/datalogsessionmembers.h"
#include "subcounter/subcounter.h"

class TDataLogProgress;
class TMessagePresenter;

// A session without windows or devices: a capture engine, a sub counter with its default
// settings, and every owner's data log members as TDataLogSessionMembers registers them. The
// command-line tool loads and saves through it, and a dry read loads a file into one to learn
// what a load into the program's session would make of it.
class TDataLogHeadlessSession {
public:
    // The messages take the engine's dialogs; they must outlive the session.
    explicit TDataLogHeadlessSession(TMessagePresenter& messages);
    TDataLogHeadlessSession(const TDataLogHeadlessSession&) = delete;
    TDataLogHeadlessSession& operator=(const TDataLogHeadlessSession&) = delete;

    TDataCapture& Engine() { return CaptureEngine; }
    const TDataCapture& Engine() const { return CaptureEngine; }
    TSubCounter& SubCounter() { return Counter; }
    const TSubCounter& SubCounter() const { return Counter; }
    const TDataLogMemberRegistry& Registry() const { return EngineMembers.Registry; }
    const TDataLogSessionMembers& Members() const { return SessionMembers; }

    // Resets the session and loads the file into it (LoadDataLogFile).
    TDataLogLoadResult Load(const QString& path, TDataLogProgress* progress = nullptr);
    // Saves the session, replacing an existing file (kept as ".old") without a question.
    TDataLogSaveResult Save(const QString& path, const QString& fileMemo, double saveStamp);

private:
    TAppStatus Status;
    TDataCapture CaptureEngine;
    TDataLogEngineMembers EngineMembers;
    TSubCounter Counter;
    TDataLogSessionMembers SessionMembers;
};

// Loads the file into a headless session of its own and drops it: the outcome a load into the
// program's session would have, while that session stays as it is.
TDataLogLoadResult DryReadDataLogFile(const QString& path, TDataLogProgress* progress);
