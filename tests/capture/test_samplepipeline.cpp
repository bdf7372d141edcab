/*
 * Tests how the capture engine turns raw sample bytes into debounced pin lines, the fixed pin and
 * signal words, per-line edge counts, pin-change log codes and game and coin counts. Each test
 * builds a stream with TPinStreamBuilder, runs it through the fixture's Engine, and inspects
 * PinState, Values, Logs or the events recorded by Spy. Lines are active low: an ON line clears
 * its bit, so 0xFF means every line is off. Table tests reset the engine with DataReset before
 * each case, and some tests swap the configuration through UseConfig before running.
 */
#include "captureenginetest.h"

#include "capture/capturesignalsetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TLine = TPinStreamBuilder::TLine;
// Pins are numbered from 1 and map to bit 1 << (pin - 1), so pin 3 gives 0x04 and pin 4 gives
// 0x08.
constexpr int BigPin = 3;
constexpr int RegPin = 4;
constexpr std::uint16_t BigLine = 0x04;
constexpr std::uint16_t RegLine = 0x08;

using SamplePipelineTest = CaptureEngineTest;

TEST_F(SamplePipelineTest, CoinPulseMustOutlastTheDebounceDelay) {
    struct TCase {
        std::vector<std::size_t> LowRuns; // low runs separated by a single high sample
        int ExpectedCoins;
    };
    const std::vector<TCase> cases{
        {{10}, 0},     // ten samples are a glitch
        {{11}, 1},     // eleven samples are a coin
        {{400}, 1},    // a long pulse is still one coin
        {{8, 8}, 0},   // a flicker restarts the count
        {{10, 11}, 1}, // only the run that lasts counts
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.LowRuns.size() == 1 ? std::to_string(c.LowRuns[0]) : "flicker");
        // Resets the counters so each case starts from zero coins and games.
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        TPinStreamBuilder stream;
        for (const std::size_t run : c.LowRuns)
            stream.Pulse(1, run, 1);
        // Trailing idle samples let the last run finish settling.
        stream.Idle(50);

        Run(stream);

        EXPECT_EQ(Coins().TotalCoinIn, c.ExpectedCoins);
        // In this configuration each coin also starts a game, so both counts match.
        EXPECT_EQ(Games().Total_AllStartGames, c.ExpectedCoins);
    }
}

TEST_F(SamplePipelineTest, LineReturnsOffOnlyAfterItsOffDelay) {
    struct TCase {
        std::size_t HighSamples;
        int ExpectedCoins;
    };
    // The coin line dips high between two long lows: a short dip is no new pulse.
    for (const TCase& c : std::vector<TCase>{{10, 1}, {11, 2}}) {
        SCOPED_TRACE(c.HighSamples);
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        TPinStreamBuilder stream;
        stream.Pulse(1, 30, c.HighSamples).Pulse(1, 30, 30);

        Run(stream);

        EXPECT_EQ(Coins().TotalCoinIn, c.ExpectedCoins);
    }
}

TEST_F(SamplePipelineTest, FixedPinWordFollowsDebouncedLines) {
    TPinStreamBuilder stream;
    stream.Hold(BigPin, TLine::ON).Idle(11);

    Run(stream);

    // BIG on pin 3 held low for 11 samples clears 0x04, so 0xFF becomes 0xFB.
    EXPECT_EQ(Engine.PinState().LastPinData, 0xFF & ~BigLine);
    EXPECT_EQ(Engine.PinState().LastPinData_Backup, 0xFF & ~BigLine);
    EXPECT_TRUE(Engine.Values().UnsavedGamesDataLog);
    // Bonus detection takes the BIG line into the fixed signal word.
    EXPECT_EQ(Engine.PinState().LastFixedSignalData, 0x1FF & ~BigLine);
}

