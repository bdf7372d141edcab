// Draws the built-in pictures of the slump graph and the coin payout log. The PNG files it writes
// are committed under resources/slumpgraph/ and resources/payouticons/:
//
//   slumpgraph/SlumpNumber.png            77 × 12: eleven 7 × 12 cells "0123456789" and a blank
//   slumpgraph/BonusTypeIcon_<T>.png      28 × 12: the bonus type marks
//   slumpgraph/BonusChainArrowVert.png    19 × 14: chain bracket running down the rows
//   slumpgraph/BonusChainArrowHriz.png    14 × 11: chain bracket running along the columns
//   payouticons/PayoutIcon_<name>.png     32 × 32: fruit, bar and blank symbols
//   payouticons/CountSource<d>.png        16 × 32: large digits 0 … 9
//   payouticons/CountSourceMini<n>.png    12 × 12: small numbers 0 … 18
//
// Letters and digits come from small bitmap fonts defined here, so the output does not depend on
// the fonts installed.
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

namespace {

// 5 × 9 digits for the games counts and the large payout digits.
const char* const Digit5x9[10][9] = {
    {".###.", "#...#", "#...#", "#..##", "#.#.#", "##..#", "#...#", "#...#", ".###."},
    {"..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"},
    {".###.", "#...#", "....#", "....#", "...#.", "..#..", ".#...", "#....", "#####"},
    {".###.", "#...#", "....#", "....#", "..##.", "....#", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#..#.", "#####", "...#.", "...#.", "...#."},
    {"#####", "#....", "#....", "####.", "....#", "....#", "....#", "#...#", ".###."},
    {".###.", "#...#", "#....", "#....", "####.", "#...#", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", "#...#", ".####", "....#", "....#", "#...#", ".###."},
};

// 3 × 5 digits for the small payout numbers.
const char* const Digit3x5[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

// 5 × 7 capitals and marks for the bonus type icons.
const std::map<char, std::array<const char*, 7>>& Letters5x7() {
    // Built once on first use and kept for the program's life. PutLetter looks letters up with
    // at(), so a character missing from this map throws std::out_of_range. Every letter used by
    // the icon texts in main, including '?' and 'X', is present.
    static const std::map<char, std::array<const char*, 7>> Letters{
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    };
    return Letters;
}

// Rows is deduced from the array passed, e.g. 9 for a Digit5x9 entry. Each row's width ends at its
// terminating null, so the same template serves 3-wide and 5-wide fonts. Every '#' becomes a scale
// × scale block whose top-left corner is (x + c·scale, y + r·scale); '.' leaves the pixel
// untouched, so earlier content shows through.
template <std::size_t Rows>
void PutGlyph(QImage& image, int x, int y, const char* const (&rows)[Rows], QColor colour, int scale = 1) {
    for (std::size_t r = 0; r < Rows; ++r) {
        for (int c = 0; rows[r][c] != '\0'; ++c) {
            if (rows[r][c] != '#')
                continue;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx)
                    image.setPixelColor(x + c * scale + dx, y + static_cast<int>(r) * scale + dy, colour);
            }
        }
    }
}

// Same plotting as PutGlyph at scale 1, but for the fixed 5 × 7 map entries, which are std::array
// rows rather than built-in arrays.
void PutLetter(QImage& image, int x, int y, char letter, QColor colour) {
    const auto& rows = Letters5x7().at(letter);
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (rows[static_cast<std::size_t>(r)][c] == '#')
                image.setPixelColor(x + c, y + r, colour);
        }
    }
}

// Every pixel starts fully transparent, so only what is drawn afterwards shows.
QImage Transparent(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// There are eleven 7-pixel cells: digit d is drawn at x = 7d + 1 and y 2, filling columns 7d+1 to
// 7d+5 and rows 2 to 10. For example, 3 covers x 22 to 26. Cell 10, x 70 to 76, stays transparent
// as the blank.
QImage SlumpNumber() {
    QImage strip = Transparent(77, 12);
    for (int d = 0; d < 10; ++d)
        PutGlyph(strip, d * 7 + 1, 2, Digit5x9[d], QColor(255, 255, 255));
    return strip;
}

// Name becomes part of the file name and Text is drawn on the badge; they differ only for the '?'
// and 'X' icons.
struct TIconLook {
    const char* Name;
    const char* Text;
    QColor Fill;
};

// The painter's scope closes before the letters are written pixel by pixel, so the badge is
// finished beneath them. The 0.5 offsets centre the 1-pixel pen on pixel rows and columns, so the
// border covers columns 0 to 27 exactly.
QImage BonusTypeIcon(const TIconLook& look) {
    QImage icon = Transparent(28, 12);
    {
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(20, 20, 20), 1.0));
        painter.setBrush(look.Fill);
        painter.drawRoundedRect(QRectF(0.5, 0.5, 27, 11), 3, 3);
    }
    const int length = static_cast<int>(std::strlen(look.Text));
    // Each letter takes 5 pixels plus 1 space, without a space after the last. Three letters are
    // 17 wide and start at x 5; two letters are 11 wide and start at x 8; one is 5 wide and starts
    // at 11.
    const int width = length * 6 - 1;
    int x = (28 - width) / 2;
    for (int i = 0; i < length; ++i, x += 6) {
        // A dark shadow one pixel down-right keeps the white letters readable on light fills.
        PutLetter(icon, x + 1, 3, look.Text[i], QColor(0, 0, 0, 160));
        PutLetter(icon, x, 2, look.Text[i], QColor(255, 255, 255));
    }
    return icon;
}

