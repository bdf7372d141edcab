#pragma once

#include "datalog/ui/loggridmodels.h"

#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTableView;

// The display settings window of a log window ("ゲーム履歴 表示項目設定", "ボーナス履歴 表示項目設定"):
// shown columns, column order and widths, the grid font, the background colour mode and opacity,
// and for the bonus log the counters its list shows.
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
    };

    TForm_LogGridSetting(const QString& caption, QTableView& grid, THooks hooks, QWidget* parent = nullptr);

    // Takes the window's current state into the switches.
    void TakeState();
    void SetAllColumns(bool shown);
    QCheckBox& ColumnSwitch(int column) { return *ColumnSwitches.at(static_cast<std::size_t>(column)); }
    QCheckBox& CounterSwitch(int counterNo) {
        return *CounterSwitches.at(static_cast<std::size_t>(counterNo - 1));
    }

protected:
    void showEvent(class QShowEvent* event) override;

private:
    void ApplyColors();
    void ApplyFilter();

    QTableView& Grid;
    THooks Hooks;
    std::vector<QCheckBox*> ColumnSwitches;
    std::vector<QCheckBox*> CounterSwitches;
    QCheckBox* NotReachedSwitch = nullptr;
    QComboBox* ModeBox = nullptr;
    QSpinBox* OpacityBox = nullptr;
    bool Updating = false;
};
