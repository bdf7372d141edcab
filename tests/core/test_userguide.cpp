#include "core/userguide.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TGuideCase {
    const char* Name;
    const char* GuideAt;  // relative to the root; nullptr: no guide
    const char* Expected; // relative to the root; nullptr: not found
};

class UserGuideTest : public ::testing::TestWithParam<TGuideCase> {};

// The program lives in <root>/prefix/bin, as an installed copy does; a build tree has doc/ beside
// the program.
TEST_P(UserGuideTest, FoundRelativeToTheProgram) {
    const TGuideCase& c = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString program = root.filePath(QStringLiteral("prefix/bin"));
    ASSERT_TRUE(QDir().mkpath(program));
    if (c.GuideAt) {
        const QString guide = root.filePath(QString::fromLatin1(c.GuideAt));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(guide).path()));
        QFile file(guide);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString expected =
        c.Expected ? QDir::cleanPath(root.filePath(QString::fromLatin1(c.Expected))) : QString();
    EXPECT_EQ(UserGuidePath(program), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, UserGuideTest,
    ::testing::Values(
        TGuideCase{"BesideTheProgram", "prefix/bin/doc/user-guide.md", "prefix/bin/doc/user-guide.md"},
        TGuideCase{"InstalledUnderShare", "prefix/share/doc/reelscribe-rora/user-guide.md",
                   "prefix/share/doc/reelscribe-rora/user-guide.md"},
        TGuideCase{"Missing", nullptr, nullptr},
        TGuideCase{"AFolderOfThatNameIsNoGuide", "prefix/bin/doc/user-guide.md/placeholder", nullptr}),
    [](const ::testing::TestParamInfo<TGuideCase>& info) { return std::string(info.param.Name); });

} // namespace
