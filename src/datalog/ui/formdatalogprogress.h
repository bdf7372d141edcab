#pragma once

#include <QWidget>

class QLabel;
class TDataLogFileService;

// The covering panel shown while a data log file is saved or loaded: what is being done and the
// service's progress texts. It shows itself while the service is busy and hides afterwards;
// place it over the window that started the save or load.
class TForm_DataLogProgress : public QWidget {
    Q_OBJECT
public:
    explicit TForm_DataLogProgress(TDataLogFileService& service, QWidget* parent = nullptr);

    QString PanelText() const;
    QString ProgressText() const;

private:
    void OnBusyChanged(bool busy);

    TDataLogFileService& Service;
    QLabel* PanelLabel = nullptr;
    QLabel* ProgressLabel = nullptr;
};
