/*
 * Tests the FTDI device provider against the TFakeFtdi function table, so each library call the
 * provider makes is checked by its order and arguments in the fake's call log. Search tests cover
 * listing, string cutting and failed listings. Open tests cover the set-up sequence per speed,
 * open error codes, each failing set-up step and serial handling. Source tests check what the
 * reader thread hands on, read errors and overrun, and two TDataCaptureDevice tests run a whole
 * start and an unplug through the provider. LiveContexts back at zero shows that each "new" was
 * matched by a "free".
 */
#include "devicefakes.h"
#include "fakeftdi.h"

#include "core/statushistory.h"
#include "device/datacapturedevice.h"
#include "device/devicelistfile.h"
#include "device/devicetexts.h"
#include "device/ftdideviceprovider.h"
#include "device/ftdisamplesource.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Fake is declared before Provider, so it is built first and destroyed last, outliving anything
// the provider opens.
struct FtdiProviderTest : ::testing::Test {
    TFakeFtdi Fake;
    TFtdiDeviceProvider Provider{TFakeFtdi::Table()};
};

// The second entry's string read fails with -4 and is counted as inaccessible. The third reads
// fine but has no serial, so it is dropped without being counted. A second context is created for
// the string reads and freed before list_free.
TEST_F(FtdiProviderTest, SearchListsDevicesWithBothStringsAndCountsUnreadableOnes) {
    Fake.Devices = {{0, "FT245R USB FIFO", "A5XK3RJP"},
                    {-4, "", ""},               // no permission to open it
                    {0, "FT245R USB FIFO", ""}, // no serial number: not usable, not a permission matter
                    {0, "USB <-> Pins", "B7QW2ZZ1"}};

    const TDeviceSearchResult result = Provider.Search();

    EXPECT_EQ(result.Devices,
              (QList<TDeviceInfo>{{QStringLiteral("FT245R USB FIFO"), QStringLiteral("A5XK3RJP")},
                                  {QStringLiteral("USB <-> Pins"), QStringLiteral("B7QW2ZZ1")}}));
    EXPECT_EQ(result.InaccessibleCount, 1);
    EXPECT_THAT(Fake.Calls(), ElementsAre("new", "find_all 0403:6001", "new", "get_strings2 0 64 16",
                                          "get_strings2 1 64 16", "get_strings2 2 64 16",
                                          "get_strings2 3 64 16", "free", "list_free", "free"));
    EXPECT_EQ(Fake.LiveContexts, 0);
}

// Each get_strings2 call passes buffers of 64 and 16 bytes, so a 100-character description comes
// back as 63 characters and a 40-character serial as 15, one byte in each going to the terminator.
TEST_F(FtdiProviderTest, LongStringsAreCutToTheBuffers) {
    Fake.Devices = {{0, std::string(100, 'D'), std::string(40, 'S')}};
    const TDeviceSearchResult result = Provider.Search();
    ASSERT_EQ(result.Devices.size(), 1);
    EXPECT_EQ(result.Devices[0].DeviceType.size(), 63);
    EXPECT_EQ(result.Devices[0].DeviceSerialNumber.size(), 15);
}

// FindAllResult 0 means no devices and -3 a failed listing; both give an empty result with nothing
// counted as inaccessible. A failing context creation must also end in an empty search without
// leaving a context alive.
TEST_F(FtdiProviderTest, SearchWithNoDevicesOrAFailedListingFindsNothing) {
    for (const int findAll : {0, -3}) {
        Fake.FindAllResult = findAll;
        const TDeviceSearchResult result = Provider.Search();
        EXPECT_TRUE(result.Devices.isEmpty());
        EXPECT_EQ(result.InaccessibleCount, 0);
    }
    Fake.NewFails = true;
    EXPECT_TRUE(Provider.Search().Devices.isEmpty());
    EXPECT_EQ(Fake.LiveContexts, 0);
}

struct OpenSequenceCase {
    TDeviceSpeedType Speed;
    const char* BaudCall;
};

class FtdiOpenSequenceTest : public FtdiProviderTest,
                             public ::testing::WithParamInterface<OpenSequenceCase> {};

// The inner block destroys the opened source before the log is checked, so close and free are
// already logged. The baud rate is set only after reset, latency and bit-bang mode.
TEST_P(FtdiOpenSequenceTest, OpensBySerialAndSetsTheClockAfterEnteringBitBang) {
    {
        TDeviceOpenResult opened = Provider.Open(QStringLiteral("A5XK3RJP"), GetParam().Speed);
        ASSERT_TRUE(opened.Source);
        EXPECT_EQ(opened.Error, TDeviceOpenError::None);
    }
    EXPECT_THAT(Fake.CallsWithoutReads(),
                ElementsAre("new", "open_desc 0403:6001 A5XK3RJP", "reset", "latency 10", "bitmode 00 01",
                            GetParam().BaudCall, "close", "free"));
    EXPECT_EQ(Fake.LiveContexts, 0);
}

