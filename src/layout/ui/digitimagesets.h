#pragma once

#include "layout/countertext.h"

#include <QImage>
#include <QObject>

#include <array>
#include <optional>

// One set of digit glyphs cut from a strip of 15 glyphs "0123456789- .%/", with a transparent
// twin in which every pixel of the strip's top-left colour is see-through.
struct TDigitImageSet {
    QImage Source;
    QImage Transparent;
    int GlyphWidth = 0; // 0: the set is empty
    int GlyphHeight = 0;
    std::array<QImage, CounterGlyphCount> Glyphs{};
    std::array<QImage, CounterGlyphCount> TransparentGlyphs{};
    bool UseTransparent = false;

    bool IsEmpty() const { return GlyphWidth <= 0 || GlyphHeight <= 0; }
    const QImage& Glyph(int index) const {
        return UseTransparent ? TransparentGlyphs[static_cast<std::size_t>(index)]
                              : Glyphs[static_cast<std::size_t>(index)];
    }
};

// The strip with every pixel whose red, green and blue equal those of its top-left pixel made
// fully transparent.
QImage MakeTransparentTwin(const QImage& strip);

enum class TDigitTransparency : std::uint8_t { dtOpaque, dtTransparent };

// Cuts a set from a strip; no value when the strip's width is not a positive multiple of 15.
std::optional<TDigitImageSet> CutDigitImageSet(const QImage& strip, TDigitTransparency transparency);

// The picture of a counter value: max(baseDigits, length) glyphs side by side, right-aligned,
// leading positions blank and characters without a glyph left transparent.
QImage RenderCounterPicture(const TDigitImageSet& set, const QString& text, int baseDigits);

// The 18 digit image sets that all counters share: 0 … 4 the built-in strips (green, red, yellow,
// white on red, white on blue), 5 … 9 empty, 10 … 17 the layout's user images 1 … 8.
class TDigitImageSets : public QObject {
    Q_OBJECT
public:
    static constexpr int SetCount = 18;
    static constexpr int BuiltInSetCount = 5;
    static constexpr int FirstUserSet = 10;
    static constexpr int UserImageCount = 8;

    explicit TDigitImageSets(QObject* parent = nullptr);

    // An index outside 0 … 17 gives an empty set.
    const TDigitImageSet& Set(int index) const;
    bool IsEmpty(int index) const { return Set(index).IsEmpty(); }

    enum class TUserImageResult : std::uint8_t {
        uirLoaded,
        uirReplacedByGreen, // the width was not a multiple of 15: a copy of set 0 is used
        uirCleared,         // no file named
        uirMissing,         // the file does not exist or cannot be read: the set stays empty
    };
    // User image n (1 … 8) from a file.
    TUserImageResult LoadUserImage(int n, const QString& path, TDigitTransparency transparency);
    // User image n from a picture already in memory.
    TUserImageResult SetUserImage(int n, const QImage& strip, TDigitTransparency transparency);
    void ClearUserImage(int n);

signals:
    // Some set changed; counters naming an empty set fall back to set 0.
    void SetsChanged();

private:
    void LoadBuiltIns();

    std::array<TDigitImageSet, SetCount> Sets{};
};
