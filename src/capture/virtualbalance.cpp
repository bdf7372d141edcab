/*
 * Models a session's money at one lending and exchange choice: ReCalc rebuilds the state from the
 * coin totals, CalcVirtualBalance then advances it coin by coin, and Prizes turns the coins in
 * hand into prize counts and yen. The lending table supplies the coins per 1000-yen lot and the
 * multiplier from which the exchange list is derived. Reset clears the running totals but keeps
 * the chosen lending entry and its lot size.
 */
#include "capture/virtualbalance.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

struct TLendingRate {
    const char16_t* Text;
    int Coins;
    int Multiplier;
};

constexpr std::array<TLendingRate, TVirtualBalance::LendingRateCount> LendingRates{{
    {u"1000円 / 50枚貸出 (20スロ)", 50, 1},
    {u"1000円 / 47枚貸出 (20スロ)", 47, 1},
    {u"1000円 / 46枚貸出 (20スロ)", 46, 1},
    {u"1000円 / 100枚貸出 (10スロ)", 100, 2},
    {u"1000円 / 200枚貸出 (5スロ)", 200, 4},
}};

// An index outside the table falls back to entry 0 rather than reading past the array.
const TLendingRate& Lending(int index) {
    if (index < 0 || index >= TVirtualBalance::LendingRateCount)
        index = 0;
    return LendingRates[static_cast<std::size_t>(index)];
}

} // namespace

QString TVirtualBalance::LendingRateText(int index) { return QString::fromUtf16(Lending(index).Text); }
int TVirtualBalance::LendingRateCoins(int index) { return Lending(index).Coins; }
int TVirtualBalance::LendingRateMultiplier(int index) { return Lending(index).Multiplier; }

double TVirtualBalance::ExchangeRate(int lendingIndex, int exchangeIndex) {
    // Tenths are counted as integers so that 5.0 + 0.1 × i is exact before the multiplier.
    return (50 + exchangeIndex) / 10.0 * LendingRateMultiplier(lendingIndex);
}

QString TVirtualBalance::ExchangeRateText(int lendingIndex, int exchangeIndex) {
    return QString::number(ExchangeRate(lendingIndex, exchangeIndex), 'f', 1) + QStringLiteral("枚交換");
}

void TVirtualBalance::Reset() {
    workTotalCoinIn = 0;
    workTotalCoinOut = 0;
    workNowHaveCoins = 0;
    workAdditionaInvestment = 0;
    workAdditionaCoins = 0;
}

void TVirtualBalance::ReCalc(int lendingIndex, std::int32_t TotalCoinIn, std::int32_t TotalCoinOut,
                             std::int32_t Result_CoinsLowestCount) {
    workSlotTypeIndex = lendingIndex;
    workBaseCoins = LendingRateCoins(lendingIndex);
    workTotalCoinIn = TotalCoinIn;
    workTotalCoinOut = TotalCoinOut;
    if (TotalCoinIn > 0) {
        // Truncating division plus one extra lot: a lowest count of -120 at 50 coins gives 2 + 1 =
        // 3 lots, and with 200 in and 80 out the hand becomes 80 + 150 - 200 = 30.
        const std::int64_t lots = std::llabs(Result_CoinsLowestCount / workBaseCoins) + 1;
        workNowHaveCoins = static_cast<std::int64_t>(TotalCoinOut) + lots * workBaseCoins - TotalCoinIn;
        workAdditionaInvestment = lots * LotYen;
        workAdditionaCoins = lots * workBaseCoins;
    }
}

void TVirtualBalance::CalcVirtualBalance(std::int32_t CoinIn, std::int32_t CoinOut) {
    for (std::int32_t i = 0; i < CoinIn; ++i) {
        --workNowHaveCoins;
        // A coin taken from an empty hand borrows one lot: 0 becomes -1, then 49, with 1000 yen
        // and 50 coins added to the borrowed totals.
        if (workNowHaveCoins < 0) {
            workNowHaveCoins += workBaseCoins;
            workAdditionaInvestment += LotYen;
            workAdditionaCoins += workBaseCoins;
        }
    }
    workNowHaveCoins += CoinOut;
    workTotalCoinIn += CoinIn;
    workTotalCoinOut += CoinOut;
}

TVirtualBalance::TPrizes TVirtualBalance::Prizes(int exchangeIndex) const {
    TPrizes prizes;
    const double rate = ExchangeRate(workSlotTypeIndex, exchangeIndex);
    // This counts 100-yen units. At rate 5.0 with 1234 coins it gives 246, so 4 large, 4 middle
    // and 1 small prize, 24500 yen, and 1234 - 1225 = 9 coins left over, because only whole
    // 500-yen steps are paid.
    const std::int64_t hundreds = static_cast<std::int64_t>(std::floor(workNowHaveCoins / rate));
    prizes.Large = hundreds / 50;
    prizes.Middle = (hundreds % 50) / 10;
    prizes.Small = (hundreds % 10) / 5;
    prizes.RemainingCoins = workNowHaveCoins - static_cast<std::int64_t>(std::floor(rate * (hundreds / 5 * 5)));
    prizes.RecoveredYen = prizes.Large * 5000 + prizes.Middle * 1000 + prizes.Small * 500;
    return prizes;
}
