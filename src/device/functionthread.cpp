#include "device/functionthread.h"

TFunctionThread::TFunctionThread(std::function<void()> body) : Body(std::move(body)) {}

void TFunctionThread::Join() {
    wait();
    // Pairs with the store at the end of run(); the value itself is known.
    static_cast<void>(Ended.load(std::memory_order_acquire));
}

void TFunctionThread::run() {
    Body();
    Ended.store(true, std::memory_order_release);
}
