/*
 * Renders one line of text into a picture. RenderTextPicture fills the area and finds the text's
 * top-left corner with CalcTextOrigin. It then draws the outline copies and the text itself
 * through DrawTextAt, which clips each drawing to the area's far margin. MeasureText gives the
 * same size that rendering uses for alignment.
 */
#include "layout/ui/outlinedtext.h"

#include "layout/itemgeometry.h"
#include "layout/ui/picturepainting.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

void DrawTextAt(QPainter& painter, QPointF origin, double ascent, QSizeF area, int margin,
                const QString& text) {
    // Each drawing is clipped to the rectangle from its start point to the far margin.
    const QRectF clip(origin, QPointF(area.width() - margin, area.height() - margin));
    if (clip.width() <= 0 || clip.height() <= 0)
        return;
    painter.setClipRect(clip);
    // Adding the ascent turns the top-left origin into the baseline position that drawText
    // expects.
    painter.drawText(QPointF(origin.x(), origin.y() + ascent), text);
}

} // namespace

QSizeF MeasureText(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QImage RenderTextPicture(QSize areaSize, TArgb backColor, const QString& text,
                         const TOutlinedTextStyle& style) {
    // The picture is at least 1 × 1, so an empty area still yields a valid, filled picture.
    QImage picture(areaSize.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(ColorFromArgb(backColor));
    if (areaSize.isEmpty() || text.isEmpty())
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(style.Font);
    const QFontMetricsF metrics(style.Font);
    const QSizeF textSize(metrics.horizontalAdvance(text), metrics.height());
    const int t = style.BorderThickness;
    const QPointF origin =
        CalcTextOrigin(areaSize, textSize, style.Margin, t, style.AlignHriz, style.AlignVert);
    if (t > 0) {
        painter.setPen(ColorFromArgb(style.BorderColor));
        // Every offset in the square except the centre is drawn: with thickness 2 that is 5 × 5 −
        // 1 = 24 copies, all drawn before the text so the text lies on top.
        for (int i = -t; i <= t; ++i) {
            for (int j = -t; j <= t; ++j) {
                if (i != 0 || j != 0)
                    DrawTextAt(painter, origin + QPointF(i, j), metrics.ascent(), areaSize, style.Margin,
                               text);
            }
        }
    }
    painter.setPen(ColorFromArgb(style.FontColor));
    DrawTextAt(painter, origin, metrics.ascent(), areaSize, style.Margin, text);
    return picture;
}
