/*
 * Keeps a second, resizable window with its own copy of the main coin chart, and reads and writes
 * that window's settings document. TForm_CoinChart copies the source chart into workData when
 * shown, on the reload timer, on the refresh menu item, and when the source renews while the
 * window is visible. While visible it also appends each game the source adds. TCoinChartView
 * paints workData with workSetting.Looks, which it holds by reference, so a setting assigned in
 * ApplySetting shows on the next repaint. The settings window edits a copy of the setting and
 * hands it back through ApplySetting, which also restarts the reload timer when the timer setting
 * changed or the timer is not running.
 */
#include "layout/ui/formcoinchart.h"

#include "core/xmlinifile.h"
#include "layout/ui/formcoinchartsetting.h"
#include "layout/ui/fpcoinchart.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QStatusBar>

namespace {

// Texts of the window.
const QString TextCaption = QStringLiteral("差枚数ウィンドウ");
const QString TextMenuSetting = QStringLiteral("設定");
const QString TextMenuShowSetting = QStringLiteral("差枚数ウィンドウの設定");
const QString TextMenuData = QStringLiteral("データ");
const QString TextMenuRefresh = QStringLiteral("最新の情報に更新");
const QString TextSaveAsPicture = QStringLiteral("画像として保存");
const QString TextSavePictureFilter = QStringLiteral("PNG画像 (*.png)");
const QString TextSavePictureFailed = QStringLiteral("画像を保存できませんでした。");
// Used with QString::asprintf, so the four values must be ints and the time a byte string;
// CopyFromMainChart passes the time as UTF-8 bytes through constData.
const char* const StatusFormat = "累計スタート:%d 差枚数:%d 最高差枚:%d 最低差枚:%d [%s]";

// Sections and keys of the settings document.
const QString SectionBasicColor = QStringLiteral("BasicColorSetting");
const QString SectionBackGround = QStringLiteral("BackGroundColorSetting");
const QString SectionHighLow = QStringLiteral("HighLowColorBGSetting");
const QString SectionLineColor = QStringLiteral("CoinsLineColorSetting");
const QString SectionLineWidth = QStringLiteral("ChartLineWidthSetting");
const QString SectionReload = QStringLiteral("AutoDataReload");
// Line keys in writing order with their series.
struct TLineKey {
    const char* Name;
    TCoinChartSeries Series;
};
// Entries are read and written in this order; each Series value is the index into LineColor and
// LineWidth. The six entries match the six defaults in DefaultCoinChartWindowSetting.
constexpr TLineKey LineKeys[] = {
    {"Normal", TCoinChartSeries::Series_TotalCoins}, {"BIG", TCoinChartSeries::Series_Bonus_BIG},
    {"REG", TCoinChartSeries::Series_Bonus_REG},     {"ART", TCoinChartSeries::Series_Bonus_ART},
    {"OPT", TCoinChartSeries::Series_Bonus_OPT},     {"Expectation", TCoinChartSeries::Series_Expectation},
};
// TimerInterval holds an index into this table, not minutes; the default index 2 means a reload
// every 3 minutes.
constexpr int ReloadMinutes[] = {1, 2, 3, 4, 5, 10};

// Colours are stored as the same 32 bits read as a signed integer, so an opaque colour such as
// 0xFF000000 is written as -16777216.
std::int32_t Stored(TArgb colour) {
    return static_cast<std::int32_t>(colour);
}
// The current colour is the default, so a missing key leaves the colour as it was.
TArgb ReadColour(const TXmlIniFile& ini, const QString& section, const QString& key, TArgb current) {
    return static_cast<TArgb>(ini.ReadInteger(section, key, Stored(current)));
}

} // namespace

TCoinChartWindowSetting DefaultCoinChartWindowSetting() {
    TCoinChartWindowSetting setting;
    TCoinChartLooks& looks = setting.Looks;
    looks.BGColor = 0xFFFFFFFFu;
    looks.LabelColor = 0xFF000000u;
    looks.AxisColor = 0xFF000000u;
    looks.GridLineColor = 0xFFD3D3D3u;
    looks.LineColor = {0xFF0000FFu, 0xFFD3D3D3u, 0xFFFFFF00u, 0xFFADD8E6u, 0xFF00FF00u, 0xFFFF0000u};
    looks.LineWidth = {1, 1, 1, 1, 1, 1};
    looks.UseHighLowColorBG = false;
    looks.HighLowColorHigh = 0xFFFF0000u;
    looks.HighLowColorZero = 0xFF4B004Bu;
    looks.HighLowColorLow = 0xFF0000FFu;
    looks.HighLowOpacity = 1.0;
    looks.UseFrameBoxLine = false;
    setting.TimerEnabled = true;
    setting.TimerInterval = 2;
    return setting;
}

