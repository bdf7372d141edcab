/*
 * Estimates the machine's setting from live counters. SettingEstimateObservations turns each table
 * element into a count and a number of trials. EstimateSettings adds each usable element's
 * binomial log likelihood per setting, applies the prior weights, and normalises the result into
 * probabilities and expected values. EstimateFromCounters joins these two steps using the
 * configured payout ratios. TSettingEstimateModel reruns the estimate on engine events and hands
 * the result to its own listeners.
 */
#include "capture/settingestimate.h"

#include "capture/counterderivedvalues.h"
#include "capture/datacapture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The 1000 games of the expected coin difference, at 3 coins a game.
constexpr double CoinsBetPer1000Games = 3000.0;

// Every setting's x must be finite and above 1, so that 1/x is below 1 and both log(x) and
// log1p(-1/x) stay finite.
bool RatesUsable(const std::array<double, SettingEstimateSettingCount>& Denominator) {
    return std::all_of(Denominator.begin(), Denominator.end(),
                       [](double x) { return std::isfinite(x) && x > 1.0; });
}

bool ObservationUsable(const TSettingEstimateObservation& O) {
    // Without trials, or with a count above its trials, an observation cannot be a binomial
    // outcome, so it is left out.
    return O.Trials > 0 && O.Count >= 0 && O.Count <= O.Trials;
}

// Prior weights as the estimate uses them: negative or unusable weights count as 1 and weights
// that are all 0 as all 1, as the file reader reads them.
std::array<double, SettingEstimateSettingCount>
UsablePriorWeights(const std::array<double, SettingEstimateSettingCount>& Weights) {
    // For example, {2, NaN, -1, 0, 1, 1} becomes {2, 1, 1, 0, 1, 1}, while six zeros become six
    // ones.
    std::array<double, SettingEstimateSettingCount> w = Weights;
    for (double& v : w) {
        if (!std::isfinite(v) || v < 0.0)
            v = 1.0;
    }
    if (std::all_of(w.begin(), w.end(), [](double v) { return v == 0.0; }))
        w.fill(1.0);
    return w;
}

} // namespace

int TSettingEstimateResult::MostLikelySetting() const {
    // max_element returns the first of several equal maxima, which gives the lowest setting on a
    // tie.
    const auto best = std::max_element(Probability.begin(), Probability.end());
    return static_cast<int>(best - Probability.begin()) + 1;
}

