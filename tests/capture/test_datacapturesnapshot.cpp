/*
 * Checks the snapshot the engine writes with SaveNowDataCaptureStatusToBuffer and reads back with
 * LoadNowDataCaptureStatusFromBuffer. Tests save a filled session, reset, load, and compare the
 * result with a second engine filled the same way. They also probe raw byte offsets of
 * TDataCaptureNowStatus_NEW_c1 to show which bytes save leaves alone. Loading maps saved blink and
 * image codes to display states and sends its own notification sequence. It refuses, without
 * changing state, snapshots whose log positions lie outside the logs; IsNowDataCaptureStatusUsable
 * applies the same check without an engine.
 */
#include "datacapturetestsupport.h"

#include "../support/restorelivevalues.h"

#include "core/statushistory.h"
#include "core/tdatetime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Fill byte written over a whole snapshot before saving; any byte that still holds it afterwards
// was not written by save.
constexpr unsigned char Untouched = 0x5A;

class DataCaptureSnapshotTest : public ::testing::Test {
protected:
    // The engine is filled before saving, so the fixture's engine holds the filled session
    // afterwards. The zero-initialised buffer makes any byte save skips read as zero.
    TDataCaptureNowStatus_NEW_c1 SaveFilledState() {
        FillRunningBonusState(Engine);
        TDataCaptureNowStatus_NEW_c1 status{};
        Engine.SaveNowDataCaptureStatusToBuffer(status);
        return status;
    }

    // A snapshot as the engine saves it right after a reset.
    TDataCaptureNowStatus_NEW_c1 SaveResetState() {
        TDataCaptureNowStatus_NEW_c1 status{};
        Engine.SaveNowDataCaptureStatusToBuffer(status);
        return status;
    }

    // Reads one byte of the snapshot's object representation, so tests can check padding and
    // carry-over bytes that have no named field.
    static unsigned char ByteAt(const TDataCaptureNowStatus_NEW_c1& status, std::size_t offset) {
        return reinterpret_cast<const unsigned char*>(&status)[offset];
    }

    TFakeMessagePresenter Presenter;
    TAppStatus Status;
    TDataCapture Engine{Presenter, Status};
    TListenerSpy Spy;
};

