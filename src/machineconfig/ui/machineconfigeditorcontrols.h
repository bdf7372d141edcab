#pragma once

#include <QComboBox>
#include <QStringView>

#include <array>

// Small helpers the editor's pages share.
namespace MachineConfigEditorControls {

template <std::size_t N> QComboBox* ChoiceBox(const std::array<QStringView, N>& Texts, QWidget* Parent) {
    auto* box = new QComboBox(Parent);
    for (const QStringView text : Texts)
        box->addItem(text.toString());
    return box;
}

// Selects the list position, or nothing for a position outside the list.
inline void SelectIndex(QComboBox* Box, int Index) {
    Box->setCurrentIndex(Index >= 0 && Index < Box->count() ? Index : -1);
}

} // namespace MachineConfigEditorControls
