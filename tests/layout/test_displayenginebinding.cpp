/*
 * Drives a real TDataCapture engine through TDisplayEngineBinding and checks that the
 * default-layout main display follows it: values set by RestoreLiveValues show after
 * CounterValueAllRenew, blink and image types reach the named counters, resets and machine
 * configurations reach pictures and captions, and samples fed to processSamples show as counts.
 * The second fixture loads a machine configuration from bytes and plays sessions built with
 * TPinStreamBuilder, fed in fixed chunks, to check the payout log, slump graph, coin chart, text
 * information and hit zones; its tests bind before or after the play.
 */
#include "../capture/pinstreambuilder.h"
#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "layout/displaytexts.h"
#include "layout/ui/displayenginebinding.h"
#include "layout/ui/fpbonushitgamezone.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fpcoinchart.h"
#include "layout/ui/fpcoinpayoutlog.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/fppayoutlogicon.h"
#include "layout/ui/fpscenepicture.h"
#include "layout/ui/fpslumpgraph.h"
#include "layout/ui/fptextinfomation.h"
#include "layout/ui/maindisplay.h"
#include "machineconfig/machineconfigfile.h"

#include "../support/restorelivevalues.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

namespace {

using enum TMainCounterItem;
using enum TMainCaptionItem;

// Answers Yes to every dialog and shows none, so engine calls that would ask the user run without
// stopping the test.
class TQuietMessagePresenter : public TMessagePresenter {
public:
    int ShowMyMsgDialog(TMsgDialogType, const QString&, const QString&) override {
        return TMsgDialogResult::Yes;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString&, const QString&) override {}
    void CloseMyMsgDialog() override {}
};

// A machine configuration file from the resources, whose captions the tests read back.
const QString SampleMachineConfig =
    QStringLiteral(RORA_TEST_DATA_DIR "/../../resources/machineconfig/a-type-big-coin-judged-sin.rlbkmc");

// The main display with the default layout, driven by a real engine.
class DisplayEngineBindingTest : public ::testing::Test {
protected:
    // Members are built in declaration order: the scene before the display on it, the presenter
    // and status before the engine that takes them, engine and display before the binding;
    // destruction runs the other way, so the binding goes first and the scene, which deletes the
    // display, goes last.
    DisplayEngineBindingTest()
        : Scene(0, 0, 760, 478), Display(new TMainDisplay(Scene)), Engine(Messages, Status),
          Binding(Engine, *Display) {
        Display->ApplyAppDefaultLayout();
    }

    QString Shown(TMainCounterItem item) const { return Display->Counter(item).CounterString(); }

