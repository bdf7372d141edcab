#pragma once

#include "device/simulatedmachine.h"

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;
class TDataCaptureDevice;

// The program's command-line options for devices that exist only in the program:
//   --demo                 the simulated machine is offered as a device
//   --replay FILE.pins     a recorded sample file is offered as a device
//   --speed N              the replay plays at N times the real rate
//   --record FILE.pins     every sample handed to the engine is written to a file
//   --serial-port PATH     a serial port to ask for a sampler board besides the USB ones (may be
//                          repeated; RORA_SERIAL_PORTS adds more, separated by ':')
struct TDeviceLaunchOptions {
    bool Demo = false;
    QStringList SerialPorts;
    QString ReplayFileName;
    double ReplaySpeed = 1.0;
    QString RecordFileName;
};

void AddDeviceLaunchOptions(QCommandLineParser& parser);
// The options as parsed; nothing (with `error` set) when --speed is not a positive number.
std::optional<TDeviceLaunchOptions> ReadDeviceLaunchOptions(const QCommandLineParser& parser, QString& error);
// Adds the sampler boards on serial ports: the USB ones and those the options and the
// environment name.
void AddSerialBoardProvider(TDataCaptureDevice& capture, const TDeviceLaunchOptions& options);
// Adds the simulator and replay devices the options ask for (after the interface's provider)
// and starts recording when asked.
void ApplyDeviceLaunchOptions(TDataCaptureDevice& capture, const TDeviceLaunchOptions& options,
                              const TSimulatedMachineParams& simulatorParams);
