/*
 * Tests the layout editor itself: selecting by mouse clicks, dragging with and without grid
 * snapping, sizing through the selection frame, merging undo steps, copying looks and switching an
 * item's value type by double click. Every check reads the model back and compares it with the
 * display items and the undo stack. A second fixture shows the main window, wires the display's
 * window client signal to it as the program does and attaches the editor, so that resizes made
 * through the size grip can be tested against the WindowClient section.
 */
#include "core/statushistory.h"
#include "core/systemsound.h"
#include "core/ui/formmain.h"
#include "layout/layouteditrules.h"
#include "layout/layoutfile.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fpcoinpayoutlog.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/fptextinfomation.h"
#include "layout/ui/layouteditoroverlay.h"

#include "layouteditortestsupport.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QSizeGrip>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

using enum TMainCounterItem;

const QString GamesValue = QStringLiteral("LayerGames_TotalGamesCounterValue");
const QString X = QStringLiteral("PositionX");
const QString Y = QStringLiteral("PositionY");

// Reads a key that must hold a 32-bit integer. std::get throws if the value holds another type.
std::int32_t Int(const TLayoutModel& model, const QString& section, const QString& key) {
    return std::get<std::int32_t>(model.Value(section, key));
}

class LayoutEditorTest : public ::testing::Test, public LayoutEditorFixture {
protected:
    // The scene point in the middle of an item.
    QPointF Middle(const QGraphicsItem& item) { return item.sceneBoundingRect().center(); }
};

struct DragCase {
    bool Snap;
    QPointF Delta;
    QPoint Expected; // change of the stored position
};

class LayoutEditorDragTest : public LayoutEditorTest, public ::testing::WithParamInterface<DragCase> {};

// A drag on the main window moves the item by the dragged amount, or to the grid line below it
// when snapping, and the whole drag is one undo step.
TEST_P(LayoutEditorDragTest, ADragMovesTheItemAsOneUndoStep) {
    const DragCase& c = GetParam();
    // The games total counter. Its stored X and Y are its position inside its layer, which is what
    // counter.pos() reports.
    TFPCounter& counter = Display->Counter(Counter_Games_TotalGames);
    const int x0 = Int(Model, GamesValue, X);
    const int y0 = Int(Model, GamesValue, Y);
    Editor->SetMoveByMouse(true);
    Editor->SetGridVisible(c.Snap);
    Editor->SetSnapToGrid(c.Snap);
    // The click selects the counter only because move mode is on. The selection frame is placed at
    // the counter's scene position.
    Click(Middle(counter));
    ASSERT_EQ(Editor->SelectedSection(), GamesValue);
    EXPECT_EQ(Editor->Overlay().SelectionFrame().pos(), counter.scenePos());

    const QPointF start = Middle(counter);
    Drag(start, start + c.Delta, 6);

    // The change is read from the model, so snapping shows as the difference between the stored
    // values and the dragged amount.
    const QPoint moved(Int(Model, GamesValue, X) - x0, Int(Model, GamesValue, Y) - y0);
    EXPECT_EQ(moved, c.Expected);
    EXPECT_EQ(counter.pos(), QPointF(x0 + c.Expected.x(), y0 + c.Expected.y()));
    EXPECT_EQ(Editor->Overlay().SelectionFrame().pos(), counter.scenePos());
    // All six moves of the drag merge into one undo step, and one undo restores both the model and
    // the item.
    EXPECT_EQ(Editor->UndoStack().count(), 1);

    Editor->UndoStack().undo();
    EXPECT_EQ(Int(Model, GamesValue, X), x0);
    EXPECT_EQ(Int(Model, GamesValue, Y), y0);
    EXPECT_EQ(counter.pos(), QPointF(x0, y0));
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutEditorDragTest,
                         ::testing::Values(DragCase{false, QPointF(37, 12), QPoint(37, 12)},
                                           DragCase{false, QPointF(-5, -9), QPoint(-5, -9)},
                                           // The default layout puts the counter at (8, 64) in
                                           // its layer: 8 + 37 = 45 snaps to 40, 64 + 12 to 70.
                                           DragCase{true, QPointF(37, 12), QPoint(32, 6)}));

