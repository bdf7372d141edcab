/*
 * Checks the pure geometry and choice helpers used to draw layout items: where text sits in its
 * area, how large a caption frame and a panel frame become, the fraction a counter frame rotates
 * about, how a picture is fitted into an area, which caption text and scene picture are chosen,
 * and how a stored picture name becomes a path. The parameterised suites feed a table of cases to
 * a single assertion. The remaining tests assert fixed values.
 */
#include "layout/captionlooks.h"
#include "layout/itemgeometry.h"
#include "layout/panellooks.h"
#include "layout/picturepath.h"

#include <gtest/gtest.h>

namespace {

using enum TTextAlign;

// One alignment case: the horizontal and vertical alignment, the margin and outline widths, and
// the expected top-left point of the text.
struct TOriginCase {
    TTextAlign Hriz;
    TTextAlign Vert;
    int Margin;
    int Outline;
    QPointF Origin;
};

class CalcTextOriginTest : public ::testing::TestWithParam<TOriginCase> {};

// Leading alignment adds margin plus outline (2 + 1 = 3) on each axis. Trailing leaves the same
// gap on the far side: 100 − 40 − 3 = 57 and 30 − 10 − 3 = 17. Centring with no margin gives (100
// − 40) / 2 = 30 and (30 − 10) / 2 = 10. With margin 2 and outline 1 the centred point moves half
// a pixel toward the origin.
TEST_P(CalcTextOriginTest, PlacesTheTextByAlignmentMarginAndOutline) {
    const TOriginCase& c = GetParam();
    // A 40 × 10 text in a 100 × 30 area.
    EXPECT_EQ(CalcTextOrigin(QSizeF(100, 30), QSizeF(40, 10), c.Margin, c.Outline, c.Hriz, c.Vert), c.Origin);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcTextOriginTest,
                         ::testing::Values(TOriginCase{taLeading, taLeading, 0, 0, {0, 0}},
                                           TOriginCase{taLeading, taLeading, 2, 1, {3, 3}},
                                           TOriginCase{taCenter, taCenter, 0, 0, {30, 10}},
                                           TOriginCase{taCenter, taCenter, 2, 1, {29.5, 9.5}},
                                           TOriginCase{taTrailing, taTrailing, 2, 1, {57, 17}}));

TEST(ItemGeometryTest, CaptionSizeFitsTextWithMarginsAndOutlinesRoundedUp) {
    // Margin and outline are added on both sides: 40.2 + 2 × (2 + 1) = 46.2 rounds up to 47, and
    // 15.5 + 6 = 21.5 rounds up to 22. Whole sizes with nothing added stay as they are.
    EXPECT_EQ(CalcTextFrameSize(QSizeF(40.2, 15.5), 2, 1), QSize(47, 22));
    EXPECT_EQ(CalcTextFrameSize(QSizeF(4.0, 16.0), 0, 0), QSize(4, 16));
}

TEST(ItemGeometryTest, OuterFrameMakesThePanelSixPixelsLargerForThicknessThree) {
    // An outer frame grows the rectangle by the thickness on every side, so 96 × 176 with
    // thickness 3 starts at (−3, −3) and measures 102 × 182. An inner frame keeps the panel's own
    // rectangle.
    const QRectF outer =
        CalcLayerPanelFrameRect(QSizeF(96, 176), 3, TFrameBoxLineCornerType::fblctOuterFrameRound);
    EXPECT_EQ(outer, QRectF(-3, -3, 102, 182));
    const QRectF inner =
        CalcLayerPanelFrameRect(QSizeF(96, 176), 3, TFrameBoxLineCornerType::fblctInnerFrameBevel);
    EXPECT_EQ(inner, QRectF(0, 0, 96, 176));
    // The same outward growth on its own: 80 + 2 × 2 = 84 and 21 + 2 × 2 = 25.
    EXPECT_EQ(CalcOuterFrameRect(QSizeF(80, 21), 2), QRectF(-2, -2, 84, 25));
}

TEST(ItemGeometryTest, ReferencePointsAreFractionsJustInsideTheCorners) {
    // Corners map to 0.0001 and 0.9999 rather than 0 and 1, so the reference point lies just
    // inside the frame. The centre is exactly one half.
    EXPECT_EQ(RotateReferenceFraction(TCounterFrameRotateReferencePoint::frrpCenter), QPointF(0.5, 0.5));
    EXPECT_EQ(RotateReferenceFraction(TCounterFrameRotateReferencePoint::frrpUpperLeft),
              QPointF(0.0001, 0.0001));
    EXPECT_EQ(RotateReferenceFraction(TCounterFrameRotateReferencePoint::frrpLowerRight),
              QPointF(0.9999, 0.9999));
    EXPECT_EQ(RotateReferenceFraction(TCounterFrameRotateReferencePoint::frrpLowerLeft),
              QPointF(0.0001, 0.9999));
}

struct TFitCase {
    TImageWrapMode Mode;
    QRectF Target;
};

class PictureFitTest : public ::testing::TestWithParam<TFitCase> {};

// Fit scales by the smaller ratio, 100 / 40 = 2.5, giving 100 × 50 centred at y = 25. Stretch
// fills the whole area. Centre keeps 40 × 20 and offsets it by (100 − 40) / 2 = 30 and (100 − 20)
// / 2 = 40. Original keeps the size at the top-left corner.
TEST_P(PictureFitTest, PlacesA40By20PictureInAn100By100Area) {
    EXPECT_EQ(CalcPictureTargetRect(QSizeF(40, 20), QSizeF(100, 100), GetParam().Mode), GetParam().Target);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureFitTest,
                         ::testing::Values(TFitCase{TImageWrapMode::iwmFit, {0, 25, 100, 50}},
                                           TFitCase{TImageWrapMode::iwmStretch, {0, 0, 100, 100}},
                                           TFitCase{TImageWrapMode::iwmCenter, {30, 40, 40, 20}},
                                           TFitCase{TImageWrapMode::iwmOriginal, {0, 0, 40, 20}}));

TEST(CaptionTextTest, ReplacementWinsThenMachineConfigurationThenABlank) {
    // An empty replacement falls through to the second argument. When both are empty the result is
    // a single space, not an empty string.
    EXPECT_EQ(ResolveCaptionText(QStringLiteral("通常"), QStringLiteral("BIG")), QStringLiteral("通常"));
    EXPECT_EQ(ResolveCaptionText(QString(), QStringLiteral("BIG")), QStringLiteral("BIG"));
    EXPECT_EQ(ResolveCaptionText(QString(), QString()), QStringLiteral(" "));
}

// One choice case: the flag byte, which of the five scene pictures are enabled, and the expected
// type, or none when no enabled picture applies.
struct TSceneCase {
    std::uint8_t Flag;
    TScenePictureEnabled Enabled;
    std::optional<TScenePictureType> Chosen;
};

class ScenePictureChoiceTest : public ::testing::TestWithParam<TSceneCase> {};

TEST_P(ScenePictureChoiceTest, ChoosesByRankAmongTheEnabledPictures) {
    const TSceneCase& c = GetParam();
    EXPECT_EQ(ChooseScenePictureType(c.Flag, c.Enabled), c.Chosen);
}

using enum TScenePictureType;
constexpr TScenePictureEnabled AllEnabled{true, true, true, true, true};
constexpr TScenePictureEnabled OnlyREG{false, false, true, false, false};
constexpr TScenePictureEnabled NoneEnabled{};

// With flag 0x00 the normal picture is chosen, and if it is disabled nothing is chosen, even
// though REG is enabled. With 0x03, a disabled BIG lets REG through, and with nothing enabled the
// result is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenePictureChoiceTest,
    ::testing::Values(TSceneCase{0x00, AllEnabled, sptNormal}, TSceneCase{0x00, OnlyREG, std::nullopt},
                      TSceneCase{0x03, AllEnabled, sptBIG}, // BIG over REG
                      TSceneCase{0x03, OnlyREG, sptREG}, TSceneCase{0x03, NoneEnabled, std::nullopt},
                      TSceneCase{0x0C, AllEnabled, sptART}, TSceneCase{0x08, AllEnabled, sptOPT},
                      // Judging and counter bits are not play modes.
                      TSceneCase{0x30, AllEnabled, sptNormal}));

// Backslashes become forward slashes in every case. A relative name is appended to the folder, a
// drive-letter or rooted name is kept as given, and an empty name gives an empty path rather than
// the folder.
TEST(PicturePathTest, NamesAreTakenRelativeToTheLayoutFolderUnlessAbsolute) {
    const QString folder = QStringLiteral("/data/Layout");
    EXPECT_EQ(ResolveLayoutPicturePath(folder, QStringLiteral("pics\\a.png")),
              QStringLiteral("/data/Layout/pics/a.png"));
    EXPECT_EQ(ResolveLayoutPicturePath(folder, QStringLiteral("D:\\pics\\a.png")),
              QStringLiteral("D:/pics/a.png"));
    EXPECT_EQ(ResolveLayoutPicturePath(folder, QStringLiteral("/srv/a.png")), QStringLiteral("/srv/a.png"));
    EXPECT_EQ(ResolveLayoutPicturePath(folder, QString()), QString());
}

} // namespace
