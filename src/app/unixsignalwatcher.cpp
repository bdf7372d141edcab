/*
 * Relays SIGTERM and SIGINT to the Qt event loop through a connected socket pair. The handler
 * writes one byte to one end, a QSocketNotifier on the other end wakes the main thread, and
 * OnSignal reads the byte and queues TerminationRequested. The descriptors are file-scope because
 * the handler cannot reach the object. The destructor restores default handling before it closes
 * them.
 */
#include "app/unixsignalwatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int SignalPipe[2] = {-1, -1};

void HandleSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop.
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[0], &byte, 1);
}
} // namespace

TUnixSignalWatcher::TUnixSignalWatcher(QObject* parent) : QObject(parent) {
    // If the pair cannot be made, no notifier or handlers are installed, and both signals keep
    // their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) != 0)
        return;
    Notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TUnixSignalWatcher::OnSignal);
    struct sigaction action = {};
    action.sa_handler = HandleSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the signal restart instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

TUnixSignalWatcher::~TUnixSignalWatcher() {
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    delete Notifier;
    Notifier = nullptr;
    if (SignalPipe[0] >= 0) {
        ::close(SignalPipe[0]);
        ::close(SignalPipe[1]);
        SignalPipe[0] = SignalPipe[1] = -1;
    }
}

void TUnixSignalWatcher::OnSignal() {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(SignalPipe[1], &byte, 1);
    // Receivers run from the event loop, not from inside the notifier.
    QMetaObject::invokeMethod(this, &TUnixSignalWatcher::TerminationRequested, Qt::QueuedConnection);
}
