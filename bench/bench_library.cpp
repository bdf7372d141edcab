// The session library: importing 1,000 data log files of 10,000 games each (files per second,
// and the share of the time spent reading the files), listing and summarising a library of
// 100,000 sessions, and the cost of recording one session when it is saved. SQLite libraries in
// a scratch folder.

#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "core/tdatetime.h"
#include "datalog/datalogenginemembers.h"
#include "datalog/datalogsave.h"
#include "library/libraryimport.h"
#include "library/librarystore.h"
#include "library/sessionsummaryreader.h"
#include "playedsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The import folder holds this many copies of one saved session, and each import pass must import
// all of them.
constexpr int ImportFiles = 1'000;
constexpr int SessionGames = 10'000;
constexpr int LibrarySessions = 100'000;
// Machines and Halls are used as moduli, so session i gets machine i mod 40 and hall i mod 25.
constexpr int Machines = 40;
constexpr int Halls = 25;

// Answers No to every modal dialog and ignores the rest, so no message waits for a user while a
// benchmark runs.
class TBenchMessages : public TMessagePresenter {
public:
    int ShowMyMsgDialog(TMsgDialogType, const QString&, const QString&) override {
        return TMsgDialogResult::No;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString&, const QString&) override {}
    void CloseMyMsgDialog() override {}
};

// One identity shared by every library the benchmarks open.
const TLibraryIdentity Who{QStringLiteral("0b6f5a4e-6c1d-4c3e-9d51-6c1f0f1f2a3b"), QStringLiteral("bench")};

std::unique_ptr<TLibraryStore> OpenLibrary(const QString& file) {
    // Only the file path of the location is set; the rest keeps its defaults.
    TLibraryLocation location;
    location.FilePath = file;
    return TLibraryStore::Open(location, Who, nullptr);
}

// One played session of 10,000 games, saved once and copied into a folder tree of 1,000 files.
class TImportFolder {
public:
    TImportFolder() {
        TBenchMessages messages;
        TAppStatus status;
        TDataCapture engine(messages, status);
        engine.LoadDataCaptureMachineConfigFromBytes(PlayedSession::BigRegMachineConfig());
        engine.DataReset(TResetQuestion::WithoutQuestion);
        // The engine plays SessionGames + 1 games, so that the last counted game has ended, and is
        // then saved through the registry of its data log members.
        PlayedSession::RunCycles(engine, PlayedSession::Samples(SessionGames + 1, 50));
        TDataLogEngineMembers members(engine);
        Session = Dir.filePath(QStringLiteral("session.rlbkz"));
        SaveDataLogFile(
            members.Registry,
            TDataLogSaveRequest{Session, QString(), TDataLogOverwrite::Replace, TDateTimeConv::Now()},
            nullptr, nullptr);
        for (int i = 0; i < ImportFiles; ++i) {
            // Copies go into subfolders of a hundred each, giving folders 0 to 9; file 257, for
            // instance, lands in files/2/257.rlbkz.
            const QString copy = Dir.filePath(QStringLiteral("files/%1/%2.rlbkz").arg(i / 100).arg(i));
            QDir().mkpath(QFileInfo(copy).absolutePath());
            QFile::copy(Session, copy);
        }
    }
    // The root of the tree, which the import walks.
    QString Files() const { return Dir.filePath(QStringLiteral("files")); }
    QString Session;

private:
    // QTemporaryDir removes the folder and every copy in it when the object is destroyed.
    QTemporaryDir Dir;
};

// Built on first use and kept for the whole run. Every benchmark here calls it before its timed
// loop, so the playing, saving and copying are never timed.
TImportFolder& ImportFolder() {
    static TImportFolder folder;
    return folder;
}

