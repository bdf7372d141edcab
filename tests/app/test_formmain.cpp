/*
 * Tests the main window. The checks cover its client size and the hidden extra menu revealed by
 * clicks on an empty part of the menu bar. They also cover commands that stay disabled until bound
 * and submenu titles that run their own command. The remaining checks cover capture menu states,
 * the close rules driven by close hooks and a fake message presenter, and the capture status and
 * status line displays. The fixture shows the window and waits until it is exposed, because menu
 * geometry and mouse clicks depend on a laid-out visible window. The fake presenter supplies each
 * answer and records every caption and text it was asked to show.
 */
#include "fakemessagepresenter.h"

#include "core/systemsound.h"
#include "core/ui/formmain.h"
#include "core/ui/mainmenu.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormMainTest : public ::testing::Test {
protected:
    TAppStatus Status;
    TFakeMessagePresenter Messages;
    TSystemSound Sound;
    // Declared after the status, presenter and sound it takes, so those are built before the form
    // and destroyed after it.
    TForm_Main Form{Status, Messages, Sound};

    void SetUp() override {
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }

    // Clicks 20 pixels inside the bar's right edge at half its height, a spot past the menu
    // titles, the given number of times.
    void ClickMenuBar(int times) {
        // An empty spot right of the menu titles.
        const QPoint spot(Form.menuBar()->width() - 20, Form.menuBar()->height() / 2);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(Form.menuBar(), Qt::LeftButton, {}, spot);
    }
    // Sends a Leave event directly, so no real pointer movement is needed; the tests show it
    // resets the click count.
    void LeaveMenuBar() {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Form.menuBar(), &leave);
    }
};

TEST_F(FormMainTest, ClientAreaIsTheDefaultSize) {
    EXPECT_EQ(Form.centralWidget()->width(), TForm_Main::DefaultClientWidth);
    EXPECT_EQ(Form.centralWidget()->height(), TForm_Main::DefaultClientHeight);
}

// Nine clicks are not enough and the tenth reveals the menu; leaving the bar afterwards does not
// hide it again.
TEST_F(FormMainTest, TenMenuBarClicksRevealTheExtraMenu) {
    EXPECT_FALSE(Form.Menu().ExtraMenuVisible());
    ClickMenuBar(9);
    EXPECT_FALSE(Form.Menu().ExtraMenuVisible());
    ClickMenuBar(1);
    EXPECT_TRUE(Form.Menu().ExtraMenuVisible());
    LeaveMenuBar();
    EXPECT_TRUE(Form.Menu().ExtraMenuVisible()) << "stays visible for the rest of the run";
}

// Five rounds of one click and one double click reach ten only if each double click also counts as
// a click.
TEST_F(FormMainTest, QuickClicksCountAsClicks) {
    const QPoint spot(Form.menuBar()->width() - 20, Form.menuBar()->height() / 2);
    for (int i = 0; i < 5; ++i) {
        QTest::mousePress(Form.menuBar(), Qt::LeftButton, {}, spot);
        QTest::mouseRelease(Form.menuBar(), Qt::LeftButton, {}, spot);
        QTest::mouseDClick(Form.menuBar(), Qt::LeftButton, {}, spot);
    }
    EXPECT_TRUE(Form.Menu().ExtraMenuVisible());
}

// Leaving after nine clicks resets the count, so one click plus eight more makes nine and the menu
// stays hidden.
TEST_F(FormMainTest, LeavingTheMenuBarResetsTheCount) {
    ClickMenuBar(9);
    LeaveMenuBar();
    ClickMenuBar(1);
    EXPECT_FALSE(Form.Menu().ExtraMenuVisible());
    ClickMenuBar(8);
    EXPECT_FALSE(Form.Menu().ExtraMenuVisible());
}

// Binding a handler enables the action, and triggering the action runs the handler once.
TEST_F(FormMainTest, UnboundCommandsAreDisabledUntilBound) {
    QAction* manager = Form.Menu().Action(TMainCommand::DataLogFileManager);
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->isEnabled());
    int runs = 0;
    Form.Menu().Bind(TMainCommand::DataLogFileManager, [&runs] { ++runs; });
    EXPECT_TRUE(manager->isEnabled());
    manager->trigger();
    EXPECT_EQ(runs, 1);
}

