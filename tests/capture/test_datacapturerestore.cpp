/*
 * Checks TDataCaptureRestore, the scoped object BeginRestore returns for loading rows, counts,
 * counters, memos and pin entries into the engine, and also the counter-change call. Writes made
 * through a restore go straight into the engine but notify nobody. Finish on the outermost restore
 * sends a single renewal, while Discard resets the engine instead and suppresses the later
 * renewal. Every position setter refuses out-of-range counts, rows and indexes and leaves the
 * engine bytes unchanged. BytesOf presents a vector of records as the raw byte view the copy and
 * append calls take.
 */
#include "bonusenginetest.h"

#include <gtest/gtest.h>

#include <QByteArrayView>

#include <string>
#include <vector>

namespace {

// The view borrows the vector's storage, so the vector must live until the call has read it. A
// temporary passed in the same call expression does. The length is count times record size; three
// rows give 3 * sizeof(TGamesLogData_New_c1) bytes.
template <typename TRecord> QByteArrayView BytesOf(const std::vector<TRecord>& records) {
    return QByteArrayView(reinterpret_cast<const char*>(records.data()),
                          static_cast<qsizetype>(records.size() * sizeof(TRecord)));
}

// The row is marked by its games count. TotalCoinIn is three times that count, so row 2 reads 6
// and row 3 reads 9. PinData is 0xFE instead of the reset 0xFF, so copied rows can be told apart
// from blank ones.
TGamesLogData_New_c1 MarkedGamesRow(std::int32_t games) {
    TGamesLogData_New_c1 row;
    row.GamesCount.Total_AllStartGames = games;
    row.CoinsCount.TotalCoinIn = 3 * games;
    row.PinData = 0xFE;
    return row;
}

class DataCaptureRestoreTest : public ::testing::Test {
protected:
    DataCaptureRestoreTest() { Engine.AddListener(&Spy); }
    // The spy is removed before the members are destroyed. Individual tests still remove their own
    // extra listeners.
    ~DataCaptureRestoreTest() override { Engine.RemoveListener(&Spy); }

    // The state of a fresh engine, which is the state a reset leaves.
    QByteArray ResetState() {
        TDataCapture fresh{Presenter, Status};
        return EngineStateBytes(fresh);
    }

    TFakeMessagePresenter Presenter;
    TAppStatus Status;
    TDataCapture Engine{Presenter, Status};
    TListenerSpy Spy;
};

// Nothing is told while the restore runs, and Finish then sends exactly the renewal sequence. The
// count is set to 2 after three rows were copied, so row 2 stays stored past the count and still
// reads TotalCoinIn 6.
TEST_F(DataCaptureRestoreTest, WhatIsRestoredIsToldOnceWhenTheRestoreEnds) {
    TGamesValue games;
    games.Total_AllStartGames = 2;
    TCoinsValue_New_c1 coins;
    coins.TotalCoinIn = 9;
    TBonusValue bonus;
    bonus.BonusCount[1] = 4;
    const std::vector<TGamesLogData_New_c1> rows{MarkedGamesRow(0), MarkedGamesRow(1), MarkedGamesRow(2)};
    const std::vector<TPinStateChangeLogData> entries{{0, 0, PinStateChangeCode::CoinInStart, 0, 0},
                                                      {1, 1, PinStateChangeCode::CoinOut, 0, 0}};

    TDataCaptureRestore restore = Engine.BeginRestore();
    // The return value is the number of rows written, which is all three here because they fit
    // inside the log.
    EXPECT_EQ(restore.CopyGamesLogRows(0, BytesOf(rows)), 3);
    EXPECT_TRUE(restore.SetGamesLogDataCount(2));
    restore.SetGamesCounters(games, coins, TCoinsContinuousTotalValue_New_c1{});
    EXPECT_TRUE(restore.SetGamesMemo(1, QStringLiteral("memo")));
    EXPECT_TRUE(restore.SetBonusLogPosition(0, TBonusLog_StartIndexs{-1, -1, -1, -1}));
    restore.SetBonusValue(bonus);
    EXPECT_EQ(restore.AppendPinStateChanges(BytesOf(entries)), 2u);
    EXPECT_TRUE(Spy.Events.empty());

    restore.Finish();

    EXPECT_EQ(Spy.Events, ExpectedRenewEvents(Engine));
    EXPECT_EQ(Engine.Logs().GamesLogDataCount, 2);
    EXPECT_EQ(Engine.Logs().GamesLogData(2).CoinsCount.TotalCoinIn, 6);
    EXPECT_EQ(Engine.Logs().GamesMemo(1), QStringLiteral("memo"));
    EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 2);
    EXPECT_EQ(Engine.Values().CoinsValue.TotalCoinIn, 9);
    EXPECT_EQ(Engine.Values().BonusValue.BonusCount[1], 4);
    EXPECT_EQ(Engine.PinStateChangeLog().Count(), 2u);
}

