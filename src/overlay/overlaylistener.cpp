#include "overlay/overlaylistener.h"

#include <QTcpSocket>

#include <algorithm>
#include <memory>

namespace {

// How long newcomers beyond the places wait before room is made: enough for the event loop to
// read what has already arrived.
constexpr int RoomDelayMs = 50;

bool IsClosed(const QPointer<QTcpSocket>& socket) {
    return socket.isNull() || socket->state() == QAbstractSocket::UnconnectedState;
}

// Closes a connection from inside its own readyRead: the front end's handler, which comes next,
// is taken off first so that it never parses what made the connection go.
void CloseWhileReading(QTcpSocket* socket) {
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    socket->abort();
}

} // namespace

TOverlayListener::TOverlayListener(const TOverlayServer::TLimits& limits) : Limits(limits) {
    Clock.start();
    Sweep.setInterval(std::clamp(std::min(Limits.IdleTimeoutMs, Limits.RequestDeadlineMs) / 4, 25, 1000));
    connect(&Sweep, &QTimer::timeout, this, [this] { CloseExpired(); });
    Sweep.start();
    RoomMaker.setSingleShot(true);
    RoomMaker.setInterval(RoomDelayMs);
    connect(&RoomMaker, &QTimer::timeout, this, [this] { MakeRoom(); });
}

void TOverlayListener::RequestAnswered(QTcpSocket* socket, bool allowed) {
    if (TConnection* c = Find(socket)) {
        c->Trusted = c->Trusted || allowed;
        c->RequestStartMs = -1;
        c->RequestBytes = 0;
        c->IdleSinceMs = Clock.elapsed();
    }
}

void TOverlayListener::BecameWebSocket(QTcpSocket* socket) {
    if (TConnection* c = Find(socket)) {
        c->WebSocket = true;
        c->Trusted = true;
    }
}

void TOverlayListener::incomingConnection(qintptr descriptor) {
    auto socket = std::make_unique<QTcpSocket>(this);
    if (!socket->setSocketDescriptor(descriptor))
        return;
    if (!Admit()) {
        socket->abort();
        return;
    }
    // The front end keeps an incomplete request in the socket's buffer (it reads in a
    // transaction); the cap bounds what one connection holds even within one read.
    socket->setReadBufferSize(Limits.MaxRequestBytes + 1);
    QTcpSocket* accepted = socket.release();
    Open.push_back({accepted, Clock.elapsed()});
    // Connected before the front end's own handler, so that it sees each arrival before the front
    // end reads it.
    connect(accepted, &QTcpSocket::readyRead, accepted, [this, accepted] { CountArrived(accepted); });
    addPendingConnection(accepted);
}

bool TOverlayListener::Admit() {
    ForgetClosed();
    const int incomplete = IncompleteCount();
    if (incomplete < Limits.MaxIncompleteConnections && static_cast<int>(Open.size()) < Limits.MaxConnections)
        return true;
    if (incomplete == 0)
        return false;
    if (static_cast<int>(Open.size()) >= Limits.MaxConnections + Limits.MaxIncompleteConnections)
        DropOldestIncomplete();
    // Not restarted by later newcomers, so that a stream of them cannot put it off.
    if (!RoomMaker.isActive())
        RoomMaker.start();
    return true;
}

void TOverlayListener::MakeRoom() {
    ForgetClosed();
    while (IncompleteCount() > Limits.MaxIncompleteConnections ||
           static_cast<int>(Open.size()) > Limits.MaxConnections) {
        if (!DropOldestIncomplete())
            return;
    }
}

bool TOverlayListener::DropOldestIncomplete() {
    const auto oldest = std::find_if(Open.begin(), Open.end(), IsIncomplete);
    if (oldest == Open.end())
        return false;
    const QPointer<QTcpSocket> socket = oldest->Socket;
    Open.erase(oldest);
    socket->abort();
    return true;
}

int TOverlayListener::IncompleteCount() const {
    return static_cast<int>(std::count_if(Open.begin(), Open.end(), IsIncomplete));
}

void TOverlayListener::ForgetClosed() {
    std::erase_if(Open, [](const TConnection& c) { return IsClosed(c.Socket); });
}

bool TOverlayListener::IsIncomplete(const TConnection& c) {
    return !c.Trusted && !c.WebSocket && !IsClosed(c.Socket);
}

void TOverlayListener::CountArrived(QTcpSocket* socket) {
    TConnection* c = Find(socket);
    if (!c || c->WebSocket)
        return;
    // The front end reads all there is each time, so what is available now has just arrived.
    const qint64 arrived = socket->bytesAvailable();
    if (arrived <= 0)
        return;
    if (c->RequestStartMs < 0)
        c->RequestStartMs = Clock.elapsed();
    c->RequestBytes += arrived;
    if (c->RequestBytes > Limits.MaxRequestBytes)
        CloseWhileReading(socket);
}

void TOverlayListener::CloseExpired() {
    const qint64 now = Clock.elapsed();
    std::vector<QPointer<QTcpSocket>> expired;
    for (const TConnection& c : Open) {
        if (IsClosed(c.Socket) || c.WebSocket)
            continue;
        const bool late = c.RequestStartMs >= 0 ? now - c.RequestStartMs > Limits.RequestDeadlineMs
                                                : now - c.IdleSinceMs > Limits.IdleTimeoutMs;
        if (late)
            expired.push_back(c.Socket);
    }
    for (const QPointer<QTcpSocket>& socket : expired) {
        if (socket)
            socket->abort();
    }
}

TOverlayListener::TConnection* TOverlayListener::Find(const QTcpSocket* socket) {
    const auto it =
        std::find_if(Open.begin(), Open.end(), [socket](const TConnection& c) { return c.Socket == socket; });
    return it == Open.end() ? nullptr : &*it;
}
