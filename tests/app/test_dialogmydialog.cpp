/*
 * Checks the message dialog, its presenter and the beep mapping by running real Qt widgets under
 * GoogleTest. The modal tests queue work with zero-delay timers, which fire inside the event loop
 * that ShowMyMsgDialog runs while it waits, so they can reach the open dialog through
 * activeModalWidget. Other tests cover modeless dialogs and what the presenter expects of their
 * pointer after deferred deletion. They also cover AnswerEverythingCancelling, which answers
 * dialogs that are waiting and then dialogs opened later. A table checks KindOfBeep on codes
 * inside and outside the mapped range.
 */
#include "core/systemsound.h"
#include "core/ui/dialogmydialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// One case per dialog type: QuestionButtons true means Yes and No are expected in place of Ok.
struct TDialogTypeCase {
    TMsgDialogType Type;
    bool QuestionButtons;
};

class DialogTypeTest : public ::testing::TestWithParam<TDialogTypeCase> {};

// The window is made active and awaited first, because QApplication::focusWidget only reports
// focus inside the active window.
TEST_P(DialogTypeTest, ShowsTheButtonsOfItsTypeAndFocusesTheSafeOne) {
    TDialog_MyDialog dialog;
    dialog.Prepare(GetParam().Type, QStringLiteral("caption"), QStringLiteral("text"));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("caption"));
    EXPECT_EQ(dialog.OkButton()->isVisible(), !GetParam().QuestionButtons);
    EXPECT_EQ(dialog.YesButton()->isVisible(), GetParam().QuestionButtons);
    EXPECT_EQ(dialog.NoButton()->isVisible(), GetParam().QuestionButtons);
    EXPECT_FALSE(dialog.CancelButton()->isVisible());
    // Question types must start on No and the others on Ok, so an immediate Enter gives No or Ok.
    QPushButton* expectedFocus = GetParam().QuestionButtons ? dialog.NoButton() : dialog.OkButton();
    EXPECT_EQ(QApplication::focusWidget(), expectedFocus);
    EXPECT_GE(dialog.width(), 385);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, DialogTypeTest,
                         ::testing::Values(TDialogTypeCase{TMsgDialogType::Information, false},
                                           TDialogTypeCase{TMsgDialogType::Error, false},
                                           TDialogTypeCase{TMsgDialogType::Question, true},
                                           TDialogTypeCase{TMsgDialogType::InformationQuestion, true}));

// Runs a modal dialog, presses the keys once it is up, and returns the result code.
int AnswerWithKeys(TMsgDialogType type, const QList<Qt::Key>& keys) {
    // ShowMyMsgDialog blocks in a modal loop, and the queued lambda runs inside that loop with the
    // dialog already up. Capturing keys by reference works because the call only returns after the
    // lambda has run.
    TSystemSound sound;
    TMsgDialogPresenter presenter(sound);
    QTimer::singleShot(0, [&keys] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed ASSERT here only leaves the lambda, so the dialog stays open and the test does
        // not end cleanly.
        ASSERT_NE(dialog, nullptr);
        QApplication::setActiveWindow(dialog);
        // Keys go to whichever button has focus, so arrows move between buttons: on a question
        // Left goes from No to Yes, and Return then answers Yes.
        for (Qt::Key key : keys)
            QTest::keyClick(QApplication::focusWidget(), key);
    });
    return presenter.ShowMyMsgDialog(type, QStringLiteral("c"), QStringLiteral("t"));
}

struct TKeyCase {
    const char* Name;
    TMsgDialogType Type;
    QList<Qt::Key> Keys;
    int Expected;
};

class DialogKeyTest : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(DialogKeyTest, KeysGiveTheExpectedAnswer) {
    EXPECT_EQ(AnswerWithKeys(GetParam().Type, GetParam().Keys), GetParam().Expected);
}

// The last argument names each instance after its Name field instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeyTest,
    ::testing::Values(
        TKeyCase{"EnterAnswersNo", TMsgDialogType::Question, {Qt::Key_Return}, TMsgDialogResult::No},
        TKeyCase{"LeftThenEnterAnswersYes",
                 TMsgDialogType::Question,
                 {Qt::Key_Left, Qt::Key_Return},
                 TMsgDialogResult::Yes},
        TKeyCase{"LeftRightEnterAnswersNo",
                 TMsgDialogType::InformationQuestion,
                 {Qt::Key_Left, Qt::Key_Right, Qt::Key_Return},
                 TMsgDialogResult::No},
        TKeyCase{"EscapeAnswersNo", TMsgDialogType::Question, {Qt::Key_Escape}, TMsgDialogResult::No},
        TKeyCase{
            "EnterConfirmsInformation", TMsgDialogType::Information, {Qt::Key_Return}, TMsgDialogResult::Ok},
        TKeyCase{"SpaceConfirmsError", TMsgDialogType::Error, {Qt::Key_Space}, TMsgDialogResult::Ok}),
    [](const ::testing::TestParamInfo<TKeyCase>& info) { return std::string(info.param.Name); });

