#pragma once

#include "capture/datacapture.h"

#include <QObject>
#include <QTimer>

// The engine's two one-second timers, which run whether or not capture runs: the counters'
// blink step and the text information's row renewal.
class TEngineTimers : public QObject {
    Q_OBJECT
public:
    explicit TEngineTimers(TDataCapture& engine, QObject* parent = nullptr) : QObject(parent) {
        Timer_CounterBlink.setInterval(TDataCapture::CounterBlinkIntervalMs);
        connect(&Timer_CounterBlink, &QTimer::timeout, this, [&engine] { engine.ExecuteCounterBlinkTimer(); });
        Timer_TextInfomationRenew.setInterval(TDataCapture::TextInformationRenewIntervalMs);
        connect(&Timer_TextInfomationRenew, &QTimer::timeout, this,
                [&engine] { engine.ExecuteTextInformationRenewTimer(); });
        Timer_CounterBlink.start();
        Timer_TextInfomationRenew.start();
    }

private:
    QTimer Timer_CounterBlink;
    QTimer Timer_TextInfomationRenew;
};
