/*
 * Tests saving and loading the data-log archive directly through SaveDataLogFile and
 * LoadDataLogFile. Each test fills a source session, saves it with a fixed save time, and often
 * edits or damages members with the support helpers. It then loads into a separate target session
 * and checks the outcome, the reported problems and what the target engine holds. One progress spy
 * is shared by save and load, so its texts pile up until a test clears them. Parameterized suites
 * cover members beside the saved ones and records whose counts cannot fit; the last tests cover
 * listener events, memo reading and chart skip counts.
 */
#include "datalogtestsupport.h"

#include "capture/datacapturelistener.h"
#include "core/settingsdocument.h"
#include "core/tdatetime.h"
#include "datalog/datalogformat.h"
#include "datalog/datalogload.h"
#include "datalog/datalogprogress.h"
#include "datalog/datalogsave.h"
#include "datalog/datalogtextmembers.h"
#include "datalog/datalogtexts.h"
#include "datalog/ziparchivereader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One fixed save time for every save, so StampFromDateTime(SaveTime) gives the exact stamp bytes
// every manager and chunk must carry.
constexpr double SaveTime = 46023.25;

// Keeps every progress text in the order shown, so tests can look for the texts of each step.
class TProgressSpy : public TDataLogProgress {
public:
    QStringList Texts;
    void ShowProgress(const QString& text) override { Texts.append(text); }
};

class DataLogFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return Dir.filePath(name); }

    // Replace is the default, so an existing file is overwritten without a question. With AskUser,
    // the question goes to session.Messages, whose Answer the test sets first.
    TDataLogSaveResult Save(TTestSession& session, const QString& path, const QString& memo = QString(),
                            TDataLogOverwrite overwrite = TDataLogOverwrite::Replace) {
        return SaveDataLogFile(session.Members.Registry, {path, memo, overwrite, SaveTime}, &session.Messages,
                               &Progress);
    }
    // The empty braces pass the load's default options; progress goes to the same spy as the
    // saves.
    TDataLogLoadResult Load(TTestSession& session, const QString& path) {
        return LoadDataLogFile(session.Engine, session.Members.Registry, path, {}, &Progress);
    }
    // Saves a generated session and returns the file's path.
    QString SavedSession(const TSessionShape& shape, const QString& name = QStringLiteral("session.rlbkz")) {
        FillSession(Source.Engine, shape);
        const QString path = PathOf(name);
        EXPECT_EQ(Save(Source, path).Outcome, TDataLogSaveOutcome::Written);
        return path;
    }
    // Keeps archive order, which WritesTheMembersInTheirOrder compares exactly.
    static QStringList MemberNames(const QString& path) {
        QStringList names;
        for (const auto& member : ReadArchiveMembers(path))
            names.append(member.first);
        return names;
    }
    static QByteArray FileBytes(const QString& path) {
        QFile file(path);
        // A missing file gives empty bytes, so comparisons against a .old that was never written
        // fail instead of stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir Dir;
    TProgressSpy Progress;
    // Source and Target are separate sessions, so a load can only pass by restoring from the file,
    // never by finding state it already held.
    TTestSession Source;
    TTestSession Target;
};

TEST_F(DataLogFileTest, RoundTripRestoresEverySavedPartOfTheSession) {
    // The counts push the logs past chunk boundaries. With 10,000 rows per games chunk, 25,123
    // games need three chunks.
    const QString path = SavedSession({25'123, 41, 250'001, 97});

    const TDataLogLoadResult result = Load(Target, path);

    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Complete)
        << result.Problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(SessionState(Target.Engine), SessionState(Source.Engine));
    EXPECT_TRUE(UnzipAccepts(path));
}

TEST_F(DataLogFileTest, WritesTheMembersInTheirOrder) {
    const QString path = SavedSession({12, 3, 30, 0});

    // With 12 games, 3 bonuses and 30 pin changes each log fits in chunk 000. The list fixes both
    // the member names and the order they are written in.
    const QStringList expected{
        QStringLiteral("AppVersion"),
        QStringLiteral("MachineConfigBackup.data"),
        QStringLiteral("GamesLog.Manager"),
        QStringLiteral("Data_GamesLog/GamesLog.data.000"),
        QStringLiteral("GamesMemo.data"),
        QStringLiteral("BonusLog.Manager"),
        QStringLiteral("Data_BonusLog/BonusLog.data.000"),
        QStringLiteral("LastStatus.data"),
        QStringLiteral("PinStateChange.Manager"),
        QStringLiteral("Data_PinStateChangeLog/PinStateChange.data.000"),
        QStringLiteral("GamesLogFileMemo.data"),
    };
    EXPECT_EQ(MemberNames(path), expected);
    TMemberList members = ReadArchiveMembers(path);
    // AppVersion is stored as text with a UTF-8 byte order mark and a CRLF line end.
    EXPECT_EQ(*FindMember(members, QStringLiteral("AppVersion")), QByteArray("\xEF\xBB\xBF"
                                                                             "20240517.0\r\n"));
}

