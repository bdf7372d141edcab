/*
 * Builds the editor page for a machine's names, game-counter captions, bonus counters with their
 * two combined ratios, per-setting payout ratios and bonus-hit zones, and moves those values
 * between its widgets and a TXMLMachineConfigSetting. SetFromSetting fills the widgets and
 * WriteToSetting reads them back, field for field in the same order. Zones live in
 * TMachineConfigZoneModel, a table model whose list the add, delete and reset buttons replace as a
 * whole through SetZones; UpdateZoneButtons runs after each such change to keep the buttons in
 * step with the row count. The CountersChanged signal is fired by caption and type edits and at
 * the end of loading, and it relabels the zone-counter check boxes.
 */
#include "machineconfig/machineconfigtables.h"
#include "machineconfig/ui/machineconfigeditorcontrols.h"
#include "machineconfig/ui/machineconfigeditorpages.h"
#include "machineconfig/ui/machineconfigeditortexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace Texts = MachineConfigEditorTexts;
using namespace MachineConfigEditorControls;

namespace {
// Column order of the zone table; zcColumnCount is the number of columns rather than a column, so
// columnCount follows any column added before it.
enum TZoneColumn : int { zcStart = 0, zcRange, zcName, zcColumnCount };
// Maximum width in pixels of each caption edit box, shared by the games captions and the counter
// captions.
constexpr int CaptionWidth = 200;
} // namespace

// Replaces the whole zone list inside a model reset, so attached views drop their rows and ask
// rowCount and data afresh; the button handlers edit a copy and hand it back here.
void TMachineConfigZoneModel::SetZones(const TEditorZones& Zones) {
    beginResetModel();
    Items = Zones;
    endResetModel();
}

// The row count comes from EditorShownZoneRows rather than the list size; a valid parent gives 0
// because the table is flat.
int TMachineConfigZoneModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : EditorShownZoneRows(Items);
}

int TMachineConfigZoneModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : zcColumnCount;
}

// Display and edit roles get the same value, so an editor opens on the current name; the range
// column is text that EditorZoneRangeText works out from the list and the row, not a stored field.
QVariant TMachineConfigZoneModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || (Role != Qt::DisplayRole && Role != Qt::EditRole))
        return {};
    // The row is in range because views ask only for rows below rowCount.
    const TBonusHitZoneItem& zone = Items[static_cast<std::size_t>(Index.row())];
    switch (Index.column()) {
    case zcStart:
        return zone.ZoneStartGame;
    case zcRange:
        return EditorZoneRangeText(Items, Index.row());
    case zcName:
        return zone.ZoneName;
    default:
        return {};
    }
}

// Only the name column takes edits; start game and range change only through the add, delete and
// reset buttons, which rebuild the list.
bool TMachineConfigZoneModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (!Index.isValid() || Index.column() != zcName || Role != Qt::EditRole)
        return false;
    Items[static_cast<std::size_t>(Index.row())].ZoneName = Value.toString();
    // Tells the view that just this one cell changed, so it repaints without a model reset.
    emit dataChanged(Index, Index);
    return true;
}

// Marks only the name column editable, matching what setData accepts.
Qt::ItemFlags TMachineConfigZoneModel::flags(const QModelIndex& Index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(Index);
    if (Index.column() == zcName)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TMachineConfigZoneModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Role != Qt::DisplayRole)
        return {};
    // Row headers number zones from 1: section 0 shows 1.
    if (Orientation == Qt::Vertical)
        return Section + 1;
    switch (Section) {
    case zcStart:
        return Texts::ZoneHeaderStart;
    case zcRange:
        return Texts::ZoneHeaderRange;
    case zcName:
        return Texts::ZoneHeaderName;
    default:
        return {};
    }
}

