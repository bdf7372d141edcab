/*
 * Builds the editor pages for signal detection, the virtual signal, detection timing, each signal
 * type and the games count grid, and moves each page's values between its controls and a
 * TXMLMachineConfigSetting. Every page creates all its widgets in its constructor and keeps
 * pointers to them; SetFromSetting fills the controls from a record and WriteToSetting copies them
 * back into the same fields. Controls that show one value on two pages are tied together with
 * MirrorControls, so a page may read or write only one side of a pair. Visibility and enabled
 * states follow other controls through signal connections, and the Set methods also set those
 * states directly.
 */
#include "machineconfig/machineconfigtables.h"
#include "machineconfig/ui/machineconfigeditorcontrols.h"
#include "machineconfig/ui/machineconfigeditorpages.h"
#include "machineconfig/ui/machineconfigeditortexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Texts = MachineConfigEditorTexts;
namespace Range = MachineConfigEditorRange;
using namespace MachineConfigEditorControls;

namespace {

const std::array<QString, 3> SignalTypeNames{Texts::SignalTypeName1, Texts::SignalTypeName2,
                                             Texts::SignalTypeName3};
const std::array<QString, 3> ExceptTexts{Texts::ExceptBIG, Texts::ExceptREG, Texts::ExceptART};

// Creates a spin box limited to [Min, Max]; values set later outside this range are clamped by
// QSpinBox.
QSpinBox* NumberBox(std::int32_t Min, std::int32_t Max, QWidget* Parent) {
    auto* box = new QSpinBox(Parent);
    box->setRange(Min, Max);
    return box;
}

// Picks the exclusion flag by index: 0 gives BIG, 1 gives REG and any other value gives ART,
// matching the order of ExceptTexts and of TMCE_PinRow::Except.
bool& ExceptField(TBonusPinSetting& P, std::size_t Which) {
    return Which == 0   ? P.Except_BonusPinSignalBIG
           : Which == 1 ? P.Except_BonusPinSignalREG
                        : P.Except_BonusPinSignalART;
}
// Read-only twin of the function above, with the same index rule, for use on a const record.
bool ExceptField(const TBonusPinSetting& P, std::size_t Which) {
    return Which == 0   ? P.Except_BonusPinSignalBIG
           : Which == 1 ? P.Except_BonusPinSignalREG
                        : P.Except_BonusPinSignalART;
}

// The job switches of one signal type, by TMCE_Job.
bool* JobField(TBonusPinSetting& P, int Job) {
    // Any job outside 0 to mjJobCount - 1 gives null; every loop in this file passes only indices
    // in that range, so the pointer it dereferences is never null.
    switch (Job) {
    case mjCountTotal:
        return &P.Job_InBonus_CountUpTotalGames;
    case mjCountGames1:
        return &P.Job_InBonus_CountUpNowGames1st;
    case mjCountGames2:
        return &P.Job_InBonus_CountUpNowGames2nd;
    case mjStartReset1:
        return &P.Job_BonusStart_ResetNowGames1st;
    case mjStartReset2:
        return &P.Job_BonusStart_ResetNowGames2nd;
    case mjEndReset1:
        return &P.Job_BonusEnd_ResetNowGames1st;
    case mjEndReset2:
        return &P.Job_BonusEnd_ResetNowGames2nd;
    case mjNotReached:
        return &P.Job_BonusEnd_CheckPayoutCount_NotReached_NoReset;
    default:
        return nullptr;
    }
}

// One view of the pin settings: a row per signal type.
QWidget* PinView(std::array<TMCE_PinRow, 3>& Rows, bool Expert, QWidget* Parent) {
    // Each row's group box takes its title from SignalTypeNames by position, so Rows[0] to Rows[2]
    // correspond to signal types 1 to 3.
    auto* view = new QWidget(Parent);
    auto* layout = new QVBoxLayout(view);
    for (std::size_t t = 0; t < Rows.size(); ++t) {
        auto* box = new QGroupBox(SignalTypeNames[t], view);
        auto* form = new QFormLayout(box);
        TMCE_PinRow& row = Rows[t];
        row.Pin = ChoiceBox(UsePinTexts, box);
        form->addRow(Texts::LabelPin, row.Pin);
        auto* excepts = new QHBoxLayout;
        for (std::size_t e = 0; e < row.Except.size(); ++e) {
            row.Except[e] = new QCheckBox(ExceptTexts[e], box);
            // A signal type cannot exclude itself, so row t hides its own switch; for example, the
            // row at position 0 hides the BIG exclusion and shows REG and ART.
            row.Except[e]->setVisible(e != t);
            excepts->addWidget(row.Except[e]);
        }
        excepts->addStretch();
        form->addRow(Texts::LabelExcept, excepts);
        // Only the expert view gets OffDetect and OffCount; in the basic rows these pointers stay
        // null, so code that reads them must use the expert rows.
        if (Expert) {
            row.OffDetect = ChoiceBox(SignalOFFDetectTypeTexts, box);
            row.OffCount = NumberBox(Range::OffCheckCountMin, Range::OffCheckCountMax, box);
            form->addRow(Texts::LabelOffDetect, row.OffDetect);
            form->addRow(Texts::LabelOffCount, row.OffCount);
            QSpinBox* count = row.OffCount;
            // The count row is shown only while the OFF detection type is sodGamesStartSignalOFF;
            // choosing any other type hides it again.
            QObject::connect(row.OffDetect, &QComboBox::currentIndexChanged, count, [count, form](int index) {
                form->setRowVisible(count, index == sodGamesStartSignalOFF);
            });
            // Starts hidden; it appears only when a later selection of sodGamesStartSignalOFF
            // changes the index and fires the connection above.
            form->setRowVisible(count, false);
        }
        layout->addWidget(box);
    }
    layout->addStretch();
    return view;
}

} // namespace

