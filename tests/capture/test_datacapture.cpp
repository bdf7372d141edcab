/*
 * Checks the capture engine's data reset, counter renewal and listener handling through its public
 * calls only. Each fixture builds a presenter, a status line and a TDataCapture that takes
 * references to both, then registers a TListenerSpy that turns every notification into a text
 * line, so tests can compare whole event sequences. Most tests first call FillRunningBonusState to
 * put the engine in the middle of a bonus session. They then reset or renew and inspect the result
 * through EngineStateBytes, SameBytes and the accessors Values, PinState, Logs and
 * CounterDisplayState. Presenter.Answer decides what a question dialog returns, and
 * Presenter.Shown records each dialog.
 */
#include "datacapturetestsupport.h"

#include "core/statushistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// These are the exact caption, question, unsaved line and status text the engine must produce. The
// tests compare them whole, so any change to the engine's wording must be made here too.
const QString ResetCaption = QStringLiteral("データリセット");
const QString ResetQuestion = QStringLiteral("データのリセットを実施しますか？");
// The line ends in CR LF and is put directly in front of the question when games data is unsaved,
// giving UnsavedLine + ResetQuestion as one dialog text.
const QString UnsavedLine = QStringLiteral("ゲーム情報が保存されていません。\r\n");
const QString ResetStatusText = QStringLiteral("データリセット実施");

class DataCaptureTest : public ::testing::Test {
protected:
    // The spy is registered before any test body runs, so it hears every call. Members are
    // declared Presenter, Status, Engine, Spy, so Engine is built after the two objects it takes
    // references to.
    DataCaptureTest() { Engine.AddListener(&Spy); }

    TFakeMessagePresenter Presenter;
    TAppStatus Status;
    TDataCapture Engine{Presenter, Status};
    TListenerSpy Spy;
};

// A reset on a freshly built engine must leave its byte image identical to the constructed one.
// This proves the constructor and DataReset produce the same state. The next-game-start wait limit
// reads 1170 after it, and no dialog is shown.
TEST_F(DataCaptureTest, StartsResetWithTheDefaultGameStartWait) {
    TDataCapture fresh{Presenter, Status};
    const QByteArray constructed = EngineStateBytes(fresh);

    fresh.DataReset(TResetQuestion::WithoutQuestion);

    EXPECT_EQ(fresh.DetectLimit_NextGameStart(), 1170);
    EXPECT_EQ(EngineStateBytes(fresh), constructed);
    EXPECT_TRUE(Presenter.Shown.empty());
}

// WithoutQuestion skips the dialog and also writes nothing to the status line. Only the AskUser
// path writes the reset status text.
TEST_F(DataCaptureTest, ResetWithoutQuestionAsksNothingAndWritesNoStatusLine) {
    FillRunningBonusState(Engine);

    EXPECT_TRUE(Engine.DataReset(TResetQuestion::WithoutQuestion));

    EXPECT_TRUE(Presenter.Shown.empty());
    EXPECT_TRUE(Status.CurrentText().isEmpty());
    EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 0);
}

// Runs once with unsaved data and once after MarkGamesDataLogSaved. Each pass refills the engine
// so it starts dirty again. Only the unsaved pass gets UnsavedLine in front of the question.
TEST_F(DataCaptureTest, ResetQuestionNamesUnsavedGamesData) {
    struct TCase {
        bool Unsaved;
        QString ExpectedText;
    };
    const std::vector<TCase> cases{
        {true, UnsavedLine + ResetQuestion},
        {false, ResetQuestion},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Unsaved);
        Presenter.Shown.clear();
        // Yes is the only answer that lets the reset go ahead, as the decline test below shows.
        Presenter.Answer = TMsgDialogResult::Yes;
        FillRunningBonusState(Engine);
        if (!c.Unsaved)
            Engine.MarkGamesDataLogSaved();

        EXPECT_TRUE(Engine.DataReset(TResetQuestion::AskUser));

        ASSERT_EQ(Presenter.Shown.size(), 1u);
        EXPECT_EQ(Presenter.Shown[0].Type, TMsgDialogType::Question);
        EXPECT_EQ(Presenter.Shown[0].Caption, ResetCaption);
        EXPECT_EQ(Presenter.Shown[0].Text, c.ExpectedText);
        // Only the end of the status text is compared, so whatever the status line puts in front
        // of it is left unchecked.
        EXPECT_TRUE(Status.CurrentText().endsWith(ResetStatusText));
        EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 0);
        EXPECT_FALSE(Engine.Values().UnsavedGamesDataLog);
    }
}

