#pragma once

#include "datalog/ui/loggridmodels.h"
#include "datalog/ui/loggridsettings.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTableView;
class TAppFolders;
class TFormSettingsOwner;
class TFormSettingsStore;
class TMessagePresenter;

// The display settings window of a log window ("ゲーム履歴 表示項目設定", "ボーナス履歴 表示項目設定"):
// shown columns, column order and widths, the grid font, the background colour mode and opacity,
// and for the bonus log the counters its list shows. Every change goes to the log window at once;
// the window's whole settings document can be kept as a preset file.
class TForm_LogGridSetting : public QWidget {
    Q_OBJECT
public:
    struct THooks {
        std::function<TLogRowColors()> Colors;
        std::function<void(const TLogRowColors&)> SetColors;
        std::function<void()> ColumnWidthReset;
        std::function<void()> ColumnOrderReset;
        // Bonus log only: the list filter.
        std::function<TBonusLogFilter()> Filter;
        std::function<void(const TBonusLogFilter&)> SetFilter;
        // The colour kinds the window has a button for (the games log colours by signal only).
        LogGridSettings::TColorKinds Kinds = LogGridSettings::TColorKinds::SignalOnly;
    };

    // Where presets live and how the file menu names them.
    struct TPresetFiles {
        QString Folder;    // under the data folder, e.g. "FormSetting/FormGamesLog/"
        QString Extension; // with its dot, e.g. ".GamesLogSetting"
        QString LoadText;
        QString SaveText;
        QString Filter; // file dialog filter
    };

    // Asks for a colour starting from `initial`; no value when the user cancels.
    using TColorChooser = std::function<std::optional<QColor>(const QColor& initial, const QString& title)>;
    // The slump graph's colour of a kind.
    using TSlumpGraphColorSource = std::function<QRgb(TSlumpGraphTargetBonusType)>;

    TForm_LogGridSetting(const QString& caption, QTableView& grid, THooks hooks, QWidget* parent = nullptr);

    // Takes the window's current state into the switches.
    void TakeState();
    void SetAllColumns(bool shown);
    QCheckBox& ColumnSwitch(int column) { return *ColumnSwitches.at(static_cast<std::size_t>(column)); }
    QCheckBox& CounterSwitch(int counterNo) {
        return *CounterSwitches.at(static_cast<std::size_t>(counterNo - 1));
    }

    // The colour buttons: asks for the text or background colour of a kind and applies it.
    void ChooseColor(TSlumpGraphTargetBonusType kind, bool background);
    QPushButton* ColorButton(TSlumpGraphTargetBonusType kind, bool background) const;
    void SetColorChooser(TColorChooser chooser) { ColorChooser = std::move(chooser); }
    // Takes the slump graph's colours as the background colours of every kind it has a colour for.
    void CopySlumpGraphColors();
    void SetSlumpGraphColorSource(TSlumpGraphColorSource source);

    // Adds the file menu that saves and loads the window's settings document. Loading never moves
    // the window.
    void EnablePresets(TFormSettingsOwner& owner, TFormSettingsStore& store, const TAppFolders& folders,
                       TMessagePresenter& messages, TPresetFiles files);
    bool LoadPreset(const QString& path);
    bool SavePreset(const QString& path);
    void SetFileChooser(std::function<QString(bool save)> chooser) { FileChooser = std::move(chooser); }

protected:
    void showEvent(class QShowEvent* event) override;

private:
    void ApplyColors();
    void ApplyFilter();
    void ShowColors();
    QString PresetPath(bool save);

    QTableView& Grid;
    THooks Hooks;
    std::vector<QCheckBox*> ColumnSwitches;
    std::vector<QCheckBox*> CounterSwitches;
    QCheckBox* NotReachedSwitch = nullptr;
    QComboBox* ModeBox = nullptr;
    QSpinBox* OpacityBox = nullptr;
    QPushButton* CopySlumpGraphButton = nullptr;
    struct TColorButtons {
        TSlumpGraphTargetBonusType Kind;
        QString Name;
        QPushButton* Text;
        QPushButton* Background;
    };
    std::vector<TColorButtons> ColorButtons;
    TColorChooser ColorChooser;
    TSlumpGraphColorSource SlumpGraphColor;
    TFormSettingsOwner* PresetOwner = nullptr;
    TFormSettingsStore* Store = nullptr;
    const TAppFolders* Folders = nullptr;
    TMessagePresenter* Messages = nullptr;
    TPresetFiles Presets;
    std::function<QString(bool)> FileChooser;
    bool Updating = false;
};
