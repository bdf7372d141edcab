/*
 * Helpers for layout tests that check what a QGraphicsScene draws. They render an area into an
 * image, read pixels, search a rectangle for a colour, and jump an animation to its end.
 */
#include "layouttestsupport.h"

#include <QAbstractAnimation>
#include <QPainter>

#include <cstdlib>

QImage RenderSceneArea(QGraphicsScene& scene, const QRectF& area) {
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The scene area maps onto the whole image at 1:1, so image pixel (0, 0) is the area's
    // top-left corner.
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    return image;
}

TArgb PixelArgb(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).rgba();
}

bool AreaContainsColour(const QImage& image, const QRect& area, QColor colour, int tolerance) {
    // Clipping to the image keeps pixel reads inside it. An area wholly outside the image gives
    // false.
    const QRect bounded = area.intersected(image.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        for (int x = bounded.left(); x <= bounded.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only nearly opaque pixels count, with alpha above 200, and each channel must be
            // within tolerance. For example, a tolerance of 8 accepts red 92 to 108 for a target
            // red of 100.
            if (c.alpha() > 200 && std::abs(c.red() - colour.red()) <= tolerance &&
                std::abs(c.green() - colour.green()) <= tolerance &&
                std::abs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

void FinishAnimation(QAbstractAnimation& animation) {
    // Moving the animation to its total duration applies its final values at once.
    animation.setCurrentTime(animation.totalDuration());
}
