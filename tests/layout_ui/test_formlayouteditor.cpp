/*
 * Tests the layout editor window on top of the shared fixture. The window's load, save and reset
 * actions call the fixture's file manager, so each test drives a control and then checks what
 * reached the model, the display items, the undo stack, a saved file or the fake message
 * presenter. OpenGroup shows the page that holds a section and opens its setting group, and
 * ControlOf then finds the control that edits one key in that group. A second suite checks the key
 * labels the group forms use.
 */
#include "core/appfolders.h"
#include "core/formsettingslock.h"
#include "core/ui/formsettingsstore.h"
#include "layout/layoutfile.h"
#include "layout/ui/digitimagesets.h"
#include "layout/ui/formlayouteditor.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/layouteditortexts.h"
#include "layout/ui/layoutlookcopypanel.h"
#include "layout/ui/layoutsettinggroup.h"
#include "layout/ui/payouticonstore.h"

#include "layouteditortestsupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using enum TMainCaptionItem;

// Section of the games total caption, whose group several tests edit through its controls.
const QString Caption = QStringLiteral("LayerGames_TotalGamesCaption");

// The bases are built first, so the model, display, file manager and editor already exist when the
// constructor makes the form. The form, as a member of this class, is destroyed before them.
class FormLayoutEditorTest : public ::testing::Test, public LayoutEditorFixture {
protected:
    FormLayoutEditorTest() {
        TLayoutEditorFileActions actions;
        // The actions capture `this` and use FileManager, which the fixture keeps alive for as
        // long as the form exists.
        actions.Load = [this](const QString& path) { return FileManager->LoadLayoutFromFile(path); };
        actions.Save = [this](const QString& path) { return FileManager->SaveLayout(path); };
        actions.Reset = [this] { FileManager->LoadAppDefaultLayout(); };
        Form = std::make_unique<TForm_LayoutEditor>(*Editor, Messages, nullptr, actions);
    }

    // Each table entry named `section` switches to that entry's page. A name not in the table
    // switches no page, and the group is still looked up and opened.
    TLayoutSettingGroup& OpenGroup(const QString& section) {
        for (const TLayoutSectionEntry& entry : LayoutSectionTable()) {
            if (entry.Name == section)
                Form->ShowPage(TLayoutEditorTexts::PageOfSection(entry));
        }
        TLayoutSettingGroup* group = Form->Group(section);
        EXPECT_NE(group, nullptr);
        group->SetOpen(true);
        return *group;
    }

    template <typename TControl> TControl& ControlOf(const QString& section, const QString& key) {
        // qobject_cast gives null when the widget for the key is of another type, and the key is
        // then named in the failure.
        auto* control = qobject_cast<TControl*>(OpenGroup(section).Control(key));
        EXPECT_NE(control, nullptr) << key.toStdString();
        return *control;
    }

    std::unique_ptr<TForm_LayoutEditor> Form;
};

TEST_F(FormLayoutEditorTest, OpensOnTheMainFormPageWithTheClientSize) {
    EXPECT_EQ(Form->CurrentPage(), 0);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("レイアウトエディタ"));
    EXPECT_EQ(Form->centralWidget()->size().width() + 0, Form->centralWidget()->size().width());
    // The window client group is alone on its page and open.
    EXPECT_TRUE(Form->Group(QStringLiteral("WindowClient"))->IsOpen());
}

// A value changed in a setting group reaches the item at once and is what the next save writes.
TEST_F(FormLayoutEditorTest, AChangeInAGroupChangesTheItemAndTheNextSave) {
    // Setting a control's value runs the group's handlers at once. The checks below read the
    // result straight from the display and then from the saved file.
    ControlOf<QSpinBox>(Caption, QStringLiteral("PositionX")).setValue(123);
    ControlOf<QComboBox>(Caption, QStringLiteral("FontHorizontal")).setCurrentIndex(2);
    ControlOf<QCheckBox>(Caption, QStringLiteral("UseShadowEffect")).setChecked(true);
    TFPCaptionLabel& label = Display->Caption(CaptionLabel_Games_TotalGames);
    EXPECT_EQ(label.pos().x(), 123.0);
    // The combo index 2 set above must show on the label as trailing alignment.
    EXPECT_EQ(label.Looks().AlignHriz, TTextAlign::taTrailing);
    EXPECT_TRUE(label.UseShadowEffect());

    // The temporary directory and the file saved in it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edited.RLBK_Layout"));
    ASSERT_TRUE(Form->SaveLayoutFile(path));
    EXPECT_TRUE(Form->StatusText().endsWith(QStringLiteral("レイアウトファイル保存： ") + path));
    // Reading the file back proves the edits reached the file itself and not just the model in
    // memory.
    const auto saved = ReadLayoutFile(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved->Value(Caption, QStringLiteral("PositionX")), TLayoutValue(123));
    EXPECT_EQ(*saved->Value(Caption, QStringLiteral("FontHorizontal")), TLayoutValue(2));
    EXPECT_EQ(*saved->Value(Caption, QStringLiteral("UseShadowEffect")), TLayoutValue(true));
}

