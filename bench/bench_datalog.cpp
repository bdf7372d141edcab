// Data log files of a full session (1,000,000 games, 20,000 bonuses, 10,000,000 pin state
// changes, made of a block of games the engine really played) saved and loaded, against Info-ZIP
// packing the same members from files ("zip -6") and unpacking the archive ("unzip -p" to
// /dev/null) in the same run; and the periodic backup of a 10,000-game session. The reference
// benchmarks are skipped when zip or unzip is missing.

#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "core/tdatetime.h"
#include "datalog/dataautobackup.h"
#include "datalog/datalogenginemembers.h"
#include "datalog/datalogload.h"
#include "datalog/datalogregistry.h"
#include "datalog/datalogsave.h"
#include "datalog/ziparchivereader.h"
#include "playedsession.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::int32_t FullGames = 1'000'000;
constexpr std::int32_t FullBonuses = 20'000;
constexpr std::uint32_t FullPinEntries = 10'000'000;
constexpr std::int32_t BackupGames = 10'000;

class TBenchMessages : public TMessagePresenter {
public:
    int ShowMyMsgDialog(TMsgDialogType, const QString&, const QString&) override {
        return TMsgDialogResult::No;
    }
    void ShowMyMsgDialogNoModal(TMsgDialogType, const QString&, const QString&) override {}
    void CloseMyMsgDialog() override {}
};

struct TBenchSession {
    TBenchMessages Messages;
    TAppStatus Status;
    TDataCapture Engine{Messages, Status};
    TDataLogEngineMembers Members{Engine};
};

constexpr std::int32_t BlockGames = 5'000;
// The played block: games with a bonus every fifty games or so, as the logs of a long session
// hold them.
void PlayBlock(TDataCapture& engine) {
    engine.LoadDataCaptureMachineConfigFromBytes(PlayedSession::BigRegMachineConfig());
    engine.DataReset(TResetQuestion::WithoutQuestion);
    // One game more, so that the block's last game has ended and the next one started.
    PlayedSession::RunCycles(engine, PlayedSession::Samples(BlockGames + 1, 25));
}

// A row of block b: the counters and the clock go on from where the blocks before it ended.
void ShiftRow(TGamesLogData_New_c1& row, std::int32_t b, const TGamesLogData_New_c1& blockStep) {
    row.DateTime += b * blockStep.DateTime;
    TGamesValue& g = row.GamesCount;
    const TGamesValue& e = blockStep.GamesCount;
    g.Total_AllStartGames += b * e.Total_AllStartGames;
    g.Total_TotalGames += b * e.Total_TotalGames;
    g.Total_Games1st += b * e.Total_Games1st;
    g.Total_Games2nd += b * e.Total_Games2nd;
    g.ModeTotal_Normal += b * e.ModeTotal_Normal;
    g.ModeTotal_BonusBIG += b * e.ModeTotal_BonusBIG;
    g.ModeTotal_BonusREG += b * e.ModeTotal_BonusREG;
    row.CoinsCount.TotalCoinIn += b * blockStep.CoinsCount.TotalCoinIn;
    row.CoinsCount.TotalCoinOut += b * blockStep.CoinsCount.TotalCoinOut;
    for (std::size_t i = 0; i < row.BonusCount.BonusCount.size(); ++i)
        row.BonusCount.BonusCount[i] += b * blockStep.BonusCount.BonusCount[i];
}

// A session as play leaves it, `games` long: one played block repeated with its counters going
// on, until the logs hold `games` games, `bonuses` bonuses and `pinEntries` pin state changes (or
// as many as the blocks give).
void FillPlayedSession(TDataCapture& engine, std::int32_t games, std::int32_t bonuses,
                       std::uint32_t pinEntries) {
    TBenchMessages messages;
    TAppStatus status;
    TDataCapture played(messages, status);
    PlayBlock(played);
    const TCaptureLogs& source = played.Logs();
    // Row 0 of a reset engine counts nothing, so the row after the block holds what one block adds;
    // the clock goes on by the block's length.
    TGamesLogData_New_c1 blockStep = source.GamesLogData(BlockGames);
    blockStep.DateTime -= source.GamesLogData(0).DateTime;

    engine.DataReset(TResetQuestion::WithoutQuestion);
    TDataCaptureRestore restore = engine.BeginRestore();
    for (std::int32_t i = 0; i <= games; ++i) {
        TGamesLogData_New_c1 row = source.GamesLogData(i % BlockGames);
        ShiftRow(row, i / BlockGames, blockStep);
        restore.StoreGamesLogRow(i, row);
    }
    restore.SetGamesLogDataCount(games);

    // The start and end rows of the block's finished bonuses, block after block.
    const std::int32_t blockRows = source.BonusLogDataCount - source.BonusLogDataCount % 2;
    std::int32_t rows = 0;
    for (std::int32_t b = 0; rows + blockRows <= bonuses * 2 && (b + 1) * BlockGames <= games; ++b) {
        for (std::int32_t r = 0; r < blockRows; ++r, ++rows) {
            TBonusLogData row = source.BonusLogData(r);
            const std::int32_t shift = b * blockRows;
            row.LogIndex += shift;
            row.StartLogIndex += shift;
            row.EndLogIndex += shift;
            row.GamesLogIndex += b * BlockGames;
            ShiftRow(row.GamesLog, b, blockStep);
            restore.StoreBonusLogRow(rows, row);
        }
    }
    restore.SetBonusLogPosition(rows, restore.Logs().BonusLog_StartIndex);

    const TGamesLogData_New_c1& current = restore.Logs().GamesLogData(games);
    restore.SetGamesCounters(current.GamesCount, current.CoinsCount,
                             restore.Values().CoinsContinuousTotalValue);
    restore.SetBonusValue(current.BonusCount);

    const TPinStateChangeLog& sourcePins = played.PinStateChangeLog();
    const TPinStateChangeLog& pins = restore.PinStateChangeLog();
    const std::int32_t totalPerBlock = blockStep.GamesCount.Total_TotalGames;
    for (std::int32_t b = 0; pins.Count() < pinEntries && b * BlockGames < games; ++b) {
        for (std::uint32_t e = 1; e <= sourcePins.Count() && pins.Count() < pinEntries; ++e) {
            TPinStateChangeLogData entry = sourcePins.Entry(e);
            if (entry.Total_AllStartGames >= BlockGames)
                break;
            entry.Total_AllStartGames += b * BlockGames;
            entry.Total_TotalGames += b * totalPerBlock;
            restore.AppendPinStateChanges(
                QByteArrayView(reinterpret_cast<const char*>(&entry), qsizetype{sizeof(entry)}));
        }
    }
}