TSettingEstimateResult EstimateSettings(const TSettingEstimateTable& Table,
                                        std::span<const TSettingEstimateObservation> Observations,
                                        const std::array<double, SettingEstimateSettingCount>& PayoutRatios) {
    TSettingEstimateResult result;
    std::array<double, SettingEstimateSettingCount> logL{};
    // Clamping keeps a bad element count from reading past the elements array or giving a negative
    // loop bound.
    const int elementCount = std::clamp(Table.ElementCount, 0, SettingEstimateElementCapacity);
    for (int i = 0; i < elementCount; ++i) {
        const TSettingEstimateElement& element = Table.Elements[static_cast<std::size_t>(i)];
        TSettingEstimateElementResult row;
        row.Name = element.Name;
        row.Source = element.Source;
        row.Denominator = element.Denominator;
        // Elements past the given observations keep a zero observation, which has no trials and so
        // is not used.
        if (static_cast<std::size_t>(i) < Observations.size())
            row.Observed = Observations[static_cast<std::size_t>(i)];
        row.Used =
            element.Source != sesNone && ObservationUsable(row.Observed) && RatesUsable(element.Denominator);
        if (row.Used) {
            ++result.UsedElementCount;
            const auto c = static_cast<double>(row.Observed.Count);
            const auto misses = static_cast<double>(row.Observed.Trials - row.Observed.Count);
            // For example, 2 hits in 100 trials at a rate of one in 50 add -2 ln 50 + 98 ln 0.98,
            // about -7.82 - 1.98 = -9.80.
            for (std::size_t s = 0; s < logL.size(); ++s) {
                const double x = element.Denominator[s];
                // c ln(1/x) + (n - c) ln(1 - 1/x); log1p keeps rare rates exact.
                logL[s] += -c * std::log(x) + (misses > 0.0 ? misses * std::log1p(-1.0 / x) : 0.0);
            }
        }
        result.Elements.push_back(row);
    }

    // Settings with weight 0 cannot be the machine's: they take no part in the maximum, so the
    // others cannot all underflow against it.
    const std::array<double, SettingEstimateSettingCount> w = UsablePriorWeights(Table.PriorWeight);
    // Usable weights are never all 0, and every logL is finite, so maxLog ends finite. The top
    // setting then becomes exp(0) = 1, which keeps the sum at least 1.
    double maxLog = -std::numeric_limits<double>::infinity();
    for (std::size_t s = 0; s < logL.size(); ++s) {
        if (w[s] > 0.0)
            maxLog = std::max(maxLog, std::log(w[s]) + logL[s]);
    }
    double sum = 0.0;
    for (std::size_t s = 0; s < logL.size(); ++s) {
        // For example, weighted log values of -10 and -12 give 1 and exp(-2), about 0.135, before
        // the division by the sum.
        result.Probability[s] = w[s] > 0.0 ? std::exp(std::log(w[s]) + logL[s] - maxLog) : 0.0;
        sum += result.Probability[s];
    }
    for (std::size_t s = 0; s < logL.size(); ++s) {
        result.Probability[s] /= sum;
        result.ExpectedSetting += static_cast<double>(s + 1) * result.Probability[s];
        result.ExpectedPayoutRatio += result.Probability[s] * PayoutRatios[s];
        // A percentage ratio becomes a gain per coin bet. For example, 105 percent gives 0.05 *
        // 3000 = 150 coins per 1000 games.
        result.ExpectedCoinsPer1000Games +=
            result.Probability[s] * (PayoutRatios[s] - 100.0) / 100.0 * CoinsBetPer1000Games;
    }
    return result;
}

std::vector<TSettingEstimateObservation> SettingEstimateObservations(const TXMLMachineConfigSetting& Config,
                                                                     const TGamesValue& Games,
                                                                     const TBonusValue& Bonus,
                                                                     const TSubCounterSource& SubCounters) {
    const TSettingEstimateTable& table = Config.SettingEstimate;
    const TBonusCounterSetting& counters = Config.BonusCounter;
    const int elementCount = std::clamp(table.ElementCount, 0, SettingEstimateElementCapacity);
    std::vector<TSettingEstimateObservation> observations;
    for (int i = 0; i < elementCount; ++i) {
        const TSettingEstimateElement& element = table.Elements[static_cast<std::size_t>(i)];
        TSettingEstimateObservation o;
        std::int64_t ownBase = -1; // the games of the element's own ratio; -1 for none
        // A source outside these three ranges keeps count 0, and its trials are -1 unless its base
        // is total games.
        if (element.Source >= sesBonusCounter1 && element.Source < sesCombinedRatio1) {
            const auto k = static_cast<std::size_t>(element.Source - sesBonusCounter1);
            o.Count = Bonus.BonusCount[k];
            ownBase = RatioBaseGames(counters.CounterSetting[k].RatioCalcBaseIndex, Games);
        } else if (element.Source >= sesCombinedRatio1 && element.Source < sesSubCounter1) {
            // Only sesCombinedRatio1 takes the first sum; any other source in this range takes the
            // second.
            const bool first = element.Source == sesCombinedRatio1;
            for (std::size_t k = 0; k < counters.CounterSetting.size(); ++k) {
                const TBonusCounterType& counter = counters.CounterSetting[k];
                if (first ? counter.BonusRatioCalc1AddingUpItem : counter.BonusRatioCalc2AddingUpItem)
                    o.Count += Bonus.BonusCount[k];
            }
            ownBase = RatioBaseGames(first ? counters.BonusRatioCalc1_CalcBaseIndex
                                           : counters.BonusRatioCalc2_CalcBaseIndex,
                                     Games);
        } else if (element.Source >= sesSubCounter1 && element.Source <= sesLast) {
            const std::optional<TSubCounterObservation> sub =
                SubCounters ? SubCounters(element.Source - sesSubCounter1) : std::nullopt;
            // A missing sub counter still gets an entry, with 0 trials, which keeps the element
            // unused and keeps the observations aligned with the elements by index.
            if (!sub) {
                observations.push_back(o);
                continue;
            }
            o.Count = sub->Value;
            ownBase = sub->RatioBaseGames.value_or(-1);
        }
        // A ratio base of -1 (none) gives negative trials, which makes the observation unusable.
        o.Trials = element.BaseType == sebTotalGames ? std::int64_t{Games.Total_TotalGames} : ownBase;
        observations.push_back(o);
    }
    return observations;
}

