/*
 * Builds the settings window of the coin chart window, where each control change sends the whole
 * setting to the chart window at once through Apply. ShowSetting fills the controls from a setting
 * and applies it once at the end. SettingFromControls reads the controls back over the chart
 * window's current setting. The colour buttons themselves hold the colours, in a dynamic property,
 * so ShowSetting must run before the controls are first read. Presets are written and read as
 * settings documents with the same section functions as the window's own settings file.
 */
#include "layout/ui/formcoinchartsetting.h"

#include "core/settingsdocument.h"
#include "core/xmlinifile.h"
#include "layout/ui/picturepainting.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Texts of the window.
const QString TextCaption = QStringLiteral("差枚数ウィンドウ設定");
const QString TextBGColor = QStringLiteral("背景色");
const QString TextBasicGroup = QStringLiteral("基本色");
const QString TextLabelColor = QStringLiteral("文字色");
const QString TextAxisColor = QStringLiteral("縦横軸色");
const QString TextGridColor = QStringLiteral("補助線色");
const QString TextLineGroup = QStringLiteral("ライン色/太さ");
const QString TextGradationGroup = QStringLiteral("グラデーション背景");
const QString TextUseGradation = QStringLiteral("グラデーション背景を表示する");
const QString TextHigh = QStringLiteral("プラス域");
const QString TextZero = QStringLiteral("ゼロ");
const QString TextLow = QStringLiteral("マイナス域");
const QString TextOpacity = QStringLiteral("不透過度");
const QString TextDataGroup = QStringLiteral("データ");
const QString TextTimerEnabled = QStringLiteral("定期的にデータ更新を行う。");
const QString TextIntervals[] = {QStringLiteral("１分間隔"), QStringLiteral("２分間隔"),
                                 QStringLiteral("３分間隔"), QStringLiteral("４分間隔"),
                                 QStringLiteral("５分間隔"), QStringLiteral("10分間隔")};
const QString TextMenuFile = QStringLiteral("ファイル");
const QString TextMenuLoad = QStringLiteral("差枚数ウィンドウ表示設定の読み込み");
const QString TextMenuSave = QStringLiteral("差枚数ウィンドウ表示設定の保存");
const QString TextMenuInit = QStringLiteral("初期化");
const QString TextMenuReset = QStringLiteral("設定の初期化");
const QString TextPresetFilter = QStringLiteral("差枚数ウィンドウ表示設定(*.CoinChartSetting)");
const QString TextPresetExtension = QStringLiteral(".CoinChartSetting");
const QString TextPresetFailed = QStringLiteral("差枚数ウィンドウ表示設定を処理できませんでした。");
// Same root tag as the chart window's own settings file, so a preset has that document's layout.
const QString PresetRootTag = QStringLiteral("FormSetting_CoinChart");
// Line rows in the window's order with their series.
struct TLineRow {
    // A UTF-8 literal, turned into a QString with fromUtf8 where the row is built.
    const char* Caption;
    TCoinChartSeries Series;
};
// The arrays of buttons and width boxes are indexed by each row's series value, not by its row
// position, so the rows can be reordered here without moving data between slots.
const TLineRow LineRows[] = {
    {"差枚数", TCoinChartSeries::Series_TotalCoins},    {"BIG", TCoinChartSeries::Series_Bonus_BIG},
    {"REG", TCoinChartSeries::Series_Bonus_REG},        {"ART/AT", TCoinChartSeries::Series_Bonus_ART},
    {"オプション", TCoinChartSeries::Series_Bonus_OPT}, {"期待値", TCoinChartSeries::Series_Expectation},
};
// Name of the dynamic property in which each colour button keeps its ARGB value as an unsigned
// int.
const char* const ColourProperty = "argb";

// A button whose property was never set gives 0 here, because an invalid QVariant converts to 0.
TArgb ButtonColour(const QPushButton* button) {
    return button->property(ColourProperty).toUInt();
}

} // namespace

