/*
 * Runs the built command-line program as a child process and checks the layout files it writes
 * into a fresh temporary folder. The cases are the default layout, a byte-identical rewrite,
 * picture lookup for a background image, and the exit codes and error output for unreadable input
 * or missing arguments. RunCli collects the exit code and standard error, while ReadAll and
 * WriteAll move bytes to and from files inside the fixture's folder.
 */
#include "layout/layoutfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TCliRun {
    int ExitCode = -1;
    QByteArray Err;
};

// Waits up to 60 seconds. A timeout or crash records a test failure and returns the default exit
// code −1, so the later exit-code assertions fail as well.
TCliRun RunCli(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(RORA_CLI_PATH), args);
    TCliRun run;
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the command-line program did not finish";
        return run;
    }
    run.ExitCode = cli.exitCode();
    run.Err = cli.readAllStandardError();
    return run;
}

// A file that cannot be opened reads as empty bytes, so a comparison against expected content
// fails instead of throwing.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // ASSERT_TRUE here returns only from WriteAll; the calling test keeps running after a failed
    // open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each test gets its own temporary folder, removed when the fixture is destroyed, so output names
// can repeat across tests.
class LayoutCli : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return Folder.filePath(name); }
    QTemporaryDir Folder;
};

TEST_F(LayoutCli, DefaultWritesWhatTheProgramSaves) {
    const TCliRun run =
        RunCli({QStringLiteral("layout"), QStringLiteral("default"), Path(QStringLiteral("d.RLBK_Layout"))});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The written file must equal, byte for byte, what the library's own serializer produces for
    // the application default.
    EXPECT_EQ(ReadAll(Path(QStringLiteral("d.RLBK_Layout"))),
              SerializeLayoutDocument(AppDefaultLayoutDocument()));
}

TEST_F(LayoutCli, RewriteOfTheDefaultGivesTheSameBytes) {
    ASSERT_EQ(
        RunCli({QStringLiteral("layout"), QStringLiteral("default"), Path(QStringLiteral("d.RLBK_Layout"))})
            .ExitCode,
        0);
    const TCliRun run =
        RunCli({QStringLiteral("layout"), QStringLiteral("rewrite"), Path(QStringLiteral("d.RLBK_Layout")),
                Path(QStringLiteral("r.RLBK_Layout"))});
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // Reading and writing again must not change a single byte, so the serialized form round-trips.
    EXPECT_EQ(ReadAll(Path(QStringLiteral("r.RLBK_Layout"))), ReadAll(Path(QStringLiteral("d.RLBK_Layout"))));
}

// Pictures are looked up next to the input unless a layout folder is given.
TEST_F(LayoutCli, RewriteLooksUpPicturesInTheLayoutFolder) {
    ASSERT_TRUE(QDir(Folder.path()).mkpath(QStringLiteral("Image")));
    WriteAll(Path(QStringLiteral("Image/bg.png")), "x");
    WriteAll(Path(QStringLiteral("in.RLBK_Layout")),
             "<LayoutSetting><General><General Name=\"SettingVersion\">120</General></General>"
             "<BackGround1><BackGround1 Name=\"UseImage\">True</BackGround1>"
             "<BackGround1 Name=\"ImageFileName\">Image\\bg.png</BackGround1></BackGround1></LayoutSetting>");
    // The picture exists under the temporary folder, so a rewrite that looks next to the input
    // keeps UseImage true.
    const QByteArray kept = "<BackGround1 Name=\"UseImage\">True</BackGround1>";
    ASSERT_EQ(RunCli({QStringLiteral("layout"), QStringLiteral("rewrite"),
                      Path(QStringLiteral("in.RLBK_Layout")), Path(QStringLiteral("a.RLBK_Layout"))})
                  .ExitCode,
              0);
    EXPECT_TRUE(ReadAll(Path(QStringLiteral("a.RLBK_Layout"))).contains(kept));
    ASSERT_EQ(RunCli({QStringLiteral("layout"), QStringLiteral("rewrite"),
                      Path(QStringLiteral("in.RLBK_Layout")), Path(QStringLiteral("b.RLBK_Layout")),
                      QStringLiteral("--layout-dir"), QStringLiteral("/nonexistent")})
                  .ExitCode,
              0);
    // With a layout folder that does not exist the picture is not found, and the rewrite turns
    // UseImage off.
    EXPECT_TRUE(ReadAll(Path(QStringLiteral("b.RLBK_Layout")))
                    .contains("<BackGround1 Name=\"UseImage\">False</BackGround1>"));
}

TEST_F(LayoutCli, UnreadableInputWritesNothing) {
    // A truncated document and a file that does not exist both count as unreadable input.
    WriteAll(Path(QStringLiteral("bad.RLBK_Layout")), "<LayoutSetting><General>");
    for (const QString& in :
         {Path(QStringLiteral("bad.RLBK_Layout")), Path(QStringLiteral("missing.RLBK_Layout"))}) {
        const TCliRun run = RunCli({QStringLiteral("layout"), QStringLiteral("rewrite"), in,
                                    Path(QStringLiteral("out.RLBK_Layout"))});
        // Exit code 2 comes with exactly one line of error text, and the output file must not be
        // created.
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_EQ(run.Err.count('\n'), 1) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.RLBK_Layout"))));
    }
    // Too few arguments fails with exit code 1, which is distinct from the 2 used for unreadable
    // input.
    EXPECT_EQ(RunCli({QStringLiteral("layout"), QStringLiteral("rewrite")}).ExitCode, 1);
}

} // namespace
