#include "overlay/overlayserver.h"

#include "overlay/overlaypublisher.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>

// The page is a resource of this library; a static library's resources are registered by hand.
static void InitOverlayResources() {
    Q_INIT_RESOURCE(overlay);
}

namespace {

const QByteArray PathPage = QByteArrayLiteral("/");
const QByteArray PathState = QByteArrayLiteral("/api/state");
const QByteArray PathWebSocket = QByteArrayLiteral("/ws");

QByteArray ReadResource(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Security headers of every answer: the page loads nothing from elsewhere, and the address
// with its token goes to no other site.
const QByteArray ContentSecurityPolicy =
    QByteArrayLiteral("default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; "
                      "connect-src 'self'; img-src 'none'; base-uri 'none'; form-action 'none'");

QByteArray HeaderValue(const QHttpServerRequest& request, const QByteArray& name) {
    for (const auto& [key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray Message(const char* type, const QJsonObject& values) {
    return QJsonDocument(QJsonObject{{QStringLiteral("type"), QString::fromLatin1(type)},
                                     {QStringLiteral("values"), values}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// Accepts connections up to a limit, drops a client whose request grows past the limit before it
// is complete (the HTTP parser keeps an incomplete request in the socket's buffer), and closes
// HTTP connections that stay silent, so that idle clients cannot hold every place. WebSocket
// connections are meant to stay open and are spared.
class TCappedTcpServer : public QTcpServer {
public:
    explicit TCappedTcpServer(const TOverlayServer::TLimits& limits) : Limits(limits) {
        Clock.start();
        Sweep.setInterval(std::max(1000, Limits.IdleTimeoutMs / 4));
        connect(&Sweep, &QTimer::timeout, this, [this] { CloseIdle(); });
        Sweep.start();
    }

    // The connection from this peer was upgraded to a WebSocket.
    void MarkWebSocket(const QHostAddress& address, quint16 port) {
        for (TConnection& c : Open) {
            if (c.Socket && c.Socket->peerPort() == port && c.Socket->peerAddress() == address)
                c.WebSocket = true;
        }
    }

protected:
    void incomingConnection(qintptr descriptor) override {
        std::erase_if(Open, [](const TConnection& c) { return c.Socket.isNull(); });
        auto socket = std::make_unique<QTcpSocket>(this);
        if (!socket->setSocketDescriptor(descriptor))
            return;
        if (static_cast<int>(Open.size()) >= Limits.MaxConnections) {
            socket->abort();
            return;
        }
        QTcpSocket* accepted = socket.release();
        Open.push_back({accepted, Clock.elapsed(), false});
        connect(accepted, &QTcpSocket::readyRead, accepted, [this, accepted] {
            if (accepted->bytesAvailable() > Limits.MaxRequestBytes) {
                accepted->abort();
                return;
            }
            for (TConnection& c : Open) {
                if (c.Socket == accepted)
                    c.LastActiveMs = Clock.elapsed();
            }
        });
        addPendingConnection(accepted);
    }

private:
    struct TConnection {
        QPointer<QTcpSocket> Socket;
        qint64 LastActiveMs = 0;
        bool WebSocket = false;
    };

    void CloseIdle() {
        const qint64 now = Clock.elapsed();
        for (TConnection& c : Open) {
            if (c.Socket && !c.WebSocket && now - c.LastActiveMs > Limits.IdleTimeoutMs)
                c.Socket->abort();
        }
    }

    TOverlayServer::TLimits Limits;
    std::vector<TConnection> Open;
    QElapsedTimer Clock;
    QTimer Sweep;
};

QByteArray OverlayPageHtml() {
    InitOverlayResources();
    QByteArray page = ReadResource(QStringLiteral(":/overlay/overlay.html"));
    page.replace("/*@OVERLAY_CSS@*/", ReadResource(QStringLiteral(":/overlay/overlay.css")));
    page.replace("/*@OVERLAY_JS@*/", ReadResource(QStringLiteral(":/overlay/overlay.js")));
    return page;
}

// Answers the plain HTTP requests; WebSocket upgrades go to the server's own handler.
class TOverlayHttpFrontEnd : public QAbstractHttpServer {
public:
    TOverlayHttpFrontEnd(TOverlayPublisher& publisher, const TOverlayAccessRule& access)
        : Publisher(publisher), Access(access), Page(OverlayPageHtml()) {}

protected:
    // Returning true for a WebSocket upgrade lets the base class upgrade the connection; returning
    // false declines it and closes the connection once the answer is out.
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        const bool allowed = CheckOverlayAccess(Access, request.url(), HeaderValue(request, "host")) ==
                             TOverlayAccess::Allowed;
        const bool upgrade = HeaderValue(request, "upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
        const QByteArray path = request.url().path().toUtf8();
        if (upgrade && allowed && path == PathWebSocket)
            return true;
        QHttpServerResponder responder = makeResponder(request, socket);
        if (!allowed) {
            Answer(responder, "forbidden\n", "text/plain; charset=utf-8",
                   QHttpServerResponder::StatusCode::Forbidden);
            return !upgrade;
        }
        const bool get = request.method() == QHttpServerRequest::Method::Get;
        if (get && !upgrade && path == PathPage)
            Answer(responder, Page, "text/html; charset=utf-8", QHttpServerResponder::StatusCode::Ok);
        else if (get && !upgrade && path == PathState)
            Answer(responder, Publisher.StateText(), "application/json",
                   QHttpServerResponder::StatusCode::Ok);
        else
            NotFound(responder);
        return !upgrade;
    }

    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override {
        QHttpServerResponder responder = makeResponder(request, socket);
        NotFound(responder);
    }

private:
    static void NotFound(QHttpServerResponder& responder) {
        Answer(responder, "not found\n", "text/plain; charset=utf-8",
               QHttpServerResponder::StatusCode::NotFound);
    }

    static void Answer(QHttpServerResponder& responder, const QByteArray& body, const QByteArray& type,
                       QHttpServerResponder::StatusCode status) {
        responder.write(body,
                        {{"Content-Type", type},
                         {"Cache-Control", "no-store"},
                         {"X-Content-Type-Options", "nosniff"},
                         {"Referrer-Policy", "no-referrer"},
                         {"Content-Security-Policy", ContentSecurityPolicy}},
                        status);
    }

    TOverlayPublisher& Publisher;
    const TOverlayAccessRule& Access;
    QByteArray Page;
};

TOverlayServer::TOverlayServer(TOverlayPublisher& publisher, QObject* parent)
    : TOverlayServer(publisher, TLimits{}, parent) {}

TOverlayServer::TOverlayServer(TOverlayPublisher& publisher, TLimits limits, QObject* parent)
    : QObject(parent), Publisher(publisher), Limits(limits), PushTimer(std::make_unique<QTimer>()) {
    PushTimer->setInterval(Limits.PushIntervalMs);
    connect(PushTimer.get(), &QTimer::timeout, this, [this] { PushChanges(); });
}

TOverlayServer::~TOverlayServer() {
    Stop();
}

QString TOverlayServer::Start(const QHostAddress& address, quint16 port, const QByteArray& token) {
    Stop();
    auto tcp = std::make_unique<TCappedTcpServer>(Limits);
    if (!tcp->listen(address, port))
        return tcp->errorString();
    Access.Token = token;
    Access.LoopbackHostOnly = address.isLoopback();
    Access.Port = tcp->serverPort();
    ListeningPort = tcp->serverPort();
    FrontEnd = std::make_unique<TOverlayHttpFrontEnd>(Publisher, Access);
    connect(FrontEnd.get(), &QAbstractHttpServer::newWebSocketConnection, this,
            [this] { AcceptWebSockets(); });
    tcp->setParent(FrontEnd.get());
    Listener = tcp.get();
    FrontEnd->bind(tcp.release());
    return {};
}

void TOverlayServer::Stop() {
    PushTimer->stop();
    // The clients first: their sockets came from the listening server the front end owns.
    Clients.clear();
    Listener = nullptr;
    FrontEnd.reset();
    ListeningPort = 0;
}

void TOverlayServer::AcceptWebSockets() {
    while (FrontEnd && FrontEnd->hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> client = FrontEnd->nextPendingWebSocketConnection();
        if (!client)
            continue;
        const QUrl url = client->requestUrl();
        const QByteArray host = client->request().rawHeader("Host");
        // Checked before the upgrade already; checked again here for the connection limit and in
        // case an upgrade ever arrives by another way.
        const bool allowed =
            url.path().toUtf8() == PathWebSocket &&
            CheckOverlayAccess(Access, url, host, client->origin().toLatin1()) == TOverlayAccess::Allowed &&
            static_cast<int>(Clients.size()) < Limits.MaxConnections;
        if (!allowed) {
            client->close(QWebSocketProtocol::CloseCodePolicyViolated);
            client.release()->deleteLater();
            continue;
        }
        client->setMaxAllowedIncomingMessageSize(static_cast<quint64>(Limits.MaxWebSocketMessageBytes));
        client->setMaxAllowedIncomingFrameSize(static_cast<quint64>(Limits.MaxWebSocketMessageBytes));
        QWebSocket* raw = client.get();
        if (Listener)
            Listener->MarkWebSocket(raw->peerAddress(), raw->peerPort());
        connect(raw, &QWebSocket::disconnected, this, [this, raw] { DropClient(raw); });
        // The others get what changed up to now, so that the newcomer's state and every later
        // change fit together.
        PushChanges();
        raw->sendTextMessage(QString::fromUtf8(Message("state", Publisher.Published())));
        Clients.push_back(std::move(client));
        PushTimer->start();
    }
}

void TOverlayServer::DropClient(QWebSocket* client) {
    const auto it =
        std::find_if(Clients.begin(), Clients.end(),
                     [client](const std::unique_ptr<QWebSocket>& c) { return c.get() == client; });
    if (it == Clients.end())
        return;
    // Not inside its own signal: the socket goes once the event loop is back.
    it->release()->deleteLater();
    Clients.erase(it);
    if (Clients.empty())
        PushTimer->stop();
}

void TOverlayServer::PushChanges() {
    if (Clients.empty()) {
        Publisher.TakeChanges(); // keeps the base current for the next client
        return;
    }
    if (const std::optional<QJsonObject> changes = Publisher.TakeChanges())
        SendToAll(Message("changes", *changes));
}

void TOverlayServer::SendToAll(const QByteArray& message) {
    const QString text = QString::fromUtf8(message);
    std::vector<QWebSocket*> slow;
    for (const std::unique_ptr<QWebSocket>& client : Clients) {
        if (client->bytesToWrite() > Limits.MaxUnsentBytes)
            slow.push_back(client.get());
        else
            client->sendTextMessage(text);
    }
    for (QWebSocket* client : slow) {
        client->abort();
        DropClient(client);
    }
}
