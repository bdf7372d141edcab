/*
 * Unit tests for TPinStateChangeLog, whose entry 0 is a marker holding -1 game counts and whose
 * real entries are numbered from 1, each stamped with the game counters it was added under. The
 * tests cover numbering, the out-of-order mark, the raw-pin recording switch, the capacity limit,
 * and what Clear keeps.
 */
#include "capture/pinstatechangelog.h"

#include <gtest/gtest.h>

namespace {

// Count leaves out the marker entry. With nothing logged, LastAllStartGames falls back to the
// marker's -1.
TEST(PinStateChangeLogTest, StartsEmptyWithTheMarkerEntry) {
    TPinStateChangeLog log;

    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(log.Entry(0).Total_AllStartGames, -1);
    EXPECT_EQ(log.Entry(0).Total_TotalGames, -1);
    EXPECT_EQ(log.LastAllStartGames(), -1);
    EXPECT_EQ(log.Capacity(), 12'000'000u);
    EXPECT_EQ(log.RawPinSignalRecording(), TRawPinSignalRecording::Off);
}

// The third add goes back to all-start 5 after 6 was logged, so it is marked out of order. The
// fourth, at 6 again, is not.
TEST(PinStateChangeLogTest, EntriesAreNumberedFromOneAndMarkEarlierGames) {
    TPinStateChangeLog log;

    EXPECT_TRUE(log.Add(5, 4, PinStateChangeCode::CoinInStart));
    EXPECT_TRUE(log.Add(6, 5, PinStateChangeCode::CoinIn));
    EXPECT_TRUE(log.Add(5, 4, PinStateChangeCode::CoinOut));
    EXPECT_TRUE(log.Add(6, 5, PinStateChangeCode::BonusStart(0x4)));

    ASSERT_EQ(log.Count(), 4u);
    EXPECT_EQ(log.Entry(1).ChangeCode, 0x1001);
    EXPECT_EQ(log.Entry(2).Total_AllStartGames, 6);
    EXPECT_EQ(log.Entry(2).Total_TotalGames, 5);
    EXPECT_EQ(log.Entry(3).OutOfOrder, 1);
    EXPECT_EQ(log.Entry(4).OutOfOrder, 0);
    EXPECT_EQ(log.Entry(4).ChangeCode, 0x1040);
    EXPECT_EQ(log.LastAllStartGames(), 6);
}

// Raw ON and OFF codes are refused with false unless raw recording is on. The bonus-end code is
// kept in both cases and ends up as the last entry.
TEST(PinStateChangeLogTest, RawLineEntriesNeedRawRecording) {
    struct TCase {
        TRawPinSignalRecording Recording;
        bool Kept;
    };
    for (const TCase& c :
         {TCase{TRawPinSignalRecording::Off, false}, TCase{TRawPinSignalRecording::On, true}}) {
        TPinStateChangeLog log;
        log.SetRawPinSignalRecording(c.Recording);

        EXPECT_EQ(log.Add(1, 1, PinStateChangeCode::RawPinONBase + 3), c.Kept);
        EXPECT_EQ(log.Add(1, 1, PinStateChangeCode::RawPinOFFBase + 8), c.Kept);
        EXPECT_TRUE(log.Add(1, 1, PinStateChangeCode::BonusEnd(0x8)));

        EXPECT_EQ(log.Count(), c.Kept ? 3u : 1u);
        EXPECT_EQ(log.Entry(log.Count()).ChangeCode, 0x2080);
    }
}

// A log built with 5 has slots 0 to 4, and slot 0 is the marker. Four adds fit; the fifth returns
// false and leaves Count and LastAllStartGames as they were.
TEST(PinStateChangeLogTest, FullLogDropsFurtherEntries) {
    TPinStateChangeLog log(5); // entries 1 to 4

    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(log.Add(i, i, PinStateChangeCode::CoinIn));
    EXPECT_FALSE(log.Add(9, 9, PinStateChangeCode::CoinIn));

    EXPECT_EQ(log.Count(), 4u);
    EXPECT_EQ(log.LastAllStartGames(), 3);
}

// 70,000 entries push storage past one chunk. Clear empties the entries, restores the marker and
// shrinks storage back to one chunk, but keeps raw recording on.
TEST(PinStateChangeLogTest, ClearEmptiesTheLogAndKeepsRawRecording) {
    TPinStateChangeLog log;
    log.SetRawPinSignalRecording(TRawPinSignalRecording::On);
    for (int i = 0; i < 70'000; ++i)
        log.Add(i, i, PinStateChangeCode::CoinOut);
    ASSERT_GT(log.StorageBytes(), 12u * TPinStateChangeLog::EntriesPerChunk);

    log.Clear();

    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(log.LastAllStartGames(), -1);
    EXPECT_EQ(log.Entry(1).ChangeCode, 0);
    EXPECT_EQ(log.Entry(0).Total_AllStartGames, -1);
    EXPECT_EQ(log.StorageBytes(), 12u * TPinStateChangeLog::EntriesPerChunk);
    EXPECT_EQ(log.RawPinSignalRecording(), TRawPinSignalRecording::On);
}

} // namespace
