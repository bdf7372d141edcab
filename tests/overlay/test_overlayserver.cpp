/*
 * Exercises the overlay HTTP and WebSocket server end to end over real loopback sockets. It covers
 * the state JSON compared with the replay report, the served page, pushes to WebSocket clients
 * after a game, the access token when listening on the network, connection limits, per-request
 * size and time limits, idle timeouts, port conflicts and stopping. The fixture builds a publisher
 * on the capture engine and a server on that publisher; tests either start that server or build
 * their own with custom TLimits. Clients run in the test's own event loop, so QTest waits are what
 * let the server handle its events.
 */
#include "captureenginetest.h"
#include "overlaytestsupport.h"
#include "randomsession.h"

#include "cli/clidatalog.h"
#include "overlay/overlaypublisher.h"
#include "overlay/overlayserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Passed to Start for network listening; a request is then served only when its query carries
// token= with this value.
const QByteArray Token = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

class OverlayServerTest : public CaptureEngineTest {
protected:
    // Port 0 lets the system pick a free port, read back through Server.Port(); Start returns an
    // empty string on success, so any error text fails here.
    void StartLoopback() { ASSERT_EQ(Server.Start(QHostAddress::LocalHost, 0, {}), QString()); }
    // Listening on every IPv4 address with Token makes the server demand the token; the test
    // clients still reach it through 127.0.0.1.
    void StartNetwork() { ASSERT_EQ(Server.Start(QHostAddress::AnyIPv4, 0, Token), QString()); }

    // Builds the URL from the running server's port, so it is only meaningful after a start, and
    // after a restart it follows the new port.
    QUrl Url(const QString& path, const QString& query = {}) const {
        QUrl url(QStringLiteral("http://127.0.0.1:%1%2").arg(Server.Port()).arg(path));
        url.setQuery(query);
        return url;
    }

    // A WebSocket client that keeps every text message it receives.
    struct TWsClient {
        // Messages are parsed into JSON objects as they arrive, so tests index them by position.
        QWebSocket Socket;
        std::vector<QJsonObject> Messages;
        bool Closed = false;
        // Socket errors count as a close, so a refused handshake ends WaitForMessages at once
        // instead of after its five seconds.
        explicit TWsClient(const QUrl& url) {
            QObject::connect(&Socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
                Messages.push_back(QJsonDocument::fromJson(text.toUtf8()).object());
            });
            QObject::connect(&Socket, &QWebSocket::disconnected, [this] { Closed = true; });
            // qOverload picks the error signal out of the overloads that share its name.
            QObject::connect(&Socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                             [this] { Closed = true; });
            Socket.open(url);
        }
        // True only when count messages have arrived; a close or the five-second limit ends the
        // wait early, and the result is then false if fewer came.
        bool WaitForMessages(std::size_t count) {
            return QTest::qWaitFor([&] { return Messages.size() >= count || Closed; }, 5000) &&
                   Messages.size() >= count;
        }
    };

    // A client on a plain TCP connection, for requests no HTTP library would send.
    struct TRawClient {
        QTcpSocket Socket;
        QByteArray Received;
        bool Closed = false;
        // Everything the server sends is appended in order, so Status and the tests can search the
        // whole reply.
        explicit TRawClient(quint16 port) {
            QObject::connect(&Socket, &QTcpSocket::readyRead, [this] { Received += Socket.readAll(); });
            QObject::connect(&Socket, &QTcpSocket::disconnected, [this] { Closed = true; });
            Socket.connectToHost(QHostAddress::LocalHost, port);
        }
        // Waits up to two seconds for the connection to be established.
        bool Connected() { return Socket.waitForConnected(2000); }
        bool WaitClosed(int ms) {
            return QTest::qWaitFor([&] { return Closed; }, ms);
        }
        // The status of the first answer; 0 when none came within three seconds.
        int Status() {
            // Waits for the blank line that ends the first header block, or for a close; if
            // neither comes within three seconds the status is 0.
            if (!QTest::qWaitFor([&] { return Received.contains("\r\n\r\n") || Closed; }, 3000))
                return 0;
            // Reads the three digits after the status line prefix, e.g. "HTTP/1.1 404 Not Found"
            // gives 404; a reply that does not start with that prefix gives 0.
            return Received.startsWith("HTTP/1.1 ") ? Received.mid(9, 3).toInt() : 0;
        }
    };

    // Leaves out the blank line that ends the headers, so callers can add headers or leave the
    // request unfinished on purpose.
    static QByteArray RequestHead(const QByteArray& path, quint16 port) {
        return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
    }

    // Declared before Server so it exists when Server is constructed from it and is destroyed
    // after Server.
    TOverlayPublisher Publisher{Engine};
    TOverlayServer Server{Publisher};
};

