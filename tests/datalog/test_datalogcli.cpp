/*
 * Drives the data-log command-line commands end to end. The suite simulates one session into a
 * pin-sample file, then replays it into a JSON report and a saved archive. Each test then loads,
 * converts or rebuilds that archive and compares the JSON report it gets with the replay's. The
 * shared files are made once in SetUpTestSuite and deleted with their temporary folder in
 * TearDownTestSuite. Tests must therefore only read Saved, Config and ReplayJson, and write their
 * own outputs into the per-test Dir.
 */
#include "datalogtestsupport.h"

#include "cli/clicommands.h"
#include "datalog/datalogformat.h"
#include "subcounter/subcounter.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each function runs one command on the given argument list and returns its exit code. The tests
// compare these codes with CliExit values, or with 1 and 2 for an incomplete and an unreadable
// load.
int RunSimulateCommand(const QStringList& args);
int RunReplayCommand(const QStringList& args);
int RunLoadCommand(const QStringList& args);
int RunConvertCommand(const QStringList& args);
int RunRebuildCommand(const QStringList& args);

namespace {

const QString DemoConfig = QStringLiteral(RORA_DEMO_MACHINE_CONFIG);

class DataLogCliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One simulated session for every test: long enough for two games log chunks.
        SessionDir = std::make_unique<QTemporaryDir>();
        // The demo config is copied beside the session files. The copy's result is not asserted,
        // so a failed copy only shows up as a failing simulate step.
        Config = SessionDir->filePath(QStringLiteral("demo.rlbkmc"));
        QFile::copy(DemoConfig, Config);
        Samples = SessionDir->filePath(QStringLiteral("session.pins"));
        Saved = SessionDir->filePath(QStringLiteral("session.rlbkz"));
        ReplayJson = SessionDir->filePath(QStringLiteral("replay.json"));
        // 10,400 games pass the 10,000-row size of one games log chunk, so the saved archive holds
        // two games chunks. The fixed seed gives every run the same arguments.
        ASSERT_EQ(RunSimulateCommand({QStringLiteral("--config"), Config, QStringLiteral("--games"),
                                      QStringLiteral("10400"), QStringLiteral("--seed"), QStringLiteral("3"),
                                      QStringLiteral("--out"), Samples}),
                  CliExit::Ok);
        // One replay pass writes both references: the JSON report with rows, which every later
        // load is compared with, and the archive through --save, which every test reads.
        ASSERT_EQ(RunReplayCommand({QStringLiteral("--config"), Config, QStringLiteral("--samples"), Samples,
                                    QStringLiteral("--json"), ReplayJson, QStringLiteral("--rows"),
                                    QStringLiteral("--save"), Saved}),
                  CliExit::Ok);
    }
    static void TearDownTestSuite() { SessionDir.reset(); }

    // An unopenable file records a nonfatal failure and yields an empty object, so the comparisons
    // after it still run and fail visibly.
    static QJsonObject JsonOf(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // The load report without what only a load adds, and without the counted blinks, which a
    // load deliberately does not resume.
    static QJsonObject Comparable(QJsonObject json) {
        json.remove(QStringLiteral("Complete"));
        json.remove(QStringLiteral("CounterDisplay"));
        return json;
    }
    // Passes the same --json and --rows switches the replay used, so the two reports have the same
    // shape and can be compared whole.
    int Load(const QString& file, const QString& json) {
        return RunLoadCommand({file, QStringLiteral("--json"), json, QStringLiteral("--rows")});
    }

    static inline std::unique_ptr<QTemporaryDir> SessionDir;
    static inline QString Config;
    static inline QString Samples;
    static inline QString Saved;
    static inline QString ReplayJson;
    // A fresh folder for each test, so outputs of one test never appear in another or in the
    // shared session folder.
    QTemporaryDir Dir;
};

