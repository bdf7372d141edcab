// The log windows on a full session (1,000,000 games): the CSV export of the games log with every
// column, opening the games log grid, and one finished game reaching both log grids.

#include "benchapplication.h"

#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "datalog/csvexport.h"
#include "datalog/ui/loggridmodels.h"

#include <QHeaderView>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times three log-window paths against one shared session of a million games: writing the games
// log as CSV with every column, opening the games grid, and adding one game to grids that are
// already open. Session() builds the session once and all three benchmarks read it, so its
// construction falls outside every timing loop. The grid benchmarks create a TApplicationScope
// first, because widgets need an application object.
constexpr std::int32_t FullGames = 1'000'000;

class TQuietMessages : public TMessagePresenter {
public:
    int ShowMyMsgDialog(TMsgDialogType, const QString&, const QString&) override {
        return TMsgDialogResult::No;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString&, const QString&) override {}
    void CloseMyMsgDialog() override {}
};

// Messages and Status are declared before Engine, so both exist by the time Engine is constructed
// with them.
struct TFullSession {
    TQuietMessages Messages;
    TAppStatus Status;
    TDataCapture Engine{Messages, Status};

    // Rows that change from game to game like a played session, a bonus every 200 games and a memo
    // every 1,000.
    TFullSession() {
        // Every row goes in through the restore object; the games count and the bonus position are
        // set only after all rows are stored.
        TDataCaptureRestore restore = Engine.BeginRestore();
        TGamesLogData_New_c1 row;
        row.DateTime = 45356.4;
        std::int32_t bonusRows = 0;
        // Row indices 0 through FullGames are stored. Rows with i % 200 from 170 to 199 are bonus
        // games, 30 in every 200: i = 1,170 has i % 200 = 170 and starts a bonus, and i = 1,199
        // ends it.
        for (std::int32_t i = 0; i <= FullGames; ++i) {
            row.DateTime += 4.2 / 86400.0;
            row.GamesCount.Total_AllStartGames = i;
            row.GamesCount.Total_TotalGames = i;
            row.GamesCount.NowGames_Games1st = i % 200;
            row.CoinsCount.TotalCoinIn = 3 * i;
            // Coins out trail coins in by i % 977, so at i = 1,000 TotalCoinOut is 3,000 - 23 =
            // 2,977.
            row.CoinsCount.TotalCoinOut = 3 * i - (i % 977);
            row.CoinsCount.InGame_InsertCoins = 3;
            row.CoinsCount.InGame_PayoutCoins = (i % 3) * 4;
            row.CoinsCount.InGame_PayoutCoinsFixed = (i % 3) * 4;
            const bool inBonus = i % 200 >= 170;
            row.BonusFlag.StartOfGame = inBonus ? SignalBit_BIG : 0;
            row.BonusFlag.InGame = row.BonusFlag.StartOfGame;
            row.BonusStatus_OnGameStart.TypeBIG = inBonus ? BonusCounterNoBits(1) : 0;
            row.BonusCount.BonusCount[0] = i / 200;
            restore.StoreGamesLogRow(i, row);
            // Memos fall on rows 7, 1,007, 2,007 and so on, 1,000 in all.
            if (i % 1000 == 7)
                restore.SetGamesMemo(i, QStringLiteral("弱チェリー, 強"));
            // Each bonus adds two bonus-log rows, a start at i % 200 == 170 and an end at 199. The
            // pair takes indices 2n and 2n + 1, so a start points forward to bonusRows + 1 and an
            // end points back to bonusRows - 1. The loop finishes with 10,000 bonus rows.
            if (i % 200 == 170 || i % 200 == 199) {
                TBonusLogData bonus;
                bonus.LogIndex = bonusRows;
                bonus.IsStartRecord = i % 200 == 170 ? 1 : 0;
                bonus.SignalType = SignalBit_BIG;
                bonus.StartLogIndex = bonus.IsStartRecord ? bonusRows : bonusRows - 1;
                bonus.EndLogIndex = bonus.IsStartRecord ? bonusRows + 1 : bonusRows;
                bonus.BonusJudgeStatus = BonusCounterNoBits(1);
                bonus.GamesLog = row;
                restore.StoreBonusLogRow(bonusRows++, bonus);
            }
        }
        restore.SetGamesLogDataCount(FullGames);
        restore.SetBonusLogPosition(bonusRows, restore.Logs().BonusLog_StartIndex);
    }
};

