#pragma once

#include "device/deviceprovider.h"
#include "device/serialboardport.h"

#include <QHash>
#include <QStringList>

// Sampler boards on serial ports: every USB serial port, and the extra paths it is given (an
// emulated board on a pseudo-terminal), is asked "?"; the ports that answer are listed with the
// board's ID as their serial number. The rate is measured like the FT245RL's; the board ignores
// the speed type.
class TSerialDeviceProvider : public TSampleDeviceProvider {
public:
    static inline const QString DeviceTypePrefix = QStringLiteral("RORA-SAMPLER ");
    // The environment variable with extra paths to probe, separated by ':'.
    static inline const QString ExtraPortsVariable = QStringLiteral("RORA_SERIAL_PORTS");

    // `probeSystemPorts` false: only the extra paths are asked (tests).
    explicit TSerialDeviceProvider(QStringList extraPaths, bool probeSystemPorts = true,
                                   TSerialBoardTiming timing = {});

    TDeviceSearchResult Search() override;
    // The IDs found by the last search.
    bool Owns(const QString& serialNumber) const override { return PortsById.contains(serialNumber); }
    TDeviceRateKind RateKind() const override { return TDeviceRateKind::Measured; }
    TDeviceOpenResult Open(const QString& serialNumber, TDeviceSpeedType speed) override;

    // The paths of RORA_SERIAL_PORTS.
    static QStringList ExtraPathsFromEnvironment();
    // The port a listed board was found on.
    QString PortOf(const QString& serialNumber) const { return PortsById.value(serialNumber); }

private:
    QStringList CandidatePaths() const;

    QStringList ExtraPaths;
    bool ProbeSystemPorts = true;
    TSerialBoardTiming Timing;
    QHash<QString, QString> PortsById;
};
