/*
 * Runs the layout editor's mouse editing on the main display. It builds one edit record per
 * section that has an item, keeps one selected section, and turns drags, resizes, window resizes
 * and the items' own controls into TLayoutEditCommand steps on a QUndoStack that write through the
 * layout model. Every change goes through ChangeValues, which takes each before value from the
 * model and drops keys that would not change; a merge key shared by the calls of one drag or
 * resize makes them a single undo step. Selection, grid, snap and origin exist only in
 * move-by-mouse mode, and the overlay is refreshed after each change of that state.
 */
#include "layout/ui/layouteditor.h"

#include "core/ui/formmain.h"
#include "layout/layouteditrules.h"
#include "layout/layoutmodel.h"
#include "layout/layoutsettingframe.h"
#include "layout/ui/fpbackground.h"
#include "layout/ui/fpbonushitgamezone.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fpcoinchart.h"
#include "layout/ui/fpcoinpayoutlog.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/fplayerbasepanel.h"
#include "layout/ui/fpscenepicture.h"
#include "layout/ui/fpslumpgraph.h"
#include "layout/ui/fptextinfomation.h"
#include "layout/ui/layouteditcommands.h"
#include "layout/ui/layouteditoroverlay.h"
#include "layout/ui/layouteditortexts.h"
#include "layout/ui/maindisplay.h"

#include <QUndoStack>

#include <cmath>

namespace {

// Placement keys written by drags; the size keys apply only to families whose key table has
// AreaWidth.
const QString KeyPositionX = QStringLiteral("PositionX");
const QString KeyPositionY = QStringLiteral("PositionY");
const QString KeyAreaWidth = QStringLiteral("AreaWidth");
const QString KeyAreaHeight = QStringLiteral("AreaHeight");

// The group of an item's section, as the item's own controls (a context menu, a double click)
// see it: their changes become undo steps like any other edit.
class TEditorSettingFrame : public TLayoutSettingFrame {
public:
    TEditorSettingFrame(TLayoutEditor& editor, QString section)
        : Editor(editor), Section(std::move(section)) {}
    // Forwards to the editor, so the item's own change is recorded with its before value and
    // pushed as an undo step like any other edit.
    void ChangeLayoutValue(const QString& key, const TLayoutValue& value) override {
        Editor.ChangeValue(Section, key, value);
    }

private:
    TLayoutEditor& Editor;
    QString Section;
};

// An item whose stored size is empty falls back on the size of its bounding rectangle.
QSizeF ItemFrameSize(const TFPDisplayItem& item) {
    const QSizeF size = item.ItemSize();
    return size.isEmpty() ? item.boundingRect().size() : size;
}

} // namespace

// Items are collected before the overlay is made; the overlay sits on the layer-setting layer and
// stays hidden until move mode starts.
TLayoutEditor::TLayoutEditor(TLayoutModel& model, TMainDisplay& display, QObject* parent)
    : QObject(parent), LayoutModel(model), MainDisplay(display), Undo(new QUndoStack(this)),
      Step(LayoutGridStepDefault) {
    CollectItems();
    Aids = new TLayoutEditorOverlay(*this, &display.Layer(TDisplayLayerId::Layout_Layer0_LayerSetting));
    Aids->setVisible(false);
    // A loaded or reset layout is a new start: the earlier steps no longer apply to it.
    connect(&model, &TLayoutModel::DocumentReplaced, this, [this] {
        Undo->clear();
        UpdateOverlay();
    });
    connect(&model, &TLayoutModel::SectionChanged, this, [this](const QString& section) {
        // During a drag the drag methods refresh the overlay themselves, so only other changes of
        // the selected section refresh it here.
        if (section == Selected && !Dragging())
            UpdateOverlay();
    });
}

