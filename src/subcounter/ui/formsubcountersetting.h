#pragma once

#include "subcounter/subcounter.h"

#include <QMainWindow>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TAppFolders;
class TAppStatus;
class TMessagePresenter;

// The sub counter settings window "サブカウンタの設定": the operation pages (keyboard, game
// pad, sounds) and one page per counter. A page's changes take effect only with its "適用"
// button. The file menu loads and saves ".SubCounterSetting" documents (with the counters'
// state); the view menu shows the counter window.
class TForm_SubCounter_Setting : public QMainWindow {
    Q_OBJECT
public:
    // Everything given must outlive the window.
    TForm_SubCounter_Setting(TSubCounter& counter, TAppStatus& status, TMessagePresenter& messages,
                             const TAppFolders& folders, QWidget* parent = nullptr);

    void SetShowCounterWindow(std::function<void()> show) { ShowCounterWindow = std::move(show); }

    // The pages show the settings in force (also done when the window is shown).
    void ShowSettings();
    // "適用" of the operation pages and of counter page `index`.
    void ApplyOperationPages();
    void ApplyCounterPage(int index);
    bool LoadSettingFile(const QString& path);
    bool SaveSettingFile(const QString& path);

    // The widgets of counter page `index`, for tests and the tab order.
    struct TCounterPage {
        QLineEdit* Caption = nullptr;
        QComboBox* TriggerType = nullptr;
        QComboBox* RatioBase = nullptr;
        QCheckBox* EnableMinus = nullptr;
        QComboBox* PayoutTrigger = nullptr;
        std::array<QCheckBox*, 4> PayoutExcept{};
        QComboBox* AutoUpTrigger = nullptr;
        QCheckBox* AutoUpNoReWrite = nullptr;
        QSpinBox* AutoUpMax = nullptr;
        QCheckBox* AutoUpMaxToReset = nullptr;
        QComboBox* AutoDownTrigger = nullptr;
        QCheckBox* AutoDownNoReWrite = nullptr;
        QSpinBox* AutoDownStart = nullptr;
        QCheckBox* AutoDownNextGame = nullptr;
        std::array<QCheckBox*, SubCounterCount> SumTarget{};
        std::array<QSpinBox*, SubCounterCount> PointMag{};
        QCheckBox* SEStart = nullptr;
        QCheckBox* SEIncDec = nullptr;
        QCheckBox* SEEndClear = nullptr;
        QPushButton* Apply = nullptr;
    };
    const TCounterPage& CounterPage(int index) const { return CounterPages[static_cast<std::size_t>(index)]; }
    std::array<QComboBox*, SubCounterKeyAssignCount> KeyBoxes() const { return KeyCombos; }
    QCheckBox* UseGamePadBox() const { return UseGamePad; }
    QTabWidget* Tabs() const { return OuterTabs; }
    QString StatusLineText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildKeyboardPage();
    QWidget* BuildGamePadPage();
    QWidget* BuildSoundPage();
    QWidget* BuildCounterPage(int index);
    QWidget* WithApplyButton(QWidget* content, QPushButton*& apply);
    void ShowCounterPage(int index);
    TSubCounterSetting_NEW_v2 ReadCounterPage(int index) const;
    void UpdateCounterPageEnabling(int index);
    void ChooseAndLoadFile();
    void ChooseAndSaveFile();

    TSubCounter& Counter;
    TAppStatus& Status;
    TMessagePresenter& Messages;
    const TAppFolders& Folders;
    std::function<void()> ShowCounterWindow;
    QTabWidget* OuterTabs = nullptr;
    std::array<QComboBox*, SubCounterKeyAssignCount> KeyCombos{};
    QCheckBox* UseGamePad = nullptr;
    QComboBox* GamePadId = nullptr;
    QCheckBox* UsePOV = nullptr;
    QComboBox* UpButton = nullptr;
    QComboBox* DownButton = nullptr;
    QCheckBox* SECursorMove = nullptr;
    QCheckBox* SEClicked = nullptr;
    std::array<TCounterPage, SubCounterCount> CounterPages{};
    QLabel* StatusLine = nullptr;
};
