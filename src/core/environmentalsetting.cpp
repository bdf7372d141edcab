/*
 * Maps TEnvironmentalSetting to and from the sections and keys of an XML ini document, and holds
 * the backup cycle choices. Read starts from a default-constructed setting, so each absent key
 * keeps its default; Write emits every key. Both then hand the overlay server part to
 * OverlayServerSetting with the same document. Section names are shared constants, but each key
 * name appears as a separate literal in Read and in Write, so renaming a key must touch both.
 */
#include "core/environmentalsetting.h"

#include "core/xmlinifile.h"

#include <array>

namespace EnvironmentalSetting {

namespace {
const QString SectionSystem = QStringLiteral("System");
const QString SectionVersionCheck = QStringLiteral("VersionCheck");
const QString SectionLoadingOnStartup = QStringLiteral("LoadingOnStartup");
const QString SectionCaptureDeviceList = QStringLiteral("CaptureDeviceList");
const QString SectionDataAutoBackup = QStringLiteral("DataAutoBackup");
const QString SectionUseDataLogSavedFormPos = QStringLiteral("UseDataLogSavedFormPos");
const QString SectionMachineConfigEditor = QStringLiteral("MachineConfigEditor");

struct TBackupCycle {
    const char16_t* Text;
    int IntervalMs;
};
// The stored "Cycle" value is a position in this list, not an interval, and the list is not
// sorted: choices 0–2 are minute steps and 3–5 are second steps. Reordering the list would change
// the meaning of saved settings. The default choice 2 maps to 300000 ms, the same as
// DefaultBackupIntervalMs.
constexpr std::array<TBackupCycle, BackupCycleChoiceCount> BackupCycles{{
    {u"１分", 60000},
    {u"３分", 180000},
    {u"５分", 300000},
    {u"15秒", 15000},
    {u"30秒", 30000},
    {u"45秒", 45000},
}};
} // namespace

TEnvironmentalSetting Read(const TXmlIniFile& ini) {
    // d only supplies fallbacks, so changing a default in the header changes what a document
    // without that key reads as.
    const TEnvironmentalSetting d;
    TEnvironmentalSetting s;
    // "Restriction_Stanby" is always on and never read back.
    s.workSystem_RestrictionScreenSaver = ini.ReadBool(
        SectionSystem, QStringLiteral("Restriction_ScreenSaver"), d.workSystem_RestrictionScreenSaver);
    s.workVersionCheck_OnStarting = ini.ReadBool(
        SectionVersionCheck, QStringLiteral("VersionCheck_OnStarting"), d.workVersionCheck_OnStarting);
    s.workLoadingOnStartup_LayoutFile = ini.ReadString(SectionLoadingOnStartup, QStringLiteral("LayoutFile"),
                                                       d.workLoadingOnStartup_LayoutFile);
    s.workLoadingOnStartup_MachineConfig = ini.ReadString(
        SectionLoadingOnStartup, QStringLiteral("MachineConfig"), d.workLoadingOnStartup_MachineConfig);
    s.workLoadingOnStartup_MachineConfig_LoadWithStartDataCapture =
        ini.ReadBool(SectionLoadingOnStartup, QStringLiteral("LoadWithStartDataCapture"),
                     d.workLoadingOnStartup_MachineConfig_LoadWithStartDataCapture);
    s.workLoadingOnStartup_ShowDataLogFileManager =
        ini.ReadBool(SectionLoadingOnStartup, QStringLiteral("ShowDataLogFileManager"),
                     d.workLoadingOnStartup_ShowDataLogFileManager);
    s.workCaptureDeviceList_DeviceListOpenEveryTime =
        ini.ReadBool(SectionCaptureDeviceList, QStringLiteral("DeviceListOpenEveryTime"),
                     d.workCaptureDeviceList_DeviceListOpenEveryTime);
    s.workCaptureDeviceList_AddDeviceIDToMainFormCaption =
        ini.ReadBool(SectionCaptureDeviceList, QStringLiteral("AddDeviceIDToMainFormCaption"),
                     d.workCaptureDeviceList_AddDeviceIDToMainFormCaption);
    s.workDataAutoBackupEnabled =
        ini.ReadBool(SectionDataAutoBackup, QStringLiteral("Enabled"), d.workDataAutoBackupEnabled);
    // There is no range check here: an out-of-range cycle is kept as read, and only
    // BackupIntervalMs and BackupCycleText turn it into nothing.
    s.workDataAutoBackupCycle =
        ini.ReadInteger(SectionDataAutoBackup, QStringLiteral("Cycle"), d.workDataAutoBackupCycle);
    s.workUseDataLogSavedFormPos =
        ini.ReadBool(SectionUseDataLogSavedFormPos, QStringLiteral("Enabled"), d.workUseDataLogSavedFormPos);
    s.workMachineConfigUploaderAddress = ini.ReadString(
        SectionMachineConfigEditor, QStringLiteral("UploaderAddress"), d.workMachineConfigUploaderAddress);
    // The overlay server keys are read from this same document by OverlayServerSetting::Read.
    s.workOverlayServer = OverlayServerSetting::Read(ini);
    return s;
}

void Write(TXmlIniFile& ini, const TEnvironmentalSetting& s) {
    // Written as true on every save whatever the setting holds, so the document always carries
    // this key.
    ini.WriteBool(SectionSystem, QStringLiteral("Restriction_Stanby"), true);
    ini.WriteBool(SectionSystem, QStringLiteral("Restriction_ScreenSaver"),
                  s.workSystem_RestrictionScreenSaver);
    ini.WriteBool(SectionVersionCheck, QStringLiteral("VersionCheck_OnStarting"),
                  s.workVersionCheck_OnStarting);
    ini.WriteString(SectionLoadingOnStartup, QStringLiteral("LayoutFile"), s.workLoadingOnStartup_LayoutFile);
    ini.WriteString(SectionLoadingOnStartup, QStringLiteral("MachineConfig"),
                    s.workLoadingOnStartup_MachineConfig);
    ini.WriteBool(SectionLoadingOnStartup, QStringLiteral("LoadWithStartDataCapture"),
                  s.workLoadingOnStartup_MachineConfig_LoadWithStartDataCapture);
    ini.WriteBool(SectionLoadingOnStartup, QStringLiteral("ShowDataLogFileManager"),
                  s.workLoadingOnStartup_ShowDataLogFileManager);
    ini.WriteBool(SectionCaptureDeviceList, QStringLiteral("DeviceListOpenEveryTime"),
                  s.workCaptureDeviceList_DeviceListOpenEveryTime);
    ini.WriteBool(SectionCaptureDeviceList, QStringLiteral("AddDeviceIDToMainFormCaption"),
                  s.workCaptureDeviceList_AddDeviceIDToMainFormCaption);
    ini.WriteBool(SectionDataAutoBackup, QStringLiteral("Enabled"), s.workDataAutoBackupEnabled);
    // Stored as the raw choice index, which Read gives back unchanged.
    ini.WriteInteger(SectionDataAutoBackup, QStringLiteral("Cycle"), s.workDataAutoBackupCycle);
    ini.WriteBool(SectionUseDataLogSavedFormPos, QStringLiteral("Enabled"), s.workUseDataLogSavedFormPos);
    ini.WriteString(SectionMachineConfigEditor, QStringLiteral("UploaderAddress"), s.workMachineConfigUploaderAddress);
    OverlayServerSetting::Write(ini, s.workOverlayServer);
}

std::optional<int> BackupIntervalMs(std::int32_t cycleChoice) {
    // For example, choice 4 gives 30000 ms, while -1 or 6 give nothing.
    if (cycleChoice < 0 || cycleChoice >= BackupCycleChoiceCount)
        return std::nullopt;
    return BackupCycles[static_cast<std::size_t>(cycleChoice)].IntervalMs;
}

QString BackupCycleText(int cycleChoice) {
    // Outside the list the text is empty, matching BackupIntervalMs returning nothing for the same
    // choices.
    if (cycleChoice < 0 || cycleChoice >= BackupCycleChoiceCount)
        return {};
    return QString::fromUtf16(BackupCycles[static_cast<std::size_t>(cycleChoice)].Text);
}

} // namespace EnvironmentalSetting