TLayoutEditor::~TLayoutEditor() {
    // The items go back to the frames they had before the editor took them over.
    MainDisplay.SlumpGraph().SetSynchronizeLayoutSettingFrame(PreviousSlumpGraphFrame);
    MainDisplay.CoinPayoutLog().SetSynchronizeLayoutSettingFrame(PreviousCoinPayoutLogFrame);
    // Counters are given no frame, since no previous frame was kept for them; SettingFrames is
    // destroyed after this body, so every item must drop its pointer into it first.
    for (const TLayoutEditItem& item : Items) {
        if (item.Section->Target == TLayoutSectionTargetKind::lstCounter)
            static_cast<TFPCounter*>(item.Item)->SetSynchronizeLayoutSettingFrame(nullptr);
    }
    // Aids is a guarded pointer: if the overlay was already destroyed with its layer, data() is
    // null and the delete does nothing.
    delete Aids.data();
}

// Makes one entry per table section that has an item; Placed is what a move changes, the whole
// layer for a layer panel and the item itself otherwise.
void TLayoutEditor::CollectItems() {
    using enum TLayoutSectionTargetKind;
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        TFPDisplayItem* item = nullptr;
        QGraphicsItem* placed = nullptr;
        switch (section.Target) {
        case lstObjectMask:
            item = &MainDisplay.ObjectMask(section.Index);
            break;
        case lstBackGround:
            item = &MainDisplay.BackGround(section.Index);
            break;
        case lstLayerPanel: {
            const auto panel = static_cast<TLayerPanelId>(section.Index);
            item = &MainDisplay.BasePanel(panel);
            placed = &MainDisplay.Layer(LayerOfPanel(panel));
            break;
        }
        case lstCaption:
            item = &MainDisplay.Caption(static_cast<TMainCaptionItem>(section.Index));
            break;
        case lstCounter: {
            // A double click on a counter switches its value type as an edit of its group.
            TFPCounter& counter = MainDisplay.Counter(static_cast<TMainCounterItem>(section.Index));
            // SettingFrames owns each frame; the counter only keeps a plain pointer to it.
            auto frame = std::make_unique<TEditorSettingFrame>(*this, section.Name);
            counter.SetSynchronizeLayoutSettingFrame(frame.get());
            SettingFrames.push_back(std::move(frame));
            item = &counter;
            break;
        }
        case lstScenePicture:
            item = &MainDisplay.ScenePicture();
            break;
        case lstCoinPayoutLog:
            item = &MainDisplay.CoinPayoutLog();
            break;
        case lstSlumpGraph:
            item = &MainDisplay.SlumpGraph();
            break;
        case lstTextInfomation:
            item = &MainDisplay.TextInfomation();
            break;
        case lstCoinChart:
            item = &MainDisplay.CoinChart();
            break;
        case lstBonusHitZone:
            item = &MainDisplay.BonusHitGameZone();
            break;
        default:
            break;
        }
        if (item == nullptr)
            continue;
        Items.push_back({&section, item, placed != nullptr ? placed : item});
        // The item pointer is captured and mapped back to its entry by EditItemOf when the click
        // arrives.
        connect(item, &TFPDisplayItem::FrameClicked, this, [this, item] { OnItemClicked(item); });
    }
    // Read before the editor's own frames are installed below, so that the destructor can give
    // them back.
    PreviousSlumpGraphFrame = MainDisplay.SlumpGraph().SynchronizedLayoutSettingFrame();
    PreviousCoinPayoutLogFrame = MainDisplay.CoinPayoutLog().SynchronizedLayoutSettingFrame();
    // A click on the window's background, where no item is, drops the selection.
    connect(&MainDisplay.MainFormBackGround(), &TFPDisplayItem::FrameClicked, this, [this] {
        if (!Dragging())
            SelectSection(QString());
    });
    auto slump = std::make_unique<TEditorSettingFrame>(*this, SlumpGraphSectionName);
    MainDisplay.SlumpGraph().SetSynchronizeLayoutSettingFrame(slump.get());
    SettingFrames.push_back(std::move(slump));
    auto payout = std::make_unique<TEditorSettingFrame>(*this, CoinPayoutLogSectionName);
    MainDisplay.CoinPayoutLog().SetSynchronizeLayoutSettingFrame(payout.get());
    SettingFrames.push_back(std::move(payout));
}

// Linear search by name; a name with no entry gives null, which callers treat as nothing selected.
const TLayoutEditItem* TLayoutEditor::EditItemOfSection(const QString& section) const {
    for (const TLayoutEditItem& item : Items) {
        if (item.Section->Name == section)
            return &item;
    }
    return nullptr;
}

