/*
 * Tests the auto backup of a capture session. TDataAutoBackup writes the logs as numbered chunk
 * files and manager files into a per-device folder, and DataLogRebuild turns such a folder back
 * into a data log file. TDataLogFileService wraps both with status text, messages, a splash and a
 * clock. A periodic backup needs the marker folder that PrepareAutoBackupFolder makes at capture
 * start; that call empties the device folder, or moves it aside whole under a .previous- name when
 * it holds unsaved play. Folder contents are compared by sorted relative path, and rebuilt
 * sessions by SessionState.
 */
#include "datalogtestsupport.h"

#include "core/appfolders.h"
#include "datalog/autobackupsetaside.h"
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
#include <functional>
#include <vector>

namespace {

// Stamps handed to backups; where one session gets two, SecondStamp is the later one.
const QString Serial = QStringLiteral("FT5X3K9A");
constexpr double FirstStamp = 46023.5;
constexpr double SecondStamp = 46023.6;

// Play goes on (the coin line goes OFF, then a coin goes in): the engine's play is unsaved now.
void PlayOn(TDataCapture& engine) {
    // Only samples 100 to 139 differ from the rest. The assertion makes each caller start from
    // unsaved play, the state that decides whether the next prepare sets the folder aside.
    std::vector<std::uint8_t> play(200, 0xFF);
    std::fill(play.begin() + 100, play.begin() + 140, std::uint8_t{0xFE});
    engine.processSamples(play);
    ASSERT_TRUE(engine.Values().UnsavedGamesDataLog);
}

// Relative paths of all files at any depth, dot-named ones included through QDir::Hidden, sorted
// so comparisons do not depend on directory order.
QStringList FilesBelow(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QDir(folder).relativeFilePath(it.next()));
    names.sort();
    return names;
}

// Names of the direct subfolders only, sorted by name.
QStringList FoldersBelow(const QString& folder) {
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

class DataAutoBackupTest : public ::testing::Test {
protected:
    // Members are built in declaration order: Folders needs Dir's path and Backup is given
    // Session's registry and engine, so Dir and Session must stay declared before them.
    DataAutoBackupTest() : Folders(Dir.path()), Backup(Folders, Session.Members.Registry, Session.Engine) {}

    // The path ends with a separator, so names are appended directly and chopped(1) gives the
    // folder itself.
    QString DeviceFolder() const { return Backup.DeviceFolderPath(Serial); }
    QStringList FilesIn(const QString& folder) const {
        QStringList names;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(QDir(folder).relativeFilePath(it.next()));
        names.sort();
        return names;
    }
    // A missing or unreadable file gives empty bytes, which then fail the comparison.
    static QByteArray FileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Rebuilds the device folder into a data log file and loads it into a fresh engine.
    TDataLogLoadResult RebuildAndLoad(TTestSession& target) {
        // EXPECT rather than ASSERT, so the load still runs and reports its own outcome when the
        // rebuild fails.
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
    // A fixed time, so names and texts built from it are predictable.
    QDateTime Now = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
};

// The first prepare makes the marker folder. The stale chunk placed next stands for an earlier
// session without unsaved play, so the second prepare empties the device folder but keeps the
// folder itself. An empty serial is refused.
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
    // Each pair is a serial and its expected folder name. Slashes and backslashes become '_', and
    // a name of only dots gets a '_' in front. A leading '#' becomes '_', and each full-width
    // character becomes one '_'. The dot before previous- is replaced, so a serial cannot take a
    // set-aside folder's name.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("FT5X3K9A"), QStringLiteral("FT5X3K9A")},
        {QStringLiteral("../../home"), QStringLiteral(".._.._home")},
        {QStringLiteral(".."), QStringLiteral("_..")},
        {QStringLiteral("."), QStringLiteral("_.")},
        {QStringLiteral("a/b\\c"), QStringLiteral("a_b_c")},
        {QStringLiteral("#marker"), QStringLiteral("_marker")},
        {QStringLiteral("ＦＴ"), QStringLiteral("__")},
        // Never the name of another device folder's moved-aside backup.
        {QStringLiteral("A.previous-20260102-030405"), QStringLiteral("A_previous-20260102-030405")},
    };
    for (const auto& [serial, folder] : cases)
        EXPECT_EQ(TDataAutoBackup::DeviceFolderName(serial), folder) << serial.toStdString();
}

