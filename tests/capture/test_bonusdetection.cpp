/*
 * Tests how the engine detects bonus lamps and what it records for them. Each test edits Config,
 * calls Apply, builds a TBonusSession of games, payouts and lamp ON/OFF steps, and calls Play. It
 * then checks counters, bonus flags, bonus and games log rows, pin log entries, memo texts and the
 * notifications recorded by Bonus and Spy. Many tests extend the same session and call Play again,
 * so that the state can be checked between steps. The fixtures cover signal-ON counting,
 * payout-judged counting and virtual OPT detection from the payouts of recent games.
 */
#include "bonusenginetest.h"

#include "capture/pinstatechangelog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BonusDetectionTest = BonusEngineTest;
using TLine = TPinStreamBuilder::TLine;

// Codes of pin-state-change log entries; PinLogGames returns the games at which entries with a
// given code were written.
constexpr std::uint16_t BigStart = 0x1010;
constexpr std::uint16_t BigEnd = 0x2010;
constexpr std::uint16_t RegStart = 0x1020;
constexpr std::uint16_t OptStart = 0x1080;
constexpr std::uint16_t OptEnd = 0x2080;

TEST_F(BonusDetectionTest, SignalOnBonusCountsAtItsStartAndPairsItsRows) {
    // Counter index 1 is counter number 2: the start below counts BonusCount[1] and sets
    // BonusCounterNoBits(2).
    Config.BonusPinSetting[bstSignalType1].CounterUp_SignalOn_UpCounterIndex = 1;
    Apply();
    TBonusSession session;
    session.Games(3).On(BonusPins::BIG);
    Play(session);

    EXPECT_EQ(BonusValue().BonusCount[1], 1);
    EXPECT_EQ(NowBonusFlag(), SignalBit_BIG | BonusCounterNoBits(2));
    EXPECT_EQ(Engine.Values().BonusStatus_InGames.TypeBIG, BonusCounterNoBits(2));
    // Pin 3 is bit 0x04, and a cleared bit means the line is ON, so only BIG's lamp reads ON here.
    EXPECT_EQ(Engine.PinState().LastFixedSignalData, 0x1FF & ~0x04);
    EXPECT_EQ(Engine.Logs().BonusLog_StartIndex.BonusBIG_StartIndex, 0);
    // The numbers are the signal index and the counted counter index.
    EXPECT_EQ(Bonus.With("BonusStarted"), std::vector<std::string>{"BonusStarted 0 1"});

    session.Games(4).Off(BonusPins::BIG);
    Play(session);

    EXPECT_EQ(NowBonusFlag(), BonusCounterNoBits(2)); // the counter number stays
    EXPECT_EQ(Engine.Values().BonusStatus_InGames.TypeBIG, 0);
    EXPECT_EQ(Bonus.With("BonusEnded"), std::vector<std::string>{"BonusEnded 0 1"});
    // One start row and one end row, which link to each other through EndLogIndex and
    // StartLogIndex.
    ASSERT_EQ(Engine.Logs().BonusLogDataCount, 2);
    const TBonusLogData& start = BonusRow(0);
    const TBonusLogData& end = BonusRow(1);
    EXPECT_EQ(start.IsStartRecord, 1);
    // Three idle games came first, so the bonus starts in game row 3; four more games put its end
    // in row 7.
    EXPECT_EQ(start.GamesLogIndex, 3);
    EXPECT_EQ(start.EndLogIndex, 1);
    EXPECT_EQ(start.BonusJudgeStatus, BonusCounterNoBits(2));
    EXPECT_EQ(end.IsStartRecord, 0);
    EXPECT_EQ(end.GamesLogIndex, 7);
    EXPECT_EQ(end.StartLogIndex, 0);
    EXPECT_EQ(end.BonusJudgeStatus, BonusCounterNoBits(2));
    EXPECT_EQ(PinLogGames(BigStart), std::vector<std::int32_t>{3});
    EXPECT_EQ(PinLogGames(BigEnd), std::vector<std::int32_t>{7});
    // The games of the bonus count only as all-start games.
    EXPECT_EQ(Games().Total_AllStartGames, 7);
    // 3 normal games plus the 4 BIG games equal the 7 all-start games.
    EXPECT_EQ(Games().Total_TotalGames, 3);
    EXPECT_EQ(Games().ModeTotal_BonusBIG, 4);
}