TEST_F(DataCaptureSnapshotTest, RunningBonusComesBackAfterAReset) {
    const TDataCaptureNowStatus_NEW_c1 status = SaveFilledState();
    // A second engine gets the same fill to serve as the reference, because the fixture's engine
    // is reset before the load.
    TDataCapture filled{Presenter, Status};
    FillRunningBonusState(filled);
    Engine.DataReset(TResetQuestion::WithoutQuestion);

    ASSERT_TRUE(Engine.LoadNowDataCaptureStatusFromBuffer(status));

    const TDataCaptureLiveValues& v = Engine.Values();
    const TDataCaptureLiveValues& expected = filled.Values();
    EXPECT_TRUE(SameBytes(v.GamesValue, expected.GamesValue));
    EXPECT_TRUE(SameBytes(v.CoinsValue, expected.CoinsValue));
    EXPECT_TRUE(SameBytes(v.BonusValue, expected.BonusValue));
    EXPECT_EQ(v.NowBonusFlag, expected.NowBonusFlag);
    EXPECT_EQ(v.LastBonusFlag, expected.LastBonusFlag);
    EXPECT_EQ(v.CoinsInBonusShowMode, expected.CoinsInBonusShowMode);
    EXPECT_TRUE(SameBytes(v.BonusStatus_InGames, expected.BonusStatus_InGames));
    EXPECT_TRUE(SameBytes(v.BonusStatus_OnGameStart, expected.BonusStatus_OnGameStart));
    EXPECT_TRUE(SameBytes(v.NowSectionOfBonusModeLog, expected.NowSectionOfBonusModeLog));
    // The waits of a running game or payout are not resumed.
    EXPECT_EQ(v.PayoutWaitCount, 0);
    EXPECT_EQ(v.NextGameStartWaitCount, 0);
    // The carry-over travels beside the snapshot, not in it.
    EXPECT_TRUE(SameBytes(v.CoinsContinuousTotalValue, TCoinsContinuousTotalValue_New_c1{}));

    // These pin words are the filled session's 0xFB and 0x1FB, not the reset values 0xFF and
    // 0x1FF.
    EXPECT_EQ(Engine.PinState().LastPinData, 0xFB);
    EXPECT_EQ(Engine.PinState().LastFixedSignalData, 0x1FB);
    EXPECT_TRUE(SameBytes(Engine.PinState().SignalChangeCount, filled.PinState().SignalChangeCount));

    // The games count comes back as FilledGamesLogDataCount and the bonus log count as 7, with the
    // same start indexes as the reference engine.
    EXPECT_EQ(Engine.Logs().GamesLogDataCount, FilledGamesLogDataCount);
    EXPECT_EQ(Engine.Logs().BonusLogDataCount, 7);
    EXPECT_TRUE(SameBytes(Engine.Logs().BonusLog_StartIndex, filled.Logs().BonusLog_StartIndex));

    // Lasting blink modes resume; a counted blink does not.
    const auto state = [this](TCounterDisplayItem item) { return Engine.CounterDisplayState(item); };
    EXPECT_EQ(state(TCounterDisplayItem::BonusCounter1).BlinkType, TCounterBlinkType::cbtAlwaysBlink);
    EXPECT_EQ(state(TCounterDisplayItem::BonusCounter2).BlinkType, TCounterBlinkType::cbtNormal);
    EXPECT_EQ(state(TCounterDisplayItem::BonusCounter2).BlinkCount, 0);
    EXPECT_EQ(state(TCounterDisplayItem::BonusCounter3).BlinkType, TCounterBlinkType::cbtAlwaysON);
    EXPECT_EQ(state(TCounterDisplayItem::BonusCounter1).ImageType, TCounterImageType::citBlinkOFF);
    EXPECT_EQ(state(TCounterDisplayItem::BonusCounter3).ImageType, TCounterImageType::citAlwaysON);
    EXPECT_EQ(state(TCounterDisplayItem::BonusCounter4).ImageType, TCounterImageType::citPayoutCheck);
    // The chain items are not part of the snapshot.
    EXPECT_EQ(state(TCounterDisplayItem::BonusChainNow).BlinkType, TCounterBlinkType::cbtNormal);
}

TEST_F(DataCaptureSnapshotTest, SaveTakesThePinWordsAndTheCurrentRowsBonusFlag) {
    // The clock is read before saving so the saved DateTime can be bounded on both sides. Each
    // bound is widened by 1/86400 of the clock's unit to allow for rounding.
    const double before = TDateTimeConv::Now();
    const TDataCaptureNowStatus_NEW_c1 status = SaveFilledState();

    EXPECT_EQ(status.GamesLog.PinData, 0xFB);
    EXPECT_EQ(status.GamesLog.FixedSignalData, 0x1FB);
    // The LastFixedSignalData stored inside GamesLog is 0xFB, which differs from the 0x1FB fixed
    // word saved just above it.
    EXPECT_EQ(status.GamesLog.LastFixedSignalData, 0xFB);
    EXPECT_TRUE(
        SameBytes(status.GamesLog.BonusFlag, Engine.Logs().GamesLogData(FilledGamesLogDataCount).BonusFlag));
    EXPECT_EQ(status.GamesLog.BonusFlag.NowStatus, SignalBit_BIG | BonusCounterNoBits(2));
    EXPECT_GE(status.GamesLog.DateTime, before - 1.0 / 86400.0);
    EXPECT_LE(status.GamesLog.DateTime, TDateTimeConv::Now() + 1.0 / 86400.0);
    EXPECT_EQ(status.BonusCounter_BlinkMode[1].BlinkType,
              static_cast<std::uint8_t>(TCounterBlinkType::cbtBlinkCount));
    EXPECT_EQ(status.BonusCounter_BlinkMode[1].BlinkCount, 3);
    EXPECT_EQ(status.BonusCounter_ImageType[3], static_cast<std::uint8_t>(TCounterImageType::citPayoutCheck));
}

