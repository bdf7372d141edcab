#pragma once

#include <QObject>

class QSocketNotifier;
class QWidget;

// Turns SIGTERM and SIGINT into a normal close request on a window, so that the program ends
// through its own close path (with its confirmation) when the session asks it to.
class TUnixSignalCloser : public QObject {
    Q_OBJECT
public:
    explicit TUnixSignalCloser(QWidget& window, QObject* parent = nullptr);
    ~TUnixSignalCloser() override;

private:
    void OnSignal();

    QWidget& Window;
    QSocketNotifier* Notifier = nullptr;
};
