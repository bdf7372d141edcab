#pragma once

#include "device/serialsamplerprotocol.h"

#include <QSerialPort>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// Waits of the serial board link; tests shorten them.
struct TSerialBoardTiming {
    // How long a board may take to answer "?": an Uno restarts when its port is opened and its
    // boot loader waits a second or more before the firmware runs.
    std::chrono::milliseconds HandshakeTimeout{2500};
    // "?" is sent again this often while no answer has come.
    std::chrono::milliseconds HelloRetry{400};
    // A streaming board sends a frame every few milliseconds; silence this long means it is gone.
    std::chrono::milliseconds StallTimeout{2000};
    // The longest single wait for bytes, so that a stop request is seen quickly.
    std::chrono::milliseconds ReadWait{20};
};

// One serial port that may have a sampler board behind it: opens it at the protocol's settings,
// asks the board who it is and sends the commands. Used by one thread only, the one that made it.
class TSerialBoardPort {
public:
    enum class TOpenError { None, Failed, PermissionDenied };

    explicit TSerialBoardPort(const QString& path);
    ~TSerialBoardPort();

    TSerialBoardPort(const TSerialBoardPort&) = delete;
    TSerialBoardPort& operator=(const TSerialBoardPort&) = delete;

    TOpenError Open();
    // Stops a stream a previous user may have left running, asks "?" (again every HelloRetry)
    // and returns the first answer line that parses; nothing after HandshakeTimeout.
    std::optional<TSerialBoardHello> Handshake(const TSerialBoardTiming& timing);
    // Writes a command and waits until it has left. False when the port failed.
    bool Send(const QByteArray& command);
    // Waits up to `wait` for bytes and returns what has arrived. Empty with `failed` set when the
    // port broke (the board was unplugged).
    QByteArray Read(std::chrono::milliseconds wait, bool& failed);
    void Close();

    QString ErrorText() const;
    const QString& Path() const { return PortPath; }

private:
    QString PortPath;
    std::unique_ptr<QSerialPort> Port;
};