// A click on a submenu title (not on an entry of the submenu) runs the title's own command and
// closes the menus, whether or not hovering had opened the submenu already.
TEST_F(FormMainTest, ClickOnASubmenuTitleRunsItsCommand) {
    QAction* title = Form.Menu().Action(TMainCommand::SubCounter);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->menu(), nullptr);
    int runs = 0;
    Form.Menu().Bind(TMainCommand::SubCounter, [&runs] { ++runs; });
    QMenu* tools = nullptr;
    // The title action also sits in a parent menu; that parent is the associated QMenu other than
    // the title's own submenu.
    for (QObject* object : title->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(object); menu != nullptr && menu != title->menu())
            tools = menu;
    }
    ASSERT_NE(tools, nullptr);
    int expectedRuns = 0;
    // First round clicks with the submenu closed. The second round first opens the submenu beside
    // the title, as hovering would, and then clicks. Each click must run the command once more and
    // close both menus.
    for (const bool submenuOpen : {false, true}) {
        SCOPED_TRACE(submenuOpen ? "submenu open" : "submenu closed");
        tools->popup(Form.mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tools));
        if (submenuOpen) {
            tools->setActiveAction(title);
            title->menu()->popup(tools->mapToGlobal(tools->actionGeometry(title).topRight()));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(title->menu()));
        }
        QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(title).center());
        // Lets the menus' close handling run before their visibility is checked.
        QApplication::processEvents();
        EXPECT_EQ(runs, ++expectedRuns);
        EXPECT_FALSE(tools->isVisible());
        EXPECT_FALSE(title->menu()->isVisible());
        // The entries of the submenu stay where they were.
        QAction* show = Form.Menu().Action(TMainCommand::SubCounterShow);
        EXPECT_TRUE(title->menu()->actions().contains(show));
    }
}

// A click on a submenu's title runs the bound handler (Qt itself only opens the submenu).
TEST_F(FormMainTest, ClickOnTheSubmenuTitleRunsItsCommand) {
    QAction* title = Form.Menu().Action(TMainCommand::MachineConfigEditor);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->menu(), nullptr);
    int runs = 0;
    Form.Menu().Bind(TMainCommand::MachineConfigEditor, [&runs] { ++runs; });
    QMenu* tools = nullptr;
    for (QObject* holder : title->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder); menu && menu != title->menu())
            tools = menu;
    ASSERT_NE(tools, nullptr);
    tools->popup(Form.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools));
    const QPoint center = tools->actionGeometry(title).center();
    QTest::mouseClick(tools, Qt::LeftButton, {}, center);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(tools->isVisible());

    // Clicking another entry of the same menu does not run it.
    QAction* other = tools->actions().value(1);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, title);
    tools->popup(Form.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tools));
    QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(other).center());
    EXPECT_EQ(runs, 1);
    tools->close();
}

struct TCaptureMenuCase {
    bool Library, Usable, Running, StartEnabled, StopEnabled;
};

// Per these rows, Start is enabled only with the library present, the device usable and capture
// not running. Stop is enabled only with all three true. Running alone enables neither.
TEST_F(FormMainTest, CaptureCommandsFollowTheSituation) {
    const TCaptureMenuCase cases[] = {
        {false, true, false, false, false}, {true, false, false, false, false},
        {true, true, false, true, false},   {true, true, true, false, true},
        {false, false, true, false, false},
    };
    for (const TCaptureMenuCase& c : cases) {
        Form.UpdateCaptureMenu(c.Library, c.Usable, c.Running);
        EXPECT_EQ(Form.Menu().Action(TMainCommand::CaptureStart)->isEnabled(), c.StartEnabled);
        EXPECT_EQ(Form.Menu().Action(TMainCommand::CaptureStop)->isEnabled(), c.StopEnabled);
    }
}

// While startup is in progress, close is refused without asking anything.
TEST_F(FormMainTest, CloseWhileStartingDoesNothing) {
    Form.SetStartupInProgress(true);
    EXPECT_FALSE(Form.close());
    EXPECT_TRUE(Messages.Texts.isEmpty());
    EXPECT_TRUE(Form.isVisible());
}

