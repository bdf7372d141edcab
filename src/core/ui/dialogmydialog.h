#pragma once

#include "core/messagepresenter.h"

#include <QDialog>
#include <QPointer>

#include <vector>

class QLabel;
class QPushButton;
class TSystemSound;

// The program's own message dialog: an icon, a text and one or two buttons, sized to the text
// and centred on the screen. Returns the TMsgDialogResult code of the pressed button.
class TDialog_MyDialog : public QDialog {
    Q_OBJECT
public:
    explicit TDialog_MyDialog(QWidget* parent = nullptr);

    // Sets icon, caption, text and buttons for the type; plays nothing.
    void Prepare(TMsgDialogType type, const QString& caption, const QString& text);

    QPushButton* OkButton() const { return ButtonOk; }
    QPushButton* YesButton() const { return ButtonYes; }
    QPushButton* NoButton() const { return ButtonNo; }
    QPushButton* CancelButton() const { return ButtonCancel; }

    // Ends the dialog with the answer that changes nothing ("いいえ" to a question, "確認" else).
    void AnswerCancelling();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LayoutForText();

    TMsgDialogType Type = TMsgDialogType::Information;
    QLabel* IconLabel = nullptr;
    QLabel* TextLabel = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonYes = nullptr;
    QPushButton* ButtonNo = nullptr;
    QPushButton* ButtonCancel = nullptr;
};

// Shows TDialog_MyDialog for the model code, with the type's system sound.
class TMsgDialogPresenter : public TMessagePresenter {
public:
    explicit TMsgDialogPresenter(TSystemSound& sound, QWidget* parent = nullptr);
    ~TMsgDialogPresenter() override;

    // The window the dialogs belong to (the main window, once it exists).
    void SetParentWindow(QWidget* parent) { Parent = parent; }

    int ShowMyMsgDialog(TMsgDialogType type, const QString& caption, const QString& text) override;
    void ShowMyMsgDialogNoModal(TMsgDialogType type, const QString& caption, const QString& text) override;
    void CloseMyMsgDialog() override;

    // The dialog shown without waiting, if any (for tests and for closing it).
    TDialog_MyDialog* ModelessDialog() const { return Modeless; }

    // The program is ending (a SIGTERM): nobody is there to answer. Every dialog waiting for an
    // answer gets its cancelling one now, and every dialog from here on gets it at once, unshown,
    // so that the work that asked ends as if the user had said no.
    void AnswerEverythingCancelling();
    bool AnswersEverythingCancelling() const { return Ending; }

private:
    void PlaySoundFor(TMsgDialogType type);

    TSystemSound& Sound;
    QWidget* Parent = nullptr;
    QPointer<TDialog_MyDialog> Modeless;
    // The dialogs waiting for an answer, innermost last.
    std::vector<TDialog_MyDialog*> Waiting;
    bool Ending = false;
};

// Centres a window on the primary screen by its frame size; left and top stay at least 0.
void CenterWindowOnScreen(QWidget& window);