// The buffer is filled with Untouched before saving, so every skipped byte must still hold 0x5A.
// Those bytes are the 24 carry-over bytes at 176 to 199, the pairs at 174, 238 and 394 to 399, and
// bytes 1 to 3 and 9 to 11 of each counter's blink-mode record, which starts at 316 + counter *
// sizeof(TCounterBlinkMode).
TEST_F(DataCaptureSnapshotTest, SaveLeavesCarryOverBytesAndPaddingsAlone) {
    FillRunningBonusState(Engine);
    TDataCaptureNowStatus_NEW_c1 status;
    std::memset(static_cast<void*>(&status), Untouched, sizeof(status));

    Engine.SaveNowDataCaptureStatusToBuffer(status);

    std::vector<std::size_t> untouched;
    for (std::size_t offset = 176; offset < 200; ++offset)
        untouched.push_back(offset);
    for (const std::size_t offset : {174u, 175u, 238u, 239u, 394u, 395u, 396u, 397u, 398u, 399u})
        untouched.push_back(offset);
    for (std::size_t counter = 0; counter < BonusCounterCount; ++counter) {
        for (const std::size_t inMode : {1u, 2u, 3u, 9u, 10u, 11u})
            untouched.push_back(316 + counter * sizeof(TCounterBlinkMode) + inMode);
    }
    for (const std::size_t offset : untouched) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(ByteAt(status, offset), Untouched);
    }
    // Save still writes the named fields, which shows the untouched bytes were skipped on purpose
    // rather than the whole save failing.
    EXPECT_EQ(status.GamesLogDataCount, FilledGamesLogDataCount);
}

TEST_F(DataCaptureSnapshotTest, RestoreIgnoresTheCarryOverBytes) {
    TDataCaptureNowStatus_NEW_c1 status = SaveFilledState();
    // The 24 carry-over bytes are overwritten with 0xA5 while the engine's own ContinuousTotal is
    // set to 77. The load must keep 77 and ignore the bytes.
    std::memset(reinterpret_cast<unsigned char*>(&status) + 176, 0xA5, 24);
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) {
        v.CoinsContinuousTotalValue = TCoinsContinuousTotalValue_New_c1{};
        v.CoinsContinuousTotalValue.ContinuousTotal = 77;
    });
    const TCoinsContinuousTotalValue_New_c1 before = Engine.Values().CoinsContinuousTotalValue;

    ASSERT_TRUE(Engine.LoadNowDataCaptureStatusFromBuffer(status));

    EXPECT_TRUE(SameBytes(Engine.Values().CoinsContinuousTotalValue, before));
}

// The GamesLog pin fields hold values deliberately different from the top-level ones. The engine
// must end with 0xFD and 0x0FD, showing the load takes the final pin words only from the top-level
// LastPinData and LastFixedSignalData.
TEST_F(DataCaptureSnapshotTest, RestoreTakesTheFinalPinWordsFromTheirOwnFields) {
    TDataCaptureNowStatus_NEW_c1 status = SaveResetState();
    status.GamesLog.PinData = 0x11;
    status.GamesLog.FixedSignalData = 0x22;
    status.GamesLog.LastFixedSignalData = 0x33;
    status.LastPinData = 0xFD;
    status.LastFixedSignalData = 0x0FD;

    ASSERT_TRUE(Engine.LoadNowDataCaptureStatusFromBuffer(status));

    EXPECT_EQ(Engine.PinState().LastPinData, 0xFD);
    EXPECT_EQ(Engine.PinState().LastFixedSignalData, 0x0FD);
}