TEST_F(DataCaptureTest, DecliningTheResetChangesNothing) {
    // Every answer except Yes counts as a decline, Ok included. DataReset returns false, and the
    // engine bytes, listeners and status line all stay as they were.
    for (const int answer : {TMsgDialogResult::No, TMsgDialogResult::Cancel, TMsgDialogResult::Ok}) {
        SCOPED_TRACE(answer);
        FillRunningBonusState(Engine);
        // The image is taken after the refill, so it covers exactly the state the declined reset
        // must leave alone.
        const QByteArray before = EngineStateBytes(Engine);
        Spy.Events.clear();
        Presenter.Answer = answer;

        EXPECT_FALSE(Engine.DataReset(TResetQuestion::AskUser));

        EXPECT_EQ(EngineStateBytes(Engine), before);
        EXPECT_TRUE(Spy.Events.empty());
        EXPECT_TRUE(Status.CurrentText().isEmpty());
    }
}

// Pin decoding restarts from 0xFF for the last pin word and its backup, and 0x1FF for the fixed
// signal word. Every change counter is zeroed.
TEST_F(DataCaptureTest, ResetClearsCountersStateWordsAndPinDecoding) {
    FillRunningBonusState(Engine);

    Engine.DataReset(TResetQuestion::WithoutQuestion);

    const TDataCaptureLiveValues& v = Engine.Values();
    EXPECT_TRUE(SameBytes(v.GamesValue, TGamesValue{}));
    EXPECT_TRUE(SameBytes(v.CoinsValue, TCoinsValue_New_c1{}));
    EXPECT_TRUE(SameBytes(v.BonusValue, TBonusValue{}));
    EXPECT_TRUE(SameBytes(v.CoinsContinuousTotalValue, TCoinsContinuousTotalValue_New_c1{}));
    EXPECT_TRUE(SameBytes(v.NowSectionOfBonusModeLog, TBonusModeLog100Games{}));
    EXPECT_TRUE(SameBytes(v.BonusStatus_InGames, TBonusTypeFlag_InGamesStatus{}));
    EXPECT_TRUE(SameBytes(v.BonusStatus_OnGameStart, TBonusTypeFlag_InGamesStatus{}));
    EXPECT_EQ(v.NowBonusFlag, 0);
    EXPECT_EQ(v.LastBonusFlag, 0);
    EXPECT_EQ(v.CoinsInBonusShowMode, 0);
    EXPECT_EQ(v.PayoutWaitCount, 0);
    EXPECT_EQ(v.NextGameStartWaitCount, 0);
    EXPECT_FALSE(v.UnsavedGamesDataLog);

    const TPinDecodingState& pins = Engine.PinState();
    EXPECT_EQ(pins.LastPinData, 0xFF);
    EXPECT_EQ(pins.LastPinData_Backup, 0xFF);
    EXPECT_EQ(pins.LastFixedSignalData, 0x1FF);
    EXPECT_TRUE(SameBytes(pins.SignalChangeCount, TPinSignalChangeCount{}));
    for (const TPinDataDelayChangeCount& pin : pins.PinDataDelayChangeCount)
        EXPECT_EQ(pin.ChangeCount, 0);
    // The debounce delays come from the machine configuration and survive a reset.
    EXPECT_EQ(pins.PinDataDelayChangeCount[2].DelayON, 20);
    EXPECT_EQ(pins.PinDataDelayChangeCount[2].DelayOFF, 40);
}

