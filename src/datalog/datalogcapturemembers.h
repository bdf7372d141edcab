#pragma once

#include "datalog/datalogloadlistener.h"
#include "datalog/datalogmember.h"

#include <cstdint>

class TDataCapture;
class TDataCaptureRestore;

// The capture engine's members: the machine configuration file in use, the games log with its
// memos, the bonus log and the status snapshot. Loading puts them back through a restore of the
// engine (whose logs and records the load's data reset emptied) and rebuilds the coin chart, the
// payout count and the hit zones through the listeners.
class TDataLogCaptureMembers : public TDataLogMemberProvider {
public:
    // Both must outlive the provider.
    TDataLogCaptureMembers(TDataCapture& engine, const TDataLogLoadListeners& listeners)
        : Engine(engine), Listeners(listeners) {}

    // A failed archive check resets the engine, which undoes what was read.
    TDataLogReadStage ReadStage() const override { return TDataLogReadStage::WhileArchiveIsChecked; }
    bool ReadsMember(const QString& name) const override;
    bool WriteMembers(TDataLogMemberWriter& writer) override;
    // Complete when the games log manager and chunks, the games memo, the bonus log manager and
    // chunks and the status were all read.
    bool ReadMembers(TDataLogMemberReader& reader) override;

    // The coin chart's skip count while it takes the points of a loaded games log.
    static std::int32_t ChartSkipCount(std::int32_t gamesLogDataCount);

private:
    struct TLogMarks {
        bool Manager = false;
        bool Chunks = false;
    };

    bool WriteGamesLog(TDataLogMemberWriter& writer);
    bool WriteBonusLog(TDataLogMemberWriter& writer);
    bool WriteStatus(TDataLogMemberWriter& writer);

    TLogMarks ReadOldestGamesLog(TDataLogMemberReader& reader, TDataCaptureRestore& restore);
    TLogMarks ReadGamesLog(TDataLogMemberReader& reader, TDataCaptureRestore& restore, TLogMarks marks);
    void RebuildFromGamesLog(TDataLogMemberReader& reader);
    bool ReadGamesMemo(TDataLogMemberReader& reader, TDataCaptureRestore& restore);
    TLogMarks ReadOldestBonusLog(TDataLogMemberReader& reader, TDataCaptureRestore& restore);
    TLogMarks ReadBonusLog(TDataLogMemberReader& reader, TDataCaptureRestore& restore, TLogMarks marks);
    bool ReadStatus(TDataLogMemberReader& reader, TDataCaptureRestore& restore);

    TDataCapture& Engine;
    const TDataLogLoadListeners& Listeners;
};