TEST_F(OverlayServerTest, StateOfAReplayedSessionEqualsTheEngineValues) {
    // A fixed seed makes the random machine config and the session the same on every run.
    constexpr std::uint32_t Seed = 23;
    UseConfig(MakeRandomMachineConfig(Seed));
    Run(MakeRandomSession(Seed, 400).Stream);
    // Without bonuses in the session, the bonus values compared below would tell nothing.
    ASSERT_GT(Engine.Logs().BonusLogDataCount, 2) << "the session should hold bonuses";
    StartLoopback();

    const THttpAnswer answer = HttpGet(Url(QStringLiteral("/api/state")));
    ASSERT_EQ(answer.Status, 200);
    EXPECT_EQ(answer.ContentType, "application/json");
    const QJsonObject state = QJsonDocument::fromJson(answer.Body).object();
    const QJsonObject report = CaptureReportJson(Engine, TCaptureReportRows::Without);

    // Every value named as in the replay report equals the report's.
    for (const char* key : {"GamesCount", "CoinsCount", "BonusCount", "BonusRatios", "CombinedRatios",
                            "PayoutRatio", "NowBonusFlag", "GamesLogDataCount"})
        EXPECT_TRUE(state.contains(QLatin1String(key)) && report.contains(QLatin1String(key))) << key;
    // The result must be at least 17, so the comparison has to cover many values, not only the few
    // keys checked above.
    EXPECT_GE(ExpectSameValues(state, report), 17);

    const TCoinsValue_New_c1& coins = Engine.Values().CoinsValue;
    // The overlay's difference is coins out minus coins in, so it is negative while the machine
    // has taken more than it paid out.
    EXPECT_EQ(state[QStringLiteral("CoinDifference")].toInt(), coins.TotalCoinOut - coins.TotalCoinIn);
    EXPECT_EQ(state[QStringLiteral("MachineName")].toString(), Engine.DataCaptureMachineConfig().MachineName);
    const QJsonArray chartGames = state[QStringLiteral("CoinChart")][QStringLiteral("Games")].toArray();
    ASSERT_FALSE(chartGames.isEmpty());
    // The chart's last point must be the last finished row, GamesLogDataCount - 1, because chart
    // points are row numbers and row 0 is no game.
    EXPECT_EQ(chartGames.last().toInt(), Engine.Logs().GamesLogDataCount - 1);
}

