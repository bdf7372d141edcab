#pragma once

#include <QThread>

#include <atomic>
#include <functional>

// A QThread that runs one function: the device's long-lived threads (the sampling thread, the USB
// reader). Join() orders everything the function did before what its caller does next.
// QThread::wait() alone orders it too, but through Qt's own futex-based lock, which
// ThreadSanitizer does not see; it would then report every object the thread touched and the
// owner frees afterwards. The release and acquire of Ended make the same order visible to it.
class TFunctionThread : public QThread {
public:
    explicit TFunctionThread(std::function<void()> body);

    // Waits until the function has returned and the thread has ended; at once when the thread
    // never started. Called by the owner only.
    void Join();

protected:
    void run() override;

private:
    std::function<void()> Body;
    std::atomic<bool> Ended = false;
};
