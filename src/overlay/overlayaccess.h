#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>

// Compares an access token in time that depends only on the expected token's length, so that a
// client cannot learn it digit by digit from response times.
bool OverlayTokensEqual(const QByteArray& given, const QByteArray& expected);

// Who may read the overlay.
struct TOverlayAccessRule {
    // Required in the "token" query item of every request; empty: none is asked for.
    QByteArray Token;
    // Set on the loopback address: the Host header must name this computer, so that a web page
    // whose name was made to point at 127.0.0.1 cannot read the counters.
    bool LoopbackHostOnly = true;
    std::uint16_t Port = 0;
};

enum class TOverlayAccess { Allowed, Forbidden };

// Checks one request: its URL (with the query), its Host header and, for a WebSocket, its Origin
// header (empty when the client sent none). A browser page may only connect from the overlay's
// own origin.
TOverlayAccess CheckOverlayAccess(const TOverlayAccessRule& rule, const QUrl& url, const QByteArray& host,
                                  const QByteArray& origin = {});