// Counters and captions snap relative to their layer's origin, wherever the layer is.
TEST_F(LayoutEditorTest, SnappingCountsFromTheLayerOriginOfTheItem) {
    const QString panel = LayerPanelSectionName(TLayerPanelId::lpGames);
    // The games layer is put at X 13 and the counter at X 0 inside it, so the counter's scene X is
    // 13.
    Model.SetValue(panel, X, std::int32_t{13});
    Model.SetValue(GamesValue, X, std::int32_t{0});
    Editor->SetMoveByMouse(true);
    Editor->SetGridVisible(true);
    Editor->SetSnapToGrid(true);
    TFPCounter& counter = Display->Counter(Counter_Games_TotalGames);
    Click(Middle(counter));
    ASSERT_EQ(Editor->SelectedSection(), GamesValue);
    EXPECT_EQ(Editor->SelectionOrigin().x(), 13.0);
    EXPECT_EQ(Editor->Overlay().SelectionFrame().pos().x(), 13.0);
    const QPointF start = Middle(counter);
    // The drag takes the counter to scene X 50, which is 37 inside the layer and snaps to 30
    // there. The stored value is 30 and the scene X is 13 + 30 = 43. Snapping in scene terms would
    // have given 50.
    Drag(start, start + QPointF(37, 0));
    EXPECT_EQ(Int(Model, GamesValue, X), 30);
    EXPECT_EQ(counter.scenePos().x(), 43.0);
}

TEST_F(LayoutEditorTest, SizingWithTheGripSetsTheAreaAndSelfSizedItemsGoBack) {
    Editor->SetMoveByMouse(true);
    TFPCounter& counter = Display->Counter(Counter_Games_TotalGames);
    Click(Middle(counter));
    const QRectF frame = Editor->SelectionFrameRect();
    // Dragging the frame's bottom-right corner sizes the area. The new width and height are the
    // frame's size plus the dragged 20 and 10, as one undo step.
    Drag(frame.bottomRight(), frame.bottomRight() + QPointF(20, 10));
    EXPECT_EQ(Int(Model, GamesValue, QStringLiteral("AreaWidth")), static_cast<int>(frame.width()) + 20);
    EXPECT_EQ(Int(Model, GamesValue, QStringLiteral("AreaHeight")), static_cast<int>(frame.height()) + 10);
    EXPECT_EQ(Editor->UndoStack().count(), 1);

    // The text information list sizes itself from its lines.
    TFPTextInfomation& info = Display->TextInfomation();
    Click(Middle(info));
    ASSERT_EQ(Editor->SelectedSection(), TextInfomationSectionName);
    const TLayoutDocument before = Model.Document();
    const QRectF infoFrame = Editor->SelectionFrameRect();
    // The text information list sizes itself from its lines, so the same drag on it changes
    // nothing in the document, and its frame comes back unchanged.
    Drag(infoFrame.bottomRight(), infoFrame.bottomRight() + QPointF(40, 40));
    EXPECT_EQ(SerializeLayoutDocument(Model.Document()), SerializeLayoutDocument(before));
    EXPECT_EQ(Editor->SelectionFrameRect(), infoFrame);
}