// The inner restore ends at its closing brace and sends nothing; only the outer Finish renews. A
// second Finish on the outer restore, and its destructor, must add no further event.
TEST_F(DataCaptureRestoreTest, NestedRestoresRenewOnlyWhenTheOutermostEnds) {
    {
        TDataCaptureRestore outer = Engine.BeginRestore();
        {
            TDataCaptureRestore inner = Engine.BeginRestore();
            inner.SetGamesMemo(4, QStringLiteral("memo"));
        }
        EXPECT_TRUE(Spy.Events.empty());
        outer.Finish();
        EXPECT_EQ(Spy.Events, ExpectedRenewEvents(Engine));
        Spy.Events.clear();
        // Ending it again, or leaving its scope, renews nothing more.
        outer.Finish();
    }
    EXPECT_TRUE(Spy.Events.empty());
}

// Discard on the inner restore resets the whole engine. This undoes the writes of both restores
// and sends the reset's events, ending with SpeechLinkReset. After that, neither restore renews
// when it leaves scope, yet a later BeginRestore and Finish renews as usual.
TEST_F(DataCaptureRestoreTest, DiscardedRestoreLeavesTheResetStateAndNoRenewalAfterIt) {
    const QByteArray resetState = ResetState();
    {
        TDataCaptureRestore outer = Engine.BeginRestore();
        TDataCaptureRestore inner = Engine.BeginRestore();
        inner.CopyGamesLogRows(
            0, BytesOf(std::vector<TGamesLogData_New_c1>{MarkedGamesRow(0), MarkedGamesRow(1)}));
        inner.SetGamesLogDataCount(1);
        inner.SetGamesMemo(1, QStringLiteral("memo"));
        inner.SetGamesCounters(MarkedGamesRow(1).GamesCount, MarkedGamesRow(1).CoinsCount,
                               TCoinsContinuousTotalValue_New_c1{});

        inner.Discard();

        // ResetState builds a separate engine, so the comparison is against a constructor image,
        // which the reset tests show matches a reset.
        EXPECT_EQ(EngineStateBytes(Engine), resetState);
        ASSERT_FALSE(Spy.Events.empty());
        EXPECT_EQ(Spy.Events.back(), "SpeechLinkReset"); // the reset's last word
        Spy.Events.clear();
    }
    EXPECT_TRUE(Spy.Events.empty());

    // The next restore renews again.
    Engine.BeginRestore().Finish();
    EXPECT_EQ(Spy.Events, ExpectedRenewEvents(Engine));
}