TEST_F(SamplePipelineTest, EdgesAreCountedPerLineAndGameUpToTheCap) {
    TPinStreamBuilder stream;
    for (int i = 0; i < 3; ++i)
        stream.Pulse(RegPin, 12, 12);
    for (int i = 0; i < 150; ++i)
        stream.Pulse(5, 12, 12);

    Run(stream);

    const TPinSignalChangeCount& counts = Engine.PinState().SignalChangeCount;
    // ChangeCount is indexed by pin - 1, so pin 4 is index 3. Pin 5 is index 4: its 150 pulses
    // give 300 edges, which are capped at 200.
    EXPECT_EQ(counts.ChangeCount[3], 6); // three pulses, six edges
    EXPECT_EQ(counts.ChangeCount[4], 200);
    EXPECT_EQ(counts.ChangeCount[0], 0);

    TPinStreamBuilder game;
    game.Pulse(1, 20, 20);
    // The pulse on coin pin 1 starts a game.
    Run(game);
    // The game start ends the counting of the previous game; its row keeps the counts.
    EXPECT_EQ(Engine.PinState().SignalChangeCount.ChangeCount[3], 0);
    EXPECT_EQ(Engine.PinState().SignalChangeCount.ChangeCount[0], 1);
    EXPECT_EQ(Engine.Logs().GamesLogData(0).PinSignalChangeCount.ChangeCount[4], 200);
}

TEST_F(SamplePipelineTest, SplittingTheSamplesIntoCyclesChangesNothing) {
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 8, 4000);
    stream.Hold(BigPin, TLine::ON);
    PlayGame(stream, 3, 15, 4000);
    stream.Hold(BigPin, TLine::OFF).Pulse(6, 40, 10);
    PlayGame(stream, 1, 0, 2000);

    // Both extra engines share the fixture's Presenter and Status and load Engine's backed-up
    // configuration, so the only difference between them is how the samples are split.
    TDataCapture whole{Presenter, Status};
    TDataCapture single{Presenter, Status};
    for (TDataCapture* engine : {&whole, &single}) {
        engine->SetClock(&Clock);
        engine->LoadDataCaptureMachineConfigFromBytes(Engine.BackupMachineConfigFile());
    }
    whole.processSamples(stream.Data());
    for (const std::uint8_t sample : stream.Data())
        single.processSamples(std::span<const std::uint8_t>(&sample, 1));
    Run(stream, 234);

    // Three PlayGame calls give three games, which shows the stream itself was read correctly.
    EXPECT_EQ(Games().Total_AllStartGames, 3);
    EXPECT_EQ(EngineStateBytes(whole), EngineStateBytes(Engine));
    EXPECT_EQ(EngineStateBytes(single), EngineStateBytes(Engine));
}

TEST_F(SamplePipelineTest, IdleEngineHoldsLittleLogStorage) {
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 2, 3000);
    Run(stream);

    // Row 0 of each log and the marker entry: one chunk each, a few megabytes in all.
    const std::size_t bytes = Engine.Logs().StorageBytes() + Engine.PinStateChangeLog().StorageBytes();
    // Limit of 8 MiB.
    EXPECT_LT(bytes, 8u * 1024 * 1024);
}

TEST_F(SamplePipelineTest, EmptyCycleChangesNothing) {
    const QByteArray before = EngineStateBytes(Engine);

    // An empty span still reports Completed, leaves the state bytes unchanged and emits no events.
    EXPECT_EQ(Engine.processSamples({}), TProcessSamplesResult::Completed);

    EXPECT_EQ(EngineStateBytes(Engine), before);
    EXPECT_TRUE(Spy.Events.empty());
}

TEST_F(SamplePipelineTest, RawLineChangesOfBonusPinsAreLoggedWhileRawRecordingIsOn) {
    struct TCase {
        TRawPinSignalRecording Recording;
        std::vector<std::uint16_t> ExpectedCodes;
    };
    const std::vector<TCase> cases{
        {TRawPinSignalRecording::Off, {0x1001}},
        // Raw entries come at the raw change; the coin entry at the debounced edge.
        {TRawPinSignalRecording::On, {0x9003, 0xA003, 0x9006, 0x9008, 0x1001, 0xA006, 0xA008}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Recording));
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        Engine.SetRawPinSignalRecording(c.Recording);
        TPinStreamBuilder stream;
        // The 3-sample BIG pulse is shorter than the debounce, so it appears only as raw entries
        // when recording is on.
        stream.Pulse(BigPin, 3, 3).Hold(6, TLine::ON).Hold(8, TLine::ON).Pulse(1, 20).Idle(5);
        stream.Hold(6, TLine::OFF).Hold(8, TLine::OFF).Idle(20);

        Run(stream);

        EXPECT_EQ(PinLogCodes(), c.ExpectedCodes);
    }
}

