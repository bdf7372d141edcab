/*
 * Computes the values the counter items show from stored counters: coin difference and payout
 * ratio from the coins, and "one in so many games" bonus ratios from games and bonus counts.
 * RatioBaseGames turns each configured base into the games count a ratio divides, with -1 marking
 * a ratio switched off.
 */
#include "capture/counterderivedvalues.h"

#include "machineconfig/machineconfigtables.h"

std::int32_t CalcCoinDifference(const TCoinsValue_New_c1& coins) {
    // Example: OUT 1500 and IN 1000 give 500.
    const std::int64_t difference = std::int64_t{coins.TotalCoinOut} - std::int64_t{coins.TotalCoinIn};
    return static_cast<std::int32_t>(difference);
}

float CalcPayoutRatio(const TCoinsValue_New_c1& coins) {
    // No coin in, or a negative IN from a damaged counter, gives the "no ratio" value.
    if (coins.TotalCoinIn <= 0)
        return NoPayoutRatioValue;
    // Example: OUT 1500 and IN 1000 give 150.0.
    return static_cast<float>(static_cast<double>(coins.TotalCoinOut) / coins.TotalCoinIn * 100.0);
}

TCounterDerivedValues CalcCounterDerivedValues(const TCoinsValue_New_c1& coins) {
    return TCounterDerivedValues{CalcCoinDifference(coins), CalcPayoutRatio(coins)};
}

std::int32_t RatioBaseGames(std::int32_t ratioBaseIndex, const TGamesValue& games) {
    switch (ratioBaseIndex) {
    case rbiTotalGames:
        return games.Total_TotalGames;
    case rbiNormalGames:
        return games.ModeTotal_Normal;
    case rbiSignalType1Games:
        return games.ModeTotal_BonusBIG;
    case rbiSignalType2Games:
        return games.ModeTotal_BonusREG;
    case rbiSignalType3Games:
        return games.ModeTotal_BonusART;
    case rbiAllStartGames:
        return games.Total_AllStartGames;
    // The -1 makes CalcBonusRatios show BonusRatioNotUsedValue; an unknown index yields 0, which
    // gives individual ratios of 0.0 when bonuses exist.
    case rbiNoRatio:
        return -1;
    default:
        return 0;
    }
}

TBonusRatios CalcBonusRatios(const TBonusValue& bonus, const TGamesValue& games,
                             const TBonusCounterSetting& setting) {
    TBonusRatios ratios;
    std::array<std::int64_t, 2> combinedCounts{};
    // Example: a base of 3000 games and 12 bonuses gives 250.0.
    for (std::size_t j = 0; j < ratios.BonusRatios.size(); ++j) {
        const TBonusCounterType& counter = setting.CounterSetting[j];
        const std::int32_t base = RatioBaseGames(counter.RatioCalcBaseIndex, games);
        const std::int32_t count = bonus.BonusCount[j];
        // The "not used" base is tested first, so it wins even when no bonus has come.
        if (base < 0)
            ratios.BonusRatios[j] = BonusRatioNotUsedValue;
        else if (count <= 0)
            ratios.BonusRatios[j] = NoBonusRatioValue;
        else
            ratios.BonusRatios[j] = static_cast<float>(static_cast<double>(base) / count);
        // Counts are summed in 64 bits, so six large counts cannot overflow.
        combinedCounts[0] += counter.BonusRatioCalc1AddingUpItem ? count : 0;
        combinedCounts[1] += counter.BonusRatioCalc2AddingUpItem ? count : 0;
    }
    const std::array<std::int32_t, 2> combinedBases{
        RatioBaseGames(setting.BonusRatioCalc1_CalcBaseIndex, games),
        RatioBaseGames(setting.BonusRatioCalc2_CalcBaseIndex, games),
    };
    for (std::size_t k = 0; k < ratios.CombinedRatios.size(); ++k) {
        const std::int32_t base = combinedBases[k];
        const std::int64_t count = combinedCounts[k];
        // Unlike the single ratios, a combined ratio also needs a base above 0, so a zero base
        // shows NoBonusRatioValue instead of 0.
        if (base < 0)
            ratios.CombinedRatios[k] = BonusRatioNotUsedValue;
        else if (count > 0 && base > 0)
            ratios.CombinedRatios[k] =
                static_cast<float>(static_cast<double>(base) / static_cast<double>(count));
        else
            ratios.CombinedRatios[k] = NoBonusRatioValue;
    }
    return ratios;
}