void MirrorControls(QCheckBox* A, QCheckBox* B) {
    // setChecked with the value a box already has emits nothing, so the pair settles at once.
    QObject::connect(A, &QCheckBox::toggled, B, &QCheckBox::setChecked);
    QObject::connect(B, &QCheckBox::toggled, A, &QCheckBox::setChecked);
}

// Same pattern as the check box pair: setCurrentIndex with the index already selected emits
// nothing, so the loop stops after one step. Values are matched by position, so both boxes need
// their items in the same order.
void MirrorControls(QComboBox* A, QComboBox* B) {
    QObject::connect(A, &QComboBox::currentIndexChanged, B, &QComboBox::setCurrentIndex);
    QObject::connect(B, &QComboBox::currentIndexChanged, A, &QComboBox::setCurrentIndex);
}

// The stacked widget holds the basic view at index 0 and the expert view at index 1; the check box
// toggle and SetFromSetting both depend on this order.
TFPMCE_SignalDetectPage::TFPMCE_SignalDetectPage(QWidget* Parent) : TFPMCE_Page(Parent) {
    auto* layout = new QVBoxLayout(this);
    UseExpert = new QCheckBox(Texts::ExpertSwitch, this);
    layout->addWidget(UseExpert);
    Views = new QStackedWidget(this);
    auto* basic = new QGroupBox(Texts::BasicView, Views);
    (new QVBoxLayout(basic))->addWidget(PinView(BasicRows, false, basic));
    auto* expert = new QGroupBox(Texts::ExpertView, Views);
    (new QVBoxLayout(expert))->addWidget(PinView(ExpertRows, true, expert));
    Views->addWidget(basic);
    Views->addWidget(expert);
    layout->addWidget(Views);
    // Pins and exclusions are mirrored between the two views, so reading or writing either set of
    // rows also reaches the other. This is why SetFromSetting and WriteToSetting use only
    // ExpertRows.
    for (std::size_t t = 0; t < BasicRows.size(); ++t) {
        MirrorControls(BasicRows[t].Pin, ExpertRows[t].Pin);
        for (std::size_t e = 0; e < 3; ++e)
            MirrorControls(BasicRows[t].Except[e], ExpertRows[t].Except[e]);
    }
    // Switches the visible view when the check box changes; SetFromSetting also sets the index
    // directly because toggled fires only when the state actually changes.
    connect(UseExpert, &QCheckBox::toggled, Views, [this](bool on) { Views->setCurrentIndex(on ? 1 : 0); });
}

// Fills only the expert rows; the mirror connections pass pin and exclusion values on to the basic
// rows, and OFF detection exists only in the expert rows.
void TFPMCE_SignalDetectPage::SetFromSetting(const TXMLMachineConfigSetting& S) {
    UseExpert->setChecked(S.BonusPinUseExpertMode);
    Views->setCurrentIndex(S.BonusPinUseExpertMode ? 1 : 0);
    // BonusPinSetting positions 0 to 2 correspond to the three signal types shown here; the
    // virtual signal's entry is not edited on this page.
    for (std::size_t t = 0; t < ExpertRows.size(); ++t) {
        const TBonusPinSetting& p = S.BonusPinSetting[t];
        SelectIndex(ExpertRows[t].Pin, p.UsePinIndex);
        for (std::size_t e = 0; e < 3; ++e)
            ExpertRows[t].Except[e]->setChecked(ExceptField(p, e));
        SelectIndex(ExpertRows[t].OffDetect, p.ExpertMode_SignalOFF_DetectTypeIndex);
        ExpertRows[t].OffCount->setValue(p.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount);
    }
}

