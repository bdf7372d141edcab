/*
 * Paints one payout log cell and keeps a prerendered text picture in step with the cell size and
 * text style. SetCountText, the font, colour and border setters, and FrameResized all call
 * DrawTextValue, which renders the count text through RenderTextPicture into workTextBitmap. paint
 * only blits pictures: the text picture in text mode, or otherwise the value picture plus the mini
 * number, with the background under them and the frame line over them. The other setters just
 * store their value and request a repaint.
 */
#include "layout/ui/fppayoutlogicon.h"

#include "layout/itemgeometry.h"
#include "layout/ui/outlinedtext.h"
#include "layout/ui/picturepainting.h"

#include <QPainter>

TFPPayoutLogIcon::TFPPayoutLogIcon(QGraphicsItem* parent) : QGraphicsItem(parent) {}

QRectF TFPPayoutLogIcon::boundingRect() const {
    return QRectF(QPointF(0, 0), QSizeF(Size));
}

QRect TFPPayoutLogIcon::MiniNumberRect() const {
    // The mini number is 12x12 with a 1 px margin from the bottom-right corner; for example, a
    // 32x32 cell puts it at (19, 19).
    return QRect(Size.width() - 12 - 1, Size.height() - 12 - 1, 12, 12);
}

void TFPPayoutLogIcon::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                             QWidget* /*widget*/) {
    const QRectF rect = boundingRect();
    // A fully transparent background colour skips the fill entirely.
    if (qAlpha(workBGColor) != 0)
        painter->fillRect(rect, ColorFromArgb(workBGColor));
    if (workValueType == TCounterValueType::cvtText) {
        // The text picture is drawn unscaled, which works because DrawTextValue renders it at the
        // current Size.
        painter->drawImage(QPointF(0, 0), workTextBitmap);
    } else {
        PaintPicture(*painter, rect, workIconBitmap,
                     workIconBitmapStretchEnable ? TImageWrapMode::iwmStretch : TImageWrapMode::iwmFit);
        if (!workMiniNumberBitmap.isNull())
            painter->drawImage(MiniNumberRect(), workMiniNumberBitmap);
    }
    if (workUseIconBoxLine)
        PaintFrameLine(*painter, rect, 1.0, workIconBoxLineColor);
}

void TFPPayoutLogIcon::FrameResized(QSize size) {
    // An unchanged size returns early, so the text is not rendered again.
    if (size == Size)
        return;
    prepareGeometryChange();
    Size = size;
    DrawTextValue();
}

void TFPPayoutLogIcon::SetIconBitmap(const QImage& picture) {
    workIconBitmap = picture;
    update();
}

void TFPPayoutLogIcon::IconBitmapClear(TArgb colour) {
    // expandedTo keeps the picture at least 1x1 when Size is zero or negative.
    QImage picture(Size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(ColorFromArgb(colour));
    SetIconBitmap(picture);
}

void TFPPayoutLogIcon::SetIconBGColor(TArgb colour) {
    workBGColor = colour;
    update();
}

void TFPPayoutLogIcon::SetMiniNumberBitmap(const QImage& picture) {
    workMiniNumberBitmap = picture;
    update();
}

void TFPPayoutLogIcon::MiniNumberBitmapClear() {
    workMiniNumberBitmap = QImage();
    update();
}

void TFPPayoutLogIcon::SetCountText(const QString& text) {
    // The early return needs an existing picture, so the first call still renders even when the
    // text is empty.
    if (text == workCountTextValue && !workTextBitmap.isNull())
        return;
    workCountTextValue = text;
    DrawTextValue();
}

void TFPPayoutLogIcon::SetCountValueType(TCounterValueType type) {
    workValueType = type;
    update();
}

void TFPPayoutLogIcon::SetUseIconBoxLine(bool use) {
    workUseIconBoxLine = use;
    update();
}

void TFPPayoutLogIcon::SetIconBoxLineColor(TArgb colour) {
    workIconBoxLineColor = colour;
    update();
}

void TFPPayoutLogIcon::SetIconBitmapStretchEnable(bool stretch) {
    workIconBitmapStretchEnable = stretch;
    update();
}

void TFPPayoutLogIcon::SetCountTextFont(const QFont& font) {
    workCountTextFont = font;
    DrawTextValue();
}

void TFPPayoutLogIcon::SetCountTextColor(TArgb colour) {
    workCountTextColor = colour;
    DrawTextValue();
}

void TFPPayoutLogIcon::SetCountTextBorderThickness(int thickness) {
    // The border thickness is clamped to 0..5 before rendering.
    workCountTextBorderThickness = std::clamp(thickness, 0, 5);
    DrawTextValue();
}

void TFPPayoutLogIcon::SetCountTextBorderColor(TArgb colour) {
    workCountTextBorderColor = colour;
    DrawTextValue();
}

void TFPPayoutLogIcon::DrawTextValue() {
    TOutlinedTextStyle style;
    style.Font = workCountTextFont;
    style.FontColor = workCountTextColor;
    style.BorderColor = workCountTextBorderColor;
    style.BorderThickness = workCountTextBorderThickness;
    style.AlignHriz = TTextAlign::taCenter;
    style.AlignVert = TTextAlign::taCenter;
    // The text is rendered on a transparent background so the cell's background colour from paint
    // shows through.
    workTextBitmap = RenderTextPicture(Size, ArgbTransparent, workCountTextValue, style);
    update();
}
