/*
 * Table-driven tests of the sub counter: single steps for each counting method, value clamping,
 * payout-triggered automatic counts, derived sum and point counters, key and selection handling,
 * ratio and mode text, and how sounds combine. Each test builds a TRecordingSubCounter, whose
 * Setup starts from the counter's current setting with all three sound switches on. Sounds can
 * therefore be checked either from the recorded list or from the sound type a step returns. Payout
 * tests feed the result of CountUpTrigger_PayoutCount straight into GamesCountUp_AutoCount, so one
 * call pair models a settled payout plus the following game start.
 */
#include "subcountertestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using Sct = TSubCounterTriggerType;
using Se = TSEPlayType;

// The single operation a TStepCase performs. GameStart goes through the per-game automatic step
// rather than a direct counter call.
enum class TStep { Up, Down, Clear, ButtonUp, ButtonDown, GameStart };

// One case holds a setting adjustment, the starting value and running flag, the step, and then the
// expected value, running flag and sound. An empty Sound means no sound is expected.
struct TStepCase {
    std::string Name;
    Sct Type;
    std::function<void(TSubCounterSetting_NEW_v2&)> Adjust;
    std::int32_t StartValue;
    bool StartRunning;
    TStep Step;
    std::int32_t Value;
    bool Running;
    std::optional<Se> Sound;
};

void NoChange(TSubCounterSetting_NEW_v2&) {}

class SubCounterStep : public ::testing::TestWithParam<TStepCase> {};

// Direct steps return the sound they ask for, which is checked through SoundOf. The game-start
// step plays through the sound sink instead, so it is checked on the recorded list, which must
// hold exactly one sound or none.
TEST_P(SubCounterStep, TakesTheStepAndAsksForItsSound) {
    const TStepCase& c = GetParam();
    TRecordingSubCounter r;
    r.Setup(0, c.Type, c.Adjust);
    r.Counter.SetNewCounterStatus(0, {c.StartValue, c.StartRunning});
    // GameStart returns nothing, so asked stays None on that path.
    TSubCounterPlaySEType asked = TSubCounterPlaySEType::scpseNone;
    switch (c.Step) {
    case TStep::Up:
        asked = r.Counter.CountUp(0);
        break;
    case TStep::Down:
        asked = r.Counter.CountDown(0);
        break;
    case TStep::Clear:
        asked = r.Counter.Clear(0);
        break;
    case TStep::ButtonUp:
        asked = r.Counter.ButtonUp(0);
        break;
    case TStep::ButtonDown:
        asked = r.Counter.ButtonDown(0);
        break;
    case TStep::GameStart:
        // No payout sound is passed in, so anything recorded comes from the game step alone.
        r.Counter.GamesCountUp_AutoCount(TSubCounterPlaySEType::scpseNone);
        break;
    }
    if (c.Step != TStep::GameStart) {
        if (c.Sound) {
            EXPECT_EQ(TSubCounter::SoundOf(asked), *c.Sound);
        } else {
            EXPECT_EQ(asked, TSubCounterPlaySEType::scpseNone);
        }
    } else {
        ASSERT_EQ(r.Sounds.size(), c.Sound ? 1u : 0u);
        if (c.Sound) {
            EXPECT_EQ(r.Sounds.front(), *c.Sound);
        }
    }
    EXPECT_EQ(r.Counter.GetNowCounterValue(0), c.Value);
    EXPECT_EQ(r.Counter.AutoCountEnabled(0), c.Running);
}

// Setting adjustments shared by the cases below. Each one changes only the fields it names.
const auto AllowMinus = [](TSubCounterSetting_NEW_v2& s) { s.Manual_EnableMinusValue = true; };
const auto Limit16 = [](TSubCounterSetting_NEW_v2& s) { s.AutoCountUp_MaxValue = 16; };
const auto Limit16Reset = [](TSubCounterSetting_NEW_v2& s) {
    s.AutoCountUp_MaxValue = 16;
    s.AutoCountUp_MaxToReset = true;
};
// Start value 10 with the count waiting for the next game. The button case below shows that a
// start then sets 11, one above the start value.
const auto Start10NextGame = [](TSubCounterSetting_NEW_v2& s) {
    s.AutoCountDown_StartValue = 10;
    s.AutoCountDown_CountStartInNextGame = true;
};
const auto ChangeSoundOff = [](TSubCounterSetting_NEW_v2& s) { s.SE_Enable_ValueIncDec = false; };

