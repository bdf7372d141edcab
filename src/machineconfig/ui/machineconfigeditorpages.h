#pragma once

#include "machineconfig/machineconfigeditor.h"
#include "machineconfig/machineconfigsetting.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QTextEdit;
class QListWidget;

// One page of the configuration editor: it shows its part of a record and writes it back.
class TFPMCE_Page : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void SetFromSetting(const TXMLMachineConfigSetting& Setting) = 0;
    virtual void WriteToSetting(TXMLMachineConfigSetting& Setting) const = 0;
};

// The games zones as a grid: start, range and the editable name.
class TMachineConfigZoneModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    const TEditorZones& Zones() const { return Items; }
    void SetZones(const TEditorZones& Zones);

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;

private:
    TEditorZones Items{};
};

// "機種基本情報設定": machine name and memo, the captions, the bonus counters, the combined ratios,
// the payout ratios and the games zones.
class TFPMCE_BasicPage : public TFPMCE_Page {
    Q_OBJECT
public:
    explicit TFPMCE_BasicPage(QWidget* Parent = nullptr);
    void SetFromSetting(const TXMLMachineConfigSetting& Setting) override;
    void WriteToSetting(TXMLMachineConfigSetting& Setting) const override;

    // "カウンタn: caption【type】" of bonus counter 0 to 5, as the other pages show it.
    QString CounterDescription(int Counter) const;

    QLineEdit* MachineName = nullptr;
    QLineEdit* Memo = nullptr;
    std::array<QLineEdit*, 4> GamesCaptions{};
    std::array<QLineEdit*, BonusCounterCount> CounterCaptions{};
    std::array<QComboBox*, BonusCounterCount> CounterTypes{};
    std::array<QComboBox*, BonusCounterCount> CounterRatioBases{};
    std::array<std::array<QCheckBox*, BonusCounterCount>, 2> CombinedItems{};
    std::array<QComboBox*, 2> CombinedBases{};
    std::array<QDoubleSpinBox*, MachineSettingCount> Ratios{};
    std::array<QCheckBox*, MachineSettingCount> RatioEnables{};
    QTableView* ZoneView = nullptr;
    TMachineConfigZoneModel* ZoneModel = nullptr;
    QSpinBox* NewZoneStart = nullptr;
    QPushButton* ZoneAdd = nullptr;
    QPushButton* ZoneDelete = nullptr;
    QPushButton* ZoneReset = nullptr;
    std::array<QCheckBox*, BonusCounterCount> ZoneCounters{};

signals:
    // A bonus counter's caption or bonus type changed.
    void CountersChanged();

private:
    void UpdateZoneButtons();
};

// One signal type's pin, exclusions and OFF detection, shown on the basic and the expert view.
struct TMCE_PinRow {
    QComboBox* Pin = nullptr;
    std::array<QCheckBox*, 3> Except{}; // BIG, REG, ART; a type's own switch is hidden
    QComboBox* OffDetect = nullptr;     // expert view only
    QSpinBox* OffCount = nullptr;       // expert view only
};

// "信号検知PIN設定".
class TFPMCE_SignalDetectPage : public TFPMCE_Page {
    Q_OBJECT
public:
    explicit TFPMCE_SignalDetectPage(QWidget* Parent = nullptr);
    void SetFromSetting(const TXMLMachineConfigSetting& Setting) override;
    void WriteToSetting(TXMLMachineConfigSetting& Setting) const override;

    QCheckBox* UseExpert = nullptr;
    QStackedWidget* Views = nullptr;
    std::array<TMCE_PinRow, 3> BasicRows{};
    std::array<TMCE_PinRow, 3> ExpertRows{};
};

// "仮想信号(払出回数)": how the virtual signal turns on and off.
class TFPMCE_OptDetectPage : public TFPMCE_Page {
    Q_OBJECT
public:
    explicit TFPMCE_OptDetectPage(QWidget* Parent = nullptr);
    void SetFromSetting(const TXMLMachineConfigSetting& Setting) override;
    void WriteToSetting(TXMLMachineConfigSetting& Setting) const override;

    QCheckBox* UseOpt = nullptr;
    QComboBox* DetectType = nullptr;
    std::array<QCheckBox*, 3> Except{};
    QSpinBox* OnWindow = nullptr;
    QSpinBox* OnThreshold = nullptr;
    QSpinBox* OffWindow = nullptr;
    QSpinBox* OffThreshold = nullptr;
    TBonusOPTDetectSetting Kept; // the fields without a control, carried through
};

// "信号検知タイミング".
class TFPMCE_TimingPage : public TFPMCE_Page {
    Q_OBJECT
public:
    explicit TFPMCE_TimingPage(QWidget* Parent = nullptr);
    void SetFromSetting(const TXMLMachineConfigSetting& Setting) override;
    void WriteToSetting(TXMLMachineConfigSetting& Setting) const override;

    QCheckBox* UseTiming = nullptr;
    std::array<QSlider*, 7> Steps{}; // next game, then ON and OFF of BIG, REG, ART
    std::array<QLabel*, 7> StepValues{};
    QCheckBox* Recheck = nullptr;

private:
    void UpdateEnabled();
};

// The job switches that the signal pages and the games count matrix share.
enum TMCE_Job : int {
    mjCountTotal = 0,
    mjCountGames1,
    mjCountGames2,
    mjStartReset1,
    mjStartReset2,
    mjEndReset1,
    mjEndReset2,
    mjNotReached,
    mjJobCount,
};