TEST_F(BonusDetectionTest, CountedCounterGetsTheConfiguredBlink) {
    struct TCase {
        std::int32_t BlinkTypeIndex;
        TCounterBlinkType Expected;
        std::int32_t ExpectedCount;
    };
    const std::vector<TCase> cases{
        {0, TCounterBlinkType::cbtAlwaysBlink, 0},
        {1, TCounterBlinkType::cbtBlinkCount, 3}, // two more than one blink
        {2, TCounterBlinkType::cbtAlwaysON, 0},
        {3, TCounterBlinkType::cbtNormal, 0},
        {7, TCounterBlinkType::cbtNormal, 0},
    };
    // Apply at the top of each case restores the engine, so every case counts exactly once on
    // counter 2.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.BlinkTypeIndex);
        Config.BonusPinSetting[bstSignalType2].CounterUp_SignalOn_CounterBlinkTypeIndex = c.BlinkTypeIndex;
        Config.BonusPinSetting[bstSignalType2].CounterUp_SignalOn_CounterBlinkCount = 2;
        Apply();
        TBonusSession session;
        session.Games(1).On(BonusPins::REG);
        Play(session);

        const TCounterDisplayState& state = Engine.CounterDisplayState(TCounterDisplayItem::BonusCounter2);
        EXPECT_EQ(state.BlinkType, c.Expected);
        // The configured blink count of 2 is shown as 3 for the blink-count type; the other types
        // report 0.
        EXPECT_EQ(state.BlinkCount, c.ExpectedCount);

        // The end puts the counter back to normal.
        session.Off(BonusPins::REG);
        Play(session);
        EXPECT_EQ(Engine.CounterDisplayState(TCounterDisplayItem::BonusCounter2).BlinkType,
                  TCounterBlinkType::cbtNormal);
    }
}

TEST_F(BonusDetectionTest, ExcludedSignalIsTakenAfterTheExcludingBonusOnlyWithTheReCheck) {
    struct TCase {
        bool ReCheck;
        // BIG bonuses started after REG ended, before BIG's lamp turned OFF and ON again.
        int BigStartsAfterRegEnd;
    };
    const std::vector<TCase> cases{{true, 1}, {false, 0}};
    // BIG is excluded while REG is ON, and its lamp turns ON inside the REG.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ReCheck);
        Config.BonusPinSetting[bstSignalType1].Except_BonusPinSignalREG = true;
        Config.BonusPinUseExpertMode = true;
        Config.SignalDetectTimingSetting.UseSignalDetectTimingSetting = true;
        Config.SignalDetectTimingSetting.SignalReCheckAfterBonus_Enabled = c.ReCheck;
        Apply();
        TBonusSession session;
        session.Games(2).On(BonusPins::REG).Games(1).On(BonusPins::BIG).Games(1);
        Play(session);
        // BIG's lamp turned ON during the REG: held back.
        EXPECT_EQ(BonusValue().BonusCount[0], 0);
        // Bit 0x04 is still set in the fixed data, so BIG is not treated as ON yet.
        EXPECT_EQ(Engine.PinState().LastFixedSignalData & 0x04, 0x04);

        session.Off(BonusPins::REG).Games(1);
        Play(session);
        // When REG ends, the re-check takes the BIG line that is still ON; without it the lamp
        // waits for a new edge.
        EXPECT_EQ(BonusValue().BonusCount[0], c.BigStartsAfterRegEnd);
        EXPECT_EQ(PinLogGames(BigStart).size(), static_cast<std::size_t>(c.BigStartsAfterRegEnd));

        // A fresh ON edge of the lamp is taken either way.
        session.Off(BonusPins::BIG).On(BonusPins::BIG);
        Play(session);
        EXPECT_EQ(BonusValue().BonusCount[0], c.BigStartsAfterRegEnd + 1);
    }
}

