#pragma once

#include <QString>

#include <cstdint>

// One device offered for capture, as the device window lists it.
struct TDeviceInfo {
    QString DeviceType;         // the description the device reports ("デバイスタイプ")
    QString DeviceSerialNumber; // its serial number ("デバイスID"); the key of everything else

    bool operator==(const TDeviceInfo&) const = default;
};

// The sampling clock setting of a device. The numbers are the ones stored in the device list file.
enum class TDeviceSpeedType : int { Unknown = 0, Baud2400 = 1, Baud4800 = 2, Baud9600 = 3 };

// Why opening a device failed; the messages tell the user what to do about each.
enum class TDeviceOpenError : int { None = 0, Failed, PermissionDenied, Busy, SetupFailed };

// The steps that make an opened FT245RL capture at the chosen rate, in the order they are taken.
enum class TDeviceSetupStep : int { None = 0, Reset, LatencyTimer, BitBangMode, BaudRate };

namespace DeviceRate {
// The engine's time unit: kept samples per second.
inline constexpr int KeptSamplesPerSecond = 1170;
// The sampling thread keeps one byte in this many.
inline constexpr int Decimation = 16;
// Measured rates (kept samples per second) inside this window are usable.
inline constexpr int AcceptedMin = 1041;
inline constexpr int AcceptedMax = 1269;
} // namespace DeviceRate
