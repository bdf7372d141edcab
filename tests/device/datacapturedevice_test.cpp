/*
 * Tests the capture controller with fake device providers, a fake host and message presenter, and
 * a device list in a temporary folder. Starting a capture looks up the device's stored speed type,
 * or measures an unknown device at three speeds and stores the result. It then opens the device
 * and runs a sampling thread, and a processing tick hands the thread's samples to the consumer and
 * to an optional recorder. Other tests cover open and sampling errors, the device search, holding
 * processing during file work, and device-less mode, in which commands only report.
 */
#include "devicefakes.h"

#include "core/statushistory.h"
#include "device/datacapturedevice.h"
#include "device/devicelistfile.h"
#include "device/ftdilibrary.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Records each progress callback as text, so a test can compare the whole begin, step and end
// sequence.
class TRecordingProgress : public TDeviceMeasureProgress {
public:
    void MeasureBegin() override { Events << QStringLiteral("begin"); }
    void MeasureStep(int step, int stepCount) override {
        Events << QStringLiteral("%1/%2").arg(step).arg(stepCount);
    }
    void MeasureEnd() override { Events << QStringLiteral("end"); }
    QStringList Events;
};

// The controller with fake devices, a fake host and a device list in a temporary folder. The
// measurement's wait lasts until the sampling thread has read everything the device delivered.
struct CaptureFixture : ::testing::Test {
    QTemporaryDir Dir;
    QString ListPath = Dir.filePath(QStringLiteral("DeviceList.dat"));
    TAppStatus Status;
    TFakeMessagePresenter Messages;
    TFakeCaptureHost Host;
    TFakeConsumer Consumer;
    TRecordingProgress Progress;
    // Declared after the status, presenter, host and list path it is built from, so those are
    // built before it and destroyed after it.
    TDataCaptureDevice Capture{Status, Messages, Host, ListPath};
    // Points into the provider whose ownership moves to Capture in the constructor.
    TFakeDeviceProvider* Provider = nullptr;
    // Each duration the controller asked to wait, in order.
    std::vector<std::chrono::milliseconds> Waits;

    CaptureFixture() {
        auto provider = std::make_unique<TFakeDeviceProvider>();
        Provider = provider.get();
        Capture.AddProvider(std::move(provider));
        Capture.SetSampleConsumer(&Consumer);
        Capture.SetMeasureProgress(&Progress);
        // As the Waits checks below show, 3040 ms is the wait for each measured speed and 250 ms
        // is the pause before a sampling error is shown. The wait function records the duration
        // and, instead of sleeping, waits until the live source has delivered everything.
        Capture.SetTiming({1ms, 200ms, 3040ms, 250ms, [this](std::chrono::milliseconds duration) {
                               Waits.push_back(duration);
                               // Only a source that still exists can be drained.
                               if (Provider->LastSource && !Provider->LastSourceDestroyed)
                                   WaitUntil([this] { return Provider->LastSource->Drained(); });
                           }});
    }

    void AddDevice(const QString& serial) {
        Provider->Devices.append({QStringLiteral("FT245R USB FIFO"), serial});
    }
    void StoreSpeedType(const QString& serial, TDeviceSpeedType type) {
        ASSERT_TRUE(TDeviceListFile(ListPath).WriteDevice(serial, type, {0, 0, 0}));
    }
    QByteArray ListText() const {
        QFile file(ListPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList MessageTexts() const {
        QStringList texts;
        for (const auto& message : Messages.Messages)
            texts << message.Caption + QLatin1Char('|') + message.Text;
        return texts;
    }
};

TEST_F(CaptureFixture, SingleDeviceStartsWithoutTheWindowWhenTheSettingIsOff) {
    AddDevice(QStringLiteral("A5XK3RJP"));
    StoreSpeedType(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);

    Capture.DataCapture_StartCommand();

    // One device with a stored speed type and the 'open every time' setting off starts without the
    // window.
    EXPECT_EQ(Host.DeviceSelectionShown, 0);
    EXPECT_TRUE(Capture.NowDataCaptureRunning());
    EXPECT_TRUE(Capture.ProcessingTimerActive());
    EXPECT_EQ(Capture.CaptureSerialNumber(), QStringLiteral("A5XK3RJP"));
    EXPECT_EQ(Status.CaptureStatus(), TAppStatus::TCaptureStatus::Running);
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("データ取得開始：A5XK3RJP")));
    // The host is told both before and after the capture starts.
    EXPECT_EQ(Host.Events, (QStringList{"starting A5XK3RJP", "started A5XK3RJP"}));
    EXPECT_TRUE(Messages.Messages.empty());
}

