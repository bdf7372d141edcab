#pragma once

#include "device/datacapturedevice.h"

#include <QDialog>

class QLabel;

// "デバイスを使用する準備を行っています": stays on top while a device's speed is measured and
// shows the step under way.
class TForm_DevicePreparing : public QDialog, public TDeviceMeasureProgress {
    Q_OBJECT
public:
    explicit TForm_DevicePreparing(QWidget* parent = nullptr);

    void MeasureBegin() override;
    void MeasureStep(int step, int stepCount) override;
    void MeasureEnd() override;

    QLabel* StepLabel() const { return Label_Step; }

private:
    QLabel* Label_Step = nullptr;
};
