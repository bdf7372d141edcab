#pragma once

#include "capture/countervalues.h"

#include <array>
#include <cstdint>

// The ratio items read this value as "no ratio can be computed".
inline constexpr float NoPayoutRatioValue = -1000.0f;

// Values the counter items show that are computed from the coin counters rather than stored.
struct TCounterDerivedValues {
    std::int32_t CoinDifference = 0;        // TotalCoinOut - TotalCoinIn
    float PayoutRatio = NoPayoutRatioValue; // TotalCoinOut / TotalCoinIn * 100
};

// TotalCoinOut - TotalCoinIn. Computed wide and wrapped to 32 bits, so counters restored from a
// damaged file cannot overflow.
std::int32_t CalcCoinDifference(const TCoinsValue_New_c1& coins);
// TotalCoinOut / TotalCoinIn * 100 in single precision; NoPayoutRatioValue before any coin went in.
float CalcPayoutRatio(const TCoinsValue_New_c1& coins);
TCounterDerivedValues CalcCounterDerivedValues(const TCoinsValue_New_c1& coins);

// Ratio values of the bonus ratio items besides the ratio itself.
inline constexpr float NoBonusRatioValue = -1.0f;         // no bonus to divide by
inline constexpr float BonusRatioNotUsedValue = -9999.0f; // the base says no ratio

// The six bonus ratios ("one in so many games") and the two combined ratios.
struct TBonusRatios {
    std::array<float, BonusCounterCount> BonusRatios{};
    std::array<float, 2> CombinedRatios{};
};

// The games count a ratio base (TRatioBaseIndex) divides: -1 for "no ratio", 0 for a base
// outside the list.
std::int32_t RatioBaseGames(std::int32_t ratioBaseIndex, const TGamesValue& games);
TBonusRatios CalcBonusRatios(const TBonusValue& bonus, const TGamesValue& games,
                             const TBonusCounterSetting& setting);