TEST_F(LayoutEditorTest, ClicksSelectOnlyInMoveModeAndARightClickOnTheFrameDropsIt) {
    TFPCounter& counter = Display->Counter(Counter_Games_TotalGames);
    // Without move mode, a click selects nothing.
    Click(Middle(counter));
    EXPECT_TRUE(Editor->SelectedSection().isEmpty());
    Editor->SetMoveByMouse(true);
    Click(Middle(counter));
    EXPECT_EQ(Editor->SelectedSection(), GamesValue);
    EXPECT_EQ(counter.toolTip(), QStringLiteral("数値：総ゲーム数"));
    // A right click on the selected item's frame drops the selection.
    Click(Middle(counter), Qt::RightButton);
    EXPECT_TRUE(Editor->SelectedSection().isEmpty());
    // A click where no item is drops the selection too.
    Click(Middle(counter));
    // (750, 470) lies inside the 760 by 478 scene where no item is, so the click drops the
    // selection.
    Click(QPointF(750, 470));
    EXPECT_TRUE(Editor->SelectedSection().isEmpty());
    Click(Middle(counter));
    // Leaving move mode clears the selection and the tooltip, and it hides the overlay.
    Editor->SetMoveByMouse(false);
    EXPECT_TRUE(Editor->SelectedSection().isEmpty());
    EXPECT_TRUE(counter.toolTip().isEmpty());
    EXPECT_FALSE(Editor->Overlay().isVisible());
}

TEST_F(LayoutEditorTest, SwitchingMoveModeOffSwitchesTheGridAndSnappingOff) {
    Editor->SetMoveByMouse(true);
    Editor->SetGridVisible(true);
    Editor->SetSnapToGrid(true);
    Editor->SetLayerOriginVisible(true);
    // Leaving move mode also turns the grid, snapping and the layer origin marks off.
    Editor->SetMoveByMouse(false);
    EXPECT_FALSE(Editor->GridVisible());
    EXPECT_FALSE(Editor->SnapToGrid());
    EXPECT_FALSE(Editor->LayerOriginVisible());
    // Snapping needs the grid shown.
    Editor->SetMoveByMouse(true);
    // The grid is off at this point, so the request to snap is refused.
    Editor->SetSnapToGrid(true);
    EXPECT_FALSE(Editor->SnapToGrid());
    // A step above the maximum is clamped to LayoutGridStepMax.
    Editor->SetGridStep(200);
    EXPECT_EQ(Editor->GridStep(), LayoutGridStepMax);
}

// Undo and redo give back the exact earlier values, over steps of several kinds.
TEST_F(LayoutEditorTest, UndoAndRedoRestoreTheExactValues) {
    const QByteArray original = SerializeLayoutDocument(Model.Document());
    const QString caption = QStringLiteral("LayerGames_TotalGamesCaption");
    // -65536 is 0xFFFF0000 and -16711936 is 0xFF00FF00, as signed 32-bit values.
    Editor->ChangeValue(caption, QStringLiteral("FontColor"), std::int32_t{-65536});
    Editor->ChangeValues(caption,
                         {{QStringLiteral("FontName"), QStringLiteral("DejaVu Serif")},
                          {QStringLiteral("FontSize"), std::int32_t{20}}},
                         QString(), QStringLiteral("font"));
    // The model clamps the value, but the stored X still changes, so this still counts as a step.
    Editor->ChangeValue(GamesValue, X, std::int32_t{5000}); // clamped by the model
    Editor->ChangeValue(GamesValue, QStringLiteral("BackGroundColor"), std::int32_t{-16711936});
    Editor->CopyLook(GamesValue, {QStringLiteral("LayerGames_NowGames1stCounterValue")});
    const QByteArray edited = SerializeLayoutDocument(Model.Document());
    ASSERT_NE(edited, original);
    // Five calls make five steps: a single value, a pair of values with one label, a clamped
    // position, a colour and a look copy.
    EXPECT_EQ(Editor->UndoStack().count(), 5);

    while (Editor->UndoStack().canUndo())
        Editor->UndoStack().undo();
    EXPECT_EQ(SerializeLayoutDocument(Model.Document()), original);
    // The display must follow the undo as well. The caption colour goes back to black.
    EXPECT_EQ(Display->Caption(TMainCaptionItem::CaptionLabel_Games_TotalGames).Looks().TextFontColor,
              ArgbBlack);
    while (Editor->UndoStack().canRedo())
        Editor->UndoStack().redo();
    EXPECT_EQ(SerializeLayoutDocument(Model.Document()), edited);
}

