/*
 * Shows the live setting estimate in three parts: one bar per setting from the result's
 * probabilities, three expected-value labels, and a table of discriminating elements backed by
 * TSettingEstimateElementGridModel. The window registers as a listener on the model when
 * constructed and unregisters in its destructor. Change notices reach Refresh only while showEvent
 * has set workFormNowShowing, and showEvent refreshes at once so a hidden window catches up when
 * shown. Refresh reads Model.Result() once and pushes it to the state label, the bars, the
 * expected-value labels and the grid model in that order.
 */
#include "capture/ui/formsettingestimate.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
const QString WindowCaption = QStringLiteral("設定推測");
const QString GroupSettings = QStringLiteral("設定別の確率");
const QString GroupExpected = QStringLiteral("期待値");
const QString GroupElements = QStringLiteral("判別要素");
const QString CaptionExpectedSetting = QStringLiteral("期待設定");
const QString CaptionExpectedRatio = QStringLiteral("期待機械割");
const QString CaptionExpectedCoins = QStringLiteral("1000G当たりの期待差枚");
const QString SettingCaption = QStringLiteral("設定%1");
const QString NoTableText = QStringLiteral("使用中の機種定義ファイルに設定推測の表がありません。");
const QString UsedElementsText = QStringLiteral("判別に使用中の要素：%1 / %2");
const QString ElementUsed = QStringLiteral("使用");
const QString ElementNotUsed = QStringLiteral("未使用");
const QString UnitCoins = QStringLiteral("枚");
const QString NoValue = QStringLiteral("---");
// Holds one caption for each fixed column before colSetting1. headerData uses it for sections
// below colSetting1 and builds the setting captions from SettingCaption.
const std::array<QString, TSettingEstimateElementGridModel::colSetting1> ColumnCaptions{
    QStringLiteral("要素"),     QStringLiteral("状態"), QStringLiteral("回数"),
    QStringLiteral("ゲーム数"), QStringLiteral("実測"),
};

// Keys of ValueText.
const QString KeyExpectedSetting = QStringLiteral("期待設定");
const QString KeyExpectedRatio = QStringLiteral("期待機械割");
const QString KeyExpectedCoins = QStringLiteral("期待差枚");
const QString KeyState = QStringLiteral("状態");

// Formats a rate with two decimals, for example 256.0 becomes "1/256.00".
QString DenominatorText(double x) {
    return QStringLiteral("1/") + QString::number(x, 'f', 2);
}

// Takes a fraction, not a percentage, for example 0.1234 becomes "12.34%". Refresh therefore
// divides ExpectedPayoutRatio by 100, so 105.5 shows as "105.50%".
QString PercentText(double p) {
    return QString::number(p * 100.0, 'f', 2) + QLatin1Char('%');
}

// Each setting gets a row of BarRowHeight pixels, with a fixed-width caption on the left and a
// fixed-width percentage on the right; the track fills the rest.
constexpr int BarRowHeight = 24;
constexpr int BarCaptionWidth = 56;
constexpr int BarValueWidth = 72;
const QColor BarColor(0x5b, 0x8d, 0xd6);
const QColor BestBarColor(0xe0, 0x6c, 0x2c);
const QColor BarTrackColor(0xe8, 0xe8, 0xe8);
} // namespace

TSettingEstimateElementGridModel::TSettingEstimateElementGridModel(QObject* parent)
    : QAbstractTableModel(parent) {}

// A change in row count needs a model reset because dataChanged cannot announce inserted or
// removed rows. With the same count, the whole rectangle from the first cell to the last row and
// column is announced. An empty result that stays empty emits nothing.
void TSettingEstimateElementGridModel::SetResult(const TSettingEstimateResult& result) {
    if (result.Elements.size() != Rows.size()) {
        beginResetModel();
        Rows = result.Elements;
        endResetModel();
        return;
    }
    Rows = result.Elements;
    if (!Rows.empty())
        emit dataChanged(index(0, colName), index(static_cast<int>(Rows.size()) - 1, ColumnCount - 1));
}

int TSettingEstimateElementGridModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent has no child rows or columns.
    return parent.isValid() ? 0 : static_cast<int>(Rows.size());
}

int TSettingEstimateElementGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TSettingEstimateElementGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(Rows.size()))
        return {};
    const TSettingEstimateElementResult& row = Rows[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // Unused elements are greyed in every column, names align left and numbers right, and only the
    // name cell has a tooltip, which shows the element's source.
    if (role == Qt::ForegroundRole)
        return row.Used ? QVariant() : QVariant(QColor(Qt::gray));
    if (role == Qt::TextAlignmentRole)
        return column == colName ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                 : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole && column == colName)
        return SettingEstimateSourceText(row.Source);
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case colName:
        return row.Name;
    case colState:
        return row.Used ? ElementUsed : ElementNotUsed;
    case colCount:
        return QString::number(row.Observed.Count);
    case colTrials:
        // A negative Trials means no games count applies, so "---" replaces the number.
        return row.Observed.Trials >= 0 ? QString::number(row.Observed.Trials) : NoValue;
    case colObserved: {
        const std::optional<double> x = row.ObservedDenominator();
        // An observed rate that cannot be formed shows as "1/---".
        return x ? DenominatorText(*x) : QStringLiteral("1/---");
    }
    default:
        break;
    }
    // Columns from colSetting1 on map to settings in order: column 6 reads Denominator[1], shown
    // under "設定2". A value of 1.0 or less prints as "---".
    const double x = row.Denominator[static_cast<std::size_t>(column - colSetting1)];
    return x > 1.0 ? DenominatorText(x) : NoValue;
}

QVariant TSettingEstimateElementGridModel::headerData(int section, Qt::Orientation orientation,
                                                      int role) const {
    // Vertical headers, non-display roles and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < colSetting1)
        return ColumnCaptions[static_cast<std::size_t>(section)];
    // Section colSetting1 (5) becomes "設定1".
    return SettingCaption.arg(section - colSetting1 + 1);
}

TSettingEstimateBars::TSettingEstimateBars(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TSettingEstimateBars::SetProbabilities(
    const std::array<double, SettingEstimateSettingCount>& probability, int mostLikely) {
    // Identical probabilities and highlight skip the repaint, so repeated Refreshes with an
    // unchanged result cost nothing. The comparison is exact element-wise double equality.
    if (probability == Probability && mostLikely == MostLikely)
        return;
    Probability = probability;
    MostLikely = mostLikely;
    update();
}

QSize TSettingEstimateBars::sizeHint() const {
    // Height is one row per setting plus 2 px above and below, matching the top offset of 2 used
    // in paintEvent.
    return {420, BarRowHeight * SettingEstimateSettingCount + 4};
}

QSize TSettingEstimateBars::minimumSizeHint() const {
    return {BarCaptionWidth + BarValueWidth + 60, BarRowHeight * SettingEstimateSettingCount + 4};
}

void TSettingEstimateBars::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The track takes the width left after the caption, the value text and an 8 px gap, but never
    // less than 10 px. At the 420 px hint this is 420 - 56 - 72 - 8 = 284.
    const int trackWidth = std::max(10, width() - BarCaptionWidth - BarValueWidth - 8);
    for (int s = 0; s < SettingEstimateSettingCount; ++s) {
        const int y = 2 + s * BarRowHeight;
        // Clamping keeps an out-of-range probability from overrunning the track or printing above
        // 100%.
        const double p = std::clamp(Probability[static_cast<std::size_t>(s)], 0.0, 1.0);
        // MostLikely counts settings from 1, so s + 1 is compared; 0 matches no row.
        const bool best = s + 1 == MostLikely;
        QFont font = painter.font();
        font.setBold(best);
        painter.setFont(font);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(0, y, BarCaptionWidth, BarRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         SettingCaption.arg(s + 1));
        const QRect track(BarCaptionWidth, y + 4, trackWidth, BarRowHeight - 8);
        painter.fillRect(track, BarTrackColor);
        // At p = 0.25 on a 284 px track, lround gives 71 px of fill.
        const int filled = static_cast<int>(std::lround(p * trackWidth));
        painter.fillRect(QRect(track.left(), track.top(), filled, track.height()),
                         best ? BestBarColor : BarColor);
        painter.drawText(QRect(track.right() + 8, y, BarValueWidth, BarRowHeight),
                         Qt::AlignRight | Qt::AlignVCenter, PercentText(p));
    }
}

