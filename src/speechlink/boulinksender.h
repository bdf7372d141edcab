#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QTcpSocket;

enum class TBouLinkSendResult { Sent, ConnectFailed, WriteFailed };

// Sends one message on a new TCP connection without ever waiting: connecting (host names are
// looked up too) and writing run on the event loop, each bounded by its own timeout. Only one
// send runs at a time. The result comes through Finished, always after Send has returned.
class TBouLinkSender : public QObject {
    Q_OBJECT
public:
    static constexpr int ConnectTimeoutMs = 1000;
    static constexpr int WriteTimeoutMs = 1000;

    explicit TBouLinkSender(QObject* parent = nullptr);
    ~TBouLinkSender() override;

    // Starts sending bytes to host:port; false (and nothing started) while a send runs.
    bool Send(const QString& host, quint16 port, const QByteArray& bytes);
    bool Busy() const { return Phase != TPhase::Idle; }

signals:
    // errorText is empty when the message was sent.
    void Finished(TBouLinkSendResult result, const QString& errorText);

private:
    enum class TPhase { Idle, Connecting, Writing, Finishing };

    void OnConnected();
    void OnBytesWritten(qint64 count);
    void OnError();
    void OnTimeout();
    void Finish(TBouLinkSendResult result, const QString& errorText);

    TPhase Phase = TPhase::Idle;
    QPointer<QTcpSocket> Socket;
    QTimer Timeout;
    QByteArray Pending;
    qint64 WrittenBytes = 0;
};
