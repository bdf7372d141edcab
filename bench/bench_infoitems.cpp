// The information items under their heaviest load: the slump graph rebuilt with the largest
// settings from a session of 20,000 bonuses, and the coin payout log redrawn after one game.
// Both run at most once per processing cycle; the frame budget is 16 ms.
#include "benchapplication.h"
#include "capture/capturelogs.h"
#include "layout/slumpgraphlayout.h"
#include "layout/ui/fpcoinpayoutlog.h"
#include "layout/ui/fpslumpgraph.h"
#include "layout/ui/payouticonstore.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Twice this many rows go into the bonus log, a start row and an end row per bonus, so
// BonusLogDataCount ends at 40,000.
constexpr int SessionBonuses = 20'000;

// A start and an end row per bonus; every third one a REG, BIG chains of up to four, a bonus
// every few hundred games.
std::unique_ptr<TCaptureLogs> BonusSession() {
    auto logs = std::make_unique<TCaptureLogs>();
    // n is the next free row, so bonus k fills rows 2k and 2k+1.
    std::int32_t n = 0;
    std::uint16_t chainIndex = 0;
    for (int bonus = 0; bonus < SessionBonuses; ++bonus) {
        // Bonuses 2, 5, 8 and so on are REG and the other two of each three are BIG; this choice
        // sets both the signal type and the argument given to BonusCounterNoBits.
        const bool reg = bonus % 3 == 2;
        // The chain index resets to 1 on each multiple of five and otherwise adds one: bonus 0
        // gives 1, bonus 4 gives 5, and bonus 5 starts again at 1.
        chainIndex = bonus % 5 == 0 ? 1 : static_cast<std::uint16_t>(chainIndex + 1);
        TBonusLogData& start = *logs->BonusLogDataForWrite(n);
        start.LogIndex = n;
        start.IsStartRecord = 1;
        start.SignalType = reg ? SignalBit_REG : SignalBit_BIG;
        start.BonusJudgeStatus =
            static_cast<std::uint16_t>(BonusJudge_Counted | BonusCounterNoBits(reg ? 2 : 1));
        // Games before the bonus wander over 0 to 2099; bonus 20, for instance, gives 20 × 137 =
        // 2740, and 2740 mod 2100 = 640.
        start.GamesLog.GamesCount.NowGames_Games1st = (bonus * 137) % 2100;
        start.GamesLog.BonusCount.BonusChainStatus.BonusChainIndex = chainIndex;
        start.GamesLog.BonusCount.BonusChainStatus.NowBonusChainCount = chainIndex;
        // One of the twenty game sections is marked. The mark moves by one place per bonus and
        // comes back to the same place every twenty bonuses.
        start.BonusModeLog.GamesSection[static_cast<std::size_t>(bonus % 20)] = SignalBit_ART;
        TBonusLogData& end = *logs->BonusLogDataForWrite(n + 1);
        // The end row is a full copy of the start row, with only IsStartRecord cleared.
        end = start;
        end.IsStartRecord = 0;
        n += 2;
    }
    // The count is set once, after every row is written, so the log holds 2 × SessionBonuses rows.
    logs->BonusLogDataCount = n;
    return logs;
}

// Counts go to SlumpGraphMaxCount, chip sizes to 64 and line thicknesses to 16. The picture
// benchmarks and the drawing-list benchmark both use these same looks.
TSlumpGraphLooks LargestLooks(TSlumpGraphShowType type) {
    TSlumpGraphLooks looks;
    looks.ShowType = type;
    looks.ShowBonusMaxCount = SlumpGraphMaxCount;
    looks.ShowGamesMaxCount = SlumpGraphMaxCount;
    looks.GamesChipWidth = 64;
    looks.GamesChipHeight = 64;
    looks.BonusChipWidth = 64;
    looks.BonusChipHeight = 64;
    looks.OuterLineThickness = 16;
    looks.InnerLineThickness = 16;
    looks.SpaceLineThickness = 16;
    looks.UseGamesCountSeparatorLine = true;
    looks.UseGamesCountGradation = true;
    looks.BonusTypeBGColorMode = TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail;
    return looks;
}

