#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT (a logout, a shutdown, kill) into a Qt signal on the main thread, so
// that the program can end through its own shutdown. The handlers stay installed while the
// watcher lives; let it outlive everything its receivers touch.
class TUnixSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit TUnixSignalWatcher(QObject* parent = nullptr);
    ~TUnixSignalWatcher() override;

signals:
    // Queued from the event loop, once per signal received.
    void TerminationRequested();

private:
    void OnSignal();

    QSocketNotifier* Notifier = nullptr;
};
