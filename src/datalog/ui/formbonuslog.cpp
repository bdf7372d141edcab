/*
 * Shows the engine's bonus log through a table model that is rebuilt lazily. Listener calls only
 * set a flag, and a 200 ms timer rebuilds when the flag is set, so a burst of written rows costs
 * one rebuild. Captions follow the machine configuration and are taken again when one loads.
 * Activating a row maps it to a games log index for the SelectGame callback. Grid layout, colours,
 * filter and the connected-line flag pass through the form settings sections.
 */
#include "datalog/ui/formbonuslog.h"

#include "capture/datacapture.h"
#include "core/xmlinifile.h"
#include "datalog/logwindowsettings.h"
#include "datalog/ui/loggridsettings.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString WindowCaption = QStringLiteral("ボーナス履歴");
const QString BonusFlagSection = QStringLiteral("BonusFlag");

// This whole list, empty first entry included, is the show keys for both reading and writing, so
// both see one order.
const QStringList BonusShowKeys = {
    QString(),
    QStringLiteral("Games_AllStartGames"),
    QStringLiteral("Games_AllStartGames_StartToEnd"),
    QStringLiteral("Games_TotalGames"),
    QStringLiteral("Games_TotalGames_StartToEnd"),
    QStringLiteral("Games_NowGames1st"),
    QStringLiteral("Games_NowGames2nd"),
    QStringLiteral("Bonus_BonusName"),
    QStringLiteral("Bonus_BonusType"),
    QStringLiteral("Bonus_SignalType"),
    QStringLiteral("Bonus_VirtualBonusFlag"),
    QStringLiteral("Coins_GetCoins_InNowBonus"),
    QStringLiteral("Coins_GetCoins_BIG"),
    QStringLiteral("Coins_GetCoins_REG"),
    QStringLiteral("Coins_GetCoins_ART"),
    QStringLiteral("Coins_GetCoins_OPT"),
    QStringLiteral("Coins_PayoutOnly_InNowBonus"),
    QStringLiteral("Coins_PayoutOnly_BIG"),
    QStringLiteral("Coins_PayoutOnly_REG"),
    QStringLiteral("Coins_PayoutOnly_ART"),
    QStringLiteral("Coins_PayoutOnly_OPT"),
    QStringLiteral("Coins_ContinuousCoins"),
    QStringLiteral("DateTime_StoreDate"),
};

// This is built fresh on each call with one key per model column in model order, so the settings
// match the model's columns.
TLogGridColumns BonusColumns() {
    TLogGridColumns columns;
    for (int c = 0; c < TBonusLogTableModel::ColumnCount; ++c)
        columns.ColumnKeys << TBonusLogTableModel::ColumnKey(c);
    columns.ShowKeys = BonusShowKeys;
    return columns;
}
} // namespace

TForm_BonusLog::TForm_BonusLog(TDataCapture& engine, QWidget* parent) : QWidget(parent), Engine(engine) {
    setWindowTitle(WindowCaption);
    setWindowFlag(Qt::Window);
    resize(800, 480);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* settings = menuBar->addMenu(QStringLiteral("設定"));
    // The action does nothing until a ShowSettingWindow callback is set.
    connect(settings->addAction(QStringLiteral("表示項目の設定")), &QAction::triggered, this, [this] {
        if (ShowSettingWindow)
            ShowSettingWindow();
    });
    layout->setMenuBar(menuBar);
    // The model reads the engine's logs directly, so the engine must outlive the window.
    GridModel = new TBonusLogTableModel(Engine.Logs(), this);
    GridView = new QTableView(this);
    GridView->setModel(GridModel);
    GridView->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridView->setSelectionMode(QAbstractItemView::SingleSelection);
    GridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridView->verticalHeader()->hide();
    // Fixed 22-pixel rows keep every row the same height.
    GridView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridView->verticalHeader()->setDefaultSectionSize(22);
    GridView->horizontalHeader()->setSectionsMovable(true);
    GridView->setWordWrap(false);
    layout->addWidget(GridView);
    // Widths are reset only after the model is attached, since the view needs its columns.
    ColumnWidthReset();
    connect(GridView, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { ActivateRow(index.row()); });
    connect(GridView, &QTableView::activated, this,
            [this](const QModelIndex& index) { ActivateRow(index.row()); });

    RefreshTimer = new QTimer(this);
    RefreshTimer->setInterval(RefreshIntervalMs);
    connect(RefreshTimer, &QTimer::timeout, this, &TForm_BonusLog::RefreshNow);
    RefreshTimer->start();

    // The listener is added last, once the model exists, so listener calls reach a built window.
    // The destructor removes it again.
    Engine.AddListener(this);
    TakeCaptions();
}

