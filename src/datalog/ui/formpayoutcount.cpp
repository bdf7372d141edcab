/*
 * Shows the payout counts as tabs, one per table, each with four caption/value label rows and a
 * grid backed by a TPayoutGridModel. The constructor builds every page, fills it through
 * PayoutCountReset and only then registers with the capture engine; the destructor unregisters.
 * Engine callbacks first change the shared TPayoutCount and then refresh labels or grids from it.
 * RefreshLabels also refreshes the grid, while SetShowItemFlag touches the grids alone because the
 * label texts are read from the table without the flag. The settings document carries only the
 * show-item flag.
 */
#include "datalog/ui/formpayoutcount.h"

#include "capture/datacapture.h"
#include "core/xmlinifile.h"
#include "datalog/logwindowsettings.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString WindowCaption = QStringLiteral("コイン払出しカウント");
const QStringList GridHeaders = {QStringLiteral("払出し枚数"), QStringLiteral("発生回数"),
                                 QStringLiteral("確率"), QStringLiteral("投入枚数別")};
const QStringList LabelCaptions = {QStringLiteral("基準Ｇ数："), QStringLiteral("該当Ｇ数："),
                                   QStringLiteral("状態比率："), QStringLiteral("払出比率：")};
constexpr int GridRowHeight = 24;
} // namespace

// With an unchanged row count the rows are swapped in place and one dataChanged covers the whole
// block (17 rows gives index(0,0) to index(16,3)), so the view keeps its selection and scroll
// position. Any other count needs a full reset. Empty to empty emits nothing.
void TPayoutGridModel::SetRows(std::vector<QStringList> rows) {
    if (rows.size() == Rows.size()) {
        Rows = std::move(rows);
        if (!Rows.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, 3));
        return;
    }
    beginResetModel();
    Rows = std::move(rows);
    endResetModel();
}

int TPayoutGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Rows.size());
}
int TPayoutGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant TPayoutGridModel::data(const QModelIndex& index, int role) const {
    if (index.row() < 0 || index.row() >= rowCount() || index.column() < 0 || index.column() >= 4)
        return {};
    // QStringList::value yields an empty string when a row has fewer than four entries.
    if (role == Qt::DisplayRole)
        return Rows[static_cast<std::size_t>(index.row())].value(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Only the horizontal header has texts; the vertical header is hidden in every view.
QVariant TPayoutGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return GridHeaders.value(section);
}

TForm_PayoutCount::TForm_PayoutCount(TDataCapture& engine, QWidget* parent)
    : QWidget(parent, Qt::Window), Engine(engine) {
    setObjectName(QStringLiteral("TForm_PayoutCount"));
    setWindowTitle(WindowCaption);
    resize(370, 535);
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* settings = menuBar->addMenu(QStringLiteral("設定"));
    connect(settings->addAction(QStringLiteral("表示項目の設定")), &QAction::triggered, this, [this] {
        if (ShowSettingWindow)
            ShowSettingWindow();
    });
    layout->setMenuBar(menuBar);
    TabWidget = new QTabWidget(this);
    layout->addWidget(TabWidget);
    // Pages are built in table order, so tab index t is also the index into Tables and
    // Count.Tables.
    for (int t = 0; t < TPayoutCount::TableCount; ++t) {
        auto* page = new QWidget(TabWidget);
        auto* pageLayout = new QVBoxLayout(page);
        auto* labels = new QGridLayout;
        // Column 0 holds the fixed captions and column 1 the value labels; stretching column 1
        // gives the values the spare width.
        for (int l = 0; l < 4; ++l) {
            labels->addWidget(new QLabel(LabelCaptions[l], page), l, 0);
            Tables[t].Labels[l] = new QLabel(page);
            labels->addWidget(Tables[t].Labels[l], l, 1);
        }
        labels->setColumnStretch(1, 1);
        pageLayout->addLayout(labels);
        Tables[t].Model = new TPayoutGridModel(page);
        auto* view = new QTableView(page);
        view->setModel(Tables[t].Model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setAlternatingRowColors(true);
        view->verticalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(GridRowHeight);
        // The last column, which lists counts by coins inserted, takes whatever width the three
        // fixed columns leave.
        view->horizontalHeader()->setStretchLastSection(true);
        view->setColumnWidth(0, 62);
        view->setColumnWidth(1, 54);
        view->setColumnWidth(2, 78);
        pageLayout->addWidget(view, 1);
        TabWidget->addTab(page, TPayoutCount::TableName(t));
    }
    TabWidget->setCurrentIndex(0);
    // This must run after the loop because it writes to every Labels and Model entry, and before
    // AddListener so the tables are empty and shown before any callback arrives.
    PayoutCountReset();
    Engine.AddListener(this);
}

TForm_PayoutCount::~TForm_PayoutCount() {
    // Unregistering stops the engine from calling back into a destroyed window.
    Engine.RemoveListener(this);
}

void TForm_PayoutCount::RefreshGrid(int table) {
    // The row strings come from the table already filtered by the current ShowItemFlag.
    Tables[table].Model->SetRows(Count.Tables[table].GridRows(Count.ShowItemFlag));
}

void TForm_PayoutCount::RefreshLabels(int table) {
    const TPayoutCountTable& t = Count.Tables[table];
    Tables[table].Labels[0]->setText(t.BaseGamesText());
    Tables[table].Labels[1]->setText(t.ModeGamesText());
    Tables[table].Labels[2]->setText(t.StateRatioText());
    Tables[table].Labels[3]->setText(t.PayoutRatioText());
    RefreshGrid(table);
}

QString TForm_PayoutCount::LabelText(int table, int label) const {
    return Tables.at(table).Labels.at(label)->text();
}

void TForm_PayoutCount::PayoutCountReset() {
    Count.Reset();
    for (int t = 0; t < TPayoutCount::TableCount; ++t)
        RefreshLabels(t);
}

void TForm_PayoutCount::RebuildFromLogs() {
    Count.Rebuild(Engine.Logs());
    for (int t = 0; t < TPayoutCount::TableCount; ++t)
        RefreshLabels(t);
}

void TForm_PayoutCount::SetShowItemFlag(std::uint32_t value) {
    Count.ShowItemFlag = value;
    // Painting is held off while all tables rebuild so the window redraws once instead of once per
    // grid.
    setUpdatesEnabled(false);
    for (int t = 0; t < TPayoutCount::TableCount; ++t)
        RefreshGrid(t);
    setUpdatesEnabled(true);
}

void TForm_PayoutCount::OnGamesLogRowFinished(std::int32_t GamesLogIndex, TPayoutWindow payout) {
    // A payout is counted only once its window has closed; base games are counted for every
    // finished row.
    if (payout == TPayoutWindow::Closed)
        Count.PayoutCountAddData(Engine.Logs(), GamesLogIndex);
    Count.IncCalcBaseGames(Engine.Logs(), GamesLogIndex);
    // Only visible tables need their texts now; the others are cheap to refresh too (17 rows each).
    for (int t = 0; t < TPayoutCount::TableCount; ++t)
        RefreshLabels(t);
}

void TForm_PayoutCount::OnLatePayoutSettled(std::int32_t PayoutStartIndex, std::int32_t) {
    // A late payout changes only the grid rows, so labels stay as they are and just the All grid
    // and the grid of the payout start row's play state are refreshed.
    Count.PayoutCountAddData(Engine.Logs(), PayoutStartIndex);
    RefreshGrid(TPayoutCount::All);
    RefreshGrid(TPayoutCount::TableOf(PayoutPlayStateOf(Engine.Logs().GamesLogData(PayoutStartIndex))));
}

void TForm_PayoutCount::OnPayoutCountReset() {
    PayoutCountReset();
}

void TForm_PayoutCount::ReadFormSettingSections(const TXmlIniFile& ini) {
    // The current flag is the default when the key is absent, and it passes through
    // SetShowItemFlag so the grids refresh.
    SetShowItemFlag(LogWindowSettings::ReadPayoutShowItemFlag(ini, Count.ShowItemFlag));
}

void TForm_PayoutCount::WriteFormSettingSections(TXmlIniFile& ini) const {
    LogWindowSettings::WritePayoutShowItemFlag(ini, Count.ShowItemFlag);
}
