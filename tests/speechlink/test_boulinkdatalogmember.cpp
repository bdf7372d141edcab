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
    return SaveDataLogFile(owner.Registry, request, nullptr, nullptr).Outcome == TDataLogSaveOutcome::Written;
}

void Load(TLinkOwner& owner, const QString& path) {
    TFakeMessagePresenter presenter;
    TAppStatus status;
    TDataCapture engine(presenter, status);
    const TDataLogLoadResult result = LoadDataLogFile(engine, owner.Registry, path, {}, nullptr);
    ASSERT_NE(result.Outcome, TDataLogLoadOutcome::Unreadable);
}

} // namespace

TEST(BouLinkDataLogMember, DataLogFileBringsBackTheSettingsAndTheRunningLink) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("play.rlbkz"));
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "link on" : "link off");
        TLinkOwner saver;
        TBouLinkSetting setting;
        setting.Connection.LinkHost = QStringLiteral("speech.example");
        setting.ArriveGamesMessage.SendEnabled = true;
        saver.Service.SetSetting(setting);
        saver.Service.SetLinkEnabled(linked);
        ASSERT_TRUE(Save(saver, path));

        TLinkOwner loader;
        Load(loader, path);
        EXPECT_EQ(loader.Service.LinkEnabled(), linked);
        EXPECT_EQ(loader.Service.Setting().Connection.LinkHost, QStringLiteral("speech.example"));
        EXPECT_TRUE(loader.Service.Setting().ArriveGamesMessage.SendEnabled);
        EXPECT_TRUE(loader.Status.CurrentText().endsWith(
            QStringLiteral("設定内容をデータファイルから読み込み更新しました。")));
    }
}
