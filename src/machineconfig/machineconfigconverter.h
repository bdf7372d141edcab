#pragma once

#include "machineconfig/machineconfigsetting.h"
#include "machineconfig/oldmachineconfigfile.h"

#include <QString>

#include <array>
#include <vector>

// The converter from old ".mcnf" files: what its wizard pages hold, how they are filled from the
// old file, the checks before going on, and the record that its confirmation puts into the
// editor. The wizard and the command line share all of it.

inline constexpr int ConvertNewSignalCount = 3; // signal types 1 to 3
// Pin choices of a new signal type: an old pin's position in OldPinNumbers, or one of these.
inline constexpr int ConvertPinUnchosen = -1;
inline constexpr int ConvertPinNotUsed = OldPinCount; // "使用しない"
inline constexpr int ConvertBonusTypeUnchosen = -1;

// Page 2: the basic settings.
struct TConvertBasicPage {
    QString MachineName;
    QString MachineConfigMemo;
    std::array<QString, OldCounterCount> Caption;
    std::array<std::int32_t, OldCounterCount> BonusType{ConvertBonusTypeUnchosen, ConvertBonusTypeUnchosen,
                                                        ConvertBonusTypeUnchosen, ConvertBonusTypeUnchosen};
    std::array<std::int32_t, OldCounterCount> RatioBase{};
    std::array<float, 6> Ratio{};
    std::array<bool, 6> RatioEnable{};
    std::array<bool, OldCounterCount> CombinedRatio{}; // summed into combined ratio 1
    std::int32_t CombinedRatioBase = 0;

    bool operator==(const TConvertBasicPage&) const = default;
};

// Pages 4 to 9: one signal type's processing (two pages each in the wizard).
struct TConvertSignalPage {
    bool Enabled = false; // false for a signal type set to "使用しない"
    bool ExceptBIG = false;
    bool ExceptREG = false;
    bool ExceptART = false;
    TCounterUpTimingType Timing = TCounterUpTimingType::cutSignalON;
    std::int32_t UpCounter = 0; // bonus counter 0 to 3
    std::array<TPayoutCountThreshold, OldCounterCount> Thresholds{};
    bool ShowGetCoins = false;
    std::int32_t FixType = 0; // TGetCoinsFixType: none or a fixed value
    std::int32_t FixValue = 0;
    bool CountUpNowGames1stInBonus = false;
    bool ResetNowGames1stAtEnd = true;
    bool NotReachedNoReset = false;

    bool operator==(const TConvertSignalPage&) const = default;
};

// Pages 10 and 11: the virtual signal judged from the payout count.
struct TConvertVirtualPage {
    bool Enabled = false;
    bool ExceptBIG = false;
    bool ExceptREG = false;
    bool ExceptART = false;
    std::int32_t OnWindow = 10;
    std::int32_t OnThreshold = 8;
    std::int32_t UpCounter = 0;
    std::int32_t OffWindow = 10;
    std::int32_t OffThreshold = 5;
    bool CountUpNowGames1stInBonus = false;
    bool ResetNowGames1stAtEnd = true;

    bool operator==(const TConvertVirtualPage&) const = default;
};

struct TConvertPages {
    TConvertBasicPage Basic;
    std::array<int, ConvertNewSignalCount> PinAssignment{ConvertPinUnchosen, ConvertPinUnchosen,
                                                         ConvertPinUnchosen};
    std::array<TConvertSignalPage, ConvertNewSignalCount> Signals{};
    TConvertVirtualPage Virtual;

    bool operator==(const TConvertPages&) const = default;
};

// The old file was opened: pages 2 and 3 filled, the later pages in their reset state.
TConvertPages ConvertStartPages(const TOldMachineConfig& Old);

// True when all four bonus types are chosen.
bool ConvertBasicPageComplete(const TConvertBasicPage& Basic);

// The old pins (positions in OldPinNumbers) that the assignment lists offer: the enabled ones.
std::vector<int> ConvertOfferedPins(const TOldMachineConfig& Old);

enum class TConvertPinCheck {
    cpcOk,
    cpcUnchosen,   // a signal type has no choice
    cpcNotOffered, // an old pin that is not enabled in the old file
    cpcDuplicate,  // two signal types share an old pin
    cpcAllNotUsed, // all three are "使用しない"
};
TConvertPinCheck ConvertCheckPinAssignment(const TOldMachineConfig& Old,
                                           const std::array<int, ConvertNewSignalCount>& Assignment);

// Fills pages 4 to 11 from the old sections of the assigned pins and the old virtual signal.
void ConvertFillSignalPages(const TOldMachineConfig& Old, TConvertPages& Pages);

// The record that the confirmation puts into the editor: a new configuration filled from the pages.
TXMLMachineConfigSetting ConvertEditorSetting(const TConvertPages& Pages);

// What the editor saves right after the confirmation filled it.
TXMLMachineConfigSetting ConvertSavedSetting(const TConvertPages& Pages);

// The pin name used by the command line: "PIN3" ... "PIN8" for an old pin, "none" for not used.
QString ConvertPinName(int Choice);
// The choice for a name, or ConvertPinUnchosen for an unknown name.
int ConvertPinChoice(const QString& Name);