const QColor BracketColour(255, 224, 96);

// Down the rows: the top twelve rows are the head ("┌" with room for the count to its right),
// row 11 is the shaft that is stretched down the chain, the last rows an arrow tip.
QImage ChainArrowVert() {
    // Lit pixels: columns 0 and 1 on rows 0 to 11, rows 0 and 1 across columns 0 to 3 for the top
    // stroke, then columns 0 and 1 again on rows 12 and 13 with one extra pixel at (2, 12) for the
    // tip. Columns 4 to 18 below the top stroke stay transparent.
    QImage arrow = Transparent(19, 14);
    for (int y = 0; y < 12; ++y) {
        arrow.setPixelColor(0, y, BracketColour);
        arrow.setPixelColor(1, y, BracketColour);
    }
    for (int x = 0; x < 4; ++x) {
        arrow.setPixelColor(x, 0, BracketColour);
        arrow.setPixelColor(x, 1, BracketColour);
    }
    for (int x = 0; x < 2; ++x) {
        arrow.setPixelColor(x, 12, BracketColour);
        arrow.setPixelColor(x, 13, BracketColour);
    }
    arrow.setPixelColor(2, 12, BracketColour);
    return arrow;
}

// Along the columns: the left twelve columns are the head ("|" with the bar), column 11 the shaft
// that is stretched along the chain; the bar runs at the bottom, next to the columns.
QImage ChainArrowHriz() {
    // Lit pixels: rows 9 and 10 across all 14 columns form the bar, and columns 0 and 1 from row 5
    // down form the upright. Everything above row 9 to the right of column 1 stays transparent.
    QImage arrow = Transparent(14, 11);
    for (int x = 0; x < 14; ++x) {
        arrow.setPixelColor(x, 9, BracketColour);
        arrow.setPixelColor(x, 10, BracketColour);
    }
    for (int y = 5; y < 11; ++y) {
        arrow.setPixelColor(0, y, BracketColour);
        arrow.setPixelColor(1, y, BracketColour);
    }
    return arrow;
}

// Hands each symbol function a transparent 32 × 32 canvas with antialiasing on; the function sets
// its own pens and brushes.
QImage Icon32(const std::function<void(QPainter&)>& draw) {
    QImage icon = Transparent(32, 32);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return icon;
}