// Lays out two columns: base colours and the gradation background on the left, line colours and
// widths and the reload timer on the right.
TForm_CoinChart_Setting::TForm_CoinChart_Setting(TForm_CoinChart& chartWindow, QString presetFolder,
                                                 QWidget* parent)
    : QMainWindow(parent), ChartWindow(chartWindow), PresetFolder(std::move(presetFolder)) {
    setWindowTitle(TextCaption);
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);

    auto* left = new QVBoxLayout;
    auto* basic = new QGroupBox(TextBasicGroup, central);
    auto* basicGrid = new QGridLayout(basic);
    // Each colour row puts its label in the given column and the button in the next one.
    BGColorButton = AddColourButton(basicGrid, 0, 0, TextBGColor);
    LabelColorButton = AddColourButton(basicGrid, 1, 0, TextLabelColor);
    AxisColorButton = AddColourButton(basicGrid, 2, 0, TextAxisColor);
    GridColorButton = AddColourButton(basicGrid, 3, 0, TextGridColor);
    left->addWidget(basic);

    auto* gradation = new QGroupBox(TextGradationGroup, central);
    auto* gradationGrid = new QGridLayout(gradation);
    UseGradation = new QCheckBox(TextUseGradation, gradation);
    gradationGrid->addWidget(UseGradation, 0, 0, 1, 2);
    HighColorButton = AddColourButton(gradationGrid, 1, 0, TextHigh);
    ZeroColorButton = AddColourButton(gradationGrid, 2, 0, TextZero);
    LowColorButton = AddColourButton(gradationGrid, 3, 0, TextLow);
    gradationGrid->addWidget(new QLabel(TextOpacity, gradation), 4, 0);
    OpacityBox = new QSpinBox(gradation);
    // Opacity is shown as a whole percent, while the setting holds a fraction from 0 to 1.
    OpacityBox->setRange(0, 100);
    OpacityBox->setSuffix(QStringLiteral("%"));
    gradationGrid->addWidget(OpacityBox, 4, 1);
    left->addWidget(gradation);
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* lines = new QGroupBox(TextLineGroup, central);
    auto* lineGrid = new QGridLayout(lines);
    int row = 0;
    for (const TLineRow& line : LineRows) {
        // The series value picks the slot in LineColorButtons and LineWidthBoxes.
        const auto at = static_cast<std::size_t>(line.Series);
        LineColorButtons[at] = AddColourButton(lineGrid, row, 0, QString::fromUtf8(line.Caption));
        auto* width = new QComboBox(lines);
        // Items are the widths 1 to 4, so a box's index is always the width minus one.
        for (int w = 1; w <= 4; ++w)
            width->addItem(QString::number(w));
        lineGrid->addWidget(width, row, 2);
        // Fires on every index change, including those made by ShowSetting, where Apply ignores
        // it.
        connect(width, &QComboBox::currentIndexChanged, this, [this] { Apply(); });
        LineWidthBoxes[at] = width;
        ++row;
    }
    right->addWidget(lines);
    auto* data = new QGroupBox(TextDataGroup, central);
    auto* dataLayout = new QVBoxLayout(data);
    TimerEnabledBox = new QCheckBox(TextTimerEnabled, data);
    TimerIntervalBox = new QComboBox(data);
    // Six entries in the order of the timer choice index 0 to 5, so the box index is stored
    // unchanged as TimerInterval.
    for (const QString& text : TextIntervals)
        TimerIntervalBox->addItem(text);
    dataLayout->addWidget(TimerEnabledBox);
    dataLayout->addWidget(TimerIntervalBox);
    right->addWidget(data);
    right->addStretch();
    columns->addLayout(right);
    setCentralWidget(central);

    connect(UseGradation, &QCheckBox::toggled, this, [this] { Apply(); });
    connect(OpacityBox, &QSpinBox::valueChanged, this, [this] { Apply(); });
    connect(TimerEnabledBox, &QCheckBox::toggled, this, [this] { Apply(); });
    connect(TimerIntervalBox, &QComboBox::currentIndexChanged, this, [this] { Apply(); });

    QMenu* file = menuBar()->addMenu(TextMenuFile);
    // A cancelled dialog gives an empty name and does nothing; only a failed load shows a warning,
    // with the reason underneath.
    connect(file->addAction(TextMenuLoad), &QAction::triggered, this, [this] {
        const QString name = QFileDialog::getOpenFileName(this, TextMenuLoad, PresetFolder, TextPresetFilter);
        QString error;
        if (!name.isEmpty() && !LoadPreset(name, &error))
            QMessageBox::warning(this, TextCaption, TextPresetFailed + QStringLiteral("\n") + error);
    });
    connect(file->addAction(TextMenuSave), &QAction::triggered, this, [this] {
        QString name = QFileDialog::getSaveFileName(this, TextMenuSave, PresetFolder, TextPresetFilter);
        if (name.isEmpty())
            return;
        // Adds the extension unless the name already ends with it in any case:
        // "a.coinchartsetting" is kept, while "a" becomes "a.CoinChartSetting".
        if (!name.endsWith(TextPresetExtension, Qt::CaseInsensitive))
            name += TextPresetExtension;
        QString error;
        if (!SavePreset(name, &error))
            QMessageBox::warning(this, TextCaption, TextPresetFailed + QStringLiteral("\n") + error);
    });
    QMenu* init = menuBar()->addMenu(TextMenuInit);
    // ShowSetting ends by applying, so the chart window takes the defaults at once.
    connect(init->addAction(TextMenuReset), &QAction::triggered, this,
            [this] { ShowSetting(DefaultCoinChartWindowSetting()); });
    // The window is fixed in size, at least 582 by 320 minus 5, or larger if the layout's size
    // hint needs more.
    setFixedSize(sizeHint().expandedTo(QSize(582, 315)));
}

