#pragma once

#include "subcounter/subcounter.h"

class TMainDisplay;

// Shows the sub counters on the main window's sub counter layer: the captions from their
// settings, the values (lit while an automatic count runs) and the ratios.
class TSubCounterDisplayBinding : public TSubCounterListener {
public:
    // Both must outlive the binding, which shows every counter at once.
    TSubCounterDisplayBinding(TSubCounter& counter, TMainDisplay& display);
    ~TSubCounterDisplayBinding() override;
    TSubCounterDisplayBinding(const TSubCounterDisplayBinding&) = delete;
    TSubCounterDisplayBinding& operator=(const TSubCounterDisplayBinding&) = delete;

    void OnSubCounterValueChanged(int index) override;
    void OnSubCounterSettingApplied(int index) override;

private:
    TSubCounter& Counter;
    TMainDisplay& Display;
};
