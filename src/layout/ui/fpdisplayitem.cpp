/*
 * Provides the shared base of the display items: size, placement, rotation, shadow and move-mode
 * clicks. SetItemSize clamps the size, moves the rotation origin and then calls OnItemResized. The
 * shadow effect is created once and then only enabled or disabled. A counter of suspensions can
 * hold it off.
 */
#include "layout/ui/fpdisplayitem.h"

#include "layout/itemgeometry.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsSceneMouseEvent>

#include <cmath>

TFPDisplayItem::TFPDisplayItem(QGraphicsItem* parent) : QGraphicsObject(parent) {}

void TFPDisplayItem::SetItemSize(QSizeF size) {
    // Negative sizes become 0, and an unchanged size returns without a callback.
    const QSizeF bounded(std::max(size.width(), 0.0), std::max(size.height(), 0.0));
    if (bounded == Size)
        return;
    prepareGeometryChange();
    Size = bounded;
    // The rotation origin is a fraction of the size, so it must follow every resize.
    UpdateTransformOrigin();
    OnItemResized();
    update();
}

void TFPDisplayItem::ApplyPlacement(const TItemPlacement& placement) {
    setPos(placement.X, placement.Y);
    SetItemSize(QSizeF(placement.Width, placement.Height));
    setVisible(placement.Visible);
}

void TFPDisplayItem::SetUseShadowEffect(bool use) {
    workUseShadowEffect = use;
    ApplyShadow();
}

void TFPDisplayItem::ShadowRefresh() {
    ApplyShadow();
}

void TFPDisplayItem::SuspendShadow() {
    ++ShadowSuspendCount;
    ApplyShadow();
}

void TFPDisplayItem::ResumeShadow() {
    // Extra resumes stop at 0 instead of going negative.
    if (ShadowSuspendCount > 0)
        --ShadowSuspendCount;
    ApplyShadow();
}

void TFPDisplayItem::ApplyShadow() {
    const bool show = workUseShadowEffect && ShadowSuspendCount == 0;
    // Created once; the QPointer turns null if the effect is deleted, and the next call then
    // creates a new one.
    if (show && Shadow.isNull()) {
        // The item owns its effect (setGraphicsEffect takes it over).
        auto* shadow = new QGraphicsDropShadowEffect();
        // The offset is Distance along DirectionDeg.
        const double radians = TShadowLook::DirectionDeg * M_PI / 180.0;
        shadow->setOffset(TShadowLook::Distance * std::cos(radians),
                          TShadowLook::Distance * std::sin(radians));
        shadow->setBlurRadius(TShadowLook::Softness * 12.0);
        shadow->setColor(QColor(0, 0, 0, static_cast<int>(TShadowLook::Opacity * 255)));
        setGraphicsEffect(shadow);
        Shadow = shadow;
    }
    if (!Shadow.isNull())
        Shadow->setEnabled(show);
}

void TFPDisplayItem::SetRotation(const TItemRotation& rotation) {
    workRotation = rotation;
    // The origin is set before the angle, so the turn happens about the new reference point.
    UpdateTransformOrigin();
    setRotation(rotation.AngleDeg);
}

void TFPDisplayItem::UpdateTransformOrigin() {
    const QPointF f = RotateReferenceFraction(workRotation.ReferencePoint);
    setTransformOriginPoint(f.x() * Size.width(), f.y() * Size.height());
}

void TFPDisplayItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (MoveSelectMode == TMoveSelectMode::msmOn && event->button() == Qt::LeftButton) {
        emit FrameClicked();
        event->accept();
        return;
    }
    // Accepting the press lets the item receive the double click.
    event->accept();
}
