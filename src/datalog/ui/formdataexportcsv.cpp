/*
 * Builds the CSV export window: one group of column switches per log, all checked at start, each
 * with buttons to set all and to export the chosen columns of the games or bonus log to a file the
 * user picks. An export does nothing when its log is empty or no file is chosen. A write failure
 * shows an error dialog, and a success beeps. The games export snapshots the engine's current
 * status and continuous coin total. The bonus export first picks rows with the filter from the
 * BonusFilter callback.
 */
#include "datalog/ui/formdataexportcsv.h"

#include "capture/datacapture.h"
#include "core/appfolders.h"
#include "core/messagepresenter.h"
#include "core/systemsound.h"
#include "datalog/csvexport.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString WindowCaption = QStringLiteral("データエクスポート(CSV)");
const QString GamesGroupTitle = QStringLiteral("ゲーム履歴");
const QString BonusGroupTitle = QStringLiteral("ボーナス履歴");
const QString AllOnText = QStringLiteral("全て有効");
const QString AllOffText = QStringLiteral("全て無効");
const QString ExportButtonText = QStringLiteral("データエクスポート");
const QString GamesDialogTitle = QStringLiteral("データエクスポート(ゲーム履歴)");
const QString BonusDialogTitle = QStringLiteral("データエクスポート(ボーナス履歴)");
const QString FileFilter = QStringLiteral("CSVファイル (*.csv);;全てのファイル (*.*)");
const QString WriteErrorCaption = QStringLiteral("データエクスポート失敗");
const QString WriteErrorText =
    QStringLiteral("ファイルを書き込めませんでした。\r\n\r\nファイル：%1\r\n理由：%2");
constexpr int InformationBeep = 1;
// Switches fill rows of three: switch 7 goes to row 2, column 1.
constexpr int SwitchColumns = 3;

// The buttons come back through the reference parameters so the caller can connect them. Switches
// are appended in column order, each with header(i) as text and name(i) as object name, so a
// vector index is a column index.
QGroupBox* SwitchGroup(QWidget* parent, const QString& title, int count, QString (*header)(int),
                       QString (*name)(int), std::vector<QCheckBox*>& switches, QPushButton*& allOn,
                       QPushButton*& allOff, QPushButton*& exportButton) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* grid = new QGridLayout;
    for (int i = 0; i < count; ++i) {
        auto* check = new QCheckBox(header(i), box);
        check->setObjectName(name(i));
        check->setChecked(true);
        grid->addWidget(check, i / SwitchColumns, i % SwitchColumns);
        switches.push_back(check);
    }
    layout->addLayout(grid);
    // The stretch keeps the switches at the top when the groups differ in height.
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    allOn = new QPushButton(AllOnText, box);
    allOff = new QPushButton(AllOffText, box);
    exportButton = new QPushButton(ExportButtonText, box);
    buttons->addWidget(allOn);
    buttons->addWidget(allOff);
    buttons->addStretch(1);
    buttons->addWidget(exportButton);
    layout->addLayout(buttons);
    return box;
}
} // namespace

TForm_DataExportCSV::TForm_DataExportCSV(TDataCapture& engine, const TAppFolders& folders,
                                         TMessagePresenter& messages, TSystemSound& sound,
                                         std::function<TBonusLogFilter()> bonusFilter, QWidget* parent)
    : QWidget(parent, Qt::Window), Engine(engine), Folders(folders), Messages(messages), Sound(sound),
      BonusFilter(std::move(bonusFilter)) {
    setObjectName(QStringLiteral("TForm_DataExportCSV"));
    setWindowTitle(WindowCaption);
    auto* layout = new QHBoxLayout(this);
    // SwitchGroup sets these before the connects below use them.
    QPushButton* gamesOn = nullptr;
    QPushButton* gamesOff = nullptr;
    QPushButton* gamesExport = nullptr;
    QPushButton* bonusOn = nullptr;
    QPushButton* bonusOff = nullptr;
    QPushButton* bonusExport = nullptr;
    layout->addWidget(SwitchGroup(this, GamesGroupTitle, GamesCsvColumnCount, &CsvExport::GamesHeader,
                                  &CsvExport::GamesSwitchName, GamesSwitches, gamesOn, gamesOff,
                                  gamesExport));
    layout->addWidget(SwitchGroup(this, BonusGroupTitle, BonusCsvColumnCount, &CsvExport::BonusHeader,
                                  &CsvExport::BonusSwitchName, BonusSwitches, bonusOn, bonusOff,
                                  bonusExport));
    connect(gamesOn, &QPushButton::clicked, this, [this] { SetAllGames(true); });
    connect(gamesOff, &QPushButton::clicked, this, [this] { SetAllGames(false); });
    connect(bonusOn, &QPushButton::clicked, this, [this] { SetAllBonus(true); });
    connect(bonusOff, &QPushButton::clicked, this, [this] { SetAllBonus(false); });
    connect(gamesExport, &QPushButton::clicked, this, &TForm_DataExportCSV::DataExportCSV_GamesLog);
    connect(bonusExport, &QPushButton::clicked, this, &TForm_DataExportCSV::DataExportCSV_BonusLog);
}

