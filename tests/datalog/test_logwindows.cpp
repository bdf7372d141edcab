/*
 * Tests the games log, bonus log, payout count, CSV export, play memo and grid-setting windows
 * against a session played into a real engine. A suite-wide setup runs the simulate command once
 * with a fixed seed, so every test replays the same sample bytes into a fresh engine and fresh
 * windows. Play feeds a share of those bytes in fixed-size chunks and then refreshes both log
 * grids, so assertions see current rows. Other fixtures build the windows without a session to
 * check memo files, switches, presets and colours. The command-line payout count is checked
 * against the window's grid for the same saved file.
 */
#include "datalogtestsupport.h"

#include "cli/clicommands.h"
#include "core/appfolders.h"
#include "core/formsettingslock.h"
#include "core/systemsound.h"
#include "core/ui/formsettingsstore.h"
#include "datalog/logwindowsettings.h"
#include "datalog/ui/formbonuslog.h"
#include "datalog/ui/formdataexportcsv.h"
#include "datalog/ui/formgameslog.h"
#include "datalog/ui/formloggridsetting.h"
#include "datalog/ui/formpayoutcount.h"
#include "datalog/ui/formpayoutcountsetting.h"
#include "datalog/ui/formplaymemo.h"
#include "datalog/ui/logwindows.h"
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Command-line entry points called directly with argument lists; each result is compared with
// CliExit::Ok.
int RunSimulateCommand(const QStringList& args);
int RunReplayCommand(const QStringList& args);
int RunPayoutCountCommand(const QStringList& args);

namespace {

// A simulated session played into an engine with the log windows open, as the running program
// feeds them.
class LogWindowsTest : public ::testing::Test {
protected:
    // Runs once for the whole fixture. It writes 1200 simulated games with seed 5 to a samples
    // file and keeps its bytes, so each test replays an identical session. If the simulate
    // assertion fails, the function returns early and Samples stays empty.
    static void SetUpTestSuite() {
        SessionDir = std::make_unique<QTemporaryDir>();
        Config = SessionDir->filePath(QStringLiteral("demo.rlbkmc"));
        // Every test loads this copy through Config, so the tests only read the demo configuration
        // file.
        QFile::copy(QStringLiteral(RORA_DEMO_MACHINE_CONFIG), Config);
        const QString pins = SessionDir->filePath(QStringLiteral("session.pins"));
        ASSERT_EQ(RunSimulateCommand({QStringLiteral("--config"), Config, QStringLiteral("--games"),
                                      QStringLiteral("1200"), QStringLiteral("--seed"), QStringLiteral("5"),
                                      QStringLiteral("--out"), pins}),
                  CliExit::Ok);
        QFile file(pins);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Samples = file.readAll();
    }
    // Releasing the directory removes the config copy and the samples file once every test of the
    // suite has run.
    static void TearDownTestSuite() { SessionDir.reset(); }

    // Members are built in declaration order: Dir before Folders and Session before Windows. That
    // order makes Dir.path() and Session.Engine exist when they are passed here. The engine loads
    // its configuration only after the windows are attached to it.
    LogWindowsTest() : Folders(Dir.path()), Windows(Session.Engine, Folders, Session.Messages, Sound) {
        EXPECT_TRUE(Session.Engine.LoadDataCaptureMachineConfig(Config));
    }

    // Plays the given share of the samples, a processing cycle (200 ms of samples) at a time.
    void Play(double fromShare, double toShare) {
        // Shares become byte offsets with the same truncation at both ends. Playing (0, 0.5) and
        // then (0.5, 1) therefore covers the file with no gap and no overlap.
        const auto from = static_cast<qsizetype>(Samples.size() * fromShare);
        const auto to = static_cast<qsizetype>(Samples.size() * toShare);
        // The last chunk is cut to what remains: from 0 to 30,000 plays 14,000, then 14,000, then
        // 2,000 bytes.
        constexpr qsizetype Cycle = 14'000;
        for (qsizetype at = from; at < to; at += Cycle) {
            const qsizetype n = std::min(Cycle, to - at);
            Session.Engine.processSamples(
                std::span(reinterpret_cast<const std::uint8_t*>(Samples.constData() + at),
                          static_cast<std::size_t>(n)));
        }
        // Forces both log grids to take the engine's logs at once, so a test can read rows right
        // after Play returns.
        Windows.GamesLog().RefreshNow();
        Windows.BonusLog().RefreshNow();
    }

