#pragma once

#include <QWidget>

class QProgressBar;

// Shown while the program shuts down: a progress bar that advances as each window goes.
class TForm_ClosingProgress : public QWidget {
    Q_OBJECT
public:
    explicit TForm_ClosingProgress(int stepCount, QWidget* parent = nullptr);

    void StepProgress();
    int Progress() const;

private:
    QProgressBar* ProgressBar = nullptr;
};
