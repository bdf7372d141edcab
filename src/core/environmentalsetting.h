#pragma once

#include "core/overlayserversetting.h"

#include <QString>

#include <cstdint>
#include <optional>

class TXmlIniFile;

// The program-wide switches of the program settings window, as kept in
// "AppSetting/Environmental.Setting".
struct TEnvironmentalSetting {
    bool workSystem_RestrictionScreenSaver = true;
    bool workVersionCheck_OnStarting = true;
    QString workLoadingOnStartup_LayoutFile;    // relative to "Layout/"
    QString workLoadingOnStartup_MachineConfig; // relative to "MachineConfig/"
    bool workLoadingOnStartup_MachineConfig_LoadWithStartDataCapture = false;
    bool workLoadingOnStartup_ShowDataLogFileManager = false;
    bool workCaptureDeviceList_DeviceListOpenEveryTime = false;
    bool workCaptureDeviceList_AddDeviceIDToMainFormCaption = false;
    bool workDataAutoBackupEnabled = true;
    std::int32_t workDataAutoBackupCycle = 2;
    bool workUseDataLogSavedFormPos = false;
    // Web address of the configuration-file sharing page that the configuration editor opens; empty
    // (no such page) disables the editor's entry.
    QString workMachineConfigUploaderAddress;
    TOverlayServerSetting workOverlayServer;

    bool operator==(const TEnvironmentalSetting&) const = default;
};

namespace EnvironmentalSetting {

inline const QString FileName = QStringLiteral("Environmental.Setting");
inline const QString RootTag = QStringLiteral("EnvironmentalSetting");
inline constexpr int DefaultBackupIntervalMs = 300000;
inline constexpr int BackupCycleChoiceCount = 6;

// Reads every key with its default; keys missing from the document keep the defaults.
TEnvironmentalSetting Read(const TXmlIniFile& ini);
// Writes all keys in their fixed order.
void Write(TXmlIniFile& ini, const TEnvironmentalSetting& setting);

// The backup timer interval of a cycle choice, or nothing for a choice outside the list (the
// timer then keeps its previous interval).
std::optional<int> BackupIntervalMs(std::int32_t cycleChoice);
// The choice list's item texts, in choice order.
QString BackupCycleText(int cycleChoice);

} // namespace EnvironmentalSetting