// Manual counters span 0 to 9999, or -9999 to 9999 with negatives allowed. A step that would leave
// that range keeps the value and asks for no sound. Automatic up counters move only while running.
// Reaching the limit counts as a change, while going past it ends the count, either at the limit
// or reset to 0, with the end sound. A button start sets an up counter to 0, and the up button on
// a sum counter does nothing.
INSTANTIATE_TEST_SUITE_P(
    Steps, SubCounterStep,
    ::testing::Values(
        TStepCase{"ManualUpBelowTop", Sct::scttManual, NoChange, 9998, false, TStep::Up, 9999, false,
                  Se::SEPlayCountUpDonw},
        TStepCase{"ManualAtTopStays", Sct::scttManual, NoChange, 9999, false, TStep::Up, 9999, false, {}},
        TStepCase{"ManualAtZeroStaysWithoutNegatives",
                  Sct::scttManual,
                  NoChange,
                  0,
                  false,
                  TStep::Down,
                  0,
                  false,
                  {}},
        TStepCase{"ManualGoesBelowZeroWithNegatives", Sct::scttManual, AllowMinus, 0, false, TStep::Down, -1,
                  false, Se::SEPlayCountUpDonw},
        TStepCase{"ManualStopsAtMinus9999",
                  Sct::scttManual,
                  AllowMinus,
                  -9999,
                  false,
                  TStep::Down,
                  -9999,
                  false,
                  {}},
        TStepCase{
            "ChangeSoundSwitchedOff", Sct::scttManual, ChangeSoundOff, 3, false, TStep::Up, 4, false, {}},
        TStepCase{"PayoutAtZeroStays", Sct::scttPayoutCount, NoChange, 0, false, TStep::Down, 0, false, {}},
        TStepCase{
            "PayoutAtTopStays", Sct::scttPayoutCount, NoChange, 9999, false, TStep::Up, 9999, false, {}},
        TStepCase{"ClearAsksForTheEndSound", Sct::scttManual, NoChange, 7, false, TStep::Clear, 0, false,
                  Se::SEPlayCountEnd},
        TStepCase{"AutoUpIdleDoesNotCount", Sct::scttAutoCountUp, Limit16, 3, false, TStep::Up, 3, false, {}},
        TStepCase{"AutoUpReachesItsLimit", Sct::scttAutoCountUp, Limit16, 15, true, TStep::Up, 16, true,
                  Se::SEPlayCountUpDonw},
        TStepCase{"AutoUpPassingTheLimitEndsAtIt", Sct::scttAutoCountUp, Limit16, 16, true, TStep::Up, 16,
                  false, Se::SEPlayCountEnd},
        TStepCase{"AutoUpPassingTheLimitResets", Sct::scttAutoCountUp, Limit16Reset, 16, true, TStep::Up, 0,
                  false, Se::SEPlayCountEnd},
        TStepCase{"AutoDownStepsDown", Sct::scttAutoCountDown, NoChange, 5, true, TStep::Down, 4, true,
                  Se::SEPlayCountUpDonw},
        TStepCase{"AutoDownEndsAtZero", Sct::scttAutoCountDown, NoChange, 1, true, TStep::Down, 0, false,
                  Se::SEPlayCountEnd},
        TStepCase{"ButtonStartsAutoUpAtZero", Sct::scttAutoCountUp, NoChange, 9, false, TStep::ButtonUp, 0,
                  true, Se::SEPlayCountStart},
        TStepCase{"ButtonStartsAutoDownOneAboveWhenWaitingForNextGame", Sct::scttAutoCountDown,
                  Start10NextGame, 0, false, TStep::ButtonUp, 11, true, Se::SEPlayCountStart},
        TStepCase{"ButtonStopsAutoCount", Sct::scttAutoCountDown, NoChange, 6, true, TStep::ButtonDown, 0,
                  false, Se::SEPlayCountEnd},
        TStepCase{"ButtonOnSumCounterDoesNothing",
                  Sct::scttCounterValueSum,
                  NoChange,
                  0,
                  false,
                  TStep::ButtonUp,
                  0,
                  false,
                  {}},
        TStepCase{"GameStartStepsRunningAutoUp", Sct::scttAutoCountUp, NoChange, 4, true, TStep::GameStart, 5,
                  true, Se::SEPlayCountUpDonw}),
    [](const auto& info) { return info.param.Name; });

