#pragma once

#include "capture/countervalues.h"
#include "capture/datacapturelistener.h"
#include "machineconfig/machineconfigsetting.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class TDataCapture;

// How often an element happened (Count) in how many games (Trials).
struct TSettingEstimateObservation {
    std::int64_t Count = 0;
    std::int64_t Trials = 0;
};

// What a sub counter shows now: its value and the games its ratio divides (none when its ratio
// base is "使用しない").
struct TSubCounterObservation {
    std::int64_t Value = 0;
    std::optional<std::int64_t> RatioBaseGames;
};
// Sub counter index 0-7 to what it shows; no value while the sub counter is not there.
using TSubCounterSource = std::function<std::optional<TSubCounterObservation>(int SubCounterIndex)>;

struct TSettingEstimateElementResult {
    QString Name;
    std::int32_t Source = sesNone;
    TSettingEstimateObservation Observed;
    bool Used = false;
    std::array<double, SettingEstimateSettingCount> Denominator{};

    // Trials / Count, the observed "one in x"; no value before the first count.
    std::optional<double> ObservedDenominator() const {
        if (Observed.Count <= 0 || Observed.Trials <= 0)
            return std::nullopt;
        return static_cast<double>(Observed.Trials) / static_cast<double>(Observed.Count);
    }
};

struct TSettingEstimateResult {
    std::array<double, SettingEstimateSettingCount> Probability{}; // settings 1-6, summing to 1
    double ExpectedSetting = 0.0;                                  // sum of s * P(s)
    double ExpectedPayoutRatio = 0.0;                              // sum of P(s) * R(s), percent
    double ExpectedCoinsPer1000Games = 0.0;                        // at a 3-coin bet
    int UsedElementCount = 0;
    std::vector<TSettingEstimateElementResult> Elements; // the table's elements in their order

    // The setting with the highest probability (the lowest one on a tie), 1-6.
    int MostLikelySetting() const;
};

// Bayes' rule over the table's elements: each used element adds the log likelihood of its count
// in its trials under each setting's rate, the prior weights scale the result. Works in log space,
// so any session length stays finite. PayoutRatios are the settings' expected payout percentages.
TSettingEstimateResult EstimateSettings(const TSettingEstimateTable& Table,
                                        std::span<const TSettingEstimateObservation> Observations,
                                        const std::array<double, SettingEstimateSettingCount>& PayoutRatios);

// The count and trials of each element of the configuration's table from the live counters and
// the sub counters (an element of an absent sub counter gets no trials, so it is not used).
std::vector<TSettingEstimateObservation> SettingEstimateObservations(const TXMLMachineConfigSetting& Config,
                                                                     const TGamesValue& Games,
                                                                     const TBonusValue& Bonus,
                                                                     const TSubCounterSource& SubCounters);

// The estimate for the configuration in force and the given counters.
TSettingEstimateResult EstimateFromCounters(const TXMLMachineConfigSetting& Config, const TGamesValue& Games,
                                            const TBonusValue& Bonus, const TSubCounterSource& SubCounters);

// Told when the live estimate was computed again.
class TSettingEstimateListener {
public:
    virtual ~TSettingEstimateListener() = default;
    virtual void OnSettingEstimateChanged() = 0;
};

// The live estimate: computed again at every game start, whenever the bonus counts or the
// counters as a whole change, and when another configuration is taken into use. The cost per game
// is the table's size (at most 12 elements), whatever the session's length. Main thread only.
class TSettingEstimateModel : public TDataCaptureListener {
public:
    // The engine must outlive the model.
    explicit TSettingEstimateModel(TDataCapture& Engine);
    ~TSettingEstimateModel() override;
    TSettingEstimateModel(const TSettingEstimateModel&) = delete;
    TSettingEstimateModel& operator=(const TSettingEstimateModel&) = delete;

    // Where sub counter values come from; unset, sub counter elements are not used.
    void SetSubCounterSource(TSubCounterSource Source);
    // Computes the estimate again now (a sub counter changed by hand, for one) and tells the listeners.
    void Recalculate();

    const TSettingEstimateResult& Result() const { return workResult; }
    // Whether the configuration in force has a table with elements.
    bool HasTable() const;

    // Listeners are not owned and remove themselves before they go.
    void AddListener(TSettingEstimateListener* Listener);
    void RemoveListener(TSettingEstimateListener* Listener);

    // TDataCaptureListener
    void OnCounterValuesRenewed(const TCounterDerivedValues& derived) override;
    void OnBonusRatiosChanged() override;
    void OnGameStarted(const TGameStartCounts& counted) override;
    void OnMachineConfigLoaded(TMachineConfigLoadResult result) override;

private:
    TDataCapture& Engine;
    TSubCounterSource SubCounters;
    TSettingEstimateResult workResult;
    std::vector<TSettingEstimateListener*> Listeners;
};
