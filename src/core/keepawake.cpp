/*
 * Keeps the machine from sleeping and, on request, the screen saver from starting, through D-Bus.
 * The constructor asks logind on the system bus for a sleep and idle block, held by a descriptor
 * that TSleepInhibitor closes when destroyed. SetDisplayRequired starts or stops a timer that
 * keeps asking the session screen saver for an inhibition. The cookie it returns, with 0 meaning
 * none is held, is what ReleaseDisplayRequest gives back.
 */
#include "core/keepawake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QTimer>

#include <unistd.h>

namespace {
const QString AppName = QStringLiteral("Reelscribe-Rora");
const QString Reason = QStringLiteral("Capturing pachislot data");
constexpr int DBusTimeoutMs = 2000;

// A plain method call with a short timeout (no introspection, which can block for long).
QDBusMessage Call(QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                  const QString& method, const QList<QVariant>& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // This blocks the calling thread for up to 2 s; a failed or timed-out call yields an error
    // reply, which callers detect through QDBusReply::isValid.
    return bus.call(message, QDBus::Block, DBusTimeoutMs);
}

const QString ScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString ScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
} // namespace

// logind hands out a file descriptor; the inhibition lasts while it stays open.
struct TKeepAwake::TSleepInhibitor {
    int Fd = -1;
    ~TSleepInhibitor() {
        if (Fd >= 0)
            ::close(Fd);
    }
};

TKeepAwake::TKeepAwake(QObject* parent) : QObject(parent), SleepInhibitor(std::make_unique<TSleepInhibitor>()) {
    QDBusConnection system = QDBusConnection::systemBus();
    if (system.isConnected()) {
        const QDBusReply<QDBusUnixFileDescriptor> reply =
            Call(system, QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                 QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"),
                 {QStringLiteral("sleep:idle"), AppName, Reason, QStringLiteral("block")});
        if (reply.isValid())
            SleepInhibitor->Fd = ::dup(reply.value().fileDescriptor());
    }
    DisplayTimer = new QTimer(this);
    DisplayTimer->setInterval(DisplayRequestIntervalMs);
    connect(DisplayTimer, &QTimer::timeout, this, &TKeepAwake::RenewDisplayRequest);
}

TKeepAwake::~TKeepAwake() { ReleaseDisplayRequest(); }

void TKeepAwake::SetDisplayRequired(bool required) {
    DisplayWanted = required;
    if (required) {
        // Asking once right away covers the gap before the timer's first tick; after that, each
        // tick only makes a new request while no cookie is held.
        RenewDisplayRequest();
        DisplayTimer->start();
    } else {
        DisplayTimer->stop();
        ReleaseDisplayRequest();
    }
}

void TKeepAwake::RenewDisplayRequest() {
    if (ScreenSaverCookie != 0)
        return; // the inhibition holds until released
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return;
    const QDBusReply<quint32> reply =
        Call(session, ScreenSaverService, ScreenSaverPath, ScreenSaverService, QStringLiteral("Inhibit"), {AppName, Reason});
    if (reply.isValid())
        ScreenSaverCookie = reply.value();
}

void TKeepAwake::ReleaseDisplayRequest() {
    if (ScreenSaverCookie == 0)
        return;
    QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected())
        Call(session, ScreenSaverService, ScreenSaverPath, ScreenSaverService, QStringLiteral("UnInhibit"),
             {ScreenSaverCookie});
    // The cookie is cleared even when the session bus is gone, so the next request starts fresh.
    ScreenSaverCookie = 0;
}
