/*
 * Drives the sub counter window, the setting window and the main display binding through real
 * widgets. The fixtures build the recording sub counter and the status before the forms, which
 * take both by reference, and show the window before any keys are sent. The tests press keys and
 * click buttons, then read the results back from the counter engine, from the recorded sounds,
 * from the panel texts and from the status lines. The last test binds the counter to a main
 * display and checks its captions, values, image types and ratios.
 */
#include "../app/fakemessagepresenter.h"
#include "subcountertestsupport.h"

#include "core/appfolders.h"
#include "core/statushistory.h"
#include "layout/layoutinventory.h"
#include "layout/ui/fpcaptionlabel.h"
#include "layout/ui/fpcounter.h"
#include "layout/ui/maindisplay.h"
#include "subcounter/ui/formsubcounter.h"
#include "subcounter/ui/formsubcountersetting.h"
#include "subcounter/ui/subcounterdisplaybinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Sct = TSubCounterTriggerType;

class SubCounterWindowTest : public ::testing::Test {
protected:
    TRecordingSubCounter Sub;
    TAppStatus Status;
    // Declared after Sub and Status, so both exist before the form that refers to them is
    // constructed.
    TForm_SubCounter Form{Sub.Counter, Status};

    void SetUp() override {
        Form.show();
        // Key events are sent to the form, so it has to be shown and exposed before any test
        // starts.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }
};

// The selection starts at counter 0, and the expected indices imply two rows of four, numbered 0
// to 7. Down adds 4 and Up takes 4 away, while Tab, Right and Left stop at 7 or at the start of a
// row instead of wrapping.
TEST_F(SubCounterWindowTest, ArrowsAndTabMoveTheSelectionWithoutWrapping) {
    struct TCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Expected;
    };
    // From counter 1: right, down, tab, tab (stays within the grid), shift+tab, left, up.
    const TCase cases[] = {{Qt::Key_Right, {}, 1},
                           {Qt::Key_Down, {}, 5},
                           {Qt::Key_Tab, {}, 6},
                           {Qt::Key_Tab, {}, 7},
                           {Qt::Key_Tab, {}, 7},
                           {Qt::Key_Right, {}, 7},
                           {Qt::Key_Tab, Qt::ShiftModifier, 6},
                           {Qt::Key_Left, {}, 5},
                           {Qt::Key_Left, {}, 4},
                           {Qt::Key_Left, {}, 4},
                           {Qt::Key_Up, {}, 0},
                           {Qt::Key_Up, {}, 0}};
    for (const TCase& c : cases) {
        QTest::keyClick(&Form, c.Key, c.Modifiers);
        EXPECT_EQ(Sub.Counter.SelectedIndex(), c.Expected) << c.Key;
    }
}

TEST_F(SubCounterWindowTest, ReleasedKeysCountOnceWithTheirSound) {
    Sub.Setup(0, Sct::scttManual);
    TKeyBoardKeyAssign keys;
    // Keys is indexed by key slot: slot 2 gets the '3' key, and the expectation below shows that
    // it counts up counter 1.
    keys.Keys[2] = SubCounterKeyIndexOf(QLatin1Char('3')); // counter 2 up
    Sub.Counter.ApplyOperationSetting({}, keys, {});
    // Counter 1 is set up after the key assignment, and the sounds recorded by the setup calls are
    // cleared next so that only key presses are counted.
    Sub.Setup(1, Sct::scttManual);
    Sub.Sounds.clear();
    // A press on its own must change nothing, since counting happens only when the key is
    // released.
    QTest::keyPress(&Form, Qt::Key_A, {}, -1);
    EXPECT_EQ(Sub.Counter.GetNowCounterValue(0), 0) << "acts on the release";
    QTest::keyRelease(&Form, Qt::Key_A);
    QTest::keyClick(&Form, Qt::Key_3);
    QTest::keyClick(&Form, Qt::Key_A, Qt::ShiftModifier);
    QTest::keyClick(&Form, Qt::Key_A, Qt::ControlModifier);
    // Counter 0 ends at 2 after A and its Shift and Control variants, so the two modified clicks
    // add only one between them. The three sounds match the three counts.
    EXPECT_EQ(Sub.Counter.GetNowCounterValue(0), 2);
    EXPECT_EQ(Sub.Counter.GetNowCounterValue(1), 1);
    EXPECT_EQ(Sub.Sounds.size(), 3u);
    EXPECT_EQ(Form.Panel(0).ValueText(), QStringLiteral("2"));
}

