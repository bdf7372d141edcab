/*
 * Cuts counter digit glyphs from picture strips and draws counter texts with them. A strip is
 * split into 15 equal cells, each kept both as loaded and from a twin whose background colour is
 * made transparent. UseTransparent picks which of the two Glyph returns. TDigitImageSets holds the
 * 18 sets that every counter shares. It loads the five built-in strips at construction and
 * replaces the user slots 10 … 17 on request, emitting SetsChanged after each user change.
 */
#include "layout/ui/digitimagesets.h"

#include "layout/ui/picturefile.h"

#include <QPainter>

// Resources of a static library must be registered by hand; this must run outside any namespace.
static void InitDigitResources() {
    Q_INIT_RESOURCE(digits);
}

namespace {

// Built-in set i is cut from entry i.
const char* const BuiltInStrips[TDigitImageSets::BuiltInSetCount] = {
    ":/digits/7seg_mini_green.png",     ":/digits/7seg_mini_red.png",        ":/digits/7seg_mini_yellow.png",
    ":/digits/7seg_mini_blink_red.png", ":/digits/7seg_mini_blink_blue.png",
};

// Returned by reference for any index out of range, so callers always receive a set they can test
// with IsEmpty.
const TDigitImageSet EmptySet{};

} // namespace

QImage MakeTransparentTwin(const QImage& strip) {
    // The twin is kept unpremultiplied so the comparison sees the stored RGB. Alpha is masked out
    // of the key and of each pixel, and matching pixels become 0, which is fully transparent.
    QImage twin = strip.convertToFormat(QImage::Format_ARGB32);
    if (twin.isNull())
        return twin;
    const QRgb key = twin.pixel(0, 0) & 0x00FFFFFFu;
    for (int y = 0; y < twin.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(twin.scanLine(y));
        for (int x = 0; x < twin.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == key)
                line[x] = 0;
        }
    }
    return twin;
}

std::optional<TDigitImageSet> CutDigitImageSet(const QImage& strip, TDigitTransparency transparency) {
    // A strip 150 pixels wide gives glyphs 10 pixels wide; widths such as 0, 14 or 151 are
    // refused.
    if (strip.isNull() || strip.width() < CounterGlyphCount || strip.width() % CounterGlyphCount != 0)
        return std::nullopt;
    TDigitImageSet set;
    set.Source = strip.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    set.Transparent = MakeTransparentTwin(strip).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    set.GlyphWidth = strip.width() / CounterGlyphCount;
    set.GlyphHeight = strip.height();
    set.UseTransparent = transparency == TDigitTransparency::dtTransparent;
    for (int i = 0; i < CounterGlyphCount; ++i) {
        const QRect cell(i * set.GlyphWidth, 0, set.GlyphWidth, set.GlyphHeight);
        set.Glyphs[static_cast<std::size_t>(i)] = set.Source.copy(cell);
        set.TransparentGlyphs[static_cast<std::size_t>(i)] = set.Transparent.copy(cell);
    }
    return set;
}

QImage RenderCounterPicture(const TDigitImageSet& set, const QString& text, int baseDigits) {
    if (set.IsEmpty())
        return {};
    const std::vector<int> glyphs = ComposeCounterGlyphs(text, baseDigits);
    // An empty glyph list still gives a picture one glyph wide. Source composition copies each
    // glyph's pixels with their alpha, so transparent glyph pixels stay transparent.
    const int width = std::max(static_cast<int>(glyphs.size()), 1) * set.GlyphWidth;
    QImage picture(width, set.GlyphHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        if (glyphs[k] != CounterGlyphNone)
            painter.drawImage(static_cast<int>(k) * set.GlyphWidth, 0, set.Glyph(glyphs[k]));
    }
    return picture;
}

TDigitImageSets::TDigitImageSets(QObject* parent) : QObject(parent) {
    InitDigitResources();
    LoadBuiltIns();
}

void TDigitImageSets::LoadBuiltIns() {
    for (int i = 0; i < BuiltInSetCount; ++i) {
        const QImage strip(QString::fromLatin1(BuiltInStrips[i]));
        // A strip that cannot be read or cut leaves its slot empty.
        if (auto set = CutDigitImageSet(strip, TDigitTransparency::dtOpaque))
            Sets[static_cast<std::size_t>(i)] = std::move(*set);
    }
}

const TDigitImageSet& TDigitImageSets::Set(int index) const {
    if (index < 0 || index >= SetCount)
        return EmptySet;
    return Sets[static_cast<std::size_t>(index)];
}

TDigitImageSets::TUserImageResult TDigitImageSets::LoadUserImage(int n, const QString& path,
                                                                 TDigitTransparency transparency) {
    // An empty path and an unreadable file both empty the slot, so only a readable picture reaches
    // SetUserImage.
    if (path.isEmpty()) {
        ClearUserImage(n);
        return TUserImageResult::uirCleared;
    }
    const QImage strip = LoadPictureFile(path);
    if (strip.isNull()) {
        ClearUserImage(n);
        return TUserImageResult::uirMissing;
    }
    return SetUserImage(n, strip, transparency);
}

TDigitImageSets::TUserImageResult TDigitImageSets::SetUserImage(int n, const QImage& strip,
                                                                TDigitTransparency transparency) {
    if (n < 1 || n > UserImageCount)
        return TUserImageResult::uirMissing;
    // User image n is slot 9 + n, so 1 gives 10 and 8 gives 17.
    TDigitImageSet& target = Sets[static_cast<std::size_t>(FirstUserSet + n - 1)];
    TUserImageResult result = TUserImageResult::uirLoaded;
    if (auto set = CutDigitImageSet(strip, transparency)) {
        target = std::move(*set);
    } else {
        // A strip of the wrong width takes a copy of set 0 but keeps the requested transparency.
        // If set 0 is itself empty, the slot stays empty.
        target = Sets[0];
        target.UseTransparent = transparency == TDigitTransparency::dtTransparent;
        result = TUserImageResult::uirReplacedByGreen;
    }
    emit SetsChanged();
    return result;
}

void TDigitImageSets::ClearUserImage(int n) {
    if (n < 1 || n > UserImageCount)
        return;
    Sets[static_cast<std::size_t>(FirstUserSet + n - 1)] = TDigitImageSet{};
    emit SetsChanged();
}