// Affects only dialogs opened after this call.
void TForm_CoinChart_Setting::SetPresetFolder(const QString& folder) {
    PresetFolder = folder;
}

// The label is created without a parent and gets one when the grid places it. The click handler
// opens the colour dialog on the button's current colour with alpha allowed. Cancelling gives an
// invalid colour, which leaves the button and the chart unchanged.
QPushButton* TForm_CoinChart_Setting::AddColourButton(QGridLayout* grid, int row, int column,
                                                      const QString& caption) {
    auto* label = new QLabel(caption);
    auto* button = new QPushButton;
    button->setFixedWidth(64);
    label->setBuddy(button);
    grid->addWidget(label, row, column);
    grid->addWidget(button, row, column + 1);
    connect(button, &QPushButton::clicked, this, [this, button, caption] {
        const QColor chosen = QColorDialog::getColor(ColorFromArgb(ButtonColour(button)), this, caption,
                                                     QColorDialog::ShowAlphaChannel);
        if (!chosen.isValid())
            return;
        SetButtonColour(button, chosen.rgba());
        Apply();
    });
    return button;
}

// Stores the value and paints the button with it through a style sheet, using the #AARRGGBB form
// so alpha is kept.
void TForm_CoinChart_Setting::SetButtonColour(QPushButton* button, TArgb colour) {
    button->setProperty(ColourProperty, QVariant::fromValue(static_cast<uint>(colour)));
    button->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(ColorFromArgb(colour).name(QColor::HexArgb)));
}