TEST_F(SubCounterWindowTest, PanelsShowValueModeRatioAndButtonsByMethod) {
    // An automatic count-up counter with trigger 15 and total games as the ratio base shows its
    // trigger in the mode text. Because it has counted nothing yet, the ratio shows dashes.
    Sub.Setup(2, Sct::scttAutoCountUp, [](TSubCounterSetting_NEW_v2& s) {
        s.CounterCaption = QStringLiteral("BB後");
        s.AutoCountUp_TriggerValue = 15;
        s.CounterRatioCalcBaseType = TSubCounterRatioCalcBaseType::scrcbtTotalGames;
    });
    const TSubCounterPanel& panel = Form.Panel(2);
    EXPECT_EQ(panel.CaptionText(), QStringLiteral("BB後"));
    EXPECT_EQ(panel.ModeText(), QStringLiteral("自U15"));
    EXPECT_EQ(panel.RatioText(), QStringLiteral("1/---.-"));
    EXPECT_EQ(panel.Button(TSubCounterMouseButton::Up)->text(), QStringLiteral("開始"));
    // For an automatic counter the Up button reads 開始 and the Down button is disabled.
    EXPECT_FALSE(panel.Button(TSubCounterMouseButton::Down)->isEnabled());

    // Clicking a panel button both works the counter and selects it; Clear then turns the
    // automatic count off again.
    QTest::mouseClick(panel.Button(TSubCounterMouseButton::Up), Qt::LeftButton);
    EXPECT_TRUE(Sub.Counter.AutoCountEnabled(2));
    EXPECT_EQ(Sub.Counter.SelectedIndex(), 2) << "the mouse chooses the counter it works";
    QTest::mouseClick(panel.Button(TSubCounterMouseButton::Clear), Qt::LeftButton);
    EXPECT_FALSE(Sub.Counter.AutoCountEnabled(2));

    Sub.Setup(3, Sct::scttManual, [](TSubCounterSetting_NEW_v2& s) { s.Manual_EnableMinusValue = true; });
    // -9999 is the widest manual value, so the panel has to shrink the font to at most 42 points
    // to fit it.
    Sub.Counter.SetNewCounterValue(3, -9999);
    EXPECT_EQ(Form.Panel(3).ValueText(), QStringLiteral("-9999"));
    EXPECT_LE(Form.Panel(3).ValueFontPointSize(), 42);
    EXPECT_EQ(Form.Panel(3).ModeText(), QStringLiteral("手動"));
}

class SubCounterSettingWindowTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TAppFolders Folders{Dir.path()};
    TRecordingSubCounter Sub;
    TAppStatus Status;
    TFakeMessagePresenter Messages;
    // The counter window is built beside the setting window so the test can check that an Apply
    // reaches its status line and its panel too.
    TForm_SubCounter Counter{Sub.Counter, Status};
    TForm_SubCounter_Setting Form{Sub.Counter, Status, Messages, Folders};
};

TEST_F(SubCounterSettingWindowTest, ApplyTakesThePageAndTellsBothWindows) {
    const auto& page = Form.CounterPage(0);
    // The surrounding spaces are trimmed on Apply, so the caption is stored as スイカ.
    page.Caption->setText(QStringLiteral(" スイカ "));
    page.TriggerType->setCurrentIndex(static_cast<int>(Sct::scttPayoutCount));
    // Combo index 7 is stored as trigger value 8, one more than the index, and the mode text later
    // shows 払出8.
    page.PayoutTrigger->setCurrentIndex(7);
    page.PayoutExcept[0]->setChecked(true);
    page.SEIncDec->setChecked(true);
    // Editing the page changes nothing in the counter until the Apply button is clicked.
    EXPECT_EQ(Sub.Counter.Setting(0).CounterTriggerType, Sct::scttManual) << "nothing before 適用";
    QTest::mouseClick(page.Apply, Qt::LeftButton);
    const TSubCounterSetting_NEW_v2& s = Sub.Counter.Setting(0);
    EXPECT_EQ(s.CounterCaption, QStringLiteral("スイカ"));
    EXPECT_EQ(s.CounterTriggerType, Sct::scttPayoutCount);
    EXPECT_EQ(s.PayoutCount_TriggerValue, 8);
    EXPECT_TRUE(s.PayoutCount_ExceptBonusMode_BIG);
    EXPECT_TRUE(s.SE_Enable_ValueIncDec);
    for (const QString& line : {Form.StatusLineText(), Counter.StatusLineText()}) {
        EXPECT_TRUE(line.endsWith(QStringLiteral("サブカウンタ1の設定を変更しました。")))
            << line.toStdString();
        // Each status line starts with a two-digit date and time stamp, then a space, then the
        // message.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d "))
                        .match(line)
                        .hasMatch());
    }
    EXPECT_EQ(Counter.Panel(0).ModeText(), QStringLiteral("払出8"));
}

TEST_F(SubCounterSettingWindowTest, SumPageCannotTargetItself) {
    const auto& page = Form.CounterPage(2);
    page.TriggerType->setCurrentIndex(static_cast<int>(Sct::scttCounterValueSum));
    // On a sum page the counter's own target box is disabled, while the other targets stay
    // enabled.
    EXPECT_FALSE(page.SumTarget[2]->isEnabled());
    EXPECT_TRUE(page.SumTarget[1]->isEnabled());
    EXPECT_FALSE(page.PointMag[1]->isEnabled());
}

