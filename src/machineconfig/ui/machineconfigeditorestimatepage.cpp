/*
 * Builds the setting-estimate page: a fixed table of element rows made of cell widgets, of which
 * only the first ElementCount show, plus a prior weight per setting. SetFromSetting fills every
 * row and sets the count last; WriteToSetting builds a fresh table from the shown rows only.
 * Source boxes list bonus counters, combined ratios and sub counters in enum order, so a list
 * position and a source convert by an offset from sesBonusCounter1. A denominator box at its floor
 * stands for no denominator.
 */
#include "machineconfig/ui/machineconfigeditorcontrols.h"
#include "machineconfig/ui/machineconfigeditorpages.h"
#include "machineconfig/ui/machineconfigeditortexts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Texts = MachineConfigEditorTexts;

namespace {

// The lowest value of a denominator box stands for "no denominator": an element with it is never
// used, and it is saved as the missing value so that the file says so too.
constexpr double DenominatorFloor = 1.0;
// Upper bounds of the denominator and prior weight boxes, both shown with Decimals places.
constexpr double DenominatorCeiling = 99999.99;
constexpr double PriorWeightCeiling = 9999.99;
constexpr int Decimals = 2;

// Fixed columns of the element table; the denominator columns start at ecFirstSetting, one for
// each setting.
enum TEstimateColumn : int { ecName = 0, ecSource, ecBaseType, ecFirstSetting };

// Source labels in enum order: the bonus counters, then the combined ratios, then the sub counters
// through sesLast. List position p stands for source sesBonusCounter1 + p, the conversion
// SetFromSetting and WriteToSetting use.
QStringList SourceTexts() {
    QStringList texts;
    for (int i = 1; i <= sesCombinedRatio1 - sesBonusCounter1; ++i)
        texts << Texts::EstimateBonusCounter.arg(i);
    for (int i = 1; i <= sesSubCounter1 - sesCombinedRatio1; ++i)
        texts << Texts::EstimateCombinedRatio.arg(i);
    for (int i = 1; i <= sesLast - sesSubCounter1 + 1; ++i)
        texts << Texts::EstimateSubCounter.arg(i);
    return texts;
}

// A denominator cell: at its minimum, the floor, the box shows the no-denominator text in place of
// a number.
QDoubleSpinBox* DenominatorBox(QWidget* Parent) {
    auto* box = new QDoubleSpinBox(Parent);
    box->setDecimals(Decimals);
    box->setRange(DenominatorFloor, DenominatorCeiling);
    box->setSpecialValueText(Texts::EstimateNoDenominator);
    box->setFrame(false);
    return box;
}

} // namespace

TFPMCE_SettingEstimatePage::TFPMCE_SettingEstimatePage(QWidget* Parent) : TFPMCE_Page(Parent) {
    auto* layout = new QVBoxLayout(this);
    auto* countRow = new QHBoxLayout;
    ElementCount = new QSpinBox(this);
    // A count of 0 hides every row.
    ElementCount->setRange(0, SettingEstimateElementCapacity);
    countRow->addWidget(new QLabel(Texts::EstimateElementCount, this));
    countRow->addWidget(ElementCount);
    countRow->addStretch();
    layout->addLayout(countRow);

    auto* elements = new QGroupBox(Texts::EstimateElements, this);
    auto* elementsLayout = new QVBoxLayout(elements);
    // Every possible row is built up front; ElementCount only hides or shows them.
    Table = new QTableWidget(SettingEstimateElementCapacity, ecFirstSetting + SettingEstimateSettingCount,
                             elements);
    QStringList headers{Texts::EstimateHeaderName, Texts::EstimateHeaderSource,
                        Texts::EstimateHeaderBaseType};
    for (int s = 1; s <= SettingEstimateSettingCount; ++s)
        headers << Texts::EstimateHeaderSetting.arg(s);
    Table->setHorizontalHeaderLabels(headers);
    // Cells hold their own input widgets, so table selection is turned off.
    Table->setSelectionMode(QAbstractItemView::NoSelection);
    const QStringList sources = SourceTexts();
    for (int r = 0; r < SettingEstimateElementCapacity; ++r) {
        TMCE_EstimateRow& row = Rows[static_cast<std::size_t>(r)];
        row.Name = new QLineEdit(Table);
        row.Name->setFrame(false);
        row.Source = new QComboBox(Table);
        row.Source->addItems(sources);
        row.BaseType = new QComboBox(Table);
        // Base type index 0 is the element's own ratio base and 1 the total games; WriteToSetting
        // saves this index.
        row.BaseType->addItems({Texts::EstimateOwnRatioBase, Texts::EstimateTotalGames});
        Table->setCellWidget(r, ecName, row.Name);
        Table->setCellWidget(r, ecSource, row.Source);
        Table->setCellWidget(r, ecBaseType, row.BaseType);
        for (int s = 0; s < SettingEstimateSettingCount; ++s) {
            QDoubleSpinBox*& box = row.Denominators[static_cast<std::size_t>(s)];
            box = DenominatorBox(Table);
            Table->setCellWidget(r, ecFirstSetting + s, box);
        }
    }
    // Fits columns to their contents first, then fixes the widths of the name and denominator
    // columns.
    Table->resizeColumnsToContents();
    Table->setColumnWidth(ecName, 150);
    for (int s = 0; s < SettingEstimateSettingCount; ++s)
        Table->setColumnWidth(ecFirstSetting + s, 84);
    elementsLayout->addWidget(Table);
    layout->addWidget(elements, 1);

    auto* priors = new QGroupBox(Texts::EstimatePriorWeights, this);
    auto* priorsLayout = new QGridLayout(priors);
    // Prior weights go three settings per row, each label at column (s%3)*2; for s = 4 that is row
    // 1, label column 2, box column 3.
    for (int s = 0; s < SettingEstimateSettingCount; ++s) {
        QDoubleSpinBox*& box = PriorWeights[static_cast<std::size_t>(s)];
        box = new QDoubleSpinBox(priors);
        box->setDecimals(Decimals);
        box->setRange(0.0, PriorWeightCeiling);
        priorsLayout->addWidget(new QLabel(Texts::LabelSetting.arg(s + 1), priors), s / 3, (s % 3) * 2);
        priorsLayout->addWidget(box, s / 3, (s % 3) * 2 + 1);
    }
    priorsLayout->setColumnStretch(6, 1);
    layout->addWidget(priors);

    connect(ElementCount, &QSpinBox::valueChanged, this, [this] { UpdateRows(); });
    // Applies the starting count of 0, so the table opens with no rows shown.
    UpdateRows();
}

