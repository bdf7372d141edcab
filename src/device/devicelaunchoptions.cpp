/*
 * Registers the device options on a command-line parser, turns the parsed values into
 * TDeviceLaunchOptions, and adds the matching providers to the capture device.
 * AddDeviceLaunchOptions must run before parsing and ReadDeviceLaunchOptions after it.
 * AddSerialBoardProvider comes before ApplyDeviceLaunchOptions so the simulated providers are
 * added last, and ProviderFor asks the last added provider first.
 */
#include "device/devicelaunchoptions.h"

#include "device/datacapturedevice.h"
#include "device/serialdeviceprovider.h"
#include "device/simulateddeviceprovider.h"

#include <QCommandLineParser>

#include <cmath>

namespace {
const QString OptionDemo = QStringLiteral("demo");
const QString OptionReplay = QStringLiteral("replay");
const QString OptionSpeed = QStringLiteral("speed");
const QString OptionRecord = QStringLiteral("record");
const QString OptionSerialPort = QStringLiteral("serial-port");
} // namespace

void AddDeviceLaunchOptions(QCommandLineParser& parser) {
    parser.addOption(
        {OptionDemo,
         QStringLiteral(
             "Play a simulated machine: take the demo machine configuration into use and capture from it.")});
    parser.addOption({OptionReplay, QStringLiteral("Offer a recorded sample file as a capture device."),
                      QStringLiteral("file")});
    // With the default "1", an absent --speed reads as 1.0.
    parser.addOption({OptionSpeed, QStringLiteral("Replay at this many times the real rate (default 1)."),
                      QStringLiteral("factor"), QStringLiteral("1")});
    parser.addOption(
        {OptionRecord, QStringLiteral("Write every captured sample to this file."), QStringLiteral("file")});
    parser.addOption({OptionSerialPort,
                      QStringLiteral("Also ask this serial port for a sampler board (may be repeated)."),
                      QStringLiteral("path")});
}

std::optional<TDeviceLaunchOptions> ReadDeviceLaunchOptions(const QCommandLineParser& parser,
                                                            QString& error) {
    TDeviceLaunchOptions options;
    options.Demo = parser.isSet(OptionDemo);
    // Unset value options read as empty strings, which later mean no replay and no recording.
    options.ReplayFileName = parser.value(OptionReplay);
    options.RecordFileName = parser.value(OptionRecord);
    options.SerialPorts = parser.values(OptionSerialPort);
    bool ok = false;
    options.ReplaySpeed = parser.value(OptionSpeed).toDouble(&ok);
    // Rejects text that is not a number, zero, negative values, infinities and NaN.
    if (!ok || !std::isfinite(options.ReplaySpeed) || options.ReplaySpeed <= 0.0) {
        error = QStringLiteral("--speed needs a positive number");
        return std::nullopt;
    }
    return options;
}

void AddSerialBoardProvider(TDataCaptureDevice& capture, const TDeviceLaunchOptions& options) {
    QStringList paths = options.SerialPorts;
    paths += TSerialDeviceProvider::ExtraPathsFromEnvironment();
    // Duplicates are dropped, keeping the first, and one provider serves every path.
    paths.removeDuplicates();
    capture.AddProvider(std::make_unique<TSerialDeviceProvider>(paths));
}

void ApplyDeviceLaunchOptions(TDataCaptureDevice& capture, const TDeviceLaunchOptions& options,
                              const TSimulatedMachineParams& simulatorParams) {
    if (options.Demo)
        capture.AddProvider(TSimulatedDeviceProvider::Simulator(simulatorParams));
    if (!options.ReplayFileName.isEmpty())
        capture.AddProvider(TSimulatedDeviceProvider::Replay(options.ReplayFileName, options.ReplaySpeed));
    // The result is not checked here; StartRecording reports a failure on the status line itself.
    if (!options.RecordFileName.isEmpty())
        capture.StartRecording(options.RecordFileName);
}
