/*
 * Holds the program's message dialog and the presenter that shows it. Prepare sets the title,
 * text, icon and visible buttons for the type, then sizes the window to the text. The presenter
 * builds one dialog per call, centres it, plays the type's sound and runs it modally, recording it
 * in Waiting. AnswerEverythingCancelling can then end every open dialog with its cancelling
 * answer. After that, Ending makes later requests return that answer without showing anything.
 */
#include "core/ui/dialogmydialog.h"

#include "core/ui/windowplacement.h"

#include "core/systemsound.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString TextOk = QStringLiteral("確認");
const QString TextYes = QStringLiteral("はい");
const QString TextNo = QStringLiteral("いいえ");
const QString TextCancel = QStringLiteral("キャンセル");

constexpr int MinClientWidth = 385;
constexpr int MinTextAreaHeight = 74;
constexpr int TextHeightMargin = 16;
constexpr int TextWidthMargin = 8;
constexpr int ButtonAreaHeight = 48;
constexpr int IconSize = 48;

bool IsQuestionType(TMsgDialogType type) {
    return type == TMsgDialogType::Question || type == TMsgDialogType::InformationQuestion;
}
} // namespace

// Centres on the full geometry of the centre screen. max(0, …) pins a window larger than the
// screen to the screen's corner. For example, a 1920x1080 screen and a 400x130 window give an
// offset of 760, 475.
void CenterWindowOnScreen(QWidget& window) {
    const QScreen* screen = WindowPlacement::CentreScreen();
    if (!screen)
        return;
    const QRect available = screen->geometry();
    const QSize size = window.frameGeometry().size();
    const int left = std::max(0, (available.width() - size.width()) / 2);
    const int top = std::max(0, (available.height() - size.height()) / 2);
    window.move(available.left() + left, available.top() + top);
}

TDialog_MyDialog::TDialog_MyDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDialog_MyDialog"));
    IconLabel = new QLabel(this);
    IconLabel->setFixedSize(IconSize, IconSize);
    IconLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    TextLabel = new QLabel(this);
    TextLabel->setTextFormat(Qt::PlainText);
    TextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TextLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ButtonOk = new QPushButton(TextOk, this);
    ButtonYes = new QPushButton(TextYes, this);
    ButtonNo = new QPushButton(TextNo, this);
    ButtonCancel = new QPushButton(TextCancel, this);
    ButtonCancel->hide(); // kept for the result code; no dialog type shows it

    connect(ButtonOk, &QPushButton::clicked, this, [this] { done(TMsgDialogResult::Ok); });
    connect(ButtonYes, &QPushButton::clicked, this, [this] { done(TMsgDialogResult::Yes); });
    connect(ButtonNo, &QPushButton::clicked, this, [this] { done(TMsgDialogResult::No); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(TMsgDialogResult::Cancel); });
    // With autoDefault, Enter presses whichever button has the focus.
    for (QPushButton* button : {ButtonOk, ButtonYes, ButtonNo, ButtonCancel}) {
        button->setAutoDefault(true);
        button->setMinimumWidth(96);
    }
    ButtonYes->installEventFilter(this);
    ButtonNo->installEventFilter(this);

    auto* textRow = new QHBoxLayout;
    textRow->addWidget(IconLabel, 0, Qt::AlignTop);
    textRow->addWidget(TextLabel, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(ButtonYes);
    buttonRow->addWidget(ButtonOk);
    buttonRow->addWidget(ButtonNo);
    buttonRow->addWidget(ButtonCancel);
    buttonRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(textRow, 1);
    layout->addLayout(buttonRow);
}

void TDialog_MyDialog::Prepare(TMsgDialogType type, const QString& caption, const QString& text) {
    Type = type;
    setWindowTitle(caption);
    TextLabel->setText(text);

    // Information and InformationQuestion keep the information icon; only Error and Question
    // change it.
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
    if (type == TMsgDialogType::Error)
        icon = QStyle::SP_MessageBoxCritical;
    else if (type == TMsgDialogType::Question)
        icon = QStyle::SP_MessageBoxQuestion;
    IconLabel->setPixmap(style()->standardIcon(icon).pixmap(32, 32));

    const bool question = IsQuestionType(type);
    ButtonOk->setVisible(!question);
    ButtonYes->setVisible(question);
    ButtonNo->setVisible(question);
    // For question types, Enter answers いいえ unless the user moves the focus first.
    QPushButton* focused = question ? ButtonNo : ButtonOk;
    focused->setDefault(true);
    focused->setFocus();
    // This must come after setText, because LayoutForText measures the label's current text.
    LayoutForText();
}