TEST_F(LayoutEditorTest, StepsWithOneMergeKeyAreOneStepAndAStepBackToTheStartIsNone) {
    const int x0 = Int(Model, GamesValue, X);
    const QString key = Editor->NewMergeKey();
    // Changes that share one merge key collapse into one step. A fresh key starts another.
    for (int x : {x0 + 1, x0 + 2, x0 + 3})
        Editor->ChangeValue(GamesValue, X, x, key);
    EXPECT_EQ(Editor->UndoStack().count(), 1);
    Editor->ChangeValue(GamesValue, X, x0 + 4, Editor->NewMergeKey());
    EXPECT_EQ(Editor->UndoStack().count(), 2);
    Editor->UndoStack().undo();
    Editor->UndoStack().undo();
    EXPECT_EQ(Int(Model, GamesValue, X), x0);

    // A preview that ends where it began (a colour dialog closed without choosing) leaves nothing.
    Editor->UndoStack().clear();
    const QString preview = Editor->NewMergeKey();
    // A preview that goes out and comes back to the starting value under one key leaves no step at
    // all.
    Editor->ChangeValue(GamesValue, X, x0 + 7, preview);
    Editor->ChangeValue(GamesValue, X, x0, preview);
    EXPECT_EQ(Editor->UndoStack().count(), 0);
    // An unchanged value is no step.
    Editor->ChangeValue(GamesValue, X, x0);
    EXPECT_EQ(Editor->UndoStack().count(), 0);
}

// Copying the look of the games counter to all four leaves the source and everything but the
// destinations' look keys as they were.
TEST_F(LayoutEditorTest, CopyingALookChangesTheTargetsAndNothingElse) {
    const QString source = QStringLiteral("LayerGames_AllStartGamesCounterValue");
    const QStringList targets{source, GamesValue, QStringLiteral("LayerGames_NowGames1stCounterValue"),
                              QStringLiteral("LayerGames_NowGames2ndCounterValue")};
    // The source gets its own colour, width and text, so a copy is visible on every look key the
    // test checks.
    Model.SetValue(source, QStringLiteral("BackGroundColor"), std::int32_t{-16711936});
    Model.SetValue(source, QStringLiteral("AreaWidth"), std::int32_t{150});
    Model.SetValue(source, QStringLiteral("TypeFont_AdditionalText"), QStringLiteral("G"));
    const TLayoutDocument before = Model.Document();

    // The source is also in the target list. It must stay unchanged, and the copy is a single
    // step.
    Editor->CopyLook(source, targets);
    EXPECT_EQ(Editor->UndoStack().count(), 1);

    const QStringList lookKeys = LookCopyKeys(TLayoutSectionFamily::lsfCounterValue);
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        // Each key of each section is checked. A target's look keys must equal the source's, and
        // every other key must keep its earlier value.
        const bool target = targets.contains(section.Name) && section.Name != source;
        for (const TLayoutKeyDef& def : LayoutKeyTable(section.Family).Keys()) {
            const TLayoutValue now = Model.Value(section.Name, def.Key);
            if (target && lookKeys.contains(def.Key))
                EXPECT_EQ(now, Model.Value(source, def.Key))
                    << section.Name.toStdString() << def.Key.toStdString();
            else
                EXPECT_EQ(now, *before.Value(section.Name, def.Key))
                    << section.Name.toStdString() << "/" << def.Key.toStdString();
        }
    }
    // The width of 150 is copied to the second "now games" counter. Its position is not copied, so
    // it stays apart from the source.
    EXPECT_EQ(Display->Counter(Counter_Games_NowGames2nd).ItemSize().width(), 150.0);
    EXPECT_NE(Display->Counter(Counter_Games_NowGames2nd).pos(),
              Display->Counter(Counter_Games_AllStartGames).pos());
}

TEST_F(LayoutEditorTest, ALoadOrResetClearsTheUndoSteps) {
    Editor->ChangeValue(GamesValue, X, std::int32_t{3});
    ASSERT_TRUE(Editor->UndoStack().canUndo());
    // The document is replaced through the model, not the editor, and the undo steps are still
    // cleared.
    Model.ReplaceDocument(AppDefaultLayoutDocument(), QString());
    EXPECT_FALSE(Editor->UndoStack().canUndo());
    EXPECT_EQ(Editor->UndoStack().count(), 0);
}