// Builds the groups top to bottom, each widget parented to the page or its group box; the
// connections at the end need every widget already made.
TFPMCE_BasicPage::TFPMCE_BasicPage(QWidget* Parent) : TFPMCE_Page(Parent) {
    auto* layout = new QVBoxLayout(this);

    auto* names = new QFormLayout;
    MachineName = new QLineEdit(this);
    Memo = new QLineEdit(this);
    names->addRow(Texts::LabelMachineName, MachineName);
    names->addRow(Texts::LabelMemo, Memo);
    layout->addLayout(names);

    auto* captionsBox = new QGroupBox(Texts::GroupGamesCaptions, this);
    auto* captions = new QGridLayout(captionsBox);
    const std::array<QString, 4> captionLabels{Texts::LabelAllStartGames, Texts::LabelTotalGames,
                                               Texts::LabelNowGames1st, Texts::LabelNowGames2nd};
    // A stretch after the last used column keeps the caption pairs packed to the left.
    captions->setColumnStretch(4, 1);
    for (std::size_t i = 0; i < GamesCaptions.size(); ++i) {
        GamesCaptions[i] = new QLineEdit(captionsBox);
        GamesCaptions[i]->setMaximumWidth(CaptionWidth);
        // Captions go two per row, each label at column (i%2)*2 with its edit to its right; for i
        // = 3 that is row 1, label column 2, edit column 3.
        captions->addWidget(new QLabel(captionLabels[i], captionsBox), static_cast<int>(i / 2),
                            static_cast<int>(i % 2) * 2);
        captions->addWidget(GamesCaptions[i], static_cast<int>(i / 2), static_cast<int>(i % 2) * 2 + 1);
    }
    layout->addWidget(captionsBox);

    auto* countersBox = new QGroupBox(Texts::GroupBonusCounters, this);
    auto* counters = new QGridLayout(countersBox);
    auto* combinedBox = new QGroupBox(Texts::GroupCombinedRatio, this);
    auto* combined = new QGridLayout(combinedBox);
    combined->addWidget(new QLabel(Texts::LabelCombined1, combinedBox), 0, 0);
    combined->addWidget(new QLabel(Texts::LabelCombined2, combinedBox), 1, 0);
    for (int k = 0; k < BonusCounterCount; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        CounterCaptions[ki] = new QLineEdit(countersBox);
        CounterCaptions[ki]->setMaximumWidth(CaptionWidth);
        CounterTypes[ki] = ChoiceBox(BonusTypeTexts, countersBox);
        CounterRatioBases[ki] = ChoiceBox(RatioBaseTexts, countersBox);
        counters->addWidget(new QLabel(Texts::CounterLabel.arg(k + 1), countersBox), k, 0);
        counters->addWidget(CounterCaptions[ki], k, 1);
        counters->addWidget(CounterTypes[ki], k, 2);
        counters->addWidget(CounterRatioBases[ki], k, 3);
        // Caption and type edits change the zone-counter labels; the ratio-base box does not feed
        // those labels, so it is not connected.
        connect(CounterCaptions[ki], &QLineEdit::textChanged, this, &TFPMCE_BasicPage::CountersChanged);
        connect(CounterTypes[ki], &QComboBox::currentIndexChanged, this, &TFPMCE_BasicPage::CountersChanged);
        // Row 0 holds the items summed into combined ratio 1 and row 1 those for ratio 2; counter
        // k sits in column k+1, after the row labels in column 0.
        for (std::size_t r = 0; r < 2; ++r) {
            CombinedItems[r][ki] = new QCheckBox(QString::number(k + 1), combinedBox);
            combined->addWidget(CombinedItems[r][ki], static_cast<int>(r), k + 1);
        }
    }
    // Each combined ratio's base choice sits at columns 7 and 8 of its row, right of the counter
    // check boxes.
    for (std::size_t r = 0; r < 2; ++r) {
        CombinedBases[r] = ChoiceBox(RatioBaseTexts, combinedBox);
        combined->addWidget(new QLabel(Texts::LabelRatioBase, combinedBox), static_cast<int>(r), 7);
        combined->addWidget(CombinedBases[r], static_cast<int>(r), 8);
    }
    counters->setColumnStretch(4, 1);
    combined->setColumnStretch(9, 1);
    layout->addWidget(countersBox);
    layout->addWidget(combinedBox);

    auto* ratioBox = new QGroupBox(Texts::GroupPayoutRatio, this);
    auto* ratios = new QGridLayout(ratioBox);
    // Settings fill the grid column-wise, three per column group: setting s goes to row s%3 and
    // columns (s/3)*3 to (s/3)*3+2. For s = 4: row 1, label column 3, spin box column 4, enable
    // box column 5.
    for (int s = 0; s < MachineSettingCount; ++s) {
        const auto si = static_cast<std::size_t>(s);
        Ratios[si] = new QDoubleSpinBox(ratioBox);
        Ratios[si]->setMaximumWidth(110);
        Ratios[si]->setRange(MachineConfigEditorRange::RatioMin, MachineConfigEditorRange::RatioMax);
        Ratios[si]->setDecimals(1);
        Ratios[si]->setSingleStep(0.1);
        // 100 % is only the start value until SetFromSetting loads the real ratio.
        Ratios[si]->setValue(100.0);
        Ratios[si]->setSuffix(QStringLiteral(" %"));
        RatioEnables[si] = new QCheckBox(Texts::LabelRatioEnable, ratioBox);
        ratios->addWidget(new QLabel(Texts::LabelSetting.arg(s + 1), ratioBox), s % 3, (s / 3) * 3);
        ratios->addWidget(Ratios[si], s % 3, (s / 3) * 3 + 1);
        ratios->addWidget(RatioEnables[si], s % 3, (s / 3) * 3 + 2);
    }
    ratios->setColumnStretch(6, 1);
    layout->addWidget(ratioBox);

    auto* zoneBox = new QGroupBox(Texts::GroupZones, this);
    auto* zones = new QGridLayout(zoneBox);
    ZoneModel = new TMachineConfigZoneModel(this);
    ZoneView = new QTableView(zoneBox);
    ZoneView->setModel(ZoneModel);
    // Whole-row single selection gives the delete button one current row to act on.
    ZoneView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ZoneView->setSelectionMode(QAbstractItemView::SingleSelection);
    ZoneView->horizontalHeader()->setStretchLastSection(true);
    ZoneView->setMinimumHeight(160);
    zones->addWidget(ZoneView, 0, 0, 1, 4);
    NewZoneStart = new QSpinBox(zoneBox);
    NewZoneStart->setRange(MachineConfigEditorRange::NewZoneStartMin,
                           MachineConfigEditorRange::NewZoneStartMax);
    ZoneAdd = new QPushButton(Texts::ZoneAdd, zoneBox);
    ZoneDelete = new QPushButton(Texts::ZoneDelete, zoneBox);
    ZoneReset = new QPushButton(Texts::ZoneReset, zoneBox);
    zones->addWidget(NewZoneStart, 1, 0);
    zones->addWidget(ZoneAdd, 1, 1);
    zones->addWidget(ZoneDelete, 1, 2);
    zones->addWidget(ZoneReset, 1, 3);
    auto* zoneCounters = new QHBoxLayout;
    zoneCounters->addWidget(new QLabel(Texts::ZoneCountersLabel, zoneBox));
    // The zone-counter check boxes start without text; the CountersChanged handler gives them
    // their labels.
    for (std::size_t k = 0; k < ZoneCounters.size(); ++k) {
        ZoneCounters[k] = new QCheckBox(zoneBox);
        zoneCounters->addWidget(ZoneCounters[k]);
    }
    zoneCounters->addStretch();
    zones->addLayout(zoneCounters, 2, 0, 1, 4);
    layout->addWidget(zoneBox);
    layout->addStretch();

    // Edits a copy and installs it only when EditorAddZone accepts the start game, so a rejected
    // add leaves the view untouched; the button states are refreshed either way.
    connect(ZoneAdd, &QPushButton::clicked, this, [this] {
        TEditorZones items = ZoneModel->Zones();
        if (EditorAddZone(items, NewZoneStart->value()))
            ZoneModel->SetZones(items);
        UpdateZoneButtons();
    });
    // Deleting needs a current row; with none, or when EditorDeleteZone refuses, the list stays as
    // it was.
    connect(ZoneDelete, &QPushButton::clicked, this, [this] {
        const QModelIndex current = ZoneView->currentIndex();
        TEditorZones items = ZoneModel->Zones();
        if (current.isValid() && EditorDeleteZone(items, current.row()))
            ZoneModel->SetZones(items);
        UpdateZoneButtons();
    });
    connect(ZoneReset, &QPushButton::clicked, this, [this] {
        ZoneModel->SetZones(EditorResetZones());
        UpdateZoneButtons();
    });
    // Relabels each zone-counter box from its counter's caption and type, so the zone section
    // names counters the same way the counter section shows them.
    connect(this, &TFPMCE_BasicPage::CountersChanged, this, [this] {
        for (int k = 0; k < BonusCounterCount; ++k)
            ZoneCounters[static_cast<std::size_t>(k)]->setText(CounterDescription(k));
    });
}