// Showing stays set while the controls are filled, because setChecked, setValue and
// setCurrentIndex emit change signals. Without it, each signal would apply a half-filled setting
// to the chart window.
void TForm_CoinChart_Setting::ShowSetting(const TCoinChartWindowSetting& setting) {
    Showing = true;
    const TCoinChartLooks& looks = setting.Looks;
    SetButtonColour(BGColorButton, looks.BGColor);
    SetButtonColour(LabelColorButton, looks.LabelColor);
    SetButtonColour(AxisColorButton, looks.AxisColor);
    SetButtonColour(GridColorButton, looks.GridLineColor);
    for (std::size_t s = 0; s < LineColorButtons.size(); ++s) {
        SetButtonColour(LineColorButtons[s], looks.LineColor[s]);
        // Out-of-range widths are clamped: a width of 7 shows as index 3 (width 4), and 0 shows as
        // index 0 (width 1).
        LineWidthBoxes[s]->setCurrentIndex(std::clamp(looks.LineWidth[s], 1, 4) - 1);
    }
    UseGradation->setChecked(looks.UseHighLowColorBG);
    SetButtonColour(HighColorButton, looks.HighLowColorHigh);
    SetButtonColour(ZeroColorButton, looks.HighLowColorZero);
    SetButtonColour(LowColorButton, looks.HighLowColorLow);
    // Rounded to the nearest percent: 0.355 gives 35.5, which lround makes 36.
    OpacityBox->setValue(static_cast<int>(std::lround(looks.HighLowOpacity * 100)));
    TimerEnabledBox->setChecked(setting.TimerEnabled);
    // Indexes outside 0 to 5 show the nearest end of the list.
    TimerIntervalBox->setCurrentIndex(std::clamp(setting.TimerInterval, 0, 5));
    Showing = false;
    // Always applies once, even when no control changed.
    Apply();
}

// Starts from the chart window's current setting, so any field not read back below keeps the chart
// window's value.
TCoinChartWindowSetting TForm_CoinChart_Setting::SettingFromControls() const {
    TCoinChartWindowSetting setting = ChartWindow.Setting();
    TCoinChartLooks& looks = setting.Looks;
    looks.BGColor = ButtonColour(BGColorButton);
    looks.LabelColor = ButtonColour(LabelColorButton);
    looks.AxisColor = ButtonColour(AxisColorButton);
    looks.GridLineColor = ButtonColour(GridColorButton);
    for (std::size_t s = 0; s < LineColorButtons.size(); ++s) {
        looks.LineColor[s] = ButtonColour(LineColorButtons[s]);
        // Box index back to a width: index 2 gives width 3.
        looks.LineWidth[s] = LineWidthBoxes[s]->currentIndex() + 1;
    }
    looks.UseHighLowColorBG = UseGradation->isChecked();
    looks.HighLowColorHigh = ButtonColour(HighColorButton);
    looks.HighLowColorZero = ButtonColour(ZeroColorButton);
    looks.HighLowColorLow = ButtonColour(LowColorButton);
    // A box value of 35 becomes 0.35.
    looks.HighLowOpacity = OpacityBox->value() / 100.0;
    setting.TimerEnabled = TimerEnabledBox->isChecked();
    setting.TimerInterval = TimerIntervalBox->currentIndex();
    return setting;
}

void TForm_CoinChart_Setting::Apply() {
    // Skipped while ShowSetting fills the controls; ShowSetting applies once at its end.
    if (!Showing)
        ChartWindow.ApplySetting(SettingFromControls());
}

// A file that fails to parse leaves the controls and the chart window as they are, and passes the
// parser's message back.
bool TForm_CoinChart_Setting::LoadPreset(const QString& fileName, QString* error) {
    SettingsDocument::TParseError parseError;
    const std::optional<QDomDocument> document = SettingsDocument::LoadFile(fileName, &parseError);
    if (!document) {
        // Not a settings document: the look stays as it is.
        if (error != nullptr)
            *error = parseError.Message;
        return false;
    }
    // The root element's tag is not checked here.
    const TXmlIniFile ini(document->documentElement());
    // The document is read over the setting the controls show now, then shown and applied through
    // ShowSetting.
    TCoinChartWindowSetting setting = SettingFromControls();
    ReadCoinChartWindowSetting(ini, setting);
    ShowSetting(setting);
    return true;
}

// Writes what the controls show now, not the chart window's setting. Returns SaveFile's result
// along with its error text.
bool TForm_CoinChart_Setting::SavePreset(const QString& fileName, QString* error) const {
    QDomDocument document = SettingsDocument::Create(PresetRootTag);
    TXmlIniFile ini(document.documentElement());
    WriteCoinChartWindowSetting(ini, SettingFromControls());
    return SettingsDocument::SaveFile(document, fileName, error);
}