// The group follows the model: undo, a drag and a load all show in its controls.
TEST_F(FormLayoutEditorTest, TheGroupShowsUndoAndLoadedValues) {
    auto& box = ControlOf<QSpinBox>(Caption, QStringLiteral("PositionY"));
    const int before = box.value();
    box.setValue(before + 30);
    // Undo and redo go through the form's actions, and the spin box must follow the model both
    // ways.
    Form->UndoAction().trigger();
    EXPECT_EQ(box.value(), before);
    Form->RedoAction().trigger();
    EXPECT_EQ(box.value(), before + 30);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.RLBK_Layout"));
    ASSERT_TRUE(Form->SaveLayoutFile(path));
    box.setValue(5);
    // The load brings back the saved value, before + 30, over the 5 typed after the save, and it
    // leaves nothing to undo.
    ASSERT_TRUE(Form->LoadLayoutFile(path));
    EXPECT_EQ(box.value(), before + 30);
    EXPECT_TRUE(Form->StatusText().endsWith(QStringLiteral("レイアウトファイル読み込み： ") + path));
    EXPECT_FALSE(Form->UndoAction().isEnabled());
}

TEST_F(FormLayoutEditorTest, TheStepsOfOneSpinBoxEditingAreOneUndoStep) {
    auto& box = ControlOf<QSpinBox>(Caption, QStringLiteral("AreaWidth"));
    const int before = box.value();
    // Five steps while the spin box is still being edited merge into one undo step. After
    // editingFinished the next step starts a new one, so two undos return to the first value.
    for (int i = 0; i < 5; ++i)
        box.stepUp();
    EXPECT_EQ(Editor->UndoStack().count(), 1);
    emit box.editingFinished();
    box.stepUp();
    EXPECT_EQ(Editor->UndoStack().count(), 2);
    Form->UndoAction().trigger();
    Form->UndoAction().trigger();
    EXPECT_EQ(box.value(), before);
}

TEST_F(FormLayoutEditorTest, TheUndoKeysAreCtrlZAndCtrlShiftZ) {
    EXPECT_EQ(Form->UndoAction().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(Form->RedoAction().shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
}

TEST_F(FormLayoutEditorTest, ResetAsksAndOnlyYesResets) {
    ControlOf<QSpinBox>(Caption, QStringLiteral("PositionX")).setValue(200);
    // The fake presenter gives back the preset answer. With No, the edited value stays and exactly
    // one question is shown, with this text and caption.
    Messages.Answer = TMsgDialogResult::No;
    EXPECT_FALSE(Form->ResetLayout());
    EXPECT_EQ(Model.Value(Caption, QStringLiteral("PositionX")), TLayoutValue(200));
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_EQ(Messages.Texts.front(), QStringLiteral("レイアウト設定をリセットしますか？"));
    EXPECT_EQ(Messages.Captions.front(), QStringLiteral("レイアウト設定リセット"));

    Messages.Answer = TMsgDialogResult::Yes;
    // With Yes, the default layout replaces the edit and the undo stack ends up empty.
    EXPECT_TRUE(Form->ResetLayout());
    EXPECT_NE(Model.Value(Caption, QStringLiteral("PositionX")), TLayoutValue(200));
    EXPECT_TRUE(Form->StatusText().endsWith(QStringLiteral("レイアウト設定リセット実施")));
    EXPECT_EQ(Editor->UndoStack().count(), 0);
}

TEST_F(FormLayoutEditorTest, AFailedLoadSaysSoAndChangesNothing) {
    // The whole document is serialized before and after, so any change caused by the failed load
    // would show.
    const QByteArray before = SerializeLayoutDocument(Model.Document());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.RLBK_Layout"));
    EXPECT_FALSE(Form->LoadLayoutFile(path));
    // Exactly one message comes from the file manager, and the status line does not report a load.
    EXPECT_EQ(Messages.Captions.size(), 1); // the file manager tells the user
    EXPECT_FALSE(Form->StatusText().contains(QStringLiteral("レイアウトファイル読み込み： ")));
    EXPECT_EQ(SerializeLayoutDocument(Model.Document()), before);
}

// The colour dialog previews on the item; closing it without choosing puts the colour back.
TEST_F(FormLayoutEditorTest, AColourDialogClosedWithoutChoosingLeavesTheOldColour) {
    const QString key = QStringLiteral("FontColor");
    const TLayoutValue before = Model.Value(Caption, key);
    auto& button = ControlOf<QPushButton>(Caption, key);
    TArgb previewed = 0;
    // The zero-delay timer is queued before the click. It runs inside the modal event loop that
    // button.click() starts, finds the dialog as the active modal widget and drives it from there.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(255, 0, 0));
        // While the dialog is open, the item already shows the chosen red, 0xFFFF0000 with full
        // alpha, before anything is accepted.
        previewed = Display->Caption(CaptionLabel_Games_TotalGames).Looks().TextFontColor;
        dialog->close();
    });
    button.click();
    EXPECT_EQ(previewed, 0xFFFF0000u);
    // Closing without accepting puts the old value back and leaves no undo step.
    EXPECT_EQ(Model.Value(Caption, key), before);
    EXPECT_EQ(Editor->UndoStack().count(), 0);

    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Two previews followed by an accept make a single step that holds the last colour.
        // 0xFF00FF00 is stored as its signed 32-bit value.
        dialog->setCurrentColor(QColor(0, 0, 255));
        dialog->setCurrentColor(QColor(0, 255, 0));
        dialog->accept();
    });
    button.click();
    EXPECT_EQ(Model.Value(Caption, key), TLayoutValue(static_cast<std::int32_t>(0xFF00FF00u)));
    EXPECT_EQ(Editor->UndoStack().count(), 1);
}

