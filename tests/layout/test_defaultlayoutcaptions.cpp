#include "layout/defaultlayout.h"
#include "layout/displaytexts.h"
#include "layout/layoutinventory.h"
#include "layout/ui/displayfonts.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fplayerbasepanel.h"
#include "layout/ui/maindisplay.h"
#include "layout/ui/outlinedtext.h"

#include <QFontInfo>
#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using enum TMainCaptionItem;

// Where the Windows fonts are missing, the program draws the layouts' texts with this font.
const QString StandIn = QStringLiteral("Noto Sans CJK JP");

// The default layout on a scene, drawn with the fonts the program uses on a machine without the
// Windows fonts. Skips where the stand-in is not the one these sizes are checked for.
class DefaultLayoutCaptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString standIn = StandInFontFamily(QStringLiteral("Yu Gothic UI"));
        if (standIn.isEmpty())
            GTEST_SKIP() << "Yu Gothic UI is installed, so no stand-in font is drawn";
        if (standIn != StandIn)
            GTEST_SKIP() << "Noto Sans CJK JP is not installed (package fonts-noto-cjk, installed by "
                            "scripts/install-deps); the captions are checked with that font only";
        Scene.setSceneRect(0, 0, 760, 478);
        Display = new TMainDisplay(Scene); // child of the scene
        Display->ApplyAppDefaultLayout();
    }

    QRectF PanelRect(TLayerPanelId panel) const {
        const TFPLayerBasePanel& base = Display->BasePanel(panel);
        return QRectF(base.scenePos(), base.ItemSize());
    }

    static QRectF ItemRect(const TFPCaptionLabel& caption) {
        return QRectF(caption.scenePos(), caption.ItemSize());
    }

    // The size a caption's text needs, measured with the font the caption draws with.
    static QSizeF NeededSize(const TFPCaptionLabel& caption) {
        const QSizeF text = MeasureText(caption.DrawingFont(), caption.CaptionText());
        const int inset = 2 * (caption.Looks().TextDrawMargin + caption.Looks().TextBorderThickness);
        return {std::ceil(text.width()) + inset, std::ceil(text.height()) + inset};
    }

    QGraphicsScene Scene;
    TMainDisplay* Display = nullptr;
};

TEST_F(DefaultLayoutCaptionsTest, EveryCaptionFitsTheRoomTheLayoutGivesIt) {
    const TLayoutDocument document = BuildAppDefaultLayout();
    for (const TCaptionInventoryEntry& entry : CaptionInventory()) {
        const TFPCaptionLabel& caption = Display->Caption(entry.Item);
        SCOPED_TRACE(entry.Section.toStdString() + " \"" + caption.CaptionText().toStdString() + "\"");
        EXPECT_EQ(caption.Looks().Font, (TFontSetting{QStringLiteral("Yu Gothic UI"), 12, 0}));
        EXPECT_EQ(QFontInfo(caption.DrawingFont()).family(), StandIn);

        const TLayoutSectionReader section(document, entry.Section, TLayoutSectionFamily::lsfCaption);
        const QSizeF room(section.Integer(QStringLiteral("AreaWidth")),
                          section.Integer(QStringLiteral("AreaHeight")));
        const QSizeF needed = NeededSize(caption);
        EXPECT_LE(needed.width(), room.width());
        EXPECT_LE(needed.height(), room.height());
        // Sized to its text, the caption stays on its panel.
        EXPECT_TRUE(PanelRect(entry.Layer).contains(ItemRect(caption)))
            << "caption " << caption.ItemSize().width() << " x " << caption.ItemSize().height();
    }
}

TEST_F(DefaultLayoutCaptionsTest, TheCoinDifferenceCaptionStaysOnItsPanelInEveryBonusForm) {
    TFPCaptionLabel& caption = Display->Caption(CaptionLabel_Coins_TotalCoin);
    for (int type = 0; type < 4; ++type) {
        for (const QString& text :
             {TDisplayTexts::CoinsInBonus_GetCoins[type], TDisplayTexts::CoinsInBonus_PayoutOnly[type]}) {
            SCOPED_TRACE(text.toStdString());
            caption.SetCaptionText(text);
            EXPECT_GE(caption.ItemSize().width(), NeededSize(caption).width());
            EXPECT_TRUE(PanelRect(TLayerPanelId::lpCoins).contains(ItemRect(caption)))
                << "caption " << caption.ItemSize().width() << " x " << caption.ItemSize().height();
        }
    }
}

} // namespace