TEST_F(OverlayServerTest, AWebSocketClientGetsTheStateThenAnUpdateAfterAGame) {
    StartLoopback();
    // No game has been played yet, so the first message must be the full state with a game count
    // of 0.
    TWsClient client(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(Server.Port())));
    ASSERT_TRUE(client.WaitForMessages(1));
    EXPECT_EQ(client.Messages[0][QStringLiteral("type")].toString(), QStringLiteral("state"));
    EXPECT_EQ(client
                  .Messages[0][QStringLiteral("values")][QStringLiteral("GamesCount")]
                           [QStringLiteral("Total_AllStartGames")]
                  .toInt(),
              0);

    TPinStreamBuilder stream;
    // One game with 3 coins in and 8 paid out gives the difference of 5 checked below.
    PlayGame(stream, 3, 8, 3000).Idle(500);
    Run(stream);
    ASSERT_TRUE(client.WaitForMessages(2));
    const QJsonObject update = client.Messages[1];
    EXPECT_EQ(update[QStringLiteral("type")].toString(), QStringLiteral("changes"));
    const QJsonObject values = update[QStringLiteral("values")].toObject();
    EXPECT_EQ(values[QStringLiteral("GamesCount")][QStringLiteral("Total_AllStartGames")].toInt(), 1);
    EXPECT_EQ(values[QStringLiteral("CoinDifference")].toInt(), 5);
    EXPECT_FALSE(values.contains(QStringLiteral("Captions"))); // only what changed

    // Nothing changes: nothing more is pushed.
    QTest::qWait(300);
    // 300 ms with no change in the engine must bring no third message.
    EXPECT_EQ(client.Messages.size(), 2U);
}

TEST_F(OverlayServerTest, OnTheNetworkEveryRequestNeedsTheToken) {
    StartNetwork();
    const QString withToken = QStringLiteral("token=") + QString::fromLatin1(Token);
    // A token of the right form that is not Token must be refused just like a missing one.
    const QString wrongToken = QStringLiteral("token=0f1e2d3c4b5a69788796a5b4c3d2e1f1");
    // Each case pairs a path and query with the status it must get.
    struct TCase {
        QString Path;
        QString Query;
        int Status;
    };
    // Without a valid token every path gets 403, even one that does not exist, so a refused client
    // cannot tell which paths exist; with it, known paths answer 200 and others 404.
    for (const TCase& c :
         {TCase{QStringLiteral("/"), {}, 403}, TCase{QStringLiteral("/api/state"), {}, 403},
          TCase{QStringLiteral("/api/state"), wrongToken, 403}, TCase{QStringLiteral("/nothing"), {}, 403},
          TCase{QStringLiteral("/"), withToken, 200}, TCase{QStringLiteral("/api/state"), withToken, 200},
          TCase{QStringLiteral("/nothing"), withToken, 404}}) {
        const THttpAnswer answer = HttpGet(Url(c.Path, c.Query));
        EXPECT_EQ(answer.Status, c.Status) << c.Path.toStdString() << "?" << c.Query.toStdString();
        if (answer.Status == 403) {
            // A refusal must carry none of the state.
            EXPECT_FALSE(answer.Body.contains("GamesCount"));
        }
    }

    // A WebSocket without the token must be closed before any message, and the refused handshake's
    // error text must name 403.
    TWsClient refused(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(Server.Port())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return refused.Closed; }, 5000));
    EXPECT_TRUE(refused.Messages.empty());
    EXPECT_TRUE(refused.Socket.errorString().contains(QStringLiteral("403")))
        << refused.Socket.errorString().toStdString();

    // The same address with the token in its query is admitted and gets the first state message.
    TWsClient admitted(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?%2").arg(Server.Port()).arg(withToken)));
    EXPECT_TRUE(admitted.WaitForMessages(1));
}

TEST_F(OverlayServerTest, ThePageIsOurOwnAndOtherRequestsGetNotFound) {
    StartLoopback();
    const THttpAnswer page = HttpGet(Url(QStringLiteral("/")));
    ASSERT_EQ(page.Status, 200);
    EXPECT_TRUE(page.ContentType.startsWith("text/html"));
    // The page must hold its script and style inline.
    EXPECT_TRUE(page.Body.contains("new WebSocket"));           // the script is inside
    EXPECT_TRUE(page.Body.contains("background: transparent")); // and the style
    EXPECT_FALSE(page.Body.contains("@OVERLAY_"));
    // No script or style may come from an http address, so the page loads nothing from elsewhere.
    EXPECT_FALSE(page.Body.contains("src=\"http"));
    EXPECT_FALSE(page.Body.contains("href=\"http"));

    // Paths that only resemble the served ones, including those with an extra segment, must get
    // 404.
    for (const char* path : {"/index.html", "/api", "/api/state/x", "/ws/x", "/overlay.js"})
        EXPECT_EQ(HttpGet(Url(QString::fromLatin1(path))).Status, 404) << path;

    // A WebSocket handshake on any other path is closed without a single message.
    TWsClient elsewhere(QUrl(QStringLiteral("ws://127.0.0.1:%1/other").arg(Server.Port())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return elsewhere.Closed; }, 5000));
    EXPECT_TRUE(elsewhere.Messages.empty());
}

