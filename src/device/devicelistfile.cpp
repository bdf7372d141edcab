/*
 * Keeps one record per serial number in an INI file. The speed type goes under the serial number
 * and the measured rates under the serial number plus CountSuffix, both in Section. Every read and
 * write loads the whole file again, and writes go through TClassicIniFile::Save.
 */
#include "device/devicelistfile.h"

#include "device/classicinifile.h"

#include <QFile>
#include <QFileInfo>

TDeviceListFile::TDeviceListFile(const QString& path) : FilePath(path) {}

bool TDeviceListFile::Exists() const {
    return QFileInfo(FilePath).isFile();
}

bool TDeviceListFile::CreateIfMissing() const {
    if (Exists())
        return true;
    QFile file(FilePath);
    // NewOnly fails if the file appeared in the meantime, and false is returned then.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

int TDeviceListFile::ReadSpeedType(const QString& serialNumber, int defaultValue) const {
    TClassicIniFile ini;
    if (!ini.Load(FilePath))
        return defaultValue;
    return ini.ReadInteger(Section, serialNumber, defaultValue);
}

bool TDeviceListFile::WriteDevice(const QString& serialNumber, TDeviceSpeedType type,
                                  const std::array<int, 3>& rates) const {
    TClassicIniFile ini;
    // A failed load leaves the contents empty, so the saved file then holds only this entry.
    ini.Load(FilePath);
    if (!ini.WriteInteger(Section, serialNumber, static_cast<int>(type)) ||
        !ini.WriteString(Section, serialNumber + CountSuffix, RatesText(rates)))
        return false;
    return ini.Save(FilePath);
}

QString TDeviceListFile::RatesText(const std::array<int, 3>& rates) {
    // For rates {3000, 1500, 700} this gives "3000,1500,700".
    return QStringLiteral("%1,%2,%3").arg(rates[0]).arg(rates[1]).arg(rates[2]);
}
