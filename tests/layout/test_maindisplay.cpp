/*
 * Tests TMainDisplay, which owns the graphics items of the main window and places, stacks and
 * styles them from a layout document. The fixture puts a display on a 760 by 478 scene and applies
 * the built-in layout. The tests then check scene positions, stacking order via hit tests,
 * visibility and looks after ApplyLayoutDocument. They also check the WindowClient settings
 * signal, the blink step, payout icon lookup and who deletes whom between display and scene.
 */
#include "layout/defaultlayout.h"
#include "layout/displaytexts.h"
#include "layout/ui/fpbackground.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fpcoinpayoutlog.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/fplayerbasepanel.h"
#include "layout/ui/fpscenepicture.h"
#include "layout/ui/fpslumpgraph.h"
#include "layout/ui/maindisplay.h"
#include "layout/ui/payouticonstore.h"

#include "layouttestsupport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using enum TMainCounterItem;
using enum TMainCaptionItem;

class MainDisplayTest : public ::testing::Test {
protected:
    MainDisplayTest() {
        Scene.setSceneRect(0, 0, 760, 478);
        Display = new TMainDisplay(Scene); // child of the scene
        Display->ApplyAppDefaultLayout();
    }

    // The item drawn on top at a scene point.
    QGraphicsItem* TopItemAt(QPointF point) {
        // Items under the point, topmost first. Items with an empty bounding rectangle are skipped
        // so that the first one that takes space is returned.
        const QList<QGraphicsItem*> items = Scene.items(point, Qt::IntersectsItemShape, Qt::DescendingOrder);
        for (QGraphicsItem* item : items) {
            if (!item->boundingRect().isEmpty())
                return item;
        }
        return nullptr;
    }

    QGraphicsScene Scene;
    TMainDisplay* Display = nullptr;
};

TEST_F(MainDisplayTest, TheDefaultLayoutPlacesItemsRelativeToTheirLayerPanel) {
    EXPECT_EQ(Display->Caption(CaptionLabel_Games_AllStartGames).scenePos(), QPointF(16, 16));
    EXPECT_EQ(Display->Counter(Counter_Games_TotalGames).scenePos(), QPointF(16, 72));
    EXPECT_EQ(Display->Counter(Counter_Bonus_Bonus1_Ratio).scenePos(), QPointF(176, 32));
    EXPECT_EQ(Display->Counter(Counter_SubCounterValue1).scenePos(), QPointF(344, 304));
    EXPECT_EQ(Display->BasePanel(TLayerPanelId::lpCoins).scenePos(), QPointF(232, 8));
    EXPECT_EQ(Display->BasePanel(TLayerPanelId::lpCoins).pos(), QPointF(0, 0));
    EXPECT_EQ(Display->Counter(Counter_Games_TotalGames).Looks().ValueType, TCounterValueType::cvtImage);
    EXPECT_FALSE(Display->Counter(Counter_SubCounterRatio3).isVisible());
    EXPECT_FALSE(Display->ScenePicture().isVisible());
    EXPECT_FALSE(Display->ObjectMask(0).isVisible());
    EXPECT_EQ(Display->MainFormBackGround().ItemSize(), QSizeF(760, 478));
    EXPECT_EQ(Display->Caption(CaptionLabel_Coins_TotalCoin).CaptionText(), TDisplayTexts::Coins_TotalCoin);
}