// A counting method, the negative-value switch, the value written and the value expected back.
struct TClampCase {
    Sct Type;
    bool Minus;
    std::int32_t Set;
    std::int32_t Expected;
};

// Manual values clamp to 0..9999, or down to -9999 with negatives on. Payout counters clamp at
// 9999, and an automatic up counter keeps 42 unchanged. Counter 3 is used so the index is neither
// 0 nor out of range.
TEST(SubCounter, SettingAValueClampsItToTheMethodsRange) {
    const TClampCase cases[] = {
        {Sct::scttManual, false, 12000, 9999},      {Sct::scttManual, false, -5, 0},
        {Sct::scttManual, true, -12000, -9999},     {Sct::scttManual, true, -5, -5},
        {Sct::scttPayoutCount, false, 10000, 9999}, {Sct::scttAutoCountUp, false, 42, 42},
    };
    for (const TClampCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.Type) << " minus " << c.Minus << " set " << c.Set);
        TRecordingSubCounter r;
        r.Setup(2, c.Type, [&](TSubCounterSetting_NEW_v2& s) { s.Manual_EnableMinusValue = c.Minus; });
        r.Counter.SetNewCounterValue(2, c.Set);
        EXPECT_EQ(r.Counter.GetNowCounterValue(2), c.Expected);
    }
}

// Indexes 8 and -1 both fall outside the counters and resolve to index 0, so 12 written at 8 reads
// back at 0 and at -1.
TEST(SubCounter, IndexOutsideTheCountersReadsAndWritesCounterOne) {
    TRecordingSubCounter r;
    r.Counter.SetNewCounterValue(8, 12);
    EXPECT_EQ(r.Counter.GetNowCounterValue(0), 12);
    EXPECT_EQ(r.Counter.GetNowCounterValue(-1), 12);
}

// An automatic up counter started by a 15-coin payout counts the games after it and ends once.
TEST(SubCounter, AutoUpStartedByPayoutEndsAtItsLimitWithOneEndSound) {
    // A payout of 15 at game 10 meets the trigger, so the count starts and the game step makes it
    // 1. Games 11 onward raise it by one each, reaching the limit of 16 at game 25. The next game
    // ends the count, at 16 or reset to 0, and the end sound is recorded once although games run
    // on to 39.
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset at the limit" : "stay at the limit");
        TRecordingSubCounter r;
        r.Setup(0, Sct::scttAutoCountUp, [&](TSubCounterSetting_NEW_v2& s) {
            s.AutoCountUp_TriggerValue = 15;
            s.AutoCountUp_MaxValue = 16;
            s.AutoCountUp_MaxToReset = reset;
        });
        // The payout game is row 10; the next game starts at once.
        r.Counter.GamesCountUp_AutoCount(r.Counter.CountUpTrigger_PayoutCount(10, 10, false, 15, 0));
        EXPECT_EQ(r.Counter.GetNowCounterValue(0), 1);
        EXPECT_TRUE(r.Counter.AutoCountEnabled(0));
        for (int game = 11; game < 40; ++game)
            r.Counter.GamesCountUp_AutoCount(r.Counter.CountUpTrigger_PayoutCount(game, game, false, 0, 0));
        EXPECT_EQ(r.Counter.GetNowCounterValue(0), reset ? 0 : 16);
        EXPECT_FALSE(r.Counter.AutoCountEnabled(0));
        EXPECT_EQ(std::count(r.Sounds.begin(), r.Sounds.end(), Se::SEPlayCountEnd), 1);
        // The first recorded sound is the start sound from the payout game.
        EXPECT_EQ(r.Sounds.front(), Se::SEPlayCountStart);
    }
}