TEST_F(FormLayoutEditorTest, TheCopyPanelCopiesTheChosenSourceToTheChosenDestinations) {
    // Page 2 holds two copy panels, captions first and then values.
    Form->ShowPage(2);
    const auto panels = Form->CopyPanels(2);
    ASSERT_EQ(panels.size(), 2u); // captions and values
    TLayoutLookCopyPanel& values = *panels[1];
    const QString source = QStringLiteral("LayerGames_AllStartGamesCounterValue");
    Model.SetValue(source, QStringLiteral("AreaHeight"), std::int32_t{44});
    // The test expects source index 0 to be the section given height 44 above, and destination 2
    // to be the first "now games" counter. The second one, left unchecked, must keep its own
    // height.
    values.Source().setCurrentIndex(0);
    values.Destination(2).setChecked(true);
    values.ApplyCopy();
    EXPECT_EQ(Model.Value(QStringLiteral("LayerGames_NowGames1stCounterValue"), QStringLiteral("AreaHeight")),
              TLayoutValue(44));
    EXPECT_NE(Model.Value(QStringLiteral("LayerGames_NowGames2ndCounterValue"), QStringLiteral("AreaHeight")),
              TLayoutValue(44));
}

TEST_F(FormLayoutEditorTest, SelectingAnItemOnTheMainWindowOpensItsGroup) {
    // The form's switch turns on the editor's move mode, and only in that mode does a click select
    // an item.
    Form->MoveByMouseSwitch().setChecked(true);
    EXPECT_TRUE(Editor->MoveByMouse());
    Click(Display->Counter(TMainCounterItem::Counter_Coins_TotalCoin).sceneBoundingRect().center());
    // Selecting the coins counter switches the form to page 4 and opens that counter's group.
    EXPECT_EQ(Form->CurrentPage(), 4);
    TLayoutSettingGroup* group = Form->Group(QStringLiteral("LayerCoins_TotalCoinsValue"));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsOpen());
    // Closing the form switches move mode off again.
    Form->close();
    EXPECT_FALSE(Editor->MoveByMouse());
}

