#include "fakemessagepresenter.h"

#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "core/statushistory.h"
#include "datalog/datalogfileservice.h"
#include "datalog/ui/formdatafilemanager.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DataFileManagerTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TAppFolders Folders{Dir.path()};
    TFakeMessagePresenter Messages;
    TAppStatus Status;
    TDataCapture Engine{Messages, Status};
    TDataLogFileService Service{Engine, Folders, Messages, Status};
    TForm_DataFileManager Manager{Service, Engine, Folders, Messages, Status};

    void SetUp() override {
        Folders.CreateAll();
        Service.SetEventPumping(TDataLogEventPumping::None);
    }

    void PlayGames(int games) {
        // Three coins a game on pin 1, far enough apart that each first coin starts a game.
        std::vector<std::uint8_t> samples;
        for (int game = 0; game < games; ++game) {
            for (int coin = 0; coin < 3; ++coin) {
                samples.insert(samples.end(), 40, 0xFE);
                samples.insert(samples.end(), 40, 0xFF);
            }
            samples.insert(samples.end(), 1300, 0xFF);
        }
        Engine.processSamples(samples);
    }
};

TEST_F(DataFileManagerTest, SavedPlayComesBackWhenLoaded) {
    PlayGames(5);
    ASSERT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 5);
    const QString path = Folders.Path(QStringLiteral("GamesLog/session.rlbkz"));
    ASSERT_TRUE(Manager.SaveTo(path, QStringLiteral("memo")));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(Engine.Values().UnsavedGamesDataLog);
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("データログファイル保存"));

    Engine.DataReset(TResetQuestion::WithoutQuestion);
    ASSERT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 0);
    ASSERT_TRUE(Manager.LoadFrom(path));
    EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 5);
    EXPECT_EQ(Engine.Values().CoinsValue.TotalCoinIn, 15);
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("データログファイル読み込み成功"));
}

TEST_F(DataFileManagerTest, ADamagedFileIsReportedAndNotTakenAsLoaded) {
    const QString path = Folders.Path(QStringLiteral("GamesLog/broken.rlbkz"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK\x03\x04 this is not a whole archive");
    file.close();
    EXPECT_FALSE(Manager.LoadFrom(path));
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("ファイル読み込み失敗"));
}

TEST_F(DataFileManagerTest, RebuildFromAMissingFolderIsReported) {
    EXPECT_FALSE(Manager.RebuildFrom(Folders.Path(QStringLiteral("DataAutoBackup/NOSUCHDEVICE"))));
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("取得データの復旧"));
}

} // namespace
