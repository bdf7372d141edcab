/*
 * Tests LocateAppFolder. A --data-dir value wins and is made absolute and clean. An installed
 * program uses an absolute XDG data home, or else home/.local/share, followed by the program's
 * folder name. Anything else keeps the program folder. Installed means a bin folder beside a
 * share/reelscribe-rora directory. Each case builds its own layout in a temporary folder and also
 * checks that IsInstalledProgramFolder agrees with that layout.
 */
#include "core/appfolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using TOrigin = TAppFolderLocation::TOrigin;

// Where the program lives, made in a scratch folder.
enum class TProgramLayout {
    Installed,         // prefix/bin, with prefix/share/reelscribe-rora/
    BuildTree,         // build/src/app
    BinWithoutShare,   // prefix/bin alone
    ShareNameIsAFile,  // prefix/bin, with a file named prefix/share/reelscribe-rora
    OtherProgramShare, // prefix/bin, with prefix/share/some-other-program/ only
};

struct TLocateCase {
    const char* Name;
    TProgramLayout Layout;
    const char* DataDir;     // --data-dir; "" when not given
    const char* XdgDataHome; // "" when unset
    // Expected root; "{scratch}" is the scratch folder, "{program}" the program's folder, "{cwd}"
    // the working folder.
    const char* Expected;
    TOrigin Origin;
};

// Prints a parameter by its name in failure messages.
void PrintTo(const TLocateCase& c, std::ostream* os) {
    *os << c.Name;
}

// A fixed home, so expected paths do not depend on the machine.
const char* const Home = "/home/player";

// Builds the layout under scratch and returns the program folder, which is always created last.
QString ProgramFolderFor(TProgramLayout layout, const QString& scratch) {
    const QDir root(scratch);
    QString program = root.filePath(QStringLiteral("prefix/bin"));
    switch (layout) {
    case TProgramLayout::Installed:
        root.mkpath(QStringLiteral("prefix/share/reelscribe-rora"));
        break;
    case TProgramLayout::BuildTree:
        program = root.filePath(QStringLiteral("build/src/app"));
        break;
    case TProgramLayout::BinWithoutShare:
        break;
    case TProgramLayout::ShareNameIsAFile: {
        root.mkpath(QStringLiteral("prefix/share"));
        // An empty file takes the directory's name, so the path exists but is not a folder.
        QFile file(root.filePath(QStringLiteral("prefix/share/reelscribe-rora")));
        file.open(QIODevice::WriteOnly);
        break;
    }
    case TProgramLayout::OtherProgramShare:
        root.mkpath(QStringLiteral("prefix/share/some-other-program"));
        break;
    }
    root.mkpath(program);
    return program;
}

class LocateAppFolderTest : public ::testing::TestWithParam<TLocateCase> {};

TEST_P(LocateAppFolderTest, ChoosesTheFolderAndSaysWhy) {
    const TLocateCase& c = GetParam();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString program = ProgramFolderFor(c.Layout, scratch.path());
    const TAppFolderEnvironment environment{program, QString::fromUtf8(c.XdgDataHome),
                                            QString::fromUtf8(Home)};

    const TAppFolderLocation location = LocateAppFolder(QString::fromUtf8(c.DataDir), environment);

    QString expected = QString::fromUtf8(c.Expected);
    expected.replace(QStringLiteral("{scratch}"), scratch.path())
        .replace(QStringLiteral("{program}"), program)
        .replace(QStringLiteral("{cwd}"), QDir::currentPath());
    // cleanPath resolves "data/./here" and doubled or trailing slashes in the expected text.
    // Comparing std::string gives readable output on failure.
    EXPECT_EQ(location.Root.toStdString(), QDir::cleanPath(expected).toStdString());
    EXPECT_EQ(location.Origin, c.Origin);
    EXPECT_EQ(IsInstalledProgramFolder(program), c.Layout == TProgramLayout::Installed);
}

// Each case's Name becomes the test name suffix, so every name must be unique and a valid
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LocateAppFolderTest,
    ::testing::Values(
        TLocateCase{"InstalledUsesXdgDataHome", TProgramLayout::Installed, "", "/xdg/data",
                    "/xdg/data/reelscribe-rora", TOrigin::UserDataFolder},
        TLocateCase{"InstalledWithoutXdgDataHomeUsesLocalShare", TProgramLayout::Installed, "", "",
                    "/home/player/.local/share/reelscribe-rora", TOrigin::UserDataFolder},
        TLocateCase{"InstalledIgnoresARelativeXdgDataHome", TProgramLayout::Installed, "", "relative/data",
                    "/home/player/.local/share/reelscribe-rora", TOrigin::UserDataFolder},
        TLocateCase{"InstalledCleansXdgDataHome", TProgramLayout::Installed, "", "/xdg//data/",
                    "/xdg/data/reelscribe-rora", TOrigin::UserDataFolder},
        TLocateCase{"DataDirWinsOverTheInstalledFolder", TProgramLayout::Installed, "/elsewhere/rora",
                    "/xdg/data", "/elsewhere/rora", TOrigin::DataDirOption},
        TLocateCase{"BuildTreeKeepsTheProgramFolder", TProgramLayout::BuildTree, "", "/xdg/data", "{program}",
                    TOrigin::ProgramFolder},
        TLocateCase{"DataDirWinsInTheBuildTreeAndIsMadeAbsolute", TProgramLayout::BuildTree, "data/./here",
                    "", "{cwd}/data/here", TOrigin::DataDirOption},
        TLocateCase{"BinAloneIsNoInstallation", TProgramLayout::BinWithoutShare, "", "/xdg/data", "{program}",
                    TOrigin::ProgramFolder},
        TLocateCase{"AFileNamedLikeTheResourceFolderIsNoInstallation", TProgramLayout::ShareNameIsAFile, "",
                    "/xdg/data", "{program}", TOrigin::ProgramFolder},
        TLocateCase{"AnotherProgramsResourcesAreNoInstallation", TProgramLayout::OtherProgramShare, "",
                    "/xdg/data", "{program}", TOrigin::ProgramFolder}),
    [](const ::testing::TestParamInfo<TLocateCase>& info) { return std::string(info.param.Name); });

} // namespace
