/*
 * Tests TLayoutFileManager, which loads and saves layout files into a TLayoutModel and applies the
 * result to a TMainDisplay, reporting failures through a message presenter. The fixture builds a
 * scene, a display parented to it and a manager whose layout folder is a temporary directory, and
 * then loads the built-in layout. The tests drive loads, saves and model edits, and observe the
 * results through display visibility, QSignalSpy on the display and model signals, and the
 * presenter's recorded texts. Failed reads must leave model and display untouched. Relative loads
 * from the layout folder must stay inside it and fail without a message.
 */
#include "layout/ui/layoutfilemanager.h"

#include "layout/layoutfile.h"
#include "layout/layoutmodel.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fpcoinpayoutlog.h"
#include "layout/ui/fploadlayoutsplash.h"
#include "layout/ui/fpslumpgraph.h"
#include "layout/ui/maindisplay.h"

#include "../app/fakemessagepresenter.h"

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using enum TMainCaptionItem;

class LayoutFileManagerTest : public ::testing::Test {
protected:
    // The scene rectangle matches the default 760 by 478 window. Display is owned by the scene, so
    // the fixture never deletes it.
    LayoutFileManagerTest() {
        Scene.setSceneRect(0, 0, 760, 478);
        Display = new TMainDisplay(Scene);
        Manager = std::make_unique<TLayoutFileManager>(Model, *Display, Messages, Folder.path());
        Manager->LoadAppDefaultLayout();
    }

    // Writes bytes into the temporary layout folder and returns the full path. An open failure is
    // recorded but the path is still returned.
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = Folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QGraphicsScene Scene;
    TMainDisplay* Display = nullptr;
    TLayoutModel Model;
    TFakeMessagePresenter Messages;
    QTemporaryDir Folder;
    // Declared last so it is destroyed first, while the model, display, presenter and folder it
    // refers to still exist.
    std::unique_ptr<TLayoutFileManager> Manager;
};

// Exactly one WindowClient apply carries the file's width of 900. The splash must be hidden again
// once loading ends, and no message may be shown.
TEST_F(LayoutFileManagerTest, LoadingAFileAppliesItWhole) {
    QSignalSpy client(Display, &TMainDisplay::WindowClientSettingsApplied);
    const QString path = WriteFile(
        QStringLiteral("a.RLBK_Layout"),
        "<LayoutSetting><General><General Name=\"SettingVersion\">120</General></General>"
        "<WindowClient><WindowClient Name=\"ClientAreaWidth\">900</WindowClient></WindowClient>"
        "<LayerGames_AllStartGamesCaption><LayerGames_AllStartGamesCaption Name=\"ShowCounterCaption\">True"
        "</LayerGames_AllStartGamesCaption></LayerGames_AllStartGamesCaption></LayoutSetting>");
    ASSERT_TRUE(Manager->LoadLayoutFromFile(path));
    ASSERT_EQ(client.count(), 1);
    EXPECT_EQ(client.at(0).at(0).value<TWindowClientSettings>().ClientAreaWidth, 900);
    EXPECT_TRUE(Display->Caption(CaptionLabel_Games_AllStartGames).isVisible());
    // A section the file lacks hides its caption.
    EXPECT_FALSE(Display->Caption(CaptionLabel_Games_TotalGames).isVisible());
    EXPECT_FALSE(Display->LoadLayoutSplash().isVisible());
    EXPECT_EQ(Display->Layout_LayerBase().pos(), QPointF(0, 0));
    EXPECT_TRUE(Messages.Texts.isEmpty());
}

// A truncated file and a missing file each fail. Neither may replace the document or change its
// serialized bytes, and each must add one message, giving two. The default caption stays visible.
TEST_F(LayoutFileManagerTest, AFileThatCannotBeReadChangesNothingAndIsReported) {
    QSignalSpy replaced(&Model, &TLayoutModel::DocumentReplaced);
    const QByteArray before = SerializeLayoutDocument(Model.Document());
    for (const QString& path : {WriteFile(QStringLiteral("bad.RLBK_Layout"), "<LayoutSetting><WindowClient>"),
                                Folder.filePath(QStringLiteral("missing.RLBK_Layout"))}) {
        EXPECT_FALSE(Manager->LoadLayoutFromFile(path));
    }
    EXPECT_EQ(replaced.count(), 0);
    EXPECT_EQ(SerializeLayoutDocument(Model.Document()), before);
    EXPECT_EQ(Messages.Texts.size(), 2);
    EXPECT_TRUE(Display->Caption(CaptionLabel_Games_TotalGames).isVisible());
    EXPECT_FALSE(Display->LoadLayoutSplash().isVisible());
}

