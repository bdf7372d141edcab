#pragma once

#include <QObject>

#include <memory>

class QTimer;

// Asks the desktop to keep the system out of sleep for the life of the object, and, while
// enabled, to keep the display on (no screen saver, no monitor off). Uses the freedesktop
// D-Bus services; without a session bus or those services it does nothing.
class TKeepAwake : public QObject {
    Q_OBJECT
public:
    static constexpr int DisplayRequestIntervalMs = 30000;

    explicit TKeepAwake(QObject* parent = nullptr);
    ~TKeepAwake() override;

    void SetDisplayRequired(bool required);
    bool DisplayRequired() const { return DisplayWanted; }

private:
    void RenewDisplayRequest();
    void ReleaseDisplayRequest();

    struct TSleepInhibitor;
    std::unique_ptr<TSleepInhibitor> SleepInhibitor;
    QTimer* DisplayTimer = nullptr;
    bool DisplayWanted = false;
    quint32 ScreenSaverCookie = 0;
};
