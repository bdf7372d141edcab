// The overlay server's request handling, through its public interface: two servers listen on
// 127.0.0.1 (port 0) inside this process, one open as on this computer and one asking for an
// access token. The input is what a client sends: it goes to both over loopback connections while
// the event loop runs, until each server has answered and gone quiet or closed the connection. A
// connection still unanswered after a moment is closed for sending, as a client that gives up
// does. Every "{port}" in the input becomes the server's port, so that a Host header can name it.

#include "fuzzsupport.h"

#include "capture/datacapture.h"
#include "capture/datacaptureclock.h"
#include "core/statushistory.h"
#include "overlay/overlaypublisher.h"
#include "overlay/overlayserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

const QByteArray Token = QByteArrayLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
const QByteArray PortPlaceholder = QByteArrayLiteral("{port}");
// An answer is complete when nothing more has arrived for QuietMs; a client that has no answer
// after AnswerWaitMs stops sending; a run ends after RunLimitMs whatever the server does.
constexpr qint64 QuietMs = 3;
constexpr qint64 AnswerWaitMs = 10;
constexpr qint64 RunLimitMs = 200;

struct TServers {
    Fuzz::TQuietMessages Messages;
    TAppStatus Status;
    TSampleDataCaptureClock Clock{46023.0};
    TDataCapture Engine{Messages, Status};
    TOverlayPublisher Publisher{Engine};
    TOverlayServer Open{Publisher};
    TOverlayServer Guarded{Publisher};

    TServers() {
        Engine.SetClock(&Clock);
        if (!Open.Start(QHostAddress::LocalHost, 0, {}).isEmpty() ||
            !Guarded.Start(QHostAddress::LocalHost, 0, Token).isEmpty())
            Fuzz::Fail("the overlay server does not start");
    }
};

TServers* Servers = nullptr;

// A client connection to one server.
class TClient {
public:
    explicit TClient(quint16 port) : Socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (Socket < 0 || ::connect(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            Fuzz::Fail("cannot connect to the overlay server");
    }
    ~TClient() { ::close(Socket); }
    TClient(const TClient&) = delete;
    TClient& operator=(const TClient&) = delete;

    int Descriptor() const { return Socket; }

    // Sends what the peer takes; a server that closed early refuses the rest.
    void Send(const QByteArray& bytes) {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n =
                ::send(Socket, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent),
                       MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0)
                break;
            sent += n;
        }
    }

    void StopSending() { ::shutdown(Socket, SHUT_WR); }

    // Reads what has arrived.
    void Drain(qint64 nowMs) {
        std::array<char, 16384> buffer{};
        while (!Closed) {
            pollfd ready{Socket, POLLIN, 0};
            if (::poll(&ready, 1, 0) <= 0)
                return;
            const ssize_t n = ::recv(Socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (n <= 0) {
                Closed = true;
            } else {
                AnyAnswer = true;
                LastByteMs = nowMs;
            }
        }
    }

    bool Answered() const { return AnyAnswer; }
    // The server closed the connection, or has answered and gone quiet.
    bool Settled(qint64 nowMs) const { return Closed || (AnyAnswer && nowMs - LastByteMs >= QuietMs); }

private:
    int Socket = -1;
    bool Closed = false;
    bool AnyAnswer = false;
    qint64 LastByteMs = 0;
};

QByteArray WithPort(const QByteArray& input, quint16 port) {
    QByteArray request = input;
    return request.replace(PortPlaceholder, QByteArray::number(port));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::InitQt(argc, argv);
    static TServers servers;
    Servers = &servers;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = Fuzz::Bytes(data, size);
    TClient open(Servers->Open.Port());
    TClient guarded(Servers->Guarded.Port());
    open.Send(WithPort(input, Servers->Open.Port()));
    guarded.Send(WithPort(input, Servers->Guarded.Port()));

    QElapsedTimer clock;
    clock.start();
    bool stoppedSending = false;
    for (qint64 now = 0; now < RunLimitMs; now = clock.elapsed()) {
        QCoreApplication::processEvents();
        open.Drain(now);
        guarded.Drain(now);
        if (open.Settled(now) && guarded.Settled(now))
            break;
        if (!stoppedSending && now >= AnswerWaitMs) {
            for (TClient* client : {&open, &guarded}) {
                if (!client->Answered())
                    client->StopSending();
            }
            stoppedSending = true;
        }
        // Waits a moment for an answer rather than spinning.
        std::array<pollfd, 2> answers{{{open.Descriptor(), POLLIN, 0}, {guarded.Descriptor(), POLLIN, 0}}};
        ::poll(answers.data(), answers.size(), 1);
    }
    return 0;
}
