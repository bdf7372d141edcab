/*
 * Drives the speech-link settings form and the send-log form through their public methods and
 * child widgets. The fixture wires one service, status line, fake message presenter, sound and
 * folder set into the settings form, with a counter-text source that reports count "3" and caption
 * "BIG" for every counter. Each Apply method copies one group of shown fields into the service's
 * setting and posts a status message. Tests read back Service.Setting() and Status.CurrentText(),
 * and count the presenter's captions to see whether a message was shown.
 */
#include "../app/fakemessagepresenter.h"
#include "core/appfolders.h"
#include "core/statushistory.h"
#include "core/systemsound.h"
#include "speechlink/boulinkservice.h"
#include "speechlink/ui/formboulinksendlog.h"
#include "speechlink/ui/formboulinksetting.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so Dir exists before Folders takes its path, and Service
// exists before Form takes it. Reordering them would pass unbuilt objects to the constructors.
class BouLinkSettingFormTest : public ::testing::Test {
protected:
    // Looks up a child widget by object name and type, and returns null when none matches.
    template <typename T> T* Child(const char* name) { return Form.findChild<T*>(QString::fromLatin1(name)); }

    QTemporaryDir Dir;
    TAppFolders Folders{Dir.path()};
    TFakeMessagePresenter Presenter;
    TAppStatus Status;
    TSystemSound Sound;
    TBouLinkService Service{Status, Presenter};
    TForm_BouLinkSetting Form{Service, Status, Presenter, Sound, Folders, [] {
                                  TBouLinkCounterTexts texts;
                                  texts.Counts.fill(QStringLiteral("3"));
                                  texts.Captions.fill(QStringLiteral("BIG"));
                                  return texts;
                              }};
};

// Typing 70000 stops at 7000 because a fifth digit would exceed 65535. From 65535x1 both the
// letter and the final 1 are refused, since 655351 is out of range. Applying stores the voice as
// text and appends the update message to the status.
TEST_F(BouLinkSettingFormTest, VoiceFieldRefusesNumbersBeyondTwoBytes) {
    auto* voice = Child<QLineEdit>("VoiceEdit");
    ASSERT_NE(voice, nullptr);
    QTest::keyClicks(voice, QStringLiteral("70000"));
    EXPECT_EQ(voice->text(), QStringLiteral("7000"));
    voice->clear();
    QTest::keyClicks(voice, QStringLiteral("65535x1"));
    EXPECT_EQ(voice->text(), QStringLiteral("65535"));
    ASSERT_TRUE(Form.ApplyConnection());
    EXPECT_EQ(Service.Setting().Connection.VoiceID, QStringLiteral("65535"));
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("連携設定を更新しました。")));
}

TEST_F(BouLinkSettingFormTest, EmptyHostIsNotApplied) {
    Child<QLineEdit>("HostEdit")->setText(QStringLiteral("  "));
    EXPECT_FALSE(Form.ApplyConnection());
    EXPECT_EQ(Service.Setting().Connection.LinkHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Presenter.Captions.size(), 1);
}

// Adding 300, 100, 300 and 200 accepts three items and refuses the duplicate. Applying stores them
// in ascending order whatever order they were added in.
TEST_F(BouLinkSettingFormTest, GamesItemsStaySortedUniqueAndAtMostFifty) {
    EXPECT_TRUE(Form.AddGamesItem(300));
    EXPECT_TRUE(Form.AddGamesItem(100));
    EXPECT_FALSE(Form.AddGamesItem(300));
    EXPECT_TRUE(Form.AddGamesItem(200));
    Form.ApplyGamesItems();
    std::vector<std::int32_t> games;
    for (const TBouLinkGamesMessageItem& item : Service.Setting().GamesMessageItem)
        games.push_back(item.Games);
    EXPECT_EQ(games, (std::vector<std::int32_t>{100, 200, 300}));
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("ボーナス間指定ゲーム数設定を更新しました。")));

    // The new row is selected: the test button reads it.
    EXPECT_EQ(Form.GamesItemTestText(), QStringLiteral("現在200ゲーム目。"));
    // Removes the selected 200, leaving 100 and 300.
    Form.DeleteSelectedGamesItem();
    EXPECT_EQ(Form.GamesItemCount(), 2);

    // Clear empties the list, as shown by the fifty adds below all succeeding. After clearing, the
    // test text shows 100 games.
    Form.ClearGamesItems();
    EXPECT_EQ(Form.GamesItemTestText(), QStringLiteral("現在100ゲーム目。"));
    for (int g = 1; g <= 50; ++g)
        EXPECT_TRUE(Form.AddGamesItem(g));
    // The 51st add is refused, so the list stays at 50.
    EXPECT_FALSE(Form.AddGamesItem(51));
    EXPECT_EQ(Form.GamesItemCount(), 50);

    // Init restores the default list, which applies as 20 items running from 100 to 2000.
    Form.InitGamesItems();
    Form.ApplyGamesItems();
    ASSERT_EQ(Service.Setting().GamesMessageItem.size(), 20u);
    EXPECT_EQ(Service.Setting().GamesMessageItem.front().Games, 100);
    EXPECT_EQ(Service.Setting().GamesMessageItem.back().Games, 2000);
}