// Saved code 1 resumes as always-on and 2 as always-blink. Codes 0, 3, 4, 5 and any unknown value
// load as normal. The blink count always reads 0, even when the snapshot says 6 with NowBlinking
// set.
TEST_F(DataCaptureSnapshotTest, BlinkTypeMapping) {
    struct TCase {
        std::uint8_t Saved;
        TCounterBlinkType Expected;
    };
    const std::vector<TCase> cases{
        {0, TCounterBlinkType::cbtNormal},      {1, TCounterBlinkType::cbtAlwaysON},
        {2, TCounterBlinkType::cbtAlwaysBlink}, {3, TCounterBlinkType::cbtNormal},
        {4, TCounterBlinkType::cbtNormal},      {5, TCounterBlinkType::cbtNormal},
        {200, TCounterBlinkType::cbtNormal},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Saved));
        TDataCaptureNowStatus_NEW_c1 status = SaveResetState();
        status.BonusCounter_BlinkMode[4].BlinkType = c.Saved;
        status.BonusCounter_BlinkMode[4].BlinkCount = 6;
        status.BonusCounter_BlinkMode[4].NowBlinking = 1;

        ASSERT_TRUE(Engine.LoadNowDataCaptureStatusFromBuffer(status));

        const TCounterDisplayState& state = Engine.CounterDisplayState(TCounterDisplayItem::BonusCounter5);
        EXPECT_EQ(state.BlinkType, c.Expected);
        EXPECT_EQ(state.BlinkCount, 0);
    }
}

// Codes 0 to 4 map in order onto normal, always-on, blink-on, blink-off and payout-check; 5 and
// anything above fall back to normal.
TEST_F(DataCaptureSnapshotTest, ImageTypeMapping) {
    struct TCase {
        std::uint8_t Saved;
        TCounterImageType Expected;
    };
    const std::vector<TCase> cases{
        {0, TCounterImageType::citNormal},      {1, TCounterImageType::citAlwaysON},
        {2, TCounterImageType::citBlinkON},     {3, TCounterImageType::citBlinkOFF},
        {4, TCounterImageType::citPayoutCheck}, {5, TCounterImageType::citNormal},
        {255, TCounterImageType::citNormal},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Saved));
        TDataCaptureNowStatus_NEW_c1 status = SaveResetState();
        status.BonusCounter_ImageType[5] = c.Saved;

        ASSERT_TRUE(Engine.LoadNowDataCaptureStatusFromBuffer(status));

        EXPECT_EQ(Engine.CounterDisplayState(TCounterDisplayItem::BonusCounter6).ImageType, c.Expected);
    }
}

TEST_F(DataCaptureSnapshotTest, RestoreTellsTheReceiversInOrder) {
    const TDataCaptureNowStatus_NEW_c1 status = SaveFilledState();
    Engine.DataReset(TResetQuestion::WithoutQuestion);
    // The spy is added only after the reset, since this fixture never registers it. The list
    // therefore holds the load's events alone.
    Engine.AddListener(&Spy);

    ASSERT_TRUE(Engine.LoadNowDataCaptureStatusFromBuffer(status));

    // The load sends no full renewal: only a slump graph rebuild, the pin monitor's payout
    // position, fixed signal and bonus flag, then one blink/image pair per bonus counter. The
    // chain items get no pair.
    std::vector<std::string> expected{
        "SlumpGraphRebuild",
        "PinMonitorPayoutLogPosition 1234",
        "PinMonitorFixedSignal " + std::to_string(0x1FB),
        "PinMonitorBonusFlag " + std::to_string(SignalBit_BIG | BonusCounterNoBits(2)),
    };
    for (int i = 0; i < BonusCounterCount; ++i) {
        expected.push_back("CounterBlinkModeChanged " + std::to_string(i));
        expected.push_back("CounterImageTypeChanged " + std::to_string(i));
    }
    EXPECT_EQ(Spy.Events, expected);
}

// The slump graph rebuilds from the restored counters while the load is still under way.
class TSlumpGraphObserver : public TDataCaptureListener {
public:
    explicit TSlumpGraphObserver(const TDataCapture& engine) : Engine(engine) {}
    void OnSlumpGraphRebuild() override { GamesAtRebuild = Engine.Values().GamesValue.Total_AllStartGames; }

    const TDataCapture& Engine;
    std::int32_t GamesAtRebuild = -1;
};