// WebSockets never give way, so with every place held by one a newcomer is closed.
TEST_F(OverlayServerTest, ConnectionsBeyondTheLimitAreClosed) {
    StartLoopback();
    std::vector<std::unique_ptr<TWsClient>> open;
    // Sixteen WebSockets, each confirmed by its first message, are expected to fill every place of
    // the default server.
    for (int i = 0; i < 16; ++i) {
        open.push_back(
            std::make_unique<TWsClient>(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(Server.Port()))));
        ASSERT_TRUE(open.back()->WaitForMessages(1));
    }
    // A raw connection beyond them must be closed within three seconds while every WebSocket stays
    // open.
    TRawClient extra(Server.Port());
    ASSERT_TRUE(extra.Connected());
    EXPECT_TRUE(extra.WaitClosed(3000));
    for (const auto& client : open)
        EXPECT_FALSE(client->Closed);

    // One goes, and a new one is served.
    open.front()->Socket.close();
    // Gives the server time to see the close and free the place before the next request.
    QTest::qWait(200);
    EXPECT_EQ(HttpGet(Url(QStringLiteral("/api/state"))).Status, 200);
}

// Slow or silent connections cannot keep out a client that sends its request at once: the oldest
// of those that have not completed a request makes room, and WebSockets keep their places.
TEST_F(OverlayServerTest, AClientWithAWholeRequestIsServedWhileOthersHoldEveryPlace) {
    // Long idle and request limits leave the incomplete-connection limit as the only thing that
    // can close the holders within the test.
    TOverlayServer::TLimits limits;
    limits.IdleTimeoutMs = 60000;
    limits.RequestDeadlineMs = 60000;
    // Each crowd names how many WebSockets and how many raw holders take places, and what each
    // holder sends before going quiet.
    struct TCrowd {
        const char* Name;
        int WebSockets;
        int Holders;
        QByteArray Sent; // by each holder
    };
    // Holders send nothing, one byte, or a request line without the end of its headers; in the
    // third crowd four WebSockets take places too, so the 16 places are mixed.
    for (const TCrowd& crowd : {TCrowd{"silent connections", 0, 16, {}}, TCrowd{"one byte each", 0, 16, "G"},
                                TCrowd{"WebSockets and slow clients", 4, 12, "GET / HTTP/1.1\r\n"}}) {
        SCOPED_TRACE(crowd.Name);
        // A fresh server per crowd starts without connections left from the crowd before.
        TOverlayServer server(Publisher, limits);
        ASSERT_EQ(server.Start(QHostAddress::LocalHost, 0, {}), QString());
        std::vector<std::unique_ptr<TWsClient>> watchers;
        for (int i = 0; i < crowd.WebSockets; ++i) {
            watchers.push_back(
                std::make_unique<TWsClient>(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.Port()))));
            ASSERT_TRUE(watchers.back()->WaitForMessages(1));
        }
        std::vector<std::unique_ptr<TRawClient>> holders;
        for (int i = 0; i < crowd.Holders; ++i) {
            holders.push_back(std::make_unique<TRawClient>(server.Port()));
            ASSERT_TRUE(holders.back()->Connected());
            holders.back()->Socket.write(crowd.Sent);
        }
        // Lets the server accept every holder before the measured requests arrive.
        QTest::qWait(200);

        const QUrl url(QStringLiteral("http://127.0.0.1:%1/api/state").arg(server.Port()));
        // Two requests in a row must both be served, so room must be made for each of them.
        EXPECT_EQ(HttpGet(url).Status, 200);
        EXPECT_EQ(HttpGet(url).Status, 200);
        for (const auto& watcher : watchers)
            EXPECT_FALSE(watcher->Closed);
        // Counts holders the server has not closed yet.
        const auto stillOpen = [&] {
            return std::count_if(holders.begin(), holders.end(), [](const auto& h) { return !h->Closed; });
        };
        // After making room, at most MaxIncompleteConnections holders may remain open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return stillOpen() <= limits.MaxIncompleteConnections; }, 2000))
            << stillOpen();
    }
}

