/*
 * Checks TFPCounter, the digit item drawn on the main window's scene. It covers segment pictures
 * and text drawing, display states and their image sets, blinking, suspended drawing, ratio
 * formatting, the slide and rotate effects with their animations, the frame line, and toggling
 * between pictures and text by double click. The fixture shares one TDigitImageSets with an 80 ×
 * 21 counter at (10, 10). Tests compare the cache keys of the main and sub pictures to tell
 * whether a redraw happened, and sample pixels from renders of the item's area.
 */
#include "layout/ui/digitimagesets.h"
#include "layout/ui/fpcounter.h"

#include "layouttestsupport.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace {

using enum TCounterImageType;
using enum TCounterEffectType;

constexpr TArgb Black = 0xFF000000u;
constexpr TArgb Green = 0xFF00FF00u;
constexpr TArgb Yellow = 0xFFFFF200u;
constexpr TArgb Red = 0xFFFF0000u;
constexpr TArgb White = 0xFFFFFFFFu;
constexpr QPointF ItemPos{10, 10};

// A counter of 80 × 21 pixels on a scene, as the main window creates it.
class CounterTest : public ::testing::Test {
protected:
    CounterTest() : Counter(new TFPCounter(Sets)) {
        Scene.setSceneRect(0, 0, 120, 60);
        Scene.addItem(Counter);
        Counter->setPos(ItemPos);
        Counter->SettingInit();
    }

    QImage Render() { return RenderSceneArea(Scene, QRectF(ItemPos, QSizeF(80, 21))); }
    // Pictures mode draws digits from the image sets. Otherwise the counter draws text.
    void UsePictures() { Counter->SetCounterValueType(TCounterValueType::cvtImage); }
    // Equal keys before and after a call mean the main picture was not redrawn.
    qint64 MainKey() const { return Counter->MainPicture().cacheKey(); }

    TDigitImageSets Sets;
    QGraphicsScene Scene;
    TFPCounter* Counter; // owned by the scene
};

TEST_F(CounterTest, SettingInitGivesTheLooksOfANewCounter) {
    EXPECT_EQ(Counter->Looks(), TCounterLooks{});
    EXPECT_EQ(Counter->CounterString(), QStringLiteral("0"));
    EXPECT_EQ(Counter->CounterImageType(), citNormal);
    EXPECT_TRUE(Counter->IsDrawingEnabled());
    EXPECT_EQ(Counter->BlinkSequencer().CurrentMode().BlinkType, TCounterBlinkType::cbtNormal);
    EXPECT_EQ(Counter->Looks().StateColours[4], (TCounterStateColours{White, White, 0xFF0080FFu}));
}

TEST_F(CounterTest, PicturesShowTheLitSegmentsRightAligned) {
    UsePictures();
    // The 80-pixel item holds five 16-pixel digit cells. Right-aligned, "-12" takes cells 2 to 4,
    // so cell 0 stays unlit. Cells 2 and 4 hold the minus and the 2, which both light the middle
    // of their cell at y 10.
    Counter->SetCounterIntValue(-12);
    const QImage image = Render();
    EXPECT_EQ(PixelArgb(image, 0 * 16 + 8, 10), Black);
    EXPECT_EQ(PixelArgb(image, 2 * 16 + 8, 10), Green);
    EXPECT_EQ(PixelArgb(image, 4 * 16 + 8, 10), Green);
}

TEST_F(CounterTest, EachDisplayStateDrawsWithItsImageSet) {
    UsePictures();
    Counter->SetCounterIntValue(8);
    Counter->SetCounterImageType(citAlwaysON);
    // Always-on draws with image set 3, and payout-check with set 4.
    EXPECT_EQ(Counter->CounterSegImageIndex(), 3);
    EXPECT_EQ(PixelArgb(Render(), 4 * 16 + 8, 10), White); // white on red
    // The unlit cell 0 shows set 3's red background colour.
    EXPECT_EQ(PixelArgb(Render(), 0 * 16 + 8, 10), 0xFFED1C24u);
    Counter->SetCounterImageType(citPayoutCheck);
    EXPECT_EQ(Counter->CounterSegImageIndex(), 4);
}

