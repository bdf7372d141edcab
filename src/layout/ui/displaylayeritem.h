#pragma once

#include <QGraphicsObject>

// A layer of the display: an invisible parent whose position is the origin of its items and whose
// stacking order (z value) places all of them at once.
class TDisplayLayerItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit TDisplayLayerItem(QGraphicsItem* parent = nullptr) : QGraphicsObject(parent) {
        setFlag(QGraphicsItem::ItemHasNoContents);
    }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter* /*painter*/, const QStyleOptionGraphicsItem* /*option*/,
               QWidget* /*widget*/) override {}
};