struct CommandCase {
    int Devices;
    bool OpenEveryTime;
    bool WindowShown;
};

class StartCommandTest : public CaptureFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(StartCommandTest, ShowsTheDeviceWindowUnlessExactlyOneDeviceMayStartDirectly) {
    for (int i = 0; i < GetParam().Devices; ++i) {
        AddDevice(QStringLiteral("SERIAL%1").arg(i));
        StoreSpeedType(QStringLiteral("SERIAL%1").arg(i), TDeviceSpeedType::Baud9600);
    }
    Host.OpenEveryTime = GetParam().OpenEveryTime;

    Capture.DataCapture_StartCommand();

    // When the window is shown, nothing starts until the user picks a device.
    EXPECT_EQ(Host.DeviceSelectionShown, GetParam().WindowShown ? 1 : 0);
    EXPECT_EQ(Capture.NowDataCaptureRunning(), !GetParam().WindowShown);
}

// Cases: one device starting directly, one device with the setting on, no device, and two devices.
INSTANTIATE_TEST_SUITE_P(Cases, StartCommandTest,
                         ::testing::Values(CommandCase{1, false, false}, CommandCase{1, true, true},
                                           CommandCase{0, false, true}, CommandCase{2, false, true}));

TEST_F(CaptureFixture, EngineRefusalStopsTheCommandBeforeTheSearch) {
    AddDevice(QStringLiteral("A5XK3RJP"));
    Host.CanStart = false;
    int searches = 0;
    QObject::connect(&Capture, &TDataCaptureDevice::DeviceSearchStarted, [&] { ++searches; });

    Capture.DataCapture_StartCommand();

    // With the host refusing to start, the command returns before DeviceSearchStarted is emitted.
    EXPECT_EQ(searches, 0);
    EXPECT_FALSE(Capture.NowDataCaptureRunning());
}

TEST_F(CaptureFixture, StoredSpeedTypeThreeOpensAt9600) {
    StoreSpeedType(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));

    // A stored type skips measuring: one open at 9600 and no progress events.
    ASSERT_EQ(Provider->Opens.size(), 1u);
    EXPECT_EQ(Provider->Opens[0].second, TDeviceSpeedType::Baud9600);
    EXPECT_TRUE(Progress.Events.isEmpty());
}

TEST_F(CaptureFixture, NewDeviceIsMeasuredAtThreeSpeedsAndRemembered) {
    // Counts measured at 2400, 4800 and 9600 baud; with these, type 3 (9600) is stored.
    Provider->SetRates(292, 1170, 1250);

    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));

    EXPECT_EQ(ListText(), QByteArray("[FT245RL]\r\nA5XK3RJP=3\r\nA5XK3RJP_Count=292,1170,1250\r\n"));
    EXPECT_EQ(Progress.Events, (QStringList{"begin", "1/3", "2/3", "3/3", "end"}));
    // One 3040 ms wait for each of the three speeds.
    EXPECT_EQ(Waits, (std::vector<std::chrono::milliseconds>(3, 3040ms)));
    // Three opens for measuring, then the capture open at the chosen speed.
    ASSERT_EQ(Provider->Opens.size(), 4u);
    EXPECT_EQ(Provider->Opens[0].second, TDeviceSpeedType::Baud2400);
    EXPECT_EQ(Provider->Opens[1].second, TDeviceSpeedType::Baud4800);
    EXPECT_EQ(Provider->Opens[2].second, TDeviceSpeedType::Baud9600);
    EXPECT_EQ(Provider->Opens[3].second, TDeviceSpeedType::Baud9600);
    EXPECT_TRUE(Capture.NowDataCaptureRunning());
}

TEST_F(CaptureFixture, DeviceOutsideTheWindowIsStoredAsZeroAndReportsTheTypeFailure) {
    // No measured rate falls inside the accepted window, so type 0 is stored and the start fails.
    Provider->SetRates(100, 200, 400);

    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));

    EXPECT_EQ(ListText(), QByteArray("[FT245RL]\r\nA5XK3RJP=0\r\nA5XK3RJP_Count=100,200,400\r\n"));
    EXPECT_FALSE(Capture.NowDataCaptureRunning());
    EXPECT_EQ(MessageTexts(),
              QStringList{QStringLiteral("デバイスエラー|デバイスタイプの取得に失敗しました。")});
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("デバイスタイプの取得に失敗")));

    // Stored as 0: every start measures again.
    Provider->Opens.clear();
    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));
    // Three opens: measuring again, with no capture open after it.
    EXPECT_EQ(Provider->Opens.size(), 3u);
    // Each failed start shows the type failure message again.
    EXPECT_EQ(Messages.Messages.size(), 2u);
}

