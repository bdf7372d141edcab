/*
 * Checks the setting estimate from end to end. EstimateSettings weighs each table element's
 * observed count against every setting's rate, combines that with the prior weights and the
 * per-setting payout ratios, and returns probabilities and expected values.
 * SettingEstimateObservations supplies the count and trials for each element from the configured
 * counters. TSettingEstimateModel keeps such a result live against the engine and notifies its
 * listeners. Expected probabilities are worked out by hand as fractions and compared to 1e-12.
 */
#include "bonusenginetest.h"

#include "../support/restorelivevalues.h"
#include "capture/settingestimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using TRates = std::array<double, SettingEstimateSettingCount>;
using TObs = std::vector<TSettingEstimateObservation>;
// Payout ratio in percent for settings 1 to 6. ExpectedPayoutRatio is the probability-weighted
// mean of these values. ExpectedCoinsPer1000Games is that mean applied to 3000 coins in: 97 gives
// -90 and 112 gives +360.
constexpr TRates Ratios{97.0, 98.0, 100.0, 104.0, 107.0, 112.0};

// Builds a table whose element i is named E(i+1), counted on bonus counter 1 over total games,
// with the given per-setting rates. A rate x stands for 1 in x. Elements is a fixed array, so
// callers pass no more elements than it holds. The default prior weights all six settings equally.
TSettingEstimateTable Table(const std::vector<TRates>& Elements, const TRates& Prior = {1, 1, 1, 1, 1, 1}) {
    TSettingEstimateTable t;
    t.ElementCount = static_cast<std::int32_t>(Elements.size());
    for (std::size_t i = 0; i < Elements.size(); ++i)
        t.Elements[i] = {QStringLiteral("E%1").arg(i + 1), sesBonusCounter1, sebTotalGames, Elements[i]};
    t.PriorWeight = Prior;
    return t;
}

// Compares all six probabilities. A failure names the setting 1-based, as the tests and tables do.
void ExpectProbabilities(const TSettingEstimateResult& r, const TRates& expected) {
    for (std::size_t s = 0; s < expected.size(); ++s)
        EXPECT_NEAR(r.Probability[s], expected[s], 1e-12) << "setting " << s + 1;
}

