#include "capture/counterderivedvalues.h"

std::int32_t CalcCoinDifference(const TCoinsValue_New_c1& coins) {
    const std::int64_t difference = std::int64_t{coins.TotalCoinOut} - std::int64_t{coins.TotalCoinIn};
    return static_cast<std::int32_t>(difference);
}

float CalcPayoutRatio(const TCoinsValue_New_c1& coins) {
    if (coins.TotalCoinIn <= 0)
        return NoPayoutRatioValue;
    return static_cast<float>(static_cast<double>(coins.TotalCoinOut) / coins.TotalCoinIn * 100.0);
}

TCounterDerivedValues CalcCounterDerivedValues(const TCoinsValue_New_c1& coins) {
    return TCounterDerivedValues{CalcCoinDifference(coins), CalcPayoutRatio(coins)};
}
