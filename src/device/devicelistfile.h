#pragma once

#include "device/devicetypes.h"

#include <QString>

#include <array>

// The device list "AppSetting/DeviceList.dat": the measured speed type of every FT245RL by serial
// number, and the three rates it was chosen from. A classic INI file:
//   [FT245RL]
//   A5XK3RJP=3
//   A5XK3RJP_Count=1002,1170,1290
// Every call reads or writes the file itself, so it never goes stale.
class TDeviceListFile {
public:
    static inline const QString RelativePath = QStringLiteral("AppSetting/DeviceList.dat");
    static inline const QString Section = QStringLiteral("FT245RL");
    static inline const QString CountSuffix = QStringLiteral("_Count");

    explicit TDeviceListFile(const QString& path);

    const QString& Path() const { return FilePath; }
    bool Exists() const;
    // Creates an empty file when there is none. False when it cannot.
    bool CreateIfMissing() const;

    // The stored speed type number of a device as it stands (not range-checked), or `defaultValue`.
    int ReadSpeedType(const QString& serialNumber, int defaultValue) const;
    // Stores a device's speed type and rates. False when the file cannot be written or the serial
    // number cannot be a key.
    bool WriteDevice(const QString& serialNumber, TDeviceSpeedType type,
                     const std::array<int, 3>& rates) const;

    // "1002,1170,1290".
    static QString RatesText(const std::array<int, 3>& rates);

private:
    QString FilePath;
};