// libftdi multiplies by 4 in bit-bang mode: 600, 1200, 2400 reach the chip as the vendor
// driver's 2400, 4800, 9600.
INSTANTIATE_TEST_SUITE_P(
    SpeedTypes, FtdiOpenSequenceTest,
    ::testing::Values(OpenSequenceCase{TDeviceSpeedType::Baud2400, "baudrate 600 bitbang"},
                      OpenSequenceCase{TDeviceSpeedType::Baud4800, "baudrate 1200 bitbang"},
                      OpenSequenceCase{TDeviceSpeedType::Baud9600, "baudrate 2400 bitbang"}));

struct OpenErrorCase {
    int Code;
    TDeviceOpenError Error;
};

class FtdiOpenErrorTest : public FtdiProviderTest, public ::testing::WithParamInterface<OpenErrorCase> {};

// Only the open fails, so the log ends with free and no close, and Detail carries the library's
// error text. The cases map -4 and -8 to PermissionDenied, -5 to Busy and the rest to Failed.
TEST_P(FtdiOpenErrorTest, FailedOpenFreesTheContextAndSaysWhy) {
    Fake.OpenResult = GetParam().Code;
    const TDeviceOpenResult opened = Provider.Open(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);

    EXPECT_FALSE(opened.Source);
    EXPECT_EQ(opened.Error, GetParam().Error);
    EXPECT_TRUE(opened.Detail.contains(QStringLiteral("fake error")));
    EXPECT_THAT(Fake.Calls(), ElementsAre("new", "open_desc 0403:6001 A5XK3RJP", "free"));
}

INSTANTIATE_TEST_SUITE_P(Codes, FtdiOpenErrorTest,
                         ::testing::Values(OpenErrorCase{-3, TDeviceOpenError::Failed},
                                           OpenErrorCase{-4, TDeviceOpenError::PermissionDenied},
                                           OpenErrorCase{-5, TDeviceOpenError::Busy},
                                           OpenErrorCase{-8, TDeviceOpenError::PermissionDenied},
                                           OpenErrorCase{-12, TDeviceOpenError::Failed}));

// Result points at one of TFakeFtdi's result fields, so one parameterised test can make any set-up
// step fail.
struct SetupFailureCase {
    const char* Name;
    int TFakeFtdi::*Result;
    TDeviceSetupStep Step;
    // The set-up calls made, the failing one last.
    std::vector<std::string> SetupCalls;
    const char* Text;
};

// Makes gtest print a case by its Name rather than as raw bytes.
void PrintTo(const SetupFailureCase& c, std::ostream* out) {
    *out << c.Name;
}

class FtdiSetupFailureTest : public FtdiProviderTest,
                             public ::testing::WithParamInterface<SetupFailureCase> {};

// Setting the selected field to -2 fails that step. The expected log is new and open_desc, then
// the set-up calls up to the failing one, then close and free, so no later step runs and the
// device is closed. Detail joins the error text and the code, as in "fake error (-2)".
TEST_P(FtdiSetupFailureTest, FailedStepOpensNoSourceAndClosesTheDevice) {
    Fake.*GetParam().Result = -2;

    const TDeviceOpenResult opened = Provider.Open(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);

    EXPECT_FALSE(opened.Source);
    EXPECT_EQ(opened.Error, TDeviceOpenError::SetupFailed);
    EXPECT_EQ(opened.FailedStep, GetParam().Step);
    EXPECT_EQ(opened.Detail, QStringLiteral("fake error (-2)"));
    std::vector<std::string> expected{"new", "open_desc 0403:6001 A5XK3RJP"};
    expected.insert(expected.end(), GetParam().SetupCalls.begin(), GetParam().SetupCalls.end());
    expected.insert(expected.end(), {"close", "free"});
    EXPECT_EQ(Fake.Calls(), expected);
    EXPECT_EQ(Fake.LiveContexts, 0);
    EXPECT_EQ(DeviceTexts::TextSetupFailed(opened.FailedStep), QString::fromUtf8(GetParam().Text));
}

