#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// Machine definition files of the previous product generation (".mcnf"): classic ini text in
// Windows code page 932 unless a byte-order mark says UTF-8 or UTF-16. Only the converter reads
// them; nothing here writes one.

inline constexpr int OldCounterCount = 4; // old bonus counters 1 to 4 (0 to 3 in index keys)
inline constexpr int OldPinCount = 5;     // old input pins PIN3, PIN4, PIN5, PIN7, PIN8
// Old files are a few kilobytes; a larger file is refused unread.
inline constexpr qsizetype OldMachineConfigMaxBytes = 1024 * 1024;

// The old pin sections in their order; the position is also the new file's pin index.
inline constexpr std::array<int, OldPinCount> OldPinNumbers{3, 4, 5, 7, 8};
// Position of a pin number in OldPinNumbers, or -1.
int OldPinPosition(int PinNumber);

struct TOldPinSetting {
    bool Enabled = false;
    std::array<bool, 9> ExceptPIN{}; // by pin number: not detected while that pin is on
    bool CountUpTiming_ON = false;
    std::int32_t CountUpTiming_ON_Counter = 0; // old counter 0 to 3
    bool CountUpTiming_Coin = false;
    std::array<std::int32_t, OldCounterCount> CountUpTiming_Coin_UpPoint{};
    std::array<bool, OldCounterCount> CountUpTiming_Coin_UpPoint_Enabled{};
    bool ShowGetCoinsInBonus = false;
    std::int32_t BonusStartCoinAdd = 0;
    bool GameCountUpInBonus = false;
    bool GameCountClear = true;
    bool CheckBonusCountLow_NotGamesClear = false;

    bool operator==(const TOldPinSetting&) const = default;
};

// The old virtual signal judged from the payout count ("PIN2").
struct TOldVirtualSignal {
    bool Enabled = false;
    std::int32_t CheckGameCount = 10;
    std::int32_t StartCount = 8;
    std::int32_t CountUpCounter = 0;
    std::int32_t EndCount = 5;
    bool GameCountUpInBonus = false;
    bool GameCountClear = true;

    bool operator==(const TOldVirtualSignal&) const = default;
};

struct TOldMachineConfig {
    QString MachineName;
    std::array<QString, OldCounterCount> Caption;
    std::array<bool, OldCounterCount> PayoutCalc{};
    std::array<double, 6> PayoutRatio{100.0, 100.0, 100.0, 100.0, 100.0, 100.0};
    std::array<TOldPinSetting, OldPinCount> Pins{}; // in OldPinNumbers order
    TOldVirtualSignal VirtualSignal;

    bool operator==(const TOldMachineConfig&) const = default;
};

// The text of an old file: UTF-8 or UTF-16 (either order) after a byte-order mark, else code
// page 932.
QString DecodeOldMachineConfigText(const QByteArray& Bytes);

// Parses the bytes of an old file; every key missing or not a number takes its default.
TOldMachineConfig ParseOldMachineConfig(const QByteArray& Bytes);

// Reads and parses a file; false with a one-line English reason when it cannot be read or is
// larger than OldMachineConfigMaxBytes.
bool ReadOldMachineConfigFile(const QString& FileName, TOldMachineConfig& Config,
                              QString* ErrorMessage = nullptr);
