#pragma once

#include <QString>

#include <cstdint>

// The virtual balance calculator: turns the coin counters into money spent and won at a chosen
// coin lending rate and prize exchange rate, assuming the player borrowed just enough 1000-yen
// lots of coins to get through the session's lowest point.
class TVirtualBalance {
public:
    static constexpr int LendingRateCount = 5;
    static constexpr int ExchangeRateCount = 51;
    static constexpr std::int64_t LotYen = 1000;

    // Prize exchange of the coins in hand.
    struct TPrizes {
        std::int64_t Large = 0;  // 5000 yen
        std::int64_t Middle = 0; // 1000 yen
        std::int64_t Small = 0;  // 500 yen
        std::int64_t RemainingCoins = 0;
        std::int64_t RecoveredYen = 0;
    };

    // Lending choices: item text, coins per 1000 yen, exchange multiplier.
    static QString LendingRateText(int index);
    static int LendingRateCoins(int index);
    static int LendingRateMultiplier(int index);
    // Exchange entry i at a lending choice: (5 + 0.1 i) × multiplier coins per 100 yen.
    static double ExchangeRate(int lendingIndex, int exchangeIndex);
    static QString ExchangeRateText(int lendingIndex, int exchangeIndex);

    void Reset();
    // Starts over from the totals: the lots needed to survive the lowest difference.
    void ReCalc(int lendingIndex, std::int32_t TotalCoinIn, std::int32_t TotalCoinOut,
                std::int32_t Result_CoinsLowestCount);
    // One step of play: each coin in may borrow another lot; coins out go to the hand.
    void CalcVirtualBalance(std::int32_t CoinIn, std::int32_t CoinOut);

    TPrizes Prizes(int exchangeIndex) const;

    int workSlotTypeIndex = 0;
    std::int64_t workBaseCoins = 50;
    std::int64_t workTotalCoinIn = 0;
    std::int64_t workTotalCoinOut = 0;
    std::int64_t workNowHaveCoins = 0;
    std::int64_t workAdditionaInvestment = 0;
    std::int64_t workAdditionaCoins = 0;
};
