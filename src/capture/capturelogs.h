#pragma once

#include "capture/countervalues.h"
#include "capture/logrecords.h"

#include <QString>

#include <cstdint>
#include <vector>

// The games log, the bonus log and the games memos with their positions. The logs can hold a
// million games, so storage grows only as far as rows are written and is released by Clear:
// rows that were never written read as zero rows, memos that were never set as empty texts.
class TCaptureLogs {
public:
    // Indexes 0 .. capacity - 1.
    static constexpr std::int32_t GamesLogDataCapacity = 1'010'001;
    static constexpr std::int32_t BonusLogDataCapacity = 260'001;
    static constexpr std::int32_t GamesMemoCapacity = 1'000'000;

    // Number of game starts so far: the index of the current, partly filled games row.
    std::int32_t GamesLogDataCount = 0;
    // Number of bonus rows written.
    std::int32_t BonusLogDataCount = 0;
    TBonusLog_StartIndexs BonusLog_StartIndex;

    static bool IsGamesLogIndex(std::int32_t index) { return index >= 0 && index < GamesLogDataCapacity; }
    static bool IsBonusLogIndex(std::int32_t index) { return index >= 0 && index < BonusLogDataCapacity; }
    static bool IsGamesMemoIndex(std::int32_t index) { return index >= 0 && index < GamesMemoCapacity; }

    // The row at index; a zero row for rows not written yet and for indexes outside the log.
    const TGamesLogData_New_c1& GamesLogData(std::int32_t index) const;
    const TBonusLogData& BonusLogData(std::int32_t index) const;
    // The row at index for writing, growing the storage up to it; nullptr outside the log.
    TGamesLogData_New_c1* GamesLogDataForWrite(std::int32_t index);
    TBonusLogData* BonusLogDataForWrite(std::int32_t index);

    // The memo of one game; empty when none was set or the index is outside the memos.
    const QString& GamesMemo(std::int32_t index) const;
    // Replaces the memo of one game; false when the index is outside the memos.
    bool SetGamesMemo(std::int32_t index, const QString& text);

    // Empties both logs and all memos and gives their storage back: counts 0, no open bonus.
    void Clear();

private:
    std::vector<TGamesLogData_New_c1> GamesRows;
    std::vector<TBonusLogData> BonusRows;
    std::vector<QString> GamesMemoTexts;
};