// Reads the expert rows, which always match the basic rows through the mirrors, so the result is
// the same whichever view is shown.
void TFPMCE_SignalDetectPage::WriteToSetting(TXMLMachineConfigSetting& S) const {
    S.BonusPinUseExpertMode = UseExpert->isChecked();
    for (std::size_t t = 0; t < ExpertRows.size(); ++t) {
        TBonusPinSetting& p = S.BonusPinSetting[t];
        p.UsePinIndex = ExpertRows[t].Pin->currentIndex();
        for (std::size_t e = 0; e < 3; ++e)
            ExceptField(p, e) = ExpertRows[t].Except[e]->isChecked();
        p.ExpertMode_SignalOFF_DetectTypeIndex = ExpertRows[t].OffDetect->currentIndex();
        p.ExpertMode_SignalOFF_Type_GamesStartSignalOFF_CheckCount = ExpertRows[t].OffCount->value();
    }
}

// The enable switch, detection type and exclusions sit above two groups. The ON and OFF groups
// share the window range, while each uses its own threshold range.
TFPMCE_OptDetectPage::TFPMCE_OptDetectPage(QWidget* Parent) : TFPMCE_Page(Parent) {
    auto* layout = new QVBoxLayout(this);
    UseOpt = new QCheckBox(Texts::OptUse, this);
    layout->addWidget(UseOpt);
    auto* form = new QFormLayout;
    DetectType = ChoiceBox(OPTDetectTypeTexts, this);
    form->addRow(Texts::OptDetectType, DetectType);
    auto* excepts = new QHBoxLayout;
    for (std::size_t e = 0; e < Except.size(); ++e) {
        Except[e] = new QCheckBox(ExceptTexts[e], this);
        excepts->addWidget(Except[e]);
    }
    form->addRow(Texts::OptExcept, excepts);
    layout->addLayout(form);
    auto* on = new QGroupBox(Texts::OptOnGroup, this);
    auto* onForm = new QFormLayout(on);
    OnWindow = NumberBox(Range::OptWindowMin, Range::OptWindowMax, on);
    OnThreshold = NumberBox(Range::OptOnThresholdMin, Range::OptOnThresholdMax, on);
    onForm->addRow(Texts::OptWindow, OnWindow);
    onForm->addRow(Texts::OptThreshold, OnThreshold);
    auto* off = new QGroupBox(Texts::OptOffGroup, this);
    auto* offForm = new QFormLayout(off);
    OffWindow = NumberBox(Range::OptWindowMin, Range::OptWindowMax, off);
    OffThreshold = NumberBox(Range::OptOffThresholdMin, Range::OptOffThresholdMax, off);
    offForm->addRow(Texts::OptWindow, OffWindow);
    offForm->addRow(Texts::OptThreshold, OffThreshold);
    layout->addWidget(on);
    layout->addWidget(off);
    layout->addStretch();
}

// Stores the whole record in Kept before filling the controls, so that WriteToSetting can return
// the fields that have no control unchanged.
void TFPMCE_OptDetectPage::SetFromSetting(const TXMLMachineConfigSetting& S) {
    const TBonusOPTDetectSetting& o = S.BonusPinOPTDetectSetting;
    // Kept is replaced each time this is called; if it were not, WriteToSetting would restore
    // values from an earlier record.
    Kept = o;
    UseOpt->setChecked(S.BonusPinUseOPTDetect);
    SelectIndex(DetectType, o.SignalON_DetectType);
    Except[0]->setChecked(o.DetectExceptPIN_BIG);
    Except[1]->setChecked(o.DetectExceptPIN_REG);
    Except[2]->setChecked(o.DetectExceptPIN_ART);
    OnWindow->setValue(o.SignalON_CheckGamesLength);
    OnThreshold->setValue(o.SignalON_ThresholdCount);
    OffWindow->setValue(o.SignalOFF_CheckGamesLength);
    OffThreshold->setValue(o.SignalOFF_ThresholdCount);
}