// Shows the first ElementCount rows; for a count of 2, rows 0 and 1 show and the rest are hidden.
void TFPMCE_SettingEstimatePage::UpdateRows() {
    for (int r = 0; r < SettingEstimateElementCapacity; ++r)
        Table->setRowHidden(r, r >= ElementCount->value());
}

void TFPMCE_SettingEstimatePage::SetFromSetting(const TXMLMachineConfigSetting& S) {
    const TSettingEstimateTable& t = S.SettingEstimate;
    // Loads all rows, even those past the count, so raising the count shows what the setting held.
    for (std::size_t r = 0; r < Rows.size(); ++r) {
        const TSettingEstimateElement& e = t.Elements[r];
        TMCE_EstimateRow& row = Rows[r];
        row.Name->setText(e.Name);
        row.Name->setCursorPosition(0); // a long name shows its beginning
        // Turns the source into its list position; a source outside the listed range leaves the
        // box empty.
        MachineConfigEditorControls::SelectIndex(row.Source, e.Source - sesBonusCounter1);
        MachineConfigEditorControls::SelectIndex(row.BaseType, e.BaseType);
        for (std::size_t s = 0; s < row.Denominators.size(); ++s) {
            // Anything at or below the floor is unused, shown as the floor's "未設定".
            const double x = e.Denominator[s];
            row.Denominators[s]->setValue(x > DenominatorFloor ? x : DenominatorFloor);
        }
    }
    for (std::size_t s = 0; s < PriorWeights.size(); ++s)
        PriorWeights[s]->setValue(t.PriorWeight[s]);
    // Set only after the rows are filled.
    ElementCount->setValue(t.ElementCount);
    // setValue emits valueChanged only on a change, so the rows are updated here even when the
    // count stays the same.
    UpdateRows();
}

void TFPMCE_SettingEstimatePage::WriteToSetting(TXMLMachineConfigSetting& S) const {
    // Rows past the count are not saved: a file holds only the elements in force, so the record
    // matches what reading the saved file gives.
    TSettingEstimateTable t;
    t.ElementCount = ElementCount->value();
    for (int r = 0; r < t.ElementCount; ++r) {
        const TMCE_EstimateRow& row = Rows[static_cast<std::size_t>(r)];
        TSettingEstimateElement& e = t.Elements[static_cast<std::size_t>(r)];
        e.Name = row.Name->text();
        const int source = row.Source->currentIndex();
        // A source box with nothing chosen saves sesNone.
        e.Source = source < 0 ? sesNone : sesBonusCounter1 + source;
        // A base type box with nothing chosen saves 0.
        e.BaseType = std::max(row.BaseType->currentIndex(), 0);
        for (std::size_t s = 0; s < row.Denominators.size(); ++s) {
            const double x = row.Denominators[s]->value();
            // Example: 12.5 is saved as 12.5, while the floor 1.0 is saved as DenominatorDefault.
            e.Denominator[s] = x > DenominatorFloor ? x : SettingEstimateKeys::DenominatorDefault;
        }
    }
    for (std::size_t s = 0; s < PriorWeights.size(); ++s)
        t.PriorWeight[s] = PriorWeights[s]->value();
    S.SettingEstimate = t;
}
