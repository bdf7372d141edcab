#include "datalogtestsupport.h"

#include "core/appfolders.h"
#include "datalog/dataautobackup.h"
#include "datalog/datalogfileservice.h"
#include "datalog/datalogload.h"
#include "datalog/datalogrebuild.h"
#include "datalog/datalogtexts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

const QString Serial = QStringLiteral("FT5X3K9A");
constexpr double FirstStamp = 46023.5;
constexpr double SecondStamp = 46023.6;

class DataAutoBackupTest : public ::testing::Test {
protected:
    DataAutoBackupTest() : Folders(Dir.path()), Backup(Folders, Session.Members.Registry, Session.Engine) {}

    QString DeviceFolder() const { return Backup.DeviceFolderPath(Serial); }
    QStringList FilesIn(const QString& folder) const {
        QStringList names;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(QDir(folder).relativeFilePath(it.next()));
        names.sort();
        return names;
    }
    static QByteArray FileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Rebuilds the device folder into a data log file and loads it into a fresh engine.
    TDataLogLoadResult RebuildAndLoad(TTestSession& target) {
        const QString path = Dir.filePath(QStringLiteral("rebuilt.rlbkz"));
        QString error;
        EXPECT_TRUE(DataLogRebuild::MakeDataLogFileFromBackupFolder(DeviceFolder(), path, &error))
            << error.toStdString();
        EXPECT_TRUE(UnzipAccepts(path));
        return LoadDataLogFile(target.Engine, target.Members.Registry, path, {}, nullptr);
    }

    QTemporaryDir Dir;
    TAppFolders Folders;
    TTestSession Session;
    TDataAutoBackup Backup;
    QDateTime Now = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
};

TEST_F(DataAutoBackupTest, PrepareMakesTheFoldersAndEmptiesTheDeviceFolder) {
    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));
    EXPECT_TRUE(QFileInfo(Backup.MarkerFolderPath()).isDir());
    QFile stale(DeviceFolder() + QStringLiteral("Data_GamesLog/GamesLog.data.007"));
    ASSERT_TRUE(QDir().mkpath(DeviceFolder() + QStringLiteral("Data_GamesLog")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));

    EXPECT_TRUE(QFileInfo(DeviceFolder()).isDir());
    EXPECT_EQ(FilesIn(DeviceFolder()), QStringList{});
    EXPECT_FALSE(Backup.PrepareAutoBackupFolder(QString()));
}

TEST_F(DataAutoBackupTest, DeviceFolderNamesStayInsideTheBackupRoot) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("FT5X3K9A"), QStringLiteral("FT5X3K9A")},
        {QStringLiteral("../../home"), QStringLiteral(".._.._home")},
        {QStringLiteral(".."), QStringLiteral("_..")},
        {QStringLiteral("."), QStringLiteral("_.")},
        {QStringLiteral("a/b\\c"), QStringLiteral("a_b_c")},
        {QStringLiteral("#marker"), QStringLiteral("_marker")},
        {QStringLiteral("ＦＴ"), QStringLiteral("__")},
    };
    for (const auto& [serial, folder] : cases)
        EXPECT_EQ(TDataAutoBackup::DeviceFolderName(serial), folder) << serial.toStdString();
}

TEST_F(DataAutoBackupTest, PrepareRemovesALinkedDeviceFolderButNotWhatItPointsAt) {
    QTemporaryDir elsewhere;
    QFile keep(elsewhere.filePath(QStringLiteral("keep.txt")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    ASSERT_TRUE(QDir().mkpath(Folders.Path(TAppFolders::DataAutoBackup)));
    ASSERT_TRUE(QFile::link(elsewhere.path(), DeviceFolder().chopped(1)));

    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));

    EXPECT_TRUE(QFile::exists(elsewhere.filePath(QStringLiteral("keep.txt"))));
    EXPECT_FALSE(QFileInfo(DeviceFolder().chopped(1)).isSymLink());
}