TEST(MsgDialogPresenter, ModelessDialogClosesOnRequest) {
    TSystemSound sound;
    TMsgDialogPresenter presenter(sound);
    presenter.ShowMyMsgDialogNoModal(TMsgDialogType::Information, QStringLiteral("c"),
                                     QStringLiteral("working"));
    ASSERT_NE(presenter.ModelessDialog(), nullptr);
    EXPECT_TRUE(presenter.ModelessDialog()->isVisible());
    presenter.CloseMyMsgDialog();
    // processEvents does not deliver DeferredDelete events, so they are flushed explicitly before
    // the pointer is expected to be null.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(presenter.ModelessDialog(), nullptr);
}

TEST(MsgDialogPresenter, ModelessDialogButtonJustCloses) {
    TSystemSound sound;
    TMsgDialogPresenter presenter(sound);
    presenter.ShowMyMsgDialogNoModal(TMsgDialogType::Question, QStringLiteral("c"), QStringLiteral("t"));
    // On a modeless dialog Yes only closes it, and there is no result to check.
    QTest::mouseClick(presenter.ModelessDialog()->YesButton(), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(presenter.ModelessDialog(), nullptr);
}

// Once the program is ending, nobody answers: the dialogs waiting for an answer (here a question
// asked while another waits) get their cancelling answers, and later ones get theirs unshown.
TEST(MsgDialogPresenter, EndingAnswersWaitingAndLaterDialogsCancelling) {
    // Expected cancelling answer per type: No for the two question types, Ok for Information and
    // Error.
    const std::pair<TMsgDialogType, int> cases[] = {
        {TMsgDialogType::Question, TMsgDialogResult::No},
        {TMsgDialogType::InformationQuestion, TMsgDialogResult::No},
        {TMsgDialogType::Information, TMsgDialogResult::Ok},
        {TMsgDialogType::Error, TMsgDialogResult::Ok},
    };
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        TSystemSound sound;
        TMsgDialogPresenter presenter(sound);
        // Should the dialogs stay, they are answered "はい" after a while: the test fails instead
        // of waiting for ever.
        QTimer stuck;
        // Clicks Yes on any modal dialog still open after 3 s. The outer question expects No, so a
        // stuck dialog shows up as a failure rather than a hang.
        QObject::connect(&stuck, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<TDialog_MyDialog*>(QApplication::activeModalWidget()))
                dialog->YesButton()->click();
        });
        stuck.start(3000);
        int inner = -1;
        // Nesting: the outer question's loop runs this lambda, which opens the inner dialog. The
        // inner lambda then runs inside the inner dialog's loop, so both dialogs are waiting when
        // AnswerEverythingCancelling is called. type = type copies the structured binding because
        // C++17 lambdas cannot capture bindings.
        QTimer::singleShot(0, [&presenter, &inner, type = type] {
            QTimer::singleShot(0, [&presenter] {
                ASSERT_NE(QApplication::activeModalWidget(), nullptr);
                presenter.AnswerEverythingCancelling();
            });
            inner = presenter.ShowMyMsgDialog(type, QStringLiteral("inner"), QStringLiteral("t"));
        });
        EXPECT_EQ(
            presenter.ShowMyMsgDialog(TMsgDialogType::Question, QStringLiteral("outer"), QStringLiteral("t")),
            TMsgDialogResult::No);
        EXPECT_EQ(inner, expected);

        // A later dialog is not shown, or the timer above would answer it.
        EXPECT_EQ(presenter.ShowMyMsgDialog(type, QStringLiteral("later"), QStringLiteral("t")), expected);
        presenter.ShowMyMsgDialogNoModal(type, QStringLiteral("later"), QStringLiteral("t"));
        EXPECT_EQ(presenter.ModelessDialog(), nullptr);
    }
}

TEST(SystemSound, BeepKindsMapToSoundEvents) {
    using K = TSystemSound::TKind;
    // Codes 1 and 6 give Information, 2 and 5 Warning, 3 and 7 Error, and 4 Question. Codes 0, 8
    // and -1 fall back to Default.
    const std::pair<int, K> cases[] = {
        {1, K::Information}, {6, K::Information}, {2, K::Warning}, {5, K::Warning}, {3, K::Error},
        {7, K::Error},       {4, K::Question},    {0, K::Default}, {8, K::Default}, {-1, K::Default}};
    // The streamed code identifies which entry failed, since the loop gives no per-case name.
    for (const auto& [kind, expected] : cases)
        EXPECT_EQ(TSystemSound::KindOfBeep(kind), expected) << "beep kind " << kind;
}

} // namespace
