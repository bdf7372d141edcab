/*
 * Stateless geometry helpers: items pass in sizes and layout settings, then draw at the points and
 * rectangles returned. Text placement applies AlignedStart once per axis. Frame rectangles either
 * match an item or grow outward by the line thickness, and layer panels choose between the two by
 * corner type.
 */
#include "layout/itemgeometry.h"

#include <cmath>

namespace {

// Start offset of text on one axis. For area 100, text 40, margin 4 and outline 2, leading gives
// 6, trailing gives 54 and centre gives (100 - 40 - 4 + 2) / 2 = 29.
double AlignedStart(double area, double text, int margin, int outline, TTextAlign align) {
    switch (align) {
    case TTextAlign::taCenter:
        return (area - text - margin + outline) / 2.0;
    case TTextAlign::taTrailing:
        return area - text - margin - outline;
    case TTextAlign::taLeading:
        break;
    }
    return margin + outline;
}

} // namespace

QPointF CalcTextOrigin(QSizeF area, QSizeF textSize, int margin, int outline, TTextAlign alignHriz,
                       TTextAlign alignVert) {
    return {AlignedStart(area.width(), textSize.width(), margin, outline, alignHriz),
            AlignedStart(area.height(), textSize.height(), margin, outline, alignVert)};
}

QSize CalcTextFrameSize(QSizeF textSize, int margin, int outline) {
    // Fractional text sizes are rounded up so the frame never cuts the text. Text of 37.2 by 12.5
    // with margin 2 and outline 1 gives 44 by 19.
    return {2 * margin + static_cast<int>(std::ceil(textSize.width())) + 2 * outline,
            2 * margin + static_cast<int>(std::ceil(textSize.height())) + 2 * outline};
}

QRectF CalcOuterFrameRect(QSizeF itemSize, int thickness) {
    const double t = thickness;
    // A thickness of 2 around an 80 by 21 item gives the rectangle (-2, -2, 84, 25).
    return {-t, -t, itemSize.width() + 2 * t, itemSize.height() + 2 * t};
}

bool IsOuterFrameCorner(TFrameBoxLineCornerType cornerType) {
    // Relies on the enumeration listing the three outer corner types after the three inner ones.
    return EnumIndex(cornerType) >= EnumIndex(TFrameBoxLineCornerType::fblctOuterFrameRightAngle);
}

QRectF CalcLayerPanelFrameRect(QSizeF panelSize, int thickness, TFrameBoxLineCornerType cornerType) {
    if (IsOuterFrameCorner(cornerType))
        return CalcOuterFrameRect(panelSize, thickness);
    return {QPointF(0, 0), panelSize};
}

QPointF RotateReferenceFraction(TCounterFrameRotateReferencePoint point) {
    switch (point) {
    case TCounterFrameRotateReferencePoint::frrpUpperLeft:
        return {0.0001, 0.0001};
    case TCounterFrameRotateReferencePoint::frrpUpperRight:
        return {0.9999, 0.0001};
    case TCounterFrameRotateReferencePoint::frrpLowerRight:
        return {0.9999, 0.9999};
    case TCounterFrameRotateReferencePoint::frrpLowerLeft:
        return {0.0001, 0.9999};
    case TCounterFrameRotateReferencePoint::frrpCenter:
        break;
    }
    return {0.5, 0.5};
}

QRectF CalcPictureTargetRect(QSizeF pictureSize, QSizeF areaSize, TImageWrapMode mode) {
    const QRectF area(QPointF(0, 0), areaSize);
    // Either size being empty gives a null rectangle, so nothing is drawn.
    if (pictureSize.isEmpty() || areaSize.isEmpty())
        return {};
    switch (mode) {
    case TImageWrapMode::iwmFit: {
        // A 200 by 100 picture in a 100 by 100 area becomes 100 by 50 at (0, 25).
        const QSizeF fitted = pictureSize.scaled(areaSize, Qt::KeepAspectRatio);
        return {QPointF((areaSize.width() - fitted.width()) / 2, (areaSize.height() - fitted.height()) / 2),
                fitted};
    }
    case TImageWrapMode::iwmCenter:
        return {QPointF((areaSize.width() - pictureSize.width()) / 2,
                        (areaSize.height() - pictureSize.height()) / 2),
                pictureSize};
    case TImageWrapMode::iwmOriginal:
    case TImageWrapMode::iwmTile:
        return {QPointF(0, 0), pictureSize};
    case TImageWrapMode::iwmStretch:
        break;
    }
    return area;
}