// Joins the numbered counter label, the caption and the chosen type text as "label:caption【type】";
// for Counter 0 the label is Texts::CounterLabel filled with 1.
QString TFPMCE_BasicPage::CounterDescription(int Counter) const {
    const auto k = static_cast<std::size_t>(Counter);
    return QStringLiteral("%1:%2【%3】")
        .arg(Texts::CounterLabel.arg(Counter + 1), CounterCaptions[k]->text(),
             CounterTypes[k]->currentText());
}

// Add stays enabled while fewer than BonusHitZoneFileCount rows show; delete needs more than one
// row, so the last zone cannot be deleted.
void TFPMCE_BasicPage::UpdateZoneButtons() {
    const int rows = EditorShownZoneRows(ZoneModel->Zones());
    ZoneAdd->setEnabled(rows < BonusHitZoneFileCount);
    ZoneDelete->setEnabled(rows > 1);
}

// Fills every widget from S; SelectIndex leaves a combo box empty when a stored index falls
// outside its list.
void TFPMCE_BasicPage::SetFromSetting(const TXMLMachineConfigSetting& S) {
    MachineName->setText(S.MachineName);
    Memo->setText(S.MachineConfigMemo);
    GamesCaptions[0]->setText(S.GamesCounter.AllStartGamesCaption);
    GamesCaptions[1]->setText(S.GamesCounter.TotalGamesCaption);
    GamesCaptions[2]->setText(S.GamesCounter.NowGames1stCaption);
    GamesCaptions[3]->setText(S.GamesCounter.NowGames2ndCaption);
    for (std::size_t k = 0; k < CounterCaptions.size(); ++k) {
        const TBonusCounterType& c = S.BonusCounter.CounterSetting[k];
        CounterCaptions[k]->setText(c.CounterCaption);
        SelectIndex(CounterTypes[k], c.CounterContentTypeIndex);
        SelectIndex(CounterRatioBases[k], c.RatioCalcBaseIndex);
        CombinedItems[0][k]->setChecked(c.BonusRatioCalc1AddingUpItem);
        CombinedItems[1][k]->setChecked(c.BonusRatioCalc2AddingUpItem);
        ZoneCounters[k]->setChecked(S.BonusHitZoneCounterCalcTargetEnabled[k]);
    }
    SelectIndex(CombinedBases[0], S.BonusCounter.BonusRatioCalc1_CalcBaseIndex);
    SelectIndex(CombinedBases[1], S.BonusCounter.BonusRatioCalc2_CalcBaseIndex);
    for (std::size_t s = 0; s < Ratios.size(); ++s) {
        Ratios[s]->setValue(S.RatioSetting[s].Ratio);
        RatioEnables[s]->setChecked(S.RatioSetting[s].RatioEnable);
    }
    // Zones pass through EditorLoadZones rather than being copied as stored.
    ZoneModel->SetZones(EditorLoadZones(S.BonusHitZoneItem));
    // The loaded zone count decides which zone buttons apply.
    UpdateZoneButtons();
    // Emitted even when the loaded captions and types equal the current ones and the edit signals
    // stay quiet, so the zone-counter labels always match the loaded counters.
    emit CountersChanged();
}