// Restores the full stored copy first, then overwrites only the fields that have controls; the
// order matters, because assigning Kept last would discard the user's edits.
void TFPMCE_OptDetectPage::WriteToSetting(TXMLMachineConfigSetting& S) const {
    TBonusOPTDetectSetting& o = S.BonusPinOPTDetectSetting;
    o = Kept;
    S.BonusPinUseOPTDetect = UseOpt->isChecked();
    o.SignalON_DetectType = DetectType->currentIndex();
    o.DetectExceptPIN_BIG = Except[0]->isChecked();
    o.DetectExceptPIN_REG = Except[1]->isChecked();
    o.DetectExceptPIN_ART = Except[2]->isChecked();
    o.SignalON_CheckGamesLength = OnWindow->value();
    o.SignalON_ThresholdCount = OnThreshold->value();
    o.SignalOFF_CheckGamesLength = OffWindow->value();
    o.SignalOFF_ThresholdCount = OffThreshold->value();
}

// Seven sliders in a grid, one row each: label, slider and a number label that follows the slider.
// The order is next game, then ON and OFF for BIG, REG and ART, and the three Set and Write arrays
// below use the same order.
TFPMCE_TimingPage::TFPMCE_TimingPage(QWidget* Parent) : TFPMCE_Page(Parent) {
    auto* layout = new QVBoxLayout(this);
    UseTiming = new QCheckBox(Texts::TimingUse, this);
    layout->addWidget(UseTiming);
    auto* grid = new QGridLayout;
    const std::array<QString, 7> labels{
        Texts::TimingGamesStart,
        Texts::TimingOn.arg(Texts::SignalShortBIG),
        Texts::TimingOff.arg(Texts::SignalShortBIG),
        Texts::TimingOn.arg(Texts::SignalShortREG),
        Texts::TimingOff.arg(Texts::SignalShortREG),
        Texts::TimingOn.arg(Texts::SignalShortART),
        Texts::TimingOff.arg(Texts::SignalShortART),
    };
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        Steps[i] = new QSlider(Qt::Horizontal, this);
        Steps[i]->setRange(Range::DelayStepMin, Range::DelayStepMax);
        Steps[i]->setTickPosition(QSlider::TicksBelow);
        // Starts as "0"; SetFromSetting and the valueChanged connection keep it updated from then
        // on.
        StepValues[i] = new QLabel(QStringLiteral("0"), this);
        grid->addWidget(new QLabel(labels[i], this), static_cast<int>(i), 0);
        grid->addWidget(Steps[i], static_cast<int>(i), 1);
        grid->addWidget(StepValues[i], static_cast<int>(i), 2);
        QLabel* value = StepValues[i];
        connect(Steps[i], &QSlider::valueChanged, value, [value](int v) { value->setNum(v); });
    }
    layout->addLayout(grid);
    Recheck = new QCheckBox(Texts::TimingRecheck, this);
    layout->addWidget(Recheck);
    layout->addStretch();
    // The sliders and the recheck switch can be used only while timing detection is on; the call
    // after this sets the starting state before any record has been loaded.
    connect(UseTiming, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    UpdateEnabled();
}

void TFPMCE_TimingPage::UpdateEnabled() {
    for (QSlider* step : Steps)
        step->setEnabled(UseTiming->isChecked());
    Recheck->setEnabled(UseTiming->isChecked());
}

// The steps array must keep the same order as the slider labels in the constructor, or values
// would land on the wrong rows.
void TFPMCE_TimingPage::SetFromSetting(const TXMLMachineConfigSetting& S) {
    const TSignalDetectTimingSetting& d = S.SignalDetectTimingSetting;
    UseTiming->setChecked(d.UseSignalDetectTimingSetting);
    const std::array<std::int32_t, 7> steps{d.GamesStartDetect_DetectIndex, d.SignalBIG_ON_DetectIndex,
                                            d.SignalBIG_OFF_DetectIndex,    d.SignalREG_ON_DetectIndex,
                                            d.SignalREG_OFF_DetectIndex,    d.SignalART_ON_DetectIndex,
                                            d.SignalART_OFF_DetectIndex};
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        Steps[i]->setValue(steps[i]);
        // The label is set from the slider's own value rather than from the record. This way it
        // shows the clamped value when the record is outside DelayStepMin to DelayStepMax, and it
        // is also updated when setValue emits nothing because the value did not change.
        StepValues[i]->setNum(Steps[i]->value());
    }
    Recheck->setChecked(d.SignalReCheckAfterBonus_Enabled);
    // Called directly because setChecked with the current state emits no toggled signal, and the
    // enabled state must still follow the loaded switch.
    UpdateEnabled();
}