void SlumpGraphBench(benchmark::State& state, TSlumpGraphShowType type, bool regSeparates) {
    // Declared first, so it is destroyed last, after the graph and the logs.
    const TApplicationScope application;
    const std::unique_ptr<TCaptureLogs> logs = BonusSession();
    TFPSlumpGraph graph;
    graph.ApplyLooks(LargestLooks(type));
    // Without REG as a separator the walk skips every REG row between the shown bonuses.
    graph.SetDisabledSlumpGraphSeparator(false, !regSeparates, true, false);
    // The lambda captures games by reference, so each call of the data source reads the value the
    // loop set last.
    std::int32_t games = 0;
    graph.SetDataSource([&] {
        TSlumpGraphSource source;
        source.Logs = logs.get();
        source.CounterBonusType = {0, 4, 6, 10, 11, 12};
        source.NowGames1st = games;
        return source;
    });
    for (auto _ : state) {
        // games steps 100, 200, ..., 1900, then 0. Each pass therefore feeds a different
        // NowGames1st, over a cycle of twenty values.
        games = (games + 100) % 2000;
        graph.MakeSlumpGraph();
        benchmark::DoNotOptimize(graph.SlumpGraphImage().constBits());
    }
    // The size of the last image built, reported beside the time.
    state.counters["width"] = graph.SlumpGraphImage().width();
    state.counters["height"] = graph.SlumpGraphImage().height();
}

void BM_SlumpGraph_Make_Vert_20000Bonuses(benchmark::State& state) {
    SlumpGraphBench(state, TSlumpGraphShowType::sgst_Vert, true);
}
BENCHMARK(BM_SlumpGraph_Make_Vert_20000Bonuses)->Unit(benchmark::kMillisecond);

void BM_SlumpGraph_Make_Hriz_20000Bonuses(benchmark::State& state) {
    SlumpGraphBench(state, TSlumpGraphShowType::sgst_Hriz, true);
}
BENCHMARK(BM_SlumpGraph_Make_Hriz_20000Bonuses)->Unit(benchmark::kMillisecond);

void BM_SlumpGraph_Make_Vert_20000Bonuses_RegNotSeparating(benchmark::State& state) {
    SlumpGraphBench(state, TSlumpGraphShowType::sgst_Vert, false);
}
BENCHMARK(BM_SlumpGraph_Make_Vert_20000Bonuses_RegNotSeparating)->Unit(benchmark::kMillisecond);

// The drawing list alone, without the picture.
void BM_SlumpGraph_Drawing_20000Bonuses(benchmark::State& state) {
    // No application scope here: only the drawing list is built, from a source with just the logs
    // set and no separators.
    const std::unique_ptr<TCaptureLogs> logs = BonusSession();
    TSlumpGraphSource source;
    source.Logs = logs.get();
    const TSlumpGraphLooks looks = LargestLooks(TSlumpGraphShowType::sgst_Vert);
    for (auto _ : state) {
        TSlumpGraphDrawing drawing = BuildSlumpGraphDrawing(looks, source, TSlumpGraphSeparators{});
        benchmark::DoNotOptimize(drawing.Fills.data());
    }
}
BENCHMARK(BM_SlumpGraph_Drawing_20000Bonuses)->Unit(benchmark::kMicrosecond);

void PayoutLogBench(benchmark::State& state, TCoinPayoutLogValueType type) {
    const TApplicationScope application;
    constexpr std::int32_t Games = 100'000;
    auto logs = std::make_unique<TCaptureLogs>();
    // Rows 1 to Games are filled; row 0 is left as it was.
    for (std::int32_t row = 1; row <= Games; ++row) {
        TGamesLogData_New_c1& game = *logs->GamesLogDataForWrite(row);
        // Payouts cycle over 0 to 18; row 3, for instance, gives 21 mod 19 = 2.
        game.CoinsCount.InGame_PayoutCoinsFixed = (row * 7) % 19;
        // Rows whose number mod 50 is below 5 start with BIG, five rows in every fifty, such as
        // rows 50 to 54.
        game.BonusFlag.StartOfGame = row % 50 < 5 ? SignalBit_BIG : 0;
    }
    logs->GamesLogDataCount = Games;
    TPayoutIconStore store;
    TFPCoinPayoutLog log(store);
    TCoinPayoutLogLooks looks;
    looks.ShowLogCount = CoinPayoutLogMaxCells;
    looks.ValueType = type;
    looks.UseImageMiniValue = true;
    log.ApplyLooks(looks);
    log.SetGamesLog(logs.get());
    std::int32_t row = 1;
    for (auto _ : state) {
        // row runs 2, 3, ..., Games, then back to 1, so it stays inside the filled rows. Each pass
        // moves the start index by one game, and that move is the timed work.
        row = row % Games + 1;
        log.setStartLogIndex(row);
    }
}

void BM_CoinPayoutLog_OneGame_Pictures(benchmark::State& state) {
    PayoutLogBench(state, TCoinPayoutLogValueType::cplvtImage);
}
BENCHMARK(BM_CoinPayoutLog_OneGame_Pictures)->Unit(benchmark::kMicrosecond);

void BM_CoinPayoutLog_OneGame_Text(benchmark::State& state) {
    PayoutLogBench(state, TCoinPayoutLogValueType::cplvtText);
}
BENCHMARK(BM_CoinPayoutLog_OneGame_Text)->Unit(benchmark::kMicrosecond);

} // namespace
