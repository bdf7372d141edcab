/*
 * Drives the pad input from a QTimer. It keeps the timer and the chosen pad in step with the
 * counter's game pad settings through the listener callback.
 */
#include "subcounter/subcountergamepadpoller.h"

TSubCounterGamePadPoller::TSubCounterGamePadPoller(TSubCounter& counter,
                                                   std::unique_ptr<TGamePadReader> reader, QObject* parent)
    : QObject(parent), Counter(counter), Reader(std::move(reader)), Input(counter) {
    Timer.setInterval(SubCounterGamePad::PollIntervalMs);
    connect(&Timer, &QTimer::timeout, this, &TSubCounterGamePadPoller::PollOnce);
    Counter.AddListener(this);
    // Running the settings handler once starts the timer when needed and sets PadId from the
    // current settings. Its initial -1 differs from any stored ID, so Input.Reset also runs here.
    OnSubCounterOperationSettingChanged();
}

TSubCounterGamePadPoller::~TSubCounterGamePadPoller() {
    Counter.RemoveListener(this);
}

void TSubCounterGamePadPoller::PollOnce() {
    const TGamePadAssign& assign = Counter.GamePadAssign();
    // Checked again on every tick because settings can change between a timeout and its handler; a
    // null reader makes every poll do nothing.
    if (!assign.UseGamePad || !Reader)
        return;
    Input.Poll(Reader->Read(assign.GamePadID));
}

void TSubCounterGamePadPoller::OnSubCounterOperationSettingChanged() {
    const TGamePadAssign& assign = Counter.GamePadAssign();
    if (assign.GamePadID != PadId) {
        PadId = assign.GamePadID;
        Input.Reset();
    }
    // The isActive check avoids calling start on a running timer, which would restart it and push
    // the next tick back a full interval.
    if (assign.UseGamePad && !Timer.isActive())
        Timer.start();
    else if (!assign.UseGamePad)
        Timer.stop();
}