void TFPMCE_TimingPage::WriteToSetting(TXMLMachineConfigSetting& S) const {
    TSignalDetectTimingSetting& d = S.SignalDetectTimingSetting;
    d.UseSignalDetectTimingSetting = UseTiming->isChecked();
    // Pointers into the record, in the same order as the sliders, so each slider value goes back
    // to the field it was read from.
    std::array<std::int32_t*, 7> steps{&d.GamesStartDetect_DetectIndex, &d.SignalBIG_ON_DetectIndex,
                                       &d.SignalBIG_OFF_DetectIndex,    &d.SignalREG_ON_DetectIndex,
                                       &d.SignalREG_OFF_DetectIndex,    &d.SignalART_ON_DetectIndex,
                                       &d.SignalART_OFF_DetectIndex};
    for (std::size_t i = 0; i < Steps.size(); ++i)
        *steps[i] = Steps[i]->value();
    d.SignalReCheckAfterBonus_Enabled = Recheck->isChecked();
}

// SignalType is both the index into BonusPinSetting and the choice of layout: the virtual signal
// (bstSignalOPT) hides the timing choice and has no not-reached switch.
TFPMCE_SignalTypePage::TFPMCE_SignalTypePage(int Type, QWidget* Parent)
    : TFPMCE_Page(Parent), SignalType(Type) {
    const bool opt = SignalType == bstSignalOPT;
    auto* layout = new QVBoxLayout(this);

    auto* counting = new QGroupBox(Texts::GroupCounting, this);
    auto* countingLayout = new QVBoxLayout(counting);
    Timing = ChoiceBox(CounterUpTimingTexts, counting);
    // With the timing choice hidden for the virtual signal, UpdateTimingViews always shows the
    // signal-ON box for that page.
    Timing->setVisible(!opt);
    countingLayout->addWidget(Timing);
    TimingOnBox = new QWidget(counting);
    auto* onForm = new QFormLayout(TimingOnBox);
    // Created with no items; SetCounterDescriptions fills it, so the list stays empty until that
    // method is first called.
    UpCounter = new QComboBox(TimingOnBox);
    BlinkType = ChoiceBox(CounterBlinkTypeTexts, TimingOnBox);
    BlinkCount = ChoiceBox(CounterBlinkCountTexts, TimingOnBox);
    onForm->addRow(Texts::LabelUpCounter, UpCounter);
    onForm->addRow(Texts::LabelBlinkType, BlinkType);
    onForm->addRow(Texts::LabelBlinkCount, BlinkCount);
    countingLayout->addWidget(TimingOnBox);
    TimingCoinBox = new QWidget(counting);
    auto* coinGrid = new QGridLayout(TimingCoinBox);
    JudgedCoins = ChoiceBox(PayoutCheckAfterCheckTexts, TimingCoinBox);
    coinGrid->addWidget(new QLabel(Texts::LabelJudgedCoins, TimingCoinBox), 0, 0);
    coinGrid->addWidget(JudgedCoins, 0, 1, 1, 3);
    // Each bonus counter gets grid row k + 1 below the judged-coins row, laid out as enable
    // switch, counter name, threshold and unit.
    for (int k = 0; k < BonusCounterCount; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        ThresholdEnables[ki] = new QCheckBox(TimingCoinBox);
        Thresholds[ki] = NumberBox(Range::ThresholdMin, Range::ThresholdMax, TimingCoinBox);
        ThresholdCounters[ki] = new QLabel(TimingCoinBox);
        coinGrid->addWidget(ThresholdEnables[ki], k + 1, 0);
        coinGrid->addWidget(ThresholdCounters[ki], k + 1, 1);
        coinGrid->addWidget(Thresholds[ki], k + 1, 2);
        coinGrid->addWidget(new QLabel(Texts::LabelThresholdUnit, TimingCoinBox), k + 1, 3);
    }
    DecidedBlinkCount = ChoiceBox(CounterBlinkCountTexts, TimingCoinBox);
    // Placed on the row after the last counter, BonusCounterCount + 1.
    coinGrid->addWidget(new QLabel(Texts::LabelDecidedBlink, TimingCoinBox), BonusCounterCount + 1, 0, 1, 2);
    coinGrid->addWidget(DecidedBlinkCount, BonusCounterCount + 1, 2, 1, 2);
    countingLayout->addWidget(TimingCoinBox);
    layout->addWidget(counting);

    auto* onJobs = new QGroupBox(Texts::GroupOnJobs, this);
    auto* onLayout = new QGridLayout(onJobs);
    // Jobs is filled across three group boxes: start jobs here, in-bonus counting below and end
    // jobs last, each at its TMCE_Job position, so that the loops in Set and Write reach every
    // switch.
    Jobs[mjStartReset1] = new QCheckBox(Texts::JobResetGames1, onJobs);
    Jobs[mjStartReset2] = new QCheckBox(Texts::JobResetGames2, onJobs);
    NoSeparator = new QCheckBox(Texts::JobNoSeparator, onJobs);
    ShowCoins = new QCheckBox(Texts::JobShowCoins, onJobs);
    ShowCoinType = ChoiceBox(ShowCoinCountTexts, onJobs);
    FixType = ChoiceBox(GetCoinsFixTypeTexts, onJobs);
    FixValue = NumberBox(Range::FixValueMin, Range::FixValueMax, onJobs);
    onLayout->addWidget(Jobs[mjStartReset1], 0, 0);
    onLayout->addWidget(Jobs[mjStartReset2], 0, 1);
    onLayout->addWidget(NoSeparator, 1, 0, 1, 2);
    onLayout->addWidget(ShowCoins, 2, 0);
    onLayout->addWidget(ShowCoinType, 2, 1);
    onLayout->addWidget(new QLabel(Texts::LabelCoinFix, onJobs), 3, 0);
    auto* fix = new QHBoxLayout;
    fix->addWidget(FixType);
    fix->addWidget(FixValue);
    onLayout->addLayout(fix, 3, 1);
    layout->addWidget(onJobs);

    auto* inJobs = new QGroupBox(Texts::GroupInJobs, this);
    auto* inLayout = new QHBoxLayout(inJobs);
    Jobs[mjCountTotal] = new QCheckBox(Texts::JobCountTotal, inJobs);
    Jobs[mjCountGames1] = new QCheckBox(Texts::JobCountGames1, inJobs);
    Jobs[mjCountGames2] = new QCheckBox(Texts::JobCountGames2, inJobs);
    for (int j : {mjCountTotal, mjCountGames1, mjCountGames2})
        inLayout->addWidget(Jobs[static_cast<std::size_t>(j)]);
    layout->addWidget(inJobs);

    auto* endJobs = new QGroupBox(Texts::GroupEndJobs, this);
    auto* endLayout = new QGridLayout(endJobs);
    Jobs[mjEndReset1] = new QCheckBox(Texts::JobResetGames1, endJobs);
    Jobs[mjEndReset2] = new QCheckBox(Texts::JobResetGames2, endJobs);
    endLayout->addWidget(Jobs[mjEndReset1], 0, 0);
    endLayout->addWidget(Jobs[mjEndReset2], 0, 1);
    // The not-reached switch exists only for the real signal types; for the virtual signal
    // Jobs[mjNotReached] stays null, and every loop over Jobs skips it.
    if (!opt) {
        Jobs[mjNotReached] = new QCheckBox(Texts::JobNotReached, endJobs);
        endLayout->addWidget(Jobs[mjNotReached], 1, 0, 1, 2);
    }
    // SinHandling stays null for every other type, and both Set and Write check for that.
    if (SignalType == bstSignalType1 || SignalType == bstSignalType2) {
        SinHandling = ChoiceBox(BonusSINProcessingMethodTexts, endJobs);
        endLayout->addWidget(new QLabel(Texts::LabelSinHandling, endJobs), 2, 0);
        endLayout->addWidget(SinHandling, 2, 1);
    }
    layout->addWidget(endJobs);
    layout->addStretch();

    // These connections keep dependent controls in step with user edits, and the call below sets
    // the starting layout.
    connect(Timing, &QComboBox::currentIndexChanged, this, [this] { UpdateTimingViews(); });
    // The fixed value can be edited only when the fix type is gcfAddFixValue.
    connect(FixType, &QComboBox::currentIndexChanged, FixValue,
            [this](int index) { FixValue->setEnabled(index == gcfAddFixValue); });
    connect(ShowCoins, &QCheckBox::toggled, ShowCoinType, &QComboBox::setEnabled);
    UpdateTimingViews();
}

