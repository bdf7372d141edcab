#pragma once

#include "machineconfig/machineconfigsetting.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// What the configuration editor does to a record, without its widgets: the limits of its boxes,
// the values it writes for fields that no control holds, the pin check before saving, the games
// zone table and the quick setup presets. The editor window, the converter and the command line
// all go through these, so the file that the command line writes is the one the editor saves.
namespace MachineConfigEditorRange {
inline constexpr double RatioMin = 75.0;
inline constexpr double RatioMax = 150.0;
inline constexpr std::int32_t ThresholdMin = -16;
inline constexpr std::int32_t ThresholdMax = 800;
inline constexpr std::int32_t FixValueMin = 0;
inline constexpr std::int32_t FixValueMax = 18;
inline constexpr std::int32_t ChainGamesMin = 1;
inline constexpr std::int32_t ChainGamesMax = 500;
inline constexpr std::int32_t OffCheckCountMin = 1;
inline constexpr std::int32_t OffCheckCountMax = 32;
inline constexpr std::int32_t OptWindowMin = 2;
inline constexpr std::int32_t OptWindowMax = 30;
inline constexpr std::int32_t OptOnThresholdMin = 2;
inline constexpr std::int32_t OptOnThresholdMax = 29;
inline constexpr std::int32_t OptOffThresholdMin = 2;
inline constexpr std::int32_t OptOffThresholdMax = 30;
inline constexpr std::int32_t DelayStepMin = 0;
inline constexpr std::int32_t DelayStepMax = 10;
inline constexpr std::int32_t NewZoneStartMin = 2;
inline constexpr std::int32_t NewZoneStartMax = 9999;
} // namespace MachineConfigEditorRange

// The value the editor writes into the two payout-count keys, which have no control.
inline constexpr std::int32_t EditorUncontrolledPayoutCountValue = 9999;

// A ratio as its box holds it: clamped into the box's range and rounded to one decimal.
float EditorRatioValue(double Ratio);

// The record as the editor's pages show it after loading: every number clamped into its box's
// range (ratios also rounded to one decimal) and the zones prepared by EditorLoadZones.
TXMLMachineConfigSetting EditorPagesFromSetting(const TXMLMachineConfigSetting& Setting);

// The record that saving builds from the pages: the fields without a control get the editor's
// fixed values (each signal type's exclusion of itself off, 9999 in the two payout-count keys,
// the virtual signal's pin 0 and its other uncontrolled fields zero, no SIN handling for signal
// type 3). `Pages` holds what the controls hold.
TXMLMachineConfigSetting EditorSaveSetting(const TXMLMachineConfigSetting& Pages);

// True when no two of the pins of signal types 1 to 3 are the same, "not used" aside (the
// external input counts like a pin). Saving is refused otherwise.
bool EditorPinsDistinct(const TXMLMachineConfigSetting& Setting);

// The games zones as the editor keeps them (entry 0 first at 1, entry 24 the end marker 10000,
// a start of 10000 a free entry).
using TEditorZones = std::array<TBonusHitZoneItem, BonusHitZoneCount>;

// Takes entries 0 to 23 of a loaded record: entry 0 starts at 1, entry 24 is the end marker, and
// entries 1 to 24 are sorted by start.
TEditorZones EditorLoadZones(const TEditorZones& Loaded);
// The zones of a new configuration: 1, then 100, 200 ... 2300.
TEditorZones EditorResetZones();
// Rows shown: one more than the last entry below 10000, at most 24.
int EditorShownZoneRows(const TEditorZones& Zones);
// Adds a zone with an empty name; false (and nothing changed) when 24 rows are shown, the start is
// outside 2 to 9999, or an entry already starts there.
bool EditorAddZone(TEditorZones& Zones, std::int32_t Start);
// Frees the entry of that row; false for row 0 or a row not shown.
bool EditorDeleteZone(TEditorZones& Zones, int Row);
// "start ～ end" of a shown row: up to the next entry's start minus one.
QString EditorZoneRangeText(const TEditorZones& Zones, int Row);

// The quick setup machine types.
struct TQuickSetupPreset {
    QString Name;
    QStringList Description; // the first line is also the machine name set
};
const std::vector<TQuickSetupPreset>& QuickSetupPresets();
inline constexpr int QuickSetupArtType1 = 4; // "５号機　ARTタイプ1"
inline constexpr int QuickSetupArtType2 = 5; // "５号機　ARTタイプ2"

// A new configuration (the editor's reset) with the preset applied; an index outside the list
// gives the plain reset.
TXMLMachineConfigSetting QuickSetupSetting(int PresetIndex);
