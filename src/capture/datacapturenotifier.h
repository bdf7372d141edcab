#pragma once

#include "capture/datacapturelistener.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// The listeners of one capture engine. Listeners are not owned; a listener removes itself
// before it goes away, and may do so while it is being told.
class TDataCaptureNotifier {
public:
    void AddListener(TDataCaptureListener* listener) {
        if (listener != nullptr && std::find(Listeners.begin(), Listeners.end(), listener) == Listeners.end())
            Listeners.push_back(listener);
    }

    void RemoveListener(TDataCaptureListener* listener) {
        if (NotifyDepth > 0) {
            // Told listeners are walked by index: blank the entry now, compact after the walk.
            std::replace(Listeners.begin(), Listeners.end(), listener,
                         static_cast<TDataCaptureListener*>(nullptr));
            return;
        }
        Listeners.erase(std::remove(Listeners.begin(), Listeners.end(), listener), Listeners.end());
    }

    // Calls one listener method on every listener, in the order they were added.
    template <typename TMethod, typename... TArgs> void Notify(TMethod method, const TArgs&... args) {
        if (Listeners.empty())
            return;
        ++NotifyDepth;
        for (std::size_t i = 0; i < Listeners.size(); ++i) {
            if (Listeners[i] != nullptr)
                (Listeners[i]->*method)(args...);
        }
        if (--NotifyDepth == 0)
            Listeners.erase(std::remove(Listeners.begin(), Listeners.end(), nullptr), Listeners.end());
    }

private:
    std::vector<TDataCaptureListener*> Listeners;
    int NotifyDepth = 0;
};