// A function-local static is initialized once, on the first call, so later benchmarks reuse the
// million rows.
TFullSession& Session() {
    static const auto session = std::make_unique<TFullSession>();
    return *session;
}

void BM_CsvExport_GamesLogFullSession(benchmark::State& state) {
    TFullSession& session = Session();
    TDataCaptureNowStatus_NEW_c1 status;
    // The status snapshot, the captions and the source are made once, outside the loop, so only
    // WriteGamesCsv is timed.
    session.Engine.SaveNowDataCaptureStatusToBuffer(status);
    const TLogCounterCaptions captions =
        TLogCounterCaptions::FromConfig(session.Engine.DataCaptureMachineConfig());
    const CsvExport::TGamesCsvSource source{session.Engine.Logs(), status,
                                            session.Engine.Values().CoinsContinuousTotalValue, captions};
    const std::vector<bool> all(GamesCsvColumnCount, true);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        // Each piece is counted and handed to DoNotOptimize, not written anywhere. The reported
        // bytes cover the output of both iterations.
        CsvExport::WriteGamesCsv(source, all, [&](const QByteArray& piece) {
            bytes += piece.size();
            benchmark::DoNotOptimize(piece.constData());
            return true;
        });
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_CsvExport_GamesLogFullSession)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GamesLogGrid_OpenFullSession(benchmark::State& state) {
    TApplicationScope app;
    TFullSession& session = Session();
    for (auto _ : state) {
        // The model and the view are created inside the loop, so their construction counts toward
        // each timed opening.
        TGamesLogTableModel model(session.Engine.Logs());
        QTableView view;
        view.verticalHeader()->hide();
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.setModel(&model);
        view.resize(800, 480);
        model.ResetFromLogs(session.Engine.Logs().GamesLogDataCount);
        view.grab(); // lays out and paints the first screen
    }
}
BENCHMARK(BM_GamesLogGrid_OpenFullSession)->Unit(benchmark::kMillisecond)->Iterations(5);

// Both grids open on the full session; one more game reaches the games grid (a row inserted at
// the top) and the bonus grid's renewal flag is checked, as the windows' timer does.
void BM_LogGrids_AppendOneGame(benchmark::State& state) {
    TApplicationScope app;
    TFullSession& session = Session();
    TGamesLogTableModel games(session.Engine.Logs());
    TBonusLogTableModel bonus(session.Engine.Logs());
    QTableView gamesView;
    QTableView bonusView;
    for (QTableView* view : {&gamesView, &bonusView}) {
        view->verticalHeader()->hide();
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->resize(800, 480);
    }
    gamesView.setModel(&games);
    bonusView.setModel(&bonus);
    bonus.RefineBonusLogGridRefresh();
    // The run starts 100,000 games short of the end and adds one game per iteration. On reaching
    // FullGames the model goes back to 900,000 with timing paused, so at most 100,000 appends
    // happen between resets.
    std::int32_t now = FullGames - 100'000;
    games.ResetFromLogs(now);
    for (auto _ : state) {
        if (now >= FullGames) {
            state.PauseTiming();
            now = FullGames - 100'000;
            games.ResetFromLogs(now);
            state.ResumeTiming();
        }
        games.SetNowGames(++now);
        games.RowsChanged();
    }
}
BENCHMARK(BM_LogGrids_AppendOneGame)->Unit(benchmark::kMicrosecond);

} // namespace