TEST_F(CaptureFixture, MeasuringADeviceThatDoesNotOpenGivesZeroRates) {
    Provider->OpenError = TDeviceOpenError::Failed;
    // Even when every open fails, measuring writes the device with zero counts and type 0.
    Capture.FT245RL_NewDeviceAddToList(QStringLiteral("A5XK3RJP"));
    EXPECT_EQ(ListText(), QByteArray("[FT245RL]\r\nA5XK3RJP=0\r\nA5XK3RJP_Count=0,0,0\r\n"));
}

TEST_F(CaptureFixture, StartingWhileCaptureRunsDoesNothing) {
    StoreSpeedType(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    StoreSpeedType(QStringLiteral("B7QW2ZZ1"), TDeviceSpeedType::Baud9600);
    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));
    Capture.DataCapture_Start(QStringLiteral("B7QW2ZZ1"));

    // The second start is ignored; only the first device was opened.
    EXPECT_EQ(Provider->Opens.size(), 1u);
    EXPECT_EQ(Capture.CaptureSerialNumber(), QStringLiteral("A5XK3RJP"));
}

struct OpenFailureCase {
    TDeviceOpenError Error;
    const char* Hint; // a piece of the text after the common line
};

class OpenFailureTest : public CaptureFixture, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailureTest, TellsTheUserWhatToDo) {
    StoreSpeedType(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    Provider->OpenError = GetParam().Error;

    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));

    EXPECT_FALSE(Capture.NowDataCaptureRunning());
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("デバイスのオープンに失敗")));
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_EQ(Messages.Messages[0].Caption, QStringLiteral("デバイスエラー"));
    EXPECT_TRUE(Messages.Messages[0].Text.startsWith(QStringLiteral("デバイスのオープンに失敗しました。")));
    // Every failure begins with the common line; the rest tells the user what to do for that
    // error.
    EXPECT_TRUE(Messages.Messages[0].Text.contains(QString::fromUtf8(GetParam().Hint)))
        << Messages.Messages[0].Text.toStdString();
}

// Permission denied points to the udev rules file; a busy device says another program is using it.
INSTANTIATE_TEST_SUITE_P(
    Errors, OpenFailureTest,
    ::testing::Values(OpenFailureCase{TDeviceOpenError::Failed, "デバイスのオープンに失敗しました。"},
                      OpenFailureCase{TDeviceOpenError::PermissionDenied,
                                      "packaging/udev/60-reelscribe-rora.rules"},
                      OpenFailureCase{TDeviceOpenError::Busy, "他のプログラムがデバイスを使用中です。"}));

TEST_F(CaptureFixture, GenericOpenFailureHasNoHint) {
    StoreSpeedType(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    Provider->OpenError = TDeviceOpenError::Failed;
    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));
    // A plain failure shows only the common line.
    EXPECT_EQ(MessageTexts(),
              QStringList{QStringLiteral("デバイスエラー|デバイスのオープンに失敗しました。")});
}

struct CaptionCase {
    bool AddDeviceId;
    const char* Caption;
};

class CaptionTest : public CaptureFixture, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTest, MainWindowCaptionCarriesTheSerialNumberWhenSet) {
    StoreSpeedType(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    Host.AddDeviceId = GetParam().AddDeviceId;
    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));
    EXPECT_EQ(Host.Caption, QString::fromUtf8(GetParam().Caption));
}

INSTANTIATE_TEST_SUITE_P(Settings, CaptionTest,
                         ::testing::Values(CaptionCase{false, "Reelscribe-Rora"},
                                           CaptionCase{true, "Reelscribe-Rora [A5XK3RJP]"}));

