#include "overlay/overlayserver.h"

#include "overlay/overlaylistener.h"
#include "overlay/overlaypublisher.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <utility>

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

// Whether the request switches protocols as the HTTP parser sees it: an Upgrade header with
// "upgrade" among the options of a Connection header (CONNECT aside). Only then does the front
// end's base class hand the connection on instead of expecting an answer.
bool AsksForUpgrade(const QHttpServerRequest& request) {
    if (request.method() == QHttpServerRequest::Method::Connect)
        return false;
    bool upgradeHeader = false;
    bool connectionUpgrade = false;
    for (const auto& [key, value] : request.headers()) {
        if (key.compare("upgrade", Qt::CaseInsensitive) == 0)
            upgradeHeader = true;
        else if (key.compare("connection", Qt::CaseInsensitive) == 0) {
            for (const QByteArray& option : value.split(','))
                connectionUpgrade =
                    connectionUpgrade || option.trimmed().compare("upgrade", Qt::CaseInsensitive) == 0;
        }
    }
    return upgradeHeader && connectionUpgrade;
}

QByteArray Message(const char* type, const QJsonObject& values) {
    return QJsonDocument(QJsonObject{{QStringLiteral("type"), QString::fromLatin1(type)},
                                     {QStringLiteral("values"), values}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

QByteArray OverlayPageHtml() {
    InitOverlayResources();
    QByteArray page = ReadResource(QStringLiteral(":/overlay/overlay.html"));
    page.replace("/*@OVERLAY_CSS@*/", ReadResource(QStringLiteral(":/overlay/overlay.css")));
    page.replace("/*@OVERLAY_JS@*/", ReadResource(QStringLiteral(":/overlay/overlay.js")));
    return page;
}

// Answers the plain HTTP requests; WebSocket upgrades go to the server's own handler. Tells the
// listener of every answer, so that it can restart the request limits and knows who is trusted.
class TOverlayHttpFrontEnd : public QAbstractHttpServer {
public:
    TOverlayHttpFrontEnd(TOverlayPublisher& publisher, const TOverlayAccessRule& access,
                         TOverlayListener& listener)
        : Publisher(publisher), Access(access), Listener(listener), Page(OverlayPageHtml()) {}

protected:
    // For an upgrade, returning true lets the base class upgrade the connection and returning
    // false declines it and closes the connection once the answer is out. Any other request is
    // answered here and true returned.
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        const bool allowed = CheckOverlayAccess(Access, request.url(), HeaderValue(request, "host")) ==
                             TOverlayAccess::Allowed;
        const bool upgrade = AsksForUpgrade(request);
        const QByteArray path = request.url().path().toUtf8();
        Listener.RequestAnswered(socket, allowed);
        if (upgrade && allowed && path == PathWebSocket &&
            HeaderValue(request, "upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
            Listener.BecameWebSocket(socket);
            return true;
        }
        QHttpServerResponder responder = makeResponder(request, socket);
        const bool get = request.method() == QHttpServerRequest::Method::Get;
        if (!allowed)
            Answer(responder, "forbidden\n", QHttpServerResponder::StatusCode::Forbidden);
        else if (upgrade)
            NotFound(responder);
        else if (path == PathWebSocket) // the WebSocket's address without a whole handshake
            Answer(responder, "bad request\n", QHttpServerResponder::StatusCode::BadRequest);
        else if (get && path == PathPage)
            Answer(responder, Page, "text/html; charset=utf-8", QHttpServerResponder::StatusCode::Ok);
        else if (get && path == PathState)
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
        Answer(responder, "not found\n", QHttpServerResponder::StatusCode::NotFound);
    }

    static void Answer(QHttpServerResponder& responder, const QByteArray& text,
                       QHttpServerResponder::StatusCode status) {
        Answer(responder, text, "text/plain; charset=utf-8", status);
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
    TOverlayListener& Listener;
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
    auto listener = std::make_unique<TOverlayListener>(Limits);
    if (!listener->listen(address, port))
        return listener->errorString();
    Access.Token = token;
    Access.LoopbackHostOnly = address.isLoopback();
    Access.Port = listener->serverPort();
    ListeningPort = listener->serverPort();
    FrontEnd = std::make_unique<TOverlayHttpFrontEnd>(Publisher, Access, *listener);
    connect(FrontEnd.get(), &QAbstractHttpServer::newWebSocketConnection, this,
            [this] { AcceptWebSockets(); });
    listener->setParent(FrontEnd.get());
    FrontEnd->bind(listener.release());
    return {};
}

void TOverlayServer::Stop() {
    PushTimer->stop();
    // The clients first: their sockets came from the listener the front end owns. The list is
    // emptied before they go, since a client that closes calls back into DropClient.
    std::vector<std::unique_ptr<QWebSocket>> closing = std::exchange(Clients, {});
    closing.clear();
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