// Timing index 1 switches to the payout-count view with thresholds; any other index, or the
// virtual signal, shows the signal-ON counter, blink type and blink count.
void TFPMCE_SignalTypePage::UpdateTimingViews() {
    const bool coins = SignalType != bstSignalOPT && Timing->currentIndex() == 1;
    TimingOnBox->setVisible(!coins);
    TimingCoinBox->setVisible(coins);
}

// Can be called again when counter captions change. It keeps the current counter choice by index
// across the rebuild.
void TFPMCE_SignalTypePage::SetCounterDescriptions(const std::function<QString(int)>& Description) {
    const int selected = UpCounter->currentIndex();
    // Blocks signals while the list is cleared and refilled, so the brief empty state is not
    // reported as a selection change.
    const QSignalBlocker block(UpCounter);
    UpCounter->clear();
    for (int k = 0; k < BonusCounterCount; ++k) {
        UpCounter->addItem(Description(k));
        ThresholdCounters[static_cast<std::size_t>(k)]->setText(Description(k));
    }
    // Restores the earlier position; if nothing was selected before (-1), nothing is selected
    // afterwards.
    UpCounter->setCurrentIndex(selected);
}

// Reads the record entry at SignalType, the same entry WriteToSetting writes.
void TFPMCE_SignalTypePage::SetFromSetting(const TXMLMachineConfigSetting& S) {
    const TBonusPinSetting& p = S.BonusPinSetting[static_cast<std::size_t>(SignalType)];
    SelectIndex(Timing, static_cast<int>(p.CounterUpTiming_TypeIndex));
    SelectIndex(UpCounter, p.CounterUp_SignalOn_UpCounterIndex);
    SelectIndex(BlinkType, p.CounterUp_SignalOn_CounterBlinkTypeIndex);
    SelectIndex(BlinkCount, p.CounterUp_SignalOn_CounterBlinkCount);
    SelectIndex(JudgedCoins, static_cast<int>(p.CounterUp_PayoutCheck_AfterCheckType));
    for (std::size_t k = 0; k < Thresholds.size(); ++k) {
        ThresholdEnables[k]->setChecked(p.CounterUp_PayoutCount[k].ThresholdEnable);
        Thresholds[k]->setValue(p.CounterUp_PayoutCount[k].ThresholdValue);
    }
    SelectIndex(DecidedBlinkCount, p.CounterUp_PayoutCount_CounterBlinkCount);
    // JobField takes a non-const record, so the job flags are read through a local copy of the
    // const entry.
    TBonusPinSetting copy = p;
    for (int j = 0; j < mjJobCount; ++j)
        if (QCheckBox* box = Jobs[static_cast<std::size_t>(j)])
            box->setChecked(*JobField(copy, j));
    NoSeparator->setChecked(p.Job_BonusStart_DisabledSlumpGraphSeparator);
    ShowCoins->setChecked(p.Job_BonusStart_ShowGetCoinsInBonus);
    // Set directly as well as through the toggled connection, because setChecked emits nothing
    // when the state does not change.
    ShowCoinType->setEnabled(p.Job_BonusStart_ShowGetCoinsInBonus);
    SelectIndex(ShowCoinType, static_cast<int>(p.Job_BonusStart_ShowCoinCountType));
    SelectIndex(FixType, p.Job_BonusStart_GetCoinsFix_FixType);
    FixValue->setValue(p.Job_BonusStart_GetCoinsFix_FixValue);
    // Same reason as above: the currentIndexChanged connection does not fire when the loaded fix
    // type equals the current index.
    FixValue->setEnabled(p.Job_BonusStart_GetCoinsFix_FixType == gcfAddFixValue);
    if (SinHandling)
        SelectIndex(SinHandling, p.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType);
    // Called after the timing index is selected so that the visible box matches the loaded record
    // even if no signal fired.
    UpdateTimingViews();
}

