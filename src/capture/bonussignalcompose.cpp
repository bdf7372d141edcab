/*
 * Builds the fixed signal word from the fixed pin word, where a set bit means the signal is OFF.
 * Coin lines pass straight through. A bonus line changes only when its pin line toggled, and a
 * change to ON can be held back by a configured exclusion while an excluded bonus runs. The OPT
 * bit is overridden by JudgeOPTSignal. ReCheckAfterBonusEnd uses the same exclusions to force a
 * held-back line OFF, so that it can be detected again.
 */
#include "capture/bonussignalcompose.h"

#include "capture/optsignaldetect.h"

std::uint16_t TBonusSignalComposer::ExcludedSignalBits(int signalType) const {
    const TBonusPinSetting& setting =
        Core.DataCaptureMachineConfig.BonusPinSetting[static_cast<std::size_t>(signalType)];
    std::uint16_t bits = 0;
    if (setting.Except_BonusPinSignalBIG)
        bits |= SignalBit_BIG;
    if (setting.Except_BonusPinSignalREG)
        bits |= SignalBit_REG;
    if (setting.Except_BonusPinSignalART)
        bits |= SignalBit_ART;
    // Clears the type's own bit, so a setting that excludes the type's own signal has no effect.
    return static_cast<std::uint16_t>(bits & ~SignalTypeBits[static_cast<std::size_t>(signalType)]);
}

std::uint16_t TBonusSignalComposer::ComposeFixedSignalData(std::uint16_t newPinData) const {
    const TPinDecodingState& pins = Core.PinDecoding;
    const TSignalPinBit& lines = Core.SignalSetup.SignalCheckPinBit;
    const std::uint16_t bonusFlag = Core.LiveValues.NowBonusFlag;
    // Bonus lines start from the last fixed signal word, so a line that did not toggle keeps its
    // fixed state, including a held-back ON.
    auto signalData = static_cast<std::uint16_t>((pins.LastFixedSignalData & ~CoinLinesMask) |
                                                 (newPinData & CoinLinesMask));

    const auto changedLines = static_cast<std::uint16_t>(pins.LastPinData ^ newPinData);
    for (int type = 0; type < LineSignalTypeCount; ++type) {
        const std::uint16_t mask = lines.Mask(type);
        // Only lines that toggled since LastPinData are reconsidered, so a held-back ON stays held
        // back until its line toggles again.
        if ((changedLines & mask) == 0)
            continue;
        // A set bit is OFF (the OPT branch clears the bit for ON), so an OFF always goes through;
        // only an ON (bit cleared) is held back while an excluded bonus's flag is set.
        if ((newPinData & mask) != 0)
            signalData |= mask;
        else if ((bonusFlag & ExcludedSignalBits(type)) == 0)
            signalData = static_cast<std::uint16_t>(signalData & ~mask);
        // An excluded ON leaves the signal as it was.
    }

    // OPT has no pin line of its own. The listener learns which bonus flags the OPT detection
    // excludes, and the OPT bit is overridden only when the judgement differs from NowBonusFlag's
    // OPT bit.
    if (Core.SignalSetup.OPTDetectInUse) {
        const TBonusOPTDetectSetting& opt = Core.DataCaptureMachineConfig.BonusPinOPTDetectSetting;
        Core.Notifier.Notify(&TDataCaptureListener::OnPinMonitorExceptBonusFlag,
                             OPTDetectExceptBonusFlag(opt));
        const TOPTSignalState now =
            (bonusFlag & SignalBit_OPT) != 0 ? TOPTSignalState::ON : TOPTSignalState::OFF;
        const TOPTSignalState judged = JudgeOPTSignal(Core.CaptureLogs, opt, now);
        if (judged != now)
            signalData = judged == TOPTSignalState::ON
                             ? static_cast<std::uint16_t>(signalData & ~OPTSignalMask)
                             : static_cast<std::uint16_t>(signalData | OPTSignalMask);
    }
    return signalData;
}

void TBonusSignalComposer::ReCheckAfterBonusEnd(int endedType, std::uint16_t& pinData) const {
    const TXMLMachineConfigSetting& config = Core.DataCaptureMachineConfig;
    // All three settings must be on; otherwise pinData is left unchanged.
    if (!config.BonusPinUseExpertMode || !config.SignalDetectTimingSetting.UseSignalDetectTimingSetting ||
        !config.SignalDetectTimingSetting.SignalReCheckAfterBonus_Enabled)
        return;
    const TSignalPinBit& lines = Core.SignalSetup.SignalCheckPinBit;
    for (int type = 0; type < LineSignalTypeCount; ++type) {
        const std::uint16_t mask = lines.Mask(type);
        // Skips the ended type, unused lines, lines already OFF (bit set) and types whose bonus is
        // running.
        if (type == endedType || mask == 0 || (pinData & mask) != 0 ||
            (Core.LiveValues.NowBonusFlag & SignalTypeBits[static_cast<std::size_t>(type)]) != 0)
            continue;
        const std::uint16_t excluded = ExcludedSignalBits(type);
        // Example: REG excludes BIG, BIG has ended and its line reads OFF. REG's line, still ON,
        // gets its bit set to OFF, so its next ON is a fresh toggle.
        for (int other = 0; other < LineSignalTypeCount; ++other) {
            const std::uint16_t otherMask = lines.Mask(other);
            if ((excluded & SignalTypeBits[static_cast<std::size_t>(other)]) != 0 &&
                (pinData & otherMask) != 0) {
                pinData |= mask;
                break;
            }
        }
    }
}