// Two quadratic stems meet at (22, 4) under a leaf; then two berries 12 pixels wide, each with a
// small pale highlight, are painted over the stem ends.
void Cherry(QPainter& p) {
    p.setPen(QPen(QColor(30, 120, 30), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath stems;
    stems.moveTo(10, 21);
    stems.quadTo(12, 10, 22, 4);
    stems.moveTo(22, 23);
    stems.quadTo(21, 12, 22, 4);
    p.drawPath(stems);
    p.setBrush(QColor(40, 150, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(20, 2, 8, 4));
    p.setPen(QPen(QColor(90, 0, 0), 1.0));
    p.setBrush(QColor(220, 20, 40));
    p.drawEllipse(QRectF(3, 18, 12, 12));
    p.drawEllipse(QRectF(16, 19, 12, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 200));
    p.drawEllipse(QRectF(6, 21, 3, 3));
    p.drawEllipse(QRectF(19, 22, 3, 3));
}

void Replay(QPainter& p) {
    p.setPen(QPen(QColor(0, 50, 140), 1.0));
    p.setBrush(QColor(40, 110, 230));
    p.drawRoundedRect(QRectF(2.5, 6.5, 27, 19), 4, 4);
    // A circular arrow: three quarters of a ring and its head.
    p.setPen(QPen(QColor(255, 255, 255), 3.0, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. The arc starts at 100°, just left of the top, and runs
    // 270° counter-clockwise to 10°, leaving the upper-right quarter open. The triangle at its
    // start points right into that gap.
    p.drawArc(QRectF(9, 9, 14, 14), 100 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(QPolygonF({QPointF(14, 6), QPointF(20, 10), QPointF(14, 14)}));
}

// Three lower half-ellipses, all centred at (16, 9), with each rectangle 2 pixels smaller on every
// side. This leaves bands of rind and white edge about 2 pixels wide; their bottoms lie at y 28,
// 26 and 24. Each arc starts at 180° and sweeps 180° through the bottom, and closeSubpath draws
// the straight top edge.
void Suika(QPainter& p) {
    // A slice: green rind, white edge, red flesh with black seeds.
    QPainterPath rind;
    rind.moveTo(2, 10);
    rind.arcTo(QRectF(2, -10, 28, 38), 180, 180);
    rind.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 130, 40));
    p.drawPath(rind);
    QPainterPath white;
    white.moveTo(4, 10);
    white.arcTo(QRectF(4, -8, 24, 34), 180, 180);
    white.closeSubpath();
    p.setBrush(QColor(230, 250, 220));
    p.drawPath(white);
    QPainterPath flesh;
    flesh.moveTo(6, 10);
    flesh.arcTo(QRectF(6, -6, 20, 30), 180, 180);
    flesh.closeSubpath();
    p.setBrush(QColor(235, 40, 50));
    p.drawPath(flesh);
    p.setBrush(QColor(20, 20, 20));
    // Four seeds, 2.4 × 3.6 pixel ellipses, drawn last so they sit on the red flesh.
    for (const QPointF seed : {QPointF(11, 13), QPointF(16, 17), QPointF(21, 13), QPointF(16, 12)})
        p.drawEllipse(seed, 1.2, 1.8);
}

// The outline is mirror-symmetric about x = 16 with a flared rim along y 25. The clapper, centred
// at (16, 27), is drawn after the body so it overlaps the rim, and a pale oval on the left acts as
// a highlight.
void Bell(QPainter& p) {
    QPainterPath bell;
    bell.moveTo(16, 3);
    bell.cubicTo(8, 3, 8, 12, 7, 18);
    bell.cubicTo(6, 22, 3, 24, 3, 25);
    bell.lineTo(29, 25);
    bell.cubicTo(29, 24, 26, 22, 25, 18);
    bell.cubicTo(24, 12, 24, 3, 16, 3);
    p.setPen(QPen(QColor(150, 110, 0), 1.0));
    p.setBrush(QColor(250, 210, 20));
    p.drawPath(bell);
    p.setBrush(QColor(200, 150, 0));
    p.drawEllipse(QRectF(13, 24, 6, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 245, 170));
    p.drawEllipse(QRectF(11, 7, 4, 9));
}

// A 22-pixel purple circle with a darker vertical crease through its centre, a leaf above it and a
// pink highlight on the upper left.
void Plum(QPainter& p) {
    p.setPen(QPen(QColor(70, 0, 60), 1.0));
    p.setBrush(QColor(150, 30, 130));
    p.drawEllipse(QRectF(5, 7, 22, 22));
    p.setPen(QPen(QColor(90, 20, 80), 1.0));
    p.drawLine(QPointF(16, 9), QPointF(16, 27));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 140, 40));
    p.drawEllipse(QRectF(16, 2, 10, 5));
    p.setBrush(QColor(230, 170, 220));
    p.drawEllipse(QRectF(9, 11, 4, 6));
}

// A 24-pixel circle with a leaf at the top right and a pale highlight on the upper left.
void Orange(QPainter& p) {
    p.setPen(QPen(QColor(170, 80, 0), 1.0));
    p.setBrush(QColor(255, 140, 0));
    p.drawEllipse(QRectF(4, 6, 24, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 140, 40));
    p.drawEllipse(QRectF(15, 2, 11, 6));
    p.setBrush(QColor(255, 210, 150));
    p.drawEllipse(QRectF(9, 11, 5, 5));
}

// Ten berries of radius 4 in rows of 3, 2, 3 and 2 that overlap into a bunch; the stem is drawn
// last, above the top row.
void Budou(QPainter& p) {
    p.setPen(QPen(QColor(30, 0, 60), 1.0));
    p.setBrush(QColor(100, 40, 170));
    const QPointF berries[] = {{9, 10}, {16, 10}, {23, 10}, {12.5, 16}, {19.5, 16},
                               {9, 21}, {16, 22}, {23, 21}, {12.5, 27}, {19.5, 27}};
    for (const QPointF& centre : berries)
        p.drawEllipse(centre, 4, 4);
    p.setPen(QPen(QColor(40, 120, 30), 2.0));
    p.drawLine(QPointF(16, 1), QPointF(16, 6));
}

// The same outline is drawn twice. First a 3-pixel white stroke without fill reaches 1.5 pixels
// outside the edge. Then the red fill with a 1-pixel dark-red pen covers all but the outer pixel
// of it. What remains is a white rim about 1 pixel wide, and the miter joins keep its corners
// sharp.
void Bonus7(QPainter& p) {
    QPainterPath seven;
    seven.moveTo(6, 4);
    seven.lineTo(27, 4);
    seven.lineTo(27, 9);
    seven.lineTo(17, 29);
    seven.lineTo(10, 29);
    seven.lineTo(20, 10);
    seven.lineTo(6, 10);
    seven.closeSubpath();
    p.setPen(QPen(QColor(255, 255, 255), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(seven);
    p.setPen(QPen(QColor(120, 0, 0), 1.0));
    p.setBrush(QColor(230, 20, 30));
    p.drawPath(seven);
}

// A black box with a 1-pixel white border; the half-pixel coordinates put the border on whole
// pixel rows and columns 1 to 30 and 8 to 23.
void BonusBar(QPainter& p) {
    p.setPen(QPen(QColor(255, 255, 255), 1.0));
    p.setBrush(QColor(20, 20, 20));
    p.drawRect(QRectF(1.5, 8.5, 29, 15));
}

// PutGlyph takes built-in arrays, so B, A and R are written out here instead of being taken from
// Letters5x7. The letters sit at x 7, 14 and 21, each 5 wide with 2 pixels between them, on rows
// 13 to 19 inside the box.
void BonusBarLetters(QImage& icon) {
    static const char* const B[7] = {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."};
    static const char* const A[7] = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    static const char* const R[7] = {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
    const QColor white(255, 255, 255);
    PutGlyph(icon, 7, 13, B, white);
    PutGlyph(icon, 14, 13, A, white);
    PutGlyph(icon, 21, 13, R, white);
}

// A dark 18 × 4 bar centred on the icon, at x 7 to 24 and y 14 to 17.
void ZeroBar(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(7, 14, 18, 4));
}

// The halo is the glyph drawn in white at five offsets one pixel away: (0,−1), (1,−1), (1,0),
// (0,1) and (1,1). Its 3-pixel blocks therefore reach one pixel past the dark copy on the right,
// top and bottom. The dark copy, drawn last at (0, 2), covers rows 2 to 28 and columns 0 to 14, so
// the halo reaches column 15, the last one.
QImage CountSource(int digit) {
    QImage glyph = Transparent(16, 32);
    // 5 × 9 at three times: 15 × 27, dark with a light halo so it reads on every mode colour; the
    // halo's left column falls outside the glyph and is left out.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = 0; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0)
                PutGlyph(glyph, dx, 2 + dy, Digit5x9[digit], QColor(255, 255, 255), 3);
        }
    }
    PutGlyph(glyph, 0, 2, Digit5x9[digit], QColor(30, 30, 30), 3);
    return glyph;
}

// A rounded badge of black at alpha 200, finished before the digits are written pixel by pixel. A
// single digit is drawn at double size over columns 3 to 8 and rows 1 to 10.
QImage CountSourceMini(int number) {
    QImage picture = Transparent(12, 12);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 200));
        painter.drawRoundedRect(QRectF(0, 0, 12, 12), 2, 2);
    }
    const QColor white(255, 255, 255);
    if (number < 10) {
        PutGlyph(picture, 3, 1, Digit3x5[number], white, 2); // 6 × 10
    } else {
        // Two digits of 3 × 5 doubled in height only: 3 + 1 + 3 pixels wide.
        for (int i = 0; i < 2; ++i) {
            // Numbers from 0 to 99 stay within Digit3x5; main passes 0 to 18. The tens digit goes
            // in columns 2 to 4 and the units digit in columns 7 to 9, and each font row is
            // written on two image rows, so the number spans rows 1 to 10. For 18, '1' is drawn
            // left and '8' right.
            const int digit = i == 0 ? number / 10 : number % 10;
            for (int r = 0; r < 5; ++r) {
                for (int c = 0; c < 3; ++c) {
                    if (Digit3x5[digit][r][c] != '#')
                        continue;
                    const int x = 2 + i * 5 + c;
                    picture.setPixelColor(x, 1 + 2 * r, white);
                    picture.setPixelColor(x, 2 + 2 * r, white);
                }
            }
        }
    }
    return picture;
}

