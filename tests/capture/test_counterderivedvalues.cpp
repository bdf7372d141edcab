#include "capture/counterderivedvalues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(CounterDerivedValuesTest, DifferenceAndPayoutRatio) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    struct TCase {
        std::int32_t CoinIn;
        std::int32_t CoinOut;
        std::int32_t Difference;
        float Ratio;
    };
    const std::vector<TCase> cases{
        {0, 0, 0, -1000.0f},    // nothing inserted yet: no ratio
        {0, 15, 15, -1000.0f},  // payouts without insertion still give no ratio
        {-5, 10, 15, -1000.0f}, // a damaged count below zero gives no ratio either
        {100, 97, -3, 97.0f},
        {3, 1, -2, static_cast<float>(1.0 / 3.0 * 100.0)},
        {1000, 1125, 125, 112.5f},
        {Min, Max, -1, -1000.0f}, // wraps instead of overflowing
        {Max, Min, 1, static_cast<float>(static_cast<double>(Min) / Max * 100.0)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.CoinIn << " in, " << c.CoinOut << " out");
        TCoinsValue_New_c1 coins;
        coins.TotalCoinIn = c.CoinIn;
        coins.TotalCoinOut = c.CoinOut;

        const TCounterDerivedValues derived = CalcCounterDerivedValues(coins);

        EXPECT_EQ(derived.CoinDifference, c.Difference);
        EXPECT_FLOAT_EQ(derived.PayoutRatio, c.Ratio);
    }
}

} // namespace