TEST_F(CaptureFixture, StopEndsTheThreadClosesTheDeviceAndReports) {
    StoreSpeedType(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));
    // Set so the test can see that stopping clears it.
    Capture.SetSelectedDeviceSerialNumber(QStringLiteral("A5XK3RJP"));
    ASSERT_FALSE(Provider->LastSourceDestroyed);

    Capture.DataCapture_StopCommand();

    EXPECT_FALSE(Capture.NowDataCaptureRunning());
    EXPECT_FALSE(Capture.ProcessingTimerActive());
    EXPECT_TRUE(Provider->LastSourceDestroyed);
    EXPECT_TRUE(Capture.SelectedDeviceSerialNumber().isEmpty());
    EXPECT_EQ(Status.CaptureStatus(), TAppStatus::TCaptureStatus::Stopped);
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("データ取得停止：A5XK3RJP")));
    // The host's last event is the stop for the device that was running.
    EXPECT_EQ(Host.Events.last(), QStringLiteral("stopped A5XK3RJP"));

    // A second stop does nothing.
    Capture.DataCapture_Stop();
    EXPECT_EQ(Host.Events.count(QStringLiteral("stopped A5XK3RJP")), 1);
}

TEST_F(CaptureFixture, TickHandsTheSamplesToTheEngineAndTheRecorder) {
    const QString recordPath = Dir.filePath(QStringLiteral("session.pins"));
    // Recording is switched on before the capture starts.
    ASSERT_TRUE(Capture.StartRecording(recordPath));
    StoreSpeedType(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    // One chunk of 20 frames of 16 bytes; each frame gives one sample.
    Provider->CaptureScript = {{TSampleSourceStatus::Ok, CountingBytes(16 * 20)}};
    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));
    ASSERT_TRUE(WaitUntil([&] { return Capture.BufferedSampleCount() == 20; }));

    Capture.ProcessingTimerTick();
    Capture.ProcessingTimerTick(); // nothing new

    ASSERT_EQ(Consumer.Samples.size(), 20u);
    EXPECT_EQ(Consumer.Samples[1], 16);
    // One call to the consumer: the second tick found nothing and did not call it.
    EXPECT_EQ(Consumer.Calls, 1);
    Capture.DataCapture_Stop();
    QFile recorded(recordPath);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    // The recorder file holds the same 20 bytes the consumer received.
    EXPECT_EQ(recorded.readAll(), QByteArray(reinterpret_cast<const char*>(Consumer.Samples.data()), 20));
}

TEST_F(CaptureFixture, SampleErrorStopsCaptureAndShowsTheDeviceErrorAfterAPause) {
    StoreSpeedType(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    Provider->CaptureScript = {{TSampleSourceStatus::Ok, CountingBytes(32)},
                               {TSampleSourceStatus::Failed, {}}};
    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));
    // A buffered count of -1 shows that the sampling thread reported its failure.
    ASSERT_TRUE(WaitUntil([&] { return Capture.BufferedSampleCount() == -1; }));

    Capture.ProcessingTimerTick();

    EXPECT_TRUE(Consumer.Samples.empty()); // the samples held when the error came are lost
    EXPECT_FALSE(Capture.NowDataCaptureRunning());
    EXPECT_TRUE(Provider->LastSourceDestroyed);
    // The only wait is the 250 ms pause before the error message.
    EXPECT_EQ(Waits, std::vector<std::chrono::milliseconds>{250ms});
    EXPECT_EQ(Status.CaptureStatus(), TAppStatus::TCaptureStatus::Error);
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("データ取得エラー：A5XK3RJP")));
    EXPECT_EQ(MessageTexts(),
              QStringList{QStringLiteral("デバイスエラー|データ取得時にエラーが発生しました。\r\n"
                                         "デバイスとの接続等を確認してください。")});
}

TEST_F(CaptureFixture, TickArrivingWhileTheEngineWaitsIsSkippedAndCounted) {
    StoreSpeedType(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    Provider->CaptureScript = {{TSampleSourceStatus::Ok, std::vector<uint8_t>(16 * 3, 1)}};
    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));
    ASSERT_TRUE(WaitUntil([&] { return Capture.BufferedSampleCount() == 3; }));
    std::vector<int> skipsSeen;
    // Runs inside the consumer call, while processing is still busy. Two more samples arrive and
    // two ticks come in; both ticks are skipped and counted, and the new samples stay buffered.
    Consumer.During = [&] {
        Consumer.During = nullptr;
        Provider->LastSource->Push({TSampleSourceStatus::Ok, std::vector<uint8_t>(16 * 2, 2)});
        WaitUntil([&] { return Capture.BufferedSampleCount() == 2; });
        Capture.ProcessingTimerTick(); // as if from a dialog's event loop
        Capture.ProcessingTimerTick();
        skipsSeen.push_back(Capture.DataCaptureMainSkip());
    };

    Capture.ProcessingTimerTick();
    EXPECT_EQ(skipsSeen, std::vector<int>{2});
    EXPECT_EQ(Capture.BufferedSampleCount(), 2); // left for the next tick

    Capture.ProcessingTimerTick();
    // A tick that does its work sets the skip count back to 0.
    EXPECT_EQ(Capture.DataCaptureMainSkip(), 0);
    // The samples arrive in order: the first tick's three, then the two left over.
    EXPECT_EQ(Consumer.Samples, (std::vector<uint8_t>{1, 1, 1, 2, 2}));
}