// Many newcomers at the same moment do not push out a client whose whole request has already
// arrived but is not read yet: room is made only after it is.
TEST_F(OverlayServerTest, AClientWhoseRequestIsOnItsWayOutlastsNewcomersArrivingWithIt) {
    // Long idle and request limits leave only the incomplete-connection limit to close anyone.
    TOverlayServer::TLimits limits;
    limits.IdleTimeoutMs = 60000;
    limits.RequestDeadlineMs = 60000;
    TOverlayServer server(Publisher, limits);
    ASSERT_EQ(server.Start(QHostAddress::LocalHost, 0, {}), QString());
    std::vector<std::unique_ptr<TRawClient>> others;
    // Each newcomer sends one byte, so it counts as a connection that has not completed a request.
    const auto connectOthers = [&](int count) {
        for (int i = 0; i < count; ++i) {
            others.push_back(std::make_unique<TRawClient>(server.Port()));
            ASSERT_TRUE(others.back()->Connected());
            others.back()->Socket.write("G");
        }
    };
    // Fills exactly the incomplete-connection limit before the client arrives.
    connectOthers(limits.MaxIncompleteConnections);
    QTest::qWait(200);

    // No event is handled until the answer is awaited: the server takes all of these at once.
    TRawClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    // A whole request, ended by the blank line.
    client.Socket.write(RequestHead("/api/state", server.Port()) + "\r\n");
    // Making sure the request has left the client before the newcomers connect puts it ahead of
    // all 20 of them.
    ASSERT_TRUE(client.Socket.waitForBytesWritten(2000));
    connectOthers(20);

    // The whole request must be answered although 20 newcomers arrived in the same batch.
    EXPECT_EQ(client.Status(), 200);
    const auto stillOpen = [&] {
        return std::count_if(others.begin(), others.end(), [](const auto& o) { return !o->Closed; });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return stillOpen() <= limits.MaxIncompleteConnections; }, 2000))
        << stillOpen();
}

TEST_F(OverlayServerTest, AnOversizedRequestIsDropped) {
    StartLoopback();
    QTcpSocket client;
    QSignalSpy closed(&client, &QTcpSocket::disconnected);
    client.connectToHost(QHostAddress::LocalHost, Server.Port());
    ASSERT_TRUE(client.waitForConnected(2000));
    // The header is never ended, and the 64 KiB of padding is expected to pass the default size
    // limit, so the server must close without answering.
    client.write("GET /api/state HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: ");
    client.write(QByteArray(64 * 1024, 'a'));
    EXPECT_TRUE(closed.wait(3000));
    EXPECT_FALSE(client.readAll().contains("GamesCount"));
}