const TLayoutEditItem* TLayoutEditor::EditItemOf(const QGraphicsItem* graphicsItem) const {
    for (const TLayoutEditItem& item : Items) {
        if (item.Item == graphicsItem)
            return &item;
    }
    return nullptr;
}

void TLayoutEditor::ChangeValue(const QString& section, const QString& key, const TLayoutValue& value,
                                const QString& mergeKey) {
    ChangeValues(section, {{key, value}}, mergeKey, TLayoutEditorTexts::Step_Change);
}

// Only keys whose model value differs become changes, so setting the current value pushes nothing.
// Example: a drag step to x = 12, y = 40 while the model holds 12 and 35 pushes only the Y change.
void TLayoutEditor::ChangeValues(const QString& section, const TKeyValues& values, const QString& mergeKey,
                                 const QString& text) {
    std::vector<TLayoutValueChange> changes;
    for (const auto& [key, value] : values) {
        const TLayoutValue before = LayoutModel.Value(section, key);
        if (before != value)
            changes.push_back({section, key, before, value});
    }
    if (changes.empty())
        return;
    // push runs redo at once, which writes the values into the model, and merges with the step on
    // top when the ids and merge keys match.
    Undo->push(new TLayoutEditCommand(LayoutModel, std::move(changes), mergeKey, text));
}

// Each call returns a new number as text ("1", "2", …), so separate gestures never share a key.
QString TLayoutEditor::NewMergeKey() {
    return QString::number(++MergeSerial);
}

// Copies the source family's look keys to every listed destination whose key table has them,
// skipping the source itself; all copies form one undo step without a merge key.
void TLayoutEditor::CopyLook(const QString& sourceSection, const QStringList& destinationSections) {
    const TLayoutSectionEntry* source = nullptr;
    for (const TLayoutSectionEntry& entry : LayoutSectionTable()) {
        if (entry.Name == sourceSection)
            source = &entry;
    }
    if (source == nullptr)
        return;
    const QStringList keys = LookCopyKeys(source->Family);
    std::vector<TLayoutValueChange> changes;
    for (const TLayoutSectionEntry& destination : LayoutSectionTable()) {
        if (!destinationSections.contains(destination.Name) || destination.Name == sourceSection)
            continue;
        const TLayoutKeyTable& destinationKeys = LayoutKeyTable(destination.Family);
        for (const QString& key : keys) {
            if (destinationKeys.Find(key) == nullptr)
                continue;
            const TLayoutValue before = LayoutModel.Value(destination.Name, key);
            const TLayoutValue after = LayoutModel.Value(sourceSection, key);
            if (before != after)
                changes.push_back({destination.Name, key, before, after});
        }
    }
    if (changes.empty())
        return;
    Undo->push(
        new TLayoutEditCommand(LayoutModel, std::move(changes), QString(), TLayoutEditorTexts::Step_Copy));
}

void TLayoutEditor::SetMoveByMouse(bool on) {
    // Any selection is dropped, even when the mode stays as it is.
    SelectSection(QString());
    if (MoveMode == on)
        return;
    MoveMode = on;
    // Leaving move mode also turns off the grid, snap and origin, which exist only in that mode.
    if (!on) {
        ShowGrid = false;
        Snap = false;
        ShowOrigin = false;
    }
    const TMoveSelectMode mode = on ? TMoveSelectMode::msmOn : TMoveSelectMode::msmOff;
    MainDisplay.SetMoveSelectMode(mode);
    MainDisplay.MainFormBackGround().SetMoveSelectMode(mode);
    // The item's own hints would cover the names that say which item is under the mouse.
    MainDisplay.TextInfomation().SetValueHintEnabled(!on);
    MainDisplay.BonusHitGameZone().setAcceptHoverEvents(!on);
    // With show on, each item's tool tip becomes its section's title; with it off the tips are
    // cleared.
    ApplyHints(on);
    Aids->setVisible(on);
    UpdateOverlay();
    emit MoveByMouseChanged(on);
    emit AidsChanged();
}

