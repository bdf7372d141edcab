#pragma once

#include "layout/panellooks.h"
#include "layout/ui/fpdisplayitem.h"

#include <QImage>

// A picture panel: background pictures, object masks and the window background. A coloured
// rectangle with a front picture (and a hidden rear one), and an optional 1-pixel black frame.
class TFPBackGround : public TFPDisplayItem {
    Q_OBJECT
public:
    explicit TFPBackGround(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const TBackGroundLooks& Looks() const { return workLooks; }
    void ApplyLooks(const TBackGroundLooks& looks);
    void SetBackGroundColor(TArgb colour);

    // Loads a picture file; false (and no picture) when it does not exist or cannot be read.
    bool SetBackGroundImage_Front(const QString& ImageFileName);
    bool SetBackGroundImage_Rear(const QString& ImageFileName);
    void ClearBackGroundImages();
    void ShowBackGroundImage_Front(bool show);
    void ShowBackGroundImage_Rear(bool show);

    const QImage& FrontPicture() const { return ImageFront; }
    const QImage& RearPicture() const { return ImageRear; }

private:
    TBackGroundLooks workLooks;
    QImage ImageFront;
    QImage ImageRear;
};
