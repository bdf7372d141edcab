#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// A small window over the program while long work runs that lets the event loop turn only now
// and then (a full backup, a data log file made from a backup): what is being done, the step it
// has reached and a moving bar, so that the program does not look frozen.
class TForm_WorkSplash : public QWidget {
    Q_OBJECT
public:
    explicit TForm_WorkSplash(QWidget* parent = nullptr);

    // Shows the window over its parent (or the screen) with the text ("\r\n" breaks lines).
    void ShowWork(const QString& text);
    // The step below the text, while the window is shown.
    void SetStepText(const QString& text);
    void EndWork();

    QString WorkText() const;
    QString StepText() const;

private:
    void PlaceOverParent();

    QLabel* WorkLabel = nullptr;
    QLabel* StepLabel = nullptr;
    QProgressBar* BusyBar = nullptr;
};