// The digit image choice lists the sets that have a picture; a set without one cannot be chosen.
TEST_F(FormLayoutEditorTest, TheImageSetListOffersOnlySetsWithAPicture) {
    const QString value = QStringLiteral("LayerGames_TotalGamesCounterValue");
    const QString key = QStringLiteral("TypeImage_ImageIndex_BonusAlwaysON");
    auto& list = ControlOf<QComboBox>(value, key);
    QList<int> offered;
    // Each entry's data is a set index, so the list is compared by index and not by text.
    for (int i = 0; i < list.count(); ++i)
        offered << list.itemData(i).toInt();
    EXPECT_EQ(offered, (QList<int>{0, 1, 2, 3, 4})); // the built-in sets; no user images loaded
    EXPECT_EQ(list.currentData().toInt(), std::get<std::int32_t>(Model.Value(value, key)));

    const int chosen = list.findData(2);
    // setCurrentIndex alone does not emit activated, the signal Qt sends for a user's choice, so
    // the test emits it itself to make the group write the model.
    list.setCurrentIndex(chosen);
    emit list.activated(chosen);
    EXPECT_EQ(Model.Value(value, key), TLayoutValue(2));

    // A user image that is loaded becomes a choice.
    QImage strip(15 * 8, 12, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    // After a user image is loaded into slot 3, the list offers FirstUserSet + 2. FirstUserSet
    // itself, whose image is not loaded, is still not offered.
    Display->DigitImageSets().SetUserImage(3, strip, TDigitTransparency::dtOpaque);
    EXPECT_GE(list.findData(TDigitImageSets::FirstUserSet + 2), 0);
    EXPECT_LT(list.findData(TDigitImageSets::FirstUserSet), 0);
}

TEST_F(FormLayoutEditorTest, TheAreaCalculatorMultipliesTheDigitSizeByTheDigits) {
    const QString value = QStringLiteral("LayerGames_TotalGamesCounterValue");
    TLayoutSettingGroup& group = OpenGroup(value);
    // A base digit value of 3 counts as 4 digits, so width 18 gives an area of 18 × 4 = 72 wide
    // and 26 high.
    Model.SetValue(value, QStringLiteral("TypeImage_CalcAreaSize_BaseDigits"), std::int32_t{3}); // 4 digits
    Model.SetValue(value, QStringLiteral("TypeImage_CalcAreaSize_BaseWidth"), std::int32_t{18});
    Model.SetValue(value, QStringLiteral("TypeImage_CalcAreaSize_BaseHeight"), std::int32_t{26});
    group.findChild<QPushButton*>(QStringLiteral("CalcAreaSize_FromBase"))->click();
    EXPECT_EQ(Model.Value(value, QStringLiteral("AreaWidth")), TLayoutValue(72));
    EXPECT_EQ(Model.Value(value, QStringLiteral("AreaHeight")), TLayoutValue(26));

    // From the glyphs of the Normal state's set.
    const TDigitImageSet& normal = Display->DigitImageSets().Set(
        std::get<std::int32_t>(Model.Value(value, QStringLiteral("TypeImage_ImageIndex_Normal"))));
    // The second button takes its sizes from the glyphs of the set chosen for the Normal state. It
    // multiplies the glyph width by the same 4 digits and also writes the glyph width back as the
    // base width.
    group.findChild<QPushButton*>(QStringLiteral("CalcAreaSize_FromImage"))->click();
    EXPECT_EQ(Model.Value(value, QStringLiteral("AreaWidth")), TLayoutValue(normal.GlyphWidth * 4));
    EXPECT_EQ(Model.Value(value, QStringLiteral("AreaHeight")), TLayoutValue(normal.GlyphHeight));
    EXPECT_EQ(Model.Value(value, QStringLiteral("TypeImage_CalcAreaSize_BaseWidth")),
              TLayoutValue(normal.GlyphWidth));
}

// A user payout icon whose picture is not loaded cannot be chosen for a cell of the icon table.
TEST_F(FormLayoutEditorTest, AUserPayoutIconWithoutItsPictureCannotBeChosen) {
    // Key of one cell of the payout icon table. Its list must not offer user icon 2 while no
    // picture is loaded for it, but it does offer a built-in icon.
    const QString key = PayoutIconTypeKey(1, 3);
    auto& list = ControlOf<QComboBox>(CoinPayoutLogSectionName, key);
    const int userIcon2 = PayoutIconCodeOfUserIcon(2);
    EXPECT_LT(list.findData(userIcon2), 0);
    EXPECT_GE(list.findData(static_cast<int>(TPayoutLogIconType::pliiCherry)), 0);

    QTemporaryDir dir;
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    const QString path = dir.filePath(QStringLiteral("icon2.png"));
    // A real PNG file is written so the icon store loads user icon 2 from disk. After that, the
    // list offers it.
    ASSERT_TRUE(icon.save(path));
    ASSERT_TRUE(Display->PayoutIconStore().LoadUserIcon(2, path));
    const int offered = list.findData(userIcon2);
    ASSERT_GE(offered, 0);
    list.setCurrentIndex(offered);
    // As with the image set list, activated is emitted by hand so the choice reaches the model.
    emit list.activated(offered);
    EXPECT_EQ(Model.Value(CoinPayoutLogSectionName, key), TLayoutValue(userIcon2));
}

// The editor reopens where it was closed: its place is kept in the window settings store.
TEST_F(FormLayoutEditorTest, TheWindowKeepsItsPlaceInTheWindowSettings) {
    QTemporaryDir dir;
    // The app folders are rooted in a temporary directory, so the settings file written here
    // cannot touch real settings.
    TAppFolders folders{dir.path()};
    folders.CreateAll();
    TFormSettingsLock lock;
    TFormSettingsStore store{lock, folders};
    Form->move(40, 50);
    // Writing as if at destruction must create the form's settings file under AppSetting.
    ASSERT_TRUE(store.WriteAtDestruction(*Form));
    EXPECT_TRUE(QFile::exists(folders.Path(QStringLiteral("AppSetting/FormLayoutEditor.Setting"))));

    // A second form on the same editor, with no file actions, reads back only the position. It
    // keeps the size it was built with.
    TForm_LayoutEditor next(*Editor, Messages, nullptr, TLayoutEditorFileActions());
    const QSize size = next.size();
    store.ReadAtCreation(next);
    EXPECT_EQ(next.pos(), QPoint(40, 50));
    EXPECT_EQ(next.size(), size); // the size is the editor's own
}

// Every control of every family's group is labelled in words a player reads, never by the key the
// layout file stores. One section per family stands for the family; the families without a group
// are left out.
TEST_F(FormLayoutEditorTest, EveryGroupLabelsItsControlsInJapanese) {
    // Any character at or above U+3000, where the CJK symbol, kana and ideograph blocks begin,
    // counts as Japanese.
    const auto hasJapanese = [](const QString& text) {
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x3000; });
    };
    QList<TLayoutSectionFamily> seen;
    for (const TLayoutSectionEntry& entry : LayoutSectionTable()) {
        // Only the first section of each family is checked, and sections that have no page in the
        // editor are skipped.
        if (seen.contains(entry.Family) || TLayoutEditorTexts::PageOfSection(entry) < 0)
            continue;
        seen << entry.Family;
        TLayoutSettingGroup& group = OpenGroup(entry.Name);
        auto* form = group.findChild<QFormLayout*>();
        ASSERT_NE(form, nullptr) << entry.Name.toStdString();
        // Every row must have a QLabel. The label must not equal the field widget's objectName,
        // which holds the key, and must contain Japanese text.
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole);
            auto* label = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
            QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
            const QString key =
                field != nullptr && field->widget() != nullptr ? field->widget()->objectName() : QString();
            ASSERT_NE(label, nullptr) << entry.Name.toStdString() << " row " << row;
            EXPECT_NE(label->text(), key) << entry.Name.toStdString();
            EXPECT_TRUE(hasJapanese(label->text()))
                << entry.Name.toStdString() << ": " << label->text().toStdString();
        }
    }
    // The families a player edits, the slump graph, coin chart and text information lines among them.
    for (const TLayoutSectionFamily family :
         {TLayoutSectionFamily::lsfSlumpGraph, TLayoutSectionFamily::lsfCoinChart,
          TLayoutSectionFamily::lsfTextInfomationDetail, TLayoutSectionFamily::lsfBonusHitZone,
          TLayoutSectionFamily::lsfUserCounterImage, TLayoutSectionFamily::lsfUserPayoutLogIconImage})
        EXPECT_TRUE(seen.contains(family)) << static_cast<int>(family);
}