    QGraphicsScene Scene;
    TMainDisplay* Display; // child of the scene
    TQuietMessagePresenter Messages;
    TAppStatus Status;
    TDataCapture Engine;
    TDisplayEngineBinding Binding;
};

TEST_F(DisplayEngineBindingTest, RenewingShowsEveryLiveValue) {
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) {
        v.GamesValue.Total_AllStartGames = 1234;
        v.GamesValue.Total_TotalGames = 1200;
        v.GamesValue.NowGames_Games1st = 87;
        v.GamesValue.NowGames_Games2nd = 5;
        v.CoinsValue.TotalCoinIn = 3000;
        v.CoinsValue.TotalCoinOut = 2850;
        v.CoinsValue.Result_CoinsLowestCount = -400;
        v.CoinsValue.Result_CoinsHighestCount = 120;
        v.CoinsValue.NowHoldingCoinsCount = 250;
        v.CoinsValue.Result_BestHoldingCoinsCount = 520;
        v.CoinsContinuousTotalValue.ContinuousTotal = 33;
        v.CoinsContinuousTotalValue.Result_BestContinuousTotal = 410;
        v.BonusValue.BonusCount[0] = 4;
        v.BonusValue.BonusChainStatus.NowBonusChainCount = 2;
        v.BonusValue.BonusChainStatus.Result_BestBonusChainCount = 6;
    });
    // Pushes the restored values into the bound counters, and derived items follow: 2850 - 3000
    // gives -150, 2850 / 3000 gives 95.00%, 1200 total games over 4 first bonuses gives 1/300.0,
    // and the second bonus, never counted, shows dashes.
    Engine.CounterValueAllRenew();

    EXPECT_EQ(Shown(Counter_Games_AllStartGames), QStringLiteral("1234"));
    EXPECT_EQ(Shown(Counter_Games_TotalGames), QStringLiteral("1200"));
    EXPECT_EQ(Shown(Counter_Games_NowGames1st), QStringLiteral("87"));
    EXPECT_EQ(Shown(Counter_Games_NowGames2nd), QStringLiteral("5"));
    EXPECT_EQ(Shown(Counter_Coins_TotalCoin), QStringLiteral("-150"));
    EXPECT_EQ(Shown(Counter_Coins_TotalCoinIn), QStringLiteral("3000"));
    EXPECT_EQ(Shown(Counter_Coins_TotalCoinOut), QStringLiteral("2850"));
    EXPECT_EQ(Shown(Counter_Coins_LowestTotalCoins), QStringLiteral("-400"));
    EXPECT_EQ(Shown(Counter_Coins_HighestTotalCoins), QStringLiteral("120"));
    EXPECT_EQ(Shown(Counter_Coins_NowHoldingCoins), QStringLiteral("250"));
    EXPECT_EQ(Shown(Counter_Coins_BestHoldingCoins), QStringLiteral("520"));
    EXPECT_EQ(Shown(Counter_Coins_NowCoinsContinuousTotal), QStringLiteral("33"));
    EXPECT_EQ(Shown(Counter_Coins_BestCoinsContinuousTotal), QStringLiteral("410"));
    EXPECT_EQ(Shown(Counter_Coins_PayoutRatio), QStringLiteral(" 95.00%"));
    EXPECT_EQ(Shown(Counter_Bonus_Bonus1_Value), QStringLiteral("4"));
    EXPECT_EQ(Shown(Counter_Bonus_Bonus1_Ratio), QStringLiteral("1/300.0"));
    EXPECT_EQ(Shown(Counter_Bonus_Bonus2_Ratio), QStringLiteral("1/---.-"));
    EXPECT_EQ(Shown(Counter_Bonus_BonusChain_NowChainCount_Value), QStringLiteral("2"));
    EXPECT_EQ(Shown(Counter_Bonus_BonusChain_BestChainCount_Value), QStringLiteral("6"));
}

TEST_F(DisplayEngineBindingTest, TheCoinDifferenceShowsABonusesCoinsInItsColourAndCaption) {
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) {
        v.CoinsValue.TotalCoinIn = 100;
        v.CoinsValue.InBonus_GetCoins_REG = 57;
        v.CoinsInBonusShowMode = SignalBit_REG;
    });
    // With the show mode on the REG bit, the difference counter shows the REG bonus's 57 coins
    // instead of out minus in, with the REG caption and image set 2.
    Engine.CounterValueAllRenew();
    TFPCounter& difference = Display->Counter(Counter_Coins_TotalCoin);
    TFPCaptionLabel& caption = Display->Caption(CaptionLabel_Coins_TotalCoin);
    EXPECT_EQ(difference.CounterString(), QStringLiteral("57"));
    EXPECT_EQ(difference.CounterInBonusType(), TCounterInBonusType::cibtREG);
    EXPECT_EQ(caption.CaptionText(), TDisplayTexts::CoinsInBonus_GetCoins[1]);
    // The default layout lights the in-bonus column in yellow.
    EXPECT_EQ(difference.CounterSegImageIndex(), 2);

    // Only the show mode changes; the other values stay as the first restore left them.
    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) { v.CoinsInBonusShowMode = SignalBit_OPT; });
    Engine.CounterValueAllRenew();
    EXPECT_EQ(difference.CounterInBonusType(), TCounterInBonusType::cibtPayoutCheck);
    EXPECT_EQ(caption.CaptionText(), TDisplayTexts::CoinsInBonus_GetCoins[3]);

    RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) { v.CoinsInBonusShowMode = 0; });
    Engine.CounterValueAllRenew();
    // Back in the normal mode, the difference is 0 out minus the 100 in kept from the first
    // restore.
    EXPECT_EQ(difference.CounterString(), QStringLiteral("-100"));
    EXPECT_EQ(difference.CounterInBonusType(), TCounterInBonusType::cibtNormal);
    EXPECT_EQ(caption.CaptionText(), TDisplayTexts::Coins_TotalCoin);
    EXPECT_EQ(difference.CounterSegImageIndex(), 0);
}