// While file work holds the processing, ticks leave the samples buffered (and count no skips);
// after the release everything arrives in order and the catch-up tick comes without waiting a
// whole interval.
TEST_F(CaptureFixture, HeldProcessingKeepsTheSamplesUntilReleased) {
    StoreSpeedType(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    Provider->CaptureScript = {{TSampleSourceStatus::Ok, std::vector<uint8_t>(16 * 3, 1)}};
    Capture.DataCapture_Start(QStringLiteral("A5XK3RJP"));
    ASSERT_TRUE(WaitUntil([&] { return Capture.BufferedSampleCount() == 3; }));

    Capture.HoldProcessing();
    Capture.HoldProcessing(); // holds nest
    Capture.ProcessingTimerTick();
    Provider->LastSource->Push({TSampleSourceStatus::Ok, std::vector<uint8_t>(16 * 2, 2)});
    ASSERT_TRUE(WaitUntil([&] { return Capture.BufferedSampleCount() == 5; }));
    // A tick while held keeps all five buffered and counts no skip.
    Capture.ProcessingTimerTick();
    // The first release leaves one hold of the two in place.
    Capture.ReleaseProcessing();
    Capture.ProcessingTimerTick();
    EXPECT_TRUE(Consumer.Samples.empty());
    EXPECT_EQ(Capture.DataCaptureMainSkip(), 0);
    EXPECT_TRUE(Capture.ProcessingHeld());

    Capture.ReleaseProcessing();
    EXPECT_FALSE(Capture.ProcessingHeld());
    // processEvents lets the queued catch-up tick run without waiting for the timer.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return Consumer.Samples.size() == 5;
    }));
    EXPECT_EQ(Consumer.Samples, (std::vector<uint8_t>{1, 1, 1, 2, 2}));
    // All five samples arrive in a single consumer call.
    EXPECT_EQ(Consumer.Calls, 1);
    Capture.ReleaseProcessing(); // an extra release changes nothing
    EXPECT_FALSE(Capture.ProcessingHeld());
}

TEST_F(CaptureFixture, SearchListsAtMostFifteenDevicesAndSelectsASingleOne) {
    for (int i = 0; i < 20; ++i)
        AddDevice(QStringLiteral("SERIAL%1").arg(i));
    // Twenty attached devices give fifteen usable entries; with more than one, none is selected.
    EXPECT_EQ(Capture.GetCanUseDeviceCount(), 15);
    EXPECT_TRUE(Capture.SelectedDeviceSerialNumber().isEmpty());

    Provider->Devices = {{QStringLiteral("FT245R USB FIFO"), QStringLiteral("ONLY1")}};
    EXPECT_EQ(Capture.GetCanUseDeviceCount(), 1);
    // A single usable device is selected at once.
    EXPECT_EQ(Capture.SelectedDeviceSerialNumber(), QStringLiteral("ONLY1"));
}

TEST_F(CaptureFixture, SearchThatFindsUnreadableDevicesExplainsTheUdevRule) {
    // A device is present but cannot be read, so nothing is usable and the message points to the
    // udev rule.
    Provider->InaccessibleCount = 1;
    EXPECT_EQ(Capture.GetCanUseDeviceCount(), 0);
    ASSERT_EQ(Messages.Messages.size(), 1u);
    EXPECT_TRUE(
        Messages.Messages[0].Text.startsWith(QStringLiteral("接続されているデバイスにアクセスできません。")));
    EXPECT_TRUE(Messages.Messages[0].Text.contains(QStringLiteral("60-reelscribe-rora.rules")));

    // With a usable device listed, an unreadable one (another adapter, say) is no reason to ask.
    AddDevice(QStringLiteral("A5XK3RJP"));
    // The count is 1 and no new message is added.
    EXPECT_EQ(Capture.GetCanUseDeviceCount(), 1);
    EXPECT_EQ(Messages.Messages.size(), 1u);
}