// Eight items, captions plus counters, sit on the games layer. Moving its panel to (18,8) shifts
// each of them by (10,0), which shows the panel stood at (8,8) before. A bonus-layer counter must
// not move.
TEST_F(MainDisplayTest, MovingTheGamesPanelMovesEveryGamesItem) {
    std::vector<std::pair<QGraphicsItem*, QPointF>> before;
    for (const TCaptionInventoryEntry& entry : CaptionInventory()) {
        if (entry.Layer == TLayerPanelId::lpGames)
            before.emplace_back(&Display->Caption(entry.Item), Display->Caption(entry.Item).scenePos());
    }
    for (const TCounterInventoryEntry& entry : CounterInventory()) {
        if (entry.Layer == TLayerPanelId::lpGames)
            before.emplace_back(&Display->Counter(entry.Item), Display->Counter(entry.Item).scenePos());
    }
    ASSERT_EQ(before.size(), 8u);
    const QPointF bonusBefore = Display->Counter(Counter_Bonus_Bonus1_Value).scenePos();
    Display->SetLayerPanelPosition(TLayerPanelId::lpGames, QPointF(18, 8));
    for (const auto& [item, position] : before)
        EXPECT_EQ(item->scenePos(), position + QPointF(10, 0));
    EXPECT_EQ(Display->BasePanel(TLayerPanelId::lpGames).scenePos(), QPointF(18, 8));
    EXPECT_EQ(Display->Counter(Counter_Bonus_Bonus1_Value).scenePos(), bonusBefore);
}

// A background stretched over the counter's point stays behind it, while an object mask of the
// same size covers it. A point near the bottom-right corner hits only the window background.
TEST_F(MainDisplayTest, LayersStackMasksOverGamesOverBackgrounds) {
    const QPointF point = Display->Counter(Counter_Games_TotalGames).scenePos() + QPointF(5, 5);
    TFPBackGround& background = Display->BackGround(0);
    background.ApplyPlacement(TItemPlacement{true, 0, 0, 200, 200});
    EXPECT_EQ(TopItemAt(point), &Display->Counter(Counter_Games_TotalGames));
    TFPBackGround& mask = Display->ObjectMask(0);
    mask.ApplyPlacement(TItemPlacement{true, 0, 0, 200, 200});
    EXPECT_EQ(TopItemAt(point), &mask);
    // The window background lies behind everything.
    EXPECT_EQ(TopItemAt(QPointF(700, 470)), &Display->MainFormBackGround());
}

TEST_F(MainDisplayTest, MachineConfigurationCaptionsShowUnlessTheLayoutReplacesThem) {
    // The third games entry goes to the first now-games caption. The empty fourth entry shows as a
    // single space on the second.
    Display->SetMachineConfigCaptions(
        {QStringLiteral("累計"), QStringLiteral("総数"), QStringLiteral("ボーナス間"), QString()},
        {QStringLiteral("BIG"), QStringLiteral("REG"), QString(), QString(), QString(), QString()});
    EXPECT_EQ(Display->Caption(CaptionLabel_Games_NowGames1st).CaptionText(), QStringLiteral("ボーナス間"));
    EXPECT_EQ(Display->Caption(CaptionLabel_Games_NowGames2nd).CaptionText(), QStringLiteral(" "));
    EXPECT_EQ(Display->Caption(CaptionLabel_Bonus_Bonus2_Caption).CaptionText(), QStringLiteral("REG"));

    // A layout caption text replaces the machine caption for Bonus2 only and is trimmed of its
    // surrounding spaces. Bonus1 keeps the machine caption.
    TLayoutDocument document = BuildAppDefaultLayout();
    document.SetValue(QStringLiteral("LayerBonus_Bonus2Caption"), QStringLiteral("ChangeCaptionText"),
                      QStringLiteral(" レギュラー "));
    Display->ApplyLayoutDocument(document, QString());
    EXPECT_EQ(Display->Caption(CaptionLabel_Bonus_Bonus2_Caption).CaptionText(),
              QStringLiteral("レギュラー"));
    EXPECT_EQ(Display->Caption(CaptionLabel_Bonus_Bonus1_Caption).CaptionText(), QStringLiteral("BIG"));
}

// Sections the document lacks hide their captions and counters, yet the ratio counter and the
// games base panel stay visible. The window gets the missing width of 780, applied once.
TEST_F(MainDisplayTest, AnOldDocumentHidesWhatItLacks) {
    TLayoutDocument document; // version 100, no sections at all
    QSignalSpy client(Display, &TMainDisplay::WindowClientSettingsApplied);
    Display->ApplyLayoutDocument(document, QString());
    EXPECT_FALSE(Display->Caption(CaptionLabel_Games_TotalGames).isVisible());
    EXPECT_FALSE(Display->Counter(Counter_Games_TotalGames).isVisible());
    EXPECT_TRUE(Display->Counter(Counter_Bonus_Bonus1_Ratio).isVisible()); // ratios stay shown
    EXPECT_TRUE(Display->BasePanel(TLayerPanelId::lpGames).isVisible());
    ASSERT_EQ(client.count(), 1);
    EXPECT_EQ(client.at(0).at(0).value<TWindowClientSettings>().ClientAreaWidth, 780);
}

