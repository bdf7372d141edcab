// Data log files of a full session (1,000,000 games, 20,000 bonuses, 10,000,000 pin state
// changes) saved and loaded, against Info-ZIP packing the same members from files ("zip -6") and
// unpacking the archive ("unzip -p" to /dev/null) in the same run; and the periodic backup of a
// 10,000-game session. The reference benchmarks are skipped when zip or unzip is missing.

#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/statushistory.h"
#include "core/tdatetime.h"
#include "datalog/dataautobackup.h"
#include "datalog/datalogcapturemembers.h"
#include "datalog/datalogload.h"
#include "datalog/datalogpinmembers.h"
#include "datalog/datalogregistry.h"
#include "datalog/datalogsave.h"
#include "datalog/ziparchivereader.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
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
    TDataLogLoadListeners Listeners;
    TDataLogCaptureMembers CaptureMembers{Engine, Listeners};
    TDataLogPinStateChangeMembers PinMembers{Engine.PinStateChangeLog(), Listeners};
    TDataLogMemberRegistry Registry;

    TBenchSession() {
        Registry.Register(TDataLogMemberSlot::CaptureEngine, &CaptureMembers);
        Registry.Register(TDataLogMemberSlot::PinStateChangeLog, &PinMembers);
    }
};

// A session as play leaves it: three coins a game, payouts of varying size, a bonus now and then
// with its start and end rows, about ten pin state changes a game.
void FillPlayedSession(TDataCapture& engine, std::int32_t games, std::int32_t bonuses,
                       std::uint32_t pinEntries) {
    engine.DataReset(TResetQuestion::WithoutQuestion);
    QRandomGenerator random(12345);
    TCaptureLogs& logs = engine.Logs();
    TGamesLogData_New_c1 row;
    row.PinData = PinWord_AllOFF;
    row.FixedSignalData = FixedSignalWord_AllOFF;
    const std::int32_t bonusEvery = bonuses > 0 ? std::max(1, games / bonuses) : games + 1;
    std::int32_t bonusRows = 0;
    for (std::int32_t i = 0; i <= games; ++i) {
        row.DateTime = 46023.0 + i * 4.2 / 86400.0;
        TGamesValue& g = row.GamesCount;
        TCoinsValue_New_c1& c = row.CoinsCount;
        g.Total_AllStartGames = i;
        g.Total_TotalGames = i;
        g.Total_Games1st = i;
        g.NowGames_Games1st = i % bonusEvery;
        g.ModeTotal_Normal = i;
        const std::int32_t payout =
            random.bounded(8) == 0 ? static_cast<std::int32_t>(2 + random.bounded(14)) : 0;
        c.TotalCoinIn += 3;
        c.TotalCoinOut += payout;
        c.InGame_InsertCoins = 3;
        c.InGame_PayoutCoins = payout;
        c.InGame_PayoutCoinsFixed = payout;
        const std::int32_t difference = c.TotalCoinOut - c.TotalCoinIn;
        c.Result_CoinsHighestCount = std::max(c.Result_CoinsHighestCount, difference);
        c.Result_CoinsLowestCount = std::min(c.Result_CoinsLowestCount, difference);
        c.NowHoldingCoinsCount = difference - c.Result_CoinsLowestCount;
        row.PinSignalChangeCount.ChangeCount[0] = 6;
        row.PinSignalChangeCount.ChangeCount[1] = static_cast<std::uint8_t>(payout * 2);
        row.BonusFlag = {};
        if (i > 0 && i % bonusEvery == 0 && bonusRows + 2 <= bonuses * 2) {
            row.BonusCount.BonusCount[0] += 1;
            row.BonusFlag.InGame = SignalBit_BIG;
            row.BonusFlag.EndOfGame = SignalBit_BIG;
            for (int end = 0; end < 2; ++end) {
                TBonusLogData& bonus = *logs.BonusLogDataForWrite(bonusRows);
                bonus.LogIndex = bonusRows;
                bonus.DateTime = row.DateTime;
                bonus.SignalType = SignalBit_BIG;
                bonus.IsStartRecord = end == 0 ? 1 : 0;
                bonus.GamesLogIndex = i;
                bonus.StartLogIndex = bonusRows - end;
                bonus.EndLogIndex = bonusRows - end + 1;
                bonus.GamesLog = row;
                bonus.CoinsInBonus.TotalCoinIn = c.TotalCoinIn;
                bonus.CoinsInBonus.TotalCoinOut = c.TotalCoinOut;
                bonus.BonusJudgeStatus = BonusCounterNoBits(1);
                ++bonusRows;
            }
        }
        *logs.GamesLogDataForWrite(i) = row;
    }
    logs.GamesLogDataCount = games;
    logs.BonusLogDataCount = bonusRows;
    const TGamesLogData_New_c1& current = logs.GamesLogData(games);
    engine.Values().GamesValue = current.GamesCount;
    engine.Values().CoinsValue = current.CoinsCount;
    engine.Values().BonusValue = current.BonusCount;

    TPinStateChangeLog& pins = engine.PinStateChangeLog();
    const std::uint32_t perGame = std::max<std::uint32_t>(1, pinEntries / static_cast<std::uint32_t>(games));
    for (std::uint32_t e = 0; e < pinEntries; ++e) {
        const auto game = static_cast<std::int32_t>(e / perGame);
        const std::uint16_t code = e % perGame == 0  ? PinStateChangeCode::CoinInStart
                                   : e % perGame < 3 ? PinStateChangeCode::CoinIn
                                                     : PinStateChangeCode::CoinOut;
        pins.Add(game, game, code);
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
        return SaveDataLogFile(Session.Registry, request, nullptr, nullptr).Outcome ==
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
            LoadDataLogFile(target.Engine, target.Registry, files.DataLogFile, {}, nullptr);
        if (result.Outcome != TDataLogLoadOutcome::Complete)
            state.SkipWithError("load incomplete");
    }
    state.counters["Games"] = target.Engine.Logs().GamesLogDataCount;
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
    TDataAutoBackup backup(folders, session.Registry, session.Engine);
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
