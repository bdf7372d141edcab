/*
 * Drives TBouLinkService against local listeners and checks what reaches them, what the service
 * reports, and how the link switch and queue behave. Switching the link on queues a start text.
 * MessageQueueAdd fills a queue capped at five, and SendTimerTick takes one entry, sending it
 * while linked and dropping it while off. A failed send turns the link off and reports once
 * through the status line and the presenter. The second fixture checks TBouLinkEngineEvents, which
 * turns capture engine events into texts only while its active callback returns true.
 */
#include "speechlinktestsupport.h"

#include "../app/fakemessagepresenter.h"
#include "capture/datacapture.h"
#include "core/statushistory.h"
#include "speechlink/boulinkengineevents.h"
#include "speechlink/boulinkservice.h"
#include "speechlink/boulinkwire.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Text queued each time the link is switched on; it is the first thing a listener receives.
const QString StartMessage = QStringLiteral("棒読みちゃんとソケット通信を開始します。");

class BouLinkServiceTest : public ::testing::Test {
protected:
    // Starts from the current setting so only the connection changes.
    void PointAt(const QString& host, quint16 port, const QString& voice = QString()) {
        TBouLinkSetting setting = Service.Setting();
        setting.Connection = {host, port, voice};
        Service.SetSetting(setting);
    }

    TFakeMessagePresenter Presenter;
    TAppStatus Status;
    TBouLinkService Service{Status, Presenter};
};

TEST_F(BouLinkServiceTest, MessagesArriveByteExactOnePerConnection) {
    TSpeechListener listener;
    // The host's surrounding spaces are trimmed, and voice 10 goes into each message's header.
    PointAt(QStringLiteral(" 127.0.0.1 "), listener.Port(), QStringLiteral("10"));
    QSignalSpy sent(&Service, &TBouLinkService::MessageSent);

    Service.SetLinkEnabled(true);
    Service.MessageQueueAdd(QStringLiteral("テスト"));
    // Two messages arrive: the start text, then the queued one; qWaitFor keeps the event loop
    // running while it waits up to 5 s.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.Messages().size() == 2; }, 5000));

    EXPECT_EQ(listener.Messages()[0], BouLinkWire::Message(StartMessage, 10));
    EXPECT_EQ(listener.Messages()[1], BouLinkWire::Message(QStringLiteral("テスト"), 10));
    EXPECT_EQ(listener.Messages()[1].size(), 26);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.size() == 2; }, 2000));
    // The second argument of MessageSent carries the text that was sent.
    EXPECT_EQ(sent[0][1].toString(), StartMessage);
    EXPECT_EQ(sent[1][1].toString(), QStringLiteral("テスト"));
    EXPECT_TRUE(Service.LinkEnabled());
    EXPECT_TRUE(Presenter.Captions.isEmpty());
}

TEST_F(BouLinkServiceTest, HostNamesAreLookedUp) {
    TSpeechListener listener;
    PointAt(QStringLiteral("localhost"), listener.Port());
    Service.SetLinkEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.Messages().size() == 1; }, 5000));
    EXPECT_EQ(listener.Messages()[0], BouLinkWire::Message(StartMessage, 0));
}

// SendImmediately while off sends nothing; while on, its text goes out before the start text
// already in the queue.
TEST_F(BouLinkServiceTest, TestSendGoesAheadOfTheQueueOnlyWhileLinked) {
    TSpeechListener listener;
    PointAt(QStringLiteral("127.0.0.1"), listener.Port());
    Service.SendImmediately(QStringLiteral("off"));
    Service.SetLinkEnabled(true);
    Service.SendImmediately(QStringLiteral("now"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.Messages().size() == 2; }, 5000));
    EXPECT_EQ(listener.Messages()[0], BouLinkWire::Message(QStringLiteral("now"), 0));
    EXPECT_EQ(listener.Messages()[1], BouLinkWire::Message(StartMessage, 0));
}

TEST_F(BouLinkServiceTest, QueueKeepsFiveAndDropsTheRest) {
    for (int i = 0; i < 6; ++i)
        Service.MessageQueueAdd(QString::number(i));
    EXPECT_EQ(Service.QueuedCount(), 5);
}

// A tick while off takes one queued message and drops it unsent.
TEST_F(BouLinkServiceTest, QueuedMessagesAreDroppedWhileTheLinkIsOff) {
    Service.MessageQueueAdd(QStringLiteral("a"));
    Service.MessageQueueAdd(QStringLiteral("b"));
    Service.SendTimerTick();
    EXPECT_EQ(Service.QueuedCount(), 1);
}

