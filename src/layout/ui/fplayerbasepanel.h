#pragma once

#include "layout/panellooks.h"
#include "layout/ui/fpdisplayitem.h"

// The panel at the back of the games, bonus, coins and sub counter layers: a filled rectangle
// with a frame line that lies inside the panel (inner corner types) or around it (outer ones),
// with square, round or bevelled corners.
class TFPLayerBasePanel : public TFPDisplayItem {
    Q_OBJECT
public:
    explicit TFPLayerBasePanel(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const TLayerBasePanelLooks& Looks() const { return workLooks; }
    void ApplyLooks(const TLayerBasePanelLooks& looks);
    // The rectangle the frame line is drawn in.
    QRectF FrameRect() const;

private:
    TLayerBasePanelLooks workLooks;
};
