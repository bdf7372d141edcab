#pragma once

#include "layout/panellooks.h"
#include "layout/ui/fpdisplayitem.h"

#include <QImage>

#include <array>
#include <cstdint>

class QVariantAnimation;

// The scene picture: one picture per play mode (normal, BIG, REG, ART, OPT) that follows the
// running bonus, cross-fading over 0.3 s from the shown picture to the new one.
class TFPScenePicture : public TFPDisplayItem {
    Q_OBJECT
public:
    static constexpr int FadeDurationMs = 300;

    explicit TFPScenePicture(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const TScenePictureLooks& Looks() const { return workLooks; }
    void ApplyLooks(const TScenePictureLooks& looks);

    // Loads the picture of a mode; a missing or unreadable file leaves a transparent picture.
    // False when no picture was loaded.
    bool ScenePictureLoad(TScenePictureType type, const QString& PictureFileName);
    void ScenePictureClear(TScenePictureType type);
    // Allows or forbids a mode's picture, then shows the current choice again.
    void SetShowPictureEnabled(TScenePictureType type, bool ShowEnabled);
    // Fades to the picture for a bonus flag (low byte: 1 BIG, 2 REG, 4 ART, 8 OPT). A change
    // during a fade restarts it.
    void ScenePictureChange(std::uint16_t BonusFlag);
    // ScenePictureChange with the last bonus flag given.
    void ScenePictureRefresh();

    const QImage& StoredPicture(TScenePictureType type) const;
    const QImage& FrontPicture() const { return ImageFront; }
    const QImage& RearPicture() const { return ImageRear; }
    double FrontOpacity() const { return OpacityFront; }
    double RearOpacity() const { return OpacityRear; }
    QVariantAnimation* FadeAnimation() const { return Fade; }

private:
    void OnFadeFinished();

    TScenePictureLooks workLooks;
    std::array<QImage, ScenePictureTypeCount> workScenePicture{};
    TScenePictureEnabled workShowPictureEnableFlag{};
    QImage workScenePictureBitmapNull;
    QImage ImageFront;
    QImage ImageRear;
    double OpacityFront = 1.0;
    double OpacityRear = 0.0;
    std::uint16_t workLastBonusFlag = 0;
    QVariantAnimation* Fade = nullptr; // child QObject
};