// Without anything observed the result is the prior, whatever the rates say.
TEST(SettingEstimate, NoDataGivesThePrior) {
    struct TCase {
        const char* Name;
        TSettingEstimateTable Table;
        TObs Observed;
        TRates Expected;
    };
    // Nothing is weighed in any case below, so these rates never affect the result.
    const TRates rates{300, 290, 280, 270, 260, 250};
    // Worked priors: weights 2,1,1,0,0,0 sum to 4 and give .5,.25,.25. With no elements,
    // 1,1,1,1,1,3 sum to 8 and give 1/8 and 3/8. Observation {0, 0} has no trials, so the element
    // is not used.
    const std::vector<TCase> cases{
        {"uniform, nothing played",
         Table({rates}),
         {{0, 0}},
         {1. / 6, 1. / 6, 1. / 6, 1. / 6, 1. / 6, 1. / 6}},
        {"weighted, no observations at all", Table({rates}, {2, 1, 1, 0, 0, 0}), {}, {.5, .25, .25, 0, 0, 0}},
        {"all weights zero count as equal",
         Table({rates}, {0, 0, 0, 0, 0, 0}),
         {{0, 0}},
         {1. / 6, 1. / 6, 1. / 6, 1. / 6, 1. / 6, 1. / 6}},
        {"no elements", Table({}, {1, 1, 1, 1, 1, 3}), {}, {.125, .125, .125, .125, .125, .375}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSettingEstimateResult r = EstimateSettings(c.Table, c.Observed, Ratios);
        // No case has an element that can be weighed.
        EXPECT_EQ(r.UsedElementCount, 0);
        ExpectProbabilities(r, c.Expected);
    }
}

// Element 1 counted once in 2 games, element 2 never in 1 game. Likelihoods by hand, in 128ths:
// x1 = 2: (1/2)(1/2) = 1/4, x1 = 4: (1/4)(3/4) = 3/16; x2 = 2: 1/2, x2 = 4: 3/4; so the settings
// have 16, 12, 24, 18, 16, 12 (sum 98).
TEST(SettingEstimate, TwoElementsByHand) {
    // Element 1 is 1 in 2 at odd settings and 1 in 4 at even ones. Element 2 is 1 in 4 only at
    // settings 3 and 4. Observations are {count, trials}.
    const TSettingEstimateTable t = Table({{2, 4, 2, 4, 2, 4}, {2, 2, 4, 4, 2, 2}});
    const TSettingEstimateResult r = EstimateSettings(t, TObs{{1, 2}, {0, 1}}, Ratios);
    EXPECT_EQ(r.UsedElementCount, 2);
    ExpectProbabilities(r, {16. / 98, 12. / 98, 24. / 98, 18. / 98, 16. / 98, 12. / 98});
    // 16·1 + 12·2 + 24·3 + 18·4 + 16·5 + 12·6 = 336.
    EXPECT_NEAR(r.ExpectedSetting, 336. / 98, 1e-12);
    // 16·97 + 12·98 + 24·100 + 18·104 + 16·107 + 12·112 = 10056.
    EXPECT_NEAR(r.ExpectedPayoutRatio, 10056. / 98, 1e-11);
    // Per setting, the coins per 1000 games are -90, -60, 0, 120, 210 and 360. Weighted by 16, 12,
    // 24, 18, 16, 12 they sum to 7680.
    EXPECT_NEAR(r.ExpectedCoinsPer1000Games, 7680. / 98, 1e-9);
    // Setting 3 has the largest share, 24/98. The return value is 1-based.
    EXPECT_EQ(r.MostLikelySetting(), 3);
    ASSERT_EQ(r.Elements.size(), 2U);
    // The observed denominator is trials over count: 2 / 1 = 2. With a count of 0 there is no
    // denominator.
    EXPECT_EQ(r.Elements[0].ObservedDenominator(), 2.0);
    EXPECT_EQ(r.Elements[1].ObservedDenominator(), std::nullopt);
}

// A frequent role seen at setting 3's rate over a long session: the estimate settles on setting 3,
// and the log likelihoods (about -30,000 and -300,000) neither underflow nor overflow.
TEST(SettingEstimate, StrongSignalPicksTheRightSetting) {
    const TRates rates{7.0, 6.8, 6.6, 6.4, 6.2, 6.0};
    for (const std::int64_t games : {std::int64_t{100000}, std::int64_t{1000000}}) {
        SCOPED_TRACE(games);
        // The count closest to setting 3's rate: 100000 / 6.6 = 15151.5, which rounds to 15152.
        const auto count = static_cast<std::int64_t>(std::llround(static_cast<double>(games) / rates[2]));
        const TSettingEstimateResult r = EstimateSettings(Table({rates}), TObs{{count, games}}, Ratios);
        for (const double p : r.Probability)
            EXPECT_TRUE(std::isfinite(p));
        EXPECT_GT(r.Probability[2], 0.99);
        EXPECT_EQ(r.MostLikelySetting(), 3);
        // Setting 3's payout ratio in Ratios is exactly 100.
        EXPECT_NEAR(r.ExpectedPayoutRatio, 100.0, 0.1);
    }
}

// Elements that cannot be weighed are listed as not used and change nothing.
TEST(SettingEstimate, UnusableElementsAreLeftOut) {
    const TRates good{2, 4, 2, 4, 2, 4};
    struct TCase {
        const char* Name;
        TSettingEstimateElement Element;
        TSettingEstimateObservation Observed;
    };
    const auto element = [](std::int32_t source, const TRates& x) {
        return TSettingEstimateElement{QStringLiteral("bad"), source, sebTotalGames, x};
    };
    // Each case breaks one condition for weighing an element: trials above zero, count within
    // 0..trials, every rate finite and above 1, or a source other than sesNone.
    const std::vector<TCase> cases{
        {"no trials", element(sesBonusCounter1, good), {0, 0}},
        {"negative trials (ratio base none)", element(sesBonusCounter1, good), {0, -1}},
        {"count above trials", element(sesBonusCounter1, good), {5, 4}},
        {"negative count", element(sesBonusCounter1, good), {-1, 10}},
        {"a rate of 1", element(sesBonusCounter1, {2, 4, 1, 4, 2, 4}), {1, 10}},
        {"a rate below 1", element(sesBonusCounter1, {2, 4, 0.5, 4, 2, 4}), {1, 10}},
        {"a rate missing", element(sesBonusCounter1, {2, 4, 0, 4, 2, 4}), {1, 10}},
        {"a rate not a number", element(sesBonusCounter1, {2, 4, std::nan(""), 4, 2, 4}), {1, 10}},
        {"no source", element(sesNone, good), {1, 10}},
    };
    // Baseline with only the good element. Adding an unusable second element must reproduce it
    // exactly.
    const TSettingEstimateResult alone = EstimateSettings(Table({good}), TObs{{1, 2}}, Ratios);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSettingEstimateTable t = Table({good, good});
        t.Elements[1] = c.Element;
        const TSettingEstimateResult r = EstimateSettings(t, TObs{{1, 2}, c.Observed}, Ratios);
        EXPECT_EQ(r.UsedElementCount, 1);
        ASSERT_EQ(r.Elements.size(), 2U);
        EXPECT_TRUE(r.Elements[0].Used);
        EXPECT_FALSE(r.Elements[1].Used);
        // Even an unused element reports the observation it was given.
        EXPECT_EQ(r.Elements[1].Observed.Count, c.Observed.Count);
        ExpectProbabilities(r, alone.Probability);
    }
}

