#pragma once

#include "layout/layoutinventory.h"
#include "layout/layoutkeys.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class QGraphicsItem;
class QSizeF;
class QUndoStack;
class TFPDisplayItem;
class TForm_Main;
class TLayoutEditorOverlay;
class TLayoutModel;
class TLayoutSettingFrame;
class TMainDisplay;

// An item of the main window that a layout section sets and that can be selected and moved.
struct TLayoutEditItem {
    const TLayoutSectionEntry* Section = nullptr;
    TFPDisplayItem* Item = nullptr;
    // What the section's position moves: the item itself, or for a layer panel its whole layer.
    QGraphicsItem* Placed = nullptr;
};

// The layout editor's working core, without its window: every change goes through the layout
// model as an undo step, so the display follows at once and a save writes what was edited. It also
// holds the mouse-move mode with its grid, and the selection of one item on the main window.
class TLayoutEditor : public QObject {
    Q_OBJECT
public:
    using TKeyValues = std::vector<std::pair<QString, TLayoutValue>>;

    TLayoutEditor(TLayoutModel& model, TMainDisplay& display, QObject* parent = nullptr);
    ~TLayoutEditor() override;

    TLayoutModel& Model() const { return LayoutModel; }
    TMainDisplay& Display() const { return MainDisplay; }
    QUndoStack& UndoStack() const { return *Undo; }

    // Sets keys of one section as one undo step. Steps with the same non-empty merge key that follow
    // each other become one step. Values equal to the current ones are left out; nothing changes,
    // nothing is pushed.
    void ChangeValue(const QString& section, const QString& key, const TLayoutValue& value,
                     const QString& mergeKey = QString());
    void ChangeValues(const QString& section, const TKeyValues& values, const QString& mergeKey,
                      const QString& text);
    // A merge key no earlier step has.
    QString NewMergeKey();

    // Gives each destination the look of the source section (one undo step); positions, texts,
    // values and the other keys of the destinations stay.
    void CopyLook(const QString& sourceSection, const QStringList& destinationSections);

    const std::vector<TLayoutEditItem>& EditItems() const { return Items; }
    const TLayoutEditItem* EditItemOfSection(const QString& section) const;
    const TLayoutEditItem* EditItemOf(const QGraphicsItem* item) const;

    // Moving with the mouse. Switching it on or off drops the selection; switching it off also
    // switches the grid and snapping off.
    void SetMoveByMouse(bool on);
    bool MoveByMouse() const { return MoveMode; }
    void SetGridStep(int step);
    int GridStep() const { return Step; }
    void SetGridVisible(bool visible);
    bool GridVisible() const { return ShowGrid; }
    void SetSnapToGrid(bool snap);
    bool SnapToGrid() const { return Snap; }
    void SetLayerOriginVisible(bool visible);
    bool LayerOriginVisible() const { return ShowOrigin; }

    // Selects a section's item for moving (an empty name drops the selection).
    void SelectSection(const QString& section);
    QString SelectedSection() const { return Selected; }
    // The selection frame in the coordinates of the editor aids layer, and the origin that the
    // selected item's position counts from.
    QRectF SelectionFrameRect() const;
    QPointF SelectionOrigin() const;

    // One drag of the selection frame: each step moves or sizes the item (snapped when snapping
    // is on) and the steps of one drag share a merge key. The frame follows the item.
    void BeginDrag();
    void DragFrameTo(QPointF frameTopLeft);
    void DragFrameSize(QSizeF size);
    void EndDrag();
    bool Dragging() const { return !DragMergeKey.isEmpty(); }

    TLayoutEditorOverlay& Overlay() const;

    // The main window's size grip is there while items move with the mouse; each resize with it
    // writes the window's client size, and the steps of one resize are one undo step.
    void AttachMainWindow(TForm_Main& form);
    void BeginWindowResize();
    void ResizeWindowClient(int clientWidth, int clientHeight);
    void EndWindowResize();

signals:
    void SelectionChanged(const QString& section);
    void MoveByMouseChanged(bool on);
    void AidsChanged();

private:
    void CollectItems();
    void ApplyHints(bool show);
    void UpdateOverlay();
    void OnItemClicked(TFPDisplayItem* item);

    TLayoutModel& LayoutModel;
    TMainDisplay& MainDisplay;
    QUndoStack* Undo = nullptr; // child
    std::vector<TLayoutEditItem> Items;
    // The items' own controls (the slump graph's menu, the double click of the payout log and of the
    // counters) make their changes through these, as undo steps.
    std::vector<std::unique_ptr<TLayoutSettingFrame>> SettingFrames;
    TLayoutSettingFrame* PreviousSlumpGraphFrame = nullptr;
    TLayoutSettingFrame* PreviousCoinPayoutLogFrame = nullptr;
    QPointer<TLayoutEditorOverlay> Aids; // an item of the editor aids layer, removed with the editor
    int MergeSerial = 0;
    QString DragMergeKey;
    QString ResizeMergeKey;
    QString Selected;
    bool MoveMode = false;
    int Step = 10;
    bool ShowGrid = false;
    bool Snap = false;
    bool ShowOrigin = false;
};
