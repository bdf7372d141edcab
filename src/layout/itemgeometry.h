#pragma once

#include "layout/layoutenums.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

// Geometry rules shared by the display items: where text goes, how frames and pictures are
// placed, and about which point an item turns.

// Top-left corner of a text of textSize drawn into an area with the given margin and letter
// outline width.
QPointF CalcTextOrigin(QSizeF area, QSizeF textSize, int margin, int outline, TTextAlign alignHriz,
                       TTextAlign alignVert);

// The size of an item that fits its text: margins and outlines on both sides, text rounded up.
QSize CalcTextFrameSize(QSizeF textSize, int margin, int outline);

// The frame line of counters and captions lies outside the item: the rectangle whose inside edge
// is the item's edge, for a line of the given thickness.
QRectF CalcOuterFrameRect(QSizeF itemSize, int thickness);

// The frame rectangle of a layer base panel: on the panel for the inner corner types, around it
// for the outer ones. The line is drawn inside this rectangle.
QRectF CalcLayerPanelFrameRect(QSizeF panelSize, int thickness, TFrameBoxLineCornerType cornerType);
bool IsOuterFrameCorner(TFrameBoxLineCornerType cornerType);

// The point an item turns about, as a fraction of its size. The corners sit just inside the item.
QPointF RotateReferenceFraction(TCounterFrameRotateReferencePoint point);

// Where a picture of pictureSize is drawn in an area (not used for iwmTile, which repeats the
// picture from the top-left).
QRectF CalcPictureTargetRect(QSizeF pictureSize, QSizeF areaSize, TImageWrapMode mode);
