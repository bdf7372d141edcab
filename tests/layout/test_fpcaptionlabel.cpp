/*
 * Checks TFPCaptionLabel as it sits on a QGraphicsScene. The tests cover which of its two text
 * sources wins, the size it picks when auto-sizing, how its drawing looks, drawing while refresh
 * is suspended, and where the frame line and rotation origin fall. The fixture places an 80 × 21
 * caption at (10, 10) and renders just that area to check pixels.
 */
#include "layout/ui/displayfonts.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/outlinedtext.h"

#include "layouttestsupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr QPointF ItemPos{10, 10};

class CaptionTest : public ::testing::Test {
protected:
    CaptionTest() : Caption(new TFPCaptionLabel) {
        Scene.setSceneRect(0, 0, 200, 60);
        Scene.addItem(Caption);
        Caption->setPos(ItemPos);
        // SettingInit runs before SetItemSize, so each test starts from the initial looks at a
        // fixed 80 × 21 size.
        Caption->SettingInit();
        Caption->SetItemSize(QSizeF(80, 21));
    }

    QImage Render() { return RenderSceneArea(Scene, QRectF(ItemPos, Caption->ItemSize())); }

    QGraphicsScene Scene;
    TFPCaptionLabel* Caption; // owned by the scene
};

TEST_F(CaptionTest, ReplacementTextWinsOverTheMachineConfigurationUntilItIsEmpty) {
    Caption->SetCaptionText_MachineConfig(QStringLiteral("BIG"));
    // A text from the machine configuration shows until a replacement text is set. Clearing the
    // replacement brings the configured text back.
    EXPECT_EQ(Caption->CaptionText(), QStringLiteral("BIG"));
    Caption->SetCaptionText(QStringLiteral("ビッグ"));
    EXPECT_EQ(Caption->CaptionText(), QStringLiteral("ビッグ"));
    Caption->SetCaptionText(QString());
    EXPECT_EQ(Caption->CaptionText(), QStringLiteral("BIG"));
}

TEST_F(CaptionTest, ALaterMachineConfigurationReplacesTheReplacementText) {
    Caption->SetCaptionText(QStringLiteral("通常時"));
    // Setting a configured text after a replacement overrides the replacement.
    Caption->SetCaptionText_MachineConfig(QStringLiteral("ボーナス間"));
    EXPECT_EQ(Caption->CaptionText(), QStringLiteral("ボーナス間"));
}

TEST_F(CaptionTest, WithNoTextAtAllAnAutoSizedCaptionShrinksToOneBlank) {
    TCaptionLabelLooks looks = Caption->Looks();
    looks.AutoResize = true;
    looks.TextDrawMargin = 2;
    looks.TextBorderThickness = 1;
    Caption->ApplyLooks(looks);
    Caption->SetCaptionText_MachineConfig(QString());
    Caption->SetCaptionText(QString());
    // With both sources empty, the caption draws a single blank so it still has a size to measure.
    EXPECT_EQ(Caption->CaptionText(), QStringLiteral(" "));
    const QSizeF blank = MeasureText(FontFromSetting(looks.Font), QStringLiteral(" "));
    // The 4 and the 2 match twice TextDrawMargin and twice TextBorderThickness set above, placed
    // around the rounded-up size of the blank.
    EXPECT_EQ(Caption->ItemSize(),
              QSizeF(4 + std::ceil(blank.width()) + 2, 4 + std::ceil(blank.height()) + 2));
}

TEST_F(CaptionTest, DrawsOutlinedTextOnItsBackgroundColour) {
    TCaptionLabelLooks looks = Caption->Looks();
    looks.BaseBGColor = 0xFFFFFF00u;
    looks.TextFontColor = 0xFF000000u;
    looks.TextBorderColor = 0xFF0000FFu;
    looks.TextBorderThickness = 2;
    looks.TextDrawMargin = 1;
    looks.Font = TFontSetting{QString(), 14, FontStyle_Bold};
    Caption->ApplyLooks(looks);
    Caption->SetCaptionText(QStringLiteral("888"));
    const QImage image = Render();
    // (79, 20) is the last pixel of the 80 × 21 area, beyond the short text, so only the
    // background colour can be there.
    EXPECT_EQ(PixelArgb(image, 79, 20), 0xFFFFFF00u);
    // The blue border and the black text both have to appear where the text is drawn, inside the
    // left 60 pixels.
    EXPECT_TRUE(AreaContainsColour(image, QRect(0, 0, 60, 21), Qt::blue));
    EXPECT_TRUE(AreaContainsColour(image, QRect(0, 0, 60, 21), Qt::black));
}

TEST_F(CaptionTest, SuspendedCaptionsDrawOnlyWhenRefreshed) {
    // The cache key of the drawn text picture changes whenever the picture is redrawn, so an equal
    // key means nothing was drawn.
    const qint64 before = Caption->TextPicture().cacheKey();
    Caption->SuspendRefresh();
    Caption->SetCaptionText(QStringLiteral("REG"));
    EXPECT_EQ(Caption->TextPicture().cacheKey(), before);
    Caption->ResumeRefresh();
    // Resuming alone is not expected to redraw. The explicit refresh then draws the text set while
    // suspended.
    Caption->CaptionLabelRefresh();
    EXPECT_NE(Caption->TextPicture().cacheKey(), before);
}

TEST_F(CaptionTest, TheFrameLineLiesOutsideAndTheItemTurnsAboutItsReferencePoint) {
    TCaptionLabelLooks looks = Caption->Looks();
    looks.FrameBoxLineThickness = 3;
    looks.FrameBoxLineColor = 0xFFFF0000u;
    looks.Rotation = TItemRotation{TCounterFrameRotateReferencePoint::frrpLowerRight, 90};
    Caption->ApplyLooks(looks);
    EXPECT_EQ(Caption->boundingRect(), QRectF(-3, -3, 86, 27));
    EXPECT_DOUBLE_EQ(Caption->rotation(), 90.0);
    // With the lower-right reference point, the rotation origin sits at the item size scaled by
    // 0.9999.
    EXPECT_NEAR(Caption->transformOriginPoint().x(), 80 * 0.9999, 1e-9);
    EXPECT_NEAR(Caption->transformOriginPoint().y(), 21 * 0.9999, 1e-9);
}

} // namespace
