/*
 * Paints the layer base panel as a fill in the panel colour and, when the frame thickness is above
 * zero, a stroked frame line, both shaped by the corner type as square, rounded or bevelled.
 * FrameRect comes from CalcLayerPanelFrameRect using the item size, thickness and corner type.
 * boundingRect unites that rect with the item rect, so a frame drawn beyond the item is still
 * repainted. ApplyLooks stores clamped looks and announces a geometry change first, because the
 * thickness feeds the bounding rect.
 */
#include "layout/ui/fplayerbasepanel.h"

#include "layout/itemgeometry.h"
#include "layout/ui/picturepainting.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Builds an octagon by cutting each corner along a 45-degree line. The cut is capped at half the
// width and half the height so opposite cuts at most meet; for example, a 40x20 rect asked for a
// cut of 15 gets c = 10.
QPainterPath BevelledRect(const QRectF& r, double cut) {
    const double c = std::min({cut, r.width() / 2, r.height() / 2});
    QPainterPath path;
    path.moveTo(r.left() + c, r.top());
    path.lineTo(r.right() - c, r.top());
    path.lineTo(r.right(), r.top() + c);
    path.lineTo(r.right(), r.bottom() - c);
    path.lineTo(r.right() - c, r.bottom());
    path.lineTo(r.left() + c, r.bottom());
    path.lineTo(r.left(), r.bottom() - c);
    path.lineTo(r.left(), r.top() + c);
    path.closeSubpath();
    return path;
}

// Inner and outer variants share one shape here, and only the rect that paint passes in differs.
// Right-angle types, and any value not listed, fall through to a plain rectangle.
QPainterPath CornerShape(const QRectF& r, TFrameBoxLineCornerType type, double radius) {
    QPainterPath path;
    switch (type) {
    case TFrameBoxLineCornerType::fblctInnerFrameRound:
    case TFrameBoxLineCornerType::fblctOuterFrameRound:
        path.addRoundedRect(r, radius, radius);
        return path;
    case TFrameBoxLineCornerType::fblctInnerFrameBevel:
    case TFrameBoxLineCornerType::fblctOuterFrameBevel:
        return BevelledRect(r, radius);
    case TFrameBoxLineCornerType::fblctInnerFrameRightAngle:
    case TFrameBoxLineCornerType::fblctOuterFrameRightAngle:
        break;
    }
    path.addRect(r);
    return path;
}

} // namespace

TFPLayerBasePanel::TFPLayerBasePanel(QGraphicsItem* parent) : TFPDisplayItem(parent) {
    SetItemSize(QSizeF(100, 100));
}

QRectF TFPLayerBasePanel::FrameRect() const {
    return CalcLayerPanelFrameRect(ItemSize(), workLooks.FrameBoxLineThickness, workLooks.CornerType);
}

// The frame rect can reach outside the item rect for outer corner types, so both are united to
// cover everything paint draws.
QRectF TFPLayerBasePanel::boundingRect() const {
    return ItemRect().united(FrameRect());
}

void TFPLayerBasePanel::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                              QWidget* /*widget*/) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const double t = workLooks.FrameBoxLineThickness;
    const QRectF frame = FrameRect();
    // The fill covers the shape the frame encloses, so round corners stay round.
    const QRectF fillRect = IsOuterFrameCorner(workLooks.CornerType) ? frame.adjusted(t, t, -t, -t) : frame;
    painter->setPen(Qt::NoPen);
    painter->setBrush(ColorFromArgb(workLooks.PanelColor));
    painter->drawPath(CornerShape(fillRect, workLooks.CornerType, workLooks.CornerRadius));
    if (t > 0) {
        QPen pen(ColorFromArgb(workLooks.FrameBoxLineColor), t);
        // A miter join keeps square and bevelled corners sharp instead of rounding them.
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path is inset by half the thickness to keep the
        // whole stroke inside the frame. The radius shrinks by the same half so the stroke's outer
        // edge still follows CornerRadius; for example, t = 4 and radius 10 give a path inset by 2
        // with radius 8.
        const double half = t / 2;
        painter->drawPath(CornerShape(frame.adjusted(half, half, -half, -half), workLooks.CornerType,
                                      std::max(0.0, workLooks.CornerRadius - half)));
    }
    painter->restore();
}

void TFPLayerBasePanel::ApplyLooks(const TLayerBasePanelLooks& looks) {
    // This must come before the looks change, since the thickness and corner type alter FrameRect
    // and so boundingRect.
    prepareGeometryChange();
    workLooks = looks;
    // The thickness is kept to 0..5 and the radius to 0..50, whatever the incoming looks hold.
    workLooks.FrameBoxLineThickness = std::clamp(looks.FrameBoxLineThickness, 0, 5);
    workLooks.CornerRadius = std::clamp(looks.CornerRadius, 0, 50);
    SetUseShadowEffect(looks.UseShadowEffect);
    update();
}