TEST_F(DataAutoBackupTest, PrepareRemovesALinkedDeviceFolderButNotWhatItPointsAt) {
    // The device folder is replaced by a link to another temporary folder; prepare must remove the
    // link itself and leave the target's file in place.
    QTemporaryDir elsewhere;
    QFile keep(elsewhere.filePath(QStringLiteral("keep.txt")));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    ASSERT_TRUE(QDir().mkpath(Folders.Path(TAppFolders::DataAutoBackup)));
    // chopped(1) drops the trailing separator, so the link is made at the folder's own path.
    ASSERT_TRUE(QFile::link(elsewhere.path(), DeviceFolder().chopped(1)));

    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));

    EXPECT_TRUE(QFile::exists(elsewhere.filePath(QStringLiteral("keep.txt"))));
    EXPECT_FALSE(QFileInfo(DeviceFolder().chopped(1)).isSymLink());
}

// A full backup writes the chunks of all three logs, the manager files, the state file and the
// memo; the memo is the UTF-8 byte-order mark followed by one CRLF line.
TEST_F(DataAutoBackupTest, FullBackupWritesEveryChunkAndTheBackupMemo) {
    FillSession(Session.Engine, {20'500, 3, 250'000, 100});
    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));
    QString error;

    ASSERT_TRUE(Backup.WriteFullAutoBackup(Serial, FirstStamp, nullptr, &error)) << error.toStdString();

    const QStringList expected{
        QStringLiteral("#AutoBackupState"),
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

// With this fill each log has chunk 000 only, so that is all the periodic backup writes of them;
// unlike the full backup's list above, it also writes AppVersion and #AutoBackupData.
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
    // Emptying the folder after the full backup leaves only what the periodic backup writes.
    for (const QString& name : FilesIn(DeviceFolder()))
        QFile::remove(DeviceFolder() + name);

    ASSERT_TRUE(Backup.WriteAutoBackup(Serial, SecondStamp, Now, nullptr));

    // The games log at this size has chunks 000 to 003, and only the last two, 002 and 003, are
    // rewritten.
    EXPECT_EQ(FilesIn(DeviceFolder()).filter(QStringLiteral("Data_GamesLog")),
              (QStringList{QStringLiteral("Data_GamesLog/GamesLog.data.002"),
                           QStringLiteral("Data_GamesLog/GamesLog.data.003")}));
}

