/*
 * Drives the device selection window and the device preparing window against a TDataCaptureDevice.
 * The fixture owns a temporary device list path and a capture device. It hands a fake provider to
 * the capture device and keeps a raw pointer to it, so each test sets Provider->Devices before it
 * calls GetCanUseDeviceCount or builds the window. The tests check the grid, the count label and
 * the button states, that OK starts capture on the selected row, that a new search empties the
 * grid, and that Cancel leaves capture stopped. One test uses the real libftdi through
 * TFtdiDeviceProvider, and it skips when the library cannot load or a device is attached.
 */
#include "devicefakes.h"

#include "core/statushistory.h"
#include "device/datacapturedevice.h"
#include "device/devicelistfile.h"
#include "device/ftdideviceprovider.h"
#include "device/ftdilibrary.h"
#include "device/ui/formdevicepreparing.h"
#include "device/ui/formft245rl.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Saves a window's picture when RORA_SCREENSHOT_DIR names a folder.
void SaveScreenshot(QWidget& window, const QString& name) {
    // With the variable unset or empty nothing is grabbed, so normal runs write no files.
    const QString folder = qEnvironmentVariable("RORA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name));
}

struct DeviceWindowFixture : ::testing::Test {
    QTemporaryDir Dir;
    TAppStatus Status;
    TFakeMessagePresenter Messages;
    TFakeCaptureHost Host;
    // Members are initialised in declaration order, so Dir exists before its path is used to
    // construct Capture.
    TDataCaptureDevice Capture{Status, Messages, Host, Dir.filePath(QStringLiteral("DeviceList.dat"))};
    TFakeDeviceProvider* Provider = nullptr;

    DeviceWindowFixture() {
        auto provider = std::make_unique<TFakeDeviceProvider>();
        // The pointer stays valid because Capture, which now owns the provider, lives as long as
        // the fixture.
        Provider = provider.get();
        Capture.AddProvider(std::move(provider));
        // A one-millisecond first interval and a wait callback that does nothing let a capture
        // start run quickly inside the test.
        Capture.SetTiming({1ms, 200ms, 3040ms, 250ms, [](std::chrono::milliseconds) {}});
    }
};

TEST_F(DeviceWindowFixture, ShowsTheSearchResultAndStartsTheSelectedDevice) {
    Provider->Devices = {{QStringLiteral("FT245R USB FIFO"), QStringLiteral("A5XK3RJP")},
                         {QStringLiteral("FT245R USB FIFO"), QStringLiteral("B7QW2ZZ1")}};
    // A stored entry for the second device gives it a known speed before the search and the start.
    ASSERT_TRUE(TDeviceListFile(Dir.filePath(QStringLiteral("DeviceList.dat")))
                    .WriteDevice(QStringLiteral("B7QW2ZZ1"), TDeviceSpeedType::Baud9600, {0, 0, 1170}));
    // The search runs before the window is built, and the window's grid then shows its result.
    Capture.GetCanUseDeviceCount();
    TForm_FT245RL window(Capture);
    window.show();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("データ取得するデバイスの選択"));
    EXPECT_EQ(window.CountLabel()->text(), QStringLiteral("2"));
    QAbstractItemModel* model = window.DeviceGrid()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("No"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("デバイスタイプ"));
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("デバイスID"));
    // The No column is one-based: row 1 shows 2.
    EXPECT_EQ(model->index(1, 0).data().toInt(), 2);
    EXPECT_EQ(model->index(1, 2).data().toString(), QStringLiteral("B7QW2ZZ1"));
    // OK stays disabled until a row is selected.
    EXPECT_FALSE(window.OkButton()->isEnabled());

    window.DeviceGrid()->selectRow(1);
    EXPECT_TRUE(window.OkButton()->isEnabled());
    SaveScreenshot(window, QStringLiteral("rora-device-window.png"));
    window.OkButton()->click();

    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(Capture.NowDataCaptureRunning());
    EXPECT_EQ(Capture.CaptureSerialNumber(), QStringLiteral("B7QW2ZZ1"));
    Capture.DataCapture_Stop();
}

