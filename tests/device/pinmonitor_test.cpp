/*
 * Tests the pin monitor: TPinMonitorState turns pin and bonus data into box colours at each
 * refresh, builds the payout view and its labels, and the forced-ON bonus signals count down to
 * automatic release. Form tests feed a TDataCapture engine with sample bytes and check what the
 * monitor and the pin state change log window show. TAnsweringMessages records dialog captions and
 * returns a set answer, so clearing the log can be answered both ways.
 */
#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "device/ui/formpinmonitor.h"
#include "device/ui/formpinstatechangelog.h"
#include "device/ui/pinmonitorstate.h"
#include "device/ui/pinstatechangelogmodel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Modal dialogs return Answer, which a test may change between calls; both kinds append their
// caption.
class TAnsweringMessages : public TMessagePresenter {
public:
    int Answer = TMsgDialogResult::Yes;
    QStringList Captions;
    int ShowMyMsgDialog(TMsgDialogType, const QString& caption, const QString&) override {
        Captions << caption;
        return Answer;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString& caption, const QString&) override {
        Captions << caption;
    }
    void CloseMyMsgDialog() override {}
};

// Samples of games with a coin in; each game's first coin starts it.
std::vector<std::uint8_t> Games(int count) {
    // Each game is 40 samples of 0xFE then 1300 of 0xFF, so Games(n) holds 1340 × n samples.
    std::vector<std::uint8_t> samples;
    for (int game = 0; game < count; ++game) {
        samples.insert(samples.end(), 40, 0xFE);
        samples.insert(samples.end(), 1300, 0xFF);
    }
    return samples;
}

// A pulse that turns on and off between refreshes still shows red on the next frame and white on
// the one after, in both the fixed and raw rows. Box 2 stays grey until SetSignalBitMask(0x04)
// brings its bit into use.
TEST(PinMonitorStateTest, APulseShorterThanARefreshLightsItsBoxOnce) {
    TPinMonitorState state;
    state.ShowPinData_Fixed(0xFFFE); // coin in ON
    state.ShowPinData_Original(0xFE);
    state.ShowPinData_Fixed(0xFFFF); // and OFF again before the refresh
    state.ShowPinData_Original(0xFF);
    TPinMonitorFrame frame = state.Refresh();
    EXPECT_EQ(frame.Fixed[0], TPinBoxColor::Red);
    EXPECT_EQ(frame.Raw[0], TPinBoxColor::Red);
    EXPECT_TRUE(frame.CoinLineOn);
    EXPECT_EQ(frame.Fixed[2], TPinBoxColor::Grey); // not in use
    frame = state.Refresh();
    EXPECT_EQ(frame.Fixed[0], TPinBoxColor::White);
    EXPECT_EQ(frame.Raw[0], TPinBoxColor::White);
    EXPECT_FALSE(frame.CoinLineOn);

    // A line still ON stays red.
    state.SetSignalBitMask(0x04);
    // 0xFFFB holds bit 2 clear, so that line is still red on the second refresh, unlike the pulse
    // above; bonus mode 0x01 lights BIG.
    state.ShowPinData_Fixed(0xFFFB);
    state.ShowBonusMode(0x01);
    state.Refresh();
    frame = state.Refresh();
    EXPECT_EQ(frame.Fixed[2], TPinBoxColor::Red);
    EXPECT_EQ(frame.BIG, TPinBoxColor::Red);
    EXPECT_EQ(frame.OPT, TPinBoxColor::Grey); // OPT detection off
}

// 15 samples with bit 0 clear, then 30 with it set, make a pulse that the engine processes before
// the monitor's first refresh.
TEST(PinMonitorStateTest, ThePumpedEngineLightsTheCoinBoxOnceInTheWindow) {
    TAnsweringMessages messages;
    TAppStatus status;
    TDataCapture engine(messages, status);
    TForm_PinMonitor monitor(engine);
    std::vector<std::uint8_t> pulse(15, 0xFE);
    pulse.insert(pulse.end(), 30, 0xFF);
    engine.processSamples(pulse);
    monitor.RefreshNow();
    EXPECT_EQ(monitor.Frame().Fixed[0], TPinBoxColor::Red);
    EXPECT_EQ(monitor.Frame().Raw[0], TPinBoxColor::Red);
    monitor.RefreshNow();
    EXPECT_EQ(monitor.Frame().Fixed[0], TPinBoxColor::White);
    monitor.SetSkipCount(3);
    EXPECT_TRUE(monitor.SkipCountText().endsWith(QStringLiteral("3")));
}

