/*
 * Builds the pin state change log window: two table models over the engine's single log, one for
 * the newest entries and one for a page of history, each in its own tab. Listener callbacks only
 * raise a flag or reset state. A one-second QTimer calls RefreshNow, which rebuilds both models
 * when the flag is set or the log count has changed, so a burst of added entries costs one rebuild
 * per tick. ShowPage takes the page as given, and its callers keep it between 0 and
 * PinStateChangePaging::LastPage. The constructor forces raw recording off and registers as a
 * listener, and the destructor unregisters.
 */
#include "device/ui/formpinstatechangelog.h"

#include "capture/datacapture.h"
#include "core/messagepresenter.h"
#include "device/ui/pinstatechangelogmodel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString WindowCaption = QStringLiteral("PIN状態変化ログ");
const QString NewestTab = QStringLiteral("最新100");
const QString HistoryTab = QStringLiteral("履歴データ");
const QString MenuCaption = QStringLiteral("メニュー");
const QString ClearText = QStringLiteral("データクリア");
const QString RawRecordingText = QStringLiteral("PIN信号(未加工実信号)も記録する(一時的)");
const QString ClearCaption = QStringLiteral("PIN状態変化ログのクリア");
const QString ClearQuestion =
    QStringLiteral("PIN状態変化ログをクリアすると元に戻せません。\r\nクリアしますか？");
const QString ToNewestText = QStringLiteral("最新へ");
const QString ToEndText = QStringLiteral("↓");
const QString RangeSeparator = QStringLiteral("～");

// Shared setup for both tables: read-only cells, whole-row selection, no row header, and a
// stretched last column.
QTableView* LogGrid(QWidget* parent, TPinStateChangeLogModel* model) {
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Fixed row heights: the view never measures ten thousand rows.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font height plus 4 pixels of padding.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 90);
    grid->setColumnWidth(1, 110);
    grid->setColumnWidth(2, 100);
    return grid;
}
} // namespace

TForm_PinStateChangeLog::TForm_PinStateChangeLog(TDataCapture& engine, TMessagePresenter& messages,
                                                 QWidget* parent)
    : QWidget(parent, Qt::Window), Engine(engine), Messages(messages) {
    setObjectName(QStringLiteral("TForm_PinStateChangeLog"));
    setWindowTitle(WindowCaption);
    const TPinStateChangeLog& log = Engine.PinStateChangeLog();
    // Both models read the same log object held by the engine and differ in mode.
    Newest = new TPinStateChangeLogModel(log, TPinStateChangeLogModel::TMode::Newest, this);
    History = new TPinStateChangeLogModel(log, TPinStateChangeLogModel::TMode::Page, this);

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu(MenuCaption);
    menu->addAction(ClearText, this, &TForm_PinStateChangeLog::ClearWithQuestion);
    menu->addSeparator();
    RawRecording = menu->addAction(RawRecordingText);
    RawRecording->setCheckable(true);
    RawRecording->setChecked(false); // unchecked at every start
    // toggled fires both for user clicks and for setChecked calls that change the state, so
    // SetRawRecording runs either way.
    connect(RawRecording, &QAction::toggled, this, &TForm_PinStateChangeLog::SetRawRecording);
    layout->setMenuBar(menuBar);

    TabWidget = new QTabWidget(this);
    layout->addWidget(TabWidget);

    auto* newestPage = new QWidget(TabWidget);
    auto* newestLayout = new QVBoxLayout(newestPage);
    NewestGrid = LogGrid(newestPage, Newest);
    newestLayout->addWidget(NewestGrid, 1);
    auto* newestButtons = new QHBoxLayout;
    auto* toNewest = new QPushButton(ToNewestText, newestPage);
    auto* toEnd = new QPushButton(ToEndText, newestPage);
    newestButtons->addWidget(toNewest);
    newestButtons->addWidget(toEnd);
    newestButtons->addStretch();
    newestLayout->addLayout(newestButtons);
    // These buttons only scroll through rows that are already built; they do not rebuild the
    // model.
    connect(toNewest, &QPushButton::clicked, NewestGrid, &QTableView::scrollToTop);
    connect(toEnd, &QPushButton::clicked, NewestGrid, &QTableView::scrollToBottom);
    TabWidget->addTab(newestPage, NewestTab);

    auto* historyPage = new QWidget(TabWidget);
    auto* historyLayout = new QVBoxLayout(historyPage);
    HistoryGrid = LogGrid(historyPage, History);
    historyLayout->addWidget(HistoryGrid, 1);
    auto* pageButtons = new QHBoxLayout;
    // Each call appends a 44 px button to the page row, so the call order below gives the
    // left-to-right order "<<", "<", the page label, ">", ">>".
    const auto button = [historyPage, pageButtons](const QString& text) {
        auto* b = new QPushButton(text, historyPage);
        b->setFixedWidth(44);
        pageButtons->addWidget(b);
        return b;
    };
    connect(button(QStringLiteral("<<")), &QPushButton::clicked, this, &TForm_PinStateChangeLog::FirstPage);
    connect(button(QStringLiteral("<")), &QPushButton::clicked, this, &TForm_PinStateChangeLog::PreviousPage);
    PageLabel = new QLabel(historyPage);
    PageLabel->setAlignment(Qt::AlignCenter);
    PageLabel->setMinimumWidth(90);
    pageButtons->addWidget(PageLabel);
    connect(button(QStringLiteral(">")), &QPushButton::clicked, this, &TForm_PinStateChangeLog::NextPage);
    connect(button(QStringLiteral(">>")), &QPushButton::clicked, this, &TForm_PinStateChangeLog::NewestPage);
    RangeLabel = new QLabel(historyPage);
    pageButtons->addSpacing(12);
    pageButtons->addWidget(RangeLabel);
    pageButtons->addStretch();
    historyLayout->addLayout(pageButtons);
    TabWidget->addTab(historyPage, HistoryTab);

    // setChecked(false) on an unchecked action emits no toggled signal, so recording is switched
    // off here directly to match the menu.
    Engine.SetRawPinSignalRecording(TRawPinSignalRecording::Off);
    Engine.AddListener(this);
    RefreshTimer = new QTimer(this);
    RefreshTimer->setInterval(RefreshIntervalMs);
    connect(RefreshTimer, &QTimer::timeout, this, &TForm_PinStateChangeLog::RefreshNow);
    RefreshTimer->start();
    // Starting from the current count means the first tick rebuilds only if entries were added or
    // the count changed.
    ShownCount = Engine.PinStateChangeLog().Count();
    UpdatePageLabels();
    resize(520, 560);
}

