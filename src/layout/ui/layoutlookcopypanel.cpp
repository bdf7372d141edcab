/*
 * Builds a group box with one source list and one check box per section, both filled from the same
 * Sections vector in the same order. Because of this, list index i, check box i and Sections[i]
 * always refer to the same section. ApplyCopy turns the chosen index and the ticked boxes into
 * section names, hands them to the editor's CopyLook, and then plays the default sound if a sound
 * object was given.
 */
#include "layout/ui/layoutlookcopypanel.h"

#include "core/systemsound.h"
#include "layout/ui/layouteditor.h"
#include "layout/ui/layouteditortexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace T = TLayoutEditorTexts;

TLayoutLookCopyPanel::TLayoutLookCopyPanel(TLayoutEditor& editor, TSystemSound* sound, const QString& title,
                                           const QString& sourceLabel,
                                           std::vector<const TLayoutSectionEntry*> sections, QWidget* parent)
    : QGroupBox(title, parent), Editor(editor), Sound(sound), Sections(std::move(sections)) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(sourceLabel, this), 0, 0);
    SourceList = new QComboBox(this);
    // Items are added in Sections order, so ApplyCopy can use the list's current index directly as
    // an index into Sections.
    for (const TLayoutSectionEntry* section : Sections)
        SourceList->addItem(T::SectionTitle(*section));
    grid->addWidget(SourceList, 0, 1, 1, 2);
    grid->addWidget(new QLabel(T::Copy_Destinations, this), 1, 0);
    // Row 0 holds the source. The destination boxes start at row 1, beside their label, and after
    // the loop row is one past the last box, which is where the two buttons go.
    int row = 1;
    for (const TLayoutSectionEntry* section : Sections) {
        // A check box flips with Space when it has the focus.
        auto* check = new QCheckBox(T::SectionTitle(*section), this);
        Destinations.push_back(check);
        grid->addWidget(check, row++, 1, 1, 2);
    }
    auto* all = new QPushButton(T::Copy_SelectAll, this);
    auto* apply = new QPushButton(T::Copy_Apply, this);
    grid->addWidget(all, row, 1);
    grid->addWidget(apply, row, 2);
    connect(all, &QPushButton::clicked, this, &TLayoutLookCopyPanel::SelectAll);
    connect(apply, &QPushButton::clicked, this, &TLayoutLookCopyPanel::ApplyCopy);
}

void TLayoutLookCopyPanel::SelectAll() {
    for (QCheckBox* check : Destinations)
        check->setChecked(true);
}

void TLayoutLookCopyPanel::ApplyCopy() {
    // currentIndex is -1 only when the list is empty, that is, when no sections were given.
    const int source = SourceList->currentIndex();
    if (source < 0)
        return;
    QStringList destinations;
    // Destinations got exactly one box per section, in the same order, so index i is valid in both
    // vectors.
    for (std::size_t i = 0; i < Sections.size(); ++i) {
        if (Destinations[i]->isChecked())
            destinations << Sections[i]->Name;
    }
    Editor.CopyLook(Sections[static_cast<std::size_t>(source)]->Name, destinations);
    // The sound is optional; with nullptr the copy still happens, silently.
    if (Sound != nullptr)
        Sound->Play(TSystemSound::TKind::Default);
}
