/*
 * Drives the data file manager window end to end against a real capture engine, log file service
 * and temporary application folders. It covers starting a new play from a machine configuration,
 * saving, resuming from the last save, the history or chosen files, and rebuilding logs from
 * automatic backups. The fixture feeds sample bytes through the engine to make games, clicks
 * controls reached through Controls(), and reads the fake presenter's lists to see which dialogs
 * appeared. One test also runs the command-line simulate, replay and load commands, to check that
 * the tool and the program accept and refuse the same archives.
 */
#include "../datalog/datalogtestsupport.h"
#include "fakemessagepresenter.h"

#include "cli/clicommands.h"
#include "cli/clidatalog.h"

#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "core/statushistory.h"
#include "datalog/datafilemanagersetting.h"
#include "datalog/datalogfilelist.h"
#include "datalog/datalogfileservice.h"
#include "datalog/datalogsavehistory.h"
#include "datalog/session/datalogsessionmembers.h"
#include "datalog/session/headlessdatalogsession.h"
#include "datalog/ui/formdatafilemanager.h"
#include "datalog/ui/fpdatalogfileselect.h"
#include "machineconfig/machineconfigfile.h"
#include "machineconfig/ui/fpmachineconfigselect.h"
#include "subcounter/subcounter.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

// Entry points of the command-line commands, declared here so the test can call them with plain
// argument lists.
int RunSimulateCommand(const QStringList& args);
int RunReplayCommand(const QStringList& args);
int RunLoadCommand(const QStringList& args);

namespace {

// Relative to the folders' root, which is the form the manager reports paths in; SetUp copies the
// demo configuration to this place.
const QString DemoConfig = QStringLiteral("MachineConfig/demo.rlbkmc");

// The manager over a service whose registry holds every member a complete load needs, as in the
// program (whose windows' members do not count towards it), with the program's dry read.
class DataFileManagerTest : public ::testing::Test {
protected:
    // Members are built in declaration order. The temporary folder exists before Folders, and the
    // engine, service and session members each find what they take already built.
    QTemporaryDir Dir;
    TAppFolders Folders{Dir.path()};
    TFakeMessagePresenter Messages;
    TAppStatus Status;
    TDataCapture Engine{Messages, Status};
    TDataLogFileService Service{Engine, Folders, Messages, Status};
    TSubCounter SubCounter;
    // Adds the sub counter's members to the service's registry, which a complete load requires.
    TDataLogSessionMembers SessionMembers{Service.Registry(), SubCounter, nullptr};
    // Held by pointer so a test can destroy it and build a fresh one, as at the next start of the
    // program.
    std::unique_ptr<TForm_DataFileManager> Manager;
    // Updated and read by the resume hooks; tests set CaptureRuns to make capture look as if it
    // were running.
    int CaptureStarts = 0;
    bool CaptureRuns = false;

    void SetUp() override {
        Folders.CreateAll();
        Service.SetEventPumping(TDataLogEventPumping::None);
        // The program's dry read vets a file before the play in hand is touched; one test swaps in
        // a checker that passes everything.
        Service.SetDataLogChecker(DryReadDataLogFile);
        // QFile::copy fails if the target already exists or the source is missing, which stops the
        // test at once.
        ASSERT_TRUE(QFile::copy(QStringLiteral(RORA_DEMO_MACHINE_CONFIG), Folders.Path(DemoConfig)));
        MakeManager();
    }

    // Builds a manager whose hooks count capture starts and report CaptureRuns. Calling it again
    // replaces the manager, so the new one reads its setting file afresh.
    void MakeManager() {
        Manager = std::make_unique<TForm_DataFileManager>(Service, Engine, Folders, Messages, Status);
        TDataFileResumeHooks hooks;
        hooks.CaptureRunning = [this] { return CaptureRuns; };
        hooks.StartCapture = [this] {
            ++CaptureStarts;
            CaptureRuns = true;
        };
        Manager->SetResumeHooks(std::move(hooks));
    }

    // Shortcut to the manager's widgets.
    const TForm_DataFileManager::TControls& Ui() const { return Manager->Controls(); }

    // Each game adds 3 × (40 + 40) + 1300 = 1540 samples, so PlayGames(2) feeds 3080 in one call.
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

    // Takes the demo configuration through the menu and the new play page, without touching the
    // capture start box.
    void StartNewPlayThroughPage() {
        Manager->ShowManagerMenu();
        Ui().NewPlayButton->click();
        ASSERT_TRUE(Ui().NewPlayChooser->SelectFile(QStringLiteral("demo.rlbkmc")));
        Ui().NewPlayDecide->click();
    }

    // Saves the way a user would. The assert first needs the save button enabled, which it is only
    // once a configuration is in use.
    void SaveThroughPage(const QString& name) {
        Manager->ShowManagerMenu();
        ASSERT_TRUE(Ui().SaveButton->isEnabled());
        Ui().SaveButton->click();
        Ui().SaveFileName->setText(name);
        Ui().SaveDecide->click();
    }

