#pragma once

#include "layout/ui/formcoinchart.h"

#include <QMainWindow>

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

// The coin chart window's settings window "差枚数ウィンドウ設定": every control applies to the
// chart window at once. Presets of the look can be saved and loaded as documents of their own.
class TForm_CoinChart_Setting : public QMainWindow {
    Q_OBJECT
public:
    // presetFolder: where the preset dialogs open.
    TForm_CoinChart_Setting(TForm_CoinChart& chartWindow, QString presetFolder, QWidget* parent = nullptr);

    // Shows a setting in the controls (and so applies it to the chart window).
    void ShowSetting(const TCoinChartWindowSetting& setting);
    TCoinChartWindowSetting SettingFromControls() const;
    void SetPresetFolder(const QString& folder);
    // Preset documents: the same sections as the window settings document.
    bool LoadPreset(const QString& fileName, QString* error = nullptr);
    bool SavePreset(const QString& fileName, QString* error = nullptr) const;

private:
    QPushButton* AddColourButton(class QGridLayout* grid, int row, int column, const QString& caption);
    void SetButtonColour(QPushButton* button, TArgb colour);
    void Apply();

    TForm_CoinChart& ChartWindow;
    QString PresetFolder;
    bool Showing = false; // controls being filled: no apply per control
    QPushButton* BGColorButton = nullptr;
    QPushButton* LabelColorButton = nullptr;
    QPushButton* AxisColorButton = nullptr;
    QPushButton* GridColorButton = nullptr;
    std::array<QPushButton*, CoinChartSeriesCount> LineColorButtons{};
    std::array<QComboBox*, CoinChartSeriesCount> LineWidthBoxes{};
    QCheckBox* UseGradation = nullptr;
    QPushButton* HighColorButton = nullptr;
    QPushButton* ZeroColorButton = nullptr;
    QPushButton* LowColorButton = nullptr;
    QSpinBox* OpacityBox = nullptr;
    QCheckBox* TimerEnabledBox = nullptr;
    QComboBox* TimerIntervalBox = nullptr;
};