// Both log counts go back to 0, yet row 0 of each log is already written. The games row holds the
// reset pin words 0xFF and 0x1FF. The bonus row embeds that same games row with judge status 0x40.
// Each bonus start index returns to -1.
TEST_F(DataCaptureTest, ResetEmptiesTheLogsAndWritesTheFirstRows) {
    FillRunningBonusState(Engine);

    Engine.DataReset(TResetQuestion::WithoutQuestion);

    const TCaptureLogs& logs = Engine.Logs();
    EXPECT_EQ(logs.GamesLogDataCount, 0);
    EXPECT_EQ(logs.BonusLogDataCount, 0);
    EXPECT_EQ(logs.BonusLog_StartIndex.BonusBIG_StartIndex, -1);
    EXPECT_EQ(logs.BonusLog_StartIndex.BonusREG_StartIndex, -1);
    EXPECT_EQ(logs.BonusLog_StartIndex.BonusART_StartIndex, -1);
    EXPECT_EQ(logs.BonusLog_StartIndex.BonusOPT_StartIndex, -1);

    TGamesLogData_New_c1 expectedRow0;
    expectedRow0.PinData = 0xFF;
    expectedRow0.FixedSignalData = 0x1FF;
    EXPECT_TRUE(SameBytes(logs.GamesLogData(0), expectedRow0));

    TBonusLogData expectedBonusRow0;
    expectedBonusRow0.GamesLog = expectedRow0;
    expectedBonusRow0.BonusJudgeStatus = 0x40;
    EXPECT_TRUE(SameBytes(logs.BonusLogData(0), expectedBonusRow0));

    // Rows and memos of the previous session are gone.
    EXPECT_TRUE(SameBytes(logs.GamesLogData(3), TGamesLogData_New_c1{}));
    // FilledGamesLogDataCount is the row the filled session was writing into, so it must read as
    // an all-zero row too.
    EXPECT_TRUE(SameBytes(logs.GamesLogData(FilledGamesLogDataCount), TGamesLogData_New_c1{}));
    EXPECT_TRUE(SameBytes(logs.BonusLogData(7), TBonusLogData{}));
    // Memos are cleared along with the rows, both inside the old range (5) and at the old current
    // row.
    EXPECT_TRUE(logs.GamesMemo(5).isEmpty());
    EXPECT_TRUE(logs.GamesMemo(FilledGamesLogDataCount).isEmpty());
}

TEST_F(DataCaptureTest, ResetPutsEveryBonusAndChainItemInNormalState) {
    FillRunningBonusState(Engine);

    Engine.DataReset(TResetQuestion::WithoutQuestion);

    // The index is cast to TCounterDisplayItem, which relies on the items being numbered 0 to
    // CounterDisplayItemCount - 1.
    for (int i = 0; i < CounterDisplayItemCount; ++i) {
        SCOPED_TRACE(i);
        const TCounterDisplayState& state = Engine.CounterDisplayState(static_cast<TCounterDisplayItem>(i));
        EXPECT_EQ(state.BlinkType, TCounterBlinkType::cbtNormal);
        EXPECT_EQ(state.BlinkCount, 0);
        EXPECT_EQ(state.ImageType, TCounterImageType::citNormal);
    }
}

TEST_F(DataCaptureTest, ResetShowsNoRatioAndZeroDifference) {
    FillRunningBonusState(Engine);
    // LastDerived is preset to values a reset would never send. The assertions therefore prove
    // that new derived values arrived: payout ratio -1000 and coin difference 0.
    Spy.LastDerived = TCounterDerivedValues{123, 98.0f};

    Engine.DataReset(TResetQuestion::WithoutQuestion);

    EXPECT_FLOAT_EQ(Spy.LastDerived.PayoutRatio, -1000.0f);
    EXPECT_EQ(Spy.LastDerived.CoinDifference, 0);
}

TEST_F(DataCaptureTest, ResetTellsTheReceiversInOrder) {
    FillRunningBonusState(Engine);
    Spy.Events.clear();

    Engine.DataReset(TResetQuestion::WithoutQuestion);

    // The expected order is: the scene bonus flag first, then one blink/image pair per display
    // item, then the fixed clear and reset events, then the full renewal from ExpectedRenewEvents,
    // and finally the payout log init and speech link reset.
    std::vector<std::string> expected{"SceneBonusFlagChanged 0"};
    for (int i = 0; i < CounterDisplayItemCount; ++i) {
        expected.push_back("CounterBlinkModeChanged " + std::to_string(i));
        expected.push_back("CounterImageTypeChanged " + std::to_string(i));
    }
    for (const char* event :
         {"HitZoneCleared", "GamesLogWindowStatusRenew", "BonusLogRedraw", "PayoutCountReset",
          "PinMonitorPayoutLogPosition -1", "PinStateChangeLogCleared", "VirtualBalanceReset",
          "CoinChartCleared", "TextInformationValuesRenewed"})
        expected.emplace_back(event);
    for (const std::string& event : ExpectedRenewEvents(Engine))
        expected.push_back(event);
    expected.emplace_back("CoinPayoutLogInit");
    expected.emplace_back("SpeechLinkReset");

    EXPECT_EQ(Spy.Events, expected);
}