    // Empty when the file cannot be opened, so a comparison with expected contents simply fails.
    static QByteArray ReadAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(DataFileManagerTest, NewPlayTakesTheChosenConfigurationAndStartsCaptureWhenAsked) {
    // A file that is not a machine configuration is not offered.
    QFile wrong(Folders.Path(QStringLiteral("MachineConfig/wrong.rlbkmc")));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write("<?xml version=\"1.0\"?><Other/>");
    wrong.close();

    Manager->ShowManagerMenu();
    // With no configuration taken yet, save, change configuration and load-only are all disabled.
    EXPECT_FALSE(Ui().SaveButton->isEnabled());
    EXPECT_FALSE(Ui().ChangeConfigButton->isEnabled());
    EXPECT_FALSE(Ui().LoadOnlyButton->isEnabled());
    Ui().NewPlayButton->click();
    ASSERT_EQ(Manager->CurrentPage(), TForm_DataFileManager::TPage::NewPlay);
    ASSERT_EQ(Ui().NewPlayChooser->Files().size(), 1);
    EXPECT_EQ(Ui().NewPlayChooser->Files().front().FileName, QStringLiteral("demo.rlbkmc"));
    ASSERT_TRUE(Ui().NewPlayChooser->SelectFile(QStringLiteral("demo.rlbkmc")));
    // With the start box checked, the manager calls the StartCapture hook after the load; it is
    // counted exactly once below.
    Ui().NewPlayCaptureStart->setChecked(true);
    Ui().NewPlayDecide->click();

    EXPECT_TRUE(Engine.MachineConfigUsable());
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("機種定義ファイル読み込み成功"));
    EXPECT_EQ(Messages.Texts.last(),
              QStringLiteral("機種定義ファイルを読み込みました。\r\nデータ取得を開始します。"));
    EXPECT_TRUE(
        Status.CurrentText().endsWith(QStringLiteral("機種定義ファイル読み込み。FILE: ") + DemoConfig));
    EXPECT_EQ(CaptureStarts, 1);
    EXPECT_EQ(Manager->LastUseMachineConfigFile(), DemoConfig);
    // The manager hides itself once the new play is decided; showing the menu again finds the
    // three buttons enabled.
    EXPECT_FALSE(Manager->isVisible());
    Manager->ShowManagerMenu();
    EXPECT_TRUE(Ui().SaveButton->isEnabled());
    EXPECT_TRUE(Ui().ChangeConfigButton->isEnabled());
    EXPECT_TRUE(Ui().LoadOnlyButton->isEnabled());
}

TEST_F(DataFileManagerTest, TakingAConfigurationLoadsTheLayoutAndMemoItNames) {
    struct Case {
        QString Layout;
        QString Memo;
        bool FilesExist;
        QStringList Loaded;
    };
    // In the first case both files exist, and each hook gets its path under its own folder. In the
    // second both are named but absent, so no hook is called. In the third the names climb out of
    // their folders, and files do exist where they point, yet nothing is loaded.
    const Case cases[] = {
        {QStringLiteral("play.RLBK_Layout"),
         QStringLiteral("info.txt"),
         true,
         {QStringLiteral("Layout/play.RLBK_Layout"), QStringLiteral("PlayMemo/info.txt")}},
        {QStringLiteral("play.RLBK_Layout"), QStringLiteral("info.txt"), false, {}},
        // Names that would leave their folders are not followed.
        {QStringLiteral("../AppSetting/x"), QStringLiteral("../x"), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Layout.toStdString());
        TXMLMachineConfigSetting setting;
        ASSERT_TRUE(ReadMachineConfigFromFile(Folders.Path(DemoConfig), setting));
        setting.AdditionalLoadFiles.LayoutFileName = c.Layout;
        setting.AdditionalLoadFiles.MachineInfoMemoFileName = c.Memo;
        const QString config = QStringLiteral("MachineConfig/with-files.rlbkmc");
        ASSERT_TRUE(WriteMachineConfig(Folders.Path(config), setting));
        // Clears any file left by the previous case, then creates an empty one when this case
        // wants the files present.
        for (const QString& relative : {TAppFolders::Layout + c.Layout, TAppFolders::PlayMemo + c.Memo}) {
            QFile::remove(Folders.Path(relative));
            if (c.FilesExist) {
                QFile file(Folders.Path(relative));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
        QStringList loaded;
        TDataFileResumeHooks hooks;
        hooks.LoadLayoutFile = [&](const QString& path) {
            // Records paths relative to the root, so the expected list reads like folder plus
            // name.
            loaded << QDir(Folders.Root()).relativeFilePath(path);
            return true;
        };
        hooks.LoadMachineInfoMemo = [&](const QString& path) {
            loaded << QDir(Folders.Root()).relativeFilePath(path);
            return true;
        };
        Manager->SetResumeHooks(std::move(hooks));
        // No capture start, so the message asks for a manual start; it is checked after each case.
        ASSERT_TRUE(Manager->StartNewPlay(config, TCaptureStartAfterLoad::No));
        EXPECT_EQ(loaded, c.Loaded);
        EXPECT_EQ(
            Messages.Texts.last(),
            QStringLiteral(
                "機種定義ファイルを読み込みました。\r\nメニューからデータ取得を手動で開始してください。"));
    }
}

TEST_F(DataFileManagerTest, ConfigurationChooserSortsByHeaderClicksWithMarks) {
    ASSERT_TRUE(
        QFile::copy(Folders.Path(DemoConfig), Folders.Path(QStringLiteral("MachineConfig/B.rlbkmc"))));
    ASSERT_TRUE(
        QFile::copy(Folders.Path(DemoConfig), Folders.Path(QStringLiteral("MachineConfig/a.rlbkmc"))));
    Manager->ShowPage(TForm_DataFileManager::TPage::NewPlay);
    TFPMachineConfigSelect& chooser = *Ui().NewPlayChooser;
    // The first click on a column sorts it ascending and marks its header with ▲.
    chooser.SortByHeaderClick(TMachineConfigSortColumn::FileName);
    EXPECT_EQ(chooser.HeaderText(0), QStringLiteral("ファイル名[▲]"));
    EXPECT_EQ(chooser.Files().front().FileName, QStringLiteral("a.rlbkmc"));
    EXPECT_EQ(chooser.Files().at(1).FileName, QStringLiteral("B.rlbkmc")); // case ignored
    // A second click on the same column reverses it and switches the mark to ▼; descending by name
    // puts demo.rlbkmc first.
    chooser.SortByHeaderClick(TMachineConfigSortColumn::FileName);
    EXPECT_EQ(chooser.HeaderText(0), QStringLiteral("ファイル名[▼]"));
    EXPECT_EQ(chooser.Files().front().FileName, QStringLiteral("demo.rlbkmc"));
    // Clicking another column moves the mark: the old header goes bare and the new one sorts
    // ascending.
    chooser.SortByHeaderClick(TMachineConfigSortColumn::MachineName);
    EXPECT_EQ(chooser.HeaderText(0), QStringLiteral("ファイル名"));
    EXPECT_EQ(chooser.HeaderText(1), QStringLiteral("機種名[▲]"));
}

TEST_F(DataFileManagerTest, SaveNamesGetTheExtensionUnlessTheyHaveItInAnyCase) {
    struct Case {
        QString Typed;
        QString Saved; // empty: nothing is saved
    };
    // Typed names are trimmed, and .rlbkz is added unless the name already ends in it in any case.
    // A name of spaces only saves nothing and shows no dialog.
    const Case cases[] = {
        {QStringLiteral("play"), QStringLiteral("GamesLog/play.rlbkz")},
        {QStringLiteral("  spaced  "), QStringLiteral("GamesLog/spaced.rlbkz")},
        {QStringLiteral("CAPS.RLBKZ"), QStringLiteral("GamesLog/CAPS.RLBKZ")},
        {QStringLiteral("   "), QString()},
    };
    StartNewPlayThroughPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        // New games before each save, so each case starts with unsaved play and the unsaved mark
        // can be seen cleared.
        PlayGames(2);
        // The dialog count before the save; the blank case must leave it unchanged.
        const int shown = static_cast<int>(Messages.Captions.size());
        SaveThroughPage(c.Typed);
        if (c.Saved.isEmpty()) {
            EXPECT_EQ(Messages.Captions.size(), shown);
            continue;
        }
        EXPECT_TRUE(QFile::exists(Folders.Path(c.Saved)));
        EXPECT_EQ(Messages.Texts.last(),
                  QStringLiteral("データログファイルを保存しました。\r\nデータログ：") + c.Saved);
        EXPECT_EQ(Manager->LastLoadGamesLogFile(), c.Saved);
        EXPECT_FALSE(Engine.Values().UnsavedGamesDataLog);
    }
    // No second extension is added to a name that has one in capitals.
    EXPECT_FALSE(QFile::exists(Folders.Path(QStringLiteral("GamesLog/CAPS.RLBKZ.rlbkz"))));
}

TEST_F(DataFileManagerTest, SavePagePrefillsTheMemoAndTheLastFile) {
    StartNewPlayThroughPage();
    PlayGames(3);
    ASSERT_TRUE(QDir(Folders.Path(QStringLiteral("GamesLog"))).mkdir(QStringLiteral("sub")));
    // A save into a subfolder becomes the folder and file name the save page offers next.
    ASSERT_TRUE(
        Manager->SaveDataLog(QStringLiteral("GamesLog/sub/"), QStringLiteral("first"), QStringLiteral("m")));
    Manager->ShowManagerMenu();
    Ui().SaveButton->click();
    EXPECT_EQ(Ui().SaveFileChooser->SelectedFolder(), QStringLiteral("GamesLog/sub/"));
    EXPECT_EQ(Ui().SaveFileName->text(), QStringLiteral("first.rlbkz"));
    // The memo is filled from the play's totals; both numbers here are the 3 games played.
    EXPECT_EQ(Ui().SaveMemo->toPlainText(), QStringLiteral("総ゲーム数：3 ボーナス間：3 "));
}

TEST_F(DataFileManagerTest, SaveWritesTheLastSaveSectionAndAPathInTheNameIsRefused) {
    StartNewPlayThroughPage();
    PlayGames(1);
    // A name that carries a path is refused before anything is written, so no file appears above
    // GamesLog.
    EXPECT_FALSE(Manager->SaveDataLog(QStringLiteral("GamesLog/"), QStringLiteral("../escape"), QString()));
    EXPECT_FALSE(QFile::exists(Folders.Path(QStringLiteral("escape.rlbkz"))));
    ASSERT_TRUE(Manager->SaveDataLog(QStringLiteral("GamesLog/"), QStringLiteral("one"), QString()));
    // The last save is recorded in the manager's setting file as soon as the save succeeds.
    const TDataFileManagerSetting setting = TDataFileManagerSetting::Load(Manager->SettingPath());
    EXPECT_EQ(setting.LastSaveMachineConfigFile, DemoConfig);
    EXPECT_EQ(setting.LastSaveDataLogFile, QStringLiteral("GamesLog/one.rlbkz"));
    Manager->SetDataLoadWithDataCaptureStart(true);
    // Once the manager is gone, the file holds both sections with CRLF line ends, including the
    // capture start flag set just before.
    Manager.reset();
    EXPECT_EQ(ReadAll(Folders.Path(QStringLiteral("AppSetting/DataLogFileManager.Setting"))),
              QByteArrayLiteral(
                  "[LastSaveFile]\r\nMachineConfigFile=MachineConfig/demo.rlbkmc\r\n"
                  "DataLogFile=GamesLog/one.rlbkz\r\n[DataLoadWithDataCaptureStart]\r\nEnabled=1\r\n"));
    // A new manager reads the flag back and shows it on its switch.
    MakeManager();
    EXPECT_TRUE(Manager->DataLoadWithDataCaptureStart());
    EXPECT_TRUE(Ui().CaptureStartSwitch->isChecked());
}

// A save that cannot be written says why and changes nothing: the manager stays on its save page,
// the play keeps its unsaved mark, and neither the last save nor the history names the file.
TEST_F(DataFileManagerTest, FailedSaveShowsWhyAndKeepsThePageAndTheUnsavedMark) {
    // An earlier successful save fixes the last load file and the history, which every failure
    // below must leave alone.
    StartNewPlayThroughPage();
    ASSERT_TRUE(Manager->SaveDataLog(QStringLiteral("GamesLog/"), QStringLiteral("earlier"), QString()));
    const QByteArray history = ReadAll(Manager->SaveHistoryPath());
    const QDir gamesLog(Folders.Path(TAppFolders::GamesLog));
    // A folder named taken.rlbkz blocks a file of that name.
    ASSERT_TRUE(gamesLog.mkdir(QStringLiteral("taken.rlbkz")));
    // Its case removes it only just before saving, after the save page has been shown.
    ASSERT_TRUE(gamesLog.mkdir(QStringLiteral("gone")));
    struct Case {
        const char* Name;
        QString Folder;
        QString File;
        std::function<void()> Before;
        std::function<void()> After;
        QString Reason; // empty: any
    };
    // The current file size limit, kept so the third case can restore it.
    rlimit fileSize{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &fileSize), 0);
    const Case cases[] = {
        {"a folder of that name",
         QStringLiteral("GamesLog/"),
         QStringLiteral("taken"),
         {},
         {},
         QStringLiteral("a folder has this name")},
        {"the chosen folder was removed",
         QStringLiteral("GamesLog/gone/"),
         QStringLiteral("play"),
         [&] { ASSERT_TRUE(QDir(gamesLog.filePath(QStringLiteral("gone"))).removeRecursively()); },
         {},
         {}},
        {"no room for the file",
         QStringLiteral("GamesLog/"),
         QStringLiteral("full"),
         [&] {
             // As on a full disk: no file may grow past a few bytes.
             std::signal(SIGXFSZ, SIG_IGN);
             // Only the soft limit is lowered, so After can raise it back. SIGXFSZ is ignored
             // first, so a write past the limit fails with an error instead of ending the process.
             rlimit small = fileSize;
             small.rlim_cur = 512;
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
         },
         [&] {
             // Restores the limit before the default signal action, so no later write is cut
             // short.
             ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &fileSize), 0);
             std::signal(SIGXFSZ, SIG_DFL);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlayGames(1);
        Manager->ShowManagerMenu();
        Ui().SaveButton->click();
        Ui().SaveFileName->setText(c.File);
        // Before breaks the target just ahead of the save and After undoes it, so only this one
        // save is affected.
        if (c.Before)
            c.Before();
        const bool saved = Manager->SaveDataLog(c.Folder, c.File, QString());
        if (c.After)
            c.After();
        EXPECT_FALSE(saved);
        // The name the dialog and the status line report: folder, file and the added extension,
        // for example GamesLog/full.rlbkz.
        const QString relative = c.Folder + c.File + QStringLiteral(".rlbkz");
        EXPECT_EQ(Messages.Captions.last(), QStringLiteral("データログファイル保存失敗"));
        const QString lead = QStringLiteral("データログファイルを保存できませんでした。\r\nデータログ：") +
                             relative + QStringLiteral("\r\n理由：");
        EXPECT_TRUE(Messages.Texts.last().startsWith(lead)) << Messages.Texts.last().toStdString();
        EXPECT_GT(Messages.Texts.last().size(), lead.size()) << "no reason given";
        if (!c.Reason.isEmpty()) {
            EXPECT_TRUE(Messages.Texts.last().endsWith(c.Reason)) << Messages.Texts.last().toStdString();
        }
        EXPECT_TRUE(
            Status.CurrentText().endsWith(QStringLiteral("データログファイル保存失敗。FILE: ") + relative));
        EXPECT_EQ(Manager->CurrentPage(), TForm_DataFileManager::TPage::Save);
        EXPECT_EQ(Ui().SaveFileName->text(), c.File);
        EXPECT_TRUE(Engine.Values().UnsavedGamesDataLog);
        EXPECT_EQ(Manager->LastLoadGamesLogFile(), QStringLiteral("GamesLog/earlier.rlbkz"));
        EXPECT_EQ(ReadAll(Manager->SaveHistoryPath()), history);
        // Only the earlier save remains as a file; taken.rlbkz is a folder, and gone/ was removed.
        EXPECT_EQ(gamesLog.entryList(QDir::Files), QStringList{QStringLiteral("earlier.rlbkz")})
            << "nothing half written is left";
    }
}

TEST_F(DataFileManagerTest, HistoryListsSavesNewestFirstAndNoticesASavedOverFile) {
    StartNewPlayThroughPage();
    for (const QString& name : {QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3")}) {
        PlayGames(1);
        // Saves are cumulative without a reset: h1 holds 1 game, h2 holds 2 and h3 holds 3.
        ASSERT_TRUE(Manager->SaveDataLog(QStringLiteral("GamesLog/"), name, QStringLiteral("memo ") + name));
    }
    const QByteArray text = ReadAll(Manager->SaveHistoryPath());
    // The history file has twenty CRLF-ended lines: three filled entries, and the rest empty ones
    // written as two commas.
    EXPECT_EQ(text.count("\r\n"), 20);
    EXPECT_TRUE(text.endsWith(",,\r\n,,\r\n"));

    // h2 saved over later: its time no longer matches the history.
    QFile h2(Folders.Path(QStringLiteral("GamesLog/h2.rlbkz")));
    ASSERT_TRUE(h2.open(QIODevice::ReadWrite));
    // An hour ahead, h2's modification time no longer matches the time the history recorded.
    ASSERT_TRUE(
        h2.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
    h2.close();

    Manager->ShowManagerMenu();
    Ui().HistoryButton->click();
    const TDataLogSaveHistoryList& history = Manager->SaveHistory();
    EXPECT_EQ(history.Entry(0).SaveLogFileName, QStringLiteral("GamesLog/h3.rlbkz"));
    EXPECT_EQ(history.Entry(1).SaveLogFileName, QStringLiteral("GamesLog/h2.rlbkz"));
    EXPECT_EQ(history.Entry(2).SaveLogFileName, QStringLiteral("GamesLog/h1.rlbkz"));
    // Entry 0 is untouched and entry 1 was saved over, and their pinned check values differ.
    EXPECT_EQ(history.Entry(0).SaveLogFileCheck, 0x702u);
    EXPECT_EQ(history.Entry(1).SaveLogFileCheck, 0x501u);
    EXPECT_TRUE(history.Entry(3).IsEmpty());
    // The grid lists only the three filled entries; column 4 holds the memo.
    ASSERT_EQ(Ui().HistoryGrid->model()->rowCount(), 3);
    EXPECT_EQ(Ui().HistoryGrid->model()->index(0, 4).data().toString(), QStringLiteral("memo h3"));

    // The saved-over file still loads.
    Ui().HistoryGrid->setCurrentIndex(Ui().HistoryGrid->model()->index(1, 0));
    ASSERT_TRUE(Ui().HistoryNext->isEnabled());
    Ui().HistoryNext->click();
    EXPECT_EQ(Ui().HistoryTabs->currentIndex(), 1);
    EXPECT_EQ(Ui().HistoryNext->text(), QStringLiteral("決定"));
    Ui().HistoryNext->click();
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("ファイル読み込み成功"));
    // h2 was saved after two games.
    EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 2);
    EXPECT_EQ(Manager->LastLoadGamesLogFile(), QStringLiteral("GamesLog/h2.rlbkz"));

    // Without its configuration an entry cannot be chosen.
    ASSERT_TRUE(QFile::remove(Folders.Path(DemoConfig)));
    Manager->ShowManagerMenu();
    Ui().HistoryButton->click();
    EXPECT_EQ(Manager->SaveHistory().Entry(0).SaveLogFileCheck, 0x300u);
    Ui().HistoryGrid->setCurrentIndex(Ui().HistoryGrid->model()->index(0, 0));
    EXPECT_FALSE(Ui().HistoryNext->isEnabled());
}

TEST_F(DataFileManagerTest, UseLastSaveAsksAndResumesThePlay) {
    StartNewPlayThroughPage();
    PlayGames(4);
    ASSERT_TRUE(Manager->SaveDataLog(QStringLiteral("GamesLog/"), QStringLiteral("last"), QString()));
    // Resets the engine without a question, so the load shows as a change from 0 games.
    Engine.DataReset(TResetQuestion::WithoutQuestion);

    // A fresh manager, as at the next start.
    MakeManager();
    Manager->ShowManagerMenu();
    ASSERT_TRUE(Ui().UseLastSaveButton->isEnabled());
    EXPECT_TRUE(Ui().LastSaveLabel->text().contains(QStringLiteral("GamesLog/last.rlbkz")));
    // Answering No to the resume question leaves the play at 0 games.
    Messages.Answer = TMsgDialogResult::No;
    Ui().UseLastSaveButton->click();
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("プレイ再開"));
    EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 0);

    // Yes loads the four saved games. The message asks for a manual start, and the StartCapture
    // hook is not called.
    Messages.Answer = TMsgDialogResult::Yes;
    Ui().UseLastSaveButton->click();
    EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 4);
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("ファイル読み込み成功"));
    EXPECT_EQ(Messages.Texts.last(),
              QStringLiteral(
                  "機種定義ファイルとデータログファイルを読み込みました。\r\n\r\n機種定義：MachineConfig/"
                  "demo.rlbkmc\r\nデータログ：GamesLog/last.rlbkz\r\n\r\n"
                  "メニューからデータ取得を手動で開始してください。"));
    EXPECT_TRUE(Status.CurrentText().endsWith(
        QStringLiteral("データログファイル読み込み成功。FILE:GamesLog/last.rlbkz")));
    EXPECT_EQ(CaptureStarts, 0);
}