// The name generator gives each instance its case name, e.g. .../BitBangMode.
INSTANTIATE_TEST_SUITE_P(
    Steps, FtdiSetupFailureTest,
    ::testing::Values(SetupFailureCase{"Reset",
                                       &TFakeFtdi::ResetResult,
                                       TDeviceSetupStep::Reset,
                                       {"reset"},
                                       "デバイスの初期化に失敗しました（リセット）。"},
                      SetupFailureCase{"LatencyTimer",
                                       &TFakeFtdi::LatencyResult,
                                       TDeviceSetupStep::LatencyTimer,
                                       {"reset", "latency 10"},
                                       "デバイスの初期化に失敗しました（レイテンシタイマーの設定）。"},
                      SetupFailureCase{"BitBangMode",
                                       &TFakeFtdi::BitmodeResult,
                                       TDeviceSetupStep::BitBangMode,
                                       {"reset", "latency 10", "bitmode 00 01"},
                                       "デバイスの初期化に失敗しました（ビットバングモードの設定）。"},
                      SetupFailureCase{"BaudRate",
                                       &TFakeFtdi::BaudrateResult,
                                       TDeviceSetupStep::BaudRate,
                                       {"reset", "latency 10", "bitmode 00 01", "baudrate 2400 bitbang"},
                                       "デバイスの初期化に失敗しました（ボーレートの設定）。"}),
    [](const ::testing::TestParamInfo<SetupFailureCase>& info) { return std::string(info.param.Name); });

// The whole start: a chip that cannot be put into bit-bang mode never starts capturing.
TEST(FtdiCapture, FailedSetUpStepKeepsCaptureStoppedAndTheDeviceClosed) {
    // The temporary device list holds this serial and speed for the capture to open through the
    // provider added below.
    QTemporaryDir dir;
    const QString listPath = dir.filePath(QStringLiteral("DeviceList.dat"));
    ASSERT_TRUE(TDeviceListFile(listPath).WriteDevice(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600,
                                                      {0, 0, 1170}));
    TFakeFtdi fake;
    fake.Devices = {{0, "FT245R USB FIFO", "A5XK3RJP"}};
    // -1 fails the bit-bang step, so the start must stop before the baud-rate call.
    fake.BitmodeResult = -1;
    TAppStatus status;
    TFakeMessagePresenter messages;
    TFakeCaptureHost host;
    TDataCaptureDevice capture(status, messages, host, listPath);
    capture.AddProvider(std::make_unique<TFtdiDeviceProvider>(TFakeFtdi::Table()));

    capture.DataCapture_StartCommand();

    EXPECT_FALSE(capture.NowDataCaptureRunning());
    EXPECT_FALSE(capture.ProcessingTimerActive());
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Caption, QStringLiteral("デバイスエラー"));
    EXPECT_EQ(messages.Messages[0].Text,
              QStringLiteral("デバイスの初期化に失敗しました（ビットバングモードの設定）。"));
    EXPECT_TRUE(status.CurrentText().endsWith(QStringLiteral("デバイスの初期化に失敗")));
    // No baudrate call, with close then free as the last two calls, shows the device was closed
    // right after the failed step.
    const std::vector<std::string> calls = fake.CallsWithoutReads();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "baudrate 2400 bitbang"), 0);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "close");
    EXPECT_EQ(calls.back(), "free");
    EXPECT_EQ(fake.LiveContexts, 0);
}

TEST_F(FtdiProviderTest, EmptySerialNumberIsNotOpened) {
    const TDeviceOpenResult opened = Provider.Open(QString(), TDeviceSpeedType::Baud9600);
    EXPECT_FALSE(opened.Source);
    EXPECT_EQ(opened.Error, TDeviceOpenError::Failed);
    EXPECT_EQ(Fake.LiveContexts, 0);
}

// A 60-character serial reaches open_desc, the second logged call, as its first 49 characters.
TEST_F(FtdiProviderTest, SerialNumberIsCutTo49Characters) {
    const QString serial(60, QLatin1Char('X'));
    Provider.Open(serial, TDeviceSpeedType::Baud9600);
    EXPECT_EQ(Fake.Calls().at(1), "open_desc 0403:6001 " + std::string(49, 'X'));
}

