/*
 * Draws a progress overlay: a translucent dark veil over AreaSize with a centred 320x84 box
 * holding a caption and a progress bar. Start sets the caption and range, empties the bar and
 * shows the item. SetPosition moves the bar, and SetAreaSize sets the area that both the veil and
 * boundingRect cover.
 */
#include "layout/ui/fploadlayoutsplash.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QSizeF BoxSize(320, 84);
constexpr double BarHeight = 14;

} // namespace

TFPLoadLayoutSplash::TFPLoadLayoutSplash(QGraphicsItem* parent) : QGraphicsObject(parent) {
    // The splash stays hidden until Start is called.
    setVisible(false);
}

void TFPLoadLayoutSplash::SetAreaSize(QSizeF size) {
    prepareGeometryChange();
    AreaSize = size;
}

void TFPLoadLayoutSplash::Start(const QString& caption, int range) {
    CaptionText = caption;
    // The range is kept at 1 or more, so the division in paint never divides by zero.
    ProgressRange = std::max(range, 1);
    ProgressPosition = 0;
    setVisible(true);
    update();
}

void TFPLoadLayoutSplash::SetPosition(int position) {
    // The position is clamped to 0..range, so the filled part never exceeds the bar.
    ProgressPosition = std::clamp(position, 0, ProgressRange);
    update();
}

QRectF TFPLoadLayoutSplash::boundingRect() const {
    return QRectF(QPointF(0, 0), AreaSize);
}

void TFPLoadLayoutSplash::paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
                                QWidget* /*widget*/) {
    painter->fillRect(boundingRect(), QColor(0, 0, 0, 96));
    const QRectF box(
        QPointF((AreaSize.width() - BoxSize.width()) / 2, (AreaSize.height() - BoxSize.height()) / 2),
        BoxSize);
    painter->setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter->setBrush(QColor(0xF0, 0xF0, 0xF0));
    painter->drawRect(box);
    painter->setPen(Qt::black);
    // The caption sits 16 px in from the box sides and 12 px from its top, and ends above the bar
    // and its margins.
    painter->drawText(box.adjusted(16, 12, -16, -BarHeight - 24), Qt::AlignLeft | Qt::AlignVCenter,
                      CaptionText);
    const QRectF bar(box.left() + 16, box.bottom() - BarHeight - 16, box.width() - 32, BarHeight);
    painter->setBrush(Qt::white);
    painter->drawRect(bar);
    QRectF done = bar.adjusted(1, 1, -1, -1);
    // The filled width is the inner bar width times position over range; for example, an inner
    // width of 286 (288 minus the 1 px borders) at position 3 of 10 gives 85.8.
    done.setWidth(done.width() * ProgressPosition / ProgressRange);
    painter->fillRect(done, QColor(0x06, 0xB0, 0x25));
}
