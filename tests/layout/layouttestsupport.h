#pragma once

#include "layout/layoutenums.h"

#include <QColor>
#include <QGraphicsScene>
#include <QImage>
#include <QRectF>

#include <ostream>

// Renders a part of a scene 1:1 into a transparent picture, the way the view shows it.
QImage RenderSceneArea(QGraphicsScene& scene, const QRectF& area);

// The colour at a point as 0xAARRGGBB (unpremultiplied).
TArgb PixelArgb(const QImage& image, int x, int y);

// Whether any pixel of a rectangle has the colour (within a small tolerance per channel).
bool AreaContainsColour(const QImage& image, const QRect& area, QColor colour, int tolerance = 8);

// Completes a running animation at once.
class QAbstractAnimation;
void FinishAnimation(QAbstractAnimation& animation);

inline void PrintTo(TCounterImageType type, std::ostream* os) {
    *os << "citState" << static_cast<int>(type);
}