// Reads of 100 and 28 bytes are joined: GetStatus reports 128 waiting, and a 200-byte Read returns
// only those 128. Each chunk counts up from zero, so byte 99 is 99, byte 100 begins the second
// chunk at 0 and byte 127 is 27.
TEST_F(FtdiProviderTest, SourceHandsOnWhatTheReaderThreadReceived) {
    Fake.PushRead(CountingBytes(100));
    Fake.PushRead(CountingBytes(28));
    TDeviceOpenResult opened = Provider.Open(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    ASSERT_TRUE(opened.Source);

    uint32_t waiting = 0;
    ASSERT_TRUE(WaitUntil(
        [&] { return opened.Source->GetStatus(waiting) == TSampleSourceStatus::Ok && waiting == 128; }));
    std::vector<uint8_t> out(200);
    ASSERT_EQ(opened.Source->Read(out), 128u);
    EXPECT_EQ(out[99], 99);
    EXPECT_EQ(out[100], 0);
    EXPECT_EQ(out[127], 27);
}

// After the 64 scripted bytes every read returns -1, which the source keeps. Waiting starts at 1
// to show that a failed query sets it to 0.
TEST_F(FtdiProviderTest, ReadErrorMakesTheStatusQueryFail) {
    Fake.PushRead(CountingBytes(64));
    Fake.SetReadResultWhenEmpty(-1);
    TDeviceOpenResult opened = Provider.Open(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);
    auto& source = dynamic_cast<TFtdiSampleSource&>(*opened.Source);

    ASSERT_TRUE(WaitUntil([&] { return source.ReadErrorCode() != 0; }));
    uint32_t waiting = 1;
    EXPECT_EQ(source.GetStatus(waiting), TSampleSourceStatus::Failed);
    EXPECT_EQ(waiting, 0u);
    EXPECT_EQ(source.ReadErrorCode(), -1);
}

TEST_F(FtdiProviderTest, FullRingReportsAnOverrun) {
    // 17 reads of 4096 bytes do not fit into 65,536 bytes when nobody takes them.
    for (int i = 0; i < 17; ++i)
        Fake.PushRead(std::vector<uint8_t>(4096, 0xFF));
    // Nothing reads the source, so the reader thread's data fills the ring until GetStatus reports
    // Overrun.
    TDeviceOpenResult opened = Provider.Open(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600);

    uint32_t waiting = 0;
    EXPECT_TRUE(WaitUntil([&] { return opened.Source->GetStatus(waiting) == TSampleSourceStatus::Overrun; }));
}

// The whole path from the library to the engine: capture runs, then the interface is unplugged.
TEST(FtdiCapture, UnplugMidCaptureStopsCaptureWithTheDeviceErrorMessage) {
    QTemporaryDir dir;
    const QString listPath = dir.filePath(QStringLiteral("DeviceList.dat"));
    ASSERT_TRUE(TDeviceListFile(listPath).WriteDevice(QStringLiteral("A5XK3RJP"), TDeviceSpeedType::Baud9600,
                                                      {0, 0, 1170}));
    TFakeFtdi fake;
    fake.Devices = {{0, "FT245R USB FIFO", "A5XK3RJP"}};
    TAppStatus status;
    TFakeMessagePresenter messages;
    TFakeCaptureHost host;
    TFakeConsumer consumer;
    TDataCaptureDevice capture(status, messages, host, listPath);
    capture.AddProvider(std::make_unique<TFtdiDeviceProvider>(TFakeFtdi::Table()));
    capture.SetSampleConsumer(&consumer);
    capture.SetTiming({1ms, 200ms, 3040ms, 250ms, [](std::chrono::milliseconds) {}});

    capture.DataCapture_StartCommand();
    ASSERT_TRUE(capture.NowDataCaptureRunning());
    // 80 bytes of 0xFE make 5 samples at 16 bytes each; they stay buffered until a processing tick
    // hands them to the consumer.
    fake.PushRead(std::vector<uint8_t>(16 * 5, 0xFE));
    ASSERT_TRUE(WaitUntil([&] { return capture.BufferedSampleCount() == 5; }));
    capture.ProcessingTimerTick();
    EXPECT_EQ(consumer.Samples, std::vector<uint8_t>(5, 0xFE));

    fake.SetReadResultWhenEmpty(-1); // libusb reports the device gone
    // A read error shows up as a buffered count of -1. The next tick stops capture, keeps the 5
    // samples already delivered, shows one device error message and sets the capture status to
    // Error with the serial in the status text.
    ASSERT_TRUE(WaitUntil([&] { return capture.BufferedSampleCount() == -1; }));
    capture.ProcessingTimerTick();

    EXPECT_FALSE(capture.NowDataCaptureRunning());
    EXPECT_FALSE(capture.ProcessingTimerActive());
    EXPECT_EQ(consumer.Samples.size(), 5u);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Caption, QStringLiteral("デバイスエラー"));
    EXPECT_EQ(
        messages.Messages[0].Text,
        QStringLiteral("データ取得時にエラーが発生しました。\r\nデバイスとの接続等を確認してください。"));
    EXPECT_EQ(status.CaptureStatus(), TAppStatus::TCaptureStatus::Error);
    EXPECT_TRUE(status.CurrentText().endsWith(QStringLiteral("データ取得エラー：A5XK3RJP")));
    const std::vector<std::string> calls = fake.CallsWithoutReads();
    EXPECT_EQ(calls.back(), "free");
    EXPECT_EQ(calls[calls.size() - 2], "close");
    EXPECT_EQ(fake.LiveContexts, 0);
}

} // namespace
