/*
 * Reads and writes the data log file manager's settings through a classic INI file. Load fills the
 * whole struct, with each value falling back to its default. Each Save method first loads the
 * existing file, changes only its own keys and writes the file back, so the other sections and
 * keys survive. A Save result is true only when every write and the final save succeed; the &&
 * chain stops at the first failed step, so a failed write also skips the save.
 */
#include "datalog/datafilemanagersetting.h"

#include "device/classicinifile.h"

namespace {
const QString SectionCaptureStart = QStringLiteral("DataLoadWithDataCaptureStart");
const QString KeyEnabled = QStringLiteral("Enabled");
const QString SectionLastSave = QStringLiteral("LastSaveFile");
const QString KeyMachineConfig = QStringLiteral("MachineConfigFile");
const QString KeyDataLog = QStringLiteral("DataLogFile");

// Booleans are written as 1 and 0; "True" and "False" are read as well.
bool ReadBool(const TClassicIniFile& ini, const QString& section, const QString& key, bool defaultValue) {
    const QString text = ini.ReadString(section, key, QString()).trimmed();
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Case and surrounding spaces are ignored, so " TRUE " gives true. Any other integer text
    // means true when it is nonzero, e.g. "2" is true and "0" is false. Empty or unknown text such
    // as "yes" gives defaultValue.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value != 0 : defaultValue;
}
} // namespace

TDataFileManagerSetting TDataFileManagerSetting::Load(const QString& path) {
    TClassicIniFile ini;
    ini.Load(path);
    TDataFileManagerSetting setting;
    setting.DataLoadWithDataCaptureStart = ReadBool(ini, SectionCaptureStart, KeyEnabled, false);
    setting.LastSaveMachineConfigFile = ini.ReadString(SectionLastSave, KeyMachineConfig, QString());
    setting.LastSaveDataLogFile = ini.ReadString(SectionLastSave, KeyDataLog, QString());
    return setting;
}

bool TDataFileManagerSetting::SaveDataLoadWithDataCaptureStart(const QString& path, bool enabled) {
    TClassicIniFile ini;
    ini.Load(path);
    // The value is written as 1 or 0, which ReadBool reads back through its integer branch.
    return ini.WriteInteger(SectionCaptureStart, KeyEnabled, enabled ? 1 : 0) && ini.Save(path);
}

bool TDataFileManagerSetting::SaveLastSaveFile(const QString& path, const QString& machineConfigFile,
                                               const QString& dataLogFile) {
    TClassicIniFile ini;
    ini.Load(path);
    return ini.WriteString(SectionLastSave, KeyMachineConfig, machineConfigFile) &&
           ini.WriteString(SectionLastSave, KeyDataLog, dataLogFile) && ini.Save(path);
}
