#pragma once

#include "capture/chunkedstore.h"
#include "capture/countervalues.h"
#include "capture/logrecords.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

// The games log, the bonus log and the games memos with their positions. The logs can hold a
// million games, so their storage is allocated in fixed chunks as far as rows are written (no
// row is ever copied when the log grows) and is given back by Clear: rows that were never
// written read as zero rows, memos that were never set as empty texts.
class TCaptureLogs {
public:
    // Indexes 0 .. capacity - 1.
    static constexpr std::int32_t GamesLogDataCapacity = 1'010'001;
    static constexpr std::int32_t BonusLogDataCapacity = 260'001;
    static constexpr std::int32_t GamesMemoCapacity = 1'000'000;

    // Capture stops once GamesLogDataCount passes this; the game that passes it is still logged.
    static constexpr std::int32_t GamesLogDataCaptureLimitCount = 1'000'000;
    // Capture stops once BonusLogDataCount passes this. One pin change writes at most four
    // bonus rows (a start or an end per signal type) and each row clears the header of the row
    // after it, so a count at the limit still leaves room for the whole change.
    static constexpr std::int32_t BonusLogDataCaptureLimitCount = BonusLogDataCapacity - 1 - 4;

    // Rows per storage chunk: 16,384 games rows are about 3.9 MB, 4,096 bonus rows about 1.6 MB.
    static constexpr std::size_t GamesRowsPerChunk = 16'384;
    static constexpr std::size_t BonusRowsPerChunk = 4'096;
    static constexpr std::size_t MemosPerChunk = 16'384;

    TCaptureLogs();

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
    // The row at index for writing, allocating storage for it; nullptr outside the log.
    TGamesLogData_New_c1* GamesLogDataForWrite(std::int32_t index);
    TBonusLogData* BonusLogDataForWrite(std::int32_t index);

    // Copy rows stored byte for byte (as data log files hold them) into the log from row first on,
    // a chunk of storage at a time; rows past the capacity are dropped. Return how many were copied.
    std::int32_t CopyGamesLogRows(std::int32_t first, QByteArrayView rows);
    std::int32_t CopyBonusLogRows(std::int32_t first, QByteArrayView rows);

    // The memo of one game; empty when none was set or the index is outside the memos.
    const QString& GamesMemo(std::int32_t index) const;
    // Replaces the memo of one game; false when the index is outside the memos.
    bool SetGamesMemo(std::int32_t index, const QString& text);

    // Empties both logs and all memos and gives their storage back: counts 0, no open bonus.
    void Clear();

    // Bytes held by rows and memo slots (not the memo texts themselves).
    std::size_t StorageBytes() const;

private:
    using TGamesRowStore = TChunkedStore<TGamesLogData_New_c1, GamesRowsPerChunk>;
    using TBonusRowStore = TChunkedStore<TBonusLogData, BonusRowsPerChunk>;
    // A loaded session writes a million rows: their storage must need no clearing pass first.
    static_assert(TGamesRowStore::ChunksFromFreshPages && TBonusRowStore::ChunksFromFreshPages);

    TGamesRowStore GamesRows;
    TBonusRowStore BonusRows;
    TChunkedStore<QString, MemosPerChunk> GamesMemoTexts;
};