TEST_F(FormMainTest, CloseWithUnsavedGamesAsksTheLongerQuestionAndNoKeepsRunning) {
    bool stopped = false;
    // The hooks are, in order: whether games are unsaved, how to stop capture, and whether to
    // defer the close for file work. Here games are unsaved, which selects the longer question.
    Form.SetCloseHooks({[] { return true; }, [&stopped] { stopped = true; }, {}});
    Messages.Answer = TMsgDialogResult::No;
    EXPECT_FALSE(Form.close());
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_EQ(Messages.Captions[0], QStringLiteral("プログラム終了の確認"));
    EXPECT_EQ(Messages.Texts[0],
              QStringLiteral("ゲーム情報が保存されていませんが、プログラムを終了しますか？"));
    EXPECT_FALSE(stopped) << "declining leaves capture untouched";
    EXPECT_TRUE(Form.isVisible());
}

TEST_F(FormMainTest, ConfirmedCloseStopsCaptureAndCloses) {
    bool stopped = false;
    // With no unsaved games the shorter question is asked, and a Yes answer stops capture before
    // the window closes.
    Form.SetCloseHooks({[] { return false; }, [&stopped] { stopped = true; }, {}});
    Messages.Answer = TMsgDialogResult::Yes;
    EXPECT_TRUE(Form.close());
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_EQ(Messages.Texts[0], QStringLiteral("プログラムを終了しますか？"));
    EXPECT_TRUE(stopped);
}

// While file work runs the close waits without a question; the hook closes again later.
TEST_F(FormMainTest, CloseDuringFileWorkIsDeferredWithoutAQuestion) {
    bool stopped = false;
    int deferred = 0;
    // The third hook returning true defers the close. It is called once, and no question is asked.
    Form.SetCloseHooks({[] { return false; }, [&stopped] { stopped = true; },
                        [&deferred] {
                            ++deferred;
                            return true;
                        }});
    EXPECT_FALSE(Form.close());
    EXPECT_EQ(deferred, 1);
    EXPECT_TRUE(Messages.Texts.isEmpty());
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(Form.isVisible());
}

// The session's end (SIGTERM) closes without asking, stops capture and confirms the close once.
TEST_F(FormMainTest, CloseWithoutQuestionStopsCaptureAndCloses) {
    int stops = 0;
    int confirmations = 0;
    QObject::connect(&Form, &TForm_Main::CloseConfirmed, [&] { ++confirmations; });
    // The third hook does not defer, and although games are unsaved, no question is asked.
    Form.SetCloseHooks({[] { return true; }, [&stops] { ++stops; }, [] { return false; }});
    Form.CloseWithoutQuestion();
    EXPECT_TRUE(Messages.Texts.isEmpty());
    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(confirmations, 1);
    // The window is already closed, so neither the stop hook nor CloseConfirmed fires again.
    Form.CloseWithoutQuestion(); // a second signal changes nothing
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(confirmations, 1);
}

struct TCaptureStatusCase {
    TAppStatus::TCaptureStatus Status;
    const char* Text;
    QRgb Color;
};

TEST_F(FormMainTest, CaptureStatusShowsItsTextAndColour) {
    // Colours are ARGB values with full alpha, compared with the label's Window palette role.
    const TCaptureStatusCase cases[] = {{TAppStatus::TCaptureStatus::Stopped, "停止", 0xFFD3D3D3},
                                        {TAppStatus::TCaptureStatus::Running, "取得中", 0xFFADD8E6},
                                        {TAppStatus::TCaptureStatus::Error, "エラー", 0xFFFF0000}};
    for (const TCaptureStatusCase& c : cases) {
        Status.SetCaptureStatus(c.Status);
        EXPECT_EQ(Form.CaptureStatusLabel()->text(), QString::fromUtf8(c.Text));
        EXPECT_EQ(Form.CaptureStatusLabel()->palette().color(QPalette::Window).rgba(), c.Color);
    }
}

TEST_F(FormMainTest, StatusLineShowsTheNewestTextAndTheHistoryInItsTooltip) {
    for (int i = 1; i <= 10; ++i)
        Status.ShowStatusText(QStringLiteral("line %1").arg(i));
    EXPECT_TRUE(Form.StatusLineLabel()->text().endsWith(QStringLiteral("line 10")));
    const QStringList tooltip = Form.StatusLineLabel()->toolTip().split(QLatin1Char('\n'));
    ASSERT_EQ(tooltip.size(), TAppStatus::HistoryLength);
    EXPECT_TRUE(tooltip.first().endsWith(QStringLiteral("line 10")));
    EXPECT_TRUE(tooltip.last().endsWith(QStringLiteral("line 3")));
}

} // namespace
