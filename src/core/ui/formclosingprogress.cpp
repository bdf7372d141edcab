/*
 * Shows a frameless, always-on-top splash with a caption and a thin bar ranging over the given
 * number of shutdown steps. StepProgress moves the bar one step, capped at the maximum, then
 * processes pending events other than user input so the bar repaints while shutdown work is
 * running.
 */
#include "core/ui/formclosingprogress.h"

#include "core/ui/dialogmydialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
const QString ClosingText = QStringLiteral("プログラムを終了しています...");
}

TForm_ClosingProgress::TForm_ClosingProgress(int stepCount, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TForm_ClosingProgress"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ClosingText, this));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, stepCount);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(10);
    layout->addWidget(ProgressBar);
    setFixedWidth(320);
    // Sized before centring, because the centring works from the window's frame size.
    adjustSize();
    CenterWindowOnScreen(*this);
}

void TForm_ClosingProgress::StepProgress() {
    ProgressBar->setValue(std::min(ProgressBar->value() + 1, ProgressBar->maximum()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int TForm_ClosingProgress::Progress() const { return ProgressBar->value(); }