// Rows map a game index to its TPinMonitorGame, and game is the lookup PayoutView uses.
// SetShowPayoutLog marks the view changed and reading it clears the flag. RedCount counts red
// boxes among the opaque ones: with OPT on and inactive, boxes 0 to 2 are White, Red, Grey, so 1.
TEST(PinMonitorStateTest, PayoutViewBoxesAndLabels) {
    // Games 1 to 5: payouts in games 2 and 4; game 3 started in a BIG.
    const std::map<std::int32_t, TPinMonitorGame> rows{
        {1, {0, 0}}, {2, {0, 3}}, {3, {1, 0}}, {4, {0, 1}}, {5, {0, 0}}};
    const auto game = [&rows](std::int32_t index) { return rows.at(index); };
    using C = TPinBoxColor;
    struct Case {
        const char* Name;
        bool UseOPT;
        std::uint16_t BonusFlag;
        std::uint16_t Except;
        std::array<C, 6> Boxes;
        int OpaqueCount;
        int Red;
        QString State, Condition, Count;
    };
    const Case cases[] = {
        {"OPT off", false, 0, 0, {C::White, C::Red, C::White, C::Red, C::White, C::Grey}, 20, 2, {}, {}, {}},
        {"OPT on, inactive",
         true,
         0,
         1,
         {C::White, C::Red, C::Grey, C::Red, C::White, C::Grey},
         3,
         1,
         QStringLiteral("コイン払出仮想信号ON判断中"),
         QStringLiteral("判断条件: 3ゲーム中/ 2回以上"),
         QStringLiteral("現在回数: 1回")},
        {"OPT on, active",
         true,
         8,
         0,
         {C::White, C::Red, C::White, C::Red, C::White, C::Grey},
         12,
         2,
         QStringLiteral("コイン払出仮想信号OFF判断中"),
         QStringLiteral("判断条件:12ゲーム中/10回以下"),
         QStringLiteral("現在回数: 2回")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPinMonitorState state;
        state.SetBonusOPT_UseSetting(c.UseOPT);
        if (c.UseOPT) {
            // The ON check uses 3 games and 2 payouts, the OFF check 12 games and 10; the
            // condition labels show these numbers.
            state.SetBonusOPT_ON_CheckGamesLengthThreshold(3, 2);
            state.SetBonusOPT_OFF_CheckGamesLengthThreshold(12, 10);
        }
        state.SetExceptBonusFlag(c.Except);
        state.ShowBonusMode(c.BonusFlag);
        state.SetShowPayoutLog(5);
        ASSERT_TRUE(state.PayoutViewChanged());
        const TPinMonitorPayoutView view = state.PayoutView(game);
        EXPECT_FALSE(state.PayoutViewChanged());
        for (std::size_t i = 0; i < c.Boxes.size(); ++i)
            EXPECT_EQ(view.Boxes[i], c.Boxes[i]) << "box " << i;
        for (int i = 0; i < TPinMonitorPayoutView::BoxCount; ++i)
            EXPECT_EQ(view.Opaque[static_cast<std::size_t>(i)], i < c.OpaqueCount) << "box " << i;
        EXPECT_EQ(view.RedCount, c.Red);
        EXPECT_EQ(view.StateLabel, c.State);
        EXPECT_EQ(view.ConditionLabel, c.Condition);
        EXPECT_EQ(view.CountLabel, c.Count);
    }
}

// Toggle returns the forced mask: 1 with signal 0 on, 3 once signal 1 is on too. Signal 0 releases
// after 5 games, and SetAutoClearGames has no effect while it is pressed. Four countdowns keep it
// on; the fifth returns true and releases it, leaving mask 2 and AutoClearCount -1. Signal 1,
// without automatic release, is never counted down.
TEST(PinMonitorStateTest, ForcedOnWithAutomaticReleaseCountsDownAndReleases) {
    TBonusSignalForcedChange forced;
    EXPECT_EQ(forced.StatusText(0), QStringLiteral("-------"));
    forced.SetAutoClear(0, true);
    EXPECT_EQ(forced.Toggle(0), 1);
    EXPECT_EQ(forced.Toggle(1), 3); // REG without automatic release
    EXPECT_EQ(forced.StatusText(0), QStringLiteral("強制ON中自動解除5G後"));
    EXPECT_EQ(forced.StatusText(1), QStringLiteral("強制ON中"));
    forced.SetAutoClearGames(0, 9); // locked while pressed
    EXPECT_EQ(forced.Signal(0).AutoClearGames, 5);
    for (int game = 1; game <= 4; ++game)
        EXPECT_FALSE(forced.AutoClearCountDown());
    EXPECT_EQ(forced.StatusText(0), QStringLiteral("強制ON中自動解除1G後"));
    EXPECT_TRUE(forced.AutoClearCountDown());
    EXPECT_EQ(forced.Mask(), 2);
    EXPECT_EQ(forced.Signal(0).AutoClearCount, -1);
    EXPECT_EQ(forced.StatusText(0), QStringLiteral("-------"));
    EXPECT_FALSE(forced.AutoClearCountDown());
    EXPECT_EQ(forced.Mask(), 2);
}

// The panel starts disabled. Checking automatic release and clicking the toggle forces signal 0 on
// in the engine and locks the switch; Games(3) counts 5 down to 2, and Games(2) reaches zero,
// releasing the signal and unlocking the switch.
TEST(PinMonitorStateTest, ForcedOnPanelDrivesTheEngineMask) {
    TAnsweringMessages messages;
    TAppStatus status;
    TDataCapture engine(messages, status);
    TForm_PinMonitor monitor(engine);
    EXPECT_FALSE(monitor.BonusSignalChangePanelEnabled());
    monitor.EnabledBonusSignalChangePanel();
    EXPECT_TRUE(monitor.BonusSignalChangePanelEnabled());
    monitor.AutoClearSwitch(0)->setChecked(true);
    monitor.ForcedToggle(0)->click();
    EXPECT_EQ(engine.BonusFlagForcedON(), 1);
    EXPECT_EQ(monitor.ForcedToggle(0)->text(), QStringLiteral("解除"));
    EXPECT_FALSE(monitor.AutoClearSwitch(0)->isEnabled());
    EXPECT_EQ(monitor.ForcedStatus(0)->text(), QStringLiteral("強制ON中自動解除5G後"));
    engine.processSamples(Games(3));
    EXPECT_EQ(monitor.ForcedStatus(0)->text(), QStringLiteral("強制ON中自動解除2G後"));
    engine.processSamples(Games(2));
    EXPECT_EQ(engine.BonusFlagForcedON(), 0);
    EXPECT_EQ(monitor.ForcedToggle(0)->text(), QStringLiteral("強制ON"));
    EXPECT_TRUE(monitor.AutoClearSwitch(0)->isEnabled());
}

// In these cases 0x1000 adds (START) and 0x2000 adds (END) to an event bit, while 0x9000 and
// 0xA000 give a pin number ON or OFF, pin 6 having its own label.
TEST(PinStateChangeLogTextsTest, CodesReadAsTheirEvents) {
    const std::pair<std::uint16_t, QString> cases[] = {
        {0x0001, QStringLiteral("CoinIN")},           {0x1001, QStringLiteral("CoinIN (START)")},
        {0x0002, QStringLiteral("CoinOUT")},          {0x1002, QStringLiteral("CoinOUT (START)")},
        {0x1010, QStringLiteral("BonusBIG (START)")}, {0x2020, QStringLiteral("BonusREG (END)")},
        {0x1040, QStringLiteral("BonusART (START)")}, {0x2080, QStringLiteral("BonusOPT (END)")},
        {0x9003, QStringLiteral("PIN3 (ON)")},        {0xA008, QStringLiteral("PIN8 (OFF)")},
        {0x9006, QStringLiteral("外部入力 (ON)")},    {0xA006, QStringLiteral("外部入力 (OFF)")},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(PinStateChangeText(code), text) << std::hex << code;
}

// Tint follows the event and, for coins, the game's parity and whether the coin belongs to an
// earlier game; opacity is 0.5 or 0.2 by code. Blue at 0.5 over white gives 255 × 0.5 = 127.5,
// rounded to 128, for red and green, and 255 for blue.
TEST(PinStateChangeLogTextsTest, RowColoursByEventWithTheirOpacity) {
    struct Case {
        TPinStateChangeLogData Entry;
        QRgb Tint;
        double Opacity;
    };
    const Case cases[] = {
        {{7, 7, 0x1001, 0, 0}, 0xFF0000FF, 0.5}, // odd game
        {{8, 8, 0x0002, 0, 0}, 0xFFFFFF00, 0.2}, // even game
        {{7, 9, 0x0002, 1, 0}, 0xFF800080, 0.2}, // late payout coin of an earlier game
        {{7, 7, 0x1010, 0, 0}, 0xFFFF0000, 0.5}, // BIG
        {{7, 7, 0x2020, 0, 0}, 0xFF90EE90, 0.2}, // REG
        {{7, 7, 0x1040, 0, 0}, 0xFF00FFFF, 0.5}, // ART
        {{7, 7, 0x2080, 0, 0}, 0xFFFFA500, 0.2}, // OPT
        {{7, 7, 0x9004, 0, 0}, 0xFFD3D3D3, 0.5}, // raw line ON
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Entry.ChangeCode);
        EXPECT_EQ(PinStateChangeTint(c.Entry).rgba(), c.Tint);
        EXPECT_DOUBLE_EQ(PinStateChangeOpacity(c.Entry.ChangeCode), c.Opacity);
    }
    // Over white: blue at 0.5 is a light blue.
    EXPECT_EQ(PinStateChangeRowColor(cases[0].Entry), QColor(128, 128, 255));
}

// Engine is declared after Messages and Status, so both exist before it is built with them.
class PinStateChangeLogWindowTest : public ::testing::Test {
protected:
    TAnsweringMessages Messages;
    TAppStatus Status;
    TDataCapture Engine{Messages, Status};

    // Fill makes count entries, entry e in game e with code 0x0001, and passes their raw bytes
    // through a restore, so the log holds them as if loaded.
    void Fill(std::uint32_t count) {
        std::vector<TPinStateChangeLogData> entries(count);
        for (std::uint32_t e = 0; e < count; ++e)
            entries[e] = TPinStateChangeLogData{static_cast<std::int32_t>(e), static_cast<std::int32_t>(e),
                                                0x0001, 0, 0};
        TDataCaptureRestore restore = Engine.BeginRestore();
        restore.AppendPinStateChanges(
            QByteArrayView(reinterpret_cast<const char*>(entries.data()),
                           static_cast<qsizetype>(entries.size() * sizeof(entries[0]))));
    }
};

// With 25,000 entries the newest view shows the last 100, newest first, and history pages hold
// 10,000 each: 3 pages, the last with 5,000 (20001 to 25000). Page moves stop at both ends; page 2
// starts at entry 10,001, whose code 0x0001 reads CoinIN in column 3.
TEST_F(PinStateChangeLogWindowTest, PagesStopAtTheFirstAndTheNewestPage) {
    TForm_PinStateChangeLog window(Engine, Messages);
    EXPECT_EQ(window.PageText(), QStringLiteral("1 / 1"));
    Fill(25'000);
    window.RefreshNow();
    EXPECT_EQ(window.NewestModel().rowCount(), 100);
    EXPECT_EQ(window.NewestModel().EntryNo(0), 25'000u);
    EXPECT_EQ(window.PageText(), QStringLiteral("1 / 3"));
    EXPECT_EQ(window.RangeText(), QStringLiteral("1 ～ 10000"));
    window.PreviousPage();
    EXPECT_EQ(window.Page(), 0);
    window.NewestPage();
    EXPECT_EQ(window.Page(), 2);
    EXPECT_EQ(window.HistoryModel().rowCount(), 5'000);
    EXPECT_EQ(window.RangeText(), QStringLiteral("20001 ～ 25000"));
    window.NextPage();
    EXPECT_EQ(window.Page(), 2);
    window.PreviousPage();
    EXPECT_EQ(window.PageText(), QStringLiteral("2 / 3"));
    EXPECT_EQ(window.HistoryModel().index(0, 0).data().toUInt(), 10'001u);
    EXPECT_EQ(window.HistoryModel().index(0, 3).data().toString(), QStringLiteral("CoinIN"));
    window.FirstPage();
    EXPECT_EQ(window.Page(), 0);
}

// Raw recording starts Off, and the action's check state sets the engine's setting. Answering No
// keeps all 30 entries; Yes clears the log and empties both models.
TEST_F(PinStateChangeLogWindowTest, ClearingAsksAndRawRecordingStartsOff) {
    TForm_PinStateChangeLog window(Engine, Messages);
    EXPECT_FALSE(window.RawRecordingAction()->isChecked());
    EXPECT_EQ(Engine.PinStateChangeLog().RawPinSignalRecording(), TRawPinSignalRecording::Off);
    window.RawRecordingAction()->setChecked(true);
    EXPECT_EQ(Engine.PinStateChangeLog().RawPinSignalRecording(), TRawPinSignalRecording::On);

    Fill(30);
    window.RefreshNow();
    Messages.Answer = TMsgDialogResult::No;
    window.ClearWithQuestion();
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("PIN状態変化ログのクリア"));
    EXPECT_EQ(Engine.PinStateChangeLog().Count(), 30u);
    Messages.Answer = TMsgDialogResult::Yes;
    window.ClearWithQuestion();
    EXPECT_EQ(Engine.PinStateChangeLog().Count(), 0u);
    EXPECT_EQ(window.NewestModel().rowCount(), 0);
    EXPECT_EQ(window.HistoryModel().rowCount(), 0);
}

} // namespace