TEST_F(CounterTest, AnInBonusCounterKeepsItsPlayModeColouringWhileTheStateChanges) {
    UsePictures();
    Counter->SetCounterGroupType(TCounterGroupType::cgtInBonus);
    // Image set 2 is assigned to the always-on state, which a counter in the bonus group uses as
    // its play-mode set.
    Counter->SetImageIndex(citAlwaysON, 2);
    Counter->SetCounterInBonusType(TCounterInBonusType::cibtBIG);
    Counter->SetCounterIntValue(88);
    EXPECT_EQ(PixelArgb(Render(), 4 * 16 + 8, 10), Yellow);
    Counter->SetCounterImageType(citBlinkOFF);
    // Blink-off would normally choose a different set. An in-bonus counter keeps set 2, so 88
    // stays yellow.
    EXPECT_EQ(Counter->CounterSegImageIndex(), 2);
    EXPECT_EQ(PixelArgb(Render(), 4 * 16 + 8, 10), Yellow);
}

TEST_F(CounterTest, TextStatesDrawTheirOwnColours) {
    Counter->SetCounterTextFont(TFontSetting{QString(), 12, FontStyle_Bold});
    Counter->SetStateColours(citAlwaysON, TCounterStateColours{White, White, Red});
    Counter->SetCounterIntValue(888);
    QImage image = Render();
    // (78, 19) lies right of the short text, so it shows the background for the current state:
    // black in the normal state, red once the always-on state applies its colours.
    EXPECT_EQ(PixelArgb(image, 78, 19), Black); // the item's background shows through
    Counter->SetCounterImageType(citAlwaysON);
    image = Render();
    EXPECT_EQ(PixelArgb(image, 78, 19), Red);
    EXPECT_TRUE(AreaContainsColour(image, QRect(0, 0, 40, 21), Qt::white));
    EXPECT_EQ(Counter->TextDrawColours().BackColor, Red);
}

TEST_F(CounterTest, TheAdditionalTextFollowsTheValueInTextMode) {
    Counter->SetCounterTextAdditionalText(QStringLiteral("G"));
    Counter->SetCounterIntValue(12);
    Counter->CalcTextFrameSize();
    const QSizeF withSuffix = Counter->ItemSize();
    Counter->SetCounterTextAdditionalText(QString());
    Counter->CalcTextFrameSize();
    // CalcTextFrameSize sizes the item from the text, so the "G" suffix must make it wider.
    EXPECT_GT(withSuffix.width(), Counter->ItemSize().width());
}

TEST_F(CounterTest, AlwaysOnTwiceRedrawsOnce) {
    Counter->SetCounterBlinkMode(TCounterBlinkType::cbtAlwaysON, 0);
    const qint64 afterFirst = MainKey();
    EXPECT_EQ(Counter->CounterImageType(), citAlwaysON);
    Counter->SetCounterBlinkMode(TCounterBlinkType::cbtAlwaysON, 0);
    // The second call asks for the state the counter already has, so the main picture keeps its
    // cache key.
    EXPECT_EQ(MainKey(), afterFirst);
}

TEST_F(CounterTest, BlinkCountRunsItsStepsOnTheEngineTimer) {
    // A blink count of 4 gives eight states: four on phases, alternating with off phases, then a
    // return to normal after the seventh step.
    Counter->SetCounterBlinkMode(TCounterBlinkType::cbtBlinkCount, 4);
    std::vector<TCounterImageType> states{Counter->CounterImageType()};
    for (int i = 0; i < 7; ++i) {
        Counter->ExecuteCounterBlink();
        states.push_back(Counter->CounterImageType());
    }
    EXPECT_EQ(states, (std::vector<TCounterImageType>{citBlinkON, citBlinkOFF, citBlinkON, citBlinkOFF,
                                                      citBlinkON, citBlinkOFF, citBlinkON, citNormal}));
}

TEST_F(CounterTest, ValuesArrivingWhileDrawingIsSuspendedAreDrawnAtTheNextRefresh) {
    UsePictures();
    const qint64 before = MainKey();
    Counter->SuspendDrawing();
    Counter->SetCounterIntValue(8);
    // The value string updates at once, but the picture is not redrawn while drawing is suspended.
    EXPECT_EQ(Counter->CounterString(), QStringLiteral("8"));
    EXPECT_EQ(MainKey(), before);
    Counter->ResumeDrawing();
    Counter->CounterRefresh();
    EXPECT_EQ(PixelArgb(Render(), 4 * 16 + 8, 10), Green);
}

