/*
 * Checks the form that shows one check box per layout section and writes each box's state into a
 * TLayoutModel. By default a box also hides or shows the caption that belongs to a counter, unless
 * the "captions too" switch is cleared. The fixture builds the form on a fresh model, and each
 * test clicks the boxes or changes the model and reads the other side.
 */
#include "layout/ui/formlayoutitemswitch.h"

#include "layout/layoutinventory.h"
#include "layout/layoutmodel.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A counter value, its ratio and their shared caption, used to show which switches carry the
// caption with them.
const QString BonusValue = QStringLiteral("LayerBonus_Bonus2CounterValue");
const QString BonusRatio = QStringLiteral("LayerBonus_Bonus2CounterRatio");
const QString BonusCaption = QStringLiteral("LayerBonus_Bonus2Caption");
const QString ShowValue = QStringLiteral("ShowCounterValue");
const QString ShowCaption = QStringLiteral("ShowCounterCaption");

class FormLayoutItemSwitch : public ::testing::Test {
protected:
    TLayoutModel Model;
    TForm_LayoutItemSwitch Form{Model};
};

// Flipping any switch changes the layout (so it names a real show setting) and back.
TEST_F(FormLayoutItemSwitch, EverySwitchChangesTheLayout) {
    // With "captions too" cleared, each click changes only its own section, so two clicks make
    // exactly two SectionChanged signals.
    Form.CaptionsTooSwitch()->setChecked(false);
    int switches = 0;
    for (const TLayoutSectionEntry& section : LayoutSectionTable()) {
        QCheckBox* box = Form.SwitchOf(section.Name);
        // Sections without a switch are skipped. The count below must still match the sections
        // that do have one.
        if (box == nullptr)
            continue;
        ++switches;
        EXPECT_FALSE(box->text().isEmpty());
        QSignalSpy changed(&Model, &TLayoutModel::SectionChanged);
        box->click();
        box->click();
        EXPECT_EQ(changed.count(), 2) << section.Name.toStdString();
    }
    // Every counter, layer panel, information item, mask, background and the scene picture.
    EXPECT_EQ(switches, MainCounterCount + LayerPanelCount + 5 + ObjectMaskCount + BackGroundPanelCount + 1);
    EXPECT_TRUE(Form.SwitchOf(BonusValue)->isChecked());
    // In the default layout the counter is shown and the scene picture is not.
    EXPECT_FALSE(Form.SwitchOf(QStringLiteral("LayerScenePicture_BaseFrame"))->isChecked());
}

TEST_F(FormLayoutItemSwitch, ACounterSwitchHidesItsCaptionToo) {
    // "Captions too" is on by default, so hiding the value counter also hides BonusCaption, and
    // showing it again brings the caption back.
    Form.SwitchOf(BonusValue)->click();
    EXPECT_EQ(Model.Value(BonusValue, ShowValue), TLayoutValue(false));
    EXPECT_EQ(Model.Value(BonusCaption, ShowCaption), TLayoutValue(false));
    Form.SwitchOf(BonusValue)->click();
    EXPECT_EQ(Model.Value(BonusCaption, ShowCaption), TLayoutValue(true));
}

TEST_F(FormLayoutItemSwitch, WithoutCaptionsTooOnlyTheCounterChanges) {
    Form.CaptionsTooSwitch()->setChecked(false);
    Form.SwitchOf(BonusValue)->click();
    EXPECT_EQ(Model.Value(BonusValue, ShowValue), TLayoutValue(false));
    EXPECT_EQ(Model.Value(BonusCaption, ShowCaption), TLayoutValue(true));
}

TEST_F(FormLayoutItemSwitch, ARatioSwitchLeavesTheSharedCaption) {
    // A ratio shares its caption with the value counter, so hiding only the ratio must leave the
    // caption visible.
    Form.SwitchOf(BonusRatio)->click();
    EXPECT_EQ(Model.Value(BonusRatio, ShowValue), TLayoutValue(false));
    EXPECT_EQ(Model.Value(BonusCaption, ShowCaption), TLayoutValue(true));
}

TEST_F(FormLayoutItemSwitch, SpaceOnAFocusedSwitchFlipsIt) {
    Form.show();
    QCheckBox* box = Form.SwitchOf(BackGroundSectionName(2));
    box->setFocus();
    // The key press goes to the focused box, so keyboard toggling reaches the model the same way a
    // click does. Background 2 starts hidden and ends shown.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(Model.Value(BackGroundSectionName(2), QStringLiteral("ShowBackGround")), TLayoutValue(true));
}

TEST_F(FormLayoutItemSwitch, SwitchesFollowTheLayoutWhileShown) {
    Form.show();
    // A change made directly in the model must reach the box while the form is shown.
    Model.SetValue(SlumpGraphSectionName, QStringLiteral("ShowSlumpGraph"), false);
    EXPECT_FALSE(Form.SwitchOf(SlumpGraphSectionName)->isChecked());
    TLayoutDocument empty;
    Model.ReplaceDocument(empty, QString());
    // A document without the section hides the caption's counter, keeps the slump graph.
    EXPECT_FALSE(Form.SwitchOf(BonusValue)->isChecked());
    EXPECT_TRUE(Form.SwitchOf(SlumpGraphSectionName)->isChecked());
}

} // namespace
