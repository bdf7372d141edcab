/*
 * Draws pictures and frame lines on a painter, saving and restoring its state around each call so
 * the caller's opacity, clip and pen are left as they were.
 */
#include "layout/ui/picturepainting.h"

#include "layout/itemgeometry.h"

#include <QPainter>
#include <QPen>

void PaintPicture(QPainter& painter, const QRectF& area, const QImage& picture, TImageWrapMode mode,
                  double opacity) {
    if (picture.isNull() || area.isEmpty() || opacity <= 0.0)
        return;
    painter.save();
    // The opacity multiplies the painter's current one, and the clip narrows any clip already set.
    painter.setOpacity(painter.opacity() * opacity);
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (mode == TImageWrapMode::iwmTile) {
        painter.drawTiledPixmap(area, QPixmap::fromImage(picture), QPointF(0, 0));
    } else {
        const QRectF target =
            CalcPictureTargetRect(picture.size(), area.size(), mode).translated(area.topLeft());
        painter.drawImage(target, picture);
    }
    painter.restore();
}

void PaintFrameLine(QPainter& painter, const QRectF& rect, double thickness, TArgb colour) {
    if (thickness <= 0.0 || rect.isEmpty())
        return;
    QPen pen(ColorFromArgb(colour), thickness);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double half = thickness / 2.0;
    // The pen is centred on the path, so the rectangle is inset by half the thickness. Thickness 4
    // on 0,0–100,50 draws at 2,2–98,48, which puts the line's outer edge on the original
    // rectangle.
    painter.drawRect(rect.adjusted(half, half, -half, -half));
    painter.restore();
}