// The rebuild callback already reads 1234 games, the filled session's count, so the counters are
// restored before SlumpGraphRebuild is sent.
TEST_F(DataCaptureSnapshotTest, SlumpGraphRebuildsFromTheRestoredCounters) {
    const TDataCaptureNowStatus_NEW_c1 status = SaveFilledState();
    Engine.DataReset(TResetQuestion::WithoutQuestion);
    TSlumpGraphObserver observer(Engine);
    Engine.AddListener(&observer);

    ASSERT_TRUE(Engine.LoadNowDataCaptureStatusFromBuffer(status));

    EXPECT_EQ(observer.GamesAtRebuild, 1234);
    Engine.RemoveListener(&observer);
}

// Each damaged snapshot is refused by both the static check and the load. The load leaves the
// reset engine's bytes unchanged and tells no listener. The spy is added and removed per case so
// that only the load's events could be recorded.
TEST_F(DataCaptureSnapshotTest, SnapshotWithLogPositionsOutsideTheLogsIsRefused) {
    struct TCase {
        const char* Name;
        void (*Damage)(TDataCaptureNowStatus_NEW_c1&);
    };
    const std::vector<TCase> cases{
        {"negative games count", [](TDataCaptureNowStatus_NEW_c1& s) { s.GamesLogDataCount = -1; }},
        {"games count past the log",
         [](TDataCaptureNowStatus_NEW_c1& s) { s.GamesLogDataCount = TCaptureLogs::GamesLogDataCapacity; }},
        {"negative bonus count", [](TDataCaptureNowStatus_NEW_c1& s) { s.BonusLogDataCount = -1; }},
        {"bonus count past the log",
         [](TDataCaptureNowStatus_NEW_c1& s) { s.BonusLogDataCount = TCaptureLogs::BonusLogDataCapacity; }},
        {"start index below -1",
         [](TDataCaptureNowStatus_NEW_c1& s) { s.BonusLog_StartIndex.BonusREG_StartIndex = -2; }},
        {"start index past the log",
         [](TDataCaptureNowStatus_NEW_c1& s) {
             s.BonusLog_StartIndex.BonusOPT_StartIndex = TCaptureLogs::BonusLogDataCapacity;
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDataCaptureNowStatus_NEW_c1 status = SaveFilledState();
        c.Damage(status);
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        const QByteArray before = EngineStateBytes(Engine);
        Engine.AddListener(&Spy);
        Spy.Events.clear();

        EXPECT_FALSE(TDataCapture::IsNowDataCaptureStatusUsable(status));
        EXPECT_FALSE(Engine.LoadNowDataCaptureStatusFromBuffer(status));

        EXPECT_EQ(EngineStateBytes(Engine), before);
        EXPECT_TRUE(Spy.Events.empty());
        Engine.RemoveListener(&Spy);
    }
}

// Counts of capacity - 1 and start indexes of 0 and BonusLogDataCapacity - 1 are the largest
// accepted values, next to the refused cases above.
TEST_F(DataCaptureSnapshotTest, LogPositionsAtTheEdgesOfTheLogsAreAccepted) {
    TDataCaptureNowStatus_NEW_c1 status = SaveResetState();
    status.GamesLogDataCount = TCaptureLogs::GamesLogDataCapacity - 1;
    status.BonusLogDataCount = TCaptureLogs::BonusLogDataCapacity - 1;
    status.BonusLog_StartIndex = TBonusLog_StartIndexs{0, -1, TCaptureLogs::BonusLogDataCapacity - 1, -1};

    ASSERT_TRUE(Engine.LoadNowDataCaptureStatusFromBuffer(status));

    // Saving reads the current row, which was never written: it reads as a zero row.
    TDataCaptureNowStatus_NEW_c1 saved{};
    Engine.SaveNowDataCaptureStatusToBuffer(saved);
    EXPECT_EQ(saved.GamesLogDataCount, TCaptureLogs::GamesLogDataCapacity - 1);
    EXPECT_TRUE(SameBytes(saved.GamesLog.BonusFlag, TBonusFlagCheck{}));
}

} // namespace
