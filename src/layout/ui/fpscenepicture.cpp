/*
 * Cross-fades a scene picture from the shown front image to a newly chosen rear image.
 * ScenePictureChange picks a picture for a bonus flag through ChooseScenePictureType and the
 * per-type enable flags, puts it in ImageRear and restarts the animation. Each animation step
 * shifts opacity from front to rear, and OnFadeFinished then makes the rear the new front. Empty
 * slots and failed loads hold a shared 1x1 transparent picture, so the slots never hold a null
 * image.
 */
#include "layout/ui/fpscenepicture.h"

#include "layout/ui/picturefile.h"
#include "layout/ui/picturepainting.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

QImage TransparentPicture() {
    QImage picture(1, 1, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

TFPScenePicture::TFPScenePicture(QGraphicsItem* parent)
    : TFPDisplayItem(parent), workScenePictureBitmapNull(TransparentPicture()),
      ImageFront(workScenePictureBitmapNull), ImageRear(workScenePictureBitmapNull),
      Fade(new QVariantAnimation(this)) {
    SetItemSize(QSizeF(100, 100));
    workScenePicture.fill(workScenePictureBitmapNull);
    Fade->setStartValue(0.0);
    Fade->setEndValue(100.0);
    Fade->setDuration(FadeDurationMs);
    // The animation runs from 0 to 100; at 25, for example, the front is at 0.75 opacity and the
    // rear at 0.25.
    connect(Fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double v = value.toDouble();
        OpacityFront = (100.0 - v) / 100.0;
        OpacityRear = v / 100.0;
        update();
    });
    connect(Fade, &QVariantAnimation::finished, this, &TFPScenePicture::OnFadeFinished);
}

QRectF TFPScenePicture::boundingRect() const {
    return ItemRect();
}

void TFPScenePicture::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                            QWidget* /*widget*/) {
    const QRectF rect = ItemRect();
    // A fully transparent background colour skips the fill.
    if (qAlpha(workLooks.BackGroundColor) != 0)
        painter->fillRect(rect, ColorFromArgb(workLooks.BackGroundColor));
    // The rear is painted first and the fading front over it, both with the same wrap mode.
    PaintPicture(*painter, rect, ImageRear, workLooks.ImageWrapMode, OpacityRear);
    PaintPicture(*painter, rect, ImageFront, workLooks.ImageWrapMode, OpacityFront);
    if (workLooks.UseFrameBoxLine)
        PaintFrameLine(*painter, rect, 1.0, ArgbBlack);
}

void TFPScenePicture::ApplyLooks(const TScenePictureLooks& looks) {
    workLooks = looks;
    SetUseShadowEffect(looks.UseShadowEffect);
    update();
}

bool TFPScenePicture::ScenePictureLoad(TScenePictureType type, const QString& PictureFileName) {
    const QImage picture = LoadPictureFile(PictureFileName);
    // The type value is used directly as the slot index; a failed load stores the transparent
    // picture and returns false.
    workScenePicture[static_cast<std::size_t>(type)] =
        picture.isNull() ? workScenePictureBitmapNull : picture;
    return !picture.isNull();
}

void TFPScenePicture::ScenePictureClear(TScenePictureType type) {
    workScenePicture[static_cast<std::size_t>(type)] = workScenePictureBitmapNull;
}

const QImage& TFPScenePicture::StoredPicture(TScenePictureType type) const {
    return workScenePicture[static_cast<std::size_t>(type)];
}

void TFPScenePicture::SetShowPictureEnabled(TScenePictureType type, bool ShowEnabled) {
    workShowPictureEnableFlag[static_cast<std::size_t>(type)] = ShowEnabled;
    ScenePictureRefresh();
}

void TFPScenePicture::ScenePictureChange(std::uint16_t BonusFlag) {
    workLastBonusFlag = BonusFlag;
    const auto chosen =
        ChooseScenePictureType(static_cast<std::uint8_t>(BonusFlag & 0xFF), workShowPictureEnableFlag);
    // When no type is chosen, the rear becomes the transparent picture, so the fade goes to the
    // background alone.
    ImageRear = chosen ? workScenePicture[static_cast<std::size_t>(*chosen)] : workScenePictureBitmapNull;
    // Stopping and resetting the opacities makes a change during a fade start again from the full
    // front. The front is still the earlier picture, and the interrupted rear is dropped.
    Fade->stop();
    OpacityRear = 0.0;
    OpacityFront = 1.0;
    Fade->start();
    update();
}

void TFPScenePicture::ScenePictureRefresh() {
    ScenePictureChange(workLastBonusFlag);
}

void TFPScenePicture::OnFadeFinished() {
    // The rear becomes the front, and the opacities are reset so the next change starts from a
    // fully shown front.
    ImageFront = ImageRear;
    OpacityFront = 1.0;
    OpacityRear = 0.0;
    update();
}