TEST_F(SubCounterSettingWindowTest, OperationPagesApplyKeysPadAndSounds) {
    // The key box index is stored unchanged as the key assignment, so index 11 becomes 11.
    Form.KeyBoxes()[0]->setCurrentIndex(11);
    Form.UseGamePadBox()->setChecked(true);
    Form.ApplyOperationPages();
    EXPECT_EQ(Sub.Counter.KeyAssign().Keys[0], 11);
    EXPECT_TRUE(Sub.Counter.GamePadAssign().UseGamePad);
}

TEST_F(SubCounterSettingWindowTest, SettingFileRoundTripReplacesTheExtension) {
    Sub.Setup(4, Sct::scttManual,
              [](TSubCounterSetting_NEW_v2& s) { s.CounterCaption = QStringLiteral("リプレイ"); });
    Sub.Counter.SetNewCounterValue(4, 21);
    // The file is asked for as .txt but written with the .SubCounterSetting extension instead.
    ASSERT_TRUE(Form.SaveSettingFile(Dir.filePath(QStringLiteral("mine.txt"))));
    const QString saved = Dir.filePath(QStringLiteral("mine.SubCounterSetting"));
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("設定ファイルを保存しました。")));

    // Resetting counter 4 first shows that the load itself brings back both the caption and the
    // value 21.
    Sub.Setup(4, Sct::scttManual);
    Sub.Counter.SetNewCounterValue(4, 0);
    ASSERT_TRUE(Form.LoadSettingFile(saved));
    EXPECT_EQ(Sub.Counter.Setting(4).CounterCaption, QStringLiteral("リプレイ"));
    EXPECT_EQ(Sub.Counter.GetNowCounterValue(4), 21);
    EXPECT_EQ(Form.CounterPage(4).Caption->text(), QStringLiteral("リプレイ"));
    EXPECT_TRUE(Status.CurrentText().endsWith(QStringLiteral("設定ファイルを読み込みました。")));

    // A missing file returns false and shows exactly one message, and the counter keeps the value
    // it had.
    EXPECT_FALSE(Form.LoadSettingFile(Dir.filePath(QStringLiteral("missing.SubCounterSetting"))));
    EXPECT_EQ(Messages.Captions.size(), 1);
    EXPECT_EQ(Sub.Counter.GetNowCounterValue(4), 21);
}

TEST(SubCounterDisplayBinding, MainWindowShowsCaptionsValuesAndRatios) {
    QGraphicsScene scene;
    auto* display = new TMainDisplay(scene);
    TRecordingSubCounter sub;
    TGamesValue games;
    games.Total_TotalGames = 120;
    // The counter takes its total games from this lambda, and the ratio below is 120 games over a
    // count of 2, which gives 60.
    sub.Counter.SetGamesSource([&] { return games; });
    TSubCounterDisplayBinding binding(sub.Counter, *display);
    // Before any setup, the first sub counter's caption shows its default text.
    EXPECT_EQ(display->Caption(TMainCaptionItem::CaptionLabel_SubCounter1).CaptionText(),
              QStringLiteral("項目1"));

    sub.Setup(1, Sct::scttAutoCountUp, [](TSubCounterSetting_NEW_v2& s) {
        s.CounterCaption = QStringLiteral("チェリー");
        s.CounterRatioCalcBaseType = TSubCounterRatioCalcBaseType::scrcbtTotalGames;
    });
    // ButtonUp starts the automatic count, and each of the two game count-ups then adds one.
    sub.Counter.ButtonUp(1);
    sub.Counter.GamesCountUp_AutoCount(TSubCounterPlaySEType::scpseNone);
    sub.Counter.GamesCountUp_AutoCount(TSubCounterPlaySEType::scpseNone);
    EXPECT_EQ(display->Caption(TMainCaptionItem::CaptionLabel_SubCounter2).CaptionText(),
              QStringLiteral("チェリー"));
    const TFPCounter& value = display->Counter(TMainCounterItem::Counter_SubCounterValue2);
    EXPECT_EQ(value.CounterString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(value.CounterImageType(), TCounterImageType::citAlwaysON);
    EXPECT_FLOAT_EQ(display->Counter(TMainCounterItem::Counter_SubCounterRatio2).RatioValue(), 60.0f);
    EXPECT_FLOAT_EQ(display->Counter(TMainCounterItem::Counter_SubCounterRatio1).RatioValue(), -2000.0f);

    sub.Counter.ButtonDown(1);
    // After ButtonDown the value's image type is back to normal from always on.
    EXPECT_EQ(value.CounterImageType(), TCounterImageType::citNormal);
}

} // namespace