    static inline std::unique_ptr<QTemporaryDir> SessionDir;
    static inline QString Config;
    static inline QByteArray Samples;
    QTemporaryDir Dir;
    TAppFolders Folders;
    TTestSession Session;
    TSystemSound Sound;
    TLogWindows Windows;
};

// The games grid shows one row fewer than GamesLogDataCount and lists the newest first. Row 0
// carries the last log index and the last row carries index 1, so log index 0 is never a row.
TEST_F(LogWindowsTest, GridsFollowThePlayNewestFirst) {
    TGamesLogTableModel& games = Windows.GamesLog().Model();
    EXPECT_EQ(games.rowCount(), 0);
    Play(0.0, 0.5);
    const std::int32_t half = Session.Engine.Logs().GamesLogDataCount;
    ASSERT_GT(half, 10);
    EXPECT_EQ(games.rowCount(), half - 1);
    // After half the session the top row is game half - 1, the newest finished one.
    EXPECT_EQ(games.data(games.index(0, TGamesLogTableModel::DataIndex), Qt::DisplayRole).toInt(), half - 1);
    // The status value under the cumulative start count label must equal the engine's total start
    // games.
    EXPECT_EQ(Windows.GamesLog().StatusText(QStringLiteral("累計スタート数")),
              QString::number(Session.Engine.Values().GamesValue.Total_AllStartGames));

    Play(0.5, 1.0);
    const std::int32_t all = Session.Engine.Logs().GamesLogDataCount;
    EXPECT_EQ(games.rowCount(), all - 1);
    // The bottom row is game 1, so the grid runs from newest down to the first game with none
    // skipped.
    EXPECT_EQ(games.data(games.index(games.rowCount() - 1, TGamesLogTableModel::DataIndex), Qt::DisplayRole)
                  .toInt(),
              1);
    // With the default filter ({}), the bonus grid shows exactly the rows that RefineBonusLogData
    // yields from the engine logs.
    EXPECT_EQ(Windows.BonusLog().Model().rowCount(),
              static_cast<int>(RefineBonusLogData(Session.Engine.Logs(), {}).size()));
    EXPECT_GT(Windows.BonusLog().Model().rowCount(), 0);

    // The payout count took every finished game, and its labels show it.
    const TPayoutCountTable& allTable = Windows.PayoutCount().Counts().Tables[TPayoutCount::All];
    // The payout count's base games equal the finished games: all - 1, the same count as the games
    // grid rows.
    EXPECT_EQ(allTable.CalcBaseGames, all - 1);
    EXPECT_EQ(Windows.PayoutCount().LabelText(TPayoutCount::All, 0), QString::number(all - 1));
    // With every switch on, the All table has 17 rows; the switch tests below remove one row per
    // switch turned off.
    EXPECT_EQ(Windows.PayoutCount().GridModel(TPayoutCount::All).rowCount(), 17);

    // A data reset empties everything.
    ASSERT_TRUE(Session.Engine.DataReset(TResetQuestion::WithoutQuestion));
    Windows.GamesLog().RefreshNow();
    Windows.BonusLog().RefreshNow();
    EXPECT_EQ(games.rowCount(), 0);
    EXPECT_EQ(Windows.BonusLog().Model().rowCount(), 0);
    EXPECT_EQ(Windows.PayoutCount().Counts().Tables[TPayoutCount::All].CalcBaseGames, 0);
}

// A memo typed for game 5 is stored trimmed. It is then written to the CSV export as a single
// quoted field, although it contains a comma.
TEST_F(LogWindowsTest, MemoStoredFromTheWindowIsExportedAsOneCell) {
    Play(0.0, 0.3);
    TForm_GamesLog& window = Windows.GamesLog();
    window.SetMemoIndex(5);
    // The leading and trailing spaces go when stored; the comma and the inner space stay.
    window.MemoEdit().setText(QStringLiteral("  弱チェリー, 強  "));
    window.StoreMemo();
    EXPECT_EQ(Session.Engine.Logs().GamesMemo(5), QStringLiteral("弱チェリー, 強"));

    // Index 0 means no game chosen: nothing is stored.
    window.SetMemoIndex(0);
    window.MemoEdit().setText(QStringLiteral("x"));
    window.StoreMemo();
    // Log index 0 still holds an empty memo after the store.
    EXPECT_EQ(Session.Engine.Logs().GamesMemo(0), QString());

    const QString path = Dir.filePath(QStringLiteral("games.csv"));
    ASSERT_TRUE(Windows.DataExportCSV().ExportGamesLogTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The export is decoded as CP932 and split on CRLF, which is the encoding and line ending this
    // test expects from it.
    QStringDecoder decoder("CP932");
    const QStringList lines = QString(decoder.decode(file.readAll())).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 7);
    // The memo appears with quotes around it, so its comma sits inside one field.
    EXPECT_TRUE(lines[6].contains(QStringLiteral(",\"弱チェリー, 強\","))) << lines[6].toStdString();
    EXPECT_EQ(lines[6].count(QLatin1Char(',')), lines[0].count(QLatin1Char(',')) + 1); // the comma in quotes
}

// The missing subfolder makes the path unwritable. Export returns false, leaves no file behind and
// raises exactly one message with the export failure caption.
TEST_F(LogWindowsTest, ExportToAnUnwritablePlaceReportsAndLeavesNoFile) {
    Play(0.0, 0.1);
    const QString path = Dir.filePath(QStringLiteral("missing/games.csv"));
    EXPECT_FALSE(Windows.DataExportCSV().ExportGamesLogTo(path));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(Session.Messages.Captions.size(), 1);
    EXPECT_EQ(Session.Messages.Captions.first(), QStringLiteral("データエクスポート失敗"));
}

// ActivateRow acts as the double click. It shows the games log, sets its memo index to the bonus's
// game and moves the grid's current row to that game.
TEST_F(LogWindowsTest, DoubleClickOnABonusSelectsItsGame) {
    Play(0.0, 1.0);
    TBonusLogTableModel& bonus = Windows.BonusLog().Model();
    ASSERT_GT(bonus.rowCount(), 0);
    const std::int32_t game = bonus.GamesLogIndexOfRow(0);
    ASSERT_GT(game, 0);
    Windows.BonusLog().ActivateRow(0);
    TForm_GamesLog& games = Windows.GamesLog();
    EXPECT_TRUE(games.isVisible());
    EXPECT_EQ(games.MemoIndex(), game);
    const int row = games.Grid().currentIndex().row();
    // The current row maps back to the same log index, so the selection follows the game and not a
    // row position.
    EXPECT_EQ(games.Model().LogIndexOfRow(row), game);
}

// With every counter off and not-reached bonuses hidden, the list gets shorter. The CSV then has
// one header line plus one CRLF-ended line per visible row, so the export follows the filter.
TEST_F(LogWindowsTest, HidingACounterShortensTheListAndTheExport) {
    Play(0.0, 1.0);
    const int before = Windows.BonusLog().Model().rowCount();
    TBonusLogFilter filter;
    filter.ShowBonusCounter.fill(false);
    filter.ShowBonusNotReached = false;
    Windows.BonusLog().SetFilter(filter);
    EXPECT_LT(Windows.BonusLog().Model().rowCount(), before);
    const QString path = Dir.filePath(QStringLiteral("bonus.csv"));
    ASSERT_TRUE(Windows.DataExportCSV().ExportBonusLogTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("\r\n"), 1 + Windows.BonusLog().Model().rowCount());
}

// With RORA_SCREENSHOT_DIR set, saves a picture of each window after a played session.
// The command line's payout count shows the rows the window shows for the same file: those its
// switches, stored in the file's window document, leave.
TEST_F(LogWindowsTest, PayoutCountCommandShowsTheRowsOfTheWindowsSwitches) {
    Play(0, 1);
    TForm_PayoutCount& window = Windows.PayoutCount();
    // Starts from every item shown and clears bits 3 and 17, hiding two rows of the window's
    // tables.
    window.SetShowItemFlag(PayoutShowAllItems & ~(1u << 3) & ~(1u << 17));
    TFormSettingsLock lock;
    TFormSettingsStore store(lock, Folders);
    const QString saved = Dir.filePath(QStringLiteral("session.rlbkz"));
    // Replays the suite's samples with the same config and saves them as an archive, which the
    // payout command reads next.
    ASSERT_EQ(RunReplayCommand({QStringLiteral("--config"), Config, QStringLiteral("--samples"),
                                SessionDir->filePath(QStringLiteral("session.pins")),
                                QStringLiteral("--save"), saved}),
              CliExit::Ok);
    // Adds the window's settings document to the archive under the window's own settings file
    // name. The command can then read the switches from the file.
    TMemberList members = ReadArchiveMembers(saved);
    members.append({window.FormSettingFileName(), store.Write(window)});
    WriteArchiveMembers(saved, members);
    const QString json = Dir.filePath(QStringLiteral("payout.json"));

    ASSERT_EQ(RunPayoutCountCommand({saved, QStringLiteral("--json"), json}), CliExit::Ok);

    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject report = QJsonDocument::fromJson(file.readAll()).object();
    // The report repeats the mask it applied, which must equal the window's mask.
    EXPECT_EQ(report[QStringLiteral("ShowItemFlag")].toInteger(), window.ShowItemFlag());
    const QJsonArray tables = report[QStringLiteral("tables")].toArray();
    ASSERT_EQ(tables.size(), TPayoutCount::TableCount);
    for (int t = 0; t < TPayoutCount::TableCount; ++t) {
        SCOPED_TRACE(t);
        const QAbstractItemModel& grid = window.GridModel(t);
        const QJsonArray rows = tables[t].toObject()[QStringLiteral("rows")].toArray();
        // For each table, the report's rows and their first cells match the window's grid row by
        // row.
        ASSERT_EQ(rows.size(), grid.rowCount());
        for (int r = 0; r < grid.rowCount(); ++r)
            EXPECT_EQ(rows[r].toArray()[0].toString(), grid.index(r, 0).data().toString());
    }
    // Table 0 has 15 rows: the 17 shown with every switch on, minus one for each of the two
    // cleared bits.
    EXPECT_EQ(tables[0].toObject()[QStringLiteral("rows")].toArray().size(), 15);
}

// Skipped unless RORA_SCREENSHOT_DIR names a folder for the pictures.
TEST_F(LogWindowsTest, Screenshots) {
    const QString dir = qEnvironmentVariable("RORA_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "RORA_SCREENSHOT_DIR not set";
    TFormSettingsLock lock;
    TFormSettingsStore store(lock, Folders);
    // Reads the stored window settings before playing, so the grids use the stored layout.
    Windows.ReadSettingsAtCreation(store);
    Play(0.0, 1.0);
    // Puts a memo on a game three below the log count, so it is a game that has a row.
    Session.Engine.SetGamesMemo(Session.Engine.Logs().GamesLogDataCount - 3,
                                QStringLiteral("弱チェリー, 強"));
    // DataRenew followed by RefreshNow makes the grid show the memo set directly on the engine.
    Windows.GamesLog().DataRenew();
    Windows.GamesLog().RefreshNow();
    // Activating the second bonus row selects its game in the games log before the picture is
    // taken.
    Windows.BonusLog().ActivateRow(1);
    Windows.PayoutCount().Tabs().setCurrentIndex(0);
    const std::pair<QWidget*, const char*> shots[] = {
        {&Windows.GamesLog(), "games-log.png"},
        {&Windows.BonusLog(), "bonus-log.png"},
        {&Windows.PayoutCount(), "payout-count.png"},
        {&Windows.DataExportCSV(), "data-export-csv.png"},
        {&Windows.PlayMemo(), "play-memo.png"},
        {&Windows.GamesLogSetting(), "games-log-setting.png"},
        {&Windows.BonusLogSetting(), "bonus-log-setting.png"},
    };
    // The common memo is filled before the loop, so the play memo picture shows text.
    Windows.PlayMemo().SetMemoText(TForm_PlayMemo::TTargetMemo::Common,
                                   QStringLiteral("ホール: 駅前\n狙い台: 角2台"));
    for (const auto& [window, name] : shots) {
        // Each window is shown before grab so its layout is settled in the picture.
        window->show();
        window->grab().save(dir + QLatin1Char('/') + QLatin1String(name));
    }
}

} // namespace

namespace {

// Builds the windows with no played session. CreateAll makes the application folders, so memo
// files can be saved and loaded.
class PlayMemoTest : public ::testing::Test {
protected:
    PlayMemoTest() : Folders(Dir.path()), Windows(Session.Engine, Folders, Session.Messages, Sound) {
        Folders.CreateAll();
    }
    TForm_PlayMemo& Memo() { return Windows.PlayMemo(); }
    // Shorthand for the memo target that travels inside data log files.
    static constexpr auto PlayLog = TForm_PlayMemo::TTargetMemo::PlayLog;