// One flag per switch in column order, so the length equals the count given to SwitchGroup.
std::vector<bool> TForm_DataExportCSV::GamesColumns() const {
    std::vector<bool> on;
    for (const QCheckBox* check : GamesSwitches)
        on.push_back(check->isChecked());
    return on;
}

std::vector<bool> TForm_DataExportCSV::BonusColumns() const {
    std::vector<bool> on;
    for (const QCheckBox* check : BonusSwitches)
        on.push_back(check->isChecked());
    return on;
}

void TForm_DataExportCSV::SetAllGames(bool on) {
    for (QCheckBox* check : GamesSwitches)
        check->setChecked(on);
}

void TForm_DataExportCSV::SetAllBonus(bool on) {
    for (QCheckBox* check : BonusSwitches)
        check->setChecked(on);
}

QString TForm_DataExportCSV::ChooseFile(const QString& title) {
    const QString folder = Folders.Path(TAppFolders::DataExport);
    // The export folder is created first, so the chooser can open in it on first use.
    QDir().mkpath(folder);
    // A set FileChooser replaces the dialog and gets the title and folder. An empty result counts
    // as cancelled.
    if (FileChooser)
        return FileChooser(title, folder);
    return QFileDialog::getSaveFileName(this, title, folder, FileFilter);
}

void TForm_DataExportCSV::ReportWriteError(const QString& path, const QString& error) {
    Messages.ShowMyMsgDialog(TMsgDialogType::Error, WriteErrorCaption, WriteErrorText.arg(path, error));
}

void TForm_DataExportCSV::DataExportCSV_GamesLog() {
    // An empty log opens no dialog at all.
    if (Engine.Logs().GamesLogDataCount == 0)
        return;
    const QString path = ChooseFile(GamesDialogTitle);
    // An empty path means cancelled. The beep sounds only after a successful write.
    if (!path.isEmpty() && ExportGamesLogTo(path))
        Sound.Beep(InformationBeep);
}

void TForm_DataExportCSV::DataExportCSV_BonusLog() {
    if (Engine.Logs().BonusLogDataCount == 0)
        return;
    const QString path = ChooseFile(BonusDialogTitle);
    if (!path.isEmpty() && ExportBonusLogTo(path))
        Sound.Beep(InformationBeep);
}

bool TForm_DataExportCSV::ExportGamesLogTo(const QString& path) {
    TDataCaptureNowStatus_NEW_c1 status;
    // The engine's current status is copied into a local buffer that the games writer reads with
    // the logs.
    Engine.SaveNowDataCaptureStatusToBuffer(status);
    const TLogCounterCaptions captions = TLogCounterCaptions::FromConfig(Engine.DataCaptureMachineConfig());
    const CsvExport::TGamesCsvSource source{Engine.Logs(), status, Engine.Values().CoinsContinuousTotalValue,
                                            captions};
    const std::vector<bool> columns = GamesColumns();
    QString error;
    // WriteFile gets the row writer as a callback taking the sink, and fills error when the file
    // cannot be written. The error is then shown with the path.
    if (!CsvExport::WriteFile(
            path,
            [&](const CsvExport::TCsvSink& sink) { return CsvExport::WriteGamesCsv(source, columns, sink); },
            &error)) {
        ReportWriteError(path, error);
        return false;
    }
    return true;
}

bool TForm_DataExportCSV::ExportBonusLogTo(const QString& path) {
    const TLogCounterCaptions captions = TLogCounterCaptions::FromConfig(Engine.DataCaptureMachineConfig());
    // Only rows the filter keeps are exported, so the file matches the filtered list. Without a
    // BonusFilter callback, a default-constructed filter is used.
    const std::vector<std::int32_t> rows =
        RefineBonusLogData(Engine.Logs(), BonusFilter ? BonusFilter() : TBonusLogFilter{});
    const std::vector<bool> columns = BonusColumns();
    QString error;
    if (!CsvExport::WriteFile(
            path,
            [&](const CsvExport::TCsvSink& sink) {
                return CsvExport::WriteBonusCsv(Engine.Logs(), rows, captions, columns, sink);
            },
            &error)) {
        ReportWriteError(path, error);
        return false;
    }
    return true;
}