// An out-of-range index gives 3 minutes, the same as the default index 2.
int CoinChartReloadMinutes(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(ReloadMinutes)))
        return 3;
    return ReloadMinutes[index];
}

void ReadCoinChartWindowSetting(const TXmlIniFile& ini, TCoinChartWindowSetting& setting) {
    TCoinChartLooks& looks = setting.Looks;
    looks.LabelColor =
        ReadColour(ini, SectionBasicColor, QStringLiteral("BasicColor_Label"), looks.LabelColor);
    looks.AxisColor = ReadColour(ini, SectionBasicColor, QStringLiteral("BasicColor_Axis"), looks.AxisColor);
    looks.GridLineColor =
        ReadColour(ini, SectionBasicColor, QStringLiteral("BasicColor_GridLine"), looks.GridLineColor);
    looks.BGColor = ReadColour(ini, SectionBackGround, QStringLiteral("BGdColor"), looks.BGColor);
    looks.HighLowColorHigh =
        ReadColour(ini, SectionHighLow, QStringLiteral("HighLowColorBG_ColorHigh"), looks.HighLowColorHigh);
    looks.HighLowColorZero =
        ReadColour(ini, SectionHighLow, QStringLiteral("HighLowColorBG_ColorZero"), looks.HighLowColorZero);
    looks.HighLowColorLow =
        ReadColour(ini, SectionHighLow, QStringLiteral("HighLowColorBG_ColorLow"), looks.HighLowColorLow);
    // Opacity is stored as a percentage; 1.0 is written as 100. A stored value outside 0..100 is
    // clamped before dividing back, so 150 reads as 1.0.
    const int opacity = ini.ReadInteger(SectionHighLow, QStringLiteral("HighLowColorBG_Opacity"),
                                        static_cast<int>(std::lround(looks.HighLowOpacity * 100)));
    looks.HighLowOpacity = std::clamp(opacity, 0, 100) / 100.0;
    looks.UseHighLowColorBG =
        ini.ReadBool(SectionHighLow, QStringLiteral("HighLowColorBG_UseColorBG"), looks.UseHighLowColorBG);
    for (const TLineKey& key : LineKeys) {
        const auto at = static_cast<std::size_t>(key.Series);
        looks.LineColor[at] =
            ReadColour(ini, SectionLineColor, QStringLiteral("LineColor_") + QLatin1String(key.Name),
                       looks.LineColor[at]);
        // Widths are stored as the width minus one and clamped to 0..3, so lines are 1 to 4
        // pixels; a stored 2 gives width 3.
        const int width =
            ini.ReadInteger(SectionLineWidth, QStringLiteral("LineWidth_") + QLatin1String(key.Name),
                            looks.LineWidth[at] - 1);
        looks.LineWidth[at] = std::clamp(width, 0, 3) + 1;
    }
    setting.TimerEnabled = ini.ReadBool(SectionReload, QStringLiteral("TimerEnabled"), setting.TimerEnabled);
    // Clamped to the six valid indices of ReloadMinutes.
    setting.TimerInterval = std::clamp(
        ini.ReadInteger(SectionReload, QStringLiteral("TimerInterval"), setting.TimerInterval), 0, 5);
}

