#include "datalog/ui/formloggridsetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString ColumnsGroup = QStringLiteral("表示項目");
const QString AllShownText = QStringLiteral("全て表示");
const QString AllHiddenText = QStringLiteral("全て非表示");
const QString OrderResetText = QStringLiteral("列の並び順をリセット");
const QString WidthResetText = QStringLiteral("列の幅をリセット");
const QString FontText = QStringLiteral("フォントの選択");
const QString ColorsGroup = QStringLiteral("背景色");
const QString ModeLabel = QStringLiteral("背景色の種類");
const QStringList ModeTexts = {QStringLiteral("ボーナス信号別"), QStringLiteral("ボーナス種別")};
const QString OpacityLabel = QStringLiteral("背景色の不透明度(%)");
const QString ColorResetText = QStringLiteral("色をリセット");
const QString BonusItemsGroup = QStringLiteral("表示するボーナス");
const QString NotReachedText = QStringLiteral("枚数未達");
const QString CloseText = QStringLiteral("閉じる");
constexpr int SwitchColumns = 4;
} // namespace

TForm_LogGridSetting::TForm_LogGridSetting(const QString& caption, QTableView& grid, THooks hooks,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window), Grid(grid), Hooks(std::move(hooks)) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);

    auto* columns = new QGroupBox(ColumnsGroup, this);
    auto* columnsLayout = new QVBoxLayout(columns);
    auto* switches = new QGridLayout;
    QAbstractItemModel* model = Grid.model();
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString header = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        auto* check = new QCheckBox(header.isEmpty() ? QStringLiteral("No.") : header, columns);
        switches->addWidget(check, c / SwitchColumns, c % SwitchColumns);
        connect(check, &QCheckBox::toggled, this, [this, c](bool on) {
            if (!Updating)
                Grid.setColumnHidden(c, !on);
        });
        ColumnSwitches.push_back(check);
    }
    columnsLayout->addLayout(switches);
    auto* columnButtons = new QHBoxLayout;
    auto addButton = [this](QBoxLayout* row, const QString& text, auto onClick) {
        auto* button = new QPushButton(text, this);
        connect(button, &QPushButton::clicked, this, onClick);
        row->addWidget(button);
    };
    addButton(columnButtons, AllShownText, [this] { SetAllColumns(true); });
    addButton(columnButtons, AllHiddenText, [this] { SetAllColumns(false); });
    addButton(columnButtons, OrderResetText, [this] {
        if (Hooks.ColumnOrderReset)
            Hooks.ColumnOrderReset();
    });
    addButton(columnButtons, WidthResetText, [this] {
        if (Hooks.ColumnWidthReset)
            Hooks.ColumnWidthReset();
    });
    addButton(columnButtons, FontText, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, Grid.font(), this);
        if (ok)
            Grid.setFont(font);
    });
    columnButtons->addStretch(1);
    columnsLayout->addLayout(columnButtons);
    layout->addWidget(columns);

    auto* colors = new QGroupBox(ColorsGroup, this);
    auto* colorsLayout = new QHBoxLayout(colors);
    colorsLayout->addWidget(new QLabel(ModeLabel, colors));
    ModeBox = new QComboBox(colors);
    ModeBox->addItems(ModeTexts);
    colorsLayout->addWidget(ModeBox);
    colorsLayout->addWidget(new QLabel(OpacityLabel, colors));
    OpacityBox = new QSpinBox(colors);
    OpacityBox->setRange(0, 100);
    colorsLayout->addWidget(OpacityBox);
    addButton(colorsLayout, ColorResetText, [this] {
        if (!Hooks.Colors)
            return;
        TLogRowColors colors = Hooks.Colors();
        colors.Colors = TLogRowColors::Defaults();
        Hooks.SetColors(colors);
    });
    colorsLayout->addStretch(1);
    connect(ModeBox, &QComboBox::currentIndexChanged, this, [this] { ApplyColors(); });
    connect(OpacityBox, &QSpinBox::valueChanged, this, [this] { ApplyColors(); });
    layout->addWidget(colors);

    if (Hooks.Filter) {
        auto* items = new QGroupBox(BonusItemsGroup, this);
        auto* itemsLayout = new QHBoxLayout(items);
        for (int n = 1; n <= BonusCounterCount; ++n) {
            auto* check = new QCheckBox(QStringLiteral("ボーナス%1").arg(n), items);
            connect(check, &QCheckBox::toggled, this, [this] { ApplyFilter(); });
            itemsLayout->addWidget(check);
            CounterSwitches.push_back(check);
        }
        NotReachedSwitch = new QCheckBox(NotReachedText, items);
        connect(NotReachedSwitch, &QCheckBox::toggled, this, [this] { ApplyFilter(); });
        itemsLayout->addWidget(NotReachedSwitch);
        itemsLayout->addStretch(1);
        layout->addWidget(items);
    } else {
        ModeBox->setEnabled(false); // the games log colours rows by their signal only
    }

    auto* close = new QPushButton(CloseText, this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    TakeState();
}

void TForm_LogGridSetting::showEvent(QShowEvent* event) {
    TakeState();
    QWidget::showEvent(event);
}

void TForm_LogGridSetting::TakeState() {
    Updating = true;
    for (std::size_t c = 0; c < ColumnSwitches.size(); ++c)
        ColumnSwitches[c]->setChecked(!Grid.isColumnHidden(static_cast<int>(c)));
    if (Hooks.Colors) {
        const TLogRowColors colors = Hooks.Colors();
        ModeBox->setCurrentIndex(colors.Mode == TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail ? 1 : 0);
        OpacityBox->setValue(colors.BGColorOpacityPercent);
    }
    if (Hooks.Filter) {
        const TBonusLogFilter filter = Hooks.Filter();
        for (int n = 0; n < BonusCounterCount; ++n)
            CounterSwitches[static_cast<std::size_t>(n)]->setChecked(filter.ShowBonusCounter[n]);
        NotReachedSwitch->setChecked(filter.ShowBonusNotReached);
    }
    Updating = false;
}

void TForm_LogGridSetting::SetAllColumns(bool shown) {
    for (QCheckBox* check : ColumnSwitches)
        check->setChecked(shown);
}

void TForm_LogGridSetting::ApplyColors() {
    if (Updating || !Hooks.Colors)
        return;
    TLogRowColors colors = Hooks.Colors();
    colors.Mode = ModeBox->currentIndex() == 1 ? TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusDetail
                                               : TSlumpGraphBonusTypeBGColorMode::sgbtbgcmBonusSignal;
    colors.BGColorOpacityPercent = OpacityBox->value();
    Hooks.SetColors(colors);
}

void TForm_LogGridSetting::ApplyFilter() {
    if (Updating || !Hooks.SetFilter)
        return;
    TBonusLogFilter filter;
    for (int n = 0; n < BonusCounterCount; ++n)
        filter.ShowBonusCounter[n] = CounterSwitches[static_cast<std::size_t>(n)]->isChecked();
    filter.ShowBonusNotReached = NotReachedSwitch->isChecked();
    Hooks.SetFilter(filter);
}
