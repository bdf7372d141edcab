#include "speechlinktestsupport.h"

#include <QTcpSocket>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Returns the listening descriptor and sets port, or returns -1 with port unchanged if any step
// fails.
int LoopbackListenSocket(int backlog, quint16& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    // Binding to port 0 lets the system choose; getsockname then reads back which port it chose.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Starts a connection without waiting; true when it completed within waitMs.
bool ConnectCompletes(int fd, quint16 port, int waitMs) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // A non-blocking connect that succeeds at once counts as completed; otherwise poll waits up to
    // waitMs for the socket to become writable.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
        return true;
    pollfd p{fd, POLLOUT, 0};
    return ::poll(&p, 1, waitMs) == 1;
}

} // namespace

TSpeechListener::TSpeechListener() {
    Server.listen(QHostAddress::LocalHost);
    // Each accepted socket gets one buffer shared by both handlers, so bytes read earlier and
    // bytes left at the disconnect end up in the same message.
    connect(&Server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = Server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket,
                    [socket, buffer] { buffer->append(socket->readAll()); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                // A connection's bytes are recorded only when it closes, in the order the closes
                // arrive.
                Closed.append(*buffer);
                socket->deleteLater();
            });
        }
    });
}

TFullBacklogListener::TFullBacklogListener() {
    // A backlog of 0 keeps the accept queue as short as the system allows.
    ListenFd = LoopbackListenSocket(0, ListenPort);
    if (ListenFd < 0)
        return;
    // The kernel completes a few connections into the accept queue; the first one that stays
    // pending shows the queue is full.
    for (int i = 0; i < 16 && !BacklogFull; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        Fillers.push_back(fd);
        // At most 16 sockets are tried, each given 200 ms; the first that does not complete ends
        // the loop and marks the backlog full.
        BacklogFull = !ConnectCompletes(fd, ListenPort, 200);
    }
}

TFullBacklogListener::~TFullBacklogListener() {
    for (const int fd : Fillers)
        ::close(fd);
    if (ListenFd >= 0)
        ::close(ListenFd);
}

TSilentListener::TSilentListener() {
    ListenFd = LoopbackListenSocket(16, ListenPort);
}

TSilentListener::~TSilentListener() {
    if (ListenFd >= 0)
        ::close(ListenFd);
}

quint16 UnusedLoopbackPort() {
    quint16 port = 0;
    // Only the port is kept; the socket is closed at once, so nothing listens on that port
    // afterwards.
    const int fd = LoopbackListenSocket(1, port);
    ::close(fd);
    return port;
}