void TLayoutEditor::ApplyHints(bool show) {
    for (const TLayoutEditItem& item : Items)
        item.Item->setToolTip(show ? TLayoutEditorTexts::SectionTitle(*item.Section) : QString());
}

void TLayoutEditor::SetGridStep(int step) {
    // Steps outside the allowed range are clamped, and an unchanged result emits nothing.
    const int bounded = std::clamp(step, LayoutGridStepMin, LayoutGridStepMax);
    if (bounded == Step)
        return;
    Step = bounded;
    UpdateOverlay();
    emit AidsChanged();
}

void TLayoutEditor::SetGridVisible(bool visible) {
    if (!MoveMode)
        visible = false;
    if (visible == ShowGrid)
        return;
    // A selection made without the grid would keep a position that is not on it.
    if (visible && Snap)
        SelectSection(QString());
    ShowGrid = visible;
    // Snap needs a shown grid, so hiding the grid turns snap off as well.
    if (!visible)
        Snap = false;
    UpdateOverlay();
    emit AidsChanged();
}

void TLayoutEditor::SetSnapToGrid(bool snap) {
    // Snap can only be switched on while the grid is shown.
    snap = snap && ShowGrid;
    if (snap == Snap)
        return;
    Snap = snap;
    emit AidsChanged();
}

void TLayoutEditor::SetLayerOriginVisible(bool visible) {
    visible = visible && MoveMode;
    if (visible == ShowOrigin)
        return;
    ShowOrigin = visible;
    UpdateOverlay();
    emit AidsChanged();
}

void TLayoutEditor::OnItemClicked(TFPDisplayItem* item) {
    // Clicks are ignored while a drag is open.
    if (Dragging())
        return;
    if (const TLayoutEditItem* editItem = EditItemOf(item))
        SelectSection(editItem->Section->Name);
}

// Only an editable section in move mode can be selected; any other name clears the selection. A
// change of selection ends an open drag so that its merge key is not used for another section.
void TLayoutEditor::SelectSection(const QString& section) {
    const QString next = MoveMode && EditItemOfSection(section) != nullptr ? section : QString();
    if (next == Selected)
        return;
    if (Dragging())
        EndDrag();
    Selected = next;
    UpdateOverlay();
    emit SelectionChanged(Selected);
}

// The origin is where the placed item's parent sits in overlay coordinates, and item positions are
// relative to it; an item without a parent gives (0, 0).
QPointF TLayoutEditor::SelectionOrigin() const {
    const TLayoutEditItem* item = EditItemOfSection(Selected);
    if (item == nullptr || item->Placed->parentItem() == nullptr)
        return {};
    return Aids->mapFromItem(item->Placed->parentItem(), QPointF(0, 0));
}

QRectF TLayoutEditor::SelectionFrameRect() const {
    const TLayoutEditItem* item = EditItemOfSection(Selected);
    if (item == nullptr)
        return {};
    return QRectF(SelectionOrigin() + item->Placed->pos(), ItemFrameSize(*item->Item));
}

void TLayoutEditor::BeginDrag() {
    // Only a selection starts a drag, with a new merge key that every move and resize of this drag
    // shares.
    if (EditItemOfSection(Selected) != nullptr)
        DragMergeKey = NewMergeKey();
}

void TLayoutEditor::DragFrameTo(QPointF frameTopLeft) {
    if (!Dragging())
        return;
    // The frame's corner is moved from overlay coordinates to the parent's by subtracting the
    // origin, then rounded. Example: a frame at (130.6, 52.2) with the origin at (100, 20) gives x
    // = 31 and y = 32.
    const QPointF position = frameTopLeft - SelectionOrigin();
    auto x = static_cast<std::int32_t>(std::lround(position.x()));
    auto y = static_cast<std::int32_t>(std::lround(position.y()));
    if (Snap) {
        x = SnapDownToGrid(x, Step);
        y = SnapDownToGrid(y, Step);
    }
    ChangeValues(Selected, {{KeyPositionX, x}, {KeyPositionY, y}}, DragMergeKey,
                 TLayoutEditorTexts::Step_Move);
    UpdateOverlay();
}