TEST_F(BouLinkServiceTest, LinkSwitchWritesItsLinesAndAnnouncesItself) {
    QSignalSpy state(&Service, &TBouLinkService::StateChanged);
    Service.SetLinkEnabled(true);
    EXPECT_EQ(Service.StateText(), QStringLiteral("連携中"));
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("棒読みちゃんとの連携を開始。")));
    // The one queued entry is the start text.
    EXPECT_EQ(Service.QueuedCount(), 1);
    Service.SetLinkEnabled(false);
    EXPECT_EQ(Service.StateText(), QStringLiteral("連携停止"));
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("棒読みちゃんとの連携を停止。")));
    EXPECT_EQ(state.size(), 2);
}

// A failed send switches the link off with every notice, and the event loop keeps running
// meanwhile (a 50 ms timer goes on firing).
TEST_F(BouLinkServiceTest, FailedSendSwitchesTheLinkOffWithoutBlocking) {
    // A full backlog makes the connect wait for TBouLinkSender::ConnectTimeoutMs, so only that
    // case checks the minimum wait and that the 50 ms ticker kept firing meanwhile.
    enum class TPeer { NothingListens, BacklogFull };
    for (const TPeer peer : {TPeer::NothingListens, TPeer::BacklogFull}) {
        SCOPED_TRACE(peer == TPeer::NothingListens ? "nothing listens" : "backlog full");
        TFakeMessagePresenter presenter;
        TAppStatus status;
        TBouLinkService service(status, presenter);
        std::unique_ptr<TFullBacklogListener> backlog;
        quint16 port = 0;
        if (peer == TPeer::BacklogFull) {
            backlog = std::make_unique<TFullBacklogListener>();
            if (!backlog->Full())
                GTEST_SKIP() << "the backlog could not be filled here";
            port = backlog->Port();
        } else {
            port = UnusedLoopbackPort();
        }
        TBouLinkSetting setting;
        setting.Connection = {QStringLiteral("127.0.0.1"), port, QString()};
        service.SetSetting(setting);

        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(50);
        QElapsedTimer clock;
        clock.start();
        service.SetLinkEnabled(true);
        // The start text queued by SetLinkEnabled is sent by this tick and fails.
        service.SendTimerTick();
        service.MessageQueueAdd(QStringLiteral("later"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.State() == TBouLinkState::Failed; }, 4000));
        const qint64 elapsedMs = clock.elapsed();

        // 2500 ms bounds both cases; in the backlog case the failure cannot come earlier than the
        // connect timeout less 50 ms of slack.
        EXPECT_LE(elapsedMs, 2500);
        if (peer == TPeer::BacklogFull) {
            EXPECT_GE(elapsedMs, TBouLinkSender::ConnectTimeoutMs - 50);
            EXPECT_GE(ticks, 10); // about 20 in the second the connect waits
        }
        EXPECT_FALSE(service.LinkEnabled());
        EXPECT_EQ(service.StateText(), QStringLiteral("連携失敗(連携停止)"));
        EXPECT_TRUE(status.CurrentText().endsWith(QStringLiteral("棒読みちゃんとの連携に失敗しました。")));
        EXPECT_EQ(presenter.Captions, QStringList{QStringLiteral("棒読みちゃん連携失敗")});
        EXPECT_EQ(presenter.Texts,
                  QStringList{QStringLiteral("棒読みちゃんとの連携に失敗しました。\n(連携停止)")});
        // The message queued behind it is dropped while the link is off.
        service.SendTimerTick();
        // Dropping it raises no second notice, so captions stay at one.
        EXPECT_EQ(service.QueuedCount(), 0);
        EXPECT_EQ(presenter.Captions.size(), 1);
    }
}

// A peer that accepts but never reads still counts as a send: MessageSent fires and the link stays
// on.
TEST_F(BouLinkServiceTest, PeerThatNeverReadsDoesNotStopTheLink) {
    TSilentListener silent;
    PointAt(QStringLiteral("127.0.0.1"), silent.Port());
    QSignalSpy sent(&Service, &TBouLinkService::MessageSent);
    Service.SetLinkEnabled(true);
    Service.SendTimerTick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.size() == 1; }, 3000));
    EXPECT_TRUE(Service.LinkEnabled());
    EXPECT_TRUE(Presenter.Captions.isEmpty());
}

