/*
 * Paints a picture panel from its looks and two loaded images. Each setter stores its value and
 * calls update(), so the next paint shows the change. paint layers the fill colour, the rear
 * picture, the front picture and the frame, in that order.
 */
#include "layout/ui/fpbackground.h"

#include "layout/ui/picturefile.h"
#include "layout/ui/picturepainting.h"

#include <QPainter>

TFPBackGround::TFPBackGround(QGraphicsItem* parent) : TFPDisplayItem(parent) {
    SetItemSize(QSizeF(50, 50));
}

QRectF TFPBackGround::boundingRect() const {
    return ItemRect();
}

void TFPBackGround::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                          QWidget* /*widget*/) {
    const QRectF rect = ItemRect();
    // A fully transparent colour skips the fill, so whatever lies beneath shows through.
    if (qAlpha(workLooks.BackGroundColor) != 0)
        painter->fillRect(rect, ColorFromArgb(workLooks.BackGroundColor));
    if (workLooks.UseBackGroundImage_Rear)
        PaintPicture(*painter, rect, ImageRear, workLooks.BackGroundImageWrapMode_Rear);
    if (workLooks.UseBackGroundImage_Front)
        PaintPicture(*painter, rect, ImageFront, workLooks.BackGroundImageWrapMode_Front);
    if (workLooks.UseFrameBoxLine)
        PaintFrameLine(*painter, rect, 1.0, ArgbBlack);
}

void TFPBackGround::ApplyLooks(const TBackGroundLooks& looks) {
    workLooks = looks;
    // The looks also carry the shadow setting, which is passed on here.
    SetUseShadowEffect(looks.UseShadowEffect);
    update();
}

void TFPBackGround::SetBackGroundColor(TArgb colour) {
    workLooks.BackGroundColor = colour;
    update();
}

bool TFPBackGround::SetBackGroundImage_Front(const QString& ImageFileName) {
    // The result is stored even when loading fails, so a failed load replaces the previous
    // picture.
    ImageFront = LoadPictureFile(ImageFileName);
    update();
    return !ImageFront.isNull();
}

bool TFPBackGround::SetBackGroundImage_Rear(const QString& ImageFileName) {
    ImageRear = LoadPictureFile(ImageFileName);
    update();
    return !ImageRear.isNull();
}

void TFPBackGround::ClearBackGroundImages() {
    ImageFront = QImage();
    ImageRear = QImage();
    update();
}

void TFPBackGround::ShowBackGroundImage_Front(bool show) {
    workLooks.UseBackGroundImage_Front = show;
    update();
}

void TFPBackGround::ShowBackGroundImage_Rear(bool show) {
    workLooks.UseBackGroundImage_Rear = show;
    update();
}