// Only the version changes, yet the coins-in counter and coins-out caption are hidden while the
// total coin counter stays shown.
TEST_F(MainDisplayTest, Version100DocumentsHideTheCoinsInAndOutItems) {
    TLayoutDocument document = BuildAppDefaultLayout();
    document.SetValue(QStringLiteral("General"), QStringLiteral("SettingVersion"), 100);
    Display->ApplyLayoutDocument(document, QString());
    EXPECT_FALSE(Display->Counter(Counter_Coins_TotalCoinIn).isVisible());
    EXPECT_FALSE(Display->Caption(CaptionLabel_Coins_TotalCoinOut).isVisible());
    EXPECT_TRUE(Display->Counter(Counter_Coins_TotalCoin).isVisible());
}

// The picture files named here are absent from the folder, so every picture switch turns off. The
// width of 5000 is still clamped to 1920 in the single window apply. Digit index 10 refers to a
// user digit set whose file is missing, so index 0 is drawn.
TEST_F(MainDisplayTest, MissingPictureFilesSwitchThePictureOff) {
    TLayoutDocument document = BuildAppDefaultLayout();
    document.SetValue(QStringLiteral("BackGround2"), QStringLiteral("UseImage"), true);
    document.SetValue(QStringLiteral("BackGround2"), QStringLiteral("ImageFileName"),
                      QStringLiteral("Image\\none.png"));
    document.SetValue(QStringLiteral("WindowClient"), QStringLiteral("UseImage"), true);
    document.SetValue(QStringLiteral("WindowClient"), QStringLiteral("ClientAreaWidth"), 5000);
    document.SetValue(QStringLiteral("UserCounterImage_"), QStringLiteral("UserImage1_FileName"),
                      QStringLiteral("none.png"));
    document.SetValue(QStringLiteral("LayerGames_TotalGamesCounterValue"),
                      QStringLiteral("TypeImage_ImageIndex_Normal"), 10);
    QSignalSpy client(Display, &TMainDisplay::WindowClientSettingsApplied);
    Display->ApplyLayoutDocument(document, QStringLiteral("/nonexistent/Layout"));
    EXPECT_FALSE(Display->BackGround(1).Looks().UseBackGroundImage_Front);
    ASSERT_EQ(client.count(), 1);
    const auto settings = client.at(0).at(0).value<TWindowClientSettings>();
    EXPECT_FALSE(settings.UseImage);
    EXPECT_EQ(settings.ClientAreaWidth, 1920);
    // The user digit set stayed empty, so the counter draws with the green digits.
    EXPECT_EQ(Display->Counter(Counter_Games_TotalGames).CounterSegImageIndex(), 0);
}

// Both counters are put in always-blink mode with the same argument. One step turns the chain
// counter to blink-off and leaves the sub-counter at blink-on.
TEST_F(MainDisplayTest, TheBlinkTimerStepsOnlyTheEngineCounters) {
    TFPCounter& chain = Display->Counter(Counter_Bonus_BonusChain_NowChainCount_Value);
    TFPCounter& sub = Display->Counter(Counter_SubCounterValue1);
    chain.SetCounterBlinkMode(TCounterBlinkType::cbtAlwaysBlink, 0);
    sub.SetCounterBlinkMode(TCounterBlinkType::cbtAlwaysBlink, 0);
    Display->ExecuteCounterBlink_All();
    EXPECT_EQ(chain.CounterImageType(), TCounterImageType::citBlinkOFF);
    EXPECT_EQ(sub.CounterImageType(), TCounterImageType::citBlinkON);
}