TEST_F(BonusDetectionTest, ReCheckWaitsForTheOnDelayOfTheLine) {
    Config.BonusPinSetting[bstSignalType1].Except_BonusPinSignalREG = true;
    Config.BonusPinUseExpertMode = true;
    Config.SignalDetectTimingSetting.UseSignalDetectTimingSetting = true;
    Config.SignalDetectTimingSetting.SignalReCheckAfterBonus_Enabled = true;
    Config.SignalDetectTimingSetting.SignalBIG_ON_DetectIndex = 2; // 1180 samples
    Apply();
    TBonusSession session;
    // REG ends without a single sample after it, so BIG has been ON for 0 samples since the
    // re-check reset its line.
    session.Games(1).On(BonusPins::REG).Idle(1200).On(BonusPins::BIG).Idle(1200).Off(BonusPins::REG);
    Play(session);
    // BIG's line was set OFF again at REG's end and has not outlasted its ON delay since.
    EXPECT_EQ(BonusValue().BonusCount[0], 0);
    EXPECT_EQ(Engine.PinState().LastPinData & 0x04, 0x04);

    // 1200 samples exceed the 1180-sample ON delay, so BIG is now counted.
    session.Idle(1200);
    Play(session);
    EXPECT_EQ(BonusValue().BonusCount[0], 1);
}

TEST_F(BonusDetectionTest, TwoSignalsOnOneLineStartAndEndTogether) {
    Config.BonusPinSetting[bstSignalType3].UsePinIndex = 0; // ART on BIG's pin 3
    Apply();
    TBonusSession session;
    session.Games(1).On(BonusPins::BIG);
    Play(session);
    EXPECT_EQ(NowBonusFlag() & SignalBit_AllTypes, SignalBit_BIG | SignalBit_ART);
    // BIG counts on counter index 0 and ART on counter index 2, both from the same edge.
    EXPECT_EQ(Bonus.With("BonusStarted"), (std::vector<std::string>{"BonusStarted 0 0", "BonusStarted 2 2"}));

    session.Off(BonusPins::BIG);
    Play(session);
    EXPECT_EQ(NowBonusFlag() & SignalBit_AllTypes, 0);
    // Each of the two signals writes a start row and an end row.
    EXPECT_EQ(Engine.Logs().BonusLogDataCount, 4);
}

TEST_F(BonusDetectionTest, UnusedSignalNeverChanges) {
    Config.BonusPinSetting[bstSignalType3].UsePinIndex = 5; // not used
    Apply();
    TBonusSession session;
    session.Games(1).On(BonusPins::ART).Games(1).Off(BonusPins::ART);
    Play(session);
    EXPECT_EQ(NowBonusFlag(), 0);
    EXPECT_EQ(Engine.Logs().BonusLogDataCount, 0);
    // The unused line leaves every bit of the fixed data set.
    EXPECT_EQ(Engine.PinState().LastFixedSignalData, 0x1FF);
}

// A coin-judged BIG: thresholds 300 coins for counter 1 and 100 for counter 2; the other pairs
// are disabled and rank as 1000 coins.
class PayoutCheckTest : public BonusEngineTest {
protected:
    // Memo items for caption, judgment and coins are switched on so that the start and end memo
    // texts can be checked.
    PayoutCheckTest() {
        TBonusPinSetting& big = Config.BonusPinSetting[bstSignalType1];
        big.CounterUpTiming_TypeIndex = TCounterUpTimingType::cutPayoutCheck;
        big.CounterUp_PayoutCount[0] = TPayoutCountThreshold{300, true};
        big.CounterUp_PayoutCount[1] = TPayoutCountThreshold{100, true};
        big.CounterUp_PayoutCount_CounterBlinkCount = 1;
        TGamesLogMemoSetting memo;
        memo.BonusAddText_Enabled = true;
        memo.BonusAddText_BonusStart_AddItem_BonusCaption_Enabled = true;
        memo.BonusAddText_BonusEnd_AddItem_BonusJudgmentResult_Enabled = true;
        memo.BonusAddText_BonusEnd_AddItem_BonusGetCoins_Enabled = true;
        Engine.SetGamesLogMemoSetting(memo);
        Apply();
    }
};