TForm_BonusLog::~TForm_BonusLog() {
    Engine.RemoveListener(this);
}

QString TForm_BonusLog::FormSettingRootTag() const {
    return LogWindowSettings::BonusLogRootTag;
}

void TForm_BonusLog::RefineBonusLogGridRefresh() {
    // The flag is cleared before the rebuild, so a mark set while rebuilding is kept for the next
    // tick.
    GridRenewFlag = false;
    GridModel->RefineBonusLogGridRefresh();
}

void TForm_BonusLog::RefreshNow() {
    // A tick with nothing new does no work.
    if (GridRenewFlag)
        RefineBonusLogGridRefresh();
}

void TForm_BonusLog::TakeCaptions() {
    GridModel->SetCaptions(TLogCounterCaptions::FromConfig(Engine.DataCaptureMachineConfig()));
}

void TForm_BonusLog::ActivateRow(int row) {
    const std::int32_t game = GridModel->GamesLogIndexOfRow(row);
    // A negative index means the row has no game, and the callback is then not called.
    if (game >= 0 && SelectGame)
        SelectGame(game);
}

void TForm_BonusLog::SetFilter(const TBonusLogFilter& filter) {
    GridModel->SetFilter(filter);
}

void TForm_BonusLog::SetBonusTypeColor(TSlumpGraphTargetBonusType kind, const TGridCellColor& color) {
    // The whole colour set is copied, changed and set back, because the model takes colours only
    // through SetColors.
    TLogRowColors colors = GridModel->Colors();
    // Bonus kinds index the colour array by their enum value.
    colors.Colors[static_cast<int>(kind)] = color;
    GridModel->SetColors(colors);
}

TGridCellColor TForm_BonusLog::GetBonusTypeColor(TSlumpGraphTargetBonusType kind) const {
    return GridModel->Colors().Colors[static_cast<int>(kind)];
}

void TForm_BonusLog::ColumnWidthReset() {
    LogGridSettings::ColumnWidthReset(*GridView,
                                      {TBonusLogTableModel::GamesAllStartStartToEnd,
                                       TBonusLogTableModel::TotalGamesStartToEnd,
                                       TBonusLogTableModel::BonusName, TBonusLogTableModel::StoreDate},
                                      {TBonusLogTableModel::VirtualBonusFlag});
    // After the shared reset, the store date column is widened to 260.
    GridView->setColumnWidth(TBonusLogTableModel::StoreDate, 260);
}

void TForm_BonusLog::ColumnOrderReset() {
    LogGridSettings::ColumnOrderReset(*GridView);
}

void TForm_BonusLog::OnBonusLogRowWritten(std::int32_t) {
    // Each log change only marks the list, and the timer does the rebuild.
    SetGridRenewFlag();
}
void TForm_BonusLog::OnBonusLogRedraw() {
    SetGridRenewFlag();
}
void TForm_BonusLog::OnGamesLogRedraw() {
    SetGridRenewFlag();
}
void TForm_BonusLog::OnMachineConfigLoaded(TMachineConfigLoadResult) {
    // A new machine configuration changes the counter captions, so they are taken again.
    TakeCaptions();
}

void TForm_BonusLog::ReadFormSettingSections(const TXmlIniFile& ini) {
    TLogRowColors colors = GridModel->Colors();
    // Read updates the current colour set in place, and the result goes back through SetColors.
    LogGridSettings::Read(ini, *GridView, BonusColumns(), colors,
                          LogGridSettings::TColorKinds::SignalAndDetail);
    GridModel->SetColors(colors);
    // The current value is the default, so settings without the key leave it unchanged.
    workBonusConnectedLine =
        ini.ReadBool(BonusFlagSection, QStringLiteral("ConnectedLine"), workBonusConnectedLine);
    SetFilter(LogWindowSettings::ReadBonusLogFilter(ini));
}

void TForm_BonusLog::WriteFormSettingSections(TXmlIniFile& ini) const {
    LogGridSettings::WriteShowHeader(ini, *GridView, BonusColumns());
    LogWindowSettings::WriteBonusLogFilter(ini, GridModel->Filter());
    ini.WriteBool(BonusFlagSection, QStringLiteral("ConnectedLine"), workBonusConnectedLine);
    LogGridSettings::Write(ini, *GridView, BonusColumns(), GridModel->Colors(),
                           LogGridSettings::TColorKinds::SignalAndDetail);
}