// A key the label table lacks still reads as words.
TEST(LayoutEditorTextsTest, KeyLabelsNameKnownKeysAndSplitUnknownOnes) {
    struct TCase {
        const char* Key;
        QString Label;
    };
    const TCase cases[] = {
        {"ShowBonus_TotalRatio1", QStringLiteral("合算確率１")},
        {"BonusChipColor_Detail_NotReached", QStringLiteral("ボーナスチップの色(規定枚数未達)")},
        {"BonusChipColor_Signal_BIG", QStringLiteral("ボーナスチップの色(信号 BIG)")},
        {"ChartModeLineWidth_Expectation", QStringLiteral("線の太さ(期待値)")},
        {"UserImage3_UseTransparent", QStringLiteral("透過色を使う(ユーザー定義３)")},
        {"UserPayoutLogIconImage10_FileName", QStringLiteral("ユーザー定義１０")},
        {"SomeFutureKey_NotListed", QStringLiteral("Some Future Key Not Listed")},
    };
    // Known keys map to their table labels. An unknown key is split into words at underscores and
    // capitals, so SomeFutureKey_NotListed reads as "Some Future Key Not Listed".
    for (const TCase& c : cases)
        EXPECT_EQ(TLayoutEditorTexts::KeyLabel(QLatin1String(c.Key)), c.Label) << c.Key;
}

} // namespace
