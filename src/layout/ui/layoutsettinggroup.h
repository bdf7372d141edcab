#pragma once

#include "layout/layoutinventory.h"
#include "layout/layoutkeys.h"

#include <QFrame>
#include <QHash>

class QComboBox;
class QToolButton;
class QWidget;
class TLayoutEditor;

// The setting group of one layout section: a title bar with an open/close arrow over one control
// per key of the section's family (number boxes within the key's range, switches, choice lists,
// colour buttons, text and file fields, a font button). Every change goes to the editor at once
// as an undo step; the controls follow the layout model, so undo, redo, a load, a reset and the
// mouse all show here. The controls are made when the group is first opened.
class TLayoutSettingGroup : public QFrame {
    Q_OBJECT
public:
    TLayoutSettingGroup(TLayoutEditor& editor, const TLayoutSectionEntry& section, QWidget* parent = nullptr);

    const TLayoutSectionEntry& Section() const { return SectionEntry; }
    void SetOpen(bool open);
    bool IsOpen() const;
    // The control of a key (nullptr before the group was first opened, or for a key it lacks).
    QWidget* Control(const QString& key) const { return Controls.value(key, nullptr); }
    // Puts the layout's values into the controls.
    void Refresh();

private:
    void BuildBody();
    QWidget* CreateControl(const TLayoutKeyDef& def);
    QWidget* CreateColourButton(const TLayoutKeyDef& def);
    QWidget* CreateFileField(const TLayoutKeyDef& def);
    QWidget* CreateFontButton();
    // The digit image sets that have a picture, each shown with a sample.
    QWidget* CreateImageSetList(const TLayoutKeyDef& def);
    void FillImageSetList(QComboBox& list, int current) const;
    // The payout icons a cell of the icon table can show, with their pictures.
    QWidget* CreateIconList(const TLayoutKeyDef& def);
    void FillIconList(QComboBox& list, const QString& key, int current) const;
    enum class TAreaSizeBase : std::uint8_t { asbBaseSize, asbNormalImageSet };
    // Sets the area to the digit size times the number of digits, the digit size taken from the
    // group or first from the glyphs of the Normal state's image set.
    void CalcAreaSize(TAreaSizeBase base);
    void ChooseColour(const QString& key);
    void ChooseFont();
    void ChooseFile(const QString& key);
    void Change(const QString& key, const TLayoutValue& value, const QString& mergeKey = QString());

    TLayoutEditor& Editor;
    const TLayoutSectionEntry& SectionEntry;
    QToolButton* Header = nullptr;
    QWidget* Body = nullptr;
    QHash<QString, QWidget*> Controls;
    QHash<QString, QString> SpinMergeKeys; // the step a spin box adds to while it is being edited
};