TForm_PinStateChangeLog::~TForm_PinStateChangeLog() {
    // Unregisters so the engine never calls back into a destroyed form.
    Engine.RemoveListener(this);
}

void TForm_PinStateChangeLog::RefreshNow() {
    // A load puts the log back without telling each entry: the count shows it.
    const std::uint32_t count = Engine.PinStateChangeLog().Count();
    // Example: with the flag clear and the count still 500, the method returns without work. An
    // added entry sets the flag, and a reload can move the count to 480; either one rebuilds both
    // models.
    if (!workGridRefreshFlag_Newest100 && count == ShownCount)
        return;
    workGridRefreshFlag_Newest100 = false;
    ShownCount = count;
    // Both models are rebuilt, so the history page also picks up new entries and the labels
    // reflect the new count.
    Newest->Rebuild();
    History->Rebuild();
    UpdatePageLabels();
}

void TForm_PinStateChangeLog::ClearWithQuestion() {
    // The log is cleared only on a yes answer.
    if (Messages.AskYesNo(ClearCaption, ClearQuestion))
        Engine.ClearPinStateChangeLog();
}

void TForm_PinStateChangeLog::SetRawRecording(bool on) {
    // The check keeps the menu in step when this is called from code. When called from the toggled
    // signal, the state already matches, so setChecked is skipped and no second toggled fires.
    if (RawRecording->isChecked() != on)
        RawRecording->setChecked(on);
    Engine.SetRawPinSignalRecording(on ? TRawPinSignalRecording::On : TRawPinSignalRecording::Off);
}

void TForm_PinStateChangeLog::OnPinStateChangeLogCleared() {
    // The models are rebuilt here directly rather than on the next tick, so the pending flag is
    // dropped and the history goes back to page 0.
    ShownCount = 0;
    workGridRefreshFlag_Newest100 = false;
    Newest->Rebuild();
    History->SetPage(0);
    UpdatePageLabels();
}

void TForm_PinStateChangeLog::ShowPage(std::int32_t page) {
    History->SetPage(page);
    // A newly shown page starts at its top row.
    HistoryGrid->scrollToTop();
    UpdatePageLabels();
}

void TForm_PinStateChangeLog::FirstPage() {
    ShowPage(0);
}

void TForm_PinStateChangeLog::PreviousPage() {
    // std::max keeps "<" on page 0 when already on the first page.
    ShowPage(std::max(0, History->Page() - 1));
}

void TForm_PinStateChangeLog::NextPage() {
    // The page is capped at LastPage for the current count, so with a single page ">" stays on
    // page 0.
    ShowPage(
        std::min(History->Page() + 1, PinStateChangePaging::LastPage(Engine.PinStateChangeLog().Count())));
}

void TForm_PinStateChangeLog::NewestPage() {
    ShowPage(PinStateChangePaging::LastPage(Engine.PinStateChangeLog().Count()));
}

std::int32_t TForm_PinStateChangeLog::Page() const {
    return History->Page();
}

QString TForm_PinStateChangeLog::PageText() const {
    return PageLabel->text();
}

QString TForm_PinStateChangeLog::RangeText() const {
    return RangeLabel->text();
}

void TForm_PinStateChangeLog::UpdatePageLabels() {
    const std::uint32_t count = Engine.PinStateChangeLog().Count();
    const std::int32_t page = History->Page();
    // Pages are shown 1-based: page 0 with LastPage 2 reads "1 / 3".
    PageLabel->setText(
        QStringLiteral("%1 / %2").arg(page + 1).arg(PinStateChangePaging::LastPage(count) + 1));
    const std::uint32_t first = PinStateChangePaging::FirstEntry(page);
    const std::uint32_t last = PinStateChangePaging::LastEntry(page, count);
    // When LastEntry falls below FirstEntry, the range label is blanked instead of showing a
    // reversed range.
    RangeLabel->setText(last >= first ? QStringLiteral("%1 %2 %3").arg(first).arg(RangeSeparator).arg(last)
                                      : QString());
}