// When the log grew by more than a chunk since the last backup, the chunks in between are
// rewritten too, so that the folder never holds a stale one.
TEST_F(DataAutoBackupTest, PeriodicBackupCatchesUpWithChunksMissedSinceTheLastOne) {
    // The first backup covers chunks 000 and 001; after growth to 40'500, the second writes from
    // 001, the last one the first backup wrote, through 004.
    FillSession(Session.Engine, {10'500, 2, 10, 0});
    ASSERT_TRUE(Backup.PrepareAutoBackupFolder(Serial));
    ASSERT_TRUE(Backup.WriteAutoBackup(Serial, FirstStamp, Now, nullptr));
    FillSession(Session.Engine, {40'500, 2, 10, 0});
    for (const QString& name : FilesIn(DeviceFolder()))
        QFile::remove(DeviceFolder() + name);

    ASSERT_TRUE(Backup.WriteAutoBackup(Serial, SecondStamp, Now, nullptr));

    EXPECT_EQ(FilesIn(DeviceFolder()).filter(QStringLiteral("Data_GamesLog")).size(), 4); // 001 to 004
}

// Without a prepare there is no marker folder, so the periodic backup refuses and creates no
// device folder.
TEST_F(DataAutoBackupTest, PeriodicBackupWritesNothingWithoutTheMarkerFolder) {
    FillSession(Session.Engine, {10, 0, 0, 0});
    EXPECT_FALSE(Backup.WriteAutoBackup(Serial, FirstStamp, Now, nullptr));
    EXPECT_FALSE(QFileInfo::exists(DeviceFolder()));
}

// The text is the UTF-8 byte-order mark followed by CRLF key=value lines. The memo's third figure
// is coins out minus coins in, and the machine name is empty in this session.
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

// A full backup followed, after the session grew, by a periodic one must rebuild into exactly the
// grown session.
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
    // The working folder is restored before the ASSERT, so a failed rebuild does not leave later
    // tests running inside the backup root.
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

// The rebuilt name comes from the time; once that file exists, the next call adds _1 instead of
// replacing it.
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

// A folder that does not exist fails the rebuild and leaves no output file behind.
TEST_F(DataAutoBackupTest, RebuildOfAMissingFolderMakesNothing) {
    QString error;
    EXPECT_FALSE(DataLogRebuild::MakeDataLogFileFromBackupFolder(
        Dir.filePath(QStringLiteral("none")), Dir.filePath(QStringLiteral("out.rlbkz")), &error));
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("out.rlbkz"))));
}

// What capture start does with the backup folder of the last session.
TEST(DataAutoBackupPrepareTest, AFolderWithUnsavedPlayIsMovedAsideWholeAndOthersAreEmptied) {
    // LastSession plays an earlier session into the backup; SetAside says whether the next prepare
    // must move the folder aside rather than empty it.
    struct TCase {
        const char* Name;
        std::function<void(TTestSession&, TDataAutoBackup&)> LastSession;
        bool SetAside;
    };
    const QDateTime start(QDate(2026, 1, 2), QTime(3, 4, 5));
    // The folder is set aside when its last periodic backup was taken with play unsaved and
    // nothing rebuilt it since. A save made after that backup goes unseen. A later backup taken
    // after a save, a lone full backup, or MarkRebuilt each lead to emptying instead.
    const TCase cases[] = {
        {"unsaved play backed up",
         [&](TTestSession& session, TDataAutoBackup& backup) {
             FillSession(session.Engine, {12'000, 4, 9'000, 0});
             PlayOn(session.Engine);
             ASSERT_TRUE(backup.WriteFullAutoBackup(Serial, FirstStamp, nullptr, nullptr));
             ASSERT_TRUE(backup.WriteAutoBackup(Serial, SecondStamp, start, nullptr));
         },
         true},
        {"play saved before its last backup",
         [&](TTestSession& session, TDataAutoBackup& backup) {
             FillSession(session.Engine, {120, 1, 90, 0});
             PlayOn(session.Engine);
             ASSERT_TRUE(backup.WriteAutoBackup(Serial, FirstStamp, start, nullptr));
             session.Engine.MarkGamesDataLogSaved();
             ASSERT_TRUE(backup.WriteAutoBackup(Serial, SecondStamp, start, nullptr));
         },
         false},
        {"unsaved play saved after its last backup: kept, as the folder cannot tell",
         [&](TTestSession& session, TDataAutoBackup& backup) {
             PlayOn(session.Engine);
             ASSERT_TRUE(backup.WriteAutoBackup(Serial, FirstStamp, start, nullptr));
             session.Engine.MarkGamesDataLogSaved();
         },
         true},
        {"only the full backup of the start: nothing the recovery page lists",
         [&](TTestSession& session, TDataAutoBackup& backup) {
             PlayOn(session.Engine);
             ASSERT_TRUE(backup.WriteFullAutoBackup(Serial, FirstStamp, nullptr, nullptr));
         },
         false},
        {"rebuilt since its last backup",
         [&](TTestSession& session, TDataAutoBackup& backup) {
             PlayOn(session.Engine);
             ASSERT_TRUE(backup.WriteAutoBackup(Serial, FirstStamp, start, nullptr));
             ASSERT_TRUE(backup.MarkRebuilt(backup.DeviceFolderPath(Serial), nullptr));
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        TAppFolders folders(dir.path());
        TTestSession session;
        TDataAutoBackup backup(folders, session.Members.Registry, session.Engine);
        ASSERT_TRUE(backup.PrepareAutoBackupFolder(Serial, start));
        c.LastSession(session, backup);
        const QString device = backup.DeviceFolderPath(Serial);
        const QStringList lastFiles = FilesBelow(device);
        const QByteArray lastSession = SessionState(session.Engine);

        QString setAside;
        QString error;
        // The first prepare is at start and this one a minute later; the set-aside name carries
        // this second time, 030505 against 030405.
        ASSERT_TRUE(backup.PrepareAutoBackupFolder(Serial, start.addSecs(60), &error, &setAside))
            << error.toStdString();

        // Set aside or not, the device folder is left empty for the new session.
        EXPECT_EQ(FilesBelow(device), QStringList{});
        const QString root = folders.Path(TAppFolders::DataAutoBackup);
        if (!c.SetAside) {
            EXPECT_EQ(setAside, QString());
            EXPECT_EQ(FoldersBelow(root).size(), 2) << "the marker and the device folder only";
            continue;
        }
        EXPECT_EQ(setAside, root + QStringLiteral("FT5X3K9A.previous-20260102-030505"));
        // Moved whole: the set-aside folder holds the same relative files, and rebuilding it
        // restores the last session's state.
        EXPECT_EQ(FilesBelow(setAside), lastFiles);
        const QString rebuilt = dir.filePath(QStringLiteral("rebuilt.rlbkz"));
        ASSERT_TRUE(DataLogRebuild::MakeDataLogFileFromBackupFolder(setAside, rebuilt, &error))
            << error.toStdString();
        TTestSession target;
        EXPECT_EQ(LoadDataLogFile(target.Engine, target.Members.Registry, rebuilt, {}, nullptr).Outcome,
                  TDataLogLoadOutcome::Complete);
        EXPECT_EQ(SessionState(target.Engine), lastSession);
    }
}

TEST(DataAutoBackupPrepareTest, OnlyTheNewestThreeMovedAsideFoldersOfADeviceStay) {
    QTemporaryDir dir;
    TAppFolders folders(dir.path());
    TTestSession session;
    TDataAutoBackup backup(folders, session.Members.Registry, session.Engine);
    const QString root = folders.Path(TAppFolders::DataAutoBackup);
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("OTHER.previous-20200101-000000")));
    const QDateTime start(QDate(2026, 1, 2), QTime(10, 0, 0));
    // Five runs an hour apart, each leaving unsaved play. The prepares of runs 1 to 4 and the
    // final one each set aside the previous run's folder, named by the prepare's time, 11:00 to
    // 15:00. Only 13:00, 14:00 and 15:00 stay, and the other device's folder is untouched.
    for (int run = 0; run < 5; ++run) {
        const QDateTime now = start.addSecs(3600 * run);
        ASSERT_TRUE(backup.PrepareAutoBackupFolder(Serial, now));
        PlayOn(session.Engine);
        ASSERT_TRUE(backup.WriteAutoBackup(Serial, FirstStamp, now, nullptr));
    }
    ASSERT_TRUE(backup.PrepareAutoBackupFolder(Serial, start.addSecs(3600 * 5)));

    EXPECT_EQ(FoldersBelow(root).filter(QStringLiteral(".previous-")),
              (QStringList{QStringLiteral("FT5X3K9A.previous-20260102-130000"),
                           QStringLiteral("FT5X3K9A.previous-20260102-140000"),
                           QStringLiteral("FT5X3K9A.previous-20260102-150000"),
                           QStringLiteral("OTHER.previous-20200101-000000")}));
}

// The marker folder cannot be made: the old session's folder stays as it was, and no backup
// mixes the new session into it.
TEST(DataAutoBackupPrepareTest, AFailedPrepareKeepsTheBackupsOutOfTheOldFolder) {
    QTemporaryDir dir;
    TAppFolders folders(dir.path());
    TTestSession session;
    TDataAutoBackup backup(folders, session.Members.Registry, session.Engine);
    const QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 5));
    ASSERT_TRUE(backup.PrepareAutoBackupFolder(Serial, now));
    PlayOn(session.Engine);
    ASSERT_TRUE(backup.WriteAutoBackup(Serial, FirstStamp, now, nullptr));
    const QString device = backup.DeviceFolderPath(Serial);
    const QStringList files = FilesBelow(device);
    // Kept to show that the old folder's information file is not rewritten.
    const QByteArray information = [&] {
        QFile file(device + DataAutoBackupFile::Information);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A plain file takes the marker folder's name, so making that folder fails.
    ASSERT_TRUE(QDir(backup.MarkerFolderPath()).removeRecursively());
    QFile blocker(backup.MarkerFolderPath().chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QString error;
    EXPECT_FALSE(backup.PrepareAutoBackupFolder(Serial, now.addSecs(60), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot create the folder"))) << error.toStdString();
    // With the prepare failed, a later full backup refuses instead of writing the new session into
    // the old folder.
    FillSession(session.Engine, {50, 0, 0, 0});
    EXPECT_FALSE(backup.WriteFullAutoBackup(Serial, SecondStamp, nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("could not be prepared"))) << error.toStdString();

    EXPECT_EQ(FilesBelow(device), files);
    QFile file(device + DataAutoBackupFile::Information);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), information);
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
    // Each progress report of the save tries a periodic backup. All of them must be refused while
    // the save runs, and the busy signal must go on and then off once.
    std::vector<bool> backupsDuringSave;
    QObject::connect(&Service, &TDataLogFileService::ProgressTextChanged,
                     [&] { backupsDuringSave.push_back(Service.WriteAutoBackup(Serial)); });
    std::vector<bool> busy;
    QObject::connect(&Service, &TDataLogFileService::DataLoadSaveBusyChanged,
                     [&](bool b) { busy.push_back(b); });

    const TDataLogSaveResult result =
        Service.SaveDataLogFile(Dir.filePath(QStringLiteral("a.rlbkz")), QString());

    EXPECT_EQ(result.Outcome, TDataLogSaveOutcome::Written);
    // The save clears the unsaved flag.
    EXPECT_FALSE(Session.Engine.Values().UnsavedGamesDataLog);
    ASSERT_FALSE(backupsDuringSave.empty());
    EXPECT_EQ(std::count(backupsDuringSave.begin(), backupsDuringSave.end(), true), 0);
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));
    // Once the save is over, the backup goes through and the status line says so.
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

    // The rebuilt file lands in a folder under the games log folder, named from the clock's time.
    const std::optional<QString> made =
        Service.MakeDataLogFileFromAutoBackup(Folders.Path(TAppFolders::DataAutoBackup) + Serial);

    ASSERT_TRUE(made);
    EXPECT_EQ(*made, Folders.Path(TAppFolders::GamesLog) +
                         QStringLiteral("自動バックアップから作成/BackupData20260102_030405.rlbkz"));
    // The splash is requested once per operation, backup then rebuild.
    EXPECT_EQ(splash, (QStringList{DataLogTexts::FullBackupSplash, DataLogTexts::RebuildSplash}));
    // Loading the rebuilt file into the same engine leaves its state unchanged, and its memo reads
    // back without the byte-order mark the backup wrote.
    const QByteArray before = SessionState(Session.Engine);
    const TDataLogLoadResult result = Service.LoadDataLogFile(*made);
    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Complete);
    EXPECT_EQ(SessionState(Session.Engine), before);
    EXPECT_EQ(Service.ReadDataLogFileMemo(*made), QStringLiteral("AutoBackupData\r\n"));
    // A folder that does not exist gives no file.
    EXPECT_FALSE(Service.MakeDataLogFileFromAutoBackup(Dir.filePath(QStringLiteral("none"))));
}

