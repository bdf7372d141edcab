/*
 * Declares the converter wizard, whose pages sit in a QStackedWidget. PageNumbers maps each stack
 * entry to its TPage number, so the page numbers can have gaps, as between 11 and 99. GoNext,
 * GoBack and ShowPage move between those numbered pages. OpenOldFile, the Fill and Read helpers
 * and Confirm work on the shared Old and Pages members, and Confirm hands the finished record to
 * the Apply callback that the owner supplies. The public control pointers let keyboard handling
 * and tests drive each page without the mouse.
 */
#pragma once

#include "machineconfig/machineconfigconverter.h"
#include "machineconfig/machineconfigsetting.h"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTextEdit;
class TMessagePresenter;

namespace MachineConfigConvertTexts {
inline const QString WindowCaption = QStringLiteral("機種定義ファイルコンバート");
inline const QString TitleLine =
    QStringLiteral("機種定義ファイルコンバート = Reelscribe2用 から Reelscribe-Next用へ =");
inline const QString OldFileFilter = QStringLiteral("機種定義ファイル(*.mcnf)|*.mcnf");
} // namespace MachineConfigConvertTexts

// The converter wizard: reads an old ".mcnf" file, lets the user assign its pins to the new
// signal types and complete what the old format lacks, and fills the editor. It writes no file.
class TForm_MachineConfigConvert : public QWidget {
    Q_OBJECT
public:
    // The values are page numbers, not stack indexes, so they need not be contiguous. CurrentPage
    // and ShowPage work in these numbers.
    enum TPage : int {
        cpIntro = 0,
        cpOldFile = 1,
        cpBasic = 2,
        cpPins = 3,
        cpSignalFirst = 4, // 4 to 9: two pages per new signal type
        cpVirtual1 = 10,
        cpVirtual2 = 11,
        cpConfirm = 99,
    };
    using TApply = std::function<void(const TXMLMachineConfigSetting&)>;
    using TFileChooser = std::function<QString(const QString& Folder)>;

    // Apply is stored and later receives the converted record. Messages must outlive the form
    // because only a reference is kept.
    TForm_MachineConfigConvert(TMessagePresenter& Messages, TApply Apply, QWidget* Parent = nullptr);

    // Supplies the path of the old file to open for a given starting folder.
    void SetFileChooser(TFileChooser Chooser) { FileChooser = std::move(Chooser); }
    // Back to the introduction with nothing entered.
    void Restart();

    int CurrentPage() const;
    void GoNext();
    void GoBack();
    // The confirmation's button: fills the editor and closes.
    void Confirm();

    const TConvertPages& ConvertPages() const { return Pages; }

    // Controls, for the keyboard and for tests.
    QLineEdit* OldFileName = nullptr;
    QLineEdit* MachineName = nullptr;
    QLineEdit* Memo = nullptr;
    std::array<QLineEdit*, OldCounterCount> Captions{};
    std::array<QComboBox*, OldCounterCount> BonusTypes{};
    std::array<QComboBox*, OldCounterCount> RatioBases{};
    // The ratio rows have a fixed count of six, which is independent of OldCounterCount.
    std::array<QDoubleSpinBox*, 6> Ratios{};
    std::array<QCheckBox*, 6> RatioEnables{};
    std::array<QCheckBox*, OldCounterCount> CombinedItems{};
    QComboBox* CombinedBase = nullptr;
    QLabel* PinSummary = nullptr;
    std::array<QComboBox*, ConvertNewSignalCount> PinChoices{}; // item data: the choice
    // There is one set per new signal type. Page1 and Page2 are that type's two wizard pages, and
    // the remaining members are the controls placed on them.
    struct TSignalControls {
        QWidget* Page1 = nullptr;
        QWidget* Page2 = nullptr;
        std::array<QCheckBox*, 3> Except{};
        QComboBox* Timing = nullptr;
        QComboBox* UpCounter = nullptr;
        std::array<QCheckBox*, OldCounterCount> ThresholdEnables{};
        std::array<QSpinBox*, OldCounterCount> Thresholds{};
        QCheckBox* ShowCoins = nullptr;
        QComboBox* FixType = nullptr;
        QSpinBox* FixValue = nullptr;
        QCheckBox* CountGames1 = nullptr;
        QCheckBox* ResetGames1 = nullptr;
        QCheckBox* NotReached = nullptr;
    };
    std::array<TSignalControls, ConvertNewSignalCount> Signals{};
    // These are the controls of the two virtual-signal pages, cpVirtual1 and cpVirtual2.
    struct TVirtualControls {
        QWidget* Page1 = nullptr;
        QWidget* Page2 = nullptr;
        QCheckBox* Use = nullptr;
        std::array<QCheckBox*, 3> Except{};
        QComboBox* UpCounter = nullptr;
        QSpinBox* OnWindow = nullptr;
        QSpinBox* OnThreshold = nullptr;
        QSpinBox* OffWindow = nullptr;
        QSpinBox* OffThreshold = nullptr;
        QCheckBox* CountGames1 = nullptr;
        QCheckBox* ResetGames1 = nullptr;
    } Virtual;
    QPushButton* BackButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* ConfirmButton = nullptr;
    QTextEdit* ConfirmSummary = nullptr;

private:
    QWidget* BuildIntroPage();
    QWidget* BuildOldFilePage();
    QWidget* BuildBasicPage();
    QWidget* BuildPinsPage();
    void BuildSignalPages(int SignalType);
    void BuildVirtualPages();
    QWidget* BuildConfirmPage();
    // Wraps a page's content under its title before the content goes into the stack.
    QWidget* PageFrame(const QString& Title, QWidget* Content);
    void ShowPage(int Page);
    bool OpenOldFile();
    void FillBasicAndPins();
    void ReadBasic();
    void FillSignalPages();
    void ReadSignalPages();
    QString PinSummaryText() const;
    void UpdateButtons();
    void ChooseOldFile();

    TMessagePresenter& Messages;
    // Called by Confirm with the record built from Pages.
    TApply Apply;
    TFileChooser FileChooser;
    QStackedWidget* Stack = nullptr;
    std::vector<int> PageNumbers; // the wizard's page number of each stack entry
    TOldMachineConfig Old;
    TConvertPages Pages;
    // The folder handed to FileChooser the next time an old file is chosen.
    QString LastFolder;
};
