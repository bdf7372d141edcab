/*
 * Checks three scene panels: the layer base panel's frame and corners, the background panel's
 * pictures in each wrap mode along with missing or damaged files, and the scene picture, which
 * chooses among loaded pictures by signal bits and cross-fades between them. The fixture keeps a
 * 70 × 60 scene with a 50 × 40 item at (10, 10), so the area around the item can be checked as
 * well. It writes test pictures into a temporary folder.
 */
#include "layout/ui/fpbackground.h"
#include "layout/ui/fplayerbasepanel.h"
#include "layout/ui/fpscenepicture.h"

#include "layouttestsupport.h"

#include <QTemporaryDir>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

constexpr TArgb Red = 0xFFFF0000u;
constexpr TArgb Blue = 0xFF0000FFu;
constexpr TArgb Grey = 0xFFE0E0E0u;
constexpr TArgb Black = 0xFF000000u;

// A scene with room around a 50 × 40 item at (10, 10).
class PanelSceneTest : public ::testing::Test {
protected:
    PanelSceneTest() { Scene.setSceneRect(0, 0, 70, 60); }
    // Adds the item to the scene, which then owns it, and gives it the shared position and size.
    template <typename TItem> TItem* Add(TItem* item) {
        Scene.addItem(item);
        item->setPos(10, 10);
        item->SetItemSize(QSizeF(50, 40));
        return item;
    }
    QImage Render() { return RenderSceneArea(Scene, Scene.sceneRect()); }