TEST_F(DataLogFileServiceTest, CaptureStartTellsWhereUnsavedPlayWentAndARebuiltFolderIsEmptied) {
    FillSession(Session.Engine, {500, 2, 40, 0});
    PlayOn(Session.Engine);
    ASSERT_TRUE(Service.PrepareAutoBackupFolder(Serial));
    ASSERT_TRUE(Service.WriteAutoBackup(Serial));

    // The clock still reads Now, so the set-aside name carries the first prepare's time, and the
    // status line ends with the folder's path below DataAutoBackup.
    ASSERT_TRUE(Service.PrepareAutoBackupFolder(Serial));

    const QString setAside = QStringLiteral("FT5X3K9A.previous-20260102-030405");
    EXPECT_TRUE(Session.Status.CurrentText().endsWith(DataLogTexts::AutoBackupSetAsideStatus +
                                                      QStringLiteral("DataAutoBackup/") + setAside));
    const QString root = Folders.Path(TAppFolders::DataAutoBackup);
    const std::optional<QString> made = Service.MakeDataLogFileFromAutoBackup(root + setAside);
    ASSERT_TRUE(made);
    // The set-aside state file is bookkeeping of the folder and must not be packed into the
    // rebuilt archive.
    for (const auto& [name, bytes] : ReadArchiveMembers(*made))
        EXPECT_NE(name, AutoBackupSetAside::StateFile) << "the folder's bookkeeping is no member";

    // The same play backed up again and rebuilt: the next start empties the folder.
    ASSERT_TRUE(Service.WriteAutoBackup(Serial));
    ASSERT_TRUE(Service.MakeDataLogFileFromAutoBackup(root + Serial));
    // A minute later, so a second set-aside would get a new name; since the folder was rebuilt,
    // the prepare empties it, and only the first set-aside folder exists.
    Now = Now.addSecs(60);
    ASSERT_TRUE(Service.PrepareAutoBackupFolder(Serial));
    EXPECT_EQ(FoldersBelow(root).filter(QStringLiteral(".previous-")), QStringList{setAside});
    EXPECT_EQ(FilesBelow(root + Serial), QStringList{});
}