// A double click on the payout log switches its value type as an undo step of the editor, except
// while items are moved with the mouse.
TEST_F(LayoutEditorTest, AnItemsOwnSettingChangeIsAnUndoStep) {
    const QString key = QStringLiteral("ValueType");
    const TLayoutValue before = Model.Value(CoinPayoutLogSectionName, key);
    const QPointF at = Middle(Display->CoinPayoutLog());
    // Outside move mode, a double click on the payout log changes its ValueType, and undo puts the
    // old value back.
    DoubleClick(at);
    EXPECT_NE(Model.Value(CoinPayoutLogSectionName, key), before);
    Editor->UndoStack().undo();
    EXPECT_EQ(Model.Value(CoinPayoutLogSectionName, key), before);

    Editor->SetMoveByMouse(true);
    // In move mode the same double click changes nothing.
    DoubleClick(at);
    EXPECT_EQ(Model.Value(CoinPayoutLogSectionName, key), before);
}

// A double click on a counter or a ratio switches between digit images and text as one undo step
// of the editor, which the item and the next save follow; not while items are moved with the mouse.
TEST_F(LayoutEditorTest, ADoubleClickOnACounterSwitchesItsValueTypeAsOneUndoStep) {
    const QString key = QStringLiteral("CounterValueType");
    for (const TMainCounterItem which : {Counter_Games_TotalGames, Counter_Bonus_Bonus1_Ratio}) {
        TFPCounter& counter = Display->Counter(which);
        const QString section = CounterInventoryEntry(which).Section;
        const std::int32_t before = Int(Model, section, key);
        const TCounterValueType beforeType = counter.Looks().ValueType;
        ASSERT_EQ(static_cast<std::int32_t>(beforeType), before) << section.toStdString();
        const QPointF at = Middle(counter);
        const int steps = Editor->UndoStack().count();

        DoubleClick(at);
        // The value type is stored as 0 or 1, so a switch turns `before` into 1 - before. The
        // item's looks must follow, through undo and redo.
        EXPECT_EQ(Int(Model, section, key), 1 - before) << section.toStdString();
        EXPECT_NE(counter.Looks().ValueType, beforeType);
        EXPECT_EQ(Editor->UndoStack().count(), steps + 1);
        Editor->UndoStack().undo();
        EXPECT_EQ(Int(Model, section, key), before);
        EXPECT_EQ(counter.Looks().ValueType, beforeType);
        Editor->UndoStack().redo();
        EXPECT_EQ(Int(Model, section, key), 1 - before);

        Editor->SetMoveByMouse(true);
        DoubleClick(at);
        EXPECT_EQ(Int(Model, section, key), 1 - before);
        // Move mode is turned off again so the next item's double click can switch it.
        Editor->SetMoveByMouse(false);
    }
}

} // namespace

namespace {

const QString WindowClient = QStringLiteral("WindowClient");
const QString ClientWidth = QStringLiteral("ClientAreaWidth");
const QString ClientHeight = QStringLiteral("ClientAreaHeight");

// The main window wired to the display and the editor as the program does.
class LayoutEditorSizeGripTest : public LayoutEditorTest {
protected:
    // These are declared before Form, which is built from them and from the base fixture's message
    // presenter.
    TAppStatus Status;
    TSystemSound Sound;
    TForm_Main Form{Status, Messages, Sound};

    void SetUp() override {
        // When the display applies new window client settings, for example after an undo, the main
        // window resizes to them.
        QObject::connect(Display, &TMainDisplay::WindowClientSettingsApplied, &Form,
                         [this](const TWindowClientSettings& settings) {
                             Form.ApplyWindowClientSettings(
                                 settings.ClientAreaWidth, settings.ClientAreaHeight, settings.ShowStatusBar);
                         });
        Editor->AttachMainWindow(Form);
        // The window starts at the client size the layout stores. It must be exposed before any
        // resizes are checked.
        Form.SetNewFormClientSize(Int(Model, WindowClient, ClientWidth),
                                  Int(Model, WindowClient, ClientHeight));
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }

    // The window counts as fixed when its minimum and maximum sizes are equal.
    bool FixedSize() const { return Form.minimumSize() == Form.maximumSize(); }
    QSize LayoutClientSize() const {
        return {Int(Model, WindowClient, ClientWidth), Int(Model, WindowClient, ClientHeight)};
    }
    void ResizeClient(QSize client) {
        // Form.resize sets the whole window, so the menu bar height is added to the wanted client
        // height. processEvents delivers the resulting resize events.
        Form.resize(client.width(), client.height() + Form.menuBar()->sizeHint().height());
        QCoreApplication::processEvents();
    }
};

TEST_F(LayoutEditorSizeGripTest, TheGripIsThereOnlyWhileItemsMoveWithTheMouse) {
    const QSize start = LayoutClientSize();
    // Outside move mode, the window is fixed and has no grip.
    EXPECT_TRUE(FixedSize());
    EXPECT_FALSE(Form.SizeGrip()->isVisible());

    Editor->SetMoveByMouse(true);
    EXPECT_TRUE(Form.SizeGrip()->isVisible());
    EXPECT_FALSE(FixedSize());

    Editor->SetMoveByMouse(false);
    EXPECT_FALSE(Form.SizeGrip()->isVisible());
    EXPECT_TRUE(FixedSize());
    // Leaving move mode fixes the window again at the size the layout stores.
    EXPECT_EQ(Form.ClientSize(), start);
}

// Each resize of one grip drag writes the client size; the drag is one undo step, undo restores
// the window, and switching the mode off fixes the window at the size the layout says.
TEST_F(LayoutEditorSizeGripTest, AGripResizeWritesTheClientSizeAsOneUndoStep) {
    const QSize start = LayoutClientSize();
    Editor->SetMoveByMouse(true);
    const int steps = Editor->UndoStack().count();

    // Every resize between Begin and End writes the client size to the model at once, and the
    // whole drag becomes one undo step that holds the last size.
    Form.BeginSizeGripResize();
    ResizeClient(start + QSize(20, 10));
    EXPECT_EQ(LayoutClientSize(), start + QSize(20, 10));
    ResizeClient(start + QSize(64, 48));
    Form.EndSizeGripResize();

    EXPECT_EQ(LayoutClientSize(), start + QSize(64, 48));
    EXPECT_EQ(Form.ClientSize(), start + QSize(64, 48));
    EXPECT_EQ(Editor->UndoStack().count(), steps + 1);

    Editor->UndoStack().undo();
    // Undo changes the model, and the display's signal resizes the window. processEvents lets that
    // resize land before the size is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(LayoutClientSize(), start);
    EXPECT_EQ(Form.ClientSize(), start);
    Editor->UndoStack().redo();
    QCoreApplication::processEvents();
    EXPECT_EQ(LayoutClientSize(), start + QSize(64, 48));

    Editor->SetMoveByMouse(false);
    // Leaving move mode fixes the window at the size the grip drag last wrote.
    EXPECT_TRUE(FixedSize());
    EXPECT_EQ(Form.ClientSize(), start + QSize(64, 48));
}

// Resizes without the grip held (the program setting the size) and resizes after the mode is off
// write nothing.
TEST_F(LayoutEditorSizeGripTest, OnlyGripResizesWrite) {
    const QSize start = LayoutClientSize();
    Editor->SetMoveByMouse(true);
    // A resize with no grip drag begun writes nothing.
    ResizeClient(start + QSize(30, 30));
    EXPECT_EQ(LayoutClientSize(), start);

    Editor->SetMoveByMouse(false);
    // Outside move mode, even a resize inside a grip drag writes nothing.
    Form.BeginSizeGripResize();
    ResizeClient(start + QSize(40, 40));
    Form.EndSizeGripResize();
    EXPECT_EQ(LayoutClientSize(), start);
}

} // namespace