void TFPMCE_SignalTypePage::WriteToSetting(TXMLMachineConfigSetting& S) const {
    TBonusPinSetting& p = S.BonusPinSetting[static_cast<std::size_t>(SignalType)];
    // std::max turns an empty selection (-1) into 0 before the cast, so the enum never receives
    // -1; the same applies to the judged-coins and show-coin types below.
    p.CounterUpTiming_TypeIndex = static_cast<TCounterUpTimingType>(std::max(0, Timing->currentIndex()));
    p.CounterUp_SignalOn_UpCounterIndex = UpCounter->currentIndex();
    p.CounterUp_SignalOn_CounterBlinkTypeIndex = BlinkType->currentIndex();
    p.CounterUp_SignalOn_CounterBlinkCount = BlinkCount->currentIndex();
    p.CounterUp_PayoutCheck_AfterCheckType =
        static_cast<TPayoutCheckAfterCheckType>(std::max(0, JudgedCoins->currentIndex()));
    for (std::size_t k = 0; k < Thresholds.size(); ++k)
        p.CounterUp_PayoutCount[k] = {Thresholds[k]->value(), ThresholdEnables[k]->isChecked()};
    p.CounterUp_PayoutCount_CounterBlinkCount = DecidedBlinkCount->currentIndex();
    // Skips the null not-reached slot of the virtual signal, leaving that field in the record as
    // it was.
    for (int j = 0; j < mjJobCount; ++j)
        if (const QCheckBox* box = Jobs[static_cast<std::size_t>(j)])
            *JobField(p, j) = box->isChecked();
    p.Job_BonusStart_DisabledSlumpGraphSeparator = NoSeparator->isChecked();
    p.Job_BonusStart_ShowGetCoinsInBonus = ShowCoins->isChecked();
    p.Job_BonusStart_ShowCoinCountType =
        static_cast<TShowCoinCountType>(std::max(0, ShowCoinType->currentIndex()));
    p.Job_BonusStart_GetCoinsFix_FixType = FixType->currentIndex();
    p.Job_BonusStart_GetCoinsFix_FixValue = FixValue->value();
    if (SinHandling)
        p.Job_BonusEnd_PayoutCount_BonusSIN_ProcessingMethodType = SinHandling->currentIndex();
}