// Writes the same keys ReadCoinChartWindowSetting reads, in the same encodings: colours as signed
// integers, opacity in percent, widths minus one. All line colours are written before all widths.
void WriteCoinChartWindowSetting(TXmlIniFile& ini, const TCoinChartWindowSetting& setting) {
    const TCoinChartLooks& looks = setting.Looks;
    ini.WriteInteger(SectionBasicColor, QStringLiteral("BasicColor_Label"), Stored(looks.LabelColor));
    ini.WriteInteger(SectionBasicColor, QStringLiteral("BasicColor_Axis"), Stored(looks.AxisColor));
    ini.WriteInteger(SectionBasicColor, QStringLiteral("BasicColor_GridLine"), Stored(looks.GridLineColor));
    ini.WriteInteger(SectionBackGround, QStringLiteral("BGdColor"), Stored(looks.BGColor));
    ini.WriteInteger(SectionHighLow, QStringLiteral("HighLowColorBG_ColorHigh"),
                     Stored(looks.HighLowColorHigh));
    ini.WriteInteger(SectionHighLow, QStringLiteral("HighLowColorBG_ColorZero"),
                     Stored(looks.HighLowColorZero));
    ini.WriteInteger(SectionHighLow, QStringLiteral("HighLowColorBG_ColorLow"),
                     Stored(looks.HighLowColorLow));
    ini.WriteInteger(SectionHighLow, QStringLiteral("HighLowColorBG_Opacity"),
                     static_cast<int>(std::lround(looks.HighLowOpacity * 100)));
    ini.WriteBool(SectionHighLow, QStringLiteral("HighLowColorBG_UseColorBG"), looks.UseHighLowColorBG);
    for (const TLineKey& key : LineKeys) {
        ini.WriteInteger(SectionLineColor, QStringLiteral("LineColor_") + QLatin1String(key.Name),
                         Stored(looks.LineColor[static_cast<std::size_t>(key.Series)]));
    }
    for (const TLineKey& key : LineKeys) {
        ini.WriteInteger(SectionLineWidth, QStringLiteral("LineWidth_") + QLatin1String(key.Name),
                         looks.LineWidth[static_cast<std::size_t>(key.Series)] - 1);
    }
    ini.WriteBool(SectionReload, QStringLiteral("TimerEnabled"), setting.TimerEnabled);
    ini.WriteInteger(SectionReload, QStringLiteral("TimerInterval"), setting.TimerInterval);
}

TCoinChartView::TCoinChartView(TCoinChartData& data, const TCoinChartLooks& looks, QWidget* parent)
    : QWidget(parent), Data(data), Looks(looks) {
    // Tells Qt that painting covers every pixel, so Qt does not erase the background before
    // paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TCoinChartView::Picture() const {
    // The size is expanded to at least 1x1 so a collapsed view still gives a valid image; white
    // lies under anything the chart leaves unpainted.
    QImage picture(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintCoinChart(painter, Data, Looks, picture.size(), font());
    return picture;
}

void TCoinChartView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintCoinChart(painter, Data, Looks, size(), font());
}

