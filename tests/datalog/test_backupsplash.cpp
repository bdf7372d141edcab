/*
 * Checks that a TForm_WorkSplash bound to a TDataLogFileService with BindBackupSplash is on
 * screen, with the matching work text and a non-empty step text, at each ProgressTextChanged
 * signal of a full auto backup and then of a rebuild from that backup. It also checks that the
 * splash is hidden once each operation returns. Each signal appends a TSplashSeen snapshot, and
 * the count taken after the backup splits the list into a backup part and a rebuild part.
 */
#include "datalogtestsupport.h"

#include "core/appfolders.h"
#include "core/ui/formworksplash.h"
#include "datalog/datalogfileservice.h"
#include "datalog/datalogtexts.h"
#include "datalog/ui/backupsplashbinding.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What the splash showed whenever the work reported progress.
struct TSplashSeen {
    bool Visible = false;
    QString Work;
    QString Step;
    bool operator==(const TSplashSeen&) const = default;
};

TEST(BackupSplashTest, AFullBackupAndARebuildShowTheirTextAndProgressAndCloseAfterwards) {
    QTemporaryDir dir;
    TAppFolders folders(dir.path());
    folders.CreateAll();
    TTestSession session;
    FillSession(session.Engine, {25'000, 3, 10, 0});
    TDataLogFileService service(session.Engine, folders, session.Messages, session.Status);
    service.SetEventPumping(TDataLogEventPumping::None);
    TForm_WorkSplash splash;
    BindBackupSplash(service, splash);
    std::vector<TSplashSeen> seen;
    // The handler runs at each progress report, so it reads the splash while the work is still
    // running; the EXPECT_FALSE checks after each call show it closed afterwards.
    QObject::connect(&service, &TDataLogFileService::ProgressTextChanged, [&] {
        seen.push_back({splash.isVisible(), splash.WorkText(), splash.StepText()});
    });
    const QString serial = QStringLiteral("FT5X3K9A");
    ASSERT_TRUE(service.PrepareAutoBackupFolder(serial));

    ASSERT_TRUE(service.WriteFullAutoBackup(serial));
    EXPECT_FALSE(splash.isVisible());
    // Snapshots before this index belong to the backup, the rest to the rebuild.
    const std::size_t backupSteps = seen.size();
    ASSERT_TRUE(service.MakeDataLogFileFromAutoBackup(folders.Path(TAppFolders::DataAutoBackup) + serial));
    EXPECT_FALSE(splash.isVisible());

    ASSERT_GT(backupSteps, 3u);
    ASSERT_GT(seen.size(), backupSteps + 3);
    // The texts are compared with CRLF turned into LF, the form the splash is expected to show.
    const QString backupText =
        QString(DataLogTexts::FullBackupSplash).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString rebuildText =
        QString(DataLogTexts::RebuildSplash).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_TRUE(seen[i].Visible) << i;
        EXPECT_EQ(seen[i].Work, i < backupSteps ? backupText : rebuildText) << i;
        EXPECT_FALSE(seen[i].Step.isEmpty()) << i;
    }
    // The last rebuild step shows done equal to total: with 5 backup snapshots and 12 in all, it
    // must equal RebuildProgress(7, 7).
    EXPECT_EQ(seen.back().Step,
              DataLogTexts::RebuildProgress(static_cast<std::int64_t>(seen.size() - backupSteps),
                                            static_cast<std::int64_t>(seen.size() - backupSteps)));
}

} // namespace