TEST_F(DataAutoBackupTest, FullBackupWritesEveryChunkAndTheBackupMemo) {
    FillSession(Session.Engine, {20'500, 3, 250'000, 100});
    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));
    QString error;

    ASSERT_TRUE(Backup.WriteFullAutoBackup(Serial, FirstStamp, nullptr, &error)) << error.toStdString();

    const QStringList expected{
        QStringLiteral("BonusLog.Manager"),
        QStringLiteral("Data_BonusLog/BonusLog.data.000"),
        QStringLiteral("Data_GamesLog/GamesLog.data.000"),
        QStringLiteral("Data_GamesLog/GamesLog.data.001"),
        QStringLiteral("Data_GamesLog/GamesLog.data.002"),
        QStringLiteral("Data_PinStateChangeLog/PinStateChange.data.000"),
        QStringLiteral("Data_PinStateChangeLog/PinStateChange.data.001"),
        QStringLiteral("GamesLog.Manager"),
        QStringLiteral("GamesLogFileMemo.data"),
        QStringLiteral("GamesMemo.data"),
        QStringLiteral("LastStatus.data"),
        QStringLiteral("MachineConfigBackup.data"),
        QStringLiteral("PinStateChange.Manager"),
    };
    EXPECT_EQ(FilesIn(DeviceFolder()), expected);
    EXPECT_EQ(FileBytes(DeviceFolder() + QStringLiteral("GamesLogFileMemo.data")),
              QByteArray("\xEF\xBB\xBF"
                         "AutoBackupData\r\n"));
}

TEST_F(DataAutoBackupTest, PeriodicBackupWithOneChunkWritesOnlyChunkZero) {
    FillSession(Session.Engine, {9'999, 2, 199'999, 0});
    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));

    ASSERT_TRUE(Backup.WriteAutoBackup(Serial, FirstStamp, Now, nullptr));

    const QStringList files = FilesIn(DeviceFolder());
    EXPECT_EQ(files.filter(QStringLiteral("Data_")),
              (QStringList{QStringLiteral("Data_BonusLog/BonusLog.data.000"),
                           QStringLiteral("Data_GamesLog/GamesLog.data.000"),
                           QStringLiteral("Data_PinStateChangeLog/PinStateChange.data.000")}));
    EXPECT_TRUE(files.contains(QStringLiteral("AppVersion")));
    EXPECT_TRUE(files.contains(QStringLiteral("#AutoBackupData")));
}

TEST_F(DataAutoBackupTest, PeriodicBackupRewritesOnlyTheLastTwoChunks) {
    FillSession(Session.Engine, {30'500, 2, 10, 0});
    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));
    ASSERT_TRUE(Backup.WriteFullAutoBackup(Serial, FirstStamp, nullptr, nullptr));
    for (const QString& name : FilesIn(DeviceFolder()))
        QFile::remove(DeviceFolder() + name);

    ASSERT_TRUE(Backup.WriteAutoBackup(Serial, SecondStamp, Now, nullptr));

    EXPECT_EQ(FilesIn(DeviceFolder()).filter(QStringLiteral("Data_GamesLog")),
              (QStringList{QStringLiteral("Data_GamesLog/GamesLog.data.002"),
                           QStringLiteral("Data_GamesLog/GamesLog.data.003")}));
}