// Each case can be closed only by the limit that is short in it: the idle time is long and
// every piece of the request restarts nothing.
TEST_F(OverlayServerTest, ARequestThatGrowsOrDragsOnIsClosedHoweverItIsPaced) {
    struct TCase {
        const char* Name;
        qint64 MaxRequestBytes;
        int RequestDeadlineMs;
        int PieceBytes; // sent every 20 ms after the start of the request; 0: nothing more
    };
    // The first case sends 256 bytes every 20 ms and passes 4096 bytes after 16 pieces, about 320
    // ms, far within its 60 s deadline; the other two stay far below 64 KiB and can only hit the
    // 400 ms deadline.
    for (const TCase& c : {TCase{"a header dripped past the size", 4096, 60000, 256},
                           TCase{"a byte at a time past the deadline", 64 * 1024, 400, 1},
                           TCase{"half a request, then silence", 64 * 1024, 400, 0}}) {
        SCOPED_TRACE(c.Name);
        TOverlayServer::TLimits limits;
        limits.MaxRequestBytes = c.MaxRequestBytes;
        limits.RequestDeadlineMs = c.RequestDeadlineMs;
        limits.IdleTimeoutMs = 60000;
        TOverlayServer server(Publisher, limits);
        ASSERT_EQ(server.Start(QHostAddress::LocalHost, 0, {}), QString());
        TRawClient client(server.Port());
        ASSERT_TRUE(client.Connected());
        // The request is left open inside a header value, so every piece extends that one header.
        client.Socket.write(RequestHead("/api/state", server.Port()) + "X-Padding: ");
        QTimer drip;
        QObject::connect(&drip, &QTimer::timeout, [&] {
            // Stops sending once the server has closed the connection.
            if (c.PieceBytes > 0 && !client.Closed)
                client.Socket.write(QByteArray(c.PieceBytes, 'a'));
        });
        drip.start(20);
        // Five seconds is far below the 60 s idle time, so the close must come from the case's own
        // limit.
        EXPECT_TRUE(client.WaitClosed(5000));
        EXPECT_FALSE(client.Received.contains("GamesCount"));
    }
}

// The limits are per request: a client that keeps its connection and asks again and again is
// served for longer than one deadline and more than one request's bytes.
TEST_F(OverlayServerTest, EachRequestOnAKeptConnectionGetsItsOwnDeadlineAndSize) {
    // Each request is roughly 360 bytes and answered quickly, but eight of them total nearly 2900
    // bytes and, with the pauses, over 800 ms, well past one request's 1024 bytes and 300 ms.
    TOverlayServer::TLimits limits;
    limits.MaxRequestBytes = 1024;
    limits.RequestDeadlineMs = 300;
    limits.IdleTimeoutMs = 60000;
    TOverlayServer server(Publisher, limits);
    ASSERT_EQ(server.Start(QHostAddress::LocalHost, 0, {}), QString());
    TRawClient client(server.Port());
    ASSERT_TRUE(client.Connected());
    const QByteArray request =
        RequestHead("/api/state", server.Port()) + "X-Padding: " + QByteArray(300, 'a') + "\r\n\r\n";
    constexpr int Requests = 8;
    for (int i = 1; i <= Requests; ++i) {
        client.Socket.write(request);
        // Waits for exactly one more 200 than before, or for a close, which the next line turns
        // into a failure.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return client.Received.count("HTTP/1.1 200") == i || client.Closed; }, 3000));
        ASSERT_FALSE(client.Closed) << "request " << i;
        // The pauses make the connection outlive one 300 ms deadline within the first few
        // requests.
        QTest::qWait(100);
    }
}

// The WebSocket's address answers a request that is not a whole handshake with 400; an Upgrade
// header without "Connection: Upgrade" changes nothing elsewhere. Every request gets one answer.
TEST_F(OverlayServerTest, TheWebSocketAddressWithoutAWholeHandshakeIsABadRequest) {
    StartLoopback();
    struct TCase {
        QByteArray Path;
        QByteArray Headers;
        int Status;
    };
    // On /ws a bare Upgrade header, one with Connection: keep-alive, or none must give 400, while
    // other paths answer as they would without the header.
    for (const TCase& c :
         {TCase{"/ws", "Upgrade: websocket\r\n", 400},
          TCase{"/ws", "Upgrade: websocket\r\nConnection: keep-alive\r\n", 400}, TCase{"/ws", {}, 400},
          TCase{"/api/state", "Upgrade: websocket\r\n", 200}, TCase{"/", "Upgrade: websocket\r\n", 200},
          TCase{"/nothing", "Upgrade: websocket\r\n", 404}}) {
        SCOPED_TRACE((c.Path + " " + c.Headers).toStdString());
        TRawClient client(Server.Port());
        ASSERT_TRUE(client.Connected());
        // The blank line ends each request, so the server has a whole request to answer.
        client.Socket.write(RequestHead(c.Path, Server.Port()) + c.Headers + "\r\n");
        EXPECT_EQ(client.Status(), c.Status);
        // Waiting past the first answer catches any second answer to the same request.
        QTest::qWait(150);
        EXPECT_EQ(client.Received.count("HTTP/1.1 "), 1);
    }
}