// Deleting the display must remove its items from the scene, leaving it empty.
TEST(MainDisplayLifetimeTest, DestroyingTheDisplayFirstTakesItsItemsOutOfTheScene) {
    QGraphicsScene scene(0, 0, 760, 478);
    QPointer<TMainDisplay> display = new TMainDisplay(scene);
    EXPECT_FALSE(scene.items().isEmpty());
    delete display.data();
    EXPECT_TRUE(scene.items().isEmpty());
}

// The QPointer turns null when the scene's destruction deletes the display it owns.
TEST(MainDisplayLifetimeTest, TheSceneTakesTheDisplayWithIt) {
    QPointer<TMainDisplay> display;
    {
        QGraphicsScene scene(0, 0, 760, 478);
        display = new TMainDisplay(scene);
    }
    EXPECT_TRUE(display.isNull());
}

} // namespace

namespace {

TEST_F(MainDisplayTest, TheDefaultLayoutShowsTheSlumpGraphAboveThePayoutStrip) {
    const TFPSlumpGraph& graph = Display->SlumpGraph();
    const TFPCoinPayoutLog& log = Display->CoinPayoutLog();
    EXPECT_TRUE(graph.isVisible());
    EXPECT_TRUE(log.isVisible());
    // The graph's bottom, 128 plus 98, ends at 226, above the payout log at 232.
    EXPECT_EQ(graph.scenePos(), QPointF(336, 128));
    EXPECT_EQ(log.scenePos(), QPointF(336, 232));
    // Vertical, 7 bonuses of 10 chips, icons and games counts, no chains: 232 by 98, so it ends
    // above the strip of six 32-pixel cells.
    EXPECT_EQ(graph.ItemSize(), QSizeF(232, 98));
    EXPECT_EQ(log.ItemSize(), QSizeF(CoinPayoutLogSize(6, 32, 32)));
    EXPECT_LT(graph.scenePos().y() + graph.ItemSize().height(), log.scenePos().y());
    EXPECT_EQ(log.Looks().ValueType, TCoinPayoutLogValueType::cplvtImage);
    // On the information layer, behind the coins layer.
    EXPECT_EQ(graph.parentItem(), &Display->Layer(TDisplayLayerId::Layout_Layer5_Infomation));
    EXPECT_EQ(log.parentItem(), &Display->Layer(TDisplayLayerId::Layout_Layer5_Infomation));
}

// User icon 2 names a magenta picture that exists, and user icon 3 names a file that does not.
// Normal-mode payouts 9 and 10 are set to these two icons.
TEST_F(MainDisplayTest, ALayoutWithAUserPayoutIconUsesItsPicture) {
    QTemporaryDir folder;
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::magenta);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("star.png"))));
    TLayoutDocument document = BuildAppDefaultLayout();
    document.SetValue(UserPayoutLogIconImageSectionName, UserPayoutLogIconImageFileNameKey(2),
                      QStringLiteral("star.png"));
    document.SetValue(UserPayoutLogIconImageSectionName, UserPayoutLogIconImageFileNameKey(3),
                      QStringLiteral("missing.png"));
    document.SetValue(CoinPayoutLogSectionName, PayoutIconTypeKey(0, 9), PayoutIconCodeOfUserIcon(2));
    document.SetValue(CoinPayoutLogSectionName, PayoutIconTypeKey(0, 10), PayoutIconCodeOfUserIcon(3));
    Display->ApplyLayoutDocument(document, folder.path());

    const TPayoutIconStore& store = Display->PayoutIconStore();
    using enum TPayoutLogIcon_BonusSignalTypeIndex;
    EXPECT_EQ(store.IconTable().Icon(plibstNormal, 9), PayoutIconCodeOfUserIcon(2));
    // The stored slot picture is the loaded file, sampled by one pixel's colour.
    EXPECT_EQ(store.SlotPicture(PayoutIconCodeOfUserIcon(2)).pixelColor(4, 4), QColor(Qt::magenta));
    // The entry naming a picture that could not be found falls back to the plain number.
    EXPECT_EQ(store.IconTable().Icon(plibstNormal, 10), static_cast<int>(TPayoutLogIconType::pliiNumber));
}

} // namespace
