#include "captureenginetest.h"

#include "overlay/overlaycoinchart.h"

#include <gtest/gtest.h>

namespace {

// A chart fed game by game must equal one rebuilt from the logs at the same moment, whatever the
// number of games, and stay within its bound.
class OverlayCoinChartTest : public CaptureEngineTest {};

TEST_F(OverlayCoinChartTest, FedGameByGameEqualsRebuiltFromTheLogs) {
    TOverlayCoinChart fed;
    struct TFeeder : TDataCaptureListener {
        TFeeder(TDataCapture& engine, TOverlayCoinChart& chart) : Engine(engine), Chart(chart) {}
        void OnGamesLogRowFinished(std::int32_t row, TPayoutWindow) override {
            Chart.AddGame(row, CalcCoinDifference(Engine.Logs().GamesLogData(row).CoinsCount));
        }
        TDataCapture& Engine;
        TOverlayCoinChart& Chart;
    } feeder(Engine, fed);
    Engine.AddListener(&feeder);

    int played = 0;
    // Around the first thinning (512 rows) and well past a few more.
    for (const int games : {1, 510, 512, 514, 1030, 1800}) {
        TPinStreamBuilder stream;
        for (; played < games; ++played)
            PlayGame(stream, 3, played % 5 == 0 ? 9 : (played % 7 == 0 ? 15 : 0), 3000, 600);
        Run(stream);
        TOverlayCoinChart rebuilt;
        rebuilt.Rebuild(Engine.Logs());
        EXPECT_EQ(fed.Points(), rebuilt.Points()) << games << " games";
        EXPECT_EQ(fed.Step(), rebuilt.Step()) << games << " games";
        EXPECT_LT(static_cast<int>(fed.Points().size()), 2 * TOverlayCoinChart::Capacity);
        // The points are every Step-th finished row, each with that row's coin difference.
        for (const TOverlayCoinChart::TPoint& point : fed.Points()) {
            ASSERT_EQ(point.Game % fed.Step(), 0);
            ASSERT_EQ(point.CoinDifference,
                      CalcCoinDifference(Engine.Logs().GamesLogData(point.Game).CoinsCount));
        }
    }
    EXPECT_GT(fed.Step(), 1);
    Engine.RemoveListener(&feeder);
}

TEST(OverlayCoinChart, IgnoresRowsOutOfOrderAndClears) {
    TOverlayCoinChart chart;
    chart.AddGame(0, 5); // the row before the first game is no game
    chart.AddGame(1, 3);
    chart.AddGame(1, 7);
    chart.AddGame(2, -3);
    ASSERT_EQ(chart.Points().size(), 2U);
    EXPECT_EQ(chart.Points()[0], (TOverlayCoinChart::TPoint{1, 3}));
    chart.Clear();
    EXPECT_TRUE(chart.Points().empty());
    EXPECT_EQ(chart.Step(), 1);
}

} // namespace