TEST_F(PayoutCheckTest, CoinsDecideTheCounterAtTheEnd) {
    struct TCase {
        std::int32_t Coins;
        std::int32_t Counter; // -1: none
        std::uint16_t Word;
        std::string EndMemo;
    };
    // With thresholds of 300 and 100, 250 coins reach only counter 2 (index 1), 320 reach counter
    // 1 (index 0), and 80 reach neither.
    const std::vector<TCase> cases{
        {250, 1, 0x2020, "ボーナス判断終了:REG 獲得枚数:250枚 "},
        {320, 0, 0x1020, "ボーナス判断終了:BIG 獲得枚数:320枚 "},
        {80, -1, 0x0040, "ボーナス判断終了:枚数未達 獲得枚数:80枚 "},
        // The first disabled pair ranks highest at 1000 coins: counter 3.
        {1200, 2, 0x3020, "ボーナス判断終了:ART 獲得枚数:1200枚 "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Coins);
        Apply();
        TBonusSession session;
        session.Games(2).On(BonusPins::BIG);
        Play(session);
        // Being judged: the candidates are marked, nothing is counted yet.
        EXPECT_EQ(NowBonusFlag(), SignalBit_BIG | BonusJudge_Judging);
        EXPECT_EQ(Engine.Values().BonusStatus_InGames.TypeBIG, BonusJudge_Judging);
        EXPECT_EQ(Engine.CounterDisplayState(TCounterDisplayItem::BonusCounter1).ImageType,
                  TCounterImageType::citPayoutCheck);
        EXPECT_EQ(Engine.CounterDisplayState(TCounterDisplayItem::BonusCounter2).ImageType,
                  TCounterImageType::citPayoutCheck);
        EXPECT_EQ(Engine.CounterDisplayState(TCounterDisplayItem::BonusCounter3).ImageType,
                  TCounterImageType::citNormal);
        EXPECT_EQ(Bonus.With("BonusStarted"), std::vector<std::string>{"BonusStarted 0 -1"});
        // The bonus started after two games, so row 2 holds its memo.
        EXPECT_EQ(Engine.Logs().GamesMemo(2).toStdString(), " ボーナス判断開始 ");

        // The payout and the end come without a new game, so the end memo is appended to the same
        // row 2.
        session.Payout(c.Coins).Off(BonusPins::BIG);
        Play(session);

        const std::array<std::int32_t, 8> counts = BonusValue().BonusCount;
        for (int k = 0; k < BonusCounterCount; ++k)
            EXPECT_EQ(counts[static_cast<std::size_t>(k)], k == c.Counter ? 1 : 0) << k;
        EXPECT_EQ(NowBonusFlag(), 0);
        EXPECT_EQ(Engine.Values().BonusStatus_InGames.TypeBIG, 0);
        EXPECT_EQ(BonusRow(0).BonusJudgeStatus, c.Word);
        EXPECT_EQ(BonusRow(1).BonusJudgeStatus, c.Word);
        EXPECT_EQ(Bonus.With("BonusEnded"),
                  std::vector<std::string>{"BonusEnded 0 " + std::to_string(c.Counter)});
        EXPECT_EQ(Engine.Logs().GamesMemo(2).toStdString(), " ボーナス判断開始  " + c.EndMemo);
        EXPECT_NE(Engine.CounterDisplayState(TCounterDisplayItem::BonusCounter1).ImageType,
                  TCounterImageType::citPayoutCheck);
        if (c.Counter >= 0) {
            const TCounterDisplayState& counted =
                Engine.CounterDisplayState(BonusCounterDisplayItem(c.Counter));
            EXPECT_EQ(counted.BlinkType, TCounterBlinkType::cbtBlinkCount);
            // A payout blink count of 1 shows as 2, one more than configured, as with the
            // signal-ON blink.
            EXPECT_EQ(counted.BlinkCount, 2);
        }
    }
}

TEST_F(PayoutCheckTest, PaidOutCoinsCanDecideInsteadOfNetCoins) {
    Config.BonusPinSetting[bstSignalType1].CounterUp_PayoutCheck_AfterCheckType =
        TPayoutCheckAfterCheckType::pacPayoutCoins;
    Apply();
    TBonusSession session;
    // 40 games of 3 coins paying 8: 320 paid out, 200 net.
    session.Games(1).On(BonusPins::BIG).Games(40, 8).Off(BonusPins::BIG);
    Play(session);
    EXPECT_EQ(Coins().InBonus_GetCoins_BIG, 200);
    EXPECT_EQ(BonusValue().BonusCount[0], 1);
}

