#include "datalogtestsupport.h"

#include "core/appfolders.h"
#include "datalog/datalogfilereplace.h"
#include "datalog/datalogfileservice.h"
#include "datalog/datalogsave.h"
#include "datalog/datalogtexts.h"
#include "datalog/zipdeflate.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// How the broken zlib fails.
enum class TBreak {
    Init,           // deflateInit2 runs out of memory
    BufferAtFinish, // the finishing deflate call makes no progress
    StreamNotEnded, // the finishing deflate call returns Z_OK instead of Z_STREAM_END
    StreamError,    // every deflate call reports a broken stream
};

// Which members it fails: all of them, or only those deflated on a worker thread (the large ones).
enum class TBreakWhere { AnyThread, WorkerThreads };

struct TDeflateBreak {
    const char* Name;
    TBreak Break;
    TBreakWhere Where;
};

void PrintTo(const TDeflateBreak& how, std::ostream* out) {
    *out << how.Name;
}

std::atomic<TBreak> CurrentBreak{TBreak::Init};
std::atomic<TBreakWhere> CurrentWhere{TBreakWhere::AnyThread};
std::atomic<int> BrokenOnWorkers{0};
std::thread::id TestThread;

bool BreaksHere() {
    if (std::this_thread::get_id() == TestThread)
        return CurrentWhere.load() == TBreakWhere::AnyThread;
    ++BrokenOnWorkers;
    return true;
}

int BrokenInit(z_stream_s* stream, int level, int windowBits, int memLevel) {
    if (CurrentBreak.load() == TBreak::Init && BreaksHere())
        return Z_MEM_ERROR;
    return deflateInit2(stream, level, Z_DEFLATED, windowBits, memLevel, Z_DEFAULT_STRATEGY);
}

int BrokenDeflate(z_stream_s* stream, int flush) {
    switch (CurrentBreak.load()) {
    case TBreak::Init:
        break;
    case TBreak::BufferAtFinish:
        if (flush == Z_FINISH && BreaksHere())
            return Z_BUF_ERROR;
        break;
    case TBreak::StreamNotEnded: {
        const int result = deflate(stream, flush);
        return result == Z_STREAM_END && BreaksHere() ? Z_OK : result;
    }
    case TBreak::StreamError:
        if (BreaksHere())
            return Z_STREAM_ERROR;
        break;
    }
    return deflate(stream, flush);
}

// zlib broken as the case says while it lives.
class TBrokenDeflate {
public:
    explicit TBrokenDeflate(const TDeflateBreak& how) {
        CurrentBreak = how.Break;
        CurrentWhere = how.Where;
        BrokenOnWorkers = 0;
        TestThread = std::this_thread::get_id();
        Previous = SetDeflateCalls(&Calls);
    }
    ~TBrokenDeflate() { SetDeflateCalls(Previous); }
    TBrokenDeflate(const TBrokenDeflate&) = delete;
    TBrokenDeflate& operator=(const TBrokenDeflate&) = delete;

private:
    static constexpr TDeflateCalls Calls{BrokenInit, BrokenDeflate};
    const TDeflateCalls* Previous = nullptr;
};

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FilesBelow(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names.append(QDir(folder).relativeFilePath(it.next()));
    names.sort();
    return names;
}

