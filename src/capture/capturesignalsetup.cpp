/*
 * Turns a machine configuration into the capture engine's line setup. UsePinIndexToLine maps each
 * signal's configured choice to a line mask and pin number, and BuildBonusTypeJudgmentTable ranks
 * each signal's coin thresholds. BuildCaptureSignalSetup runs both for BIG, REG and ART, fixes OPT
 * to its virtual mask, and sets the debounce delays and game start wait only when expert mode and
 * the timing setting are both on. It then gives each bonus line the OFF rule of the first signal
 * whose mask is that line. TSignalPinBit's Mask and PinNo answer by signal type, with no line for
 * any type outside the four.
 */
#include "capture/capturesignalsetup.h"

#include "machineconfig/machineconfigtables.h"

#include <utility>

namespace {
// UsePinIndex 0 is pin 3, 1 is pin 4, 2 is pin 5; from 3 on the index lands one pin higher because
// pin 6 is stepped over.
constexpr std::int32_t FirstBonusPinNo = 3;
constexpr std::int32_t SkippedPinNo = 6;
constexpr std::int32_t ExternalInputPinStep = 10;
constexpr std::uint16_t ExternalInputLineMask = 0x0020; // the pin-6 line
constexpr int FirstBonusLine = 2;

// A step count of half seconds plus the default delay, e.g. a rule result of 2 gives 2 * 585 + 10
// = 1180 samples.
std::uint16_t DelaySamples(std::int32_t stepIndex) {
    const std::int32_t step = SignalDetectDelayStepRule.Apply(stepIndex);
    return static_cast<std::uint16_t>(step * SamplesPerHalfSecond + DefaultPinDelay);
}
} // namespace

std::uint16_t TSignalPinBit::Mask(int signalType) const {
    switch (signalType) {
    case bstSignalType1:
        return bitBIG;
    case bstSignalType2:
        return bitREG;
    case bstSignalType3:
        return bitART;
    case bstSignalOPT:
        return bitOPT;
    default:
        return 0;
    }
}

std::int32_t TSignalPinBit::PinNo(int signalType) const {
    switch (signalType) {
    case bstSignalType1:
        return PinNoIdxBIG;
    case bstSignalType2:
        return PinNoIdxREG;
    case bstSignalType3:
        return PinNoIdxART;
    case bstSignalOPT:
        return PinNoIdxOPT;
    default:
        return NoPinNo;
    }
}

// Every line starts at the default delay, and -1 marks a line no signal has claimed yet, which the
// OFF-rule loop needs to find the first claimer.
TCaptureSignalSetup::TCaptureSignalSetup() {
    DelayON.fill(DefaultPinDelay);
    DelayOFF.fill(DefaultPinDelay);
    ExpertOffSignalType.fill(-1);
}

void UsePinIndexToLine(std::int32_t usePinIndex, std::uint16_t& mask, std::int32_t& pinNo) {
    mask = 0;
    pinNo = NoPinNo;
    // Only the listed choices name a line; anything else is "not used".
    if (!UsePinIndexRule.Contains(usePinIndex))
        return;
    std::int32_t pin = usePinIndex + FirstBonusPinNo;
    // Example: index 3 gives 6, bumped to 7, so mask 0x0040 and pin 7; index 6 gives 9, bumped to
    // 10, the external input.
    if (pin >= SkippedPinNo)
        ++pin;
    if (pin < NoPinNo) {
        // Pin n sits on bit n - 1, the same line numbering the delays use.
        mask = static_cast<std::uint16_t>(1U << (pin - 1));
        pinNo = pin;
    } else if (pin == ExternalInputPinStep) {
        mask = ExternalInputLineMask;
    }
}

TBonusTypeJudgmentTable BuildBonusTypeJudgmentTable(const TBonusPinSetting& setting) {
    TBonusTypeJudgmentTable table{};
    for (int k = 0; k < BonusCounterCount; ++k) {
        const TPayoutCountThreshold& pair = setting.CounterUp_PayoutCount[static_cast<std::size_t>(k)];
        TBonusTypeJudgmentEntry& entry = table[static_cast<std::size_t>(k)];
        entry.CounterIndex = k;
        entry.Enabled = pair.ThresholdEnable;
        // A disabled pair ranks as 1000 coins, so it sorts ahead of every enabled threshold below
        // that.
        entry.Threshold = pair.ThresholdEnable ? pair.ThresholdValue : DisabledJudgmentThreshold;
    }
    // This exact exchange sort decides which counter wins among equal thresholds, so it is kept
    // rather than replaced by a library sort.
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            // Each later entry with a higher threshold is swapped into slot i. Example: thresholds
            // 100, 200, 200 for counters 0, 1, 2 end as counter 1, counter 2, counter 0.
            if (table[i].Threshold < table[j].Threshold)
                std::swap(table[i], table[j]);
        }
    }
    return table;
}