TEST_F(DataLogCliTest, LoadPrintsTheReplayReportOfTheSavedSession) {
    const QString json = Dir.filePath(QStringLiteral("load.json"));
    ASSERT_EQ(Load(Saved, json), CliExit::Ok);

    const QJsonObject loaded = JsonOf(json);
    const QJsonObject replayed = JsonOf(ReplayJson);
    // Complete is checked on its own here because Comparable removes it before the whole-report
    // comparison.
    EXPECT_TRUE(loaded[QStringLiteral("Complete")].toBool());
    // At least 10,000 games proves the archive really had more than one games chunk to save and
    // load back.
    EXPECT_GE(replayed[QStringLiteral("GamesLogDataCount")].toInt(), 10'000);
    EXPECT_EQ(Comparable(loaded), Comparable(replayed));
    EXPECT_TRUE(UnzipAccepts(Saved));
}

// A saved session holds every member a complete load needs: the sub counter's too, with the
// settings and values of a sub counter nobody has touched.
TEST_F(DataLogCliTest, SaveWritesTheSubCounterMembersWithTheirDefaults) {
    // The expected bytes come from a default-constructed TSubCounter's own serializers. A change
    // to those defaults therefore changes what the save must write without any edit to this test.
    TMemberList members = ReadArchiveMembers(Saved);
    const TSubCounter untouched;
    const QByteArray* setting = FindMember(members, QStringLiteral("SubCounter.data"));
    const QByteArray* status = FindMember(members, QStringLiteral("SubCounterStatus.data"));
    ASSERT_NE(setting, nullptr);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(*setting, untouched.SubCounterSetting_DetailToStream());
    EXPECT_EQ(*status, untouched.SubCounterStatus_WriteToStream());
}

TEST_F(DataLogCliTest, ConvertWritesTheCurrentLayoutAndKeepsForeignMembers) {
    TMemberList members = ReadArchiveMembers(Saved);
    // Two members that the save itself does not write are appended. Convert must copy them byte
    // for byte while rewriting the rest, and its output must still load to the replay's report.
    members.append({QStringLiteral("FormGamesLog.Setting"), QByteArray("<x/>")});
    members.append({QStringLiteral("BouLink.data"), QByteArray("speech")});
    const QString in = Dir.filePath(QStringLiteral("in.rlbkz"));
    WriteArchiveMembers(in, members);
    const QString out = Dir.filePath(QStringLiteral("out.rlbkz"));

    ASSERT_EQ(RunConvertCommand({in, out}), CliExit::Ok);

    TMemberList converted = ReadArchiveMembers(out);
    ASSERT_TRUE(FindMember(converted, QStringLiteral("FormGamesLog.Setting")));
    EXPECT_EQ(*FindMember(converted, QStringLiteral("FormGamesLog.Setting")), QByteArray("<x/>"));
    EXPECT_EQ(*FindMember(converted, QStringLiteral("BouLink.data")), QByteArray("speech"));
    const QString json = Dir.filePath(QStringLiteral("converted.json"));
    ASSERT_EQ(Load(out, json), CliExit::Ok);
    EXPECT_EQ(Comparable(JsonOf(json)), Comparable(JsonOf(ReplayJson)));
}

TEST_F(DataLogCliTest, LoadExitCodeTellsCompleteIncompleteAndUnreadable) {
    TMemberList members = ReadArchiveMembers(Saved);
    // Dropping the second games chunk leaves an archive that opens but cannot load completely.
    RemoveMember(members, QStringLiteral("Data_GamesLog/GamesLog.data.001"));
    const QString incomplete = Dir.filePath(QStringLiteral("incomplete.rlbkz"));
    WriteArchiveMembers(incomplete, members);
    const QString text = Dir.filePath(QStringLiteral("text.rlbkz"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();

    const QString json = Dir.filePath(QStringLiteral("out.json"));
    // Load reports 1 for an incomplete file and 2 for one that is not an archive at all.
    EXPECT_EQ(Load(incomplete, json), 1);
    // The default of true makes a missing Complete key fail the check too, not only a false one.
    EXPECT_FALSE(JsonOf(json)[QStringLiteral("Complete")].toBool(true));
    EXPECT_EQ(Load(text, json), 2);
    // Convert refuses incomplete input with BadInput and leaves no partial output file.
    EXPECT_EQ(RunConvertCommand({incomplete, Dir.filePath(QStringLiteral("c.rlbkz"))}), CliExit::BadInput);
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("c.rlbkz"))));
    // An empty argument list gives Usage, checked apart from the input errors above.
    EXPECT_EQ(RunLoadCommand({}), CliExit::Usage);
}

TEST_F(DataLogCliTest, RebuildMakesALoadableFileFromABackupFolder) {
    const QString folder = Dir.filePath(QStringLiteral("backup"));
    // Unpacks every member of the saved archive into a folder tree, one file per member. mkpath
    // creates the subfolders that names such as Data_GamesLog/... need.
    for (const auto& [name, bytes] : ReadArchiveMembers(Saved)) {
        const QString path = folder + QLatin1Char('/') + name;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile member(path);
        ASSERT_TRUE(member.open(QIODevice::WriteOnly));
        member.write(bytes);
    }
    const QString out = Dir.filePath(QStringLiteral("rebuilt.rlbkz"));

    ASSERT_EQ(RunRebuildCommand({folder, out}), CliExit::Ok);

    TMemberList rebuilt = ReadArchiveMembers(out);
    // The rebuilt file carries an AutoBackupData member. In the file tests that member turns off
    // the comparison of chunk stamps, which rebuilt files may mix.
    EXPECT_TRUE(FindMember(rebuilt, QStringLiteral("AutoBackupData")));
    const QString json = Dir.filePath(QStringLiteral("rebuilt.json"));
    ASSERT_EQ(Load(out, json), CliExit::Ok);
    EXPECT_EQ(Comparable(JsonOf(json)), Comparable(JsonOf(ReplayJson)));
    // A folder that does not exist gives BadInput rather than an empty output.
    EXPECT_EQ(RunRebuildCommand({Dir.filePath(QStringLiteral("none")), out}), CliExit::BadInput);
}

} // namespace
