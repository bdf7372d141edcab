/*
 * Shows a framed, fixed-width window over the parent window while long work runs, with the work
 * text, a step line and an endless busy bar. ShowWork comes first: it sets the text, clears the
 * step line, sizes and places the window, then shows it. SetStepText takes effect only while the
 * window is shown. EndWork hides the window and clears the step line.
 */
#include "core/ui/formworksplash.h"

#include "core/ui/dialogmydialog.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
constexpr int SplashWidth = 360;
}

TForm_WorkSplash::TForm_WorkSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TForm_WorkSplash"));
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    WorkLabel = new QLabel(frame);
    WorkLabel->setAlignment(Qt::AlignCenter);
    StepLabel = new QLabel(frame);
    StepLabel->setAlignment(Qt::AlignCenter);
    BusyBar = new QProgressBar(frame);
    BusyBar->setRange(0, 0); // no end known: the bar keeps moving while the event loop turns
    BusyBar->setTextVisible(false);
    BusyBar->setFixedHeight(10);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(20, 16, 20, 16);
    inner->setSpacing(10);
    inner->addWidget(WorkLabel);
    inner->addWidget(StepLabel);
    inner->addWidget(BusyBar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // Only the width is fixed; the height follows the text through adjustSize in ShowWork.
    setFixedWidth(SplashWidth);
}

void TForm_WorkSplash::ShowWork(const QString& text) {
    // A copy is made because the argument is const; each "\r\n" becomes "\n" so the label breaks
    // the line once.
    WorkLabel->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    StepLabel->clear();
    // The window is sized for the new text before it is placed, so the centring uses the new
    // height.
    adjustSize();
    PlaceOverParent();
    show();
    raise();
}

void TForm_WorkSplash::SetStepText(const QString& text) {
    // A step set while the window is hidden is dropped; ShowWork clears the step line anyway.
    if (isVisible())
        StepLabel->setText(text);
}

void TForm_WorkSplash::EndWork() {
    hide();
    StepLabel->clear();
}

QString TForm_WorkSplash::WorkText() const {
    return WorkLabel->text();
}

QString TForm_WorkSplash::StepText() const {
    return StepLabel->text();
}

void TForm_WorkSplash::PlaceOverParent() {
    // window() reaches the top-level window even when the parent is a child widget. With no
    // parent, or a hidden one, the splash is centred on the screen.
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    if (!over || !over->isVisible()) {
        CenterWindowOnScreen(*this);
        return;
    }
    const QRect area = over->frameGeometry();
    // The window is centred over the parent's frame geometry, which includes its title bar.
    move(area.center().x() - width() / 2, area.center().y() - height() / 2);
}