// When the log grew by more than a chunk since the last backup, the chunks in between are
// rewritten too, so that the folder never holds a stale one.
TEST_F(DataAutoBackupTest, PeriodicBackupCatchesUpWithChunksMissedSinceTheLastOne) {
    FillSession(Session.Engine, {10'500, 2, 10, 0});
    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));
    ASSERT_TRUE(Backup.WriteAutoBackup(Serial, FirstStamp, Now, nullptr));
    FillSession(Session.Engine, {40'500, 2, 10, 0});
    for (const QString& name : FilesIn(DeviceFolder()))
        QFile::remove(DeviceFolder() + name);

    ASSERT_TRUE(Backup.WriteAutoBackup(Serial, SecondStamp, Now, nullptr));

    EXPECT_EQ(FilesIn(DeviceFolder()).filter(QStringLiteral("Data_GamesLog")).size(), 4); // 001 to 004
}

TEST_F(DataAutoBackupTest, PeriodicBackupWritesNothingWithoutTheMarkerFolder) {
    FillSession(Session.Engine, {10, 0, 0, 0});
    EXPECT_FALSE(Backup.WriteAutoBackup(Serial, FirstStamp, Now, nullptr));
    EXPECT_FALSE(QFileInfo::exists(DeviceFolder()));
}

TEST_F(DataAutoBackupTest, InformationFileDescribesTheBackup) {
    FillSession(Session.Engine, {123, 0, 0, 0});
    const QByteArray text = TDataAutoBackup::InformationText(Now, Serial, Session.Engine);
    const TGamesValue& games = Session.Engine.Values().GamesValue;
    const TCoinsValue_New_c1& coins = Session.Engine.Values().CoinsValue;
    const QString expected =
        QStringLiteral("TimeStamp=2026/01/02 03:04:05\r\nDeviceID=FT5X3K9A\r\nMachineName=\r\n") +
        QStringLiteral("Memo=累計スタート数：%1 総回転数：%2 差枚：%3\r\n")
            .arg(games.Total_AllStartGames)
            .arg(games.Total_TotalGames)
            .arg(coins.TotalCoinOut - coins.TotalCoinIn);
    EXPECT_EQ(text, QByteArray("\xEF\xBB\xBF") + expected.toUtf8());
}

TEST_F(DataAutoBackupTest, FolderOfAFullAndLaterPeriodicBackupsRebuildsComplete) {
    FillSession(Session.Engine, {15'000, 5, 300'000, 50});
    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));
    ASSERT_TRUE(Backup.WriteFullAutoBackup(Serial, FirstStamp, nullptr, nullptr));
    FillSession(Session.Engine, {25'000, 7, 420'000, 50});
    ASSERT_TRUE(Backup.WriteAutoBackup(Serial, SecondStamp, Now, nullptr));

    TTestSession target;
    const TDataLogLoadResult result = RebuildAndLoad(target);

    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Complete)
        << result.Problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(SessionState(target.Engine), SessionState(Session.Engine));
}

TEST_F(DataAutoBackupTest, RebuildTakesAFolderRelativeToTheWorkingFolder) {
    FillSession(Session.Engine, {30, 1, 5, 0});
    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));
    ASSERT_TRUE(Backup.WriteAutoBackup(Serial, FirstStamp, Now, nullptr));
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Folders.Path(TAppFolders::DataAutoBackup)));

    QString error;
    const bool made =
        DataLogRebuild::MakeDataLogFileFromBackupFolder(Serial, QStringLiteral("relative.rlbkz"), &error);

    QDir::setCurrent(workingFolder);
    ASSERT_TRUE(made) << error.toStdString();
    TTestSession target;
    EXPECT_EQ(LoadDataLogFile(target.Engine, target.Members.Registry,
                              Folders.Path(TAppFolders::DataAutoBackup + QStringLiteral("relative.rlbkz")),
                              {}, nullptr)
                  .Outcome,
              TDataLogLoadOutcome::Complete);
}

TEST_F(DataAutoBackupTest, RebuiltFileNamesNeverReplaceAnEarlierFile) {
    const QString gamesLog = Dir.filePath(QStringLiteral("GamesLog"));
    const QString first = DataLogRebuild::RebuiltFilePath(gamesLog, Now);
    EXPECT_EQ(first, gamesLog + QStringLiteral("/自動バックアップから作成/BackupData20260102_030405.rlbkz"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(first).absolutePath()));
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(DataLogRebuild::RebuiltFilePath(gamesLog, Now),
              gamesLog + QStringLiteral("/自動バックアップから作成/BackupData20260102_030405_1.rlbkz"));
}