TEST_F(DataLogFileTest, EveryManagerAndChunkCarriesTheSaveStamp) {
    const QString path = SavedSession({10'001, 10'002, 200'000, 0});
    // Each manager and chunk holds the stamp in bytes 8 to 15, compared raw against the stamp's 8
    // bytes.
    const TDataLogStamp stamp = StampFromDateTime(SaveTime);

    int stamped = 0;
    for (const auto& [name, bytes] : ReadArchiveMembers(path)) {
        // Only members ending in .Manager or starting with Data_ are stamped; the others are
        // skipped.
        if (!name.endsWith(QStringLiteral(".Manager")) && !name.startsWith(QStringLiteral("Data_")))
            continue;
        ASSERT_GE(bytes.size(), 16);
        EXPECT_EQ(bytes.mid(8, 8), QByteArray(reinterpret_cast<const char*>(stamp.data()), 8))
            << name.toStdString();
        ++stamped;
    }
    // Nine stamped members are expected: three managers and two chunks for each of the three logs,
    // whose counts here each pass one chunk size.
    EXPECT_EQ(stamped, 3 + 2 + 2 + 2);
}

// Even an empty session writes games chunk 000 of 2,400,020 bytes. Row 0 is read at offset 20,
// past the chunk header, and holds the current row with all pins and fixed signals off. Loading it
// back still gives a count of 0.
TEST_F(DataLogFileTest, NoGamesGiveOneChunkStartingWithTheCurrentRow) {
    TTestSession empty;
    const QString path = PathOf(QStringLiteral("empty.rlbkz"));
    ASSERT_EQ(Save(empty, path).Outcome, TDataLogSaveOutcome::Written);

    TMemberList members = ReadArchiveMembers(path);
    EXPECT_FALSE(FindMember(members, QStringLiteral("Data_GamesLog/GamesLog.data.001")));
    const QByteArray* chunk = FindMember(members, QStringLiteral("Data_GamesLog/GamesLog.data.000"));
    ASSERT_TRUE(chunk);
    ASSERT_EQ(chunk->size(), 2'400'020);
    TGamesLogData_New_c1 row0;
    std::memcpy(&row0, chunk->constData() + 20, sizeof(row0));
    EXPECT_EQ(row0.PinData, PinWord_AllOFF);
    EXPECT_EQ(row0.FixedSignalData, FixedSignalWord_AllOFF);

    EXPECT_EQ(Load(Target, path).Outcome, TDataLogLoadOutcome::Complete);
    EXPECT_EQ(Target.Engine.Logs().GamesLogDataCount, 0);
}

TEST_F(DataLogFileTest, ExactlyTenThousandGamesGiveTwoChunks) {
    // The boundary case: 10,000 games fill chunk 000, and chunk 001 still appears because the row
    // after the last game is saved too. Chunk 002 must not appear.
    const QString path = SavedSession({10'000, 2, 10, 0});

    EXPECT_TRUE(MemberNames(path).contains(QStringLiteral("Data_GamesLog/GamesLog.data.001")));
    EXPECT_FALSE(MemberNames(path).contains(QStringLiteral("Data_GamesLog/GamesLog.data.002")));
    EXPECT_EQ(Load(Target, path).Outcome, TDataLogLoadOutcome::Complete);
    EXPECT_EQ(Target.Engine.Logs().GamesLogDataCount, 10'000);
    EXPECT_EQ(SessionState(Target.Engine), SessionState(Source.Engine));
}

TEST_F(DataLogFileTest, OverwriteKeepsThePreviousFileAsOld) {
    const QString path = PathOf(QStringLiteral("play.rlbkz"));
    FillSession(Source.Engine, {5, 0, 0, 0});
    ASSERT_EQ(Save(Source, path).Outcome, TDataLogSaveOutcome::Written);
    const QByteArray first = FileBytes(path);

    FillSession(Source.Engine, {6, 0, 0, 0});
    // The answer must be set before the save, because AskUser puts the question during the save.
    Source.Messages.Answer = TMsgDialogResult::Yes;
    ASSERT_EQ(Save(Source, path, {}, TDataLogOverwrite::AskUser).Outcome, TDataLogSaveOutcome::Written);
    EXPECT_EQ(Source.Messages.Captions, QStringList{DataLogTexts::OverwriteCaption});
    const QByteArray second = FileBytes(path);
    EXPECT_EQ(FileBytes(path + QStringLiteral(".old")), first);

    FillSession(Source.Engine, {7, 0, 0, 0});
    ASSERT_EQ(Save(Source, path, {}, TDataLogOverwrite::AskUser).Outcome, TDataLogSaveOutcome::Written);
    EXPECT_EQ(FileBytes(path + QStringLiteral(".old")), second);
    EXPECT_EQ(Load(Target, path).Outcome, TDataLogLoadOutcome::Complete);
    EXPECT_EQ(Target.Engine.Logs().GamesLogDataCount, 7);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left behind";
}

TEST_F(DataLogFileTest, RefusedOverwriteTouchesNothing) {
    // Answering No cancels before anything is written: the file's bytes are unchanged and no .old
    // is created.
    const QString path = SavedSession({5, 0, 0, 0});
    const QByteArray before = FileBytes(path);
    Source.Messages.Answer = TMsgDialogResult::No;

    EXPECT_EQ(Save(Source, path, {}, TDataLogOverwrite::AskUser).Outcome, TDataLogSaveOutcome::Cancelled);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".old")));
}

// The archive goes to a temporary file first; when it cannot take the target's place, whatever
// holds the name stays as it was and no temporary file is left behind.
TEST_F(DataLogFileTest, FailedSaveLeavesTheTargetAlone) {
    const QString path = PathOf(QStringLiteral("taken.rlbkz"));
    // A non-empty folder holds the target name, so the finished temporary file cannot replace it.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    FillSession(Source.Engine, {5, 0, 0, 0});

    const TDataLogSaveResult result = Save(Source, path);

    EXPECT_EQ(result.Outcome, TDataLogSaveOutcome::Failed);
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
    // The test folder held no files before, so an empty file list proves the temporary archive was
    // removed.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(DataLogFileTest, MissingLastChunkLoadsIncompleteWithTheEarlierRows) {
    // 20,500 games are saved in chunks 000 to 002. Removing 002 loses rows from 20,000 on.
    const QString path = SavedSession({20'500, 4, 10, 0});
    TMemberList members = ReadArchiveMembers(path);
    RemoveMember(members, QStringLiteral("Data_GamesLog/GamesLog.data.002"));
    WriteArchiveMembers(path, members);

    const TDataLogLoadResult result = Load(Target, path);

    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Incomplete);
    EXPECT_TRUE(result.Problems.join(QLatin1Char(' ')).contains(QStringLiteral("GamesLog.data.002")));
    const TCaptureLogs& loaded = Target.Engine.Logs();
    // The checked indexes are the first and last rows of both surviving chunks, compared byte for
    // byte with the source.
    for (const std::int32_t i : {0, 9'999, 10'000, 19'999}) {
        const TGamesLogData_New_c1& row = loaded.GamesLogData(i);
        EXPECT_EQ(std::memcmp(&row, &Source.Engine.Logs().GamesLogData(i), sizeof(row)), 0) << i;
    }
    // Row 20,000 belonged to the removed chunk and stays zero.
    EXPECT_EQ(loaded.GamesLogData(20'000).GamesCount.Total_AllStartGames, 0);
    // The other logs are still read.
    EXPECT_EQ(loaded.BonusLogDataCount, 4);
    EXPECT_EQ(Target.Engine.PinStateChangeLog().Count(), 10u);
}

// A chunk of another save: rebuilt files mix stamps, ordinary saves never do.
TEST_F(DataLogFileTest, ChunkStampsAreComparedOnlyOutsideBackupMode) {
    // 10,500 games give two games chunks. Only chunk 000 gets a stamp 0.01 earlier than the save
    // time, so it differs from the other members' stamps.
    const QString path = SavedSession({10'500, 3, 10, 0});
    TMemberList members = ReadArchiveMembers(path);
    QByteArray* chunk = FindMember(members, QStringLiteral("Data_GamesLog/GamesLog.data.000"));
    ASSERT_TRUE(chunk);
    const TDataLogStamp earlier = StampFromDateTime(SaveTime - 0.01);
    chunk->replace(8, 8, QByteArray(reinterpret_cast<const char*>(earlier.data()), 8));

    WriteArchiveMembers(path, members);
    EXPECT_EQ(Load(Target, path).Outcome, TDataLogLoadOutcome::Incomplete);

    // An empty AutoBackupData member is enough to switch to backup mode. The mismatched chunk is
    // kept, and the load becomes complete with the whole state restored.
    members.append({QStringLiteral("AutoBackupData"), QByteArray()});
    WriteArchiveMembers(path, members);
    EXPECT_EQ(Load(Target, path).Outcome, TDataLogLoadOutcome::Complete);
    EXPECT_EQ(SessionState(Target.Engine), SessionState(Source.Engine));
}

// Any bad chunk makes the load incomplete, not only a bad last one.
TEST_F(DataLogFileTest, BadMiddleChunkMakesTheLoadIncomplete) {
    const QString path = SavedSession({20'500, 3, 10, 0});
    TMemberList members = ReadArchiveMembers(path);
    // Overwriting the chunk's first 8 bytes with different text makes chunk 001 of three
    // unreadable.
    FindMember(members, QStringLiteral("Data_GamesLog/GamesLog.data.001"))->replace(0, 8, "RLVGL_x1");
    WriteArchiveMembers(path, members);

    EXPECT_EQ(Load(Target, path).Outcome, TDataLogLoadOutcome::Incomplete);
    // The load checks read rows by their game totals. For rows read back, FillSession's total
    // equals the index, as rows 25 and 20,025 from chunks 000 and 002 show. Row 10,025 lies in the
    // damaged chunk and stays 0.
    EXPECT_EQ(Target.Engine.Logs().GamesLogData(25).GamesCount.Total_AllStartGames, 25);
    EXPECT_EQ(Target.Engine.Logs().GamesLogData(20'025).GamesCount.Total_AllStartGames, 20'025);
    EXPECT_EQ(Target.Engine.Logs().GamesLogData(10'025).GamesCount.Total_AllStartGames, 0);
}

// Flips a byte inside the stored data of one member, so that its CRC check fails. `occurrence`
// picks among members of the same name, in archive order.
void DamageMemberData(const QString& path, const QString& name, int occurrence = 0) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The first occurrences of the name are its local headers: 30 bytes, the name, then the data.
    qsizetype header = bytes.indexOf(name.toLatin1());
    // Each extra step moves to the next match of the name after the current one.
    for (int i = 0; i < occurrence && header >= 0; ++i)
        header = bytes.indexOf(name.toLatin1(), header + 1);
    // Also fails when the name is not found, since indexOf then gives -1.
    ASSERT_GT(header, 0);
    // header plus the name's length is the first data byte, and one more is the second. XOR with
    // 0x5A always changes that byte.
    const qsizetype at = header + name.size() + 1;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    file.seek(0);
    // The buffer keeps its size, so writing it over the file from the start replaces the file's
    // contents exactly.
    file.write(bytes);
}

TEST_F(DataLogFileTest, DamagedMemberReadsNothing) {
    const QString path = SavedSession({300, 3, 10, 5});
    DamageMemberData(path, QStringLiteral("Data_GamesLog/GamesLog.data.000"));
    // The target holds data of its own first, so the zeros below prove the failed load reset it
    // rather than leaving it untouched.
    FillSession(Target.Engine, {50, 2, 5, 0});

    const TDataLogLoadResult result = Load(Target, path);

    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Incomplete);
    ASSERT_FALSE(result.Problems.isEmpty());
    EXPECT_TRUE(result.Problems.last().startsWith(DataLogTexts::ExtractFailed));
    EXPECT_EQ(Target.Engine.Logs().GamesLogDataCount, 0);
    EXPECT_EQ(Target.Engine.Logs().BonusLogDataCount, 0);
    // The saved shape carries memo data at index 5, and after the failed load the target has none
    // there either.
    EXPECT_TRUE(Target.Engine.Logs().GamesMemo(5).isEmpty());
}

// A damaged member that no owner reads while the archive is checked still fails the load: the
// engine's logs read meanwhile are reset again, and the other owners get nothing.
TEST_F(DataLogFileTest, DamagedLastMemberUndoesWhatWasReadAndKeepsTheOtherOwnersOut) {
    int documentsRead = 0;
    // The writer makes a 4,000-byte member. The reader counts its calls and always accepts, so a
    // second read would show in documentsRead.
    TDataLogSimpleMember document(
        QStringLiteral("FormMain.Setting"), [](TDataLogWriteKind) { return QByteArray(4'000, 'd'); },
        [&](const QByteArray&, TUseSavedFormPos) { return ++documentsRead > 0; },
        TDataLogMemberMark::NotCounted);
    // Both registries get the same member in the FormMain slot, so it is written by the save and
    // offered to the target's load.
    Source.Members.Registry.Register(TDataLogMemberSlot::FormMain, &document);
    Target.Members.Registry.Register(TDataLogMemberSlot::FormMain, &document);
    const QString path = SavedSession({300, 3, 10, 5});
    ASSERT_EQ(Load(Target, path).Outcome, TDataLogLoadOutcome::Complete);
    ASSERT_EQ(documentsRead, 1);

    DamageMemberData(path, QStringLiteral("FormMain.Setting"));
    const TDataLogLoadResult result = Load(Target, path);

    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Incomplete);
    // After the damage, the member is not read again, and the games and pin logs read earlier in
    // the load are back to empty.
    EXPECT_EQ(documentsRead, 1);
    EXPECT_EQ(Target.Engine.Logs().GamesLogDataCount, 0);
    EXPECT_EQ(Target.Engine.PinStateChangeLog().Count(), 0u);
}

// Members beside a saved session: the ones no owner takes are skipped unread, whatever they hold;
// the ones an owner takes are tested, a settings document against the size of any settings
// document.
struct TBesideMemberCase {
    // The name doubles as the gtest case name through PrintTo and the name generator of the
    // instantiation.
    const char* Name;
    // Edits the saved archive at the path before the load.
    std::function<void(const QString& path)> Change;
    // The outcome the load must report after the change.
    TDataLogLoadOutcome Outcome;
};

// Prints only the name, so gtest does not print the case's raw bytes, which include a
// std::function.
void PrintTo(const TBesideMemberCase& c, std::ostream* os) {
    *os << c.Name;
}

class DataLogBesideMemberTest : public DataLogFileTest,
                                public ::testing::WithParamInterface<TBesideMemberCase> {};

// Rewrites the whole archive with one more member at the end of the list.
void AddMember(const QString& path, const QString& name, const QByteArray& bytes) {
    TMemberList members = ReadArchiveMembers(path);
    members.append({name, bytes});
    WriteArchiveMembers(path, members);
}

// The archive writer keeps one member of a name: the second is written under a stand-in name of
// the same length, then renamed in place.
void AddSecondMemberOfName(const QString& path, const QString& name, const QByteArray& bytes) {
    const QString standIn = name.chopped(1) + u'#';
    AddMember(path, standIn, bytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray renamed = file.readAll().replace(standIn.toLatin1(), name.toLatin1());
    file.seek(0);
    file.write(renamed);
}

TEST_P(DataLogBesideMemberTest, IsSkippedOrTested) {
    TDataLogSimpleMember document(
        DataLogMember::FormMain, [](TDataLogWriteKind) { return QByteArray("<FormSetting_MainForm/>"); },
        [](const QByteArray&, TUseSavedFormPos) { return true; }, TDataLogMemberMark::NotCounted);
    Source.Members.Registry.Register(TDataLogMemberSlot::FormMain, &document);
    Target.Members.Registry.Register(TDataLogMemberSlot::FormMain, &document);
    const QString path = SavedSession({300, 3, 10, 5});
    GetParam().Change(path);

    const TDataLogLoadResult result = Load(Target, path);

    EXPECT_EQ(result.Outcome, GetParam().Outcome) << result.Problems.join(u'\n').toStdString();
    const bool complete = GetParam().Outcome == TDataLogLoadOutcome::Complete;
    // A complete load restores the 300 saved games; an incomplete one resets them to 0 and must
    // end its problems with ExtractFailed.
    EXPECT_EQ(Target.Engine.Logs().GamesLogDataCount, complete ? 300 : 0);
    if (!complete) {
        ASSERT_FALSE(result.Problems.isEmpty());
        EXPECT_TRUE(result.Problems.last().startsWith(DataLogTexts::ExtractFailed));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataLogBesideMemberTest,
    ::testing::Values(
        TBesideMemberCase{"DamagedMemberNobodyTakes",
                          [](const QString& path) {
                              // A damaged member under a name no owner reads does not affect the
                              // load.
                              AddMember(path, QStringLiteral("Junk/junk.bin"), QByteArray(4'000, 'j'));
                              DamageMemberData(path, QStringLiteral("Junk/junk.bin"));
                          },
                          TDataLogLoadOutcome::Complete},
        TBesideMemberCase{"MemberNobodyTakesLargerThanAnyMember",
                          [](const QString& path) {
                              // A member one byte over DefaultMemberBytes is still ignored when
                              // nobody takes it.
                              AddMember(path, QStringLiteral("junk.bin"),
                                        QByteArray(DataLogLimits::DefaultMemberBytes + 1, '\0'));
                          },
                          TDataLogLoadOutcome::Complete},
        TBesideMemberCase{"DamagedSecondMemberOfAnOwnersName",
                          [](const QString& path) {
                              // Occurrence 1 damages the second FormMain member. The load still
                              // completes, so the damaged second copy is never read.
                              AddSecondMemberOfName(path, DataLogMember::FormMain, QByteArray(4'000, 'd'));
                              DamageMemberData(path, DataLogMember::FormMain, 1);
                          },
                          TDataLogLoadOutcome::Complete},
        TBesideMemberCase{"DamagedChunkBeyondTheManager",
                          [](const QString& path) {
                              // Chunk 500 lies beyond what the manager counts, yet its damage
                              // still makes the load incomplete, so damaged chunks under
                              // Data_GamesLog are never skipped.
                              AddMember(path, QStringLiteral("Data_GamesLog/GamesLog.data.500"),
                                        QByteArray(4'000, 'c'));
                              DamageMemberData(path, QStringLiteral("Data_GamesLog/GamesLog.data.500"));
                          },
                          TDataLogLoadOutcome::Incomplete},
        TBesideMemberCase{"SettingsDocumentLargerThanAnySettingsDocument",
                          [](const QString& path) {
                              TMemberList members = ReadArchiveMembers(path);
                              QByteArray* document = FindMember(members, DataLogMember::FormMain);
                              ASSERT_TRUE(document);
                              // Inserting MaxDocumentBytes spaces before the closing /> makes the
                              // document longer than the maximum by the size of its original text.
                              document->insert(document->indexOf("/>"),
                                               QByteArray(SettingsDocument::MaxDocumentBytes, ' '));
                              WriteArchiveMembers(path, members);
                          },
                          TDataLogLoadOutcome::Incomplete}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DataLogFileTest, FileThatIsNoArchiveIsUnreadableAndStillResets) {
    const QString path = PathOf(QStringLiteral("text.rlbkz"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an archive");
    file.close();
    // The target holds data first, so the final zero count shows that even unreadable input resets
    // it.
    FillSession(Target.Engine, {50, 2, 5, 0});

    EXPECT_EQ(Load(Target, path).Outcome, TDataLogLoadOutcome::Unreadable);
    // A missing file is also Unreadable.
    EXPECT_EQ(Load(Target, PathOf(QStringLiteral("missing.rlbkz"))).Outcome, TDataLogLoadOutcome::Unreadable);
    EXPECT_EQ(Target.Engine.Logs().GamesLogDataCount, 0);
}

TEST_F(DataLogFileTest, ArchiveWithoutMembersLoadsIncomplete) {
    const QString path = PathOf(QStringLiteral("empty-archive.rlbkz"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A 22-byte end-of-central-directory record with all other fields zero is a valid zip with no
    // members. The file is read, but every member is missing.
    file.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')); // the end record alone
    file.close();

    const TDataLogLoadResult result = Load(Target, path);

    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Incomplete);
    EXPECT_TRUE(result.Problems.join(QLatin1Char(' ')).contains(QStringLiteral("GamesLog.Manager: missing")));
}

// Records whose counts, sizes or numbers do not fit: the load is incomplete and reads nothing
// past a buffer or a log.
struct TBadRecordCase {
    const char* Name;
    const char* Member;
    std::function<void(QByteArray&)> Damage;
};

class DataLogBadRecordTest : public DataLogFileTest, public ::testing::WithParamInterface<TBadRecordCase> {
protected:
    // One saved session for every case: two games chunks and a pin chunk.
    static void SetUpTestSuite() {
        // Built once for the suite and kept only as member bytes, so each case starts from an
        // unchanged copy of Seed.
        QTemporaryDir dir;
        TTestSession session;
        // 10,500 games give two games chunks, and 300 pin changes give one pin chunk.
        FillSession(session.Engine, {10'500, 5, 300, 0});
        const QString path = dir.filePath(QStringLiteral("seed.rlbkz"));
        // No message sink or progress is passed: a Replace save into a fresh folder asks nothing.
        ASSERT_EQ(SaveDataLogFile(session.Members.Registry, {path, {}, TDataLogOverwrite::Replace, SaveTime},
                                  nullptr, nullptr)
                      .Outcome,
                  TDataLogSaveOutcome::Written);
        Seed = ReadArchiveMembers(path);
    }
    static void TearDownTestSuite() { Seed.clear(); }

    static inline TMemberList Seed;
};

// Writes the value's raw bytes in host byte order over exactly sizeof(T) bytes at the offset,
// keeping the member's size.
template <typename T> void PutAt(QByteArray& bytes, qsizetype offset, T value) {
    bytes.replace(offset, sizeof(T), QByteArray(reinterpret_cast<const char*>(&value), sizeof(T)));
}

TEST_P(DataLogBadRecordTest, LoadsIncompleteWithoutCrashing) {
    const QString path = PathOf(QStringLiteral("damaged.rlbkz"));
    // Copies the seed, so damage from one case never reaches another.
    TMemberList members = Seed;
    QByteArray* member = FindMember(members, QString::fromLatin1(GetParam().Member));
    ASSERT_TRUE(member);
    GetParam().Damage(*member);
    WriteArchiveMembers(path, members);

    const TDataLogLoadResult result = Load(Target, path);

    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Incomplete);
    EXPECT_FALSE(result.Problems.isEmpty());
    const TCaptureLogs& logs = Target.Engine.Logs();
    // Whatever the load stopped at, the counts it leaves must still be valid indexes of their
    // logs.
    EXPECT_TRUE(TCaptureLogs::IsGamesLogIndex(logs.GamesLogDataCount));
    EXPECT_TRUE(TCaptureLogs::IsBonusLogIndex(logs.BonusLogDataCount));
}

// Each case names the seed member it damages and the change: a field overwritten at a fixed
// offset, bytes chopped or appended, or a truncation.
const TBadRecordCase BadRecordCases[] = {
    {"NegativeGamesCount", "GamesLog.Manager", [](QByteArray& b) { PutAt<std::int32_t>(b, 20, -5); }},
    {"GamesCountBeyondTheLog", "GamesLog.Manager",
     [](QByteArray& b) {
         PutAt<std::int32_t>(b, 20, 2'000'000);
         // With 10,000 rows per games chunk, 2,000,000 rows need 200 chunks. Setting offset 16 to
         // match keeps only the count itself out of range.
         PutAt<std::int32_t>(b, 16, 200);
     }},
    {"LastChunkNotMatchingTheCount", "GamesLog.Manager",
     [](QByteArray& b) { PutAt<std::int32_t>(b, 16, 7); }},
    {"TruncatedGamesManager", "GamesLog.Manager", [](QByteArray& b) { b.truncate(100); }},
    {"UnknownGamesManager", "GamesLog.Manager", [](QByteArray& b) { b.replace(0, 8, "RLVGLMz9"); }},
    {"ShortGamesChunk", "Data_GamesLog/GamesLog.data.001", [](QByteArray& b) { b.chop(240); }},
    {"LongGamesChunk", "Data_GamesLog/GamesLog.data.001", [](QByteArray& b) { b.append(240, '\0'); }},
    {"HeaderOnlyChunk", "Data_GamesLog/GamesLog.data.001", [](QByteArray& b) { b.truncate(12); }},
    {"WrongChunkNumber", "Data_GamesLog/GamesLog.data.001",
     [](QByteArray& b) { PutAt<std::int32_t>(b, 16, 0); }},
    {"BonusCountBeyondTheLog", "BonusLog.Manager",
     [](QByteArray& b) {
         PutAt<std::int32_t>(b, 20, 300'000);
         // The same pairing for the bonus log: 300,000 rows at 10,000 per chunk give 30.
         PutAt<std::int32_t>(b, 16, 30);
     }},
    {"BonusStartIndexOutside", "BonusLog.Manager",
     [](QByteArray& b) { PutAt<std::int32_t>(b, 64, 999'999); }},
    {"NegativeBonusCount", "BonusLog.Manager", [](QByteArray& b) { PutAt<std::int32_t>(b, 20, -1); }},
    {"PinCountBeyondTheLog", "PinStateChange.Manager",
     [](QByteArray& b) {
         PutAt<std::uint32_t>(b, 20, 0xFFFFFFF0u);
         // The pin count is near the unsigned maximum, and 0xFFFFFFF0 / 200,000 = 21,474 keeps
         // offset 16 in step, with 200,000 pin changes per chunk.
         PutAt<std::int32_t>(b, 16, static_cast<std::int32_t>(0xFFFFFFF0u / 200'000));
     }},
    {"ShortPinChunk", "Data_PinStateChangeLog/PinStateChange.data.000", [](QByteArray& b) { b.chop(1); }},
    {"StatusCountOutsideTheLog", "LastStatus.data",
     [](QByteArray& b) { PutAt<std::int32_t>(b, 8 + 292, 5'000'000); }},
    {"TruncatedStatus", "LastStatus.data", [](QByteArray& b) { b.truncate(200); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataLogBadRecordTest, ::testing::ValuesIn(BadRecordCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DataLogFileTest, ReadsTheFileMemoLineByLine) {
    const QString path = SavedSession({3, 0, 0, 0}, QStringLiteral("memo.rlbkz"));
    // The second save replaces the memo-less file with one carrying a two-line memo.
    ASSERT_EQ(Save(Source, path, QStringLiteral("総ゲーム数：3\r\n二行目")).Outcome,
              TDataLogSaveOutcome::Written);

    // The memo comes back line by line, with CRLF added after the last line too.
    EXPECT_EQ(ReadDataLogFileMemo(path), QStringLiteral("総ゲーム数：3\r\n二行目\r\n"));
    // A missing file gives no value, while an archive without the memo member below gives an empty
    // string.
    EXPECT_FALSE(ReadDataLogFileMemo(PathOf(QStringLiteral("missing.rlbkz"))).has_value());

    TMemberList members = ReadArchiveMembers(path);
    RemoveMember(members, QStringLiteral("GamesLogFileMemo.data"));
    WriteArchiveMembers(path, members);
    EXPECT_EQ(ReadDataLogFileMemo(path), QString());
}

TEST_F(DataLogFileTest, ShowsTheProgressOfEachGroup) {
    // 20,000 games pass two chunk boundaries, so the save reports progress for each log group and
    // the memo.
    const QString path = SavedSession({20'000, 3, 10, 0});
    const QStringList saved = Progress.Texts;
    // The save's first progress text is a lone dash.
    EXPECT_EQ(saved.first(), QStringLiteral("-"));
    EXPECT_TRUE(saved.contains(QStringLiteral("ゲーム履歴(STEP2) [20000 / 30000 ]")));
    EXPECT_TRUE(saved.contains(QStringLiteral("ボーナス履歴(STEP2) [0 / 10000 ]")));
    EXPECT_TRUE(saved.contains(QStringLiteral("PIN履歴(STEP2) [0 / 200000 ]")));
    EXPECT_TRUE(saved.contains(QStringLiteral("ゲーム履歴メモ")));

    // Cleared so that only the load's texts are checked below. The load first shows a placeholder,
    // then counts through the chunks.
    Progress.Texts.clear();
    ASSERT_EQ(Load(Target, path).Outcome, TDataLogLoadOutcome::Complete);
    EXPECT_TRUE(Progress.Texts.contains(QStringLiteral("ゲーム履歴(STEP2) [ - / - ]")));
    EXPECT_TRUE(Progress.Texts.contains(QStringLiteral("ゲーム履歴(STEP2) [ 10000 / 30000 ]")));
    EXPECT_TRUE(Progress.Texts.contains(QStringLiteral("ゲーム履歴(STEP3) [ 20000 / 20000 ]")));
}

TEST_F(DataLogFileTest, RebuildsTheChartAndPayoutCountFromTheGamesLog) {
    const QString path = SavedSession({1'000, 3, 10, 0});
    TLoadListenerSpy spy;
    // The spy listens on the target's members, so it sees only what the load rebuilds.
    Target.Members.Listeners.Add(&spy);

    ASSERT_EQ(Load(Target, path).Outcome, TDataLogLoadOutcome::Complete);

    // One chart point and one base game per saved game. The 2 in the bulk events matches
    // ChartSkipCount(1,000) from the table at the end of this file.
    EXPECT_EQ(spy.ChartPoints, 1'000);
    EXPECT_EQ(spy.BaseGames, 1'000);
    EXPECT_EQ(spy.Payouts.size(), 250u);
    EXPECT_EQ(spy.Payouts.front(), (std::pair<std::int32_t, std::int32_t>{1, 8}));
    const std::vector<std::string> expected{"CoinChartBulkBegin 2", "CoinChartBulkEnd 2",
                                            "PayoutCountRecalculate", "BonusHitZonesReset 100",
                                            "PinStateChangeLogLoaded 10"};
    // Also fixes the order: the chart bulk first, then the payout recount, then the bonus and pin
    // notices.
    EXPECT_EQ(spy.Events, expected);
}

// The renewals of the counter items and the resets the engine tells its listeners of.
class TRenewAndResetSpy : public TDataCaptureListener {
public:
    std::vector<std::string> Events;
    // Records one Renew for every renewal of the counter values.
    void OnCounterValuesRenewed(const TCounterDerivedValues&) override { Events.emplace_back("Renew"); }
    void OnSpeechLinkReset() override { Events.emplace_back("Reset"); } // the last word of a reset
};

TEST_F(DataLogFileTest, ALoadRenewsTheCounterItemsOnceAtItsEndAndAFailedOneNotAfterItsReset) {
    struct TCase {
        const char* Name;
        bool Damaged;
        TDataLogLoadOutcome Outcome;
        std::vector<std::string> Events;
    };
    const std::vector<TCase> cases{
        // The reset at the start renews once itself.
        {"complete", false, TDataLogLoadOutcome::Complete, {"Renew", "Reset", "Renew"}},
        {"damaged", true, TDataLogLoadOutcome::Incomplete, {"Renew", "Reset", "Renew", "Reset"}},
    };
    const QString path = SavedSession({300, 3, 10, 5});
    const QString damaged = PathOf(QStringLiteral("damaged.rlbkz"));
    ASSERT_TRUE(QFile::copy(path, damaged));
    DamageMemberData(damaged, QStringLiteral("Data_GamesLog/GamesLog.data.000"));
    // A fresh spy for each case, removed afterwards, so each list holds only that case's events.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRenewAndResetSpy spy;
        Target.Engine.AddListener(&spy);

        EXPECT_EQ(Load(Target, c.Damaged ? damaged : path).Outcome, c.Outcome);

        EXPECT_EQ(spy.Events, c.Events);
        // 300 games after the complete load, and a reset to 0 after the damaged one.
        EXPECT_EQ(Target.Engine.Logs().GamesLogDataCount, c.Damaged ? 0 : 300);
        Target.Engine.RemoveListener(&spy);
    }
}

TEST(DataLogChartSkipCount, GrowsWithTheGamesLog) {
    // Both sides of each threshold: up to 30,000 rows give 2, up to 50,000 give 4, up to 100,000
    // give 5, and more give 10.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 2},      {30'000, 2},  {30'001, 4},   {50'000, 4},
        {50'001, 5}, {100'000, 5}, {100'001, 10}, {1'000'000, 10},
    };
    for (const auto& [count, skip] : cases)
        EXPECT_EQ(TDataLogCaptureMembers::ChartSkipCount(count), skip) << count;
}

} // namespace
