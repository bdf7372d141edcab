#pragma once

#include <QRecursiveMutex>

#include <mutex>

// The one lock around every read and write of a window settings document. Reads and writes
// happen on the user-interface thread, and a save or load may pump events while it holds the
// lock, so the lock is recursive: it keeps other threads out, never its own.
class TFormSettingsLock {
public:
    [[nodiscard]] std::unique_lock<QRecursiveMutex> Hold() { return std::unique_lock<QRecursiveMutex>(Mutex); }

private:
    QRecursiveMutex Mutex;
};