TEST_F(DeviceWindowFixture, SearchAgainEmptiesTheGridAndDisablesOk) {
    Provider->Devices = {{QStringLiteral("FT245R USB FIFO"), QStringLiteral("A5XK3RJP")}};
    Capture.GetCanUseDeviceCount();
    TForm_FT245RL window(Capture);
    window.DeviceGrid()->selectRow(0);
    ASSERT_TRUE(window.OkButton()->isEnabled());
    QStringList labelsDuringSearch;
    // The count label text is captured at each search signal to check what the window shows while
    // the search runs.
    QObject::connect(&Capture, &TDataCaptureDevice::DeviceSearchStarted,
                     [&] { labelsDuringSearch << window.CountLabel()->text(); });
    QObject::connect(&Capture, &TDataCaptureDevice::DeviceFound,
                     [&] { labelsDuringSearch << window.CountLabel()->text(); });

    // With the device list emptied, DeviceFound never fires, so only the label shown when the
    // search starts is recorded.
    Provider->Devices.clear();
    window.SearchButton()->click();

    EXPECT_EQ(labelsDuringSearch, QStringList{QStringLiteral("接続されているデバイスを確認中")});
    EXPECT_EQ(window.CountLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(window.DeviceGrid()->model()->rowCount(), 0);
    EXPECT_FALSE(window.OkButton()->isEnabled());
}

TEST_F(DeviceWindowFixture, CancelClosesWithoutStarting) {
    Provider->Devices = {{QStringLiteral("FT245R USB FIFO"), QStringLiteral("A5XK3RJP")}};
    Capture.GetCanUseDeviceCount();
    TForm_FT245RL window(Capture);
    window.show();
    window.CancelButton()->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(Capture.NowDataCaptureRunning());
}

// The real library with no interface attached: the window opens and shows 0 devices.
TEST(DeviceWindowWithLibrary, NoDeviceAttachedShowsZeroDevices) {
    TFtdiLibrary library;
    // The test skips rather than fails when libftdi1 cannot be loaded, and the reason comes from
    // the library's error text.
    if (!library.Load())
        GTEST_SKIP() << "libftdi1 is not installed: " << library.ErrorText().toStdString();
    QTemporaryDir dir;
    TAppStatus status;
    TFakeMessagePresenter messages;
    TFakeCaptureHost host;
    TDataCaptureDevice capture(status, messages, host, dir.filePath(QStringLiteral("DeviceList.dat")));
    capture.AddProvider(std::make_unique<TFtdiDeviceProvider>(library.Functions()));
    capture.FtdiLibrary_Check(library);
    TForm_FT245RL window(capture);
    window.show();

    // The search runs after the window is shown, so the window has to update from the search
    // itself.
    const int found = capture.GetCanUseDeviceCount();
    // If a real device is attached, the zero-device checks cannot hold, so the test skips.
    if (found != 0)
        GTEST_SKIP() << "an FT245RL is attached to this machine";

    EXPECT_EQ(window.CountLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(window.DeviceGrid()->model()->rowCount(), 0);
    EXPECT_FALSE(window.OkButton()->isEnabled());
    // With the library loaded, finding no device does not put the capture device into device-less
    // mode.
    EXPECT_FALSE(capture.DeviceLessMode());
}

TEST(DevicePreparingWindow, ShowsItsStepsWhileMeasuring) {
    TForm_DevicePreparing window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("デバイスを使用する準備を行っています"));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // MeasureBegin has to show the window and MeasureEnd has to hide it; MeasureStep(2, 3) sets
    // the step label to step 2 of 3.
    window.MeasureBegin();
    EXPECT_TRUE(window.isVisible());
    window.MeasureStep(2, 3);
    EXPECT_EQ(window.StepLabel()->text(), QStringLiteral("ステップ2/3"));
    SaveScreenshot(window, QStringLiteral("rora-device-preparing.png"));
    window.MeasureEnd();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
