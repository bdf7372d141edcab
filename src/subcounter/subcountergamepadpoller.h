#pragma once

#include "subcounter/subcounter.h"
#include "subcounter/subcountergamepad.h"

#include <QObject>
#include <QTimer>

#include <memory>

// Polls the chosen game pad every 175 ms while the sub counter's settings use one, and hands
// each poll to the pad input. Switching pads forgets the previous pad's held buttons.
class TSubCounterGamePadPoller : public QObject, public TSubCounterListener {
    Q_OBJECT
public:
    // The counter must outlive the poller, which listens to its settings.
    TSubCounterGamePadPoller(TSubCounter& counter, std::unique_ptr<TGamePadReader> reader,
                             QObject* parent = nullptr);
    ~TSubCounterGamePadPoller() override;

    void PollOnce();
    bool Polling() const { return Timer.isActive(); }

    void OnSubCounterOperationSettingChanged() override;

private:
    TSubCounter& Counter;
    std::unique_ptr<TGamePadReader> Reader;
    TSubCounterGamePadInput Input;
    QTimer Timer;
    int PadId = -1;
};
