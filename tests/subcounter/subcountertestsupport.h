#pragma once

#include "subcounter/subcounter.h"

#include <vector>

// A sub counter whose sounds are recorded instead of played.
struct TRecordingSubCounter {
    TSubCounter Counter;
    std::vector<TSEPlayType> Sounds;

    TRecordingSubCounter() {
        Counter.SetSoundSink([this](TSEPlayType sound) { Sounds.push_back(sound); });
    }

    // Applies a counter setting built from the defaults with every sound switched on.
    template <typename F> void Setup(int index, TSubCounterTriggerType type, F&& adjust) {
        TSubCounterSetting_NEW_v2 s = Counter.Setting(index);
        s.CounterTriggerType = type;
        s.SE_Enable_Start = true;
        s.SE_Enable_ValueIncDec = true;
        s.SE_Enable_EndClear = true;
        adjust(s);
        Counter.ApplyCounterSetting(index, s);
    }
    void Setup(int index, TSubCounterTriggerType type) {
        Setup(index, type, [](TSubCounterSetting_NEW_v2&) {});
    }
};