TEST_F(DisplayEngineBindingTest, BlinkModesAndDisplayStatesReachTheBonusItems) {
    // Bonus display item 1 is the second bonus counter; a blink count of 4 starts it in
    // citBlinkON, and one display blink step turns it to citBlinkOFF.
    Engine.SetCounterBlinkMode(BonusCounterDisplayItem(1), TCounterBlinkType::cbtBlinkCount, 4);
    TFPCounter& bonus2 = Display->Counter(Counter_Bonus_Bonus2_Value);
    EXPECT_EQ(bonus2.CounterImageType(), TCounterImageType::citBlinkON);
    EXPECT_EQ(bonus2.BlinkSequencer().CurrentMode().BlinkCount, 4);
    Display->ExecuteCounterBlink_All();
    EXPECT_EQ(bonus2.CounterImageType(), TCounterImageType::citBlinkOFF);

    Engine.SetCounterImageType(TCounterDisplayItem::BonusChainNow, TCounterImageType::citPayoutCheck);
    EXPECT_EQ(Display->Counter(Counter_Bonus_BonusChain_NowChainCount_Value).CounterImageType(),
              TCounterImageType::citPayoutCheck);
}

TEST_F(DisplayEngineBindingTest, AResetFadesTheScenePictureToTheNormalMode) {
    // Without a question the reset returns true at once and starts the scene picture's fade; with
    // nothing counted, the payout ratio shows dashes.
    ASSERT_TRUE(Engine.DataReset(TResetQuestion::WithoutQuestion));
    EXPECT_EQ(Display->ScenePicture().FadeAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(Shown(Counter_Coins_PayoutRatio), QStringLiteral("---.--%"));
}

TEST_F(DisplayEngineBindingTest, AMachineConfigurationGivesTheGamesAndBonusCaptions) {
    // Loading the file sets the first games caption and the third bonus caption from the texts it
    // holds.
    ASSERT_TRUE(Engine.LoadDataCaptureMachineConfig(SampleMachineConfig));
    EXPECT_EQ(Display->Caption(CaptionLabel_Games_NowGames1st).CaptionText(), QStringLiteral("ボーナス間"));
    EXPECT_EQ(Display->Caption(CaptionLabel_Bonus_Bonus3_Caption).CaptionText(), QStringLiteral("SIN"));
}

TEST_F(DisplayEngineBindingTest, CountedCoinsAndGamesShowAsTheyHappen) {
    ASSERT_TRUE(Engine.LoadDataCaptureMachineConfig(SampleMachineConfig));
    // Pin 1 (coin in) low for 40 samples: one game starts and one coin goes in.
    std::vector<std::uint8_t> samples(60, 0xFF);
    std::fill(samples.begin() + 10, samples.begin() + 50, std::uint8_t{0xFE});
    Engine.processSamples(samples);
    EXPECT_EQ(Shown(Counter_Games_AllStartGames), QStringLiteral("1"));
    EXPECT_EQ(Shown(Counter_Games_TotalGames), QStringLiteral("1"));
    EXPECT_EQ(Shown(Counter_Coins_TotalCoinIn), QStringLiteral("1"));
    EXPECT_EQ(Shown(Counter_Coins_TotalCoin), QStringLiteral("-1"));
    EXPECT_EQ(Shown(Counter_Coins_LowestTotalCoins), QStringLiteral("-1"));
    // With 0 coins out of 1 in, the ratio is 0, which formats as dashes.
    EXPECT_EQ(Shown(Counter_Coins_PayoutRatio), QStringLiteral("---.--%"));
}

TEST_F(DisplayEngineBindingTest, EachEngineBlinkTickStepsTheCountersOnce) {
    TFPCounter& total = Display->Counter(Counter_Games_TotalGames);
    total.SetCounterBlinkMode(TCounterBlinkType::cbtAlwaysBlink, 0);
    const TCounterImageType before = total.CounterImageType();
    // Under cbtAlwaysBlink each engine tick flips the image type once, so two ticks return it to
    // where it began; a tick reaching the counter twice would leave it unchanged after the first.
    Engine.ExecuteCounterBlinkTimer();
    const TCounterImageType after = total.CounterImageType();
    EXPECT_NE(after, before);
    Engine.ExecuteCounterBlinkTimer();
    EXPECT_EQ(total.CounterImageType(), before);
}

TEST_F(DisplayEngineBindingTest, AGamesCounterResetRedrawsTheGamesItems) {
    // Inside a restore the counter items are not renewed yet: only the binding's redraw shows 42.
    TDataCaptureRestore restore = Engine.BeginRestore();
    TGamesValue games = Engine.Values().GamesValue;
    games.NowGames_Games1st = 42;
    restore.SetGamesCounters(games, Engine.Values().CoinsValue, Engine.Values().CoinsContinuousTotalValue);
    Binding.OnGamesValueChanged();
    EXPECT_EQ(Shown(Counter_Games_NowGames1st), QStringLiteral("42"));
}

} // namespace

