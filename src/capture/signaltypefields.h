#pragma once

#include "capture/countervalues.h"

#include <cstdint>

// Per signal type (TBonusSignalType: 0 BIG, 1 REG, 2 ART, 3 OPT) access to the fields that
// the records keep one of per type, and the counters' arithmetic.

inline std::uint16_t& JudgeWordOf(TBonusTypeFlag_InGamesStatus& words, int signalType) {
    return signalType == 0   ? words.TypeBIG
           : signalType == 1 ? words.TypeREG
           : signalType == 2 ? words.TypeART
                             : words.TypeOPT;
}

inline std::int32_t& StartIndexOf(TBonusLog_StartIndexs& starts, int signalType) {
    return signalType == 0   ? starts.BonusBIG_StartIndex
           : signalType == 1 ? starts.BonusREG_StartIndex
           : signalType == 2 ? starts.BonusART_StartIndex
                             : starts.BonusOPT_StartIndex;
}

// Net coins (OUT minus IN) since the type's bonus started.
inline std::int32_t& InBonusGetCoinsOf(TCoinsValue_New_c1& coins, int signalType) {
    return signalType == 0   ? coins.InBonus_GetCoins_BIG
           : signalType == 1 ? coins.InBonus_GetCoins_REG
           : signalType == 2 ? coins.InBonus_GetCoins_ART
                             : coins.InBonus_GetCoins_OPT;
}

// OUT pulses since the type's bonus started.
inline std::int32_t& InBonusPayoutOnlyOf(TCoinsValue_New_c1& coins, int signalType) {
    return signalType == 0   ? coins.InBonus_PayoutOnly_BIG
           : signalType == 1 ? coins.InBonus_PayoutOnly_REG
           : signalType == 2 ? coins.InBonus_PayoutOnly_ART
                             : coins.InBonus_PayoutOnly_OPT;
}

inline std::uint16_t JudgeWordOf(const TBonusTypeFlag_InGamesStatus& words, int signalType) {
    return signalType == 0   ? words.TypeBIG
           : signalType == 1 ? words.TypeREG
           : signalType == 2 ? words.TypeART
                             : words.TypeOPT;
}
inline std::int32_t InBonusGetCoinsOf(const TCoinsValue_New_c1& coins, int signalType) {
    return signalType == 0   ? coins.InBonus_GetCoins_BIG
           : signalType == 1 ? coins.InBonus_GetCoins_REG
           : signalType == 2 ? coins.InBonus_GetCoins_ART
                             : coins.InBonus_GetCoins_OPT;
}
inline std::int32_t InBonusPayoutOnlyOf(const TCoinsValue_New_c1& coins, int signalType) {
    return signalType == 0   ? coins.InBonus_PayoutOnly_BIG
           : signalType == 1 ? coins.InBonus_PayoutOnly_REG
           : signalType == 2 ? coins.InBonus_PayoutOnly_ART
                             : coins.InBonus_PayoutOnly_OPT;
}

// Counters restored from a file may hold any value, so they step with two's complement wrap
// instead of overflowing.
inline void AddWrapped(std::int32_t& counter, std::int32_t delta) {
    counter =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + static_cast<std::uint32_t>(delta));
}
inline std::int32_t SubtractWrapped(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
