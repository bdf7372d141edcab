/*
 * Checks the digit picture sets counters draw from and the picture a counter text becomes.
 * TDigitImageSets holds built-in strips and user slots; slot 1 is read back as FirstUserSet and
 * slots 2, 3 and 4 as sets 11, 12 and 13, each set keeping its source strip, its glyphs and a
 * transparent twin of both. RenderCounterPicture lays a text's glyphs side by side, and counter
 * image indices naming a user set fall back to set 0 when that set is cleared.
 */
#include "layout/ui/digitimagesets.h"
#include "layout/ui/fpcounter.h"

#include "layouttestsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr TArgb Black = 0xFF000000u;
constexpr TArgb Green = 0xFF00FF00u;
constexpr TArgb Transparent = 0u;
// A point on the middle bar of a glyph: lit in "8" and "-", dark in "0", "1" and the blank.
constexpr int MiddleBarX = 8;
constexpr int MiddleBarY = 10;

// Glyphs are 16 pixels wide, so position 2 is sampled at x = 2 * 16 + 8 = 40.
TArgb GlyphPixel(const QImage& picture, int position) {
    return PixelArgb(picture, position * 16 + MiddleBarX, MiddleBarY);
}

// A one-colour strip 12 pixels high; the user-image test varies only its width.
QImage Strip(int width, QColor background) {
    QImage strip(width, 12, QImage::Format_ARGB32);
    strip.fill(background);
    return strip;
}

// 240 = 15 * 16, so each built-in strip holds fifteen glyphs of 16 by 21; the listed numbers, -1
// included, name sets with no picture.
TEST(DigitImageSetsTest, BuiltInStripsAreFifteenGlyphsOfSixteenByTwentyOne) {
    const TDigitImageSets sets;
    for (int i = 0; i < TDigitImageSets::BuiltInSetCount; ++i) {
        const TDigitImageSet& set = sets.Set(i);
        EXPECT_EQ(set.Source.size(), QSize(240, 21)) << "set " << i;
        EXPECT_EQ(set.GlyphWidth, 16);
        EXPECT_EQ(set.GlyphHeight, 21);
        EXPECT_FALSE(set.UseTransparent);
    }
    for (int i : {5, 9, 10, 17, 18, -1})
        EXPECT_TRUE(sets.IsEmpty(i)) << "set " << i;
}

TEST(DigitImageSetsTest, StripsLightOnlyTheSegmentsOfEachGlyphInTheirColours) {
    const TDigitImageSets sets;
    struct TColours {
        int Set;
        TArgb Lit;
        TArgb Background;
    };
    // Each row pairs a built-in set with the ARGB value of a lit segment and of its background.
    const TColours colours[] = {{0, Green, Black},
                                {1, 0xFFED1C24u, Black},
                                {2, 0xFFFFF200u, Black},
                                {3, 0xFFFFFFFFu, 0xFFED1C24u},
                                {4, 0xFFFFFFFFu, 0xFF0080FFu}};
    for (const TColours& c : colours) {
        const TDigitImageSet& set = sets.Set(c.Set);
        // Glyph 8 and glyph 10, the minus, light the middle bar; glyph 0 leaves it at the
        // background.
        EXPECT_EQ(PixelArgb(set.Glyphs[8], MiddleBarX, MiddleBarY), c.Lit) << "set " << c.Set;
        EXPECT_EQ(PixelArgb(set.Glyphs[10], MiddleBarX, MiddleBarY), c.Lit) << "set " << c.Set;
        EXPECT_EQ(PixelArgb(set.Glyphs[0], MiddleBarX, MiddleBarY), c.Background) << "set " << c.Set;
        const QImage& blank = set.Glyphs[CounterGlyphBlank];
        // The blank is sampled every third column and fourth row, and ASSERT stops the loop at the
        // first wrong pixel.
        for (int y = 0; y < blank.height(); y += 4) {
            for (int x = 0; x < blank.width(); x += 3)
                ASSERT_EQ(PixelArgb(blank, x, y), c.Background) << "set " << c.Set << " at " << x << "," << y;
        }
    }
}

TEST(DigitImageSetsTest, TheTransparentTwinClearsTheBackgroundColourOnly) {
    const TDigitImageSets sets;
    const TDigitImageSet& green = sets.Set(0);
    EXPECT_EQ(PixelArgb(green.Transparent, 0, 0), Transparent);
    EXPECT_EQ(PixelArgb(green.TransparentGlyphs[CounterGlyphBlank], 5, 5), Transparent);
    EXPECT_EQ(PixelArgb(green.TransparentGlyphs[8], MiddleBarX, MiddleBarY), Green);

    // A pixel one step off the background in blue (31 against 30) keeps its colour 0xFF0A141F in
    // the twin, while background pixels clear to 0.
    QImage strip = Strip(30, QColor(10, 20, 30));
    strip.setPixelColor(3, 3, QColor(10, 20, 31));
    const QImage twin = MakeTransparentTwin(strip);
    EXPECT_EQ(PixelArgb(twin, 7, 7), Transparent);
    EXPECT_EQ(PixelArgb(twin, 3, 3), 0xFF0A141Fu);
}

TEST(RenderCounterPictureTest, MinusTwelveInFiveDigitsIsBlankBlankMinusOneTwo) {
    const TDigitImageSets sets;
    const QImage picture = RenderCounterPicture(sets.Set(0), QStringLiteral("-12"), 5);
    // Five places of 16 pixels give 80 by 21.
    ASSERT_EQ(picture.size(), QSize(80, 21));
    EXPECT_EQ(GlyphPixel(picture, 0), Black);
    EXPECT_EQ(GlyphPixel(picture, 1), Black);
    EXPECT_EQ(GlyphPixel(picture, 2), Green); // minus
    EXPECT_EQ(GlyphPixel(picture, 3), Black); // "1" has no middle bar
    EXPECT_EQ(GlyphPixel(picture, 4), Green); // "2" has one
}