// A file that will not load is found out before the question about the play in hand: the play
// stays as it was, unsaved mark and all, and the manager stays usable.
TEST_F(DataFileManagerTest, FilesThatWillNotLoadLeaveThePlayUntouched) {
    StartNewPlayThroughPage();
    PlayGames(2);
    ASSERT_TRUE(Manager->SaveDataLog(QStringLiteral("GamesLog/"), QStringLiteral("good"), QString()));
    const TMemberList good = ReadArchiveMembers(Folders.Path(QStringLiteral("GamesLog/good.rlbkz")));
    // Writes a copy of the good archive without one member, to test files that lack a required
    // member.
    const auto writeWithout = [&](const QString& name, const QString& member) {
        TMemberList members = good;
        RemoveMember(members, member);
        WriteArchiveMembers(Folders.Path(name), members);
    };
    QFile broken(Folders.Path(QStringLiteral("GamesLog/broken.rlbkz")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK\x03\x04 this is not a whole archive");
    broken.close();
    writeWithout(QStringLiteral("GamesLog/no-subcounter.rlbkz"), QStringLiteral("SubCounter.data"));
    writeWithout(QStringLiteral("GamesLog/no-status.rlbkz"), QStringLiteral("LastStatus.data"));
    struct Case {
        TDataFileResumeKind Kind;
        QString Config;
        QString Log;
        QString Caption;
        QString Text;
    };
    const QString loadFailed = QStringLiteral("ファイル読み込み失敗");
    const QString brokenText = QStringLiteral("データログファイルが破損しています。");
    const QString invalidText = QStringLiteral("データログファイルが正しくありません。");
    // The same broken file gives a different text for each resume kind. A missing log, a missing
    // configuration, and a log given as the configuration each have their own caption.
    const Case cases[] = {
        {TDataFileResumeKind::ChosenFiles, DemoConfig, QStringLiteral("GamesLog/broken.rlbkz"), loadFailed,
         brokenText},
        {TDataFileResumeKind::WithMachineConfig, DemoConfig, QStringLiteral("GamesLog/broken.rlbkz"),
         loadFailed, invalidText},
        {TDataFileResumeKind::DataLogOnly, QString(), QStringLiteral("GamesLog/broken.rlbkz"), loadFailed,
         invalidText},
        {TDataFileResumeKind::ChosenFiles, DemoConfig, QStringLiteral("GamesLog/no-subcounter.rlbkz"),
         loadFailed, brokenText},
        {TDataFileResumeKind::ChosenFiles, DemoConfig, QStringLiteral("GamesLog/no-status.rlbkz"), loadFailed,
         brokenText},
        {TDataFileResumeKind::WithMachineConfig, DemoConfig, QStringLiteral("GamesLog/none.rlbkz"),
         QStringLiteral("データログファイル読み込み失敗"),
         QStringLiteral("データログファイルが見つかりません。")},
        {TDataFileResumeKind::WithMachineConfig, QStringLiteral("MachineConfig/none.rlbkmc"),
         QStringLiteral("GamesLog/broken.rlbkz"), QStringLiteral("機種定義ファイル読み込み失敗"),
         QStringLiteral("機種定義ファイルが見つかりません。")},
        {TDataFileResumeKind::WithMachineConfig, QStringLiteral("GamesLog/broken.rlbkz"),
         QStringLiteral("GamesLog/good.rlbkz"), QStringLiteral("機種定義ファイルエラー"),
         QStringLiteral("機種定義ファイルが正しくありません。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.Log + QLatin1Char(' ') + c.Caption).toStdString());
        // One more game each round, so there is unsaved play whose game count and mark must
        // survive.
        PlayGames(1);
        const std::int32_t games = Engine.Values().GamesValue.Total_AllStartGames;
        ASSERT_TRUE(Engine.Values().UnsavedGamesDataLog);
        // Cleared so the check below proves the failure message was the only dialog, with no reset
        // question before it.
        Messages.Captions.clear();
        Manager->ShowPage(TForm_DataFileManager::TPage::ChooseAndLoad);
        EXPECT_FALSE(Manager->ResumePlay(c.Kind, c.Config, c.Log));
        EXPECT_EQ(Messages.Captions, QStringList{c.Caption}) << "asked nothing before the message";
        EXPECT_EQ(Messages.Texts.last(), c.Text);
        EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, games);
        EXPECT_TRUE(Engine.Values().UnsavedGamesDataLog);
        EXPECT_EQ(Manager->LastLoadGamesLogFile(), QStringLiteral("GamesLog/good.rlbkz"));
        EXPECT_FALSE(Service.IsDataLoadSaveBusy());
        EXPECT_FALSE(Ui().ProgressPanel->isVisible());
        Manager->ShowManagerMenu();
        EXPECT_EQ(Manager->CurrentPage(), TForm_DataFileManager::TPage::Menu);
    }
    // A good file loads afterwards, once the reset is agreed to.
    EXPECT_TRUE(Manager->ResumePlay(TDataFileResumeKind::ChosenFiles, DemoConfig,
                                    QStringLiteral("GamesLog/good.rlbkz")));
    // The reset question now appears because there was unsaved play, and the fake answers Yes.
    EXPECT_TRUE(Messages.Captions.contains(QStringLiteral("データリセット")));
    // good.rlbkz was saved after two games.
    EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 2);
}

// A session the command-line tool saved opens in the program's manager over unsaved play, as the
// session the tool replayed; and the tool and the program judge every file alike.
TEST_F(DataFileManagerTest, CommandLineSavesOpenAndBothProgramsAcceptTheSameFiles) {
    const QString samples = Dir.filePath(QStringLiteral("session.pins"));
    const QString replayJson = Dir.filePath(QStringLiteral("replay.json"));
    const QString saved = QStringLiteral("GamesLog/cli.rlbkz");
    // Simulates 200 games with a fixed seed into a sample file, then replays that file into a JSON
    // report and a saved archive.
    ASSERT_EQ(RunSimulateCommand({QStringLiteral("--config"), Folders.Path(DemoConfig),
                                  QStringLiteral("--games"), QStringLiteral("200"), QStringLiteral("--seed"),
                                  QStringLiteral("4"), QStringLiteral("--out"), samples}),
              CliExit::Ok);
    ASSERT_EQ(RunReplayCommand({QStringLiteral("--config"), Folders.Path(DemoConfig),
                                QStringLiteral("--samples"), samples, QStringLiteral("--json"), replayJson,
                                QStringLiteral("--save"), Folders.Path(saved)}),
              CliExit::Ok);
    // Unsaved play first, so the resume below has to go through the reset.
    StartNewPlayThroughPage();
    PlayGames(3);

    ASSERT_TRUE(Manager->ResumePlay(TDataFileResumeKind::ChosenFiles, DemoConfig, saved));
    QJsonObject replayed = QJsonDocument::fromJson(ReadAll(replayJson)).object();
    QJsonObject loaded = CaptureReportJson(Engine, TCaptureReportRows::Without);
    for (QJsonObject* report : {&replayed, &loaded})
        report->remove(QStringLiteral("CounterDisplay")); // blinks are not resumed by a load
    EXPECT_EQ(loaded, replayed);
    // The loaded session holds all 200 simulated games.
    EXPECT_EQ(loaded[QStringLiteral("GamesLogDataCount")].toInt(), 200);

    const TMemberList members = ReadArchiveMembers(Folders.Path(saved));
    struct Case {
        const char* Name;
        QString Member;
        std::optional<QByteArray> Bytes; // nothing: the member is left out
        bool Loads;
    };
    // Each case removes a member, or replaces it with junk when Bytes is set. Removing a required
    // member makes both sides refuse; the sub counter status, the window document and the speech
    // link settings are not required.
    const Case cases[] = {
        {"as saved", QString(), std::nullopt, true},
        {"without the sub counter", QStringLiteral("SubCounter.data"), std::nullopt, false},
        {"with a sub counter that is no document", QStringLiteral("SubCounter.data"), QByteArray("junk"),
         false},
        {"without the sub counter status", QStringLiteral("SubCounterStatus.data"), std::nullopt, true},
        {"without the games memo", QStringLiteral("GamesMemo.data"), std::nullopt, false},
        {"without the first games chunk", QStringLiteral("Data_GamesLog/GamesLog.data.000"), std::nullopt,
         false},
        {"with a window document that is no document", QStringLiteral("FormGamesLog.Setting"),
         QByteArray("junk"), true},
        {"with speech link settings that are none", QStringLiteral("BouLink.data"), QByteArray("junk"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemberList changed = members;
        // An empty Member keeps the archive as saved.
        if (!c.Member.isEmpty()) {
            RemoveMember(changed, c.Member);
            if (c.Bytes)
                changed.append({c.Member, *c.Bytes});
        }
        const QString file = QStringLiteral("GamesLog/changed.rlbkz");
        WriteArchiveMembers(Folders.Path(file), changed);
        // Both judge the same file: the tool's load command and the manager's resume must each
        // agree with Loads.
        const bool toolLoads = RunLoadCommand({Folders.Path(file), QStringLiteral("--json"),
                                               Dir.filePath(QStringLiteral("l.json"))}) == CliExit::Ok;
        const bool programLoads = Manager->ResumePlay(TDataFileResumeKind::ChosenFiles, DemoConfig, file);
        EXPECT_EQ(toolLoads, c.Loads);
        EXPECT_EQ(programLoads, c.Loads);
    }
}

// A file that passed the dry read but fails to load after all (it changed in between) leaves the
// play reset, as any load that failed half way.
TEST_F(DataFileManagerTest, FileFailingAfterTheDryReadLeavesThePlayReset) {
    StartNewPlayThroughPage();
    PlayGames(2);
    QFile broken(Folders.Path(QStringLiteral("GamesLog/broken.rlbkz")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an archive");
    broken.close();
    // A checker that passes every file, so the broken archive gets past the dry read and fails
    // only in the real load.
    Service.SetDataLogChecker([](const QString&, TDataLogProgress*) {
        return TDataLogLoadResult{TDataLogLoadOutcome::Complete, {}};
    });
    EXPECT_FALSE(Manager->ResumePlay(TDataFileResumeKind::ChosenFiles, DemoConfig,
                                     QStringLiteral("GamesLog/broken.rlbkz")));
    EXPECT_EQ(Messages.Texts.last(), QStringLiteral("データログファイルが破損しています。"));
    // The failed load came after the reset, so the play is empty and no longer marked unsaved.
    EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 0);
    EXPECT_FALSE(Engine.Values().UnsavedGamesDataLog);
}

TEST_F(DataFileManagerTest, UnsavedPlayIsKeptWhenTheUserRefusesTheReset) {
    StartNewPlayThroughPage();
    PlayGames(2);
    ASSERT_TRUE(Manager->SaveDataLog(QStringLiteral("GamesLog/"), QStringLiteral("kept"), QString()));
    PlayGames(1);
    ASSERT_TRUE(Engine.Values().UnsavedGamesDataLog);
    // Refusing the reset keeps all three games and the unsaved mark; the two saved games are not
    // loaded.
    Messages.Answer = TMsgDialogResult::No;
    EXPECT_FALSE(Manager->ResumePlay(TDataFileResumeKind::WithMachineConfig, DemoConfig,
                                     QStringLiteral("GamesLog/kept.rlbkz")));
    EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 3);
    EXPECT_TRUE(Engine.Values().UnsavedGamesDataLog);
}

TEST_F(DataFileManagerTest, ChooseAndLoadWalksThroughItsThreeSteps) {
    StartNewPlayThroughPage();
    PlayGames(3);
    ASSERT_TRUE(
        Manager->SaveDataLog(QStringLiteral("GamesLog/"), QStringLiteral("walk"), QStringLiteral("w")));
    Manager->ShowManagerMenu();
    Ui().ChooseAndLoadButton->click();
    // Next stays disabled until the current step has a selection.
    EXPECT_FALSE(Ui().LoadNext->isEnabled());
    ASSERT_TRUE(Ui().LoadConfigChooser->SelectFile(QStringLiteral("demo.rlbkmc")));
    EXPECT_EQ(Ui().LoadNext->text(), QStringLiteral("次へ"));
    Ui().LoadNext->click();
    EXPECT_EQ(Ui().LoadTabs->currentIndex(), 1);
    EXPECT_FALSE(Ui().LoadNext->isEnabled());
    ASSERT_TRUE(Ui().LoadFileChooser->SelectFile(QStringLiteral("walk.rlbkz")));
    // The chooser shows the file's memo, read back with a CRLF ending.
    EXPECT_EQ(Ui().LoadFileChooser->Files().front().Memo, QStringLiteral("w\r\n"));
    // The second Next moves to the last step, whose button becomes the decide button.
    Ui().LoadNext->click();
    EXPECT_EQ(Ui().LoadNext->text(), QStringLiteral("決定"));
    Ui().LoadNext->click();
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("ファイル読み込み成功"));
    EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, 3);
}

TEST_F(DataFileManagerTest, RecoveryListsBackupsAndMakesADataLogFile) {
    StartNewPlayThroughPage();
    PlayGames(2);
    // Writes one automatic backup under the serial SER1.
    ASSERT_TRUE(Service.PrepareAutoBackupFolder(QStringLiteral("SER1")));
    ASSERT_TRUE(Service.WriteAutoBackup(QStringLiteral("SER1")));
    // A folder without the information file is not a backup.
    ASSERT_TRUE(QDir(Folders.Path(TAppFolders::DataAutoBackup)).mkdir(QStringLiteral("stray")));

    Manager->ShowManagerMenu();
    Ui().RecoveryButton->click();
    // The recovery page opens on its first tab; the backup list is on the second.
    EXPECT_EQ(Ui().RecoveryTabs->currentIndex(), 0);
    Ui().RecoveryTabs->setCurrentIndex(1);
    // Only SER1 is listed; the stray folder is left out.
    ASSERT_EQ(Ui().BackupGrid->model()->rowCount(), 1);
    EXPECT_EQ(Ui().BackupGrid->model()->index(0, 1).data().toString(), QStringLiteral("SER1"));
    // Make stays disabled until a row is chosen.
    EXPECT_FALSE(Ui().RecoveryMake->isEnabled());
    Ui().BackupGrid->setCurrentIndex(Ui().BackupGrid->model()->index(0, 0));
    // Not while capture runs.
    CaptureRuns = true;
    Ui().RecoveryMake->click();
    EXPECT_NE(Messages.Captions.last(), QStringLiteral("自動バックアップからデータログファイル作成"));
    CaptureRuns = false;
    Ui().BackupGrid->setCurrentIndex(Ui().BackupGrid->model()->index(0, 1));
    ASSERT_TRUE(Ui().RecoveryMake->isEnabled());
    Ui().RecoveryMake->click();
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("自動バックアップからデータログファイル作成"));
    EXPECT_EQ(Messages.Texts.last(),
              QStringLiteral(
                  "GamesLog/自動バックアップから作成/ フォルダへ\r\nデータログファイルを作成しました。"));
    // Exactly one data log file is made in the recovery folder.
    EXPECT_EQ(
        QDir(Folders.Path(QStringLiteral("GamesLog/自動バックアップから作成"))).entryList(QDir::Files).size(),
        1);

    // A backup folder that does not exist fails with the creation failure text.
    EXPECT_FALSE(Manager->RecoverFromBackup(Folders.Path(QStringLiteral("DataAutoBackup/none"))));
    EXPECT_EQ(Messages.Texts.last(), QStringLiteral("データログファイルの作成に失敗しました。"));
}

// Capture started again after a crash: the last session's backup was moved aside and stays
// rebuildable from the recovery page.
TEST_F(DataFileManagerTest, RecoveryListsAMovedAsideBackupAndMakesADataLogFileFromIt) {
    StartNewPlayThroughPage();
    PlayGames(3);
    ASSERT_TRUE(Service.PrepareAutoBackupFolder(QStringLiteral("SER1")));
    ASSERT_TRUE(Service.WriteAutoBackup(QStringLiteral("SER1")));
    const std::int32_t games = Engine.Values().GamesValue.Total_AllStartGames;
    ASSERT_GT(games, 0);
    // Preparing the folder again for the same serial moves the last session's backup aside and
    // leaves the new folder empty.
    ASSERT_TRUE(Service.PrepareAutoBackupFolder(QStringLiteral("SER1")));

    Manager->ShowManagerMenu();
    Ui().RecoveryButton->click();
    Ui().RecoveryTabs->setCurrentIndex(1);
    const QAbstractItemModel& rows = *Ui().BackupGrid->model();
    ASSERT_EQ(rows.rowCount(), 1) << "the new session's folder holds no backup yet";
    EXPECT_EQ(rows.headerData(3, Qt::Horizontal).toString(), QStringLiteral("フォルダ"));
    // Column 3 names the folder, which begins with the serial followed by ".previous-".
    EXPECT_TRUE(rows.index(0, 3).data().toString().startsWith(QStringLiteral("SER1.previous-")));
    EXPECT_EQ(rows.index(0, 1).data().toString(), QStringLiteral("SER1"));
    Ui().BackupGrid->setCurrentIndex(rows.index(0, 0));
    ASSERT_TRUE(Ui().RecoveryMake->isEnabled());
    Ui().RecoveryMake->click();
    EXPECT_EQ(Messages.Texts.last(),
              QStringLiteral(
                  "GamesLog/自動バックアップから作成/ フォルダへ\r\nデータログファイルを作成しました。"));

    const QStringList made =
        QDir(Folders.Path(QStringLiteral("GamesLog/自動バックアップから作成"))).entryList(QDir::Files);
    ASSERT_EQ(made.size(), 1);
    // The rebuilt file loads completely and restores the games counted when the backup was
    // written.
    EXPECT_EQ(Service
                  .LoadDataLogFile(Folders.Path(QStringLiteral("GamesLog/自動バックアップから作成/")) +
                                   made.front())
                  .Outcome,
              TDataLogLoadOutcome::Complete);
    EXPECT_EQ(Engine.Values().GamesValue.Total_AllStartGames, games);
}

TEST_F(DataFileManagerTest, NewFoldersAreNumberedAndOnlyEmptyFoldersAreRemoved) {
    TFPDataLogFileSelect chooser(Folders.Path(TAppFolders::GamesLog), {}, Messages);
    chooser.MakeFolderList();
    // The first new folder takes the bare name; the next gets 1 appended because that name is
    // taken.
    chooser.CreateFolder();
    EXPECT_EQ(chooser.SelectedSubFolder(), QStringLiteral("新規DataFolder"));
    chooser.CreateFolder();
    EXPECT_EQ(chooser.SelectedSubFolder(), QStringLiteral("新規DataFolder1"));
    EXPECT_EQ(chooser.SelectedFolder(), QStringLiteral("GamesLog/新規DataFolder1/"));

    chooser.SetRenameAsker([](const QString&) { return QStringLiteral("renamed"); });
    chooser.RenameSelectedFolder();
    EXPECT_EQ(chooser.SelectedSubFolder(), QStringLiteral("renamed"));
    // A name that leaves GamesLog is refused with a message, and the folder keeps its name.
    chooser.SetRenameAsker([](const QString&) { return QStringLiteral("../outside"); });
    chooser.RenameSelectedFolder();
    EXPECT_EQ(Messages.Captions.last(), QStringLiteral("データフォルダのリネーム"));
    EXPECT_TRUE(QDir(Folders.Path(QStringLiteral("GamesLog/renamed"))).exists());

    QFile inside(Folders.Path(QStringLiteral("GamesLog/renamed/keep.rlbkz")));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    // Removal does nothing while the folder holds a file.
    chooser.RemoveSelectedFolder();
    EXPECT_TRUE(inside.exists());
    ASSERT_TRUE(inside.remove());
    // Once the file is gone, the folder is chosen again by name and removed because it is empty.
    chooser.SelectFolder(QStringLiteral("renamed"));
    chooser.RemoveSelectedFolder();
    EXPECT_FALSE(QDir(Folders.Path(QStringLiteral("GamesLog/renamed"))).exists());
}

TEST(DataLogFileListTest, ListsRlbkzFilesInAnyCaseUpToTheCapacity) {
    QTemporaryDir dir;
    // Five more files than the list can hold, with lower and upper case extensions by turns; a.txt
    // below is not a log and is ignored.
    for (int i = 0; i < DataLogFileList::FileCapacity + 5; ++i) {
        QFile file(dir.filePath(
            QStringLiteral("f%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(i % 2 ? "RLBKZ" : "rlbkz")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QFile other(dir.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // Memo reader: f0003's memo cannot be read, so that file is left out.
    const auto memo = [](const QString& path) -> std::optional<QString> {
        if (path.endsWith(QStringLiteral("f0003.RLBKZ")))
            return std::nullopt; // unreadable memo: left out
        return QStringLiteral("m");
    };
    const QList<TDataLogFileInfo> files = DataLogFileList::ListFiles(dir.path(), memo);
    // Still exactly FileCapacity entries. With f0003 and a.txt dropped, later files fill in, so
    // the fourth entry is f0004.
    ASSERT_EQ(files.size(), DataLogFileList::FileCapacity);
    EXPECT_EQ(files.at(0).FileName, QStringLiteral("f0000.rlbkz"));
    EXPECT_EQ(files.at(1).FileName, QStringLiteral("f0001.RLBKZ"));
    EXPECT_EQ(files.at(3).FileName, QStringLiteral("f0004.rlbkz"));
}

TEST(DataLogSaveHistoryTest, ReadsAnyTextAndWritesTwentyLines) {
    // Input with a three-byte prefix, a valid line whose log name holds a comma, a garbage line
    // and an empty entry.
    const TDataLogSaveHistoryList list = TDataLogSaveHistoryList::Parse(
        QByteArrayLiteral("\xEF\xBB\xBF"
                          "2026/01/02 03:04:05,GamesLog/a,b.rlbkz,MachineConfig/c.rlbkmc\r\n"
                          "garbage\r\n,,\r\n"));
    EXPECT_EQ(list.Entry(0).SaveDate, QStringLiteral("2026/01/02 03:04:05"));
    // The comma stays in the name: the date is the first field and the configuration the last, so
    // everything between them is the log name.
    EXPECT_EQ(list.Entry(0).SaveLogFileName, QStringLiteral("GamesLog/a,b.rlbkz"));
    EXPECT_EQ(list.Entry(0).UseMachineConfigFileName, QStringLiteral("MachineConfig/c.rlbkmc"));
    // The garbage line becomes an empty entry.
    EXPECT_TRUE(list.Entry(1).IsEmpty());
    const QByteArray written = list.Serialize();
    EXPECT_TRUE(
        written.startsWith("2026/01/02 03:04:05,GamesLog/a,b.rlbkz,MachineConfig/c.rlbkmc\r\n,,\r\n"));
    // The written text has EntryCount lines, with empty entries after the ones read.
    EXPECT_EQ(written.count("\r\n"), TDataLogSaveHistoryList::EntryCount);
}

} // namespace