// One signal type's page ("信号種別１(BIG)" ... and the virtual signal's).
class TFPMCE_SignalTypePage : public TFPMCE_Page {
    Q_OBJECT
public:
    TFPMCE_SignalTypePage(int SignalType, QWidget* Parent = nullptr);
    void SetFromSetting(const TXMLMachineConfigSetting& Setting) override;
    void WriteToSetting(TXMLMachineConfigSetting& Setting) const override;
    // Refreshes the counter names in the lists and next to the thresholds.
    void SetCounterDescriptions(const std::function<QString(int)>& Description);

    const int SignalType;
    QComboBox* Timing = nullptr; // hidden for the virtual signal
    QWidget* TimingOnBox = nullptr;
    QWidget* TimingCoinBox = nullptr;
    QComboBox* UpCounter = nullptr;
    QComboBox* BlinkType = nullptr;
    QComboBox* BlinkCount = nullptr;
    QComboBox* JudgedCoins = nullptr;
    std::array<QCheckBox*, BonusCounterCount> ThresholdEnables{};
    std::array<QSpinBox*, BonusCounterCount> Thresholds{};
    std::array<QLabel*, BonusCounterCount> ThresholdCounters{};
    QComboBox* DecidedBlinkCount = nullptr;
    std::array<QCheckBox*, mjJobCount> Jobs{}; // mjNotReached is null for the virtual signal
    QCheckBox* NoSeparator = nullptr;
    QCheckBox* ShowCoins = nullptr;
    QComboBox* ShowCoinType = nullptr;
    QComboBox* FixType = nullptr;
    QSpinBox* FixValue = nullptr;
    QComboBox* SinHandling = nullptr; // signal types 1 and 2 only

private:
    void UpdateTimingViews();
};

// "ゲーム数加算処理": the games counter jobs of all signal types in one grid, mirrored with the
// signal pages, and games counter 2 in normal play.
class TFPMCE_GamesCountPage : public TFPMCE_Page {
    Q_OBJECT
public:
    explicit TFPMCE_GamesCountPage(QWidget* Parent = nullptr);
    void SetFromSetting(const TXMLMachineConfigSetting& Setting) override;
    void WriteToSetting(TXMLMachineConfigSetting& Setting) const override;

    // Switches by signal type (0 to 3) and job; mjNotReached is null for the virtual signal.
    std::array<std::array<QCheckBox*, mjJobCount>, BonusSignalTypeCount> Jobs{};
    QCheckBox* NormalGames2 = nullptr;
};

// "ボーナス連荘枚数引継ぎ判断".
class TFPMCE_ChainPage : public TFPMCE_Page {
    Q_OBJECT
public:
    explicit TFPMCE_ChainPage(QWidget* Parent = nullptr);
    void SetFromSetting(const TXMLMachineConfigSetting& Setting) override;
    void WriteToSetting(TXMLMachineConfigSetting& Setting) const override;

    QCheckBox* UseChain = nullptr;
    std::array<QCheckBox*, 4> CountUp{};
    QSpinBox* ResetGames = nullptr;
};

// "追加読み込みファイル設定".
class TFPMCE_FilesPage : public TFPMCE_Page {
    Q_OBJECT
public:
    explicit TFPMCE_FilesPage(QWidget* Parent = nullptr);
    void SetFromSetting(const TXMLMachineConfigSetting& Setting) override;
    void WriteToSetting(TXMLMachineConfigSetting& Setting) const override;

    QLineEdit* LayoutFile = nullptr;
    QLineEdit* MemoFile = nullptr;
    QPushButton* LayoutBrowse = nullptr;
    QPushButton* MemoBrowse = nullptr;
};

// "クイックセットアップ".
class TFPMCE_QuickSetupPage : public TFPMCE_Page {
    Q_OBJECT
public:
    explicit TFPMCE_QuickSetupPage(QWidget* Parent = nullptr);
    void SetFromSetting(const TXMLMachineConfigSetting&) override {}
    void WriteToSetting(TXMLMachineConfigSetting&) const override {}

    QListWidget* Types = nullptr;
    QTextEdit* Description = nullptr;
    QPushButton* Apply = nullptr;
};

// One element row of the setting estimate page.
struct TMCE_EstimateRow {
    QLineEdit* Name = nullptr;
    QComboBox* Source = nullptr;   // sources 1 to 16 at positions 0 to 15; none selected for sesNone
    QComboBox* BaseType = nullptr; // TSettingEstimateBaseType
    std::array<QDoubleSpinBox*, SettingEstimateSettingCount> Denominators{};
};

// "設定推測": the setting estimation table. All rows exist; those past the element count are
// hidden, so lowering the count and raising it again brings the rows back as they were.
class TFPMCE_SettingEstimatePage : public TFPMCE_Page {
    Q_OBJECT
public:
    explicit TFPMCE_SettingEstimatePage(QWidget* Parent = nullptr);
    void SetFromSetting(const TXMLMachineConfigSetting& Setting) override;
    void WriteToSetting(TXMLMachineConfigSetting& Setting) const override;

    QSpinBox* ElementCount = nullptr;
    QTableWidget* Table = nullptr;
    std::array<TMCE_EstimateRow, SettingEstimateElementCapacity> Rows{};
    std::array<QDoubleSpinBox*, SettingEstimateSettingCount> PriorWeights{};

private:
    void UpdateRows();
};

// Keeps two controls showing the same value: a change on either sets the other.
void MirrorControls(QCheckBox* A, QCheckBox* B);
void MirrorControls(QComboBox* A, QComboBox* B);