namespace {

// A played session on a machine with the BIG lamp on pin 3: games of three coins paying
// `payout` coins each, a BIG over the games in [bigFrom, bigTo).
std::vector<std::uint8_t> PlayedGames(int games, int payout, int bigFrom, int bigTo) {
    // Game k pays payout + k coins, so PlayedGames(8, 1, 3, 5) pays 1 to 8 and holds pin 3 on over
    // games 3 and 4; Idle stretches of 2000 frame the session.
    TPinStreamBuilder stream;
    stream.Idle(2000);
    for (int game = 0; game < games; ++game) {
        if (game == bigFrom)
            stream.Hold(3, TPinStreamBuilder::TLine::ON);
        if (game == bigTo)
            stream.Hold(3, TPinStreamBuilder::TLine::OFF);
        PlayGame(stream, 3, payout + game, 4800);
    }
    stream.Idle(2000);
    return stream.Data();
}

void RunCycles(TDataCapture& engine, const std::vector<std::uint8_t>& samples) {
    // Feeds the samples in chunks of 234, the last one shorter: 1000 samples go in as four of 234
    // and one of 64, so a pin change can fall across two processSamples calls.
    constexpr std::size_t Cycle = 234;
    const std::span<const std::uint8_t> all(samples);
    for (std::size_t offset = 0; offset < all.size(); offset += Cycle)
        engine.processSamples(all.subspan(offset, std::min(Cycle, all.size() - offset)));
}

class InformationItemsBindingTest : public ::testing::Test {
protected:
    InformationItemsBindingTest()
        : Scene(0, 0, 760, 478), Display(new TMainDisplay(Scene)), Engine(Messages, Status) {
        Display->ApplyAppDefaultLayout();
        // Bonus types 1, 2 and 3 read pin indices 0, 1 and 5; index 0 is the pin PlayedGames holds
        // for BIG.
        TXMLMachineConfigSetting config;
        config.UsableMachineConfigFile = true;
        config.BonusPinSetting[bstSignalType1].UsePinIndex = 0; // pin 3
        config.BonusPinSetting[bstSignalType2].UsePinIndex = 1;
        config.BonusPinSetting[bstSignalType3].UsePinIndex = 5;
        EXPECT_TRUE(Engine.LoadDataCaptureMachineConfigFromBytes(SerializeMachineConfig(config)));
    }

    // Bonuses on the slump graph, counted as its drawn icons.
    int ShownBonuses() const { return static_cast<int>(Display->SlumpGraph().Drawing().Icons.size()); }