// The games log of this session has members far above the size deflated on the caller's thread,
// so both ways a member is deflated are taken.
constexpr TSessionShape LargeSession{2'000, 4, 500, 25};

class DataLogDeflateFailureTest : public ::testing::TestWithParam<TDeflateBreak> {
protected:
    DataLogDeflateFailureTest()
        : Folders(Dir.path()), Service(Session.Engine, Folders, Session.Messages, Session.Status) {
        Service.SetEventPumping(TDataLogEventPumping::None);
        Folders.CreateAll();
        Session.Messages.Answer = TMsgDialogResult::Yes;
        FillSession(Session.Engine, LargeSession);
    }

    QTemporaryDir Dir;
    TAppFolders Folders;
    TTestSession Session;
    TDataLogFileService Service;
};

TEST_P(DataLogDeflateFailureTest, SaveFailsAndKeepsThePreviousFileAndTheUnsavedMark) {
    const QString folder = Dir.filePath(QStringLiteral("saves"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("play.rlbkz"));
    ASSERT_EQ(Service.SaveDataLogFile(path, QStringLiteral("first")).Outcome, TDataLogSaveOutcome::Written);
    const QByteArray previous = FileBytes(path);
    // Play goes on (the coin line goes OFF, then a coin goes in): the games data are unsaved now.
    std::vector<std::uint8_t> play(200, 0xFF);
    std::fill(play.begin() + 100, play.begin() + 140, std::uint8_t{0xFE});
    Session.Engine.processSamples(play);
    ASSERT_TRUE(Session.Engine.Values().UnsavedGamesDataLog);

    TDataLogSaveResult result;
    {
        const TBrokenDeflate broken(GetParam());
        result = Service.SaveDataLogFile(path, QStringLiteral("second"));
        if (GetParam().Where == TBreakWhere::WorkerThreads) {
            EXPECT_GT(BrokenOnWorkers.load(), 0) << "no member was deflated on a worker thread";
        }
    }

    EXPECT_EQ(result.Outcome, TDataLogSaveOutcome::Failed);
    EXPECT_TRUE(result.Error.startsWith(DataLogTexts::CompressFailed)) << result.Error.toStdString();
    EXPECT_EQ(FileBytes(path), previous);
    EXPECT_EQ(FilesBelow(folder), QStringList{QStringLiteral("play.rlbkz")}) << "no temporary file, no .old";
    EXPECT_TRUE(Session.Engine.Values().UnsavedGamesDataLog);

    // With zlib working again the next save goes through.
    EXPECT_EQ(Service.SaveDataLogFile(path, QStringLiteral("third")).Outcome, TDataLogSaveOutcome::Written);
    EXPECT_FALSE(Session.Engine.Values().UnsavedGamesDataLog);
    EXPECT_EQ(FileBytes(path + DataLogFileReplace::OldSuffix), previous);
}

TEST_P(DataLogDeflateFailureTest, RebuildFromABackupFolderMakesNoFile) {
    const QString serial = QStringLiteral("FT5X3K9A");
    ASSERT_TRUE(Service.PrepareAutoBackupFolder(serial));
    ASSERT_TRUE(Service.WriteFullAutoBackup(serial));
    const QString gamesLog = Folders.Path(TAppFolders::GamesLog);

    std::optional<QString> made;
    {
        const TBrokenDeflate broken(GetParam());
        made = Service.MakeDataLogFileFromAutoBackup(Folders.Path(TAppFolders::DataAutoBackup) + serial);
    }

    EXPECT_FALSE(made);
    EXPECT_TRUE(Service.LastError().startsWith(DataLogTexts::CompressFailed))
        << Service.LastError().toStdString();
    EXPECT_EQ(FilesBelow(gamesLog), QStringList{});
}

// The file system refuses the archive when it is closed (its folder went away after the archive
// was opened): the save fails with the reason, and the members' sources are still there while
// the unwritten archive is discarded.
TEST(DataLogSaveFailureTest, FolderGoneBeforeTheArchiveIsWrittenFailsWithTheReason) {
    QTemporaryDir dir;
    TTestSession session;
    FillSession(session.Engine, TSessionShape{300, 2, 100, 10});
    const QString path = dir.filePath(QStringLiteral("gone/play.rlbkz"));
    const TDataLogSaveResult result = SaveDataLogFile(
        session.Members.Registry, {path, QString(), TDataLogOverwrite::Replace, 0.0}, nullptr, nullptr);
    EXPECT_EQ(result.Outcome, TDataLogSaveOutcome::Failed);
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_EQ(FilesBelow(dir.path()), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, DataLogDeflateFailureTest,
    ::testing::Values(
        TDeflateBreak{"InitEverywhere", TBreak::Init, TBreakWhere::AnyThread},
        TDeflateBreak{"InitOnWorkers", TBreak::Init, TBreakWhere::WorkerThreads},
        TDeflateBreak{"BufferAtFinishEverywhere", TBreak::BufferAtFinish, TBreakWhere::AnyThread},
        TDeflateBreak{"StreamNotEndedOnWorkers", TBreak::StreamNotEnded, TBreakWhere::WorkerThreads},
        TDeflateBreak{"StreamNotEndedEverywhere", TBreak::StreamNotEnded, TBreakWhere::AnyThread},
        TDeflateBreak{"StreamErrorOnWorkers", TBreak::StreamError, TBreakWhere::WorkerThreads}),
    [](const ::testing::TestParamInfo<TDeflateBreak>& info) { return std::string(info.param.Name); });

} // namespace