// Counter 2 counts payouts of at least 8, except in games started during BIG. A BIG flag blocks a
// payout of 8, while REG or no flag lets it count, and 7 is below the trigger. A counted payout
// returns the change sound, and an uncounted one returns None.
TEST(SubCounter, PayoutCounterSkipsGamesThatStartedDuringAnExcludedSignal) {
    struct TCase {
        std::uint16_t Flags;
        std::int32_t Payout;
        std::int32_t Expected;
    };
    const TCase cases[] = {{SignalBit_BIG, 8, 0}, {SignalBit_REG, 8, 1}, {0, 8, 1}, {0, 7, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.Flags << " payout " << c.Payout);
        TRecordingSubCounter r;
        r.Setup(1, Sct::scttPayoutCount, [](TSubCounterSetting_NEW_v2& s) {
            s.PayoutCount_TriggerValue = 8;
            s.PayoutCount_ExceptBonusMode_BIG = true;
        });
        const TSubCounterPlaySEType sound =
            r.Counter.CountUpTrigger_PayoutCount(3, 3, false, c.Payout, c.Flags);
        EXPECT_EQ(r.Counter.GetNowCounterValue(1), c.Expected);
        EXPECT_EQ(sound,
                  c.Expected ? TSubCounterPlaySEType::scpseCountUpDown : TSubCounterPlaySEType::scpseNone);
    }
}

// The payout settled at row 10 but is reported at game 12, and it starts both automatic counters
// with the start sound. Without the fix flag, the counters act as if two games had passed: up
// reads 2, and down reads 16 − 2 = 14. With the flag they count one game, reading 1 and 15.
TEST(SubCounter, LateTriggerCountsTheGamesPlayedSinceThePayoutGame) {
    for (const bool fix : {false, true}) {
        SCOPED_TRACE(fix ? "fix games count" : "no fix");
        TRecordingSubCounter r;
        r.Setup(0, Sct::scttAutoCountUp,
                [](TSubCounterSetting_NEW_v2& s) { s.AutoCountUp_TriggerValue = 10; });
        r.Setup(1, Sct::scttAutoCountDown, [](TSubCounterSetting_NEW_v2& s) {
            s.AutoCountDown_TriggerValue = 10;
            s.AutoCountDown_StartValue = 16;
        });
        EXPECT_EQ(r.Counter.CountUpTrigger_PayoutCount(12, 10, fix, 10, 0),
                  TSubCounterPlaySEType::scpseAutoCountStart);
        EXPECT_EQ(r.Counter.GetNowCounterValue(0), fix ? 1 : 2);
        EXPECT_EQ(r.Counter.GetNowCounterValue(1), fix ? 15 : 14);
    }
}

// After a payout the up and down counts of one game add up to the start value: the game that
// starts with the settlement is the first counted.
TEST(SubCounter, AutoDownShowsTheGamesLeftIncludingTheRunningGame) {
    struct TCase {
        bool NextGame;
        bool Late;
        std::int32_t FirstGame;
    };
    // With a start value of 16, the first counted game shows 15, or 16 when the count waits for
    // the next game. A late report (game 6 for payout row 5, with the flag set) gives the same
    // first value as an on-time one.
    const TCase cases[] = {{false, false, 15}, {true, false, 16}, {false, true, 15}, {true, true, 16}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "next game " << c.NextGame << " late " << c.Late);
        TRecordingSubCounter r;
        r.Setup(0, Sct::scttAutoCountDown, [&](TSubCounterSetting_NEW_v2& s) {
            s.AutoCountDown_TriggerValue = 3;
            s.AutoCountDown_StartValue = 16;
            s.AutoCountDown_CountStartInNextGame = c.NextGame;
        });
        // The late case reports one game after the payout row.
        const std::int32_t now = c.Late ? 6 : 5;
        r.Counter.GamesCountUp_AutoCount(r.Counter.CountUpTrigger_PayoutCount(now, 5, c.Late, 3, 0));
        EXPECT_EQ(r.Counter.GetNowCounterValue(0), c.FirstGame);
        EXPECT_TRUE(r.Counter.AutoCountEnabled(0));
    }
}

// Two qualifying payouts in consecutive games. With NoReWrite off, the second payout restarts the
// count, so one game later it reads 1. With it on, the running count goes on to 2. The up mouse
// button then restarts the count at 0 only when NoReWrite is off.
TEST(SubCounter, NoReWriteKeepsARunningCountFromRestarting) {
    for (const bool noReWrite : {false, true}) {
        TRecordingSubCounter r;
        r.Setup(0, Sct::scttAutoCountUp, [&](TSubCounterSetting_NEW_v2& s) {
            s.AutoCountUp_TriggerValue = 2;
            s.AutoCountUp_NoReWrite = noReWrite;
        });
        r.Counter.GamesCountUp_AutoCount(r.Counter.CountUpTrigger_PayoutCount(1, 1, false, 2, 0));
        r.Counter.GamesCountUp_AutoCount(r.Counter.CountUpTrigger_PayoutCount(2, 2, false, 2, 0));
        EXPECT_EQ(r.Counter.GetNowCounterValue(0), noReWrite ? 2 : 1);
        r.Counter.MouseButton(0, TSubCounterMouseButton::Up);
        EXPECT_EQ(r.Counter.GetNowCounterValue(0), noReWrite ? 2 : 0);
    }
}