TEST_F(OverlayServerTest, SilentHttpConnectionsAreClosedButWebSocketsStay) {
    TOverlayServer::TLimits limits;
    // A one-second idle limit closes the silent connection quickly; the other limits stay at their
    // defaults.
    limits.IdleTimeoutMs = 1000;
    TOverlayServer server(Publisher, limits);
    ASSERT_EQ(server.Start(QHostAddress::LocalHost, 0, {}), QString());
    TWsClient watcher(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.Port())));
    ASSERT_TRUE(watcher.WaitForMessages(1));
    // Connects and sends nothing at all.
    QTcpSocket silent;
    QSignalSpy closed(&silent, &QTcpSocket::disconnected);
    silent.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(silent.waitForConnected(2000));

    // The silent HTTP connection must be closed while the WebSocket, just as quiet on the client
    // side, stays open and still gets the next update.
    EXPECT_TRUE(closed.wait(5000));
    EXPECT_FALSE(watcher.Closed);
    TPinStreamBuilder stream;
    PlayGame(stream, 3, 0, 3000).Idle(500);
    Run(stream);
    EXPECT_TRUE(watcher.WaitForMessages(2));
}

TEST_F(OverlayServerTest, APortInUseIsReportedAndTheServerStaysOff) {
    StartLoopback();
    TOverlayServer second(Publisher);
    // Binding the port the fixture's server holds must fail with an error text and leave this
    // server not listening.
    const QString error = second.Start(QHostAddress::LocalHost, Server.Port(), {});
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(second.IsListening());
    // The first goes on answering.
    EXPECT_EQ(HttpGet(Url(QStringLiteral("/api/state"))).Status, 200);
}

// Every client goes with the server; one left out while the list is emptied would also leak
// (LeakSanitizer reports it at the end of the run).
TEST_F(OverlayServerTest, StoppingClosesEveryWebSocketClient) {
    // Each count runs on the fixture's server, which is started again after each stop.
    for (const int count : {1, 2, 3, 5}) {
        SCOPED_TRACE(count);
        StartLoopback();
        std::vector<std::unique_ptr<TWsClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(
                std::make_unique<TWsClient>(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(Server.Port()))));
            ASSERT_TRUE(clients.back()->WaitForMessages(1));
        }
        // The server must count every client before the stop and none after it.
        ASSERT_EQ(Server.WebSocketClientCount(), count);
        Server.Stop();
        EXPECT_EQ(Server.WebSocketClientCount(), 0);
        for (const auto& client : clients)
            EXPECT_TRUE(QTest::qWaitFor([&] { return client->Closed; }, 5000));
    }
}

TEST_F(OverlayServerTest, AStoppedServerRefusesAndCanStartAgain) {
    StartLoopback();
    TWsClient client(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(Server.Port())));
    ASSERT_TRUE(client.WaitForMessages(1));
    Server.Stop();
    // Stopping must close the client's connection, not only stop listening.
    EXPECT_TRUE(QTest::qWaitFor([&] { return client.Closed; }, 5000));
    EXPECT_FALSE(Server.IsListening());
    // A new start picks a new system-chosen port, which Url reads, and must serve requests again.
    StartLoopback();
    EXPECT_EQ(HttpGet(Url(QStringLiteral("/api/state"))).Status, 200);
}

} // namespace
