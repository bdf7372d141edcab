#pragma once

#include <QGraphicsObject>

class TLayoutEditor;

// The layout editor's aids on the main window: the positioning grid, the marker of the selected
// item's layer origin and the selection frame that moves and sizes the item. It fills the display
// and lets clicks through to the items; only the frame takes the mouse.
class TLayoutEditorOverlay : public QGraphicsObject {
    Q_OBJECT
public:
    // The grid's colour: translucent red.
    static constexpr unsigned GridColour = 0x40FF0000u;
    // The size of the square grip at the frame's lower right corner that sizes the item.
    static constexpr double SizeGripPx = 8.0;
    // The origin marker is drawn this far up and left of the origin, around it.
    static constexpr double OriginMarkerOffsetPx = 14.0;

    TLayoutEditorOverlay(TLayoutEditor& editor, QGraphicsItem* parent);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Follows the editor's grid, origin and selection.
    void Refresh();
    QGraphicsObject& SelectionFrame() const;

private:
    class TFrame;

    TLayoutEditor& Editor;
    TFrame* Frame = nullptr; // child item
    QRectF Area;
};