// Counters 1 and 2 hold 3 and 5, and counter 3 is automatic up, started and stepped once to 1. Sum
// counter 4 asks for counters 1–4, but its setting drops counters 3 and 4, giving 3 + 5 = 8. Point
// counter 5's stored weight for counter 3 becomes 0, and counters 3–5 add nothing, so 2·3 + (−1)·5
// = 1.
TEST(SubCounter, SumAndPointCountersIgnoreThemselvesAndAutomaticCounters) {
    TRecordingSubCounter r;
    r.Setup(0, Sct::scttManual);
    r.Setup(1, Sct::scttPayoutCount);
    r.Setup(2, Sct::scttAutoCountUp);
    r.Counter.SetNewCounterValue(0, 3);
    r.Counter.SetNewCounterValue(1, 5);
    r.Counter.ButtonUp(2);
    r.Counter.GamesCountUp_AutoCount(TSubCounterPlaySEType::scpseNone);
    ASSERT_EQ(r.Counter.GetNowCounterValue(2), 1);
    r.Setup(3, Sct::scttCounterValueSum, [](TSubCounterSetting_NEW_v2& s) {
        s.CounterValueSum_CalcTargetCounter = {true, true, true, true, false, false, false, false};
    });
    r.Setup(4, Sct::scttPointMagSum, [](TSubCounterSetting_NEW_v2& s) {
        s.PointMagSum_CounterPointMag = {2, -1, 10, 10, 10, 0, 0, 0};
    });
    EXPECT_EQ(r.Counter.GetNowCounterValue(3), 8);
    EXPECT_EQ(r.Counter.GetNowCounterValue(4), 1);
    EXPECT_FALSE(r.Counter.Setting(3).CounterValueSum_CalcTargetCounter[2]);
    EXPECT_FALSE(r.Counter.Setting(3).CounterValueSum_CalcTargetCounter[3]);
    EXPECT_EQ(r.Counter.Setting(4).PointMagSum_CounterPointMag[2], 0);

    // Every change of a target carries through.
    r.Counter.CountUp(0);
    EXPECT_EQ(r.Counter.GetNowCounterValue(3), 9);
    EXPECT_EQ(r.Counter.GetNowCounterValue(4), 3);
}

// One key is bound to counter 1 up, counter 3 down and counter 4 up. Releasing uppercase Q still
// matches it: counters 1 and 3 move, counter 4 starts, and only the start sound plays.
TEST(SubCounter, KeyAssignedToTwoCountersActsOnBothWithOneSound) {
    TRecordingSubCounter r;
    TKeyBoardKeyAssign keys;
    keys.Keys[0] = SubCounterKeyIndexOf(QLatin1Char('q')); // counter 1 up
    keys.Keys[5] = SubCounterKeyIndexOf(QLatin1Char('q')); // counter 3 down
    keys.Keys[6] = SubCounterKeyIndexOf(QLatin1Char('q')); // counter 4 up
    r.Counter.ApplyOperationSetting({}, keys, {});
    r.Setup(0, Sct::scttManual);
    r.Setup(2, Sct::scttManual);
    r.Setup(3, Sct::scttAutoCountUp);
    r.Counter.SetNewCounterValue(2, 4);
    // Drops sounds recorded during setup, so only the key's sound is checked.
    r.Sounds.clear();
    r.Counter.KeyReleased(QLatin1Char('Q'));
    EXPECT_EQ(r.Counter.GetNowCounterValue(0), 1);
    EXPECT_EQ(r.Counter.GetNowCounterValue(2), 3);
    EXPECT_TRUE(r.Counter.AutoCountEnabled(3));
    // The start wins over the change sounds.
    EXPECT_EQ(r.Sounds, std::vector<Se>{Se::SEPlayCountStart});
}