void TDialog_MyDialog::LayoutForText() {
    const QFontMetrics metrics(TextLabel->font());
    // Flags 0 measures the text by its own line breaks, without wrapping. For example, a 300 px
    // line gives a width of max(385, 48+300+8+24=380) = 385 and a height of 48 plus at least 74.
    const QSize textSize = metrics.size(0, TextLabel->text());
    const int width = std::max(MinClientWidth, IconSize + textSize.width() + TextWidthMargin + 24);
    const int height = ButtonAreaHeight + std::max(MinTextAreaHeight, textSize.height() + TextHeightMargin);
    resize(width, height);
    setMinimumSize(width, height);
}

// Returning true consumes the arrow key, so it only moves the focus between はい and いいえ.
bool TDialog_MyDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == ButtonYes && key->key() == Qt::Key_Right) {
            ButtonNo->setFocus();
            return true;
        }
        if (watched == ButtonNo && key->key() == Qt::Key_Left) {
            ButtonYes->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Ends the dialog with いいえ (7) for question types and Ok (1) for all others.
void TDialog_MyDialog::AnswerCancelling() {
    done(CancellingAnswer(Type));
}

// Without this, QDialog would handle Escape by rejecting with 0, which is not a TMsgDialogResult
// code.
void TDialog_MyDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is the safe answer.
    if (event->key() == Qt::Key_Escape) {
        AnswerCancelling();
        return;
    }
    QDialog::keyPressEvent(event);
}

TMsgDialogPresenter::TMsgDialogPresenter(TSystemSound& sound, QWidget* parent)
    : Sound(sound), Parent(parent) {}

TMsgDialogPresenter::~TMsgDialogPresenter() {
    CloseMyMsgDialog();
}

void TMsgDialogPresenter::PlaySoundFor(TMsgDialogType type) {
    switch (type) {
    case TMsgDialogType::Information:
        Sound.Play(TSystemSound::TKind::Information);
        break;
    case TMsgDialogType::Error:
        Sound.Play(TSystemSound::TKind::Error);
        break;
    case TMsgDialogType::Question:
    case TMsgDialogType::InformationQuestion:
        Sound.Play(TSystemSound::TKind::Warning);
        break;
    }
}

int TMsgDialogPresenter::ShowMyMsgDialog(TMsgDialogType type, const QString& caption, const QString& text) {
    // Once Ending is set, nothing is shown and the caller gets the cancelling answer.
    if (Ending)
        return CancellingAnswer(type);
    // The dialog lives on the stack for this call only. exec runs a nested event loop, so further
    // dialogs can open meanwhile and Waiting may hold several.
    TDialog_MyDialog dialog(Parent);
    dialog.Prepare(type, caption, text);
    dialog.adjustSize();
    CenterWindowOnScreen(dialog);
    PlaySoundFor(type);
    Waiting.push_back(&dialog);
    const int result = dialog.exec();
    // The dialog is removed by address before the stack object goes away, so Waiting never keeps a
    // pointer to it.
    Waiting.erase(std::find(Waiting.begin(), Waiting.end(), &dialog));
    return result;
}

void TMsgDialogPresenter::AnswerEverythingCancelling() {
    // Ending is set first, so nothing can be shown while the waiting dialogs are being answered.
    Ending = true;
    for (TDialog_MyDialog* dialog : Waiting)
        dialog->AnswerCancelling();
    CloseMyMsgDialog();
}

void TMsgDialogPresenter::ShowMyMsgDialogNoModal(TMsgDialogType type, const QString& caption,
                                                 const QString& text) {
    // The previous modeless dialog is closed first, so at most one is shown; WA_DeleteOnClose
    // deletes each one when it closes.
    CloseMyMsgDialog();
    if (Ending)
        return;
    Modeless = new TDialog_MyDialog(Parent);
    Modeless->setAttribute(Qt::WA_DeleteOnClose);
    Modeless->Prepare(type, caption, text);
    Modeless->adjustSize();
    CenterWindowOnScreen(*Modeless);
    PlaySoundFor(type);
    Modeless->show();
}

void TMsgDialogPresenter::CloseMyMsgDialog() {
    if (Modeless)
        Modeless->close();
}