TEST_F(CaptureFixture, FixedRateDeviceIsNeitherMeasuredNorListed) {
    Provider->Kind = TDeviceRateKind::Fixed;
    AddDevice(QStringLiteral("SIMULATOR"));
    Capture.DataCapture_Start(QStringLiteral("SIMULATOR"));

    EXPECT_TRUE(Capture.NowDataCaptureRunning());
    EXPECT_TRUE(Progress.Events.isEmpty());
    // No measurement and no list file for a fixed-rate device.
    EXPECT_FALSE(QFile::exists(ListPath));
}

TEST(DeviceLessMode, MissingLibraryShowsItsMessagesAndCommandsOnlyReport) {
    TFtdiLibrary library;
    ASSERT_FALSE(library.Load(QStringLiteral("libftdi1-missing.so.0")));
    QTemporaryDir dir;
    TAppStatus status;
    TFakeMessagePresenter messages;
    TFakeCaptureHost host;
    TDataCaptureDevice capture(status, messages, host, dir.filePath(QStringLiteral("DeviceList.dat")));

    // With no provider besides the library and the library not loaded, the controller turns to
    // device-less mode.
    capture.FtdiLibrary_Check(library);

    EXPECT_TRUE(capture.DeviceLessMode());
    EXPECT_EQ(host.Commands, TCaptureCommandsState::Disabled);
    EXPECT_EQ(status.CaptureStatus(), TAppStatus::TCaptureStatus::Error);
    EXPECT_TRUE(status.CurrentText().endsWith(QStringLiteral("データ取得不可。デバイス使用不可モード")));
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Type, TMsgDialogType::Error);
    // The caption and text name the library file that failed to load.
    EXPECT_EQ(messages.Messages[0].Caption, QStringLiteral("libftdi1-missing.so.0読み込み失敗"));
    EXPECT_EQ(messages.Messages[0].Text,
              QStringLiteral(
                  "libftdi1-missing.so.0の読み込みに失敗しました。\r\nデバイスの使用は出来ません。\r\n\r\n"
                  "・ドライバーのインストールが正しく行われていない可能性があります。\r\n"
                  "・デバイスを一度も接続していない場合に発生します。\r\n\r\n"
                  "デバイス使用不可モードで起動しました。"));

    // The status is overwritten so that the test can see each command write its report again.
    status.ShowStatusText(QStringLiteral("other"));
    capture.DataCapture_StartCommand();
    EXPECT_TRUE(status.CurrentText().endsWith(QStringLiteral("データ取得不可。デバイス使用不可モード")));
    // In device-less mode the start command shows no window.
    EXPECT_EQ(host.DeviceSelectionShown, 0);
    status.ShowStatusText(QStringLiteral("other"));
    capture.DataCapture_StopCommand();
    EXPECT_TRUE(status.CurrentText().endsWith(QStringLiteral("データ取得不可。デバイス使用不可モード")));
    // The commands add no message; only the status text reports.
    EXPECT_EQ(messages.Messages.size(), 1u);
}

TEST(DeviceLessMode, LoadedLibraryOrAnotherDeviceKeepsCaptureAvailable) {
    QTemporaryDir dir;
    TAppStatus status;
    TFakeMessagePresenter messages;
    TFakeCaptureHost host;
    TDataCaptureDevice capture(status, messages, host, dir.filePath(QStringLiteral("DeviceList.dat")));
    capture.AddProvider(std::make_unique<TFakeDeviceProvider>()); // the simulated machine, say
    TFtdiLibrary missing;
    missing.Load(QStringLiteral("libftdi1-missing.so.0"));

    // Another provider is present, so the missing library only shows in the status text.
    capture.FtdiLibrary_Check(missing);

    EXPECT_FALSE(capture.DeviceLessMode());
    EXPECT_TRUE(messages.Messages.empty());
    // Commands stay enabled and no message is shown.
    EXPECT_EQ(host.Commands, TCaptureCommandsState::Enabled);
    EXPECT_TRUE(status.CurrentText().endsWith(QStringLiteral("libftdi1-missing.so.0読み込み失敗")));
}

} // namespace