TEST_F(CounterTest, RatioDigitsReformatTheLastRatioOfARatioItem) {
    Counter->SetCounterGroupType(TCounterGroupType::cgtBonusRatio);
    Counter->SetRatioCounterFormatType(TRatioCounterFormatType::rcftRatioFraction);
    // The ratio digits are (3, 1) here, and 150.26 is shown to one decimal as 150.3.
    Counter->SetRatioDigits(3, 1);
    Counter->SetRatioCounterValue(150.26f);
    EXPECT_EQ(Counter->CounterString(), QStringLiteral("1/150.3"));
    // Changing only the digits reformats the ratio already stored, giving two decimals without a
    // new value being set.
    Counter->SetRatioDigits(2, 2);
    EXPECT_EQ(Counter->CounterString(), QStringLiteral("1/150.26"));
    // A ratio of -9999 is shown as a row of dashes instead of a number.
    Counter->SetRatioCounterValue(-9999.0f);
    EXPECT_EQ(Counter->CounterString(), QStringLiteral("-------"));
}

TEST_F(CounterTest, FrameInSlidesTheNewValueOverTheOldOneAndThenKeepsIt) {
    UsePictures();
    Counter->SetCounterEffectType(cetFrameIn_FromLeft);
    const qint64 oldMain = MainKey();
    Counter->SetCounterIntValue(8);
    // The new value is drawn into the sub picture, which starts at offset (-1, 0) and slides in.
    // The main picture keeps the old value until the slide ends.
    EXPECT_TRUE(Counter->IsSubAnimationRunning());
    EXPECT_TRUE(Counter->IsSubPictureVisible());
    EXPECT_EQ(Counter->SubPictureOffset(), QPointF(-1.0, 0.0));
    EXPECT_EQ(MainKey(), oldMain);

    // When the slide ends, the sub picture's content becomes the main picture, so their cache keys
    // match, and the sub picture is hidden.
    FinishAnimation(*Counter->SubAnimation());
    EXPECT_FALSE(Counter->IsSubPictureVisible());
    EXPECT_EQ(MainKey(), Counter->SubPicture().cacheKey());
    EXPECT_EQ(Counter->SubPictureOffset(), QPointF(1.0, 0.0));
    EXPECT_EQ(PixelArgb(Render(), 4 * 16 + 8, 10), Green);
}

TEST_F(CounterTest, TopBottomACompareTheTextsAsText) {
    Counter->SetCounterEffectType(cetFrameIn_FromTopBottom_A);
    Counter->SetCounterIntValue(9);
    FinishAnimation(*Counter->SubAnimation());
    Counter->SetCounterIntValue(10); // "9" > "10": from below
    EXPECT_EQ(Counter->SubPictureOffset(), QPointF(0.0, 1.0));
    FinishAnimation(*Counter->SubAnimation());
    Counter->SetCounterIntValue(11); // "10" < "11": from above
    EXPECT_EQ(Counter->SubPictureOffset(), QPointF(0.0, -1.0));
}

TEST_F(CounterTest, NoResetStartPosLeavesARunningSlideAlone) {
    Counter->SetCounterEffectType(cetFrameIn_FromTop);
    Counter->SetCounterEffectNoResetStartPos(true);
    Counter->SetCounterIntValue(1);
    // The slide is moved partway. With NoResetStartPos, a new value changes the text but leaves
    // the running slide at 200.
    Counter->SubAnimation()->setCurrentTime(200);
    Counter->SetCounterIntValue(2);
    EXPECT_EQ(Counter->SubAnimation()->currentTime(), 200);
    EXPECT_EQ(Counter->CounterString(), QStringLiteral("2"));

    Counter->SetCounterEffectNoResetStartPos(false);
    Counter->SetCounterIntValue(3);
    // Without the flag, each new value restarts the slide from time 0.
    EXPECT_EQ(Counter->SubAnimation()->currentTime(), 0);
}

TEST_F(CounterTest, FrameOutSlidesTheOldValueAwayOverTheNewOne) {
    UsePictures();
    Counter->SetCounterEffectType(cetFrameOut_ToRight);
    const qint64 oldMain = MainKey();
    Counter->SetCounterIntValue(8);
    // A frame-out slide moves the old picture away: the sub picture takes the old main picture,
    // the main is redrawn with the new value at once, and the slide ends at 1.0.
    EXPECT_EQ(Counter->SubPicture().cacheKey(), oldMain);
    EXPECT_NE(MainKey(), oldMain);
    EXPECT_EQ(Counter->SubAnimation()->endValue().toDouble(), 1.0);
}