    // Writes a PNG filled with a single colour, 20 × 10 by default, so any pixel inside it has a
    // known value.
    QString PictureFile(const char* name, QColor colour, QSize size = QSize(20, 10)) {
        QImage picture(size, QImage::Format_ARGB32);
        picture.fill(colour);
        const QString path = Dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    QString DamagedFile() {
        const QString path = Dir.filePath(QStringLiteral("damaged.jpg"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // 300 bytes of 0xFF form a .jpg file that cannot be decoded as a picture.
        file.write(QByteArray(300, '\xFF'));
        return path;
    }

    QTemporaryDir Dir;
    QGraphicsScene Scene;
};

TLayerBasePanelLooks PanelLooks(TFrameBoxLineCornerType corner, int thickness, int radius = 0) {
    TLayerBasePanelLooks looks;
    looks.CornerType = corner;
    looks.FrameBoxLineThickness = thickness;
    looks.FrameBoxLineColor = Red;
    looks.CornerRadius = radius;
    return looks;
}

TEST_F(PanelSceneTest, AnOuterFrameMakesTheVisiblePanelSixPixelsLargerAnInnerOneDoesNot) {
    auto* panel = Add(new TFPLayerBasePanel);
    panel->ApplyLooks(PanelLooks(TFrameBoxLineCornerType::fblctOuterFrameRightAngle, 3));
    // An outer frame 3 thick lies outside the item on each side: 50 + 6 by 40 + 6. Pixel x 7 is
    // frame and x 6 is empty.
    EXPECT_EQ(panel->boundingRect().size(), QSizeF(56, 46));
    QImage image = Render();
    EXPECT_EQ(PixelArgb(image, 10 - 3, 30), Red);
    EXPECT_EQ(PixelArgb(image, 10 - 4, 30), 0u);
    EXPECT_EQ(PixelArgb(image, 10, 30), Grey);

    panel->ApplyLooks(PanelLooks(TFrameBoxLineCornerType::fblctInnerFrameRightAngle, 3));
    // An inner frame stays within the item's bounds. It covers x 10 to 12, and x 13 is the panel's
    // grey.
    EXPECT_EQ(panel->boundingRect().size(), QSizeF(50, 40));
    image = Render();
    EXPECT_EQ(PixelArgb(image, 10 - 1, 30), 0u);
    EXPECT_EQ(PixelArgb(image, 10 + 2, 30), Red);
    EXPECT_EQ(PixelArgb(image, 10 + 3, 30), Grey);
}

TEST_F(PanelSceneTest, RoundAndBevelledCornersLeaveTheCornerOpen) {
    auto* panel = Add(new TFPLayerBasePanel);
    for (TFrameBoxLineCornerType corner :
         {TFrameBoxLineCornerType::fblctInnerFrameRound, TFrameBoxLineCornerType::fblctInnerFrameBevel}) {
        panel->ApplyLooks(PanelLooks(corner, 1, 10));
        const QImage image = Render();
        // A radius of 10 cuts away the item's top-left corner pixel for both round and bevelled
        // corners, while the centre stays grey.
        EXPECT_EQ(PixelArgb(image, 10, 10), 0u) << static_cast<int>(corner);
        EXPECT_EQ(PixelArgb(image, 35, 30), Grey) << static_cast<int>(corner);
    }
}

TEST_F(PanelSceneTest, PicturePanelsFitTheirPicture) {
    auto* panel = Add(new TFPBackGround);
    TBackGroundLooks looks;
    looks.BackGroundColor = Grey;
    looks.UseFrameBoxLine = false;
    looks.BackGroundImageWrapMode_Front = TImageWrapMode::iwmFit;
    panel->ApplyLooks(looks);
    ASSERT_TRUE(panel->SetBackGroundImage_Front(PictureFile("red.png", Qt::red)));
    QImage image = Render();
    // Fit keeps the 2:1 shape of the 20 × 10 picture, giving 50 × 25 and leaving 7.5-pixel grey
    // bands above and below. Row 13 falls in the top band.
    EXPECT_EQ(PixelArgb(image, 10 + 25, 10 + 20), Red);
    EXPECT_EQ(PixelArgb(image, 10 + 25, 10 + 3), Grey); // 50 × 25 fitted, centred
    looks.BackGroundImageWrapMode_Front = TImageWrapMode::iwmTile;
    panel->ApplyLooks(looks);
    // Tiling repeats the picture into the lower-right corner, which fit left grey.
    EXPECT_EQ(PixelArgb(Render(), 10 + 45, 10 + 35), Red);
    looks.BackGroundImageWrapMode_Front = TImageWrapMode::iwmOriginal;
    looks.UseFrameBoxLine = true;
    panel->ApplyLooks(looks);
    image = Render();
    // Original size puts the 20 × 10 picture at the top left. (30, 30) lies beyond it, and x 49 is
    // covered by the frame line.
    EXPECT_EQ(PixelArgb(image, 10 + 5, 10 + 5), Red);
    EXPECT_EQ(PixelArgb(image, 10 + 30, 10 + 30), Grey);
    EXPECT_EQ(PixelArgb(image, 10 + 49, 10 + 30), Black); // frame line
}

TEST_F(PanelSceneTest, MissingOrDamagedPicturesLeaveThePanelWithoutAPicture) {
    auto* panel = Add(new TFPBackGround);
    EXPECT_FALSE(panel->SetBackGroundImage_Front(Dir.filePath(QStringLiteral("none.png"))));
    EXPECT_FALSE(panel->SetBackGroundImage_Front(DamagedFile()));
    // A folder path is rejected like an unreadable file.
    EXPECT_FALSE(panel->SetBackGroundImage_Rear(Dir.path())); // a folder
    // After the failures the panel holds no picture, so the panel's grey shows at the centre.
    EXPECT_TRUE(panel->FrontPicture().isNull());
    EXPECT_EQ(PixelArgb(Render(), 10 + 25, 10 + 20), Grey);
}

class ScenePictureTest : public PanelSceneTest {
protected:
    ScenePictureTest() : Picture(Add(new TFPScenePicture)) {
        TScenePictureLooks looks;
        looks.BackGroundColor = Grey;
        looks.UseFrameBoxLine = false;
        looks.ImageWrapMode = TImageWrapMode::iwmStretch;
        Picture->ApplyLooks(looks);
        // BIG is loaded as red and REG as blue, and stretching fills the whole item, so the centre
        // pixel tells which picture is shown.
        Picture->ScenePictureLoad(TScenePictureType::sptBIG, PictureFile("big.png", Qt::red));
        Picture->ScenePictureLoad(TScenePictureType::sptREG, PictureFile("reg.png", Qt::blue));
    }
    TArgb Shown() {
        // The fade is finished first, so the pixel shows the end of the change and not a blend.
        FinishAnimation(*Picture->FadeAnimation());
        return PixelArgb(Render(), 35, 30);
    }
    TFPScenePicture* Picture;
};

TEST_F(ScenePictureTest, BigWinsOverRegWhenBothAreEnabled) {
    Picture->SetShowPictureEnabled(TScenePictureType::sptBIG, true);
    Picture->SetShowPictureEnabled(TScenePictureType::sptREG, true);
    Picture->ScenePictureChange(SignalBit_BIG | SignalBit_REG);
    EXPECT_EQ(Shown(), Red);
}

TEST_F(ScenePictureTest, OnlyTheEnabledPictureIsShown) {
    Picture->SetShowPictureEnabled(TScenePictureType::sptREG, true);
    Picture->ScenePictureChange(SignalBit_BIG | SignalBit_REG);
    EXPECT_EQ(Shown(), Blue);
    Picture->SetShowPictureEnabled(TScenePictureType::sptREG, false);
    // Turning REG off changes the picture without another call to ScenePictureChange.
    EXPECT_EQ(Shown(), Grey); // nothing enabled: fades to the background colour
}

TEST_F(ScenePictureTest, TheChangeCrossFadesAndRestartsOnANewChange) {
    Picture->SetShowPictureEnabled(TScenePictureType::sptBIG, true);
    Picture->ScenePictureChange(SignalBit_BIG);
    // The fade lasts 300, so at 150 the front and rear pictures are half visible each.
    Picture->FadeAnimation()->setCurrentTime(150);
    EXPECT_NEAR(Picture->FrontOpacity(), 0.5, 0.01);
    EXPECT_NEAR(Picture->RearOpacity(), 0.5, 0.01);
    // A new change while fading restarts the fade from 0 rather than continuing it.
    Picture->ScenePictureChange(0);
    EXPECT_EQ(Picture->FadeAnimation()->currentTime(), 0);
    EXPECT_EQ(Picture->FadeAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(Picture->FadeAnimation()->duration(), 300);
}

TEST_F(ScenePictureTest, AMissingFileLeavesATransparentPicture) {
    EXPECT_FALSE(Picture->ScenePictureLoad(TScenePictureType::sptART, Dir.filePath(QStringLiteral("x.png"))));
    EXPECT_FALSE(Picture->ScenePictureLoad(TScenePictureType::sptOPT, DamagedFile()));
    // A failed load stores a transparent 1 × 1 picture, and clearing a slot stores the same.
    EXPECT_EQ(Picture->StoredPicture(TScenePictureType::sptART).size(), QSize(1, 1));
    EXPECT_EQ(PixelArgb(Picture->StoredPicture(TScenePictureType::sptART), 0, 0), 0u);
    Picture->ScenePictureClear(TScenePictureType::sptBIG);
    EXPECT_EQ(Picture->StoredPicture(TScenePictureType::sptBIG).size(), QSize(1, 1));
}

} // namespace
