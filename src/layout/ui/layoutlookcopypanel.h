#pragma once

#include "layout/layoutinventory.h"

#include <QGroupBox>

#include <vector>

class QCheckBox;
class QComboBox;
class TLayoutEditor;
class TSystemSound;

// Copies the look of one caption, counter value or ratio of a layer to others of the same family:
// a source, the destination switches ("全て選択" sets them all) and "変更".
class TLayoutLookCopyPanel : public QGroupBox {
    Q_OBJECT
public:
    TLayoutLookCopyPanel(TLayoutEditor& editor, TSystemSound* sound, const QString& title,
                         const QString& sourceLabel, std::vector<const TLayoutSectionEntry*> sections,
                         QWidget* parent = nullptr);

    QComboBox& Source() const { return *SourceList; }
    QCheckBox& Destination(int index) const { return *Destinations[static_cast<std::size_t>(index)]; }
    void SelectAll();
    // Copies the source's look to the chosen destinations.
    void ApplyCopy();

private:
    TLayoutEditor& Editor;
    TSystemSound* Sound;
    std::vector<const TLayoutSectionEntry*> Sections;
    QComboBox* SourceList = nullptr;
    std::vector<QCheckBox*> Destinations;
};