TEST(RenderCounterPictureTest, LongerValuesWidenThePicture) {
    const TDigitImageSets sets;
    EXPECT_EQ(RenderCounterPicture(sets.Set(0), QStringLiteral("1234567"), 5).size(), QSize(112, 21));
}

TEST(RenderCounterPictureTest, CharactersWithoutAGlyphLeaveTheirPositionTransparent) {
    const TDigitImageSets sets;
    const QImage picture = RenderCounterPicture(sets.Set(0), QStringLiteral("12:3"), 5);
    // ':' has no glyph, so both its middle bar and the point (50, 2) inside position 3 are
    // transparent, while the blank at position 0 stays black.
    EXPECT_EQ(GlyphPixel(picture, 3), Transparent);
    EXPECT_EQ(PixelArgb(picture, 3 * 16 + 2, 2), Transparent);
    EXPECT_EQ(GlyphPixel(picture, 0), Black);
}

TEST(RenderCounterPictureTest, ATransparentSetLeavesTheBackgroundSeeThrough) {
    TDigitImageSets sets;
    // Slot 1 gets set 1's own strip with dtTransparent, so "8" in two places draws the blank as
    // transparent and the bar in set 1's lit colour.
    sets.SetUserImage(1, sets.Set(1).Source, TDigitTransparency::dtTransparent);
    const QImage picture =
        RenderCounterPicture(sets.Set(TDigitImageSets::FirstUserSet), QStringLiteral("8"), 2);
    EXPECT_EQ(GlyphPixel(picture, 0), Transparent);
    EXPECT_EQ(GlyphPixel(picture, 1), 0xFFED1C24u);
}

TEST(DigitImageSetsTest, AUserStripOfTheWrongWidthIsReplacedByTheGreenDigits) {
    TDigitImageSets sets;
    // SetsChanged fires once per SetUserImage call, the replaced strip included, so the count ends
    // at 2.
    QSignalSpy changed(&sets, &TDigitImageSets::SetsChanged);
    // A 100-pixel strip is refused and slot 2 (set 11) gets the green digits with 16-wide glyphs;
    // 150 pixels is taken as fifteen glyphs of 10, so set 12 reports GlyphWidth 10.
    EXPECT_EQ(sets.SetUserImage(2, Strip(100, Qt::white), TDigitTransparency::dtOpaque),
              TDigitImageSets::TUserImageResult::uirReplacedByGreen);
    EXPECT_EQ(sets.Set(11).GlyphWidth, 16);
    EXPECT_EQ(PixelArgb(sets.Set(11).Glyphs[8], MiddleBarX, MiddleBarY), Green);
    EXPECT_EQ(sets.SetUserImage(3, Strip(150, Qt::white), TDigitTransparency::dtOpaque),
              TDigitImageSets::TUserImageResult::uirLoaded);
    EXPECT_EQ(sets.Set(12).GlyphWidth, 10);
    EXPECT_EQ(changed.count(), 2);
}

TEST(DigitImageSetsTest, MissingOrDamagedUserFilesLeaveTheSetEmpty) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString damaged = dir.filePath(QStringLiteral("damaged.png"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with the PNG signature but holds no picture, so it reads as missing like an
    // absent path; an empty path clears the slot instead.
    file.write("\x89PNG\r\n\x1a\n not really a picture");
    file.close();

    TDigitImageSets sets;
    using TResult = TDigitImageSets::TUserImageResult;
    EXPECT_EQ(sets.LoadUserImage(1, dir.filePath(QStringLiteral("none.png")), TDigitTransparency::dtOpaque),
              TResult::uirMissing);
    EXPECT_EQ(sets.LoadUserImage(2, damaged, TDigitTransparency::dtOpaque), TResult::uirMissing);
    EXPECT_EQ(sets.LoadUserImage(3, QString(), TDigitTransparency::dtOpaque), TResult::uirCleared);
    EXPECT_TRUE(sets.IsEmpty(10));
    EXPECT_TRUE(sets.IsEmpty(11));
    EXPECT_TRUE(sets.IsEmpty(12));
}

TEST(DigitImageSetsTest, CountersNamingASetThatBecomesEmptyFallBackToTheGreenDigits) {
    TDigitImageSets sets;
    sets.SetUserImage(4, sets.Set(2).Source, TDigitTransparency::dtOpaque);
    TFPCounter counter(sets);
    counter.SettingInit();
    counter.SetCounterValueType(TCounterValueType::cvtImage);
    counter.SetImageIndex(TCounterImageType::citNormal, 13);
    counter.SetImageIndex(TCounterImageType::citAlwaysON, 13);
    EXPECT_EQ(counter.CounterSegImageIndex(), 13);

    sets.ClearUserImage(4);
    // Clearing slot 4 (set 13) moves the two indices that named it back to set 0, while index 2
    // keeps its 3.
    EXPECT_EQ(counter.Looks().ImageIndex[0], 0);
    EXPECT_EQ(counter.Looks().ImageIndex[1], 0);
    EXPECT_EQ(counter.Looks().ImageIndex[2], 3); // untouched
    EXPECT_EQ(counter.CounterSegImageIndex(), 0);
}

} // namespace