    QGraphicsScene Scene;
    TMainDisplay* Display; // child of the scene
    TQuietMessagePresenter Messages;
    TAppStatus Status;
    TDataCapture Engine;
};

TEST_F(InformationItemsBindingTest, FollowGamesAndBonusesAsTheyComeAndEmptyOnAReset) {
    TDisplayEngineBinding binding(Engine, *Display);
    Display->CoinPayoutLog().SetCoinPayoutLogValueType(TCoinPayoutLogValueType::cplvtText);
    // Eight games are logged, the held pin gives one bonus icon, and the payout strip starts at
    // the last log row, 7.
    RunCycles(Engine, PlayedGames(8, 1, 3, 5));
    const std::int32_t count = std::as_const(Engine).Logs().GamesLogDataCount;
    ASSERT_EQ(count, 8);
    EXPECT_EQ(ShownBonuses(), 1);
    // The last finished game (the seventh, paying 1 + 6) leads the strip.
    EXPECT_EQ(Display->CoinPayoutLog().StartLogIndex(), count - 1);
    EXPECT_EQ(Display->CoinPayoutLog().PayoutIcon(1).CountText(), QStringLiteral("7"));
    EXPECT_EQ(Display->CoinPayoutLog().PayoutIcon(2).CountText(), QStringLiteral("6"));

    // The reset empties the slump graph and the payout strip, whose icons then read "-".
    Engine.DataReset(TResetQuestion::WithoutQuestion);
    EXPECT_EQ(ShownBonuses(), 0);
    EXPECT_EQ(Display->CoinPayoutLog().StartLogIndex(), 0);
    EXPECT_EQ(Display->CoinPayoutLog().PayoutIcon(1).CountText(), QStringLiteral("-"));
}

TEST_F(InformationItemsBindingTest, ASessionAlreadyInTheLogsShowsWhenTheItemsAreRenewed) {
    // The session is played before the items are bound, as after loading a data log file: the
    // items read the logs, not the events they missed.
    RunCycles(Engine, PlayedGames(8, 1, 3, 5));
    TDisplayEngineBinding binding(Engine, *Display);
    // Renewing makes the items read the logs, so the one bonus shows; the strip starts at the full
    // count, 8, where the live test starts at 7.
    Engine.CounterValueAllRenew();
    EXPECT_EQ(ShownBonuses(), 1);
    EXPECT_EQ(Display->CoinPayoutLog().StartLogIndex(), std::as_const(Engine).Logs().GamesLogDataCount);
}

TEST_F(InformationItemsBindingTest, TheMachineConfigurationSetsTheSlumpGraphSeparators) {
    TDisplayEngineBinding binding(Engine, *Display);
    TXMLMachineConfigSetting config;
    config.UsableMachineConfigFile = true;
    config.BonusPinSetting[bstSignalType2].Job_BonusStart_DisabledSlumpGraphSeparator = true;
    // Marking the second bonus type's start as having no separator sets the REG bit in the slump
    // graph's disabled bits.
    ASSERT_TRUE(Engine.LoadDataCaptureMachineConfigFromBytes(SerializeMachineConfig(config)));
    EXPECT_EQ(Display->SlumpGraph().DisabledSlumpGraphSeparator().DisabledSignalBits, SignalBit_REG);
}

TEST_F(InformationItemsBindingTest, CoinChartTextInformationAndHitZonesFollowThePlayAndAReset) {
    TDisplayEngineBinding binding(Engine, *Display);
    // With this skip count, each of the eight finished rows gives a point.
    Display->CoinChart().SetCoinChartDataSkipCount(1);
    RunCycles(Engine, PlayedGames(8, 1, 3, 5));
    const TCoinChartData& chart = Display->CoinChart().Data();
    // Rows 0 … 7 were finished by the eight game starts, each giving a point; the BIG games give
    // the BIG line.
    EXPECT_EQ(chart.Series(TCoinChartSeries::Series_TotalCoins).Size(), 8u);
    EXPECT_FALSE(chart.Series(TCoinChartSeries::Series_Bonus_BIG).Empty());
    const TGamesLogData_New_c1& last = std::as_const(Engine).Logs().GamesLogData(7);
    // The last point is log row 7's coin difference, out minus in.
    EXPECT_EQ(chart.Series(TCoinChartSeries::Series_TotalCoins).Ys().back(),
              last.CoinsCount.TotalCoinOut - last.CoinsCount.TotalCoinIn);

    // The text information is renewed by running its timer once before it is read.
    Engine.ExecuteTextInformationRenewTimer();
    const TTextInfomationValues& text = Display->TextInfomation().Values();
    EXPECT_EQ(text.ValueText(TextInfoLine::AllStartGames), QStringLiteral("8"));
    const TCoinsValue_New_c1& coins = Engine.Values().CoinsValue;
    EXPECT_EQ(text.ValueText(TextInfoLine::TotalCoins),
              QString::number(coins.TotalCoinOut - coins.TotalCoinIn));

    // After the reset the series is empty, the hit zones count nothing and point at no zone (-1),
    // and the text lines read 0 without another timer run.
    Engine.DataReset(TResetQuestion::WithoutQuestion);
    EXPECT_TRUE(chart.Series(TCoinChartSeries::Series_TotalCoins).Empty());
    EXPECT_EQ(Display->BonusHitGameZone().Table().BonusHitTotalCount(), 0);
    EXPECT_EQ(Display->BonusHitGameZone().Table().LastZoneIndex(), -1);
    EXPECT_EQ(text.ValueText(TextInfoLine::AllStartGames), QStringLiteral("0"));
}

} // namespace