TEST_F(DataAutoBackupTest, RebuildOfAMissingFolderMakesNothing) {
    QString error;
    EXPECT_FALSE(DataLogRebuild::MakeDataLogFileFromBackupFolder(
        Dir.filePath(QStringLiteral("none")), Dir.filePath(QStringLiteral("out.rlbkz")), &error));
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("out.rlbkz"))));
}

class DataLogFileServiceTest : public ::testing::Test {
protected:
    DataLogFileServiceTest()
        : Folders(Dir.path()), Service(Session.Engine, Folders, Session.Messages, Session.Status) {
        Service.SetEventPumping(TDataLogEventPumping::None);
        Service.SetClock([this] { return Now; });
        Folders.CreateAll();
    }

    QTemporaryDir Dir;
    TAppFolders Folders;
    TTestSession Session;
    TDataLogFileService Service;
    QDateTime Now = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
};

TEST_F(DataLogFileServiceTest, BackupTimerWaitsWhileASaveRuns) {
    FillSession(Session.Engine, {100, 0, 0, 0});
    // Play goes on (the coin line goes OFF, then a coin goes in): the games data are unsaved now.
    std::vector<std::uint8_t> play(200, 0xFF);
    std::fill(play.begin() + 100, play.begin() + 140, std::uint8_t{0xFE});
    Session.Engine.processSamples(play);
    ASSERT_TRUE(Session.Engine.Values().UnsavedGamesDataLog);
    ASSERT_TRUE(Service.PrepareAutoBackupFolder(Serial));
    std::vector<bool> backupsDuringSave;
    QObject::connect(&Service, &TDataLogFileService::ProgressTextChanged,
                     [&] { backupsDuringSave.push_back(Service.WriteAutoBackup(Serial)); });
    std::vector<bool> busy;
    QObject::connect(&Service, &TDataLogFileService::DataLoadSaveBusyChanged,
                     [&](bool b) { busy.push_back(b); });

    const TDataLogSaveResult result =
        Service.SaveDataLogFile(Dir.filePath(QStringLiteral("a.rlbkz")), QString());

    EXPECT_EQ(result.Outcome, TDataLogSaveOutcome::Written);
    EXPECT_FALSE(Session.Engine.Values().UnsavedGamesDataLog);
    ASSERT_FALSE(backupsDuringSave.empty());
    EXPECT_EQ(std::count(backupsDuringSave.begin(), backupsDuringSave.end(), true), 0);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Service.WriteAutoBackup(Serial));
    EXPECT_TRUE(Session.Status.CurrentText().endsWith(DataLogTexts::AutoBackupStatus));
}

TEST_F(DataLogFileServiceTest, MakesADataLogFileFromABackupFolder) {
    FillSession(Session.Engine, {2'000, 3, 50, 10});
    ASSERT_TRUE(Service.PrepareAutoBackupFolder(Serial));
    QStringList splash;
    QObject::connect(&Service, &TDataLogFileService::SplashShowRequested,
                     [&](const QString& t) { splash.append(t); });
    ASSERT_TRUE(Service.WriteFullAutoBackup(Serial));

    const std::optional<QString> made =
        Service.MakeDataLogFileFromAutoBackup(Folders.Path(TAppFolders::DataAutoBackup) + Serial);

    ASSERT_TRUE(made);
    EXPECT_EQ(*made, Folders.Path(TAppFolders::GamesLog) +
                         QStringLiteral("自動バックアップから作成/BackupData20260102_030405.rlbkz"));
    EXPECT_EQ(splash, (QStringList{DataLogTexts::FullBackupSplash, DataLogTexts::RebuildSplash}));
    const QByteArray before = SessionState(Session.Engine);
    const TDataLogLoadResult result = Service.LoadDataLogFile(*made);
    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Complete);
    EXPECT_EQ(SessionState(Session.Engine), before);
    EXPECT_EQ(Service.ReadDataLogFileMemo(*made), QStringLiteral("AutoBackupData\r\n"));
    EXPECT_FALSE(Service.MakeDataLogFileFromAutoBackup(Dir.filePath(QStringLiteral("none"))));
}

} // namespace
