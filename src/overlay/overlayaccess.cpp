/*
 * Decides whether an overlay request may be served. CheckOverlayAccess checks the Host header
 * against the loopback names, then a browser's Origin against that Host, then the token query
 * item, and forbids the request at the first check that fails.
 */
#include "overlay/overlayaccess.h"

#include <QUrlQuery>

bool OverlayTokensEqual(const QByteArray& given, const QByteArray& expected) {
    // A length mismatch is recorded here rather than returned early, so the loop still runs over
    // the whole expected token. For example, with expected "ab" and given "a", both iterations run
    // and the result is non-zero.
    unsigned difference = given.size() == expected.size() ? 0U : 1U;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Past the end of a shorter given token, '\0' is compared instead, so the index stays in
        // range.
        const char g = i < given.size() ? given[i] : '\0';
        difference |= static_cast<unsigned char>(g ^ expected[i]);
    }
    return difference == 0;
}

namespace {

bool IsLoopbackHost(const QByteArray& host, std::uint16_t port) {
    // The Host header must be one of the three names followed by exactly this port, compared
    // case-insensitively. With Port 8080, "LOCALHOST:8080" passes, while "localhost" with no port
    // fails.
    const QByteArray suffix = ':' + QByteArray::number(port);
    for (const char* name : {"127.0.0.1", "localhost", "[::1]"}) {
        const QByteArray expected = QByteArray(name) + suffix;
        if (host.compare(expected, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// "http://host:port" of the Origin header against the Host header.
bool IsSameOrigin(const QByteArray& origin, const QByteArray& host) {
    const QUrl url(QString::fromLatin1(origin));
    // Only http origins count; an https origin, or one that QUrl cannot parse, is refused.
    if (!url.isValid() || url.scheme() != QLatin1String("http"))
        return false;
    // QUrl returns an IPv6 host without brackets, so the brackets are put back to match the form a
    // Host header uses.
    const QString hostName = url.host().contains(u':') ? u'[' + url.host() + u']' : url.host();
    const QByteArray authority = (hostName + u':' + QString::number(url.port(80))).toLatin1();
    return authority.compare(host, Qt::CaseInsensitive) == 0 ||
           (url.port() == -1 && hostName.toLatin1().compare(host, Qt::CaseInsensitive) == 0);
}

} // namespace

TOverlayAccess CheckOverlayAccess(const TOverlayAccessRule& rule, const QUrl& url, const QByteArray& host,
                                  const QByteArray& origin) {
    if (rule.LoopbackHostOnly && !IsLoopbackHost(host, rule.Port))
        return TOverlayAccess::Forbidden;
    // An empty origin skips this check, leaving only the Host and token checks.
    if (!origin.isEmpty() && !IsSameOrigin(origin, host))
        return TOverlayAccess::Forbidden;
    if (!rule.Token.isEmpty()) {
        // A missing token item gives an empty value, which never equals the non-empty rule token.
        const QByteArray given = QUrlQuery(url).queryItemValue(QStringLiteral("token")).toLatin1();
        if (!OverlayTokensEqual(given, rule.Token))
            return TOverlayAccess::Forbidden;
    }
    return TOverlayAccess::Allowed;
}
