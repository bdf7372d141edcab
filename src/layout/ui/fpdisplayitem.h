#pragma once

#include "layout/itemlooks.h"

#include <QGraphicsObject>
#include <QPointer>

class QGraphicsDropShadowEffect;

// Whether the layout editor's move-selection mode is on: a click then selects the item for moving
// instead of acting on it.
enum class TMoveSelectMode : std::uint8_t { msmOff, msmOn };

// The common ground of the display items: a size, a place in its layer, a drop shadow that can be
// switched off while an animation runs, rotation about a reference point, and selection by click
// in the layout editor's move mode.
class TFPDisplayItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit TFPDisplayItem(QGraphicsItem* parent = nullptr);

    QSizeF ItemSize() const { return Size; }
    QRectF ItemRect() const { return QRectF(QPointF(0, 0), Size); }
    void SetItemSize(QSizeF size);
    void SetFrameWidth(double width) { SetItemSize(QSizeF(width, Size.height())); }
    void SetFrameHeight(double height) { SetItemSize(QSizeF(Size.width(), height)); }
    // Position in the layer, size and visibility.
    void ApplyPlacement(const TItemPlacement& placement);

    void SetUseShadowEffect(bool use);
    bool UseShadowEffect() const { return workUseShadowEffect; }
    // Switches the shadow off and on again after a change of look (no-op when it is off).
    void ShadowRefresh();

    void SetRotation(const TItemRotation& rotation);
    const TItemRotation& ItemRotation() const { return workRotation; }

    void SetMoveSelectMode(TMoveSelectMode mode) { MoveSelectMode = mode; }
    TMoveSelectMode MoveSelect() const { return MoveSelectMode; }

signals:
    // A click while the move-selection mode is on.
    void FrameClicked();

protected:
    // Called after the size changed.
    virtual void OnItemResized() {}
    // Hides the shadow while an animation runs and brings it back afterwards.
    void SuspendShadow();
    void ResumeShadow();

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void UpdateTransformOrigin();
    void ApplyShadow();

    QSizeF Size{80, 21};
    bool workUseShadowEffect = false;
    int ShadowSuspendCount = 0;
    TItemRotation workRotation;
    TMoveSelectMode MoveSelectMode = TMoveSelectMode::msmOff;
    QPointer<QGraphicsDropShadowEffect> Shadow;
};
