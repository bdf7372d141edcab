#pragma once

#include "capture/countervalues.h"
#include "machineconfig/machineconfigsetting.h"

#include <array>
#include <cstdint>

// How the capture engine reads the input lines under one machine configuration: the line masks
// of the bonus signals, the coin-judgement tables, the debounce delays and the game start wait.
// Built once when a configuration is taken into use.

// Samples per second the device delivers; the engine counts time in samples.
inline constexpr std::int32_t SamplesPerSecond = 1170;
inline constexpr std::int32_t SamplesPerHalfSecond = 585;
// A line's new state must outlast this many samples (about 9 ms) to be taken.
inline constexpr std::uint16_t DefaultPinDelay = 10;
// Debounce counts stop here.
inline constexpr std::uint16_t PinDelayCountCap = 8192;

// Pin number that stands for "no input line".
inline constexpr std::int32_t NoPinNo = 9;
// Line mask of the virtual OPT signal in the fixed signal word.
inline constexpr std::uint16_t OPTSignalMask = 0x0100;
// The coin lines: bit 0 coin IN (pin 1), bit 1 coin OUT (pin 2).
inline constexpr std::uint16_t CoinInLineMask = 0x0001;
inline constexpr std::uint16_t CoinOutLineMask = 0x0002;
inline constexpr std::uint16_t CoinLinesMask = CoinInLineMask | CoinOutLineMask;

// The signal types with a line, in the order BIG, REG, ART.
inline constexpr int LineSignalTypeCount = 3;
// Flag bits of the signal types BIG, REG, ART, OPT (indexed by TBonusSignalType).
inline constexpr std::array<std::uint16_t, BonusSignalTypeCount> SignalTypeBits{SignalBit_BIG, SignalBit_REG,
                                                                                SignalBit_ART, SignalBit_OPT};

struct TSignalPinBit {
    std::uint16_t bitBIG = 0;
    std::uint16_t bitREG = 0;
    std::uint16_t bitART = 0;
    std::uint16_t bitOPT = OPTSignalMask;
    std::int32_t PinNoIdxBIG = NoPinNo;
    std::int32_t PinNoIdxREG = NoPinNo;
    std::int32_t PinNoIdxART = NoPinNo;
    std::int32_t PinNoIdxOPT = NoPinNo;

    // Line mask of a signal type (TBonusSignalType); 0 for a signal without a line.
    std::uint16_t Mask(int signalType) const;
    std::int32_t PinNo(int signalType) const;
};

// One entry of a coin-judgement table: a bonus counter and the coins that reach it.
struct TBonusTypeJudgmentEntry {
    std::int32_t CounterIndex = 0; // 0 to 5
    std::int32_t Threshold = 0;    // DisabledJudgmentThreshold when the pair is disabled
    bool Enabled = false;
};
using TBonusTypeJudgmentTable = std::array<TBonusTypeJudgmentEntry, BonusCounterCount>;

// A disabled threshold pair ranks as this many coins.
inline constexpr std::int32_t DisabledJudgmentThreshold = 1000;

struct TCaptureSignalSetup {
    TSignalPinBit SignalCheckPinBit;
    // Sorted highest threshold first.
    TBonusTypeJudgmentTable BonusTypeJudgmentTable_BIG{};
    TBonusTypeJudgmentTable BonusTypeJudgmentTable_REG{};
    TBonusTypeJudgmentTable BonusTypeJudgmentTable_ART{};
    // Debounce delays per line, in samples.
    std::array<std::uint16_t, PinCount> DelayON{};
    std::array<std::uint16_t, PinCount> DelayOFF{};
    std::int32_t DetectLimit_NextGameStart = SamplesPerSecond;

    // Expert mode: an OFF of a bonus line (lines 3 to 8) is only taken under that signal's OFF
    // rule, and any other line of those keeps its state.
    bool ExpertMode = false;
    // Per line, the signal type (TBonusSignalType) whose OFF rule the line follows; -1 none.
    std::array<std::int8_t, PinCount> ExpertOffSignalType{};
    // ExpertMode_SignalOFF_DetectTypeIndex of BIG, REG, ART.
    std::array<std::int32_t, LineSignalTypeCount> ExpertOffDetectType{};

    // Whether the virtual OPT signal is judged from the payouts of recent games.
    bool OPTDetectInUse = false;

    TCaptureSignalSetup();
};

// The line of a signal type for its UsePinIndex: mask and pin number (pin 6 is skipped; the
// external input is read on the pin-6 line but has no pin number; "not used" has neither).
void UsePinIndexToLine(std::int32_t usePinIndex, std::uint16_t& mask, std::int32_t& pinNo);

// The coin-judgement table of one signal type: entry k is counter k's pair, a disabled pair
// ranking as DisabledJudgmentThreshold, then exchange-sorted by threshold, highest first.
TBonusTypeJudgmentTable BuildBonusTypeJudgmentTable(const TBonusPinSetting& setting);

// Everything the engine derives from a usable configuration.
TCaptureSignalSetup BuildCaptureSignalSetup(const TXMLMachineConfigSetting& config);
