/*
 * Keeps a newest-first log of the messages the speech service reports as sent and shows it in a
 * two-column table window. The window connects the service's MessageSent signal to the model's
 * AddRow, which inserts at row 0. The clear button resets the model. Rows live in a deque so
 * inserting at the front stays cheap, and the time is formatted only when a cell is asked for its
 * text.
 */
#include "speechlink/ui/formboulinksendlog.h"

#include "speechlink/boulinkservice.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString WindowCaption = QStringLiteral("棒読みちゃん連携 メッセージ送信ログ");
const QString ClearButtonText = QStringLiteral("ログクリア");
const QString HeaderTime = QStringLiteral("送信日時");
const QString HeaderMessage = QStringLiteral("メッセージ");
const QString TimeFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");
} // namespace

// Announces the insert at row 0 before pushing to the front, so attached views shift the existing
// rows down instead of rebuilding.
void TBouLinkSendLogModel::AddRow(const QDateTime& time, const QString& text) {
    beginInsertRows(QModelIndex(), 0, 0);
    Rows.push_front({time, text});
    endInsertRows();
}

// A model reset is used because every row goes at once; views drop their selection with it.
void TBouLinkSendLogModel::Clear() {
    beginResetModel();
    Rows.clear();
    endResetModel();
}

// A flat table has rows only under the invalid root index, so any valid parent reports 0.
int TBouLinkSendLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Rows.size());
}

int TBouLinkSendLogModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Rows past the end of the deque and any role other than display give an empty QVariant. The time
// column is formatted with TimeFormat; every other column gives the message text.
QVariant TBouLinkSendLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    const TRow& row = Rows[static_cast<std::size_t>(index.row())];
    return index.column() == ColumnTime ? QVariant(row.Time.toString(TimeFormat)) : QVariant(row.Text);
}

// The vertical header is hidden, so it gets nothing here. Any section other than the time column
// is labelled as the message column.
QVariant TBouLinkSendLogModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == ColumnTime ? HeaderTime : HeaderMessage;
}

TForm_BouLinkSendLog::TForm_BouLinkSendLog(TBouLinkService& service, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TForm_BouLinkSendLog"));
    setWindowTitle(WindowCaption);
    resize(520, 360);

    View = new QTableView(this);
    View->setModel(&LogModel);
    View->setSelectionBehavior(QAbstractItemView::SelectRows);
    View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View->verticalHeader()->hide();
    View->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed width for the time column: measuring every row would grow with the log.
    View->horizontalHeader()->setSectionResizeMode(TBouLinkSendLogModel::ColumnTime, QHeaderView::Fixed);
    // The width is that of a sample text the same length as TimeFormat's output in the view's
    // font, plus 16 pixels of padding.
    View->setColumnWidth(TBouLinkSendLogModel::ColumnTime,
                         View->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00:00")) + 16);
    View->horizontalHeader()->setStretchLastSection(true);
    View->setWordWrap(false);

    auto* clearButton = new QPushButton(ClearButtonText, this);
    connect(clearButton, &QPushButton::clicked, this, [this] { LogModel.Clear(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(clearButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(View);
    layout->addLayout(buttons);

    // The window is the context object, so the connection ends when the window is destroyed.
    connect(&service, &TBouLinkService::MessageSent, this,
            [this](const QDateTime& time, const QString& text) { LogModel.AddRow(time, text); });
}
