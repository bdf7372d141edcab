// Draws the built-in seven-segment digit strips: 15 glyphs "0123456789- .%/" of 16 × 21 pixels
// side by side, lit segments only, on the strip's background colour. The PNG files it writes are
// committed under resources/digits/.
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <array>
#include <cstdio>

namespace {

// The strip is 16 × 15 = 240 pixels wide. Glyph indices follow "0123456789- .%/": 10 minus, 11
// blank, 12 point, 13 percent, 14 slash.
constexpr int GlyphWidth = 16;
constexpr int GlyphHeight = 21;
constexpr int GlyphCount = 15;

// The digit's box inside a glyph, before the slant.
constexpr double BoxLeft = 2.2;
// The box spans x 2.2 to 12.8 and y 2 to 19; with the slant its top edge moves right by 0.08 × 17
// = 1.36, so the rightmost point lands at 14.16, still inside the 16-pixel cell.
constexpr double BoxTop = 2.0;
constexpr double DigitWidth = 10.6;
constexpr double DigitHeight = 17.0;
// The width of a segment; its half, 1.35, is the taper length at each pointed end.
constexpr double Thickness = 2.7;
// The space left between the ends of neighbouring segments.
constexpr double Gap = 0.5;
constexpr double Slant = 0.08; // x shift per pixel of height, so the digits lean to the right

// Bit flags combined into a mask per glyph. Going by SegmentPath, A is the top, B upper right, C
// lower right, D bottom, E lower left, F upper left and G the middle bar.
enum TSegment { SegA = 1, SegB = 2, SegC = 4, SegD = 8, SegE = 16, SegF = 32, SegG = 64 };

// Indexed by the digit value 0 to 9.
constexpr std::array<int, 10> DigitSegments{
    SegA | SegB | SegC | SegD | SegE | SegF,        // 0
    SegB | SegC,                                    // 1
    SegA | SegB | SegG | SegE | SegD,               // 2
    SegA | SegB | SegG | SegC | SegD,               // 3
    SegF | SegG | SegB | SegC,                      // 4
    SegA | SegF | SegG | SegC | SegD,               // 5
    SegA | SegF | SegG | SegE | SegD | SegC,        // 6
    SegA | SegB | SegC,                             // 7
    SegA | SegB | SegC | SegD | SegE | SegF | SegG, // 8
    SegA | SegB | SegC | SegD | SegF | SegG,        // 9
};

// A hexagon lying along the line y = yc, pointed at x1 and x2, one Thickness tall. For segment A
// this is x 1.85 to 8.75 at yc 1.35.
QPolygonF HorizontalSegment(double x1, double x2, double yc) {
    const double h = Thickness / 2;
    return QPolygonF({QPointF(x1, yc), QPointF(x1 + h, yc - h), QPointF(x2 - h, yc - h), QPointF(x2, yc),
                      QPointF(x2 - h, yc + h), QPointF(x1 + h, yc + h)});
}

// The upright twin of HorizontalSegment: a hexagon along x = xc, pointed at y1 and y2.
QPolygonF VerticalSegment(double xc, double y1, double y2) {
    const double h = Thickness / 2;
    return QPolygonF({QPointF(xc, y1), QPointF(xc + h, y1 + h), QPointF(xc + h, y2 - h), QPointF(xc, y2),
                      QPointF(xc - h, y2 - h), QPointF(xc - h, y1 + h)});
}

// Adds a polygon only for each bit set in segments. The winding fill rule fills any overlap as a
// union instead of cutting holes. Upright segments stop Gap short of the bar centre lines, e.g.
// segment F runs from y 1.85 to 8.0 when mid is 8.5.
QPainterPath SegmentPath(int segments) {
    const double h = Thickness / 2;
    const double w = DigitWidth;
    const double mid = DigitHeight / 2;
    const double bottom = DigitHeight;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const auto add = [&](int segment, const QPolygonF& polygon) {
        if ((segments & segment) != 0)
            path.addPolygon(polygon);
    };
    add(SegA, HorizontalSegment(h + Gap, w - h - Gap, h));
    add(SegG, HorizontalSegment(h + Gap, w - h - Gap, mid));
    add(SegD, HorizontalSegment(h + Gap, w - h - Gap, bottom - h));
    add(SegF, VerticalSegment(h, h + Gap, mid - Gap));
    add(SegB, VerticalSegment(w - h, h + Gap, mid - Gap));
    add(SegE, VerticalSegment(h, mid + Gap, bottom - h - Gap));
    add(SegC, VerticalSegment(w - h, mid + Gap, bottom - h - Gap));
    return path;
}

// An axis-aligned square of side size, centred on (xc, yc).
QPainterPath SquareDot(double xc, double yc, double size) {
    QPainterPath path;
    path.addRect(QRectF(xc - size / 2, yc - size / 2, size, size));
    return path;
}

// Turns the line from one point to the other into a filled outline 0.9 × Thickness wide; flat caps
// end the outline exactly at the two points.
QPainterPath Bar(QPointF from, QPointF to) {
    QPainterPath line;
    line.moveTo(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(Thickness * 0.9);
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(line);
}

// The shape of glyph i, in digit box coordinates.
QPainterPath GlyphPath(int glyph) {
    const double w = DigitWidth;
    const double bottom = DigitHeight;
    if (glyph < 10)
        return SegmentPath(DigitSegments[static_cast<std::size_t>(glyph)]);
    // Index 11, the blank, falls through to the default and draws nothing.
    switch (glyph) {
    case 10: // minus
        return SegmentPath(SegG);
    case 12: // point, in the middle of its own glyph
        return SquareDot(w / 2, bottom - Thickness * 0.6, Thickness * 1.2);
    case 13: { // percent
        QPainterPath path = Bar(QPointF(0.8, bottom - 0.5), QPointF(w - 0.8, 0.5));
        path.addPath(SquareDot(w * 0.22, bottom * 0.2, Thickness * 1.3));
        path.addPath(SquareDot(w * 0.78, bottom * 0.8, Thickness * 1.3));
        // simplified() returns the bar and both dots as one path without overlapping subpaths, so
        // each pixel is filled once.
        return path.simplified();
    }
    case 14: // slash
        return Bar(QPointF(0.8, bottom - 0.5), QPointF(w - 0.8, 0.5));
    default: // blank
        return {};
    }
}

// Each glyph gets its own transform. QTransform applies the last call first, so points are sheared
// (x − 0.08·y) and then moved. The extra Slant × DigitHeight makes the bottom of glyph 0 start at
// x 2.2 and its top at 3.56; glyph n is moved right by a further 16·n.
QImage DrawStrip(QColor lit, QColor background) {
    QImage strip(GlyphWidth * GlyphCount, GlyphHeight, QImage::Format_ARGB32);
    strip.fill(background);
    QPainter painter(&strip);
    // The strip is filled before painting, so partly covered edge pixels blend with the background
    // colour.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lit);
    for (int glyph = 0; glyph < GlyphCount; ++glyph) {
        QTransform transform;
        transform.translate(glyph * GlyphWidth + BoxLeft + Slant * DigitHeight, BoxTop);
        transform.shear(-Slant, 0);
        painter.setTransform(transform);
        painter.drawPath(GlyphPath(glyph));
    }
    return strip;
}

struct TStripLook {
    const char* FileName;
    QColor Lit;
    QColor Background;
};

} // namespace

// Exits 2 on a usage error and 1 when the folder cannot be made or a file cannot be written. It
// stops at the first failed save, so the files after it are not written.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: rora-digitstrips OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // The two blink looks swap the roles: white segments on a coloured background.
    const TStripLook strips[] = {
        {"7seg_mini_green.png", QColor(0, 255, 0), black},
        {"7seg_mini_red.png", QColor(237, 28, 36), black},
        {"7seg_mini_yellow.png", QColor(255, 242, 0), black},
        {"7seg_mini_blink_red.png", white, QColor(237, 28, 36)},
        {"7seg_mini_blink_blue.png", white, QColor(0, 128, 255)},
    };
    for (const TStripLook& look : strips) {
        // Stored without alpha: the strips are opaque, and the transparent twin is made when loading.
        const QImage strip = DrawStrip(look.Lit, look.Background).convertToFormat(QImage::Format_RGB32);
        const QString path = out.filePath(QString::fromLatin1(look.FileName));
        if (!strip.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