// Adds ".png" to the name. A failure is reported on stderr and returned as false, but it does not
// stop the caller.
bool Save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

// Exits 2 on a usage error. Every picture is attempted even after a failure, and the exit code is
// 1 if any folder or file could not be made.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: rora-displaypictures RESOURCES_DIR\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QDir slump(root.filePath(QStringLiteral("slumpgraph")));
    const QDir payout(root.filePath(QStringLiteral("payouticons")));
    // mkpath also succeeds when the folder already exists, so rerunning over an existing resources
    // folder overwrites the files.
    if (!QDir().mkpath(slump.path()) || !QDir().mkpath(payout.path())) {
        std::fprintf(stderr, "cannot create the folders under %s\n", argv[1]);
        return 1;
    }

    bool ok = Save(SlumpNumber(), slump, QStringLiteral("SlumpNumber"));
    const QColor red(220, 30, 30);
    const QColor purple(150, 60, 170);
    const QColor cyan(40, 150, 190);
    const QColor orange(230, 120, 20);
    const TIconLook icons[] = {
        {"BIG", "BIG", red},
        {"NBB", "NBB", red},
        {"SBB", "SBB", QColor(200, 40, 90)},
        {"HBB", "HBB", QColor(190, 20, 20)},
        {"REG", "REG", purple},
        {"MID", "MID", QColor(120, 70, 190)},
        {"ART", "ART", cyan},
        {"AT", "AT", QColor(30, 120, 200)},
        {"RT", "RT", QColor(40, 160, 120)},
        {"CT", "CT", QColor(60, 130, 160)},
        {"SIN", "SIN", QColor(60, 160, 60)},
        {"NEW", "NEW", orange},
        {"ETC", "ETC", QColor(150, 110, 60)},
        {"NowChecking", "?", QColor(60, 90, 200)},
        {"UnMatch", "X", QColor(110, 110, 110)},
    };
    for (const TIconLook& look : icons)
        ok = Save(BonusTypeIcon(look), slump, QStringLiteral("BonusTypeIcon_") + QLatin1String(look.Name)) &&
             ok;
    ok = Save(ChainArrowVert(), slump, QStringLiteral("BonusChainArrowVert")) && ok;
    ok = Save(ChainArrowHriz(), slump, QStringLiteral("BonusChainArrowHriz")) && ok;

    // Two fully transparent 32 × 32 pictures, saved under two names.
    ok = Save(Transparent(32, 32), payout, QStringLiteral("PayoutIcon_transparent_Tile")) && ok;
    ok = Save(Transparent(32, 32), payout, QStringLiteral("PayoutIcon_transparent_ColorNull")) && ok;
    ok = Save(Icon32(ZeroBar), payout, QStringLiteral("PayoutIcon_ZeroBar")) && ok;
    ok = Save(Icon32(Cherry), payout, QStringLiteral("PayoutIcon_Cherry")) && ok;
    ok = Save(Icon32(Replay), payout, QStringLiteral("PayoutIcon_Replay")) && ok;
    ok = Save(Icon32(Suika), payout, QStringLiteral("PayoutIcon_Suika")) && ok;
    ok = Save(Icon32(Bell), payout, QStringLiteral("PayoutIcon_Bell")) && ok;
    ok = Save(Icon32(Plum), payout, QStringLiteral("PayoutIcon_Plum")) && ok;
    ok = Save(Icon32(Orange), payout, QStringLiteral("PayoutIcon_Orange")) && ok;
    ok = Save(Icon32(Budou), payout, QStringLiteral("PayoutIcon_Budou")) && ok;
    ok = Save(Icon32(Bonus7), payout, QStringLiteral("PayoutIcon_Bonus_7")) && ok;
    // The letters are plotted after Icon32 has returned, because they are direct pixel writes
    // rather than painter calls.
    QImage bar = Icon32(BonusBar);
    BonusBarLetters(bar);
    ok = Save(bar, payout, QStringLiteral("PayoutIcon_Bonus_BAR")) && ok;
    for (int d = 0; d < 10; ++d)
        ok = Save(CountSource(d), payout, QStringLiteral("CountSource%1").arg(d)) && ok;
    // Writes 19 mini pictures, CountSourceMini0 to CountSourceMini18, after the ten large digits
    // CountSource0 to CountSource9.
    for (int n = 0; n <= 18; ++n)
        ok = Save(CountSourceMini(n), payout, QStringLiteral("CountSourceMini%1").arg(n)) && ok;
    return ok ? 0 : 1;
}
