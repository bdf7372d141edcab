/*
 * Checks that the sub counter's settings, values and running auto counts come back through each
 * data log path: a saved and reloaded data log file, a file whose settings member was removed or
 * replaced, and a file rebuilt from an auto backup folder. Every test plays the same changes into
 * a saving session with Play. It then reads the result into a fresh session, either by calling
 * ExpectPlayed or by querying the counter directly. The constructor registers the member under the
 * SubCounter slot of the registry that Save and Load hand to the data log calls.
 */
#include "../datalog/datalogtestsupport.h"
#include "subcountertestsupport.h"

#include "core/appfolders.h"
#include "datalog/dataautobackup.h"
#include "datalog/datalogformat.h"
#include "datalog/datalogload.h"
#include "datalog/datalogrebuild.h"
#include "datalog/datalogsave.h"
#include "subcounter/subcounterdatalogmember.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A session with the engine's members and the sub counter's.
struct TSubCounterSession {
    TTestSession Session;
    TRecordingSubCounter Sub;
    // Declared after Session and Sub, so both are already constructed when the member is built
    // from them. Moving this field above them would pass it objects that are not yet constructed.
    TSubCounterDataLogMember Member{Sub.Counter, &Session.Status};
    TSubCounterSession() { Session.Members.Registry.Register(TDataLogMemberSlot::SubCounter, &Member); }

    // Sets up counter 0 as a manual counter with a caption and a value of 42. Sets up counter 3 as
    // an auto count up counter, presses its button and counts one game. ExpectPlayed therefore
    // expects counter 3 at value 1 with auto count enabled.
    void Play() {
        Sub.Setup(0, TSubCounterTriggerType::scttManual,
                  [](TSubCounterSetting_NEW_v2& s) { s.CounterCaption = QStringLiteral("チェリー"); });
        Sub.Setup(3, TSubCounterTriggerType::scttAutoCountUp,
                  [](TSubCounterSetting_NEW_v2& s) { s.AutoCountUp_TriggerValue = 15; });
        Sub.Counter.SetNewCounterValue(0, 42);
        Sub.Counter.ButtonUp(3);
        Sub.Counter.GamesCountUp_AutoCount(TSubCounterPlaySEType::scpseNone);
    }
    void ExpectPlayed() const {
        EXPECT_EQ(Sub.Counter.Setting(0).CounterCaption, QStringLiteral("チェリー"));
        EXPECT_EQ(Sub.Counter.Setting(3).CounterTriggerType, TSubCounterTriggerType::scttAutoCountUp);
        EXPECT_EQ(Sub.Counter.GetNowCounterValue(0), 42);
        EXPECT_EQ(Sub.Counter.GetNowCounterStatus(3), (TSubCounterStatus{1, true}));
    }
};

// Replace lets the save overwrite an existing path, and the progress and error arguments are left
// null. The function returns true only for the Written outcome, so any other outcome fails the
// caller's ASSERT.
bool Save(TSubCounterSession& owner, const QString& path) {
    TDataLogSaveRequest request;
    request.Path = path;
    request.Overwrite = TDataLogOverwrite::Replace;
    return SaveDataLogFile(owner.Session.Members.Registry, request, nullptr, nullptr).Outcome ==
           TDataLogSaveOutcome::Written;
}

// Loads with default options and no callback into the session's engine and registry, and returns
// the full result so callers can inspect Outcome and Problems.
TDataLogLoadResult Load(TSubCounterSession& owner, const QString& path) {
    return LoadDataLogFile(owner.Session.Engine, owner.Session.Members.Registry, path, {}, nullptr);
}

TEST(SubCounterDataLogMember, DataLogFileBringsBackSettingsValuesAndRunningCounts) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("play.rlbkz"));
    TSubCounterSession saver;
    saver.Play();
    ASSERT_TRUE(Save(saver, path));
    const TMemberList members = ReadArchiveMembers(path);
    QStringList names;
    for (const auto& member : members)
        names.append(member.first);
    // The state member must sit directly after the settings member, and the engine's last status
    // must come before both.
    EXPECT_EQ(names.indexOf(DataLogMember::SubCounterStatus), names.indexOf(DataLogMember::SubCounter) + 1);
    EXPECT_LT(names.indexOf(DataLogMember::LastStatus), names.indexOf(DataLogMember::SubCounter));

    TSubCounterSession loader;
    const TDataLogLoadResult result = Load(loader, path);
    // On failure the streamed problem list shows why the load was not Complete.
    EXPECT_EQ(result.Outcome, TDataLogLoadOutcome::Complete) << result.Problems.join('\n').toStdString();
    loader.ExpectPlayed();
    EXPECT_TRUE(loader.Session.Status.CurrentText().endsWith(
        QStringLiteral("設定内容をデータファイルから読み込みました。")));
}

