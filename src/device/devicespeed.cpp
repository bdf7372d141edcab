/*
 * Maps speed types to the baud values that set the sampling clock, picks a speed type from three
 * measured rates, and turns a stored number back into a speed type. The numbers 1 to 3 are shared
 * by the enum and the device list file.
 */
#include "device/devicespeed.h"

namespace {
// libftdi scales the baud value by this factor while bit-bang mode is enabled.
constexpr int LibFtdiBitBangFactor = 4;
} // namespace

int DeviceSpeedBaudRate(TDeviceSpeedType type) {
    switch (type) {
    case TDeviceSpeedType::Baud2400:
        return 2400;
    case TDeviceSpeedType::Baud4800:
        return 4800;
    case TDeviceSpeedType::Baud9600:
        return 9600;
    case TDeviceSpeedType::Unknown:
        break;
    }
    return 0;
}

int LibFtdiBitBangBaudRate(TDeviceSpeedType type) {
    return DeviceSpeedBaudRate(type) / LibFtdiBitBangFactor;
}

TDeviceSpeedType ChooseDeviceSpeedType(const std::array<int, 3>& ratesPerSecond) {
    TDeviceSpeedType chosen = TDeviceSpeedType::Unknown;
    for (int k = 0; k < 3; ++k) {
        const int rate = ratesPerSecond[static_cast<size_t>(k)];
        // Example: rates 1002, 1170 and 1290 leave only index 1 inside 1041..1269, so k + 1 = 2
        // gives Baud4800.
        if (rate >= DeviceRate::AcceptedMin && rate <= DeviceRate::AcceptedMax)
            chosen = static_cast<TDeviceSpeedType>(k + 1);
    }
    return chosen;
}

TDeviceSpeedType DeviceSpeedTypeFromStored(int value) {
    if (value >= 1 && value <= 3)
        return static_cast<TDeviceSpeedType>(value);
    return TDeviceSpeedType::Unknown;
}