TEST_F(PayoutCheckTest, JudgedBonusRelabelsItsGames) {
    TBonusSession session;
    // The BIG turns ON in game 10 and ends in game 14: five games.
    session.Games(10, 1).On(BonusPins::BIG).Games(4, 100).Off(BonusPins::BIG);
    Play(session);
    ASSERT_EQ(Engine.Logs().GamesLogDataCount, 14);
    const std::uint16_t word = 0x1020;

    // Row 9 was played before the lamp turned ON, so it keeps no BIG status.
    EXPECT_EQ(GamesRow(9).BonusStatus_InGames.TypeBIG, 0);
    EXPECT_EQ(GamesRow(9).BonusStatus_OnGameStart.TypeBIG, 0);
    EXPECT_EQ(GamesRow(10).BonusStatus_OnGameStart.TypeBIG, 0);
    EXPECT_EQ(GamesRow(10).BonusStatus_InGames.TypeBIG, word);
    for (std::int32_t row = 11; row <= 13; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(GamesRow(row).BonusStatus_OnGameStart.TypeBIG, word);
        EXPECT_EQ(GamesRow(row).BonusStatus_InGames.TypeBIG, word);
    }
    // Row 14 begins after the end, so only its game-start status carries the judged word.
    EXPECT_EQ(GamesRow(14).BonusStatus_OnGameStart.TypeBIG, word);
    EXPECT_EQ(Engine.Values().BonusStatus_OnGameStart.TypeBIG, word);
    // The relabeling of all the rows is announced with a single redraw.
    EXPECT_EQ(Bonus.With("GamesLogRedraw").size(), 1U);

    // The next bonus is judged afresh; the games of the first keep their word.
    session.Games(2, 1).On(BonusPins::BIG).Games(1).Payout(10).Off(BonusPins::BIG);
    Play(session);
    EXPECT_EQ(GamesRow(13).BonusStatus_InGames.TypeBIG, word);
    EXPECT_EQ(GamesRow(16).BonusStatus_InGames.TypeBIG, BonusJudge_Missed);
    EXPECT_EQ(GamesRow(17).BonusStatus_OnGameStart.TypeBIG, BonusJudge_Missed);
}

TEST_F(PayoutCheckTest, JudgingBitStaysWhileAnotherBonusIsJudged) {
    Config.BonusPinSetting[bstSignalType2].CounterUpTiming_TypeIndex = TCounterUpTimingType::cutPayoutCheck;
    Apply();
    TBonusSession session;
    // BIG ends with 5 coins (missed) while REG is still being judged.
    session.Games(1).On(BonusPins::BIG).On(BonusPins::REG).Payout(5).Off(BonusPins::BIG);
    Play(session);
    // The judging bit stays as long as any bonus is under judgment.
    EXPECT_EQ(NowBonusFlag(), SignalBit_REG | BonusJudge_Judging);

    session.Off(BonusPins::REG);
    Play(session);
    EXPECT_EQ(NowBonusFlag(), 0);
}

TEST_F(BonusDetectionTest, MemoTextsOfSignalOnBonuses) {
    TGamesLogMemoSetting memo;
    memo.BonusAddText_Enabled = true;
    memo.BonusAddText_BonusStart_AddItem_BonusSignalType_Enabled = true;
    memo.BonusAddText_BonusStart_AddItem_NowGames1st_Enabled = true;
    memo.BonusAddText_BonusStart_AddItem_BonusCaption_Enabled = true;
    memo.BonusAddText_BonusEnd_AddItem_BonusJudgmentResult_Enabled = true;
    memo.BonusAddText_BonusEnd_AddItem_NowGames2nd_Enabled = true;
    Engine.SetGamesLogMemoSetting(memo);
    TBonusSession session;
    session.Games(12).On(BonusPins::BIG).Games(2).Off(BonusPins::BIG).On(BonusPins::REG);
    Play(session);
    // The start memo lists the signal type, 12 games since the last bonus and the caption.
    EXPECT_EQ(Engine.Logs().GamesMemo(12).toStdString(), " 信号種別:BIG ボーナス間1:12G BIG：開始 ");
    // BIG's end and REG's start fall in the same row, so their texts are joined in one memo, in
    // the order they happened.
    EXPECT_EQ(Engine.Logs().GamesMemo(14).toStdString(),
              " ボーナス間2:0G BIG:終了  信号種別:REG ボーナス間1:12G REG:開始 ");
}

TEST_F(BonusDetectionTest, SectionWordTakesTheBonusFlagOfItsHundred) {
    TBonusSession session;
    session.Games(250).On(BonusPins::REG);
    Play(session);
    // Game 250 lies in the third hundred (250 / 100 = 2), so it writes GamesSection[2].
    EXPECT_EQ(Engine.Values().NowSectionOfBonusModeLog.GamesSection[2],
              SignalBit_REG | BonusCounterNoBits(2));
    EXPECT_EQ(BonusRow(0).BonusModeLog.GamesSection[2], SignalBit_REG | BonusCounterNoBits(2));
}