// Posterior with weights = weights x posterior without them, normalised; a setting of weight 0
// stays at 0 even when the data point at it.
TEST(SettingEstimate, PriorWeightsShiftTheResultAsBayesRuleSays) {
    const TRates rates{2, 4, 2, 4, 2, 4};
    const TObs observed{{1, 2}};
    const TSettingEstimateResult flat = EstimateSettings(Table({rates}), observed, Ratios);
    // The first weight set zeroes setting 4. The second puts nearly all weight on setting 6.
    for (const TRates& w : {TRates{1, 2, 3, 0, 1, 1}, TRates{0.1, 0.1, 0.1, 0.1, 0.1, 5}}) {
        const TSettingEstimateResult r = EstimateSettings(Table({rates}, w), observed, Ratios);
        double sum = 0;
        for (std::size_t s = 0; s < w.size(); ++s)
            sum += w[s] * flat.Probability[s];
        for (std::size_t s = 0; s < w.size(); ++s)
            EXPECT_NEAR(r.Probability[s], w[s] * flat.Probability[s] / sum, 1e-12);
    }

    const TRates strong{7.0, 6.8, 6.6, 6.4, 6.2, 6.0};
    // The data point hard at setting 3 (about 1 in 6.6), but its weight is 0. The result must
    // still be finite and sum to 1 when the rest of the mass comes only from much smaller
    // likelihoods.
    const TSettingEstimateResult zero =
        EstimateSettings(Table({strong}, {1, 1, 0, 1, 1, 1}), TObs{{15152, 100000}}, Ratios);
    EXPECT_EQ(zero.Probability[2], 0.0);
    double sum = 0;
    for (const double p : zero.Probability) {
        EXPECT_TRUE(std::isfinite(p));
        sum += p;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
}

// Counts and trials come from the counters each source names.
TEST(SettingEstimate, ObservationsFollowTheSources) {
    TXMLMachineConfigSetting config;
    auto& counters = config.BonusCounter.CounterSetting;
    // Counter 1 is counted over normal games (900). Counter 2 has no ratio base, which shows as
    // trials -1.
    counters[0].RatioCalcBaseIndex = rbiNormalGames;
    counters[1].RatioCalcBaseIndex = rbiNoRatio;
    // Counters 1 and 3 add up into combined ratio 1, giving 3 + 1 = 4 over all-start games (1200).
    // Counter 2 alone feeds combined ratio 2 over total games (1000).
    counters[0].BonusRatioCalc1AddingUpItem = counters[2].BonusRatioCalc1AddingUpItem = true;
    counters[1].BonusRatioCalc2AddingUpItem = true;
    config.BonusCounter.BonusRatioCalc1_CalcBaseIndex = rbiAllStartGames;
    config.BonusCounter.BonusRatioCalc2_CalcBaseIndex = rbiTotalGames;
    TGamesValue games;
    games.Total_AllStartGames = 1200;
    games.Total_TotalGames = 1000;
    games.ModeTotal_Normal = 900;
    TBonusValue bonus;
    bonus.BonusCount = {3, 2, 1, 0, 0, 0, 7, 7};

    struct TCase {
        const char* Name;
        std::int32_t Source;
        std::int32_t BaseType;
        TSettingEstimateObservation Expected;
    };
    // sebTotalGames replaces the counter's own base with total games. Sources are offsets from the
    // first bonus, combined or sub counter.
    const std::vector<TCase> cases{
        {"bonus counter, own base", sesBonusCounter1, sebOwnRatioBase, {3, 900}},
        {"bonus counter, total games", sesBonusCounter1, sebTotalGames, {3, 1000}},
        {"bonus counter without ratio", sesBonusCounter1 + 1, sebOwnRatioBase, {2, -1}},
        {"combined ratio 1", sesCombinedRatio1, sebOwnRatioBase, {4, 1200}},
        {"combined ratio 2", sesCombinedRatio1 + 1, sebOwnRatioBase, {2, 1000}},
        {"sub counter 3, own base", sesSubCounter1 + 2, sebOwnRatioBase, {40, 800}},
        {"sub counter 3, total games", sesSubCounter1 + 2, sebTotalGames, {40, 1000}},
        {"sub counter without ratio", sesSubCounter1 + 3, sebOwnRatioBase, {5, -1}},
        {"sub counter that is not there", sesSubCounter1 + 4, sebTotalGames, {0, 0}},
    };
    // Sub counter 3 (index 2) has 40 in 800. Sub counter 4 has a count but no base, which shows as
    // trials -1. Any other index is absent, which shows as {0, 0}.
    const TSubCounterSource subCounters = [](int index) -> std::optional<TSubCounterObservation> {
        if (index == 2)
            return TSubCounterObservation{40, 800};
        if (index == 3)
            return TSubCounterObservation{5, std::nullopt};
        return std::nullopt;
    };
    // Element i of the configuration reads the source and base of case i, so observed[i] lines up
    // with cases[i].
    config.SettingEstimate.ElementCount = static_cast<std::int32_t>(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        config.SettingEstimate.Elements[i].Source = cases[i].Source;
        config.SettingEstimate.Elements[i].BaseType = cases[i].BaseType;
    }
    const std::vector<TSettingEstimateObservation> observed =
        SettingEstimateObservations(config, games, bonus, subCounters);
    ASSERT_EQ(observed.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_EQ(observed[i].Count, cases[i].Expected.Count);
        EXPECT_EQ(observed[i].Trials, cases[i].Expected.Trials);
    }

    // Without a source of sub counter values, sub counter elements have nothing to weigh.
    const std::vector<TSettingEstimateObservation> unset =
        SettingEstimateObservations(config, games, bonus, {});
    // Element 5 is sub counter 3, which gave 800 trials above when a source was present.
    EXPECT_EQ(unset[5].Trials, 0);
}

// The fixture uses one element on bonus counter 1: 1 in 4 at settings 1 to 3 and 1 in 2 at
// settings 4 to 6. The fixture registers itself as a listener, and Told counts each change
// notification.
class SettingEstimateModelTest : public BonusEngineTest, public TSettingEstimateListener {
protected:
    SettingEstimateModelTest() {
        Config.SettingEstimate = Table({{4, 4, 4, 2, 2, 2}});
        Config.SettingEstimate.Elements[0].Source = sesBonusCounter1;
        Apply();
        Model.AddListener(this);
    }
    // Unregisters in the destructor body, while Model is still a live member.
    ~SettingEstimateModelTest() override { Model.RemoveListener(this); }
    void OnSettingEstimateChanged() override { ++Told; }

    TSettingEstimateModel Model{Engine};
    int Told = 0;
};

// The live estimate follows the games and the BIG counted on bonus counter 1.
TEST_F(SettingEstimateModelTest, FollowsGamesAndBonuses) {
    ASSERT_TRUE(Model.HasTable());
    EXPECT_NEAR(Model.Result().Probability[0], 1. / 6, 1e-12);

    TBonusSession session;
    session.Games(3);
    Play(session);
    EXPECT_GE(Told, 3);
    // Three games without BIG: (3/4)^3 against (1/2)^3.
    EXPECT_NEAR(Model.Result().Probability[0], 27. / (3 * 27 + 3 * 8), 1e-12);

    // One BIG pulse on and off, then a game, so bonus counter 1 reaches 1.
    session.On(BonusPins::BIG).Off(BonusPins::BIG).Games(1);
    Play(session);
    ASSERT_EQ(BonusValue().BonusCount[0], 1);
    const TSettingEstimateObservation seen = Model.Result().Elements.at(0).Observed;
    EXPECT_EQ(seen.Count, 1);
    // The table uses sebTotalGames, so trials equal the engine's total games.
    EXPECT_EQ(seen.Trials, Engine.Values().GamesValue.Total_TotalGames);
}

// A data reset, a load or a hand change renews the counters as a whole; the estimate goes along.
TEST_F(SettingEstimateModelTest, FollowsTheCountersWhenRenewedAsAWhole) {
    // Five BIG in ten games: settings 1 to 3 get (1/4)^5 (3/4)^5 = 243/4^10, and settings 4 to 6
    // get (1/2)^10 = 1024/4^10. Setting 6 therefore comes out above setting 1.
    TCounterValuesChange change;
    change.Total_TotalGames = 10;
    change.BonusCount[0] = 5;
    Engine.ChangeCounterValues(change);
    EXPECT_EQ(Model.Result().Elements.at(0).Observed.Count, 5);
    EXPECT_GT(Model.Result().Probability[5], Model.Result().Probability[0]);

    // After the reset there are zero trials, so the element drops out and the estimate returns to
    // the flat prior.
    ASSERT_TRUE(Engine.DataReset(TResetQuestion::WithoutQuestion));
    EXPECT_EQ(Model.Result().UsedElementCount, 0);
    EXPECT_NEAR(Model.Result().Probability[5], 1. / 6, 1e-12);
}

} // namespace
