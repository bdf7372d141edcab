#pragma once

#include "core/ui/formsettingsstore.h"
#include "layout/coinchartdata.h"
#include "layout/coinchartlayout.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>

class QLabel;
class TFPCoinChart;
class TForm_CoinChart_Setting;

// The chart area of the coin chart window; paints the window's own copy of the data.
class TCoinChartView : public QWidget {
    Q_OBJECT
public:
    TCoinChartView(TCoinChartData& data, const TCoinChartLooks& looks, QWidget* parent = nullptr);
    void SetCoinInSource(TCoinChartData::TCoinInOfRow coinIn) { CoinIn = std::move(coinIn); }
    // The chart as a picture of the view's size.
    QImage Picture() const;

signals:
    void SaveAsPictureRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TCoinChartData& Data;
    const TCoinChartLooks& Looks;
    TCoinChartData::TCoinInOfRow CoinIn;
};

// What the coin chart window keeps in its settings document besides its place.
struct TCoinChartWindowSetting {
    TCoinChartLooks Looks;
    bool TimerEnabled = true;
    int TimerInterval = 2; // choice index: 1, 2, 3, 4, 5 or 10 minutes
    friend bool operator==(const TCoinChartWindowSetting&, const TCoinChartWindowSetting&) = default;
};
// The reset values of the window's settings.
TCoinChartWindowSetting DefaultCoinChartWindowSetting();
// Minutes of reload timer choice index (3 for an index outside the list).
int CoinChartReloadMinutes(int index);
void ReadCoinChartWindowSetting(const TXmlIniFile& ini, TCoinChartWindowSetting& setting);
void WriteCoinChartWindowSetting(TXmlIniFile& ini, const TCoinChartWindowSetting& setting);

// The coin chart window "差枚数ウィンドウ": the main window's chart data in a resizable window
// with a look of its own. It copies the main chart when shown, on its menu command and timer,
// and after a reset or a load; while it is open it follows each game as it is added.
class TForm_CoinChart : public QMainWindow, public TFormSettingsOwner {
    Q_OBJECT
public:
    // source must outlive the window.
    TForm_CoinChart(TFPCoinChart& source, QWidget* parent = nullptr);
    ~TForm_CoinChart() override;

    // Where the status line reads the live counters: all starts, difference, highest, lowest.
    using TStatusValues = std::function<std::array<std::int32_t, 4>()>;
    void SetStatusSource(TStatusValues values) { StatusValues = std::move(values); }

    // Where the expected line reads each game's coins in (the games log).
    void SetCoinInSource(TCoinChartData::TCoinInOfRow coinIn);
    // Copies the main chart's data and renews the status line.
    void CopyFromMainChart();
    const TCoinChartData& Data() const { return workData; }
    const TCoinChartWindowSetting& Setting() const { return workSetting; }
    void ApplySetting(const TCoinChartWindowSetting& setting);
    TForm_CoinChart_Setting& SettingForm() const { return *SettingWindow; }
    QString StatusText() const;
    bool ReloadTimerActive() const { return ReloadTimer.isActive(); }
    int ReloadTimerIntervalMs() const { return ReloadTimer.interval(); }
    // Saves the chart as a PNG picture; false with a reason when it cannot be written.
    bool SaveChartPicture(const QString& fileName, QString* error = nullptr) const;
    TCoinChartView& View() const { return *ChartView; }

    // TFormSettingsOwner
    QWidget& FormSettingWidget() override { return *this; }
    QString FormSettingRootTag() const override { return QStringLiteral("FormSetting_CoinChart"); }
    QString FormSettingFileName() const override { return QStringLiteral("FormCoinChart.Setting"); }
    TFormKeys FormSettingKeys() const override { return TFormKeys::PositionAndSize; }
    QSize FormSettingDefaultSize() const override { return {350, 200}; }
    void ReadFormSettingSections(const TXmlIniFile& ini) override;
    void WriteFormSettingSections(TXmlIniFile& ini) const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RestartReloadTimer();
    void ShowSettingInControls();
    void AskSaveChartPicture();

    TFPCoinChart& Source;
    TCoinChartData workData;
    TCoinChartWindowSetting workSetting;
    TCoinChartView* ChartView = nullptr;
    QLabel* StatusLabel = nullptr;
    TForm_CoinChart_Setting* SettingWindow = nullptr;
    TStatusValues StatusValues;
    TCoinChartData::TCoinInOfRow SourceCoinIn;
    QTimer ReloadTimer;
};