TEST(SubCounterDataLogMember, FileWithoutTheSettingsMemberLoadsIncomplete) {
    struct TCase {
        QString Removed;
        bool Broken;
        TDataLogLoadOutcome Outcome;
    };
    const TCase cases[] = {
        {DataLogMember::SubCounter, false, TDataLogLoadOutcome::Incomplete},
        {DataLogMember::SubCounter, true, TDataLogLoadOutcome::Incomplete},
        {DataLogMember::SubCounterStatus, false, TDataLogLoadOutcome::Complete},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Removed.toStdString() + (c.Broken ? " broken" : " missing"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("play.rlbkz"));
        TSubCounterSession saver;
        saver.Play();
        ASSERT_TRUE(Save(saver, path));
        TMemberList members = ReadArchiveMembers(path);
        if (c.Broken)
            *FindMember(members, c.Removed) = "<?xml version=\"1.0\"?><Other/>";
        else
            RemoveMember(members, c.Removed);
        WriteArchiveMembers(path, members);

        TSubCounterSession loader;
        const TDataLogLoadResult result = Load(loader, path);
        // Losing the settings member, whether missing or broken, makes the load Incomplete. Losing
        // only the state member still gives Complete.
        EXPECT_EQ(result.Outcome, c.Outcome);
        if (c.Outcome == TDataLogLoadOutcome::Incomplete) {
            // The problem text must name the settings member so the user can see which part
            // failed.
            EXPECT_TRUE(result.Problems.join('\n').contains(DataLogMember::SubCounter));
        }
        // Without the state member the document's own state section counts.
        if (c.Removed == DataLogMember::SubCounterStatus)
            loader.ExpectPlayed();
    }
}

TEST(SubCounterDataLogMember, BackupFolderRebuildsIntoAFileWithTheSubCounters) {
    QTemporaryDir dir;
    TAppFolders folders(dir.path());
    TSubCounterSession saver;
    TDataAutoBackup backup(folders, saver.Session.Members.Registry, saver.Session.Engine);
    const QString serial = QStringLiteral("FT0SUB01");
    // The device folder has to exist before either backup write.
    ASSERT_TRUE(backup.PrepareAutoBackupFolder(serial));
    saver.Play();
    QString error;
    ASSERT_TRUE(backup.WriteFullAutoBackup(serial, 46023.5, nullptr, &error)) << error.toStdString();
    // The periodic backup writes the settings copy and the state as it is now.
    saver.Sub.Counter.SetNewCounterValue(0, 43);
    ASSERT_TRUE(backup.WriteAutoBackup(serial, 46023.6, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), &error))
        << error.toStdString();
    const QDir device(backup.DeviceFolderPath(serial));
    QFile settings(device.filePath(DataLogMember::SubCounter));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // The settings file in the device folder must match the counter's backup XML byte for byte.
    EXPECT_EQ(settings.readAll(), saver.Sub.Counter.SubCounterSetting_BackupSettingXML_WriteToStream());

    const QString path = dir.filePath(QStringLiteral("rebuilt.rlbkz"));
    ASSERT_TRUE(DataLogRebuild::MakeDataLogFileFromBackupFolder(device.path(), path, &error))
        << error.toStdString();
    TSubCounterSession loader;
    // The load outcome is not checked here; the assertions below read the restored counter
    // directly.
    Load(loader, path);
    EXPECT_EQ(loader.Sub.Counter.GetNowCounterValue(0), 43);
    EXPECT_EQ(loader.Sub.Counter.Setting(0).CounterCaption, QStringLiteral("チェリー"));
    EXPECT_TRUE(loader.Sub.Counter.AutoCountEnabled(3));
}

} // namespace