// Loading keeps the local connection and leaves the link off even though the stored flag is on,
// yet it takes the stored rules and emits SettingLoaded once.
TEST_F(BouLinkServiceTest, DataLogDocumentBringsTheRulesButNotTheTargetOrTheLinkState) {
    PointAt(QStringLiteral("127.0.0.1"), 50002, QStringLiteral("3"));
    const TBouLinkConnection local = Service.Setting().Connection;
    TBouLinkSetting stored;
    stored.Connection = {QStringLiteral("stored-host"), 50999, QStringLiteral("9")};
    stored.BouLinkStatusEnabled = true;
    stored.UpdateLimitTotalCoinIn.CountDownSendEnabled = true;
    QSignalSpy loaded(&Service, &TBouLinkService::SettingLoaded);

    ASSERT_TRUE(Service.LoadFromDataLogDocument(BouLinkSettingDocument::ToBytes(stored)));
    EXPECT_FALSE(Service.LinkEnabled());
    EXPECT_TRUE(Service.Setting().Connection == local) << Service.Setting().Connection.LinkHost.toStdString();
    EXPECT_TRUE(Service.Setting().UpdateLimitTotalCoinIn.CountDownSendEnabled);
    EXPECT_TRUE(
        Status.CurrentText().endsWith(QStringLiteral("設定内容をデータファイルから読み込み更新しました。")));
    EXPECT_EQ(loaded.size(), 1);

    // The document written next carries this computer's link state.
    Service.SetLinkEnabled(true);
    EXPECT_TRUE(BouLinkSettingDocument::FromBytes(Service.SettingDocument())->BouLinkStatusEnabled);
    Service.SetLinkEnabled(false);
    EXPECT_FALSE(BouLinkSettingDocument::FromBytes(Service.SettingDocument())->BouLinkStatusEnabled);

    // Bytes that are not a document are refused without a signal.
    EXPECT_FALSE(Service.LoadFromDataLogDocument(QByteArray("not a document")));
    EXPECT_EQ(loaded.size(), 1);
}

TEST_F(BouLinkServiceTest, SettingsFromAFileNeverSwitchTheLink) {
    TBouLinkSetting stored;
    stored.BouLinkStatusEnabled = true;
    Service.SetSetting(stored);
    EXPECT_FALSE(Service.LinkEnabled());
}

class BouLinkEngineEventsTest : public ::testing::Test {
protected:
    TFakeMessagePresenter Presenter;
    TAppStatus Status;
    TDataCapture Engine{Presenter, Status};
    TBouLinkSetting Setting;
    TBouLinkMessages Messages{Setting};
    bool Active = true;
    QStringList Heard;
    // The events ask Active before acting and pass each text they produce to Heard.
    TBouLinkEngineEvents Events{Engine, Messages, [this] { return Active; },
                                [this](const QString& text) { Heard << text; }};
};

// All counter templates are "[C1]", which reads 0 for this fresh engine.
TEST_F(BouLinkEngineEventsTest, EventsDoNothingWhileTheLinkIsOff) {
    for (TBouLinkBonusStartEndMessage& m : Setting.BonusStartMessage_Counter)
        m = {true, QStringLiteral("[C1]")};
    Active = false;
    Events.OnBonusStarted(0, 0);
    Events.OnGameCoinInFinished(0);
    EXPECT_TRUE(Heard.isEmpty());
    Active = true;
    Events.OnBonusStarted(0, 0);
    EXPECT_EQ(Heard, QStringList{QStringLiteral("0")});
}

// A data reset while the link is off still clears the check points: the next play's first
// thousand is read once the link is on again.
TEST_F(BouLinkEngineEventsTest, ResetWhileTheLinkIsOffClearsTheCheckPoints) {
    // The reset clears the messages' check points even with the link off, so 1000 reads again
    // after 5000 was read.
    Setting.UpdateHighestTotalCoinMessage.UpdateCoinsSendEnabled = true;
    EXPECT_EQ(Messages.UpdateCoinCount(TBouLinkCoinRecord::HighestTotalCoin, 5000).size(), 1);
    Active = false;
    Events.OnSpeechLinkReset();
    Active = true;
    EXPECT_EQ(Messages.UpdateCoinCount(TBouLinkCoinRecord::HighestTotalCoin, 1000).size(), 1);
}

} // namespace
