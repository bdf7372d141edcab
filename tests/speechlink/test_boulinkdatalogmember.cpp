/*
 * Checks that loading a data log file brings the speech link's announcement rules from the file,
 * while the loading side keeps its own connection target and link switch. TLinkOwner ties a link
 * service to its data log member and registers that member in a registry, so Save and Load go
 * through the same path real data log files take. Each of the four saved/local link combinations
 * uses a new saver and a new loader, which write and read one shared file path.
 */
#include "speechlinktestsupport.h"

#include "../app/fakemessagepresenter.h"
#include "capture/datacapture.h"
#include "core/statushistory.h"
#include "datalog/datalogload.h"
#include "datalog/datalogsave.h"
#include "speechlink/boulinkdatalogmember.h"
#include "speechlink/boulinkservice.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so Presenter and Status must come before Service, and
// Service before Member, because each is handed to the next at construction.
struct TLinkOwner {
    TFakeMessagePresenter Presenter;
    TAppStatus Status;
    TBouLinkService Service{Status, Presenter};
    TBouLinkDataLogMember Member{Service};
    TDataLogMemberRegistry Registry;
    TLinkOwner() { Registry.Register(TDataLogMemberSlot::SpeechLink, &Member); }
};

bool Save(TLinkOwner& owner, const QString& path) {
    TDataLogSaveRequest request;
    request.Path = path;
    request.Overwrite = TDataLogOverwrite::Replace;
    // Replace lets each loop case overwrite the file the previous case wrote; any outcome but
    // Written counts as a failed save.
    return SaveDataLogFile(owner.Registry, request, nullptr, nullptr).Outcome == TDataLogSaveOutcome::Written;
}

void Load(TLinkOwner& owner, const QString& path) {
    TFakeMessagePresenter presenter;
    TAppStatus status;
    // The engine gets its own presenter and status, so the text the test later reads from
    // owner.Status comes from the link service, not the engine.
    TDataCapture engine(presenter, status);
    const TDataLogLoadResult result = LoadDataLogFile(engine, owner.Registry, path, {}, nullptr);
    // An assertion in a void helper only leaves this helper; the test body still goes on to its
    // expectations.
    ASSERT_NE(result.Outcome, TDataLogLoadOutcome::Unreadable);
}

} // namespace

// A data log file may come from someone else's computer: loading it must not send this
// computer's announcements to their speech program, nor switch the link on or off.
TEST(BouLinkDataLogMember, DataLogFileRestoresTheRulesButLeavesTheTargetAndTheLinkAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("play.rlbkz"));
    TSpeechListener localSpeech;
    struct TCase {
        bool SavedLinked;
        bool LocalLinked;
    };
    for (const TCase c : {TCase{true, false}, TCase{true, true}, TCase{false, true}, TCase{false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "saved link " << c.SavedLinked << ", local link " << c.LocalLinked);
        TLinkOwner saver;
        TBouLinkSetting elsewhere;
        // A different host, port and voice than the loader's, so any leak of the saved target into
        // the loader would show.
        elsewhere.Connection = {QStringLiteral("speech.example"), 50123, QStringLiteral("7")};
        elsewhere.ArriveGamesMessage.SendEnabled = true;
        elsewhere.ArriveGamesMessage.SendMessage = QStringLiteral("[G]ゲーム到達");
        elsewhere.GamesMessageItem = {{100, QStringLiteral("百")}};
        elsewhere.BonusEndMessage_Counter[2] = {true, QStringLiteral("[C3]回目終了")};
        saver.Service.SetSetting(elsewhere);
        saver.Service.SetLinkEnabled(c.SavedLinked);
        ASSERT_TRUE(Save(saver, path));

        TLinkOwner loader;
        TBouLinkSetting local;
        local.Connection = {QStringLiteral("127.0.0.1"), localSpeech.Port(), QStringLiteral("2")};
        loader.Service.SetSetting(local);
        loader.Service.SetLinkEnabled(c.LocalLinked);
        Load(loader, path);

        EXPECT_EQ(loader.Service.LinkEnabled(), c.LocalLinked);
        const TBouLinkConnection& target = loader.Service.Setting().Connection;
        EXPECT_EQ(target.LinkHost.toStdString(), "127.0.0.1");
        EXPECT_EQ(target.LinkPort, localSpeech.Port());
        EXPECT_EQ(target.VoiceID.toStdString(), "2");
        // Expected result: every rule from the file, the local connection, and a status flag that
        // follows the loader's own link switch rather than the saved one.
        TBouLinkSetting restored = elsewhere;
        restored.Connection = local.Connection;
        restored.BouLinkStatusEnabled = c.LocalLinked;
        EXPECT_TRUE(loader.Service.Setting() == restored) << "the announcement rules come from the file";
        EXPECT_TRUE(loader.Status.CurrentText().endsWith(
            QStringLiteral("設定内容をデータファイルから読み込み更新しました。")));
    }
}
