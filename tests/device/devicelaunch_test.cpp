/*
 * Tests how the device command-line options are parsed and applied, and how simulator parameters
 * are built from a machine configuration. Parse registers the options on a fresh
 * QCommandLineParser, parses the arguments, and passes the parser to ReadDeviceLaunchOptions. That
 * function returns no value and fills the error text when the input is bad. One test builds a
 * TDataCaptureDevice with a fake interface provider, applies the Demo and replay options, checks
 * that the simulator and replay devices come after the interface, and starts the simulator. The
 * remaining tests check pin wiring from configuration records and configuration files.
 */
#include "devicefakes.h"

#include "core/statushistory.h"
#include "device/datacapturedevice.h"
#include "device/devicelaunchoptions.h"
#include "device/simulatorconfig.h"
#include "machineconfig/machineconfigtables.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::optional<TDeviceLaunchOptions> Parse(const QStringList& args, QString& error) {
    QCommandLineParser parser;
    AddDeviceLaunchOptions(parser);
    // QCommandLineParser treats the first argument as the program name, so a name is prepended and
    // every element of args is parsed as an option.
    EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("reelscribe-rora")} + args));
    return ReadDeviceLaunchOptions(parser, error);
}

TEST(DeviceLaunchOptions, ReadsTheDeviceOptions) {
    QString error;
    // Passing --serial-port twice collects both paths in the order given, and the --speed text
    // becomes the double 2.5.
    const auto options = Parse({"--demo", "--replay", "a.pins", "--speed", "2.5", "--record", "b.pins",
                                "--serial-port", "/dev/pts/3", "--serial-port", "/tmp/board"},
                               error);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->Demo);
    EXPECT_EQ(options->ReplayFileName, QStringLiteral("a.pins"));
    EXPECT_EQ(options->ReplaySpeed, 2.5);
    EXPECT_EQ(options->RecordFileName, QStringLiteral("b.pins"));
    EXPECT_EQ(options->SerialPorts,
              QStringList({QStringLiteral("/dev/pts/3"), QStringLiteral("/tmp/board")}));

    // With no arguments nothing is set, except a replay speed of 1.0 and an empty port list.
    const auto plain = Parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->Demo);
    EXPECT_EQ(plain->ReplaySpeed, 1.0);
    EXPECT_TRUE(plain->SerialPorts.isEmpty());
}

TEST(DeviceLaunchOptions, SpeedMustBePositive) {
    // Zero, a negative number, a non-number and infinity each have to be rejected with a non-empty
    // error text.
    for (const char* speed : {"0", "-1", "fast", "inf"}) {
        QString error;
        EXPECT_FALSE(Parse({"--replay", "a.pins", "--speed", speed}, error)) << speed;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(DeviceLaunchOptions, DemoAndReplayBecomeDevicesAfterTheInterface) {
    QTemporaryDir dir;
    TAppStatus status;
    TFakeMessagePresenter messages;
    TFakeCaptureHost host;
    // The device list file lives in the temporary folder, so the check for its absence below is
    // not affected by files from other runs.
    TDataCaptureDevice capture(status, messages, host, dir.filePath(QStringLiteral("DeviceList.dat")));
    auto interface = std::make_unique<TFakeDeviceProvider>();
    interface->Devices = {{QStringLiteral("FT245R USB FIFO"), QStringLiteral("A5XK3RJP")}};
    capture.AddProvider(std::move(interface));
    TDeviceLaunchOptions options;
    options.Demo = true;
    options.ReplayFileName = dir.filePath(QStringLiteral("a.pins"));

    ApplyDeviceLaunchOptions(capture, options, TSimulatedMachineParams{});

    // Three usable devices: the interface's device at index 0, then the simulator, then the
    // replay.
    ASSERT_EQ(capture.GetCanUseDeviceCount(), 3);
    EXPECT_EQ(capture.DeviceList()[1].DeviceSerialNumber, QStringLiteral("SIMULATOR"));
    EXPECT_EQ(capture.DeviceList()[2].DeviceSerialNumber, QStringLiteral("REPLAY"));
    // The interface provider takes any serial number; the simulator still gets its own.
    capture.SetTiming({std::chrono::milliseconds(1), std::chrono::milliseconds(200),
                       std::chrono::milliseconds(3040), std::chrono::milliseconds(250),
                       [](std::chrono::milliseconds) {}});
    capture.DataCapture_Start(QStringLiteral("SIMULATOR"));
    EXPECT_TRUE(capture.NowDataCaptureRunning());
    // Starting the simulator must not write the device list file.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("DeviceList.dat"))));
    capture.DataCapture_Stop();
}

TEST(SimulatorFromMachineConfig, LampsGoWhereTheConfigurationWiresItsSignals) {
    TXMLMachineConfigSetting config;
    // The expectations below read these settings as follows: PIN5 wires to pin 5, not used gives
    // 0, external input gives pin 6, and coin in and coin out sit on pins 1 and 2.
    config.BonusPinSetting[bstSignalType1].UsePinIndex = upiPIN5;
    config.BonusPinSetting[bstSignalType2].UsePinIndex = upiNotUsed;
    config.BonusPinSetting[bstSignalType3].UsePinIndex = upiExternalInput;

    const TSimulatedMachineParams params = SimulatorParamsFromMachineConfig(config, 77);

    EXPECT_EQ(params.Seed, 77u);
    EXPECT_EQ(params.PinCoinIn, 1);
    EXPECT_EQ(params.PinCoinOut, 2);
    EXPECT_EQ(params.Big.Pin, 5);
    EXPECT_EQ(params.Reg.Pin, 0);
    EXPECT_EQ(params.Art.Pin, 6);
    EXPECT_GT(params.Art.OneIn, 0);

    // An unknown index wires no lamp. Unwiring the third signal also sets its OneIn to 0, so an
    // unwired lamp never fires.
    config.BonusPinSetting[bstSignalType1].UsePinIndex = 99; // a stray value wires nothing
    config.BonusPinSetting[bstSignalType3].UsePinIndex = upiNotUsed;
    const TSimulatedMachineParams other = SimulatorParamsFromMachineConfig(config, 1);
    EXPECT_EQ(other.Big.Pin, 0);
    EXPECT_EQ(other.Art.Pin, 0);
    EXPECT_EQ(other.Art.OneIn, 0);
}

// A configuration file that cannot be read gives no wiring at all, rather than a silent default
// record whose lamps go nowhere.
TEST(SimulatorFromMachineConfig, FileThatCannotBeReadGivesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.rlbkmc"));
    EXPECT_FALSE(SimulatorParamsFromMachineConfigFile(missing, 1).has_value());

    const QString notConfig = dir.filePath(QStringLiteral("not-a-config.rlbkmc"));
    QFile file(notConfig);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A well-formed XML file with a different root element is rejected as well as a missing file.
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Other></Other>\r\n");
    file.close();
    EXPECT_FALSE(SimulatorParamsFromMachineConfigFile(notConfig, 1).has_value());
}

TEST(SimulatorFromMachineConfig, BundledDemoConfigurationWiresTheLamps) {
    const std::optional<TSimulatedMachineParams> params =
        SimulatorParamsFromMachineConfigFile(QStringLiteral(RORA_DEMO_MACHINE_CONFIG), 5);
    ASSERT_TRUE(params.has_value());
    EXPECT_EQ(params->Seed, 5u);
    // The seed passes through unchanged, and the bundled configuration wires at least the Big
    // lamp.
    EXPECT_NE(params->Big.Pin, 0);
}

} // namespace
