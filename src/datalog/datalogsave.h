#pragma once

#include "datalog/datalogregistry.h"

#include <QString>

class TDataLogProgress;
class TMessagePresenter;

// What happens when the file exists: the user is asked ("同名ファイルが存在"), or it is replaced
// without a question (the command line). Either way the previous file is kept as ".old".
enum class TDataLogOverwrite { AskUser, Replace };

enum class TDataLogSaveOutcome { Written, Cancelled, Failed };

struct TDataLogSaveResult {
    TDataLogSaveOutcome Outcome = TDataLogSaveOutcome::Failed;
    QString Error;
};

struct TDataLogSaveRequest {
    QString Path;
    QString FileMemo;
    TDataLogOverwrite Overwrite = TDataLogOverwrite::AskUser;
    // The save stamp (a TDateTime) written into every manager and chunk.
    double SaveStamp = 0.0;
};

// Saves every registered owner's members as a data log file. The archive is written to a
// temporary file beside the target and renamed into place only when complete; the file it
// replaces is kept as ".old". Progress texts go to progress (may be null); messages answers the
// overwrite question (may be null with TDataLogOverwrite::Replace).
TDataLogSaveResult SaveDataLogFile(const TDataLogMemberRegistry& registry, const TDataLogSaveRequest& request,
                                   TMessagePresenter* messages, TDataLogProgress* progress);
