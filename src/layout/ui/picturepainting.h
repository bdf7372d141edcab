#pragma once

#include "layout/layoutenums.h"

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

inline QColor ColorFromArgb(TArgb argb) {
    return QColor::fromRgba(argb);
}

// Draws a picture into an area as the fitting mode says, clipped to the area.
void PaintPicture(QPainter& painter, const QRectF& area, const QImage& picture, TImageWrapMode mode,
                  double opacity = 1.0);

// A frame line drawn inside rect (the line's outer edge is the rectangle's edge).
void PaintFrameLine(QPainter& painter, const QRectF& rect, double thickness, TArgb colour);
