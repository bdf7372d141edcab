#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The start-up splash: the program's title picture, the build line and a progress bar that
// advances once per window created.
class TForm_Splash : public QWidget {
    Q_OBJECT
public:
    static constexpr int ProgressMax = 25;

    explicit TForm_Splash(QWidget* parent = nullptr);

    void StepProgress();
    int Progress() const;

private:
    QLabel* TitlePicture = nullptr;
    QLabel* BuildText = nullptr;
    QProgressBar* ProgressBar = nullptr;
    int StepCount = 0;
};