    QTemporaryDir Dir;
    TAppFolders Folders;
    TTestSession Session;
    TSystemSound Sound;
    TLogWindows Windows;
};

// The play-log memo is written as a member starting with a UTF-8 byte order mark, and its last
// line also ends in CRLF. Reading members replaces the memo only when the file holds that member.
TEST_F(PlayMemoTest, DataLogMemoTravelsOnlyWhenTheFileHasIt) {
    Memo().SetMemoText(PlayLog, QStringLiteral("設定6濃厚\n朝一リセット"));
    const QByteArray member = Memo().MemoSaveStream(PlayLog);
    EXPECT_TRUE(member.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(member.endsWith("リセット\r\n"));

    Memo().SetMemoText(PlayLog, QStringLiteral("今の台"));
    // A reader with no members: the memo typed now must stay.
    TMemoryMemberReader without({});
    EXPECT_TRUE(Windows.PlayMemoMember().ReadMembers(without));
    EXPECT_EQ(Memo().MemoText(PlayLog), QStringLiteral("今の台"));

    // The member name under which the play-log memo is looked up when reading members.
    TMemoryMemberReader with({{QStringLiteral("Memo_PlayMemo.data"), member}});
    EXPECT_TRUE(Windows.PlayMemoMember().ReadMembers(with));
    EXPECT_EQ(Memo().MemoText(PlayLog), QStringLiteral("設定6濃厚\n朝一リセット"));
}

// Text saved from one memo target loads into another. Bytes that are not UTF-8 fail to load and
// empty the target without a message box, while a missing file shows one message.
TEST_F(PlayMemoTest, FilesRoundTripAndOtherEncodingsLoadEmpty) {
    const QString path = Folders.Path(TAppFolders::PlayMemo + QStringLiteral("memo.txt"));
    Memo().SetMemoText(TForm_PlayMemo::TTargetMemo::Common, QStringLiteral("a\nb"));
    ASSERT_TRUE(Memo().MemoSaveFile(TForm_PlayMemo::TTargetMemo::Common, path));
    ASSERT_TRUE(Memo().MemoLoadFile(TForm_PlayMemo::TTargetMemo::MachineInfo, path));
    EXPECT_EQ(Memo().MemoText(TForm_PlayMemo::TTargetMemo::MachineInfo), QStringLiteral("a\nb"));

    QFile sjis(path);
    ASSERT_TRUE(sjis.open(QIODevice::WriteOnly));
    sjis.write("\x90\xdd\x92\xe8"); // Shift-JIS, not UTF-8
    sjis.close();
    // The failed load also clears the MachineInfo text that the previous load set.
    EXPECT_FALSE(Memo().MemoLoadFile(TForm_PlayMemo::TTargetMemo::MachineInfo, path));
    EXPECT_EQ(Memo().MemoText(TForm_PlayMemo::TTargetMemo::MachineInfo), QString());
    EXPECT_TRUE(Session.Messages.Captions.isEmpty()); // only the beep

    // Loading a missing file adds exactly one caption to the messages.
    EXPECT_FALSE(Memo().MemoLoadFile(TForm_PlayMemo::TTargetMemo::Common, path + QStringLiteral(".missing")));
    EXPECT_EQ(Session.Messages.Captions.size(), 1);
}

// SaveLastMemos writes each memo target to the PlayMemo folder. A second TLogWindows on the same
// folders reads them back with LoadLastMemos. The MachineInfo file exists even though its memo is
// empty.
TEST_F(PlayMemoTest, LastMemosSurviveARestart) {
    Memo().SetMemoText(TForm_PlayMemo::TTargetMemo::Common, QStringLiteral("共通"));
    Memo().SetMemoText(PlayLog, QStringLiteral("履歴"));
    Memo().SaveLastMemos();
    TLogWindows next(Session.Engine, Folders, Session.Messages, Sound);
    next.PlayMemo().LoadLastMemos();
    EXPECT_EQ(next.PlayMemo().MemoText(TForm_PlayMemo::TTargetMemo::Common), QStringLiteral("共通"));
    EXPECT_EQ(next.PlayMemo().MemoText(PlayLog), QStringLiteral("履歴"));
    EXPECT_EQ(next.PlayMemo().MemoText(TForm_PlayMemo::TTargetMemo::MachineInfo), QString());
    EXPECT_TRUE(QFile::exists(Folders.Path(QStringLiteral("PlayMemo/#LastMachineInfoMemo.Txt"))));
}

} // namespace

namespace {

// Each switch sets one bit of the window's mask and removes or restores one grid row. The labels
// stay when every switch is off. A saved preset, loaded after all switches are turned back on,
// restores the exact mask and the switch states.
TEST(PayoutCountSettingTest, SwitchesSetTheMaskAndPresetsRoundTrip) {
    QTemporaryDir dir;
    TAppFolders folders(dir.path());
    folders.CreateAll();
    TTestSession session;
    TSystemSound sound;
    TFormSettingsLock lock;
    TFormSettingsStore store(lock, folders);
    TLogWindows windows(session.Engine, folders, session.Messages, sound);
    windows.ReadSettingsAtCreation(store);
    TForm_PayoutCount& payout = windows.PayoutCount();
    // The setting window works on the payout window directly, with the store, folders and messages
    // for presets and errors.
    TForm_PayoutCountSetting setting(payout, store, folders, session.Messages);

    setting.Switch(3).setChecked(false);
    EXPECT_EQ(payout.ShowItemFlag() & (1u << 3), 0u);
    // Switch 3 off takes the All grid from 17 rows down to 16.
    EXPECT_EQ(payout.GridModel(TPayoutCount::All).rowCount(), 16);

    setting.SetAll(false);
    EXPECT_EQ(payout.ShowItemFlag(), 0u);
    EXPECT_EQ(payout.GridModel(TPayoutCount::BonusOPT).rowCount(), 0);
    EXPECT_FALSE(payout.LabelText(TPayoutCount::All, 2).isEmpty()); // the labels still show

    setting.Switch(17).setChecked(true);
    const QString preset = dir.filePath(QStringLiteral("only17.PayoutCountSetting"));
    ASSERT_TRUE(setting.SavePreset(preset));
    setting.SetAll(true);
    ASSERT_TRUE(setting.LoadPreset(preset));
    // Only bit 17 is set after loading, so the preset replaced the mask rather than merging with
    // the all-on state.
    EXPECT_EQ(payout.ShowItemFlag(), 1u << 17);
    EXPECT_TRUE(setting.Switch(17).isChecked());
    EXPECT_FALSE(setting.Switch(1).isChecked());
    EXPECT_EQ(payout.GridModel(TPayoutCount::All)
                  .data(payout.GridModel(TPayoutCount::All).index(0, 0), Qt::DisplayRole),
              QStringLiteral("17枚以上"));
}

} // namespace

namespace {

// Column switches hide and show games grid columns. Counter switches set the bonus filter, which
// is carried in the bonus window's settings document.
TEST(LogGridSettingTest, SwitchesHideColumnsAndFilterTheBonusList) {
    QTemporaryDir dir;
    TAppFolders folders(dir.path());
    folders.CreateAll();
    TTestSession session;
    TSystemSound sound;
    TFormSettingsLock lock;
    TFormSettingsStore store(lock, folders);
    TLogWindows windows(session.Engine, folders, session.Messages, sound);
    windows.ReadSettingsAtCreation(store);

    windows.GamesLogSetting().ColumnSwitch(TGamesLogTableModel::GamesMemo).setChecked(false);
    EXPECT_TRUE(windows.GamesLog().Grid().isColumnHidden(TGamesLogTableModel::GamesMemo));
    windows.GamesLogSetting().SetAllColumns(true);
    EXPECT_FALSE(windows.GamesLog().Grid().isColumnHidden(TGamesLogTableModel::GamesMemo));

    windows.BonusLogSetting().CounterSwitch(2).setChecked(false);
    // Counter switch 2 maps to ShowBonusCounter[1]: switches count from 1 and the filter array
    // counts from 0.
    EXPECT_FALSE(windows.BonusLog().Filter().ShowBonusCounter[1]);
    EXPECT_TRUE(windows.BonusLog().Filter().ShowBonusCounter[0]);

    // The switches travel in the window document.
    const QByteArray document = store.Write(windows.BonusLog());
    EXPECT_FALSE(LogWindowSettings::BonusLogFilterFromDocument(document).ShowBonusCounter[1]);
    windows.BonusLogSetting().CounterSwitch(2).setChecked(true);
    // Reading the earlier document undoes the switch turned back on since. TUsePosition::No leaves
    // the window's placement alone.
    ASSERT_TRUE(store.Read(windows.BonusLog(), document, WindowPlacement::TUsePosition::No));
    EXPECT_FALSE(windows.BonusLog().Filter().ShowBonusCounter[1]);
}

} // namespace

namespace {

// The settings windows of both log windows, with presets, on a played session.
class LogGridSettingWindowTest : public LogWindowsTest {
protected:
    // Lock is declared before Store, so it exists when Store is built from it. The base fixture's
    // Folders and Windows are already built at this point. Folders are created before the stored
    // settings are read.
    LogGridSettingWindowTest() : Store(Lock, Folders) {
        Folders.CreateAll();
        Windows.ReadSettingsAtCreation(Store);
    }