// Receivers read the engine while they are told, so the values must already be reset then.
class TResetObserver : public TDataCaptureListener {
public:
    explicit TResetObserver(const TDataCapture& engine) : Engine(engine) {}
    void OnSceneBonusFlagChanged(std::uint16_t) override {
        GamesAtSceneFlag = Engine.Values().GamesValue.Total_AllStartGames;
        FixedSignalAtSceneFlag = Engine.PinState().LastFixedSignalData;
    }
    void OnCounterValuesRenewed(const TCounterDerivedValues&) override {
        GamesLogCountAtRenew = Engine.Logs().GamesLogDataCount;
        UnsavedAtRenew = Engine.Values().UnsavedGamesDataLog;
    }

    const TDataCapture& Engine;
    // Each start value differs from what the test expects (-1, 0, -1, true), so an assertion fails
    // if its callback was never called.
    std::int32_t GamesAtSceneFlag = -1;
    std::uint16_t FixedSignalAtSceneFlag = 0;
    std::int32_t GamesLogCountAtRenew = -1;
    bool UnsavedAtRenew = true;
};

// The observer reads the engine from inside the callbacks. It therefore proves that games, pin
// words, log count and the unsaved mark are reset before the scene flag and renewal events go out.
TEST_F(DataCaptureTest, ReceiversSeeTheResetValuesWhenTold) {
    FillRunningBonusState(Engine);
    TResetObserver observer(Engine);
    Engine.AddListener(&observer);

    Engine.DataReset(TResetQuestion::WithoutQuestion);

    EXPECT_EQ(observer.GamesAtSceneFlag, 0);
    EXPECT_EQ(observer.FixedSignalAtSceneFlag, 0x1FF);
    EXPECT_EQ(observer.GamesLogCountAtRenew, 0);
    EXPECT_FALSE(observer.UnsavedAtRenew);
    // The observer is a local that dies before the fixture's engine, so it is removed here.
    Engine.RemoveListener(&observer);
}

// The renewal sends the derived values first. Then, for each of the six bonus counters, it sends
// the shown value and a ratio update. After that come the chain best and now counts, text redraw,
// payout log start index 1234 and a slump graph rebuild. With the filled coins, the difference is
// -50 and the ratio is 2950 / 3000 * 100, about 98.33.
TEST_F(DataCaptureTest, RenewShowsEveryCounterThenTheItemsBuiltFromThem) {
    FillRunningBonusState(Engine);
    Spy.Events.clear();

    Engine.CounterValueAllRenew();

    const std::vector<std::string> expected{
        "CounterValuesRenewed",       "BonusCounterValueShown 0 3",   "BonusRatiosChanged",
        "BonusCounterValueShown 1 2", "BonusRatiosChanged",           "BonusCounterValueShown 2 0",
        "BonusRatiosChanged",         "BonusCounterValueShown 3 1",   "BonusRatiosChanged",
        "BonusCounterValueShown 4 0", "BonusRatiosChanged",           "BonusCounterValueShown 5 0",
        "BonusRatiosChanged",         "BonusChainBestCountShown 3",   "BonusChainNowCountShown 2",
        "TextInformationRedrawAll",   "CoinPayoutLogStartIndex 1234", "SlumpGraphRebuild",
    };
    EXPECT_EQ(Spy.Events, expected);
    EXPECT_EQ(Spy.LastDerived.CoinDifference, -50);
    EXPECT_FLOAT_EQ(Spy.LastDerived.PayoutRatio, 2950.0f / 3000.0f * 100.0f);
}

TEST_F(DataCaptureTest, BonusValueOutsideTheSixCountersIsIgnored) {
    Spy.Events.clear();

    // Both ends are checked: -1 and every index from 6 up fall outside counters 0 to 5 and must
    // produce no event.
    for (const int index : {-1, 6, 7, 100})
        Engine.BonusValueSetNewValue(index, 5);

    EXPECT_TRUE(Spy.Events.empty());
}