// A position set on the model survives a save, a reset to the default and a reload. Saving into a
// folder that does not exist fails with exactly one message.
TEST_F(LayoutFileManagerTest, SaveThenLoadGivesTheSameLayout) {
    Model.SetValue(QStringLiteral("LayerBonus_BaseFrame"), QStringLiteral("PositionX"), std::int32_t{40});
    const QString path = Folder.filePath(QStringLiteral("saved.RLBK_Layout"));
    ASSERT_TRUE(Manager->SaveLayout(path));
    Manager->LoadAppDefaultLayout();
    ASSERT_TRUE(Manager->LoadLayoutFromFile(path));
    EXPECT_EQ(Model.Value(QStringLiteral("LayerBonus_BaseFrame"), QStringLiteral("PositionX")),
              TLayoutValue(40));
    EXPECT_FALSE(Manager->SaveLayout(Folder.filePath(QStringLiteral("no/such/folder/x.RLBK_Layout"))));
    EXPECT_EQ(Messages.Texts.size(), 1);
}

// Model edits alone must reach the display items, with no explicit apply call.
TEST_F(LayoutFileManagerTest, AChangedSectionReachesItsItem) {
    Model.SetValue(QStringLiteral("LayerGames_TotalGamesCaption"), QStringLiteral("ShowCounterCaption"),
                   false);
    EXPECT_FALSE(Display->Caption(CaptionLabel_Games_TotalGames).isVisible());
    Model.SetValue(SlumpGraphSectionName, QStringLiteral("ShowSlumpGraph"), false);
    EXPECT_FALSE(Display->SlumpGraph().isVisible());
}

// A left double-click delivered straight to the payout log item must write a different ValueType
// into the model.
TEST_F(LayoutFileManagerTest, TheItemsOwnControlsChangeTheLayout) {
    const QString key = QStringLiteral("ValueType");
    const TLayoutValue before = Model.Value(CoinPayoutLogSectionName, key);
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    click.setButton(Qt::LeftButton);
    Scene.sendEvent(&Display->CoinPayoutLog(), &click);
    EXPECT_NE(Model.Value(CoinPayoutLogSectionName, key), before);
}

// The file exists beside the folder's entries but is reached only through a plain name.
// Parent-directory escapes, an absolute path, an empty name and an absent file all return false
// without any message.
TEST_F(LayoutFileManagerTest, LayoutFolderFilesAreSkippedQuietlyWhenAbsent) {
    WriteFile(QStringLiteral("start.RLBK_Layout"),
              "<LayoutSetting><WindowClient><WindowClient Name=\"ClientAreaWidth\">901</WindowClient>"
              "</WindowClient></LayoutSetting>");
    EXPECT_FALSE(Manager->LoadLayoutFileFromLayoutFolder(QStringLiteral("absent.RLBK_Layout")));
    EXPECT_FALSE(Manager->LoadLayoutFileFromLayoutFolder(QStringLiteral("../start.RLBK_Layout")));
    EXPECT_FALSE(Manager->LoadLayoutFileFromLayoutFolder(QStringLiteral("sub/../../start.RLBK_Layout")));
    EXPECT_FALSE(
        Manager->LoadLayoutFileFromLayoutFolder(Folder.filePath(QStringLiteral("start.RLBK_Layout"))));
    EXPECT_FALSE(Manager->LoadLayoutFileFromLayoutFolder(QString()));
    EXPECT_TRUE(Messages.Texts.isEmpty());
    EXPECT_TRUE(Manager->LoadLayoutFileFromLayoutFolder(QStringLiteral("start.RLBK_Layout")));
    EXPECT_EQ(Model.Value(QStringLiteral("WindowClient"), QStringLiteral("ClientAreaWidth")),
              TLayoutValue(901));
}

} // namespace

namespace {

// A layout replaced while the window repaints between the steps of an apply is applied after it.
TEST_F(LayoutFileManagerTest, ALayoutReplacedDuringAnApplyIsAppliedAfterIt) {
    // The queued lambda runs only when events are processed, so it firing during
    // LoadAppDefaultLayout, with the splash still shown, proves the apply yields to the event loop
    // between its steps. It then sets width 999 and replaces the document with one holding 901,
    // and the last applied width must be 901.
    bool replacedDuringApply = false;
    QSignalSpy client(Display, &TMainDisplay::WindowClientSettingsApplied);
    QTimer::singleShot(0, &Model, [&] {
        replacedDuringApply = Display->LoadLayoutSplash().isVisible();
        Model.SetValue(QStringLiteral("WindowClient"), QStringLiteral("ClientAreaWidth"), std::int32_t{999});
        TLayoutDocument document = Model.Document();
        document.SetValue(QStringLiteral("WindowClient"), QStringLiteral("ClientAreaWidth"),
                          std::int32_t{901});
        Model.ReplaceDocument(document, QString());
    });
    Manager->LoadAppDefaultLayout();
    EXPECT_TRUE(replacedDuringApply);
    ASSERT_GE(client.count(), 2);
    EXPECT_EQ(client.last().at(0).value<TWindowClientSettings>().ClientAreaWidth, 901);
    EXPECT_FALSE(Display->LoadLayoutSplash().isVisible());
}

} // namespace