void TLayoutEditor::DragFrameSize(QSizeF size) {
    const TLayoutEditItem* item = EditItemOfSection(Selected);
    if (!Dragging() || item == nullptr)
        return;
    // The text information list, the payout log and the slump graph size themselves.
    if (LayoutKeyTable(item->Section->Family).Find(KeyAreaWidth) == nullptr)
        return;
    // Rounded like the position, and snapped down to the grid step when snap is on.
    auto width = static_cast<std::int32_t>(std::lround(size.width()));
    auto height = static_cast<std::int32_t>(std::lround(size.height()));
    if (Snap) {
        width = SnapDownToGrid(width, Step);
        height = SnapDownToGrid(height, Step);
    }
    ChangeValues(Selected, {{KeyAreaWidth, width}, {KeyAreaHeight, height}}, DragMergeKey,
                 TLayoutEditorTexts::Step_Resize);
    UpdateOverlay();
}

namespace {
const QString WindowClientSection = QStringLiteral("WindowClient");
const QString ClientWidthKey = QStringLiteral("ClientAreaWidth");
const QString ClientHeightKey = QStringLiteral("ClientAreaHeight");

// Reads the min and max of a client size key from the window client key table.
std::pair<std::int32_t, std::int32_t> ClientKeyRange(const QString& key) {
    const TLayoutKeyDef* def = LayoutKeyTable(TLayoutSectionFamily::lsfWindowClient).Find(key);
    return {def->Min, def->Max};
}
} // namespace

// The size grip is on only in move mode and follows later mode changes; its start, resize and
// finish signals lead to the begin, resize and end methods below.
void TLayoutEditor::AttachMainWindow(TForm_Main& form) {
    const auto [minWidth, maxWidth] = ClientKeyRange(ClientWidthKey);
    const auto [minHeight, maxHeight] = ClientKeyRange(ClientHeightKey);
    form.SetClientSizeLimits(QSize(minWidth, minHeight), QSize(maxWidth, maxHeight));
    form.SetSizeGripEnabled(MoveMode);
    connect(this, &TLayoutEditor::MoveByMouseChanged, &form, &TForm_Main::SetSizeGripEnabled);
    connect(&form, &TForm_Main::SizeGripResizeStarted, this, &TLayoutEditor::BeginWindowResize);
    connect(&form, &TForm_Main::SizeGripResized, this, &TLayoutEditor::ResizeWindowClient);
    connect(&form, &TForm_Main::SizeGripResizeFinished, this, &TLayoutEditor::EndWindowResize);
}

void TLayoutEditor::BeginWindowResize() {
    // One key for the whole grip gesture, so all its resizes become one undo step.
    ResizeMergeKey = NewMergeKey();
}

void TLayoutEditor::ResizeWindowClient(int clientWidth, int clientHeight) {
    // Outside move mode, grip resizes are not recorded.
    if (!MoveMode)
        return;
    const auto [minWidth, maxWidth] = ClientKeyRange(ClientWidthKey);
    const auto [minHeight, maxHeight] = ClientKeyRange(ClientHeightKey);
    // A resize outside a begin and end is a step of its own.
    const QString mergeKey = ResizeMergeKey.isEmpty() ? NewMergeKey() : ResizeMergeKey;
    // Sizes are clamped to the key ranges before they are recorded, so the stored size stays in
    // range.
    ChangeValues(WindowClientSection,
                 {{ClientWidthKey, std::clamp<std::int32_t>(clientWidth, minWidth, maxWidth)},
                  {ClientHeightKey, std::clamp<std::int32_t>(clientHeight, minHeight, maxHeight)}},
                 mergeKey, TLayoutEditorTexts::Step_Resize);
}

void TLayoutEditor::EndWindowResize() {
    // Once cleared, a later stray resize gets a key of its own.
    ResizeMergeKey.clear();
}

void TLayoutEditor::EndDrag() {
    DragMergeKey.clear();
    // The item may have sized itself: the frame takes its size again.
    UpdateOverlay();
}

void TLayoutEditor::UpdateOverlay() {
    // Skipped when the guarded overlay pointer is already null.
    if (!Aids.isNull())
        Aids->Refresh();
}

TLayoutEditorOverlay& TLayoutEditor::Overlay() const {
    return *Aids;
}
