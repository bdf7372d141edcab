#pragma once

#include "overlay/overlayserver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <vector>

class QTcpSocket;

// The overlay server's listening socket and the rules an HTTP connection lives by, so that no
// client can hold memory or places for long before its request is even read:
// - every byte a connection sends towards one request counts, and a request past the size limit
//   closes the connection;
// - a request must be complete by a deadline that runs from its first byte, however busy the
//   client is, and a connection with no request under way is closed after the idle time;
// - connections that have not had an allowed request answered yet are the first to go: the
//   oldest of them makes room for a newcomer, so a client that completes its request always gets
//   a place while others hold theirs with slow or silent connections. Room is made a moment after
//   the newcomer came in, once what has already arrived is read, so that a client whose request
//   is on its way is not dropped by others that connect at the same time; until then there may
//   be more connections than places, up to MaxConnections + MaxIncompleteConnections.
// Connections upgraded to WebSockets keep their places; their limits are the server's.
class TOverlayListener : public QTcpServer {
public:
    explicit TOverlayListener(const TOverlayServer::TLimits& limits);

    // The front end answered a request on this connection; allowed when it passed the access
    // check. The next request starts with a fresh count and deadline.
    void RequestAnswered(QTcpSocket* socket, bool allowed);
    // The connection goes to the WebSocket server.
    void BecameWebSocket(QTcpSocket* socket);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct TConnection {
        QPointer<QTcpSocket> Socket;
        // When it was accepted or its last request was answered.
        qint64 IdleSinceMs = 0;
        // The first byte of the request under way; negative while none is.
        qint64 RequestStartMs = -1;
        qint64 RequestBytes = 0;
        bool Trusted = false; // an allowed request was answered
        bool WebSocket = false;
    };

    bool Admit();
    void MakeRoom();
    bool DropOldestIncomplete();
    int IncompleteCount() const;
    void ForgetClosed();
    static bool IsIncomplete(const TConnection& c);
    void CountArrived(QTcpSocket* socket);
    void CloseExpired();
    TConnection* Find(const QTcpSocket* socket);

    TOverlayServer::TLimits Limits;
    // In order of arrival.
    std::vector<TConnection> Open;
    QElapsedTimer Clock;
    QTimer Sweep;
    QTimer RoomMaker;
};
