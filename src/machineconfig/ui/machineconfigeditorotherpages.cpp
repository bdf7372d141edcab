/*
 * Builds three smaller editor pages. The chain page and the files page move their values between
 * their widgets and a TXMLMachineConfigSetting through SetFromSetting and WriteToSetting. The
 * chain page greys out its count-up boxes and reset games while the chain is off. The quick-setup
 * page lists the presets from QuickSetupPresets and shows the chosen one's description, enabling
 * its apply button only while a listed preset is current.
 */
#include "machineconfig/ui/machineconfigeditorpages.h"
#include "machineconfig/ui/machineconfigeditortexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Texts = MachineConfigEditorTexts;

// The count-up group and the reset games box follow the use-chain check box: toggling it enables
// or disables them.
TFPMCE_ChainPage::TFPMCE_ChainPage(QWidget* Parent) : TFPMCE_Page(Parent) {
    auto* layout = new QVBoxLayout(this);
    UseChain = new QCheckBox(Texts::ChainUse, this);
    layout->addWidget(UseChain);
    auto* box = new QGroupBox(Texts::ChainCountUp, this);
    auto* boxLayout = new QHBoxLayout(box);
    // Check box order BIG, REG, ART, OPT matches the indexes SetFromSetting and WriteToSetting
    // use.
    const std::array<QString, 4> names{Texts::SignalShortBIG, Texts::SignalShortREG, Texts::SignalShortART,
                                       Texts::SignalShortOPT};
    for (std::size_t i = 0; i < CountUp.size(); ++i) {
        CountUp[i] = new QCheckBox(names[i], box);
        boxLayout->addWidget(CountUp[i]);
    }
    layout->addWidget(box);
    auto* form = new QFormLayout;
    ResetGames = new QSpinBox(this);
    ResetGames->setRange(MachineConfigEditorRange::ChainGamesMin, MachineConfigEditorRange::ChainGamesMax);
    form->addRow(Texts::ChainResetGames, ResetGames);
    layout->addLayout(form);
    layout->addStretch();
    connect(UseChain, &QCheckBox::toggled, box, &QWidget::setEnabled);
    connect(UseChain, &QCheckBox::toggled, ResetGames, &QWidget::setEnabled);
}

void TFPMCE_ChainPage::SetFromSetting(const TXMLMachineConfigSetting& S) {
    const TBonusChainCountUPSetting& c = S.BonusChainCountUPSetting;
    UseChain->setChecked(c.BonusChainCountUPEnabled);
    CountUp[0]->setChecked(c.CountUpEnabled_SignalBIG);
    CountUp[1]->setChecked(c.CountUpEnabled_SignalREG);
    CountUp[2]->setChecked(c.CountUpEnabled_SignalART);
    CountUp[3]->setChecked(c.CountUpEnabled_SignalOPT);
    ResetGames->setValue(c.ResetWaitGames);
    // setChecked emits toggled only on a change, so the enabled state is set directly here; the
    // group box is the count-up boxes' parent.
    CountUp[0]->parentWidget()->setEnabled(c.BonusChainCountUPEnabled);
    ResetGames->setEnabled(c.BonusChainCountUPEnabled);
}

void TFPMCE_ChainPage::WriteToSetting(TXMLMachineConfigSetting& S) const {
    TBonusChainCountUPSetting& c = S.BonusChainCountUPSetting;
    c.BonusChainCountUPEnabled = UseChain->isChecked();
    c.CountUpEnabled_SignalBIG = CountUp[0]->isChecked();
    c.CountUpEnabled_SignalREG = CountUp[1]->isChecked();
    c.CountUpEnabled_SignalART = CountUp[2]->isChecked();
    c.CountUpEnabled_SignalOPT = CountUp[3]->isChecked();
    c.ResetWaitGames = ResetGames->value();
}

TFPMCE_FilesPage::TFPMCE_FilesPage(QWidget* Parent) : TFPMCE_Page(Parent) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Builds one file row: a read-only path field that cannot be typed in, a browse button handed
    // back through Browse, and a clear button that empties the field.
    const auto row = [this, grid](int Row, const QString& Label, QLineEdit*& Field, QPushButton*& Browse) {
        Field = new QLineEdit(this);
        Field->setReadOnly(true);
        Browse = new QPushButton(Texts::Browse, this);
        auto* clear = new QPushButton(Texts::Clear, this);
        grid->addWidget(new QLabel(Label, this), Row, 0);
        grid->addWidget(Field, Row, 1);
        grid->addWidget(Browse, Row, 2);
        grid->addWidget(clear, Row, 3);
        connect(clear, &QPushButton::clicked, Field, &QLineEdit::clear);
    };
    row(0, Texts::LabelLayoutFile, LayoutFile, LayoutBrowse);
    row(1, Texts::LabelMemoFile, MemoFile, MemoBrowse);
    layout->addLayout(grid);
    layout->addStretch();
}

void TFPMCE_FilesPage::SetFromSetting(const TXMLMachineConfigSetting& S) {
    LayoutFile->setText(S.AdditionalLoadFiles.LayoutFileName);
    MemoFile->setText(S.AdditionalLoadFiles.MachineInfoMemoFileName);
}

// An emptied field saves an empty file name.
void TFPMCE_FilesPage::WriteToSetting(TXMLMachineConfigSetting& S) const {
    S.AdditionalLoadFiles.LayoutFileName = LayoutFile->text();
    S.AdditionalLoadFiles.MachineInfoMemoFileName = MemoFile->text();
}

TFPMCE_QuickSetupPage::TFPMCE_QuickSetupPage(QWidget* Parent) : TFPMCE_Page(Parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Texts::QuickSetupTitle, this));
    Types = new QListWidget(this);
    // Presets are listed in QuickSetupPresets order, so a list row is an index into that list.
    for (const TQuickSetupPreset& preset : QuickSetupPresets())
        Types->addItem(preset.Name);
    Types->setMaximumHeight(140);
    Description = new QTextEdit(this);
    Description->setReadOnly(true);
    Apply = new QPushButton(Texts::QuickSetupApply, this);
    // Stays off until a preset is current.
    Apply->setEnabled(false);
    layout->addWidget(Types);
    layout->addWidget(Description);
    layout->addWidget(Apply, 0, Qt::AlignRight);
    // The row is -1 when no item is current; only a row inside the preset list shows its
    // description lines, joined with newlines, and enables apply.
    connect(Types, &QListWidget::currentRowChanged, this, [this](int row) {
        const auto& presets = QuickSetupPresets();
        const bool valid = row >= 0 && row < static_cast<int>(presets.size());
        Description->setPlainText(valid ? presets[static_cast<std::size_t>(row)].Description.join(u'\n')
                                        : QString());
        Apply->setEnabled(valid);
    });
}
