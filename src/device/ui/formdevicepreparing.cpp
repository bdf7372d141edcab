/*
 * A stay-on-top, application-modal progress dialog driven by the measuring callbacks. MeasureBegin
 * shows it with an empty step line, MeasureStep writes the step and the step count, and MeasureEnd
 * hides it. Each update forces layout and a synchronous repaint instead of waiting for queued
 * paint events.
 */
#include "device/ui/formdevicepreparing.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace {
const QString TextWindowTitle = QStringLiteral("デバイスを使用する準備を行っています");
const QString TextPreparing = QStringLiteral("デバイスを使用する準備を行っています。");
const QString TextPleaseWait = QStringLiteral("しばらくお待ちください。");
const QString TextStep = QStringLiteral("ステップ%1/%2");
} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the default system
// buttons.
TForm_DevicePreparing::TForm_DevicePreparing(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setWindowTitle(TextWindowTitle);
    // Nothing else may be used while the device is measured.
    setWindowModality(Qt::ApplicationModal);
    setMinimumWidth(360);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(8);
    layout->addWidget(new QLabel(TextPreparing, this), 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(TextPleaseWait, this), 0, Qt::AlignHCenter);
    Label_Step = new QLabel(this);
    layout->addWidget(Label_Step, 0, Qt::AlignHCenter);
}

void TForm_DevicePreparing::MeasureBegin() {
    // The previous run's step text is cleared, and the window is raised, laid out and painted
    // before the caller's blocking work starts.
    Label_Step->clear();
    show();
    raise();
    layout()->activate();
    repaint();
}

void TForm_DevicePreparing::MeasureStep(int step, int stepCount) {
    // %1 takes the step and %2 the count, so step 2 of 5 reads 2/5.
    Label_Step->setText(TextStep.arg(step).arg(stepCount));
    // The measurement blocks the event loop between steps, so lay out and paint right away.
    layout()->activate();
    repaint();
}

void TForm_DevicePreparing::MeasureEnd() {
    hide();
}