// Grid column 0 holds the job names, column 1 normal play and column t + 2 signal type t; header
// labels therefore start at column 1. Row j + 1 holds job j.
TFPMCE_GamesCountPage::TFPMCE_GamesCountPage(QWidget* Parent) : TFPMCE_Page(Parent) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const std::array<QString, 5> columns{Texts::MatrixNormal, Texts::MatrixSignal1, Texts::MatrixSignal2,
                                         Texts::MatrixSignal3, Texts::MatrixOpt};
    const std::array<QString, mjJobCount> rows{Texts::MatrixCountTotal,  Texts::MatrixCountGames1,
                                               Texts::MatrixCountGames2, Texts::MatrixStartReset1,
                                               Texts::MatrixStartReset2, Texts::MatrixEndReset1,
                                               Texts::MatrixEndReset2,   Texts::MatrixNotReached};
    for (std::size_t c = 0; c < columns.size(); ++c)
        grid->addWidget(new QLabel(columns[c], this), 0, static_cast<int>(c) + 1, Qt::AlignCenter);
    for (int j = 0; j < mjJobCount; ++j) {
        grid->addWidget(new QLabel(rows[static_cast<std::size_t>(j)], this), j + 1, 0);
        for (int t = 0; t < BonusSignalTypeCount; ++t) {
            // The virtual signal has no not-reached job, so that cell stays empty and its Jobs
            // entry remains null.
            if (t == bstSignalOPT && j == mjNotReached)
                continue;
            auto* box = new QCheckBox(this);
            Jobs[static_cast<std::size_t>(t)][static_cast<std::size_t>(j)] = box;
            grid->addWidget(box, j + 1, t + 2, Qt::AlignCenter);
        }
    }
    // In normal play total games and games counter 1 always count; only games counter 2 is a choice.
    for (int j : {mjCountTotal, mjCountGames1}) {
        // Permanently checked and disabled markers, not stored in Jobs; they are never read or
        // written.
        auto* fixed = new QCheckBox(this);
        fixed->setChecked(true);
        fixed->setEnabled(false);
        grid->addWidget(fixed, j + 1, 1, Qt::AlignCenter);
    }
    NormalGames2 = new QCheckBox(this);
    grid->addWidget(NormalGames2, mjCountGames2 + 1, 1, Qt::AlignCenter);
    layout->addLayout(grid);
    layout->addStretch();
}

// Reads the same flags as the signal pages, through a copy because JobField needs a non-const
// record.
void TFPMCE_GamesCountPage::SetFromSetting(const TXMLMachineConfigSetting& S) {
    for (std::size_t t = 0; t < Jobs.size(); ++t) {
        TBonusPinSetting copy = S.BonusPinSetting[t];
        for (int j = 0; j < mjJobCount; ++j)
            if (QCheckBox* box = Jobs[t][static_cast<std::size_t>(j)])
                box->setChecked(*JobField(copy, j));
    }
    NormalGames2->setChecked(S.GamesCountAdd_Normal_NowGames2nd);
}

void TFPMCE_GamesCountPage::WriteToSetting(TXMLMachineConfigSetting& S) const {
    // The job switches are the signal pages' mirrors; those pages write them.
    S.GamesCountAdd_Normal_NowGames2nd = NormalGames2->isChecked();
}