TEST_F(BonusDetectionTest, EachHandledSignalTellsTheDisplayAndTheWindows) {
    TBonusSession session;
    session.Games(1).On(BonusPins::BIG);
    Play(session);
    EXPECT_EQ(Bonus.With("GamesLogNowBonusStatus"), std::vector<std::string>{"GamesLogNowBonusStatus 4097"});
    // 507 is 0x1FB: 0x1FF with pin 3's bit 0x04 cleared, as BIG turns ON.
    EXPECT_EQ(Spy.With("PinMonitorFixedSignal").back(), "PinMonitorFixedSignal 507");
}

// Virtual OPT judged from the payouts of the last 10 finished games: ON from 8 paying games, OFF
// below 5.
class OPTDetectTest : public BonusEngineTest {
protected:
    OPTDetectTest() {
        Config.BonusPinUseExpertMode = true;
        Config.BonusPinUseOPTDetect = true;
        TBonusOPTDetectSetting& opt = Config.BonusPinOPTDetectSetting;
        opt.SignalON_CheckGamesLength = 10;
        opt.SignalON_ThresholdCount = 8;
        opt.SignalOFF_CheckGamesLength = 10;
        opt.SignalOFF_ThresholdCount = 5;
        Config.BonusPinSetting[bstSignalOPT].CounterUp_SignalOn_UpCounterIndex = 4;
        Apply();
    }
};

// Notifications and pin log entries are checked with the window and thresholds set here.
TEST_F(OPTDetectTest, TurnsOnAndOffByThePayingGamesOfItsWindow) {
    TBonusSession session;
    // Games 1 to 8 pay. While 10 games or fewer are finished nothing is judged; game 11's first
    // coin sees 8 of 10 paid; OPT turns OFF once fewer than 5 of the last 10 paid (game 15).
    session.Games(8, 2).Games(12);
    Play(session);

    EXPECT_EQ(PinLogGames(OptStart), std::vector<std::int32_t>{11});
    EXPECT_EQ(PinLogGames(OptEnd), std::vector<std::int32_t>{15});
    // UpCounterIndex 4 makes an OPT start count BonusCount[4].
    EXPECT_EQ(BonusValue().BonusCount[4], 1);
    // OPT is ON for games 11 to 14, which makes four games.
    EXPECT_EQ(Games().ModeTotal_BonusOPT, 4);
    EXPECT_EQ(NowBonusFlag() & SignalBit_OPT, 0);
}

TEST_F(OPTDetectTest, GamesOfExcludedBonusesHoldTheStateBack) {
    struct TCase {
        bool ExceptBIG;
        std::vector<std::int32_t> OptStartGames;
    };
    // Leaving out the two games inside the BIG delays the start from game 11 to game 17.
    const std::vector<TCase> cases{{false, {11}}, {true, {17}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ExceptBIG);
        Config.BonusPinOPTDetectSetting.DetectExceptPIN_BIG = c.ExceptBIG;
        Apply();
        TBonusSession session;
        // Every game pays; games 5 and 6 start inside a BIG.
        session.Games(4, 2).On(BonusPins::BIG).Games(2, 2).Off(BonusPins::BIG).Games(14, 2);
        Play(session);

        EXPECT_EQ(PinLogGames(OptStart), c.OptStartGames);
        // The last notified exclusion flag shows whether BIG is excluded.
        EXPECT_EQ(Bonus.With("PinMonitorExceptBonusFlag").back(),
                  "PinMonitorExceptBonusFlag " + std::to_string(c.ExceptBIG ? 1 : 0));
    }
}

TEST_F(OPTDetectTest, NothingHappensWithoutExpertMode) {
    Config.BonusPinUseExpertMode = false;
    Apply();
    TBonusSession session;
    // Twenty paying games would turn OPT ON in expert mode; without expert mode nothing is logged
    // or notified.
    session.Games(20, 2);
    Play(session);
    EXPECT_TRUE(PinLogGames(OptStart).empty());
    EXPECT_TRUE(Bonus.With("PinMonitorExceptBonusFlag").empty());
}

} // namespace