// The shown setting changes both the start and the end message of counter 1, but only the start
// group is applied. The service's end message must remain the default.
TEST_F(BouLinkSettingFormTest, EachApplyTakesOnlyItsOwnGroup) {
    TBouLinkSetting shown;
    shown.BonusStartMessage_Counter[0] = {true, QStringLiteral("edited start")};
    shown.BonusEndMessage_Counter[0] = {true, QStringLiteral("edited end")};
    Form.ShowSetting(shown);
    Form.ApplyBonusStart();
    EXPECT_EQ(Service.Setting().BonusStartMessage_Counter[0], shown.BonusStartMessage_Counter[0]);
    EXPECT_EQ(Service.Setting().BonusEndMessage_Counter[0], TBouLinkSetting{}.BonusEndMessage_Counter[0]);
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("ボーナス開始時設定を更新しました。")));
}

// Changes at least one field in each group and applies all eight groups in turn. The service
// setting must then equal the shown one, so any field an Apply skips or alters breaks the
// comparison.
TEST_F(BouLinkSettingFormTest, EveryGroupAppliesWhatItShows) {
    TBouLinkSetting shown;
    shown.Connection = {QStringLiteral("speech.example"), 50010, QStringLiteral("3")};
    shown.BonusStartMessage_Counter[5] = {true, QStringLiteral("s")};
    shown.BonusEndMessage_UnReadchedThreshold = {true, QStringLiteral("u")};
    shown.GamesMessageBase = {true, QStringLiteral("b")};
    shown.GamesMessageItem = {{10, QStringLiteral("ten")}};
    shown.ArriveGamesMessage = {true, TBouLinkGamesCountType::blgctAllStartGames,
                                TBouLinkArriveGamesCycle::blagc500G, QStringLiteral("a")};
    shown.RemainGamesMessage.RemainGamesValue = 4000;
    shown.RemainGamesMessage.RemainSend100G = true;
    shown.RemainGamesMessage.LastSend_CountDown_Enabled = true;
    shown.RemainGamesMessage.LastSend_CountDown_ValueIndex = 0;
    shown.UpdateBestHoldingCoinMessage.UpdateCoinsSendTiming[7] = false;
    shown.UpdateLimitTotalCoinIn.LimitTotalCoinInCount = 5000;
    shown.UpdateLimitTotalCoinIn.CycleCountIndex = 0;
    Form.ShowSetting(shown);
    ASSERT_TRUE(Form.ApplyConnection());
    Form.ApplyGamesItems();
    Form.ApplyArriveGames();
    Form.ApplyRemainGames();
    Form.ApplyBonusStart();
    Form.ApplyBonusEnd();
    Form.ApplyCoinRecords();
    Form.ApplyTotalCoinIn();
    EXPECT_EQ(Service.Setting(), shown);
}

// The first click starts the link and disables the host and port fields. The second click stops it
// and enables them again.
TEST_F(BouLinkSettingFormTest, WhereTheMessagesGoIsLockedWhileLinked) {
    auto* host = Child<QLineEdit>("HostEdit");
    auto* port = Child<QSpinBox>("PortBox");
    auto* button = Child<QPushButton>("LinkButton");
    auto* state = Child<QLabel>("StateLabel");
    EXPECT_TRUE(host->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("連携開始"));
    EXPECT_EQ(state->text(), QStringLiteral("連携停止"));
    button->click();
    EXPECT_TRUE(Service.LinkEnabled());
    EXPECT_FALSE(host->isEnabled());
    EXPECT_FALSE(port->isEnabled());
    EXPECT_EQ(button->text(), QStringLiteral("連携停止"));
    EXPECT_EQ(state->text(), QStringLiteral("連携中"));
    button->click();
    EXPECT_TRUE(host->isEnabled());
}

// The stored file has the link status switched on, yet loading it leaves the service's link off
// while taking its messages. Loading a missing file then fails, presents one message, and keeps
// the earlier setting.
TEST_F(BouLinkSettingFormTest, LoadingAFileShowsItButLeavesTheLinkOff) {
    TBouLinkSetting stored;
    stored.BouLinkStatusEnabled = true;
    stored.ArriveGamesMessage.SendMessage = QStringLiteral("from file");
    const QString path = Dir.filePath(QStringLiteral("x.BouLinkSetting"));
    ASSERT_TRUE(BouLinkSettingDocument::SaveFile(stored, path));
    ASSERT_TRUE(Form.LoadSettingFile(path));
    EXPECT_FALSE(Service.LinkEnabled());
    EXPECT_EQ(Service.Setting().ArriveGamesMessage.SendMessage, QStringLiteral("from file"));

    EXPECT_FALSE(Form.LoadSettingFile(Dir.filePath(QStringLiteral("missing.BouLinkSetting"))));
    EXPECT_EQ(Presenter.Captions.size(), 1);
    EXPECT_EQ(Service.Setting().ArriveGamesMessage.SendMessage, QStringLiteral("from file"));
}

// Two sends a second apart. Row 0 holds the newer one. Row 1 holds the older one, with its time
// formatted year/month/day hour:minute:second. Clicking the first push button found in the form
// empties the model.
TEST(BouLinkSendLog, NewestFirstAndClearEmptiesIt) {
    TFakeMessagePresenter presenter;
    TAppStatus status;
    TBouLinkService service(status, presenter);
    TForm_BouLinkSendLog form(service);
    const QDateTime time(QDate(2026, 1, 2), QTime(3, 4, 5));
    emit service.MessageSent(time, QStringLiteral("first"));
    emit service.MessageSent(time.addSecs(1), QStringLiteral("second"));
    TBouLinkSendLogModel& model = form.Model();
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, TBouLinkSendLogModel::ColumnMessage).data().toString(),
              QStringLiteral("second"));
    EXPECT_EQ(model.index(1, TBouLinkSendLogModel::ColumnTime).data().toString(),
              QStringLiteral("2026/01/02 03:04:05"));
    form.findChild<QPushButton*>()->click();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