TEST_F(SamplePipelineTest, AllLinesLowIsOneRawChange) {
    Engine.SetRawPinSignalRecording(TRawPinSignalRecording::On);
    TPinStreamBuilder stream;
    // All lines drop together and then rise together.
    stream.Raw(0x00, 5).Raw(0xFF, 5);

    Run(stream);

    // One raw event per byte change, but the log below gets an entry for each changing bonus line.
    EXPECT_EQ(Spy.With("PinMonitorRawData"),
              (std::vector<std::string>{"PinMonitorRawData 0", "PinMonitorRawData 255"}));
    EXPECT_EQ(PinLogCodes(), (std::vector<std::uint16_t>{0x9003, 0x9004, 0x9005, 0x9006, 0x9007, 0x9008,
                                                         0xA003, 0xA004, 0xA005, 0xA006, 0xA007, 0xA008}));
}

TEST_F(SamplePipelineTest, FixedSignalWordCarriesTheCoinLines) {
    TPinStreamBuilder stream;
    stream.Pulse(2, 15, 15);

    Run(stream);

    // 509 is 0x1FF with pin 2's bit 0x02 cleared, and 511 is the value once the line is off again.
    EXPECT_EQ(Spy.With("PinMonitorFixedSignal"),
              (std::vector<std::string>{"PinMonitorFixedSignal 509", "PinMonitorFixedSignal 511"}));
}

TEST_F(SamplePipelineTest, ForcedOnClearsTheSignalLineUntilReleased) {
    TPinStreamBuilder idle;
    idle.Idle(1);

    // Forcing BIG clears its bit after a single sample even though the line stays high.
    Engine.SetBonusFlagForcedON(SignalBit_BIG);
    Run(idle);
    EXPECT_EQ(Engine.PinState().LastPinData, 0xFF & ~BigLine);
    EXPECT_EQ(Engine.BonusFlagForcedON(), SignalBit_BIG);

    // The line itself stays high; released, its real state comes through after the OFF delay.
    Engine.SetBonusFlagForcedON(0);
    TPinStreamBuilder shortWait;
    shortWait.Idle(10);
    // Ten samples are one short of the 11-sample off delay, so the bit stays clear. The next
    // single sample makes 11, and LastPinData returns to 0xFF.
    Run(shortWait);
    EXPECT_EQ(Engine.PinState().LastPinData, 0xFF & ~BigLine);
    Run(idle);
    EXPECT_EQ(Engine.PinState().LastPinData, 0xFF);
}

TEST_F(SamplePipelineTest, ForcedOnOfAnUnusedSignalClearsNothing) {
    // The stored mask drops 0x80. With only ART left, no pin bit is cleared.
    Engine.SetBonusFlagForcedON(SignalBit_ART | 0x80);
    TPinStreamBuilder idle;
    idle.Idle(5);

    Run(idle);

    EXPECT_EQ(Engine.BonusFlagForcedON(), SignalBit_ART);
    EXPECT_EQ(Engine.PinState().LastPinData, 0xFF);
}

// Expert mode with an OFF that waits for game starts.
class ExpertOffTest : public CaptureEngineTest {
protected:
    // Puts BIG into expert mode on the given pin index with the given OFF rule, and waits for 2
    // game starts with the line off.
    void UseExpertConfig(std::int32_t bigOffDetectType, std::int32_t bigUsePinIndex = 0) {
        TXMLMachineConfigSetting config = TestMachineConfig();
        config.BonusPinUseExpertMode = true;
        TBonusPinSetting& big = config.BonusPinSetting[bstSignalType1];
        big.UsePinIndex = bigUsePinIndex;
        big.ExpertMode_SignalOFF_DetectTypeIndex = bigOffDetectType;
        big.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = 2;
        UseConfig(config);
    }
    // Active low: the line is ON when its bit is clear.
    bool LineOn(std::uint16_t line) const { return (Engine.PinState().LastPinData & line) == 0; }
};

