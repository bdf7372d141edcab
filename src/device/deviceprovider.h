#pragma once

#include "device/devicetypes.h"
#include "device/samplesource.h"

#include <QList>
#include <QString>

#include <memory>

// What one search of a kind of device found.
struct TDeviceSearchResult {
    QList<TDeviceInfo> Devices;
    // Devices that are attached but could not be read, typically for lack of permission.
    int InaccessibleCount = 0;
};

struct TDeviceOpenResult {
    std::unique_ptr<TSampleSource> Source; // the opened device; empty on failure
    TDeviceOpenError Error = TDeviceOpenError::None;
    QString Detail; // the library's own words on a failure, for diagnostics
    // The step that failed, with TDeviceOpenError::SetupFailed.
    TDeviceSetupStep FailedStep = TDeviceSetupStep::None;
};

// Whether a device's sampling clock has to be found by measuring it, or is fixed by the device.
enum class TDeviceRateKind : int { Measured = 0, Fixed };

// One kind of device the capture can open: the FT245RL interface, the simulated machine, a
// replayed recording. Called on the main thread only.
class TSampleDeviceProvider {
public:
    virtual ~TSampleDeviceProvider() = default;

    virtual TDeviceSearchResult Search() = 0;
    // Whether Open() is meant for this serial number.
    virtual bool Owns(const QString& serialNumber) const = 0;
    virtual TDeviceRateKind RateKind() const = 0;
    // Opens the device and starts its sampling clock at `speed` (ignored by fixed-rate devices).
    virtual TDeviceOpenResult Open(const QString& serialNumber, TDeviceSpeedType speed) = 0;
};
