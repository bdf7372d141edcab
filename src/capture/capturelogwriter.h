#pragma once

#include "capture/datacapturecore.h"

#include <QString>

#include <cstdint>

// Whether a bonus end row also writes its judgement word into the bonus's start row (a bonus
// judged by its coins learns its counter only at the end).
enum class TBonusEndStartRowStatus { Keep, Overwrite };

// Writes the rows of the games log and the bonus log and the bonus texts of the games memo from
// the engine's live state. Main thread only.
class TCaptureLogWriter {
public:
    explicit TCaptureLogWriter(TDataCaptureCore& core) : Core(core) {}

    // Finishes the current games row at a game start and makes the next row current: writes
    // the row, tells the receivers, advances GamesLogDataCount, prepares the new row and zeroes
    // the per-game counters. False (nothing written) when the games log is past its limit.
    bool AppendGamesLogRow();

    // Writes the start row of a bonus of signalType (TBonusSignalType). A non-empty memoText is
    // added to the games memo first. False (nothing written) when the bonus log is full.
    bool AppendBonusStartRow(int signalType, const QString& memoText);
    // Writes the end row of the open bonus of signalType and links it with its start row.
    bool AppendBonusEndRow(int signalType, const QString& memoText, TBonusEndStartRowStatus startRowStatus);

    // Adds a bonus text to the memo of game NowAllStartGames. False when that game has no memo
    // slot (the last game a full log can hold has none).
    bool GamesLogMemo_AddBonusText(std::int32_t NowAllStartGames, const QString& AddText);

private:
    // The counters, pin words and flag words of a row as they stand now.
    void FillGamesLogCounters(TGamesLogData_New_c1& row) const;
    // Writes the parts of bonus row n that start and end rows share; nullptr when it has no room.
    TBonusLogData* WriteBonusRowHeader(std::int32_t n, int signalType);
    void FillBonusRowState(TBonusLogData& row) const;

    TDataCaptureCore& Core;
};