TEST_F(ExpertOffTest, OffWaitsForGameStartsWithTheLineOff) {
    UseExpertConfig(1);
    TPinStreamBuilder on;
    on.Hold(BigPin, TLine::ON).Idle(20);
    // A game that starts while BIG is ON sets the hold count to 2.
    PlayGame(on, 1, 0, 1500); // a game starts while the line is ON: two game starts to wait
    Run(on);
    EXPECT_EQ(Engine.SignalOFF_HoldGamesCount().Hold_BIG, 2);

    TPinStreamBuilder off;
    off.Hold(BigPin, TLine::OFF).Idle(100);
    Run(off);
    // One hundred samples with the line off do not release it while games are still held.
    EXPECT_TRUE(LineOn(BigLine));

    TPinStreamBuilder game;
    PlayGame(game, 1, 0, 1500);
    Run(game);
    // Each game start with the line off takes one from the hold count, and the line turns off when
    // the count reaches 0.
    EXPECT_EQ(Engine.SignalOFF_HoldGamesCount().Hold_BIG, 1);
    EXPECT_TRUE(LineOn(BigLine));
    Run(game);
    EXPECT_EQ(Engine.SignalOFF_HoldGamesCount().Hold_BIG, 0);
    EXPECT_FALSE(LineOn(BigLine));
}

TEST_F(ExpertOffTest, OffRuleByDetectTypeAndLine) {
    struct TCase {
        const char* Name;
        std::int32_t DetectType;
        std::int32_t UsePinIndex;
        int Pin;
        bool StaysOn;
    };
    const std::vector<TCase> cases{
        {"line OFF takes the OFF at once", 0, 0, 3, false},
        {"no held game starts", 1, 0, 3, false},
        {"signal on the external input follows its rule", 0, 6, 6, false},
        {"a line without a signal keeps its state", 0, 0, 5, true},
        {"the coin lines are never held", 1, 0, 2, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        UseExpertConfig(c.DetectType, c.UsePinIndex);
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        TPinStreamBuilder stream;
        stream.Pulse(c.Pin, 20, 20);

        Run(stream);

        // Converts the pin number to its line bit, as with BigLine.
        EXPECT_EQ(LineOn(static_cast<std::uint16_t>(1U << (c.Pin - 1))), c.StaysOn);
    }
}

TEST_F(SamplePipelineTest, DetectionTimingLengthensTheDelaysOfTheBonusLines) {
    TXMLMachineConfigSetting config = TestMachineConfig();
    config.BonusPinUseExpertMode = true;
    config.SignalDetectTimingSetting.UseSignalDetectTimingSetting = true;
    config.SignalDetectTimingSetting.SignalBIG_ON_DetectIndex = 2;
    UseConfig(config);
    // Detection timing index 2 raises BIG's ON delay to 1180 samples.
    ASSERT_EQ(Engine.PinState().PinDataDelayChangeCount[2].DelayON, 1180);

    struct TCase {
        std::size_t LowSamples;
        bool On;
    };
    // 1180 low samples are not enough; the 1181st turns the line on.
    for (const TCase& c : std::vector<TCase>{{1180, false}, {1181, true}}) {
        SCOPED_TRACE(c.LowSamples);
        Engine.DataReset(TResetQuestion::WithoutQuestion);
        TPinStreamBuilder stream;
        stream.Hold(BigPin, TLine::ON).Idle(c.LowSamples);

        Run(stream);

        EXPECT_EQ((Engine.PinState().LastPinData & BigLine) == 0, c.On);
    }
}

TEST_F(SamplePipelineTest, GameCoinInFinishedComesOnceBeforeTheWaitRunsOut) {
    TPinStreamBuilder stream;
    // The coin edge is the eleventh low sample; the wait then runs 1170 samples.
    stream.Pulse(1, 11).Idle(1167);
    Run(stream);
    // The wait has not run out, so there is no event yet.
    EXPECT_TRUE(Spy.With("GameCoinInFinished").empty());

    TPinStreamBuilder more;
    more.Idle(5);
    Run(more);
    // Five more samples pass the 1170-sample wait: the event comes exactly once and the wait count
    // ends at 0.
    EXPECT_EQ(Spy.With("GameCoinInFinished"), std::vector<std::string>{"GameCoinInFinished 1"});
    EXPECT_EQ(Engine.Values().NextGameStartWaitCount, 0);
}

} // namespace