void BM_LibraryImportFiles(benchmark::State& state) {
    const TImportFolder& folder = ImportFolder();
    std::int64_t readNsecs = 0;
    std::int64_t totalNsecs = 0;
    for (auto _ : state) {
        // A fresh, empty library is made for each pass with the clock stopped, so every pass
        // imports all files anew. Closing the store and removing the scratch folder at the end of
        // the pass fall inside the timed part.
        state.PauseTiming();
        QTemporaryDir scratch;
        const std::unique_ptr<TLibraryStore> store =
            OpenLibrary(scratch.filePath(QStringLiteral("l.sqlite")));
        state.ResumeTiming();
        const TLibraryImportReport report = ImportLibraryFolder(*store, folder.Files(), {});
        if (report.Imported != ImportFiles)
            state.SkipWithError("not every file was imported");
        readNsecs += report.ReadNsecs;
        totalNsecs += report.TotalNsecs;
    }
    // kIsRate divides by the measured time, which is real time here, so two passes of 1,000 files
    // each give files per second.
    state.counters["files_per_s"] = benchmark::Counter(static_cast<double>(ImportFiles) * state.iterations(),
                                                       benchmark::Counter::kIsRate);
    // Summed read time over summed total time across passes; 0 when no time was reported, to avoid
    // dividing by zero.
    state.counters["read_share"] = totalNsecs > 0 ? static_cast<double>(readNsecs) / totalNsecs : 0.0;
}
BENCHMARK(BM_LibraryImportFiles)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A second import of the same folder: every file is unchanged.
void BM_LibraryImportUnchangedFiles(benchmark::State& state) {
    // The first import, outside the loop, fills the library, so every timed pass meets only files
    // already recorded.
    QTemporaryDir scratch;
    const std::unique_ptr<TLibraryStore> store = OpenLibrary(scratch.filePath(QStringLiteral("l.sqlite")));
    ImportLibraryFolder(*store, ImportFolder().Files(), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportLibraryFolder(*store, ImportFolder().Files(), {}).Unchanged);
    state.counters["files_per_s"] = benchmark::Counter(static_cast<double>(ImportFiles) * state.iterations(),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LibraryImportUnchangedFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// A library of 100,000 sessions over two years, forty machines and twenty-five halls.
class TLargeLibrary {
public:
    TLargeLibrary() {
        Store = OpenLibrary(Dir.filePath(QStringLiteral("large.sqlite")));
        // Sessions start 600 s apart, so 100,000 of them span 60,000,000 s, about 694 days, and
        // each one lasts three hours.
        const QDateTime start(QDate(2025, 1, 1), QTime(10, 0));
        // All 100,000 records go between BeginBatch and CommitBatch.
        Store->BeginBatch();
        for (int i = 0; i < LibrarySessions; ++i) {
            TLibrarySession s;
            s.Path = QStringLiteral("/sessions/%1.rlbkz").arg(i);
            s.File = QStringLiteral("%1.rlbkz").arg(i);
            s.Saved = s.Complete = true;
            s.Machine = QStringLiteral("machine %1").arg(i % Machines);
            s.Hall = QStringLiteral("hall %1").arg(i % Halls);
            s.FirstTime = start.addSecs(static_cast<qint64>(i) * 600);
            s.LastTime = s.FirstTime.addSecs(3 * 3600);
            // For i = 0: 1000 games, 3000 coins in, 2400 out, a difference of −600 and a payout
            // ratio of 80. The out term moves from −600 to +600 as i mod 7 goes from 0 to 6.
            s.TotalGames = 1000 + i % 3000;
            s.AllStarts = s.TotalGames + 50;
            s.CoinsIn = s.TotalGames * 3;
            s.CoinsOut = s.CoinsIn + (i % 7 - 3) * 200;
            s.Difference = s.CoinsOut - s.CoinsIn;
            s.PayoutRatio = 100.0 * static_cast<double>(s.CoinsOut) / static_cast<double>(s.CoinsIn);
            // Only even sessions get a balance. Its last field is 10000 plus twenty times the
            // difference, 10000 − 12000 = −2000 for i = 0.
            if (i % 2 == 0)
                s.Balance = TLibraryBalance{0, 0, 10000, 10000 + s.Difference * 20};
            Store->Record(s, nullptr);
        }
        Store->CommitBatch();
    }
    QTemporaryDir Dir;
    std::unique_ptr<TLibraryStore> Store;
};

// Built once on first use, before the calling benchmark's loop, so filling the large library is
// never timed.
TLargeLibrary& LargeLibrary() {
    static TLargeLibrary library;
    return library;
}

void BM_LibraryList100k(benchmark::State& state) {
    TLibraryStore& store = *LargeLibrary().Store;
    for (auto _ : state) {
        const std::vector<TLibrarySession> sessions = store.List({}, nullptr);
        // An empty filter must list all 100,000 sessions.
        if (sessions.size() != static_cast<std::size_t>(LibrarySessions))
            state.SkipWithError("not every session was listed");
    }
}
BENCHMARK(BM_LibraryList100k)->Unit(benchmark::kMillisecond);

void BM_LibraryListOneMachineMonth(benchmark::State& state) {
    TLibraryStore& store = *LargeLibrary().Store;
    TLibraryFilter filter;
    // Machine 7 is every session with i mod 40 = 7, one every 24,000 s, about 3.6 a day.
    filter.Machine = QStringLiteral("machine 7");
    filter.From = QDate(2025, 6, 1);
    filter.To = QDate(2025, 6, 30);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.List(filter, nullptr).size());
}
BENCHMARK(BM_LibraryListOneMachineMonth)->Unit(benchmark::kMillisecond);

void BM_LibrarySummary100k(benchmark::State& state) {
    TLibraryStore& store = *LargeLibrary().Store;
    // state.range(0) carries the grouping chosen by each Arg below, so the benchmark runs once per
    // grouping.
    const auto grouping = static_cast<TLibraryGrouping>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Summary(grouping, {}, nullptr).size());
}
BENCHMARK(BM_LibrarySummary100k)
    ->Arg(static_cast<int>(TLibraryGrouping::Day))
    ->Arg(static_cast<int>(TLibraryGrouping::Month))
    ->Arg(static_cast<int>(TLibraryGrouping::Machine))
    ->Arg(static_cast<int>(TLibraryGrouping::Hall))
    ->Unit(benchmark::kMillisecond);