// Tests run as root, where permissions do not stop writes: a file where a folder must go does.
TEST_F(DataLogFileServiceTest, ABackupThatCannotBeWrittenIsSeenOnceAsAMessageAndOnTheStatusLine) {
    // Break damages the tree after a good prepare, and Backup is the call that must then fail;
    // Reason is the ending expected of the status line and of LastError.
    struct TCase {
        const char* Name;
        std::function<void(const QString& root, const QString& device)> Break;
        std::function<bool(TDataLogFileService&)> Backup;
        QString Reason; // a part of it; empty: no failure, nothing to tell
    };
    // Removes any folder at the path and leaves an empty file there, so creating that folder
    // fails.
    const auto blockWithFile = [](const QString& path) {
        QDir(path).removeRecursively();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    const auto periodic = [](TDataLogFileService& service) { return service.WriteAutoBackup(Serial); };
    const auto full = [](TDataLogFileService& service) { return service.WriteFullAutoBackup(Serial); };
    const auto prepare = [](TDataLogFileService& service) { return service.PrepareAutoBackupFolder(Serial); };
    const TCase cases[] = {
        {"a log folder of the periodic backup",
         [&](const QString&, const QString& device) {
             blockWithFile(device + QStringLiteral("Data_GamesLog"));
         },
         periodic, QStringLiteral("Data_GamesLog: cannot create the folder")},
        {"a log folder of the full backup",
         [&](const QString&, const QString& device) {
             blockWithFile(device + QStringLiteral("Data_BonusLog"));
         },
         full, QStringLiteral("Data_BonusLog: cannot create the folder")},
        {"the device folder",
         [&](const QString&, const QString& device) { blockWithFile(device.chopped(1)); }, periodic,
         QStringLiteral("FT5X3K9A: cannot create the folder")},
        {"the backup root at capture start",
         [&](const QString& root, const QString&) { blockWithFile(root.chopped(1)); }, prepare,
         QStringLiteral("DataAutoBackup: cannot create the folder")},
        {"the backup root gone", [&](const QString& root, const QString&) { QDir(root).removeRecursively(); },
         periodic, QStringLiteral("DataAutoBackup: the folder is missing")},
        {"only the marker folder gone: periodic backups are off",
         [&](const QString& root, const QString&) {
             // The marker's path is root plus the part of DataAutoBackupMarker past
             // DataAutoBackup, so only the marker folder goes.
             QDir(root + TAppFolders::DataAutoBackupMarker.mid(TAppFolders::DataAutoBackup.size()))
                 .removeRecursively();
         },
         periodic, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        TAppFolders folders(dir.path());
        TTestSession session;
        TDataLogFileService service(session.Engine, folders, session.Messages, session.Status);
        service.SetEventPumping(TDataLogEventPumping::None);
        PlayOn(session.Engine);
        ASSERT_TRUE(service.PrepareAutoBackupFolder(Serial));
        const QString root = folders.Path(TAppFolders::DataAutoBackup);
        c.Break(root, root + Serial + QLatin1Char('/'));
        const QString statusBefore = session.Status.CurrentText();

        // Each call fails, but the message caption is recorded only once, so a failure is told
        // once however often the backup retries.
        EXPECT_FALSE(c.Backup(service));
        EXPECT_FALSE(c.Backup(service));

        // Without a marker, the periodic backup is off rather than failing: no message and no
        // status change.
        if (c.Reason.isEmpty()) {
            EXPECT_EQ(session.Messages.Captions, QStringList{});
            EXPECT_EQ(session.Status.CurrentText(), statusBefore);
            EXPECT_FALSE(service.AutoBackupFailing());
            continue;
        }
        EXPECT_EQ(session.Messages.Captions, QStringList{DataLogTexts::AutoBackupFailedCaption});
        const QString status = session.Status.CurrentText();
        EXPECT_TRUE(status.contains(DataLogTexts::AutoBackupFailedStatus) && status.endsWith(c.Reason))
            << status.toStdString();
        // The same reason ends LastError, and the service reports the failing state.
        EXPECT_TRUE(service.LastError().endsWith(c.Reason)) << service.LastError().toStdString();
        EXPECT_TRUE(service.AutoBackupFailing());
    }
}

TEST_F(DataLogFileServiceTest, APeriodicBackupThatWorksAgainSaysSo) {
    PlayOn(Session.Engine);
    ASSERT_TRUE(Service.PrepareAutoBackupFolder(Serial));
    // A file in place of the games log folder makes the first periodic backup fail.
    const QString blocker =
        Folders.Path(TAppFolders::DataAutoBackup) + Serial + QStringLiteral("/Data_GamesLog");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_FALSE(Service.WriteAutoBackup(Serial));
    ASSERT_TRUE(QFile::remove(blocker));

    // The first success after a failure shows the restored status and clears the failing state.
    // The next one shows the normal status, and the failure message stays the only one shown.
    ASSERT_TRUE(Service.WriteAutoBackup(Serial));
    EXPECT_TRUE(Session.Status.CurrentText().endsWith(DataLogTexts::AutoBackupRestoredStatus));
    EXPECT_FALSE(Service.AutoBackupFailing());
    ASSERT_TRUE(Service.WriteAutoBackup(Serial));
    EXPECT_TRUE(Session.Status.CurrentText().endsWith(DataLogTexts::AutoBackupStatus));
    EXPECT_EQ(Session.Messages.Captions, QStringList{DataLogTexts::AutoBackupFailedCaption});

    // What the failed backups left out is written again: the folder rebuilds complete.
    const std::optional<QString> made =
        Service.MakeDataLogFileFromAutoBackup(Folders.Path(TAppFolders::DataAutoBackup) + Serial);
    ASSERT_TRUE(made);
    TTestSession target;
    EXPECT_EQ(LoadDataLogFile(target.Engine, target.Members.Registry, *made, {}, nullptr).Outcome,
              TDataLogLoadOutcome::Complete);
}

} // namespace