    TFormSettingsLock Lock;
    TFormSettingsStore Store;
};

// For each case, a cancelled colour dialog changes nothing. An accepted one changes only the
// chosen part, text or background, of that bonus kind. The change survives a write and read of the
// window's document.
TEST_F(LogGridSettingWindowTest, ChosenColourReachesTheGridAndTheNextDocument) {
    using K = TSlumpGraphTargetBonusType;
    Play(0.0, 0.3);
    struct TCase {
        bool BonusLog;
        K Kind;
        bool Background;
    };
    const TCase cases[] = {
        {false, K::sgtbtNormal_Normal, false},
        {false, K::sgtbtSignal_BIG, true},
        {true, K::sgtbtSignal_NotReached, false},
        {true, K::sgtbtDetail_SIN, true},
    };
    // Half alpha checks that the alpha value is kept through the grid and the document.
    const QColor chosen(10, 20, 30, 128);
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        TForm_LogGridSetting& setting = c.BonusLog ? Windows.BonusLogSetting() : Windows.GamesLogSetting();
        TFormSettingsOwner& owner = c.BonusLog ? static_cast<TFormSettingsOwner&>(Windows.BonusLog())
                                               : static_cast<TFormSettingsOwner&>(Windows.GamesLog());
        auto colors = [&] {
            return c.BonusLog ? Windows.BonusLog().Model().Colors() : Windows.GamesLog().Model().Colors();
        };
        const TLogRowColors before = colors();
        const auto index = static_cast<std::size_t>(c.Kind);

        // Cancelling the dialog changes nothing.
        setting.SetColorChooser([](const QColor&, const QString&) { return std::optional<QColor>(); });
        setting.ChooseColor(c.Kind, c.Background);
        EXPECT_EQ(colors(), before);

        QColor offered;
        // Records the colour offered to the dialog, which must be the current colour of the part
        // being changed.
        setting.SetColorChooser([&](const QColor& initial, const QString&) {
            offered = initial;
            return std::optional<QColor>(chosen);
        });
        ASSERT_NE(setting.ColorButton(c.Kind, c.Background), nullptr);
        setting.ColorButton(c.Kind, c.Background)->click();
        const TGridCellColor& was = before.Colors[index];
        EXPECT_EQ(offered.rgba(), c.Background ? was.BGColor : was.TextColor);
        TGridCellColor expected = was;
        (c.Background ? expected.BGColor : expected.TextColor) = chosen.rgba();
        EXPECT_EQ(colors().Colors[index], expected);
        if (!c.BonusLog && !c.Background) {
            // Every games row is written in the normal text colour, alpha included.
            TGamesLogTableModel& games = Windows.GamesLog().Model();
            EXPECT_EQ(games.data(games.index(0, TGamesLogTableModel::TotalGames), Qt::ForegroundRole)
                          .value<QColor>()
                          .rgba(),
                      chosen.rgba());
        }

        // The colour travels in the window's next document.
        const QByteArray document = Store.Write(owner);
        // Changes the colour to red after writing the document, so the read below must restore the
        // chosen colour.
        setting.SetColorChooser(
            [&](const QColor&, const QString&) { return std::optional<QColor>(Qt::red); });
        setting.ChooseColor(c.Kind, c.Background);
        ASSERT_TRUE(Store.Read(owner, document, WindowPlacement::TUsePosition::No));
        EXPECT_EQ(colors().Colors[index], expected);
    }
    // The games log colours its rows by signal only, so it offers no detail colours.
    EXPECT_EQ(Windows.GamesLogSetting().ColorButton(K::sgtbtDetail_BIG, true), nullptr);
}

// Copying from the slump graph replaces the background of every kind except kind 0. Text colours,
// Mode and background opacity keep the window's own values.
TEST_F(LogGridSettingWindowTest, CopyFromTheSlumpGraphTakesEveryColourItHas) {
    using K = TSlumpGraphTargetBonusType;
    // Gives each kind its own colour with alpha 0x80: kind 2 gives 0x80000000 | 0x02060A =
    // 0x8002060A.
    auto graphColor = [](K kind) { return QRgb(0x80000000u | (static_cast<unsigned>(kind) * 0x010305u)); };
    const TLogRowColors games = Windows.GamesLog().Model().Colors();
    const TLogRowColors bonus = Windows.BonusLog().Model().Colors();
    Windows.SetSlumpGraphColorSource(graphColor);
    Windows.GamesLogSetting().CopySlumpGraphColors();
    Windows.BonusLogSetting().CopySlumpGraphColors();
    for (const auto& [copied, before] : {std::pair{Windows.GamesLog().Model().Colors(), games},
                                         std::pair{Windows.BonusLog().Model().Colors(), bonus}}) {
        for (int k = 0; k < BonusTypeColorCount; ++k) {
            SCOPED_TRACE(k);
            const auto i = static_cast<std::size_t>(k);
            // The graph has no colour for normal rows; text colours are the window's own.
            const QRgb expectedBG = k == 0 ? before.Colors[i].BGColor : graphColor(static_cast<K>(k));
            EXPECT_EQ(copied.Colors[i].BGColor, expectedBG);
            EXPECT_EQ(copied.Colors[i].TextColor, before.Colors[i].TextColor);
        }
        EXPECT_EQ(copied.Mode, before.Mode);
        EXPECT_EQ(copied.BGColorOpacityPercent, before.BGColorOpacityPercent);
    }
}

// A preset saved through the file menu and loaded back restores colours, filter, hidden column,
// column width and switch states. The window's position and size stay as they are, and no message
// is raised.
TEST_F(LogGridSettingWindowTest, PresetSavedAndLoadedBackGivesTheSameSettingsWithoutMoving) {
    Play(0.0, 0.3);
    TForm_LogGridSetting& bonusSetting = Windows.BonusLogSetting();
    bonusSetting.SetColorChooser(
        [](const QColor&, const QString&) { return std::optional<QColor>(Qt::blue); });
    bonusSetting.ChooseColor(TSlumpGraphTargetBonusType::sgtbtDetail_REG, true);
    bonusSetting.ColumnSwitch(TBonusLogTableModel::BonusName).setChecked(false);
    bonusSetting.CounterSwitch(3).setChecked(false);
    // The width 321 is saved in the preset and must come back after being changed to 80.
    Windows.BonusLog().Grid().setColumnWidth(TBonusLogTableModel::StoreDate, 321);
    const TLogRowColors colors = Windows.BonusLog().Model().Colors();
    const TBonusLogFilter filter = Windows.BonusLog().Filter();

    // Saved through the file menu: the extension is added and the preset folder exists.
    const QString folder = Folders.Path(QStringLiteral("FormSetting/FormBonusLog/"));
    // The chooser returns a name without an extension; the saved file must gain .BonusLogSetting
    // in the folder the preset menu uses.
    bonusSetting.SetFileChooser([&](bool) { return folder + QStringLiteral("mine"); });
    QMenuBar* menuBar = bonusSetting.findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    QMenu* file = menuBar->actions().at(0)->menu();
    // In this menu, the second action saves and the first one loads.
    file->actions().at(1)->trigger();
    const QString preset = folder + QStringLiteral("mine.BonusLogSetting");
    ASSERT_TRUE(QFile::exists(preset));

    bonusSetting.SetAllColumns(true);
    bonusSetting.CounterSwitch(3).setChecked(true);
    bonusSetting.SetColorChooser(
        [](const QColor&, const QString&) { return std::optional<QColor>(Qt::red); });
    bonusSetting.ChooseColor(TSlumpGraphTargetBonusType::sgtbtDetail_REG, true);
    Windows.BonusLog().Grid().setColumnWidth(TBonusLogTableModel::StoreDate, 80);
    // Moved and resized after saving, so the load can show that placement is not taken from the
    // preset.
    Windows.BonusLog().move(300, 200);
    Windows.BonusLog().resize(640, 360);

    bonusSetting.SetFileChooser([&](bool) { return preset; });
    file->actions().at(0)->trigger();
    EXPECT_EQ(Windows.BonusLog().Model().Colors(), colors);
    EXPECT_EQ(Windows.BonusLog().Filter().ShowBonusCounter, filter.ShowBonusCounter);
    EXPECT_TRUE(Windows.BonusLog().Grid().isColumnHidden(TBonusLogTableModel::BonusName));
    EXPECT_EQ(Windows.BonusLog().Grid().columnWidth(TBonusLogTableModel::StoreDate), 321);
    // The switches show what was loaded.
    EXPECT_FALSE(bonusSetting.ColumnSwitch(TBonusLogTableModel::BonusName).isChecked());
    EXPECT_FALSE(bonusSetting.CounterSwitch(3).isChecked());
    // The window stays where it is.
    EXPECT_EQ(Windows.BonusLog().pos(), QPoint(300, 200));
    EXPECT_EQ(Windows.BonusLog().size(), QSize(640, 360));
    EXPECT_TRUE(Session.Messages.Captions.isEmpty());

    // The games log window keeps its presets the same way.
    Windows.GamesLogSetting().ColumnSwitch(TGamesLogTableModel::GamesMemo).setChecked(false);
    const QString gamesPreset = Dir.filePath(QStringLiteral("g.GamesLogSetting"));
    ASSERT_TRUE(Windows.GamesLogSetting().SavePreset(gamesPreset));
    Windows.GamesLogSetting().SetAllColumns(true);
    ASSERT_TRUE(Windows.GamesLogSetting().LoadPreset(gamesPreset));
    EXPECT_TRUE(Windows.GamesLog().Grid().isColumnHidden(TGamesLogTableModel::GamesMemo));
}

// A preset that is not XML, is cut short, belongs to another window or is missing fails to load.
// It shows one file error caption and leaves the games window's document and switches exactly as
// before.
TEST_F(LogGridSettingWindowTest, BrokenPresetChangesNothingAndSaysSo) {
    const QString bonusPreset = Dir.filePath(QStringLiteral("b.BonusLogSetting"));
    ASSERT_TRUE(Windows.BonusLogSetting().SavePreset(bonusPreset));
    QByteArray bonusDocument;
    {
        QFile file(bonusPreset);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bonusDocument = file.readAll();
    }
    struct TCase {
        const char* Name;
        std::optional<QByteArray> Bytes; // none: no file at all
    };
    const TCase cases[] = {
        {"not XML", QByteArray("\x00\x01garbage<<", 11)},
        {"cut short", bonusDocument.left(bonusDocument.size() / 2)},
        {"another window's settings", bonusDocument},
        {"missing", std::nullopt},
    };
    Windows.GamesLogSetting().ColumnSwitch(TGamesLogTableModel::GamesMemo).setChecked(false);
    Windows.GamesLog().move(50, 60);
    // A document taken before the cases is compared after each one, so any partial change would
    // show.
    const QByteArray before = Store.Write(Windows.GamesLog());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Dir.filePath(QStringLiteral("broken.GamesLogSetting"));
        // The previous case's file is removed first, so the missing case finds no file at all.
        QFile::remove(path);
        if (c.Bytes) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.Bytes);
        }
        Session.Messages.Captions.clear();
        EXPECT_FALSE(Windows.GamesLogSetting().LoadPreset(path));
        EXPECT_EQ(Session.Messages.Captions, QStringList{QStringLiteral("ファイルエラー")});
        EXPECT_EQ(Store.Write(Windows.GamesLog()), before);
        EXPECT_FALSE(Windows.GamesLogSetting().ColumnSwitch(TGamesLogTableModel::GamesMemo).isChecked());
    }

    // A preset that cannot be written is reported, not claimed.
    Session.Messages.Captions.clear();
    // A path under folders that do not exist makes SavePreset return false and raise the same file
    // error caption.
    EXPECT_FALSE(
        Windows.GamesLogSetting().SavePreset(Dir.filePath(QStringLiteral("no/such/dir/x.GamesLogSetting"))));
    EXPECT_EQ(Session.Messages.Captions, QStringList{QStringLiteral("ファイルエラー")});
}

} // namespace
