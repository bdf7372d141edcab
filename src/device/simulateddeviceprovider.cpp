/*
 * Lists one fixed device and, on each opening of it, asks the factory for a new sample generator
 * and wraps it in a paced source running at Speed. The two named constructors differ in the device
 * listed, the factory and the speed: the simulator always builds a machine, while a replay opens
 * its file and can fail.
 */
#include "device/simulateddeviceprovider.h"

#include "device/replaygenerator.h"

TSimulatedDeviceProvider::TSimulatedDeviceProvider(TDeviceInfo device, TGeneratorFactory factory,
                                                   double speed, TPacedSampleSource::TClock clock)
    : Device(std::move(device)), Factory(std::move(factory)), Speed(speed), Clock(std::move(clock)) {}

std::unique_ptr<TSimulatedDeviceProvider>
TSimulatedDeviceProvider::Simulator(const TSimulatedMachineParams& params) {
    // The parameters are captured by value, so each opening builds the machine from the same
    // settings.
    return std::make_unique<TSimulatedDeviceProvider>(
        TDeviceInfo{SimulatorDeviceType, SimulatorSerialNumber},
        [params](QString&) { return std::make_unique<TSimulatedMachine>(params); }, 1.0);
}

std::unique_ptr<TSimulatedDeviceProvider> TSimulatedDeviceProvider::Replay(const QString& fileName,
                                                                           double speed) {
    return std::make_unique<TSimulatedDeviceProvider>(
        TDeviceInfo{ReplayDeviceType, ReplaySerialNumber},
        [fileName](QString& error) -> std::unique_ptr<TKeptSampleGenerator> {
            auto replay = std::make_unique<TReplayGenerator>(fileName);
            if (!replay->Open()) {
                error = replay->ErrorText();
                return nullptr;
            }
            return replay;
        },
        speed);
}

TDeviceSearchResult TSimulatedDeviceProvider::Search() {
    TDeviceSearchResult result;
    result.Devices.append(Device);
    return result;
}

TDeviceOpenResult TSimulatedDeviceProvider::Open(const QString& serialNumber, TDeviceSpeedType) {
    TDeviceOpenResult result;
    if (!Owns(serialNumber)) {
        result.Error = TDeviceOpenError::Failed;
        return result;
    }
    // The factory writes its reason into result.Detail; a null generator becomes a failed open.
    std::unique_ptr<TKeptSampleGenerator> generator = Factory(result.Detail);
    if (!generator) {
        result.Error = TDeviceOpenError::Failed;
        return result;
    }
    result.Source = std::make_unique<TPacedSampleSource>(std::move(generator), Speed, Clock);
    return result;
}
