#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <memory>
#include <vector>

class QTcpSocket;

// A stand-in for the speech program on 127.0.0.1: accepts connections and keeps the bytes of
// each one once its sender has closed it.
class TSpeechListener : public QObject {
public:
    TSpeechListener();
    quint16 Port() const { return Server.serverPort(); }
    // The bytes of every connection closed by its sender, in order.
    const QList<QByteArray>& Messages() const { return Closed; }

private:
    QTcpServer Server;
    QList<QByteArray> Closed;
};

// A loopback port whose listener never accepts and whose backlog is full, so that a new
// connection never completes. Holds its sockets until it goes.
class TFullBacklogListener {
public:
    TFullBacklogListener();
    ~TFullBacklogListener();
    TFullBacklogListener(const TFullBacklogListener&) = delete;
    TFullBacklogListener& operator=(const TFullBacklogListener&) = delete;

    quint16 Port() const { return ListenPort; }
    // False when the backlog could not be filled on this system.
    bool Full() const { return BacklogFull; }

private:
    int ListenFd = -1;
    quint16 ListenPort = 0;
    bool BacklogFull = false;
    std::vector<int> Fillers;
};

// A loopback port that accepts connections (in the kernel) but never reads from them.
class TSilentListener {
public:
    TSilentListener();
    ~TSilentListener();
    TSilentListener(const TSilentListener&) = delete;
    TSilentListener& operator=(const TSilentListener&) = delete;
    quint16 Port() const { return ListenPort; }

private:
    int ListenFd = -1;
    quint16 ListenPort = 0;
};

// A loopback port on which nothing listens (it was bound and closed again).
quint16 UnusedLoopbackPort();
