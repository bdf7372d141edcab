/*
 * Drives the sub counter from a simulated machine session through the capture engine. The test
 * then checks each counter against totals recomputed from the engine's games log.
 * TSubCounterEngineEvents joins the engine to the counter, and it must exist before any samples
 * are processed so that it sees every game.
 */
#include "../datalog/datalogtestsupport.h"
#include "subcountertestsupport.h"

#include "device/simulatedmachine.h"
#include "device/simulatorconfig.h"
#include "subcounter/subcounterengineevents.h"

#include <gtest/gtest.h>

namespace {

// A simulated session played through the engine: the sub counter follows the settled payouts
// and game starts exactly as the games log records them.
TEST(SubCounterEngineEvents, CountsTheSettledPayoutsAndTheGamesAfterThem) {
    TTestSession session;
    ASSERT_TRUE(session.Engine.LoadDataCaptureMachineConfig(QStringLiteral(RORA_DEMO_MACHINE_CONFIG)));
    TRecordingSubCounter sub;
    // Built before the machine plays, so every settled payout and game start reaches the counter.
    TSubCounterEngineEvents events(session.Engine, sub.Counter);
    // Counter 0 counts 8-coin payouts. Its ratio is taken against total games, and the check at
    // the end of the test compares that ratio.
    sub.Setup(0, TSubCounterTriggerType::scttPayoutCount, [](TSubCounterSetting_NEW_v2& s) {
        s.PayoutCount_TriggerValue = 8;
        s.CounterRatioCalcBaseType = TSubCounterRatioCalcBaseType::scrcbtTotalGames;
    });
    // Counter 1 auto counts games after each 8-coin payout. The maximum of 9999 keeps it from
    // capping during 1500 games.
    sub.Setup(1, TSubCounterTriggerType::scttAutoCountUp, [](TSubCounterSetting_NEW_v2& s) {
        s.AutoCountUp_TriggerValue = 8;
        s.AutoCountUp_MaxValue = 9999;
    });
    // Counts 15-coin payouts of bonus games, except during signal type 1.
    sub.Setup(2, TSubCounterTriggerType::scttPayoutCount, [](TSubCounterSetting_NEW_v2& s) {
        s.PayoutCount_TriggerValue = 15;
        s.PayoutCount_ExceptBonusMode_BIG = true;
    });

    const std::optional<TSimulatedMachineParams> params =
        SimulatorParamsFromMachineConfigFile(QStringLiteral(RORA_DEMO_MACHINE_CONFIG), 11);
    ASSERT_TRUE(params.has_value());
    TSimulatedMachine machine(*params);
    machine.GenerateGames(
        1500, [&](std::span<const std::uint8_t> samples) { session.Engine.processSamples(samples); });

    const TCaptureLogs& logs = session.Engine.Logs();
    const std::int32_t count = logs.GamesLogDataCount;
    // Makes sure enough games were logged for the per-row totals to mean something.
    ASSERT_GT(count, 1000);
    std::int32_t eights = 0;
    std::int32_t fifteensOutsideBig = 0;
    std::int32_t lastEight = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        const TGamesLogData_New_c1& row = logs.GamesLogData(i);
        if (row.CoinsCount.InGame_PayoutCoinsFixed == 8) {
            ++eights;
            lastEight = i;
        }
        // A row counts for counter 2 only when its payout is 15 and the BIG bit is clear at the
        // start of the game.
        if (row.CoinsCount.InGame_PayoutCoinsFixed == 15 && (row.BonusFlag.StartOfGame & SignalBit_BIG) == 0)
            ++fifteensOutsideBig;
    }
    // These two checks stop the equalities below from passing trivially as zero against zero.
    ASSERT_GT(eights, 10);
    ASSERT_GT(fifteensOutsideBig, 0);
    EXPECT_EQ(sub.Counter.GetNowCounterValue(0), eights);
    EXPECT_EQ(sub.Counter.GetNowCounterValue(2), fifteensOutsideBig);
    // The games started since the last 8-coin game, that game's successor included.
    EXPECT_EQ(sub.Counter.GetNowCounterValue(1), count - lastEight);
    EXPECT_TRUE(sub.Counter.AutoCountEnabled(1));
    // The ratio is total games divided by the number of 8-coin payouts, computed in float on the
    // test side.
    EXPECT_FLOAT_EQ(sub.Counter.RatioValue(0),
                    static_cast<float>(session.Engine.Values().GamesValue.Total_TotalGames) / eights);
}

} // namespace