TCaptureSignalSetup BuildCaptureSignalSetup(const TXMLMachineConfigSetting& config) {
    TCaptureSignalSetup setup;
    TSignalPinBit& pins = setup.SignalCheckPinBit;
    const auto& bonusPins = config.BonusPinSetting;
    UsePinIndexToLine(bonusPins[bstSignalType1].UsePinIndex, pins.bitBIG, pins.PinNoIdxBIG);
    UsePinIndexToLine(bonusPins[bstSignalType2].UsePinIndex, pins.bitREG, pins.PinNoIdxREG);
    UsePinIndexToLine(bonusPins[bstSignalType3].UsePinIndex, pins.bitART, pins.PinNoIdxART);
    // OPT has a fixed mask and no pin number, so the delay loop below always skips it.
    pins.bitOPT = OPTSignalMask;
    pins.PinNoIdxOPT = NoPinNo;

    setup.BonusTypeJudgmentTable_BIG = BuildBonusTypeJudgmentTable(bonusPins[bstSignalType1]);
    setup.BonusTypeJudgmentTable_REG = BuildBonusTypeJudgmentTable(bonusPins[bstSignalType2]);
    setup.BonusTypeJudgmentTable_ART = BuildBonusTypeJudgmentTable(bonusPins[bstSignalType3]);

    setup.ExpertMode = config.BonusPinUseExpertMode;
    // OPT detection counts only in expert mode, whatever the OPT setting says.
    setup.OPTDetectInUse = config.BonusPinUseExpertMode && config.BonusPinUseOPTDetect;

    const TSignalDetectTimingSetting& timing = config.SignalDetectTimingSetting;
    if (config.BonusPinUseExpertMode && timing.UseSignalDetectTimingSetting) {
        // Example: a rule result of 1 makes the wait 585 + 1170 = 1755 samples; without the timing
        // setting it stays at one second.
        setup.DetectLimit_NextGameStart =
            SignalDetectDelayStepRule.Apply(timing.GamesStartDetect_DetectIndex) * SamplesPerHalfSecond +
            SamplesPerSecond;
        const std::array<std::pair<std::int32_t, std::int32_t>, LineSignalTypeCount> steps{{
            {timing.SignalBIG_ON_DetectIndex, timing.SignalBIG_OFF_DetectIndex},
            {timing.SignalREG_ON_DetectIndex, timing.SignalREG_OFF_DetectIndex},
            {timing.SignalART_ON_DetectIndex, timing.SignalART_OFF_DetectIndex},
        }};
        for (int type = 0; type < LineSignalTypeCount; ++type) {
            // Only signals on a numbered pin get their own delays.
            const std::int32_t pinNo = pins.PinNo(type);
            if (pinNo == NoPinNo)
                continue;
            // Pin n's delays live at index n - 1, matching its mask bit.
            const auto line = static_cast<std::size_t>(pinNo - 1);
            setup.DelayON[line] = DelaySamples(steps[static_cast<std::size_t>(type)].first);
            setup.DelayOFF[line] = DelaySamples(steps[static_cast<std::size_t>(type)].second);
        }
    }

    // This runs in and out of expert mode, so the OFF rule table is always filled.
    for (int type = 0; type < LineSignalTypeCount; ++type) {
        setup.ExpertOffDetectType[static_cast<std::size_t>(type)] =
            bonusPins[static_cast<std::size_t>(type)].ExpertMode_SignalOFF_DetectTypeIndex;
        // A line follows the OFF rule of the first signal it carries. The line is found by its
        // mask, so a signal on the external input follows its rule like any other.
        const std::uint16_t mask = pins.Mask(type);
        for (int line = FirstBonusLine; line < PinCount; ++line) {
            auto& owner = setup.ExpertOffSignalType[static_cast<std::size_t>(line)];
            // With two signals on one line, the lower type index, e.g. BIG before REG, keeps the
            // line.
            if (owner < 0 && mask == (1U << line))
                owner = static_cast<std::int8_t>(type);
        }
    }
    return setup;
}