// Writes back the same fields SetFromSetting reads; a combo box with nothing chosen writes -1 as
// its index.
void TFPMCE_BasicPage::WriteToSetting(TXMLMachineConfigSetting& S) const {
    S.MachineName = MachineName->text();
    S.MachineConfigMemo = Memo->text();
    S.GamesCounter.AllStartGamesCaption = GamesCaptions[0]->text();
    S.GamesCounter.TotalGamesCaption = GamesCaptions[1]->text();
    S.GamesCounter.NowGames1stCaption = GamesCaptions[2]->text();
    S.GamesCounter.NowGames2ndCaption = GamesCaptions[3]->text();
    for (std::size_t k = 0; k < CounterCaptions.size(); ++k) {
        TBonusCounterType& c = S.BonusCounter.CounterSetting[k];
        c.CounterCaption = CounterCaptions[k]->text();
        c.CounterContentTypeIndex = CounterTypes[k]->currentIndex();
        c.RatioCalcBaseIndex = CounterRatioBases[k]->currentIndex();
        c.BonusRatioCalc1AddingUpItem = CombinedItems[0][k]->isChecked();
        c.BonusRatioCalc2AddingUpItem = CombinedItems[1][k]->isChecked();
        S.BonusHitZoneCounterCalcTargetEnabled[k] = ZoneCounters[k]->isChecked();
    }
    S.BonusCounter.BonusRatioCalc1_CalcBaseIndex = CombinedBases[0]->currentIndex();
    S.BonusCounter.BonusRatioCalc2_CalcBaseIndex = CombinedBases[1]->currentIndex();
    for (std::size_t s = 0; s < Ratios.size(); ++s)
        S.RatioSetting[s] = {static_cast<float>(Ratios[s]->value()), RatioEnables[s]->isChecked()};
    // Saves the model's whole list, the one the zone buttons or loading last installed.
    S.BonusHitZoneItem = ZoneModel->Zones();
}
