/*
 * Tests the counter value change form. The form shows the engine's live counters with their limits
 * and a random four-digit confirmation code. A change is written back only when the typed code
 * matches and the confirmation answer is Yes. The fixture seeds 1000 all-start games, 900 total
 * games and 3 on bonus counter 1. The fake presenter records captions and texts and supplies the
 * dialog answer.
 */
#include "capture/datacapture.h"
#include "capture/ui/formcountervaluechange.h"
#include "core/statushistory.h"
#include "core/systemsound.h"

#include "../app/fakemessagepresenter.h"
#include "../support/restorelivevalues.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

class CounterValueChangeTest : public ::testing::Test {
protected:
    TFakeMessagePresenter Messages;
    TAppStatus Status;
    TSystemSound Sound;
    TDataCapture Engine{Messages, Status};

    void SetUp() override {
        RestoreLiveValues(Engine, [](TDataCaptureLiveValues& v) {
            v.GamesValue.Total_AllStartGames = 1000;
            v.GamesValue.Total_TotalGames = 900;
            v.BonusValue.BonusCount[0] = 3;
        });
    }
};

TEST_F(CounterValueChangeTest, ShowsTheLiveValuesAndAFourDigitCode) {
    TForm_ExSetting_CounterValueChange form(Engine, Messages, Sound);
    form.show();
    EXPECT_EQ(form.TotalGamesBox()->value(), 900);
    // Total games may not exceed all-start games, which are 1000 here.
    EXPECT_EQ(form.TotalGamesBox()->maximum(), 1000);
    EXPECT_EQ(form.BonusBox(0)->value(), 3);
    EXPECT_EQ(form.BonusBox(7)->maximum(), 99999);
    // The code is always four digits.
    EXPECT_GE(form.ChangeCheckPass, 1000);
    EXPECT_LE(form.ChangeCheckPass, 9999);
    EXPECT_EQ(form.CodeLabel()->text(), QStringLiteral("確認CODE:%1").arg(form.ChangeCheckPass));
}

TEST_F(CounterValueChangeTest, AWrongCodeEmptiesTheFieldAndChangesNothing) {
    TForm_ExSetting_CounterValueChange form(Engine, Messages, Sound);
    form.show();
    form.TotalGamesBox()->setValue(10);
    // A non-number, a near miss and an empty text. Each is rejected and the field is cleared
    // without any dialog.
    for (const QString& typed :
         {QStringLiteral("abc"), QString::number(form.ChangeCheckPass + 1), QString()}) {
        form.CodeEdit()->setText(typed);
        EXPECT_FALSE(form.ExecuteChange());
        EXPECT_TRUE(form.CodeEdit()->text().isEmpty());
    }
    // No dialog text was recorded, so a wrong code never reached the confirmation step.
    EXPECT_TRUE(Messages.Texts.isEmpty());
    EXPECT_EQ(Engine.Values().GamesValue.Total_TotalGames, 900);
}

TEST_F(CounterValueChangeTest, TheRightCodeAndYesWriteTheValuesBack) {
    TForm_ExSetting_CounterValueChange form(Engine, Messages, Sound);
    form.show();
    form.TotalGamesBox()->setValue(950);
    form.Games1stBox()->setValue(12);
    form.BonusBox(5)->setValue(7);
    const int code = form.ChangeCheckPass;
    form.CodeEdit()->setText(QString::number(code));
    EXPECT_TRUE(form.ExecuteChange());
    // A correct code leads to exactly one confirmation dialog. The fake answers it with its
    // default answer.
    ASSERT_EQ(Messages.Captions.size(), 1);
    EXPECT_EQ(Messages.Captions[0], QStringLiteral("カウンタ数値変更"));
    EXPECT_EQ(Engine.Values().GamesValue.Total_TotalGames, 950);
    EXPECT_EQ(Engine.Values().GamesValue.NowGames_Games1st, 12);
    EXPECT_EQ(Engine.Values().BonusValue.BonusCount[5], 7);
    EXPECT_TRUE(form.CodeEdit()->text().isEmpty());
}

TEST_F(CounterValueChangeTest, NoLeavesTheCountersAlone) {
    TForm_ExSetting_CounterValueChange form(Engine, Messages, Sound);
    form.show();
    form.TotalGamesBox()->setValue(950);
    // The code is right, but the confirmation is refused, so nothing is written.
    Messages.Answer = TMsgDialogResult::No;
    form.CodeEdit()->setText(QString::number(form.ChangeCheckPass));
    EXPECT_FALSE(form.ExecuteChange());
    EXPECT_EQ(Engine.Values().GamesValue.Total_TotalGames, 900);
}

} // namespace