// The full session and the files made from it, built once for the whole run.
struct TFullSessionFiles {
    QTemporaryDir Dir;
    TBenchSession Session;
    QString DataLogFile;
    QString MembersFolder;

    TFullSessionFiles() {
        FillPlayedSession(Session.Engine, FullGames, FullBonuses, FullPinEntries);
        DataLogFile = Dir.filePath(QStringLiteral("full.rlbkz"));
        MembersFolder = Dir.filePath(QStringLiteral("members"));
        Save();
        // The same members as plain files, for zip to pack.
        QString error;
        const std::unique_ptr<TZipArchiveReader> archive = TZipArchiveReader::Open(DataLogFile, &error);
        for (qint64 i = 0; archive && i < archive->EntryCount(); ++i) {
            const QString path = MembersFolder + QLatin1Char('/') + archive->EntryName(i);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(archive->Read(i, qint64{1} << 30, &error).value_or(QByteArray()));
        }
    }

    bool Save() {
        const TDataLogSaveRequest request{DataLogFile, QStringLiteral("bench"), TDataLogOverwrite::Replace,
                                          TDateTimeConv::Now()};
        return SaveDataLogFile(Session.Members.Registry, request, nullptr, nullptr).Outcome ==
               TDataLogSaveOutcome::Written;
    }
};

TFullSessionFiles& FullSession() {
    static TFullSessionFiles files;
    return files;
}

// Runs a program and returns its time in seconds, or a negative value when it failed.
double TimedRun(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                const QString& outputFile = QString()) {
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1.0;
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void BM_DataLogFile_SaveFullSession(benchmark::State& state) {
    TFullSessionFiles& files = FullSession();
    for (auto _ : state) {
        if (!files.Save())
            state.SkipWithError("save failed");
    }
    state.counters["MB"] = static_cast<double>(QFileInfo(files.DataLogFile).size()) / 1e6;
}
BENCHMARK(BM_DataLogFile_SaveFullSession)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DataLogFile_ZipReference(benchmark::State& state) {
    TFullSessionFiles& files = FullSession();
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty()) {
        state.SkipWithError("zip is not installed");
        return;
    }
    const QString out = files.Dir.filePath(QStringLiteral("reference.zip"));
    for (auto _ : state) {
        QFile::remove(out);
        const double seconds = TimedRun(
            zip, {QStringLiteral("-6"), QStringLiteral("-q"), QStringLiteral("-r"), out, QStringLiteral(".")},
            files.MembersFolder);
        if (seconds < 0)
            state.SkipWithError("zip failed");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_DataLogFile_ZipReference)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_DataLogFile_LoadFullSession(benchmark::State& state) {
    TFullSessionFiles& files = FullSession();
    TBenchSession target;
    for (auto _ : state) {
        const TDataLogLoadResult result =
            LoadDataLogFile(target.Engine, target.Members.Registry, files.DataLogFile, {}, nullptr);
        if (result.Outcome != TDataLogLoadOutcome::Complete)
            state.SkipWithError("load incomplete");
    }
    state.counters["Games"] = target.Engine.Logs().GamesLogDataCount;
    state.counters["BonusRows"] = target.Engine.Logs().BonusLogDataCount;
    state.counters["PinEntries"] = target.Engine.PinStateChangeLog().Count();
}
BENCHMARK(BM_DataLogFile_LoadFullSession)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DataLogFile_UnzipReference(benchmark::State& state) {
    TFullSessionFiles& files = FullSession();
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        state.SkipWithError("unzip is not installed");
        return;
    }
    for (auto _ : state) {
        const double seconds = TimedRun(unzip, {QStringLiteral("-p"), files.DataLogFile}, files.Dir.path(),
                                        QStringLiteral("/dev/null"));
        if (seconds < 0)
            state.SkipWithError("unzip failed");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_DataLogFile_UnzipReference)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_DataAutoBackup_Periodic10000Games(benchmark::State& state) {
    QTemporaryDir dir;
    const TAppFolders folders(dir.path());
    TBenchSession session;
    FillPlayedSession(session.Engine, BackupGames, BackupGames / 50, BackupGames * 10);

    TDataAutoBackup backup(folders, session.Members.Registry, session.Engine);
    const QString serial = QStringLiteral("FTBENCH1");
    backup.PrepareAutoBackupFolder(serial);
    backup.WriteFullAutoBackup(serial, TDateTimeConv::Now(), nullptr, nullptr);
    for (auto _ : state) {
        if (!backup.WriteAutoBackup(serial, TDateTimeConv::Now(), QDateTime::currentDateTime(), nullptr))
            state.SkipWithError("backup not written");
    }
}
BENCHMARK(BM_DataAutoBackup_Periodic10000Games)->Unit(benchmark::kMillisecond);

} // namespace
