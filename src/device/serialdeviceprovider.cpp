/*
 * Finds sampler boards by opening each candidate port and asking for its hello line, and remembers
 * the path each board ID answered on. Open() looks the path up in that map from the last Search(),
 * so a board has to be found before it can be opened. The stream itself is then run by a
 * TSerialSampleSource.
 */
#include "device/serialdeviceprovider.h"

#include "device/serialsamplesource.h"

#include <QSerialPortInfo>

TSerialDeviceProvider::TSerialDeviceProvider(QStringList extraPaths, bool probeSystemPorts,
                                             TSerialBoardTiming timing)
    : ExtraPaths(std::move(extraPaths)), ProbeSystemPorts(probeSystemPorts), Timing(timing) {}

QStringList TSerialDeviceProvider::ExtraPathsFromEnvironment() {
    // An unset variable gives an empty list; SkipEmptyParts also drops the empty entries of
    // doubled or trailing colons. Example: "/dev/pts/3::/dev/pts/4:" gives two paths.
    return qEnvironmentVariable(ExtraPortsVariable.toLatin1().constData())
        .split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QStringList TSerialDeviceProvider::CandidatePaths() const {
    QStringList paths;
    if (ProbeSystemPorts) {
        // Only USB ports: a built-in serial port may have a modem or a console behind it, which
        // should not be sent commands.
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
            if (info.hasVendorIdentifier())
                paths.append(info.systemLocation());
        }
    }
    // Extra paths come after the system ports, and a path already listed is not probed twice.
    for (const QString& path : ExtraPaths) {
        if (!paths.contains(path))
            paths.append(path);
    }
    return paths;
}

TDeviceSearchResult TSerialDeviceProvider::Search() {
    TDeviceSearchResult result;
    // The map is rebuilt on every search, so IDs not found this time are no longer owned.
    PortsById.clear();
    for (const QString& path : CandidatePaths()) {
        // The port is a local, so it is closed before the next path is tried.
        TSerialBoardPort port(path);
        const TSerialBoardPort::TOpenError opened = port.Open();
        if (opened == TSerialBoardPort::TOpenError::PermissionDenied) {
            ++result.InaccessibleCount;
            continue;
        }
        if (opened != TSerialBoardPort::TOpenError::None)
            continue;
        const std::optional<TSerialBoardHello> hello = port.Handshake(Timing);
        // When two ports answer with the same ID, only the first one found keeps it.
        if (!hello || PortsById.contains(hello->Id))
            continue;
        PortsById.insert(hello->Id, path);
        result.Devices.append({DeviceTypePrefix + path, hello->Id});
    }
    return result;
}

TDeviceOpenResult TSerialDeviceProvider::Open(const QString& serialNumber, TDeviceSpeedType) {
    TDeviceOpenResult result;
    // An ID that was not in the last search gives an empty path and the open fails.
    const QString path = PortsById.value(serialNumber);
    if (path.isEmpty()) {
        result.Error = TDeviceOpenError::Failed;
        return result;
    }
    auto source = std::make_unique<TSerialSampleSource>(path, serialNumber, Timing);
    switch (source->Start()) {
    case TSerialSampleSource::TStartResult::Started:
        result.Source = std::move(source);
        return result;
    case TSerialSampleSource::TStartResult::PermissionDenied:
        result.Error = TDeviceOpenError::PermissionDenied;
        break;
    case TSerialSampleSource::TStartResult::NoAnswer:
    case TSerialSampleSource::TStartResult::OtherBoard:
    case TSerialSampleSource::TStartResult::OpenFailed:
        result.Error = TDeviceOpenError::Failed;
        break;
    }
    result.Detail = path + QStringLiteral(": ") + source->StartErrorText();
    return result;
}
