#pragma once

#include "capture/countervalues.h"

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