// The initial size comes from FormSettingDefaultSize, 820 by 540.
TForm_SettingEstimate::TForm_SettingEstimate(TSettingEstimateModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), Model(model) {
    setObjectName(QStringLiteral("TForm_SettingEstimate"));
    setWindowTitle(WindowCaption);
    resize(FormSettingDefaultSize());

    auto* layout = new QVBoxLayout(this);
    StateLabel = new QLabel(this);
    layout->addWidget(StateLabel);

    auto* settings = new QGroupBox(GroupSettings, this);
    auto* settingsLayout = new QVBoxLayout(settings);
    Bars = new TSettingEstimateBars(settings);
    settingsLayout->addWidget(Bars);
    layout->addWidget(settings);

    auto* expected = new QGroupBox(GroupExpected, this);
    auto* expectedLayout = new QGridLayout(expected);
    const auto addValue = [this, expected, expectedLayout](int column, const QString& caption) {
        auto* value = new QLabel(expected);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(70);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        expectedLayout->addWidget(new QLabel(caption, expected), 0, column * 2);
        expectedLayout->addWidget(value, 0, column * 2 + 1);
        return value;
    };
    ExpectedSettingLabel = addValue(0, CaptionExpectedSetting);
    ExpectedRatioLabel = addValue(1, CaptionExpectedRatio);
    ExpectedCoinsLabel = addValue(2, CaptionExpectedCoins);
    layout->addWidget(expected);

    auto* elements = new QGroupBox(GroupElements, this);
    auto* elementsLayout = new QVBoxLayout(elements);
    Grid = new TSettingEstimateElementGridModel(this);
    GridView = new QTableView(elements);
    GridView->setModel(Grid);
    GridView->verticalHeader()->setVisible(false);
    GridView->verticalHeader()->setDefaultSectionSize(GridView->fontMetrics().height() + 6);
    // Every column as wide as its texts; a narrow window scrolls rather than cut the names.
    GridView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridView->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    elementsLayout->addWidget(GridView);
    layout->addWidget(elements, 1);

    // Registration comes after every widget exists, and the destructor undoes it. That is why the
    // model must outlive the window.
    Model.AddListener(this);
}

TForm_SettingEstimate::~TForm_SettingEstimate() {
    Model.RemoveListener(this);
}

void TForm_SettingEstimate::OnSettingEstimateChanged() {
    // Notices that arrive while the window is hidden are dropped; showEvent's Refresh covers
    // whatever changed meanwhile.
    if (workFormNowShowing)
        Refresh();
}

void TForm_SettingEstimate::Refresh() {
    const TSettingEstimateResult& r = Model.Result();
    const bool hasTable = Model.HasTable();
    StateLabel->setText(hasTable ? UsedElementsText.arg(r.UsedElementCount).arg(r.Elements.size())
                                 : NoTableText);
    // A bar is highlighted only when a table exists and at least one element is used; otherwise 0
    // leaves every bar plain.
    Bars->SetProbabilities(r.Probability, hasTable && r.UsedElementCount > 0 ? r.MostLikelySetting() : 0);
    ExpectedSettingLabel->setText(QString::number(r.ExpectedSetting, 'f', 2));
    ExpectedRatioLabel->setText(PercentText(r.ExpectedPayoutRatio / 100.0));
    // The "%+" format always prints a sign: 123.4 shows as "+123枚", -5 as "-5枚" and 0 as "+0枚".
    ExpectedCoinsLabel->setText(QString::asprintf("%+.0f", r.ExpectedCoinsPer1000Games) + UnitCoins);
    Grid->SetResult(r);
}

// An unknown key yields an empty string.
QString TForm_SettingEstimate::ValueText(const QString& key) const {
    if (key == KeyExpectedSetting)
        return ExpectedSettingLabel->text();
    if (key == KeyExpectedRatio)
        return ExpectedRatioLabel->text();
    if (key == KeyExpectedCoins)
        return ExpectedCoinsLabel->text();
    if (key == KeyState)
        return StateLabel->text();
    return {};
}

void TForm_SettingEstimate::showEvent(QShowEvent* event) {
    workFormNowShowing = true;
    Refresh();
    QWidget::showEvent(event);
}

void TForm_SettingEstimate::hideEvent(QHideEvent* event) {
    workFormNowShowing = false;
    QWidget::hideEvent(event);
}