void TCoinChartView::contextMenuEvent(QContextMenuEvent* event) {
    // The menu acts on this view's own data and repaints through the callback; WA_DeleteOnClose
    // frees it once it closes.
    QMenu* menu = CreateCoinChartMenu(this, Data, CoinIn, [this] { update(); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    connect(menu->addAction(TextSaveAsPicture), &QAction::triggered, this,
            [this] { emit SaveAsPictureRequested(); });
    menu->popup(event->globalPos());
}

TForm_CoinChart::TForm_CoinChart(TFPCoinChart& source, QWidget* parent)
    : QMainWindow(parent), Source(source) {
    setWindowTitle(TextCaption);
    setMinimumSize(300, 250);
    setMaximumSize(2000, 1500);
    resize(350, 200);
    // Must be set before the view is created, because the view binds to workSetting.Looks.
    workSetting = DefaultCoinChartWindowSetting();

    ChartView = new TCoinChartView(workData, workSetting.Looks, this);
    // SourceCoinIn is looked up at each call, so a function given later through SetCoinInSource
    // takes effect; until then every row's coin-in is 0.
    ChartView->SetCoinInSource([this](std::int32_t row) {
        // The main chart's source knows the games log; its expected line uses the same one.
        return SourceCoinIn ? SourceCoinIn(row) : 0;
    });
    setCentralWidget(ChartView);
    connect(ChartView, &TCoinChartView::SaveAsPictureRequested, this, &TForm_CoinChart::AskSaveChartPicture);

    StatusLabel = new QLabel(this);
    statusBar()->addWidget(StatusLabel, 1);

    // A child of the form but shown as its own top-level window; it is deleted with the form.
    SettingWindow = new TForm_CoinChart_Setting(*this, QString(), this);
    SettingWindow->setWindowFlag(Qt::Window);

    QMenu* settingMenu = menuBar()->addMenu(TextMenuSetting);
    connect(settingMenu->addAction(TextMenuShowSetting), &QAction::triggered, this, [this] {
        SettingWindow->show();
        SettingWindow->raise();
        SettingWindow->activateWindow();
    });
    QMenu* dataMenu = menuBar()->addMenu(TextMenuData);
    connect(dataMenu->addAction(TextMenuRefresh), &QAction::triggered, this,
            &TForm_CoinChart::CopyFromMainChart);

    // The timer is not started here; ApplySetting starts it through RestartReloadTimer.
    connect(&ReloadTimer, &QTimer::timeout, this, &TForm_CoinChart::CopyFromMainChart);
    connect(&Source, &TFPCoinChart::ChartDataRenewed, this, [this] {
        if (isVisible())
            CopyFromMainChart();
    });
    // While open, the window follows the main chart game by game; a hidden window copies when shown.
    connect(&Source, &TFPCoinChart::ChartGameAdded, this,
            [this](std::uint16_t mode, std::int32_t index, std::int32_t in, std::int32_t out) {
                // A hidden window skips added games; showEvent copies the whole chart, so nothing
                // is lost.
                if (!isVisible())
                    return;
                workData.ChartAddData(mode, index, in, out);
                ChartView->update();
            });
    // The chart starts empty until the first copy; the settings window starts with the defaults.
    workData.ChartDataReset();
    ShowSettingInControls();
}

TForm_CoinChart::~TForm_CoinChart() {
    // Stops the reload timer before the members it calls into are destroyed.
    ReloadTimer.stop();
}

void TForm_CoinChart::ShowSettingInControls() {
    SettingWindow->ShowSetting(workSetting);
}

void TForm_CoinChart::SetCoinInSource(TCoinChartData::TCoinInOfRow coinIn) {
    SourceCoinIn = std::move(coinIn);
}

void TForm_CoinChart::ApplySetting(const TCoinChartWindowSetting& setting) {
    // Restarting only on a timer change, or when the timer is stopped, lets a colour change keep
    // the running countdown.
    const bool timerChanged = setting.TimerEnabled != workSetting.TimerEnabled ||
                              setting.TimerInterval != workSetting.TimerInterval;
    workSetting = setting;
    ChartView->update();
    if (timerChanged || !ReloadTimer.isActive())
        RestartReloadTimer();
}

void TForm_CoinChart::RestartReloadTimer() {
    ReloadTimer.stop();
    if (!workSetting.TimerEnabled)
        return;
    // For example, index 2 gives 3 minutes, that is 180000 ms.
    ReloadTimer.setInterval(CoinChartReloadMinutes(workSetting.TimerInterval) * 60 * 1000);
    ReloadTimer.start();
}

QString TForm_CoinChart::StatusText() const {
    return StatusLabel->text();
}

void TForm_CoinChart::CopyFromMainChart() {
    // The status falls back to zeros and an empty time. It only gets real values when StatusValues
    // exists and its first value is positive.
    StatusLabel->setText(QString::asprintf(StatusFormat, 0, 0, 0, 0, ""));
    workData.ChartDataCopy(Source.Data(), SourceCoinIn);
    if (StatusValues) {
        const std::array<std::int32_t, 4> v = StatusValues();
        // The four values fill the four %d fields in order; the time shows when the copy was made.
        if (v[0] > 0) {
            const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss")).toUtf8();
            const QString text = QString::asprintf(StatusFormat, v[0], v[1], v[2], v[3], now.constData());
            StatusLabel->setText(text);
            StatusLabel->setToolTip(text);
        }
    }
    ChartView->update();
}

// error may be null when the caller does not want the message.
bool TForm_CoinChart::SaveChartPicture(const QString& fileName, QString* error) const {
    QImageWriter writer(fileName, "png");
    if (writer.write(ChartView->Picture()))
        return true;
    if (error != nullptr)
        *error = writer.errorString();
    return false;
}

void TForm_CoinChart::AskSaveChartPicture() {
    QString fileName =
        QFileDialog::getSaveFileName(this, TextSaveAsPicture, QString(), TextSavePictureFilter);
    if (fileName.isEmpty())
        return;
    // Appends the extension when the name lacks it, ignoring case, so "chart" becomes "chart.png"
    // but "a.PNG" is kept.
    if (!fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".png");
    QString error;
    if (!SaveChartPicture(fileName, &error))
        QMessageBox::warning(this, TextCaption, TextSavePictureFailed + QStringLiteral("\n") + error);
}

// Starts from the current setting, so missing keys keep their values. The result only goes to the
// settings window's controls here; it takes effect once the settings window hands it to
// ApplySetting.
void TForm_CoinChart::ReadFormSettingSections(const TXmlIniFile& ini) {
    TCoinChartWindowSetting setting = workSetting;
    ReadCoinChartWindowSetting(ini, setting);
    SettingWindow->ShowSetting(setting);
}

void TForm_CoinChart::WriteFormSettingSections(TXmlIniFile& ini) const {
    WriteCoinChartWindowSetting(ini, workSetting);
}

// Catches up with every game skipped while the window was hidden.
void TForm_CoinChart::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    CopyFromMainChart();
}
