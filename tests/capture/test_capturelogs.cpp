/*
 * Exercises TCaptureLogs, which keeps games rows, bonus rows and per-game memos behind
 * index-checked accessors. Reads at an unwritten or out-of-range index give an all-zero row or an
 * empty memo. The ForWrite calls and SetGamesMemo refuse such indices by returning null or false.
 * Clear resets the counts, the open bonus start index, every row and every memo. StorageBytes
 * shows that games rows are allocated one chunk of GamesRowsPerChunk rows at a time, and only for
 * chunks that are written.
 */
#include "capture/capturelogs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Compares raw bytes with a value-initialised record, so a row counts as empty only when no field
// was written.
template <typename T> bool IsZero(const T& record) {
    const T zero{};
    return std::memcmp(&record, &zero, sizeof(T)) == 0;
}

TEST(CaptureLogsTest, RowsNotWrittenReadAsZeroRows) {
    TCaptureLogs logs;
    TGamesLogData_New_c1* row = logs.GamesLogDataForWrite(10);
    ASSERT_NE(row, nullptr);
    row->PinData = 0xFE;

    EXPECT_EQ(logs.GamesLogData(10).PinData, 0xFE);
    // Rows 9 and 11 show that a write touches only its own row. Indices -1 and the capacity show
    // that reads out of range give a zero row instead of failing.
    for (const std::int32_t index : {0, 9, 11, -1, TCaptureLogs::GamesLogDataCapacity}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(IsZero(logs.GamesLogData(index)));
    }
    EXPECT_TRUE(IsZero(logs.BonusLogData(0)));
    EXPECT_TRUE(IsZero(logs.BonusLogData(-1)));
}

TEST(CaptureLogsTest, WritingOutsideTheLogsIsRefused) {
    TCaptureLogs logs;

    EXPECT_EQ(logs.GamesLogDataForWrite(-1), nullptr);
    EXPECT_EQ(logs.GamesLogDataForWrite(TCaptureLogs::GamesLogDataCapacity), nullptr);
    EXPECT_EQ(logs.BonusLogDataForWrite(-1), nullptr);
    EXPECT_EQ(logs.BonusLogDataForWrite(TCaptureLogs::BonusLogDataCapacity), nullptr);
    EXPECT_FALSE(logs.SetGamesMemo(-1, QStringLiteral("x")));
    EXPECT_FALSE(logs.SetGamesMemo(TCaptureLogs::GamesMemoCapacity, QStringLiteral("x")));
    EXPECT_TRUE(logs.GamesMemo(TCaptureLogs::GamesMemoCapacity).isEmpty());
}

TEST(CaptureLogsTest, MemosAreKeptPerGame) {
    TCaptureLogs logs;

    EXPECT_TRUE(logs.SetGamesMemo(TCaptureLogs::GamesMemoCapacity - 1, QStringLiteral("最後")));
    EXPECT_TRUE(logs.SetGamesMemo(12, QStringLiteral("BIG(開始)")));

    EXPECT_EQ(logs.GamesMemo(12), QStringLiteral("BIG(開始)"));
    EXPECT_EQ(logs.GamesMemo(TCaptureLogs::GamesMemoCapacity - 1), QStringLiteral("最後"));
    EXPECT_TRUE(logs.GamesMemo(11).isEmpty());
}

TEST(CaptureLogsTest, ClearEmptiesEverything) {
    TCaptureLogs logs;
    logs.GamesLogDataForWrite(4)->PinData = 0xFE;
    logs.BonusLogDataForWrite(2)->LogIndex = 2;
    logs.SetGamesMemo(4, QStringLiteral("memo"));
    // These are public fields set directly, so Clear has to reset them itself, putting the start
    // index back to -1 rather than 0.
    logs.GamesLogDataCount = 4;
    logs.BonusLogDataCount = 2;
    logs.BonusLog_StartIndex.BonusART_StartIndex = 2;

    logs.Clear();

    EXPECT_EQ(logs.GamesLogDataCount, 0);
    EXPECT_EQ(logs.BonusLogDataCount, 0);
    EXPECT_EQ(logs.BonusLog_StartIndex.BonusART_StartIndex, -1);
    EXPECT_TRUE(IsZero(logs.GamesLogData(4)));
    EXPECT_TRUE(IsZero(logs.BonusLogData(2)));
    EXPECT_TRUE(logs.GamesMemo(4).isEmpty());
}

TEST(CaptureLogsTest, StorageGrowsInChunksAsRowsAreWritten) {
    TCaptureLogs logs;
    EXPECT_EQ(logs.StorageBytes(), 0u);

    TGamesLogData_New_c1* first = logs.GamesLogDataForWrite(0);
    const std::size_t oneChunk = logs.StorageBytes();
    // The first write allocates exactly one chunk, and the other rows of that chunk then cost
    // nothing more.
    EXPECT_EQ(oneChunk, TCaptureLogs::GamesRowsPerChunk * sizeof(TGamesLogData_New_c1));
    for (std::int32_t i = 1; i < static_cast<std::int32_t>(TCaptureLogs::GamesRowsPerChunk); ++i)
        logs.GamesLogDataForWrite(i);
    EXPECT_EQ(logs.StorageBytes(), oneChunk);

    // A row far out costs one more chunk, and rows already written stay where they are.
    first->PinData = 0xFD;
    logs.GamesLogDataForWrite(TCaptureLogs::GamesLogDataCapacity - 1)->PinData = 0xFE;
    EXPECT_EQ(logs.StorageBytes(), 2 * oneChunk);
    EXPECT_EQ(logs.GamesLogDataForWrite(0), first);
    EXPECT_EQ(logs.GamesLogData(0).PinData, 0xFD);
    EXPECT_EQ(logs.GamesLogData(TCaptureLogs::GamesLogDataCapacity - 1).PinData, 0xFE);
    // Row Capacity-2 shares the new chunk with the last row and still reads zero, so a freshly
    // added chunk starts empty.
    EXPECT_TRUE(IsZero(logs.GamesLogData(TCaptureLogs::GamesLogDataCapacity - 2)));

    logs.Clear();
    EXPECT_EQ(logs.StorageBytes(), 0u);
}

TEST(CaptureLogsTest, ClearingAMemoThatWasNeverSetAllocatesNothing) {
    TCaptureLogs logs;

    // Clearing a memo that was never set at an in-range index succeeds without allocating, since
    // there is nothing to store.
    EXPECT_TRUE(logs.SetGamesMemo(500'000, QString()));

    EXPECT_EQ(logs.StorageBytes(), 0u);
}

} // namespace