// Each setter stores the new state and reports the item's index. BonusChainBest is reported as 6
// and BonusCounter6 as 5, which shows the event text uses the enum value.
TEST_F(DataCaptureTest, DisplayStateSettersTellTheItem) {
    Spy.Events.clear();

    Engine.SetCounterBlinkMode(TCounterDisplayItem::BonusChainBest, TCounterBlinkType::cbtBlinkCount, 4);
    Engine.SetCounterImageType(TCounterDisplayItem::BonusCounter6, TCounterImageType::citPayoutCheck);

    const TCounterDisplayState& chainBest = Engine.CounterDisplayState(TCounterDisplayItem::BonusChainBest);
    EXPECT_EQ(chainBest.BlinkType, TCounterBlinkType::cbtBlinkCount);
    EXPECT_EQ(chainBest.BlinkCount, 4);
    EXPECT_EQ(Engine.CounterDisplayState(TCounterDisplayItem::BonusCounter6).ImageType,
              TCounterImageType::citPayoutCheck);
    EXPECT_EQ(Spy.Events,
              (std::vector<std::string>{"CounterBlinkModeChanged 6", "CounterImageTypeChanged 5"}));
}

TEST_F(DataCaptureTest, DisplayItemOutsideTheListIsIgnored) {
    Spy.Events.clear();
    // CounterDisplayItemCount is one past the last item. The setters ignore it without any event,
    // and the getter still answers with a normal state.
    const auto outside = static_cast<TCounterDisplayItem>(CounterDisplayItemCount);

    Engine.SetCounterBlinkMode(outside, TCounterBlinkType::cbtAlwaysON, 0);
    Engine.SetCounterImageType(outside, TCounterImageType::citAlwaysON);

    EXPECT_TRUE(Spy.Events.empty());
    EXPECT_EQ(Engine.CounterDisplayState(outside).BlinkType, TCounterBlinkType::cbtNormal);
}

// Removes itself at the first notification it gets.
class TSelfRemovingListener : public TDataCaptureListener {
public:
    explicit TSelfRemovingListener(TDataCapture& engine) : Engine(engine) {}
    // Removing itself from inside a notification checks that the engine's loop keeps working while
    // its listener list shrinks. The spy added after it must still be told.
    void OnSceneBonusFlagChanged(std::uint16_t) override {
        ++Calls;
        Engine.RemoveListener(this);
    }
    void OnSpeechLinkReset() override { ++Calls; }

    TDataCapture& Engine;
    int Calls = 0;
};

TEST(DataCaptureListenerTest, ListenerMayRemoveItselfWhileBeingTold) {
    TFakeMessagePresenter presenter;
    TAppStatus status;
    TDataCapture engine{presenter, status};
    TSelfRemovingListener leaving(engine);
    TListenerSpy staying;
    engine.AddListener(&leaving);
    engine.AddListener(&staying);

    engine.DataReset(TResetQuestion::WithoutQuestion);
    engine.DataReset(TResetQuestion::WithoutQuestion);

    // The second reset does not reach the listener, and neither does the first reset's later
    // speech link event, so Calls stays at 1. The spy hears the scene flag on both resets.
    EXPECT_EQ(leaving.Calls, 1);
    EXPECT_EQ(std::count(staying.Events.begin(), staying.Events.end(), "SceneBonusFlagChanged 0"), 2);
}

TEST(DataCaptureListenerTest, RemovedListenerIsNoLongerTold) {
    TFakeMessagePresenter presenter;
    TAppStatus status;
    TDataCapture engine{presenter, status};
    TListenerSpy spy;
    engine.AddListener(&spy);
    engine.AddListener(&spy); // a second add does not double the calls

    engine.BonusChainNowCountSetValue(2);
    engine.RemoveListener(&spy);
    engine.BonusChainNowCountSetValue(3);

    // One entry proves two rules: the duplicate add gave a single call for value 2, and after
    // removal value 3 reached nobody.
    EXPECT_EQ(spy.Events, (std::vector<std::string>{"BonusChainNowCountShown 2"}));
}

} // namespace