// Each case opens a fresh restore, expects false and checks that the engine bytes are unchanged.
// The limits probed are counts from 0 to capacity - 1, start indexes from -1 to
// BonusLogDataCapacity - 1, and row and memo indexes below their capacities.
TEST_F(DataCaptureRestoreTest, PositionsOutsideTheLogsAreRefused) {
    struct TCase {
        const char* Name;
        bool (*Apply)(TDataCaptureRestore&);
    };
    const std::vector<TCase> cases{
        {"negative games count", [](TDataCaptureRestore& r) { return r.SetGamesLogDataCount(-1); }},
        {"games count past the log",
         [](TDataCaptureRestore& r) { return r.SetGamesLogDataCount(TCaptureLogs::GamesLogDataCapacity); }},
        {"negative bonus count",
         [](TDataCaptureRestore& r) {
             return r.SetBonusLogPosition(-1, TBonusLog_StartIndexs{-1, -1, -1, -1});
         }},
        {"bonus count past the log",
         [](TDataCaptureRestore& r) {
             return r.SetBonusLogPosition(TCaptureLogs::BonusLogDataCapacity,
                                          TBonusLog_StartIndexs{-1, -1, -1, -1});
         }},
        {"start index below -1",
         [](TDataCaptureRestore& r) {
             return r.SetBonusLogPosition(3, TBonusLog_StartIndexs{-1, -2, -1, -1});
         }},
        {"start index past the log",
         [](TDataCaptureRestore& r) {
             return r.SetBonusLogPosition(
                 3, TBonusLog_StartIndexs{-1, -1, -1, TCaptureLogs::BonusLogDataCapacity});
         }},
        {"games row past the log",
         [](TDataCaptureRestore& r) {
             return r.StoreGamesLogRow(TCaptureLogs::GamesLogDataCapacity, MarkedGamesRow(1));
         }},
        {"negative bonus row",
         [](TDataCaptureRestore& r) { return r.StoreBonusLogRow(-1, TBonusLogData{}); }},
        {"memo past the memos",
         [](TDataCaptureRestore& r) {
             return r.SetGamesMemo(TCaptureLogs::GamesMemoCapacity, QStringLiteral("x"));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray before = EngineStateBytes(Engine);
        TDataCaptureRestore restore = Engine.BeginRestore();

        EXPECT_FALSE(c.Apply(restore));

        EXPECT_EQ(EngineStateBytes(Engine), before);
    }
}

// Copies are clipped at the end of the log. Starting at the second-last games row, four rows write
// two. A negative start writes none, and row 0 keeping its zero shows nothing wrapped round. Three
// bonus rows at the last index write one.
TEST_F(DataCaptureRestoreTest, CopiedRowsStopAtTheEndOfTheLogs) {
    const std::int32_t lastGames = TCaptureLogs::GamesLogDataCapacity - 1;
    const std::int32_t lastBonus = TCaptureLogs::BonusLogDataCapacity - 1;
    TDataCaptureRestore restore = Engine.BeginRestore();

    EXPECT_EQ(restore.CopyGamesLogRows(lastGames - 1,
                                       BytesOf(std::vector<TGamesLogData_New_c1>(4, MarkedGamesRow(7)))),
              2);
    EXPECT_EQ(restore.CopyGamesLogRows(-3, BytesOf(std::vector<TGamesLogData_New_c1>(4, MarkedGamesRow(7)))),
              0);
    TBonusLogData bonusRow;
    bonusRow.LogIndex = 5;
    EXPECT_EQ(restore.CopyBonusLogRows(lastBonus, BytesOf(std::vector<TBonusLogData>(3, bonusRow))), 1);

    EXPECT_EQ(Engine.Logs().GamesLogData(lastGames).GamesCount.Total_AllStartGames, 7);
    EXPECT_EQ(Engine.Logs().GamesLogData(lastGames - 1).GamesCount.Total_AllStartGames, 7);
    EXPECT_EQ(Engine.Logs().GamesLogData(0).GamesCount.Total_AllStartGames, 0);
    EXPECT_EQ(Engine.Logs().BonusLogData(lastBonus).LogIndex, 5);
}

// Storing an all-zero row at index 500000 or 200000 adds no storage bytes, since unwritten rows
// already read as zero. A non-zero row does grow the storage, and MarkedGamesRow(3) reads back
// with TotalCoinIn 9.
TEST_F(DataCaptureRestoreTest, RowsTheLogHoldsAlreadyTakeNoStorage) {
    TDataCaptureRestore restore = Engine.BeginRestore();
    const std::size_t before = Engine.Logs().StorageBytes();

    EXPECT_TRUE(restore.StoreGamesLogRow(500'000, TGamesLogData_New_c1{}));
    EXPECT_TRUE(restore.StoreBonusLogRow(200'000, TBonusLogData{}));
    EXPECT_EQ(Engine.Logs().StorageBytes(), before);

    EXPECT_TRUE(restore.StoreGamesLogRow(500'000, MarkedGamesRow(3)));
    EXPECT_GT(Engine.Logs().StorageBytes(), before);
    EXPECT_EQ(Engine.Logs().GamesLogData(500'000).CoinsCount.TotalCoinIn, 9);
}

// Entries go in exactly as given under either raw recording mode, and the log reports the mode the
// engine set. Entry is numbered from 1, so Entry(2) is the raw pin entry. Entry(3), for game 3
// after game-4 entries, is marked OutOfOrder while LastAllStartGames stays 4.
TEST_F(DataCaptureRestoreTest, PinEntriesGoInAsLoggedWhateverTheRawRecording) {
    const std::vector<TPinStateChangeLogData> entries{
        {4, 4, PinStateChangeCode::CoinInStart, 0, 0},
        {4, 4, PinStateChangeCode::RawPinONBase + 3, 0, 0},
        {3, 3, PinStateChangeCode::CoinOut, 0, 0}, // a late payout of the game before
    };
    for (const TRawPinSignalRecording recording : {TRawPinSignalRecording::Off, TRawPinSignalRecording::On}) {
        SCOPED_TRACE(static_cast<int>(recording));
        // Resetting at the start of each pass empties the pin log, so both modes see a count of
        // exactly three.
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        Engine.SetRawPinSignalRecording(recording);
        TDataCaptureRestore restore = Engine.BeginRestore();

        EXPECT_EQ(restore.AppendPinStateChanges(BytesOf(entries)), 3u);

        const TPinStateChangeLog& log = Engine.PinStateChangeLog();
        ASSERT_EQ(log.Count(), 3u);
        EXPECT_EQ(log.Entry(2).ChangeCode, PinStateChangeCode::RawPinONBase + 3);
        EXPECT_EQ(log.Entry(3).OutOfOrder, 1);
        EXPECT_EQ(log.LastAllStartGames(), 4);
        EXPECT_EQ(log.RawPinSignalRecording(), recording);
    }
}

// Clearing returns the log to its empty values: count 0, LastAllStartGames -1, and Entry(0)
// reading games -1. No listener is told.
TEST_F(DataCaptureRestoreTest, ClearingThePinLogEmptiesItWithoutTellingAnyone) {
    TDataCaptureRestore restore = Engine.BeginRestore();
    restore.AppendPinStateChanges(BytesOf(std::vector<TPinStateChangeLogData>{{2, 2, 0x0001, 0, 0}}));
    ASSERT_EQ(Engine.PinStateChangeLog().Count(), 1u);

    restore.ClearPinStateChangeLog();

    EXPECT_EQ(Engine.PinStateChangeLog().Count(), 0u);
    EXPECT_EQ(Engine.PinStateChangeLog().LastAllStartGames(), -1);
    EXPECT_EQ(Engine.PinStateChangeLog().Entry(0).Total_AllStartGames, -1);
    EXPECT_TRUE(Spy.Events.empty());
}

// After marking, the byte image differs from the filled one in exactly one byte and no event is
// sent. So the unsaved mark is the only state this call touches.
TEST_F(DataCaptureRestoreTest, MarkingTheGamesDataSavedChangesNothingElse) {
    FillRunningBonusState(Engine);
    ASSERT_TRUE(Engine.Values().UnsavedGamesDataLog);
    QByteArray expected = EngineStateBytes(Engine);
    Spy.Events.clear();

    Engine.MarkGamesDataLogSaved();

    EXPECT_FALSE(Engine.Values().UnsavedGamesDataLog);
    QByteArray state = EngineStateBytes(Engine);
    ASSERT_EQ(state.size(), expected.size());
    // Only the unsaved mark's byte differs.
    int differing = 0;
    for (qsizetype i = 0; i < state.size(); ++i)
        differing += state[i] != expected[i] ? 1 : 0;
    EXPECT_EQ(differing, 1);
    EXPECT_TRUE(Spy.Events.empty());
}

// The counter value change window's change, on a machine whose bonus counter 1 ratio is counted
// over the total games.
class CounterValuesChangeTest : public BonusEngineTest {
protected:
    // Counter 1's ratio base is set to index 0 and applied before the session is played. Play then
    // runs the session through the engine so the counters hold non-zero values before the change.
    CounterValuesChangeTest() {
        Config.BonusCounter.CounterSetting[0].RatioCalcBaseIndex = 0;
        Apply();
        TBonusSession session;
        session.Games(6, 2).On(BonusPins::BIG).Off(BonusPins::BIG).Games(3);
        Play(session);
    }
};

// ChangeCounterValues replaces only the total games, the two now-games fields and the bonus
// counts. All-start games, mode totals, coins, chain status, carry-over and the unsaved mark keep
// their values. The renewal sends each counter item once. Counter 1's ratio becomes 900 / 3 = 300,
// because its base is the total games.
TEST_F(CounterValuesChangeTest, TakesTheUsersValuesKeepsTheOtherCountersAndRenewsOnce) {
    const TDataCaptureLiveValues before = Engine.Values();
    ASSERT_GT(before.GamesValue.Total_AllStartGames, 0);
    TListenerSpy renew;
    Engine.AddListener(&renew);
    // Clearing the recorded ratios makes the last entry checked below come from this change rather
    // than from the played session.
    Bonus.Ratios.clear();
    TCounterValuesChange change;
    change.Total_TotalGames = 900;
    change.NowGames_Games1st = 12;
    change.NowGames_Games2nd = 7;
    change.BonusCount = {3, 5, 0, 1, 0, 0, 0, 0};

    Engine.ChangeCounterValues(change);

    const TDataCaptureLiveValues& v = Engine.Values();
    EXPECT_EQ(v.GamesValue.Total_TotalGames, 900);
    EXPECT_EQ(v.GamesValue.NowGames_Games1st, 12);
    EXPECT_EQ(v.GamesValue.NowGames_Games2nd, 7);
    EXPECT_EQ(v.BonusValue.BonusCount, change.BonusCount);
    EXPECT_EQ(v.GamesValue.Total_AllStartGames, before.GamesValue.Total_AllStartGames);
    EXPECT_EQ(v.GamesValue.ModeTotal_Normal, before.GamesValue.ModeTotal_Normal);
    EXPECT_TRUE(SameBytes(v.CoinsValue, before.CoinsValue));
    EXPECT_TRUE(SameBytes(v.BonusValue.BonusChainStatus, before.BonusValue.BonusChainStatus));
    EXPECT_TRUE(SameBytes(v.CoinsContinuousTotalValue, before.CoinsContinuousTotalValue));
    EXPECT_EQ(v.UnsavedGamesDataLog, before.UnsavedGamesDataLog);
    // One renewal: every counter item once, the ratios from the new values.
    EXPECT_EQ(renew.Events, ExpectedRenewEvents(Engine));
    ASSERT_FALSE(Bonus.Ratios.empty());
    EXPECT_FLOAT_EQ(Bonus.Ratios.back().BonusRatios[0], 300.0f);
    EXPECT_FLOAT_EQ(Engine.BonusRatios().BonusRatios[0], 300.0f);
    Engine.RemoveListener(&renew);
}

} // namespace
