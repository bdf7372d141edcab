#pragma once

#include "device/deviceprovider.h"
#include "device/pacedsamplesource.h"
#include "device/simulatedmachine.h"

#include <functional>
#include <memory>

// A device that exists only in the program: the simulated machine or a replayed recording. It
// is listed as one more device, plays at a fixed rate (no measurement) and never fails to open
// except when its recording cannot be read.
class TSimulatedDeviceProvider : public TSampleDeviceProvider {
public:
    static inline const QString SimulatorDeviceType = QStringLiteral("シミュレーション");
    static inline const QString SimulatorSerialNumber = QStringLiteral("SIMULATOR");
    static inline const QString ReplayDeviceType = QStringLiteral("ファイル再生");
    static inline const QString ReplaySerialNumber = QStringLiteral("REPLAY");

    // Makes a fresh stream for each opening; returns null and sets `error` when it cannot.
    using TGeneratorFactory = std::function<std::unique_ptr<TKeptSampleGenerator>(QString& error)>;

    TSimulatedDeviceProvider(TDeviceInfo device, TGeneratorFactory factory, double speed,
                             TPacedSampleSource::TClock clock = {});

    // The simulated machine; each opening starts the same seeded session.
    static std::unique_ptr<TSimulatedDeviceProvider> Simulator(const TSimulatedMachineParams& params);
    // A recorded sample file played at `speed` times the real rate.
    static std::unique_ptr<TSimulatedDeviceProvider> Replay(const QString& fileName, double speed);

    TDeviceSearchResult Search() override;
    bool Owns(const QString& serialNumber) const override {
        return serialNumber == Device.DeviceSerialNumber;
    }
    TDeviceRateKind RateKind() const override { return TDeviceRateKind::Fixed; }
    TDeviceOpenResult Open(const QString& serialNumber, TDeviceSpeedType speed) override;

private:
    TDeviceInfo Device;
    TGeneratorFactory Factory;
    double Speed = 1.0;
    TPacedSampleSource::TClock Clock;
};
