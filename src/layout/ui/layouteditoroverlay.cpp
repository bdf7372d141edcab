/*
 * Draws the layout editor's aids over the display and turns mouse drags on the selection frame
 * into editor calls. Refresh reads the display area size and the selection rectangle from the
 * editor. paint reads the grid and origin settings from the editor each time, so a setting change
 * shows only after Refresh or update. The nested frame item starts a drag with BeginDrag on a left
 * press, sends each mouse move as DragFrameTo or DragFrameSize, and ends it with EndDrag on
 * release.
 */
#include "layout/ui/layouteditoroverlay.h"

#include "layout/ui/layouteditor.h"
#include "layout/ui/maindisplay.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

// The selection frame: a dashed rectangle over the selected item with a grip at its lower right
// corner. Dragging its body moves the item, dragging the grip sizes it, a right click drops the
// selection.
class TLayoutEditorOverlay::TFrame : public QGraphicsObject {
public:
    // Both buttons are taken because a right press drops the selection. Hover events let the
    // cursor change over the grip.
    TFrame(TLayoutEditor& editor, QGraphicsItem* parent) : QGraphicsObject(parent), Editor(editor) {
        setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
        setCursor(Qt::SizeAllCursor);
        setAcceptHoverEvents(true);
    }

    // prepareGeometryChange must come before Size changes, since boundingRect depends on Size. The
    // rectangle's top left becomes the item position, so painting always starts at the frame's (0,
    // 0).
    void SetRect(const QRectF& rect) {
        prepareGeometryChange();
        setPos(rect.topLeft());
        Size = rect.size();
        update();
    }

    // Reaches 2 px past the pen on every side and half a grip past the lower right corner, where
    // the grip sits centred. Example: size 100×50 with an 8 px grip gives (-2, -2) to (106, 56).
    QRectF boundingRect() const override {
        return QRectF(QPointF(0, 0), Size).adjusted(-2, -2, SizeGripPx / 2 + 2, SizeGripPx / 2 + 2);
    }

    // A solid white rectangle under the blue dashed one keeps the frame visible on both light and
    // dark items. The grip is drawn last, so it lies on top of the corner.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* /*widget*/) override {
        const QRectF rect(QPointF(0, 0), Size);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Qt::white, 1));
        painter->drawRect(rect);
        painter->setPen(QPen(QColor(0, 120, 215), 1, Qt::DashLine));
        painter->drawRect(rect);
        painter->setPen(QPen(QColor(0, 120, 215), 1));
        painter->setBrush(Qt::white);
        painter->drawRect(GripRect());
    }

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override {
        setCursor(GripRect().contains(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    }

    // A right press only clears the selection and starts no drag. A left press on the grip sizes
    // the item; anywhere else it moves it.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        if (event->button() == Qt::RightButton) {
            Editor.SelectSection(QString());
            event->accept();
            return;
        }
        Sizing = GripRect().contains(event->pos());
        // Scene positions, not positions in the frame: the frame moves under the mouse as the
        // item follows it.
        PressScenePos = event->scenePos();
        PressFramePos = pos();
        PressSize = Size;
        Editor.BeginDrag();
        event->accept();
    }

    // Offsets are measured from the press in scene coordinates and added to the press state.
    // Example: press at scene (100, 100) with the frame at (40, 30); the mouse at (112, 95) asks
    // for the frame at (52, 25).
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override {
        if (!Editor.Dragging())
            return;
        const QPointF delta = event->scenePos() - PressScenePos;
        if (Sizing)
            Editor.DragFrameSize(QSizeF(PressSize.width() + delta.x(), PressSize.height() + delta.y()));
        else
            Editor.DragFrameTo(PressFramePos + delta);
    }

    // EndDrag runs only when a drag is running, so releasing after a right click ends nothing.
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        if (Editor.Dragging())
            Editor.EndDrag();
        event->accept();
    }

private:
    // Centred on the lower right corner. Example: size 100×50 gives (96, 46, 8, 8).
    QRectF GripRect() const {
        return QRectF(Size.width() - SizeGripPx / 2, Size.height() - SizeGripPx / 2, SizeGripPx, SizeGripPx);
    }

    TLayoutEditor& Editor;
    QSizeF Size;
    QPointF PressScenePos;
    QPointF PressFramePos;
    QSizeF PressSize;
    bool Sizing = false;
};

// The frame stays hidden until Refresh finds a selection. Refresh also sets the first Area.
TLayoutEditorOverlay::TLayoutEditorOverlay(TLayoutEditor& editor, QGraphicsItem* parent)
    : QGraphicsObject(parent), Editor(editor), Frame(new TFrame(editor, this)) {
    // Clicks on the grid go through to the items below it.
    setAcceptedMouseButtons(Qt::NoButton);
    Frame->setVisible(false);
    Refresh();
}

QRectF TLayoutEditorOverlay::boundingRect() const {
    return Area;
}

void TLayoutEditorOverlay::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                                 QWidget* /*widget*/) {
    const QPointF origin = Editor.SelectionOrigin();
    if (Editor.GridVisible()) {
        const int step = Editor.GridStep();
        painter->setPen(QPen(QColor::fromRgba(GridColour), 1));
        // A line passes through the origin of the selected item's layer.
        const double shiftX = std::fmod(origin.x(), step) + (origin.x() < 0 ? step : 0);
        const double shiftY = std::fmod(origin.y(), step) + (origin.y() < 0 ? step : 0);
        // The 0.5 offset puts each 1 px line on a pixel centre. The loop includes the right and
        // bottom edges.
        for (double x = Area.left() + shiftX; x <= Area.right(); x += step)
            painter->drawLine(QPointF(x + 0.5, Area.top()), QPointF(x + 0.5, Area.bottom()));
        for (double y = Area.top() + shiftY; y <= Area.bottom(); y += step)
            painter->drawLine(QPointF(Area.left(), y + 0.5), QPointF(Area.right(), y + 0.5));
    }
    if (Editor.LayerOriginVisible()) {
        // The marker is a 28 px square centred on the origin. The circle is inset 6 px on each
        // side, giving a 16 px diameter, and the cross spans the full 28 px.
        const QRectF marker(origin - QPointF(OriginMarkerOffsetPx, OriginMarkerOffsetPx),
                            QSizeF(2 * OriginMarkerOffsetPx, 2 * OriginMarkerOffsetPx));
        painter->setPen(QPen(QColor(0, 0, 255), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(marker.adjusted(6, 6, -6, -6));
        painter->drawLine(QPointF(marker.center().x(), marker.top()),
                          QPointF(marker.center().x(), marker.bottom()));
        painter->drawLine(QPointF(marker.left(), marker.center().y()),
                          QPointF(marker.right(), marker.center().y()));
    }
}

// Geometry changes are announced only when the display size actually changed. The frame is moved
// only while something is selected. update() repaints the grid and marker, which read the editor's
// settings in paint.
void TLayoutEditorOverlay::Refresh() {
    const QRectF area(QPointF(0, 0), Editor.Display().DisplayAreaSize());
    if (area != Area) {
        prepareGeometryChange();
        Area = area;
    }
    const bool selected = !Editor.SelectedSection().isEmpty();
    if (selected)
        Frame->SetRect(Editor.SelectionFrameRect());
    Frame->setVisible(selected);
    update();
}

QGraphicsObject& TLayoutEditorOverlay::SelectionFrame() const {
    return *Frame;
}