// What a save adds: hash the new file, read its summary and record it in a library of 100,000
// sessions.
void BM_LibraryRecordOneSessionAtSave(benchmark::State& state) {
    // The whole save-time path is timed: reading the summary, hashing the file and recording it
    // under the file's own path.
    TLibraryStore& store = *LargeLibrary().Store;
    const QString file = ImportFolder().Session;
    for (auto _ : state) {
        SessionSummaryReader::TResult summary = SessionSummaryReader::Read(file);
        // The summary from Read is given the file's path and content hash before it is recorded.
        summary.Session->Path = file;
        summary.Session->ContentHash = LibraryContentHash(file, nullptr);
        benchmark::DoNotOptimize(store.Record(*summary.Session, nullptr));
    }
}
BENCHMARK(BM_LibraryRecordOneSessionAtSave)->Unit(benchmark::kMillisecond);

// The parts of it: reading the file (hash and summary), and the library's write alone.
void BM_LibraryReadSavedSession(benchmark::State& state) {
    const QString file = ImportFolder().Session;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SessionSummaryReader::Read(file).Session.has_value());
        benchmark::DoNotOptimize(LibraryContentHash(file, nullptr).size());
    }
    // The saved file's size, to set against the read time.
    state.counters["file_bytes"] = static_cast<double>(QFileInfo(file).size());
}
BENCHMARK(BM_LibraryReadSavedSession)->Unit(benchmark::kMillisecond);

void BM_LibraryRecordOneSession(benchmark::State& state) {
    TLibraryStore& store = *LargeLibrary().Store;
    // Read once outside the loop, so each pass times only the library write of the same session
    // under a fixed path.
    SessionSummaryReader::TResult summary = SessionSummaryReader::Read(ImportFolder().Session);
    summary.Session->Path = QStringLiteral("/saved/one.rlbkz");
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Record(*summary.Session, nullptr));
}
BENCHMARK(BM_LibraryRecordOneSession)->Unit(benchmark::kMillisecond);

} // namespace
