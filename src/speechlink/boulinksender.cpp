#include "speechlink/boulinksender.h"

#include <QTcpSocket>

TBouLinkSender::TBouLinkSender(QObject* parent) : QObject(parent) {
    Timeout.setSingleShot(true);
    connect(&Timeout, &QTimer::timeout, this, &TBouLinkSender::OnTimeout);
}

TBouLinkSender::~TBouLinkSender() {
    if (Socket)
        Socket->abort();
}

bool TBouLinkSender::Send(const QString& host, quint16 port, const QByteArray& bytes) {
    if (Busy())
        return false;
    Phase = TPhase::Connecting;
    Pending = bytes;
    WrittenBytes = 0;
    // One connection per message: the previous socket is closed already and goes with its own
    // deleteLater.
    Socket = new QTcpSocket(this);
    connect(Socket, &QTcpSocket::connected, this, &TBouLinkSender::OnConnected);
    connect(Socket, &QTcpSocket::bytesWritten, this, &TBouLinkSender::OnBytesWritten);
    connect(Socket, &QTcpSocket::errorOccurred, this, &TBouLinkSender::OnError);
    Timeout.start(ConnectTimeoutMs);
    Socket->connectToHost(host.trimmed(), port);
    return true;
}

void TBouLinkSender::OnConnected() {
    if (Phase != TPhase::Connecting || !Socket)
        return;
    Phase = TPhase::Writing;
    Timeout.start(WriteTimeoutMs);
    if (Socket->write(Pending) != Pending.size())
        Finish(TBouLinkSendResult::WriteFailed, Socket->errorString());
}

// Done once the system has taken every byte: a receiver that reads late (or never) does not
// hold the program up, the socket buffers keep a short message.
void TBouLinkSender::OnBytesWritten(qint64 count) {
    if (Phase != TPhase::Writing)
        return;
    WrittenBytes += count;
    if (WrittenBytes >= Pending.size())
        Finish(TBouLinkSendResult::Sent, QString());
}

void TBouLinkSender::OnError() {
    if (!Socket)
        return;
    if (Phase == TPhase::Connecting)
        Finish(TBouLinkSendResult::ConnectFailed, Socket->errorString());
    else if (Phase == TPhase::Writing)
        Finish(TBouLinkSendResult::WriteFailed, Socket->errorString());
}

void TBouLinkSender::OnTimeout() {
    if (Phase == TPhase::Connecting)
        Finish(TBouLinkSendResult::ConnectFailed, QStringLiteral("connection timed out"));
    else if (Phase == TPhase::Writing)
        Finish(TBouLinkSendResult::WriteFailed, QStringLiteral("write timed out"));
}

void TBouLinkSender::Finish(TBouLinkSendResult result, const QString& errorText) {
    Phase = TPhase::Finishing;
    Timeout.stop();
    if (Socket) {
        QTcpSocket* socket = Socket;
        Socket = nullptr;
        socket->disconnect(this);
        if (result == TBouLinkSendResult::Sent)
            socket->disconnectFromHost();
        else
            socket->abort();
        socket->deleteLater();
    }
    Pending.clear();
    // Told from the event loop rather than from inside the socket's own signal, so that a
    // receiver may start the next send at once.
    QMetaObject::invokeMethod(
        this,
        [this, result, errorText] {
            Phase = TPhase::Idle;
            emit Finished(result, errorText);
        },
        Qt::QueuedConnection);
}