TEST_F(CounterTest, RotationTurnsTheMainPictureWithoutShadowWhileItRuns) {
    Counter->SetUseShadowEffect(true);
    Counter->SetCounterEffectType(cetRotate_Reverse_Center);
    // The turning picture sweeps a circle through the item's corners.
    EXPECT_TRUE(Counter->boundingRect().contains(QRectF(40 - 41, 10.5 - 41, 82, 82)));
    Counter->SetCounterIntValue(5);
    ASSERT_TRUE(Counter->IsMainAnimationRunning());
    // A reverse rotation starts at 360 degrees and ends at 0. The shadow effect is turned off
    // while it turns and back on when it stops.
    EXPECT_EQ(Counter->MainPictureAngle(), 360.0);
    EXPECT_FALSE(Counter->graphicsEffect()->isEnabled());
    FinishAnimation(*Counter->MainAnimation());
    EXPECT_EQ(Counter->MainPictureAngle(), 0.0);
    EXPECT_TRUE(Counter->graphicsEffect()->isEnabled());
}

TEST_F(CounterTest, EffectsWaitWhileTheLayoutEditorChangesTheItem) {
    Counter->SetCounterEffectType(cetFrameIn_FromTop);
    Counter->SetCounterEffectStop_NowLayoutEditing(true);
    Counter->SetCounterIntValue(3);
    // While the layout editor is working, a new value does not start the slide. The start is held
    // until it is started explicitly.
    EXPECT_FALSE(Counter->IsSubAnimationRunning());
    Counter->CounterEffectAnimationStart_Test();
    EXPECT_TRUE(Counter->IsSubAnimationRunning());
}

TEST_F(CounterTest, RepeatingTheEffectAtBlinkOnSlidesAgainAtEachOnPhase) {
    Counter->SetCounterEffectType(cetFrameIn_FromTop);
    Counter->SetCounterEffectOnlyBlinkOn(true);
    // Always-blink begins in an on phase, so the slide runs at once.
    Counter->SetCounterBlinkMode(TCounterBlinkType::cbtAlwaysBlink, 0);
    EXPECT_TRUE(Counter->IsSubAnimationRunning());
    FinishAnimation(*Counter->SubAnimation());
    Counter->ExecuteCounterBlink(); // off phase
    EXPECT_FALSE(Counter->IsSubAnimationRunning());
    Counter->ExecuteCounterBlink(); // on phase
    EXPECT_TRUE(Counter->IsSubAnimationRunning());
}

TEST_F(CounterTest, TheFrameLineLiesOutsideTheItem) {
    Counter->SetFrameBoxLine(2, Red);
    // The render starts 4 pixels before the item, so the item's left edge falls at x 4.
    const QImage image = RenderSceneArea(Scene, QRectF(ItemPos - QPointF(4, 4), QSizeF(88, 29)));
    EXPECT_EQ(PixelArgb(image, 4 - 1, 10), Red);
    EXPECT_EQ(PixelArgb(image, 4 - 2, 10), Red);
    // A frame 2 thick fills x 3 and x 2 outside the edge. x 1 stays transparent, and x 5 inside
    // shows the black background.
    EXPECT_EQ(PixelArgb(image, 4 - 3, 10), 0u);
    EXPECT_EQ(PixelArgb(image, 4 + 1, 20), Black);
}

TEST_F(CounterTest, ADoubleClickSwitchesBetweenPicturesAndText) {
    QSignalSpy toggled(Counter, &TFPCounter::CounterValueTypeToggled);
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setScenePos(ItemPos + QPointF(5, 5));
    click.setButton(Qt::LeftButton);
    click.setButtons(Qt::LeftButton);
    QApplication::sendEvent(&Scene, &click);
    // The counter starts in text mode, so one double click on it switches to pictures and emits
    // the toggle signal once.
    EXPECT_EQ(Counter->Looks().ValueType, TCounterValueType::cvtImage);
    EXPECT_EQ(toggled.count(), 1);

    // In move-select mode a double click must leave the value type as it is.
    Counter->SetMoveSelectMode(TMoveSelectMode::msmOn);
    QGraphicsSceneMouseEvent again(QEvent::GraphicsSceneMouseDoubleClick);
    again.setScenePos(ItemPos + QPointF(5, 5));
    again.setButton(Qt::LeftButton);
    again.setButtons(Qt::LeftButton);
    QApplication::sendEvent(&Scene, &again);
    EXPECT_EQ(Counter->Looks().ValueType, TCounterValueType::cvtImage);
}

} // namespace