// Down then right reaches index 5. Two releases of 'a', one of 'z' and one of the unbound '%'
// leave the value at 1 with three sounds, which fits 'a' counting up, 'z' counting down and '%'
// doing nothing.
TEST(SubCounter, SelectedCounterKeysActOnTheSelection) {
    TRecordingSubCounter r;
    r.Setup(5, Sct::scttManual);
    r.Counter.MoveSelection(TSubCounterMove::Down);
    r.Counter.MoveSelection(TSubCounterMove::Right);
    ASSERT_EQ(r.Counter.SelectedIndex(), 5);
    r.Counter.KeyReleased(QLatin1Char('a'));
    r.Counter.KeyReleased(QLatin1Char('a'));
    r.Counter.KeyReleased(QLatin1Char('z'));
    r.Counter.KeyReleased(QLatin1Char('%'));
    EXPECT_EQ(r.Counter.GetNowCounterValue(5), 1);
    EXPECT_EQ(r.Sounds.size(), 3u);
}

// The moves follow a grid of two rows of four: index 1 moves down to 5 and 5 moves up to 1. At the
// edges (3 right, 4 left, 0 up, 6 down) the selection stays put, and Next and Previous stop at 7
// and 0. A move that changes the selection plays one sound, and one that does not plays none.
TEST(SubCounter, SelectionMovesWithinTheGridWithoutWrapping) {
    struct TCase {
        int From;
        TSubCounterMove Move;
        int To;
    };
    using M = TSubCounterMove;
    const TCase cases[] = {{3, M::Right, 3}, {4, M::Left, 4},     {1, M::Down, 5},  {5, M::Up, 1},
                           {0, M::Up, 0},    {6, M::Down, 6},     {3, M::Next, 4},  {4, M::Previous, 3},
                           {7, M::Next, 7},  {0, M::Previous, 0}, {2, M::Right, 3}, {2, M::Left, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.From << " move " << static_cast<int>(c.Move));
        TRecordingSubCounter r;
        r.Counter.ApplyOperationSetting({true, false}, {}, {});
        r.Counter.SelectByMouse(c.From);
        // Removes any sound from the mouse selection, so only the move's sound is counted.
        r.Sounds.clear();
        const bool moved = r.Counter.MoveSelection(c.Move);
        EXPECT_EQ(r.Counter.SelectedIndex(), c.To);
        EXPECT_EQ(moved, c.From != c.To);
        EXPECT_EQ(r.Sounds.size(), moved ? 1u : 0u);
    }
}

// Two clicks on counter 7 give one sound with the second switch on and none with it off, so
// clicking the already selected counter is silent.
TEST(SubCounter, MouseSelectionPlaysTheCursorSoundOnlyWhenSwitchedOn) {
    for (const bool on : {false, true}) {
        TRecordingSubCounter r;
        r.Counter.ApplyOperationSetting({false, on}, {}, {});
        r.Counter.SelectByMouse(6);
        r.Counter.SelectByMouse(6);
        EXPECT_EQ(r.Counter.SelectedIndex(), 6);
        EXPECT_EQ(r.Sounds.size(), on ? 1u : 0u);
    }
}

// Base 0 yields no ratio: −2000 and dashes. A count of zero yields −1000 and 1/---.-. Otherwise
// the ratio is the chosen total divided by the count: base 1 gives 300/4 = 75, base 2 gives 250/3
// ≈ 83.33, base 5 gives 48/4 = 12, and base 8 gives 200/4 = 50. The text shows two decimals.
TEST(SubCounter, RatioDividesTheChosenGamesTotal) {
    TGamesValue games;
    games.Total_AllStartGames = 300;
    games.Total_TotalGames = 250;
    games.ModeTotal_BonusBIG = 48;
    games.ModeTotal_Normal = 200;
    struct TCase {
        int Base;
        std::int32_t Value;
        float Ratio;
        QString Text;
    };
    const TCase cases[] = {
        {0, 4, -2000.0f, QStringLiteral("------")}, {1, 0, -1000.0f, QStringLiteral("1/---.-")},
        {1, 4, 75.0f, QStringLiteral("1/75.00")},   {2, 3, 250.0f / 3.0f, QStringLiteral("1/83.33")},
        {5, 4, 12.0f, QStringLiteral("1/12.00")},   {8, 4, 50.0f, QStringLiteral("1/50.00")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.Base << " value " << c.Value);
        TRecordingSubCounter r;
        r.Counter.SetGamesSource([&] { return games; });
        r.Setup(0, Sct::scttManual, [&](TSubCounterSetting_NEW_v2& s) {
            s.CounterRatioCalcBaseType = static_cast<TSubCounterRatioCalcBaseType>(c.Base);
        });
        r.Counter.SetNewCounterValue(0, c.Value);
        EXPECT_FLOAT_EQ(r.Counter.RatioValue(0), c.Ratio);
        EXPECT_EQ(r.Counter.RatioText(0), c.Text);
    }
}

