/*
 * Decides what the coin difference item shows: a mode is either 0 for the plain difference or the
 * signal bit of the one bonus whose coins are on show. CoinsInBonusShowModeFor picks that bit from
 * the active flags, CoinsInBonusShowSignalType turns it back into a signal type, and
 * CoinsInBonusShownValue and CoinsInBonusShowFor compute the value, adding caption and count type
 * in the latter.
 */
#include "capture/coinsinbonusshowmode.h"

#include "capture/counterderivedvalues.h"
#include "capture/signaltypefields.h"

namespace {
// Indexed by signal type; since a mode must equal one of these bits, a value with two bits set
// maps to no type.
constexpr std::array<std::uint16_t, BonusSignalTypeCount> ShowModes{SignalBit_BIG, SignalBit_REG,
                                                                    SignalBit_ART, SignalBit_OPT};

TShowCoinCountType CountTypeOf(const TXMLMachineConfigSetting& config, int signalType) {
    return config.BonusPinSetting[static_cast<std::size_t>(signalType)].Job_BonusStart_ShowCoinCountType;
}
} // namespace

std::uint16_t CoinsInBonusShowModeFor(std::uint16_t bonusFlag, const TXMLMachineConfigSetting& config) {
    // The types are applied from the lowest rank up, so the highest-ranking one wins.
    std::uint16_t mode = CoinsInBonusShowMode_Difference;
    // Example: with BIG and REG both active and both set to show, REG is written first and BIG
    // then overwrites it.
    for (int type = BonusSignalTypeCount - 1; type >= 0; --type) {
        const auto index = static_cast<std::size_t>(type);
        if ((bonusFlag & ShowModes[index]) != 0 &&
            config.BonusPinSetting[index].Job_BonusStart_ShowGetCoinsInBonus)
            mode = ShowModes[index];
    }
    return mode;
}

int CoinsInBonusShowSignalType(std::uint16_t mode) {
    for (int type = 0; type < BonusSignalTypeCount; ++type) {
        if (mode == ShowModes[static_cast<std::size_t>(type)])
            return type;
    }
    return -1;
}

std::int32_t CoinsInBonusShownValue(std::uint16_t mode, const TCoinsValue_New_c1& coins,
                                    const TXMLMachineConfigSetting& config) {
    const int type = CoinsInBonusShowSignalType(mode);
    // Mode 0 and any value that is not a single signal bit fall back to OUT minus IN.
    if (type < 0)
        return CalcCoinDifference(coins);
    // Only sccPayoutCoins shows paid-out coins; every other count type shows net coins.
    return CountTypeOf(config, type) == TShowCoinCountType::sccPayoutCoins ? InBonusPayoutOnlyOf(coins, type)
                                                                           : InBonusGetCoinsOf(coins, type);
}

TCoinsInBonusShow CoinsInBonusShowFor(std::uint16_t mode, const TCoinsValue_New_c1& coins,
                                      const TXMLMachineConfigSetting& config) {
    TCoinsInBonusShow show;
    show.Mode = mode;
    show.SignalType = CoinsInBonusShowSignalType(mode);
    show.Value = CoinsInBonusShownValue(mode, coins, config);
    // The difference leaves CountType at its default, sccGetCoins.
    if (show.SignalType < 0) {
        show.Caption = CoinsInBonusShowTexts::CoinDifference;
        return show;
    }
    const auto index = static_cast<std::size_t>(show.SignalType);
    show.CountType = CountTypeOf(config, show.SignalType);
    show.Caption = show.CountType == TShowCoinCountType::sccPayoutCoins
                       ? CoinsInBonusShowTexts::PayoutOnly[index]
                       : CoinsInBonusShowTexts::GetCoins[index];
    return show;
}
