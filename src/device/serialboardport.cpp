/*
 * Drives one serial port at the protocol's 8N1 settings. Handshake() is built on Send() and
 * Read(): it stops any running stream, asks "?", scans the incoming bytes for a hello line and
 * resends the question on a timer until a deadline. The destructor calls Close().
 */
#include "device/serialboardport.h"

#include <QDeadlineTimer>

namespace {
constexpr int WriteWaitMs = 200;
} // namespace

TSerialBoardPort::TSerialBoardPort(const QString& path)
    : PortPath(path), Port(std::make_unique<QSerialPort>()) {
    Port->setPortName(path);
}

TSerialBoardPort::~TSerialBoardPort() {
    Close();
}

TSerialBoardPort::TOpenError TSerialBoardPort::Open() {
    Port->setBaudRate(SerialSampler::BaudRate);
    Port->setDataBits(QSerialPort::Data8);
    Port->setParity(QSerialPort::NoParity);
    Port->setStopBits(QSerialPort::OneStop);
    Port->setFlowControl(QSerialPort::NoFlowControl);
    if (Port->open(QIODevice::ReadWrite))
        return TOpenError::None;
    switch (Port->error()) {
    case QSerialPort::PermissionError:
        // Qt reports a port locked by another program as a permission error too.
        return TOpenError::PermissionDenied;
    default:
        return TOpenError::Failed;
    }
}

std::optional<TSerialBoardHello> TSerialBoardPort::Handshake(const TSerialBoardTiming& timing) {
    if (!Port->isOpen())
        return std::nullopt;
    // This deadline bounds the whole handshake; nextHello only paces the resends of "?" inside it.
    const QDeadlineTimer deadline(timing.HandshakeTimeout);
    QByteArray received;
    bool failed = false;
    // The stop command shares the first write with the question; frames still in flight are passed
    // over by the scan below.
    if (!Send(SerialSampler::StopCommand + SerialSampler::HelloCommand))
        return std::nullopt;
    QDeadlineTimer nextHello(timing.HelloRetry);
    while (!deadline.hasExpired()) {
        received += Read(timing.ReadWait, failed);
        if (failed)
            return std::nullopt;
        // Frames of a stream still running may come first: look for the line itself.
        for (qsizetype start = received.indexOf(SerialSampler::HelloPrefix); start >= 0;
             start = received.indexOf(SerialSampler::HelloPrefix, start + 1)) {
            // Searching from start+1 tries the next prefix when a line does not parse; an
            // unfinished line ends the scan until more bytes come.
            const qsizetype end = received.indexOf('\n', start);
            if (end < 0)
                break;
            if (auto hello = ParseSerialBoardHello(QByteArrayView(received).sliced(start, end - start)))
                return hello;
        }
        if (nextHello.hasExpired()) {
            if (!Send(SerialSampler::HelloCommand))
                return std::nullopt;
            nextHello.setRemainingTime(timing.HelloRetry);
        }
        // Keep what may be the start of the line; drop older noise.
        constexpr qsizetype KeepBytes = 256;
        // With 300 bytes held, the oldest 44 go, keeping the last 256, where a hello line begun
        // but not finished may still complete.
        if (received.size() > KeepBytes)
            received.remove(0, received.size() - KeepBytes);
    }
    return std::nullopt;
}

bool TSerialBoardPort::Send(const QByteArray& command) {
    if (!Port->isOpen() || Port->write(command) != command.size())
        return false;
    // A timed-out wait still counts as success when nothing is left queued to write.
    return Port->waitForBytesWritten(WriteWaitMs) || Port->bytesToWrite() == 0;
}

QByteArray TSerialBoardPort::Read(std::chrono::milliseconds wait, bool& failed) {
    failed = false;
    if (!Port->isOpen()) {
        failed = true;
        return {};
    }
    if (Port->bytesAvailable() == 0)
        Port->waitForReadyRead(static_cast<int>(wait.count()));
    const QByteArray bytes = Port->readAll();
    const QSerialPort::SerialPortError error = Port->error();
    // A timeout is not a failure; another error counts only when nothing arrived, so bytes read
    // before it are still returned.
    if (bytes.isEmpty() && error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
        failed = true;
        return {};
    }
    if (error == QSerialPort::TimeoutError)
        Port->clearError();
    return bytes;
}

void TSerialBoardPort::Close() {
    if (Port && Port->isOpen())
        Port->close();
}

QString TSerialBoardPort::ErrorText() const {
    return Port->errorString();
}