// The mode text joins a short method tag with the trigger value where the method has one. Counter
// 4 is never set up and reads as manual.
TEST(SubCounter, ModeTextNamesTheMethodAndItsTrigger) {
    TRecordingSubCounter r;
    r.Setup(0, Sct::scttPayoutCount, [](TSubCounterSetting_NEW_v2& s) { s.PayoutCount_TriggerValue = 15; });
    r.Setup(1, Sct::scttAutoCountDown,
            [](TSubCounterSetting_NEW_v2& s) { s.AutoCountDown_TriggerValue = 3; });
    r.Setup(2, Sct::scttPointMagSum);
    EXPECT_EQ(r.Counter.ModeText(0), QStringLiteral("払出15"));
    EXPECT_EQ(r.Counter.ModeText(1), QStringLiteral("自D3"));
    EXPECT_EQ(r.Counter.ModeText(2), QStringLiteral("ポ計"));
    EXPECT_EQ(r.Counter.ModeText(3), QStringLiteral("手動"));
}

// Reapplying a setting while the counter runs stops the count. The caption loses its leading and
// trailing spaces, and the serialized settings backup carries the new caption.
TEST(SubCounter, ApplyingSettingsStopsTheCountAndTrimsTheCaption) {
    TRecordingSubCounter r;
    r.Setup(0, Sct::scttAutoCountUp);
    r.Counter.ButtonUp(0);
    ASSERT_TRUE(r.Counter.AutoCountEnabled(0));
    r.Setup(0, Sct::scttAutoCountUp,
            [](TSubCounterSetting_NEW_v2& s) { s.CounterCaption = QStringLiteral("  チェリー "); });
    EXPECT_FALSE(r.Counter.AutoCountEnabled(0));
    EXPECT_EQ(r.Counter.Setting(0).CounterCaption, QStringLiteral("チェリー"));
    // The settings copy follows the change.
    EXPECT_TRUE(r.Counter.SubCounterSetting_BackupSettingXML_WriteToStream().contains("チェリー"));
}

} // namespace

namespace {

// A settled payout and the game start after it play one sound together: start before end
// before change.
TEST(SubCounter, PayoutAndGameStepPlayOneSoundTogether) {
    struct TCase {
        const char* Name;
        std::int32_t Payout;
        bool AutoRunningAtLimit;
        std::vector<TSEPlayType> Expected;
    };
    // Counter 1 counts payouts of 8. Counter 2 starts on 15 with a limit of 2. A payout of 8 only
    // changes counter 1. A payout of 15 also starts counter 2, and only the start sound plays.
    // With counter 2 already at its limit, the game step ends it, and the end sound replaces the
    // change sound. A payout of 1 asks for nothing.
    const TCase cases[] = {
        {"change only", 8, false, {TSEPlayType::SEPlayCountUpDonw}},
        {"start wins", 15, false, {TSEPlayType::SEPlayCountStart}},
        {"end wins over change", 8, true, {TSEPlayType::SEPlayCountEnd}},
        {"nothing asked", 1, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingSubCounter r;
        r.Setup(0, TSubCounterTriggerType::scttPayoutCount,
                [](TSubCounterSetting_NEW_v2& s) { s.PayoutCount_TriggerValue = 8; });
        r.Setup(1, TSubCounterTriggerType::scttAutoCountUp, [](TSubCounterSetting_NEW_v2& s) {
            s.AutoCountUp_TriggerValue = 15;
            s.AutoCountUp_MaxValue = 2;
        });
        // Counter 2 is running at its limit of 2, so the game step after the payout passes the
        // limit.
        if (c.AutoRunningAtLimit)
            r.Counter.SetNewCounterStatus(1, {2, true});
        // Drops sounds from setup, so the list holds only the sound of this payout and game step.
        r.Sounds.clear();
        r.Counter.GamesCountUp_AutoCount(r.Counter.CountUpTrigger_PayoutCount(4, 4, false, c.Payout, 0));
        EXPECT_EQ(r.Sounds, c.Expected);
    }
}

} // namespace
