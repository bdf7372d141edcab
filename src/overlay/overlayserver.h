#pragma once

#include "overlay/overlayaccess.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QTimer;
class QWebSocket;
class TOverlayHttpFrontEnd;
class TOverlayPublisher;

// The overlay's local web server: the page at "/", the state at "/api/state" and the changes
// pushed over a WebSocket at "/ws". It runs on the event loop of the thread that made it (the
// main thread, beside the processing cycle), answers each request from the publisher's cached
// state, and bounds the number of connections, the size of what a client may send and the time
// it may take.
class TOverlayServer : public QObject {
    Q_OBJECT
public:
    struct TLimits {
        int MaxConnections = 16;
        // Every byte a connection sends towards one request counts; a request is a small GET.
        qint64 MaxRequestBytes = 64 * 1024;
        qint64 MaxWebSocketMessageBytes = 4 * 1024;
        // A client that lets this much of our pushes pile up unread is dropped.
        qint64 MaxUnsentBytes = 1024 * 1024;
        int PushIntervalMs = 100; // at most ten pushes a second
        // An HTTP connection with no request under way is closed after this long.
        int IdleTimeoutMs = 30000;
        // A request must be complete this long after its first byte, however busy the client is.
        int RequestDeadlineMs = 10000;
        // Connections that have not had an allowed request answered yet; when these or all
        // places are taken, the oldest of them makes room for a newcomer.
        int MaxIncompleteConnections = 12;
    };

    explicit TOverlayServer(TOverlayPublisher& publisher, QObject* parent = nullptr);
    TOverlayServer(TOverlayPublisher& publisher, TLimits limits, QObject* parent = nullptr);
    ~TOverlayServer() override;

    // Listens on address:port (port 0: any free port); a non-empty token is then required of
    // every request. Stops a server that runs first. Returns an error text, empty on success.
    QString Start(const QHostAddress& address, quint16 port, const QByteArray& token);
    void Stop();

    bool IsListening() const { return FrontEnd != nullptr; }
    quint16 Port() const { return ListeningPort; }
    int WebSocketClientCount() const { return static_cast<int>(Clients.size()); }

    // Sends the changes since the last push to every WebSocket client now (the push timer's work).
    void PushChanges();

private:
    void AcceptWebSockets();
    void DropClient(QWebSocket* client);
    void SendToAll(const QByteArray& message);

    TOverlayPublisher& Publisher;
    TLimits Limits;
    std::unique_ptr<TOverlayHttpFrontEnd> FrontEnd;
    std::vector<std::unique_ptr<QWebSocket>> Clients;
    std::unique_ptr<QTimer> PushTimer;
    TOverlayAccessRule Access;
    quint16 ListeningPort = 0;
};

// The page with its style and script in one document, as the server sends it.
QByteArray OverlayPageHtml();