TSettingEstimateResult EstimateFromCounters(const TXMLMachineConfigSetting& Config, const TGamesValue& Games,
                                            const TBonusValue& Bonus, const TSubCounterSource& SubCounters) {
    std::array<double, SettingEstimateSettingCount> ratios{};
    for (std::size_t s = 0; s < ratios.size(); ++s)
        ratios[s] = static_cast<double>(Config.RatioSetting[s].Ratio);
    const std::vector<TSettingEstimateObservation> observations =
        SettingEstimateObservations(Config, Games, Bonus, SubCounters);
    return EstimateSettings(Config.SettingEstimate, observations, ratios);
}

TSettingEstimateModel::TSettingEstimateModel(TDataCapture& Engine) : Engine(Engine) {
    // Computed once here so Result() holds an estimate before the first engine event; no listener
    // can be attached at this point.
    Engine.AddListener(this);
    Recalculate();
}

TSettingEstimateModel::~TSettingEstimateModel() {
    Engine.RemoveListener(this);
}

void TSettingEstimateModel::SetSubCounterSource(TSubCounterSource Source) {
    // A new source changes the sub counter elements at once, so the estimate is rebuilt right
    // away.
    SubCounters = std::move(Source);
    Recalculate();
}

void TSettingEstimateModel::Recalculate() {
    const TDataCaptureLiveValues& values = Engine.Values();
    workResult = EstimateFromCounters(Engine.DataCaptureMachineConfig(), values.GamesValue, values.BonusValue,
                                      SubCounters);
    // A listener may remove itself while being told.
    const std::vector<TSettingEstimateListener*> listeners = Listeners;
    for (TSettingEstimateListener* listener : listeners) {
        // Each listener is checked against the live list, so one removed during an earlier
        // listener's call is not told.
        if (std::find(Listeners.begin(), Listeners.end(), listener) != Listeners.end())
            listener->OnSettingEstimateChanged();
    }
}

bool TSettingEstimateModel::HasTable() const {
    return Engine.MachineConfigUsable() && Engine.DataCaptureMachineConfig().SettingEstimate.ElementCount > 0;
}

void TSettingEstimateModel::AddListener(TSettingEstimateListener* Listener) {
    // Null and duplicate pointers are ignored, so each listener is told once per recalculation.
    if (Listener && std::find(Listeners.begin(), Listeners.end(), Listener) == Listeners.end())
        Listeners.push_back(Listener);
}

void TSettingEstimateModel::RemoveListener(TSettingEstimateListener* Listener) {
    // Removes every copy of the pointer; a pointer that was never added leaves the list as it is.
    Listeners.erase(std::remove(Listeners.begin(), Listeners.end(), Listener), Listeners.end());
}

// This and each handler below ignore their payload and rebuild the estimate from the engine's
// current values.
void TSettingEstimateModel::OnCounterValuesRenewed(const TCounterDerivedValues& /*derived*/) {
    Recalculate();
}

void TSettingEstimateModel::OnBonusRatiosChanged() {
    Recalculate();
}

void TSettingEstimateModel::OnGameStarted(const TGameStartCounts& /*counted*/) {
    Recalculate();
}

void TSettingEstimateModel::OnMachineConfigLoaded(TMachineConfigLoadResult /*result*/) {
    Recalculate();
}
