#include "library/librarylocation.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
const QStringList ServerSchemes{QStringLiteral("postgresql"), QStringLiteral("postgres")};
constexpr int MaxPort = 65535;
} // namespace

QString TLibraryLocation::DisplayName() const {
    if (Kind == TKind::SQLite)
        return FilePath;
    QString text = QStringLiteral("postgresql://%1@%2").arg(User, Host.startsWith(u'/') ? QString() : Host);
    if (Port > 0)
        text += QStringLiteral(":%1").arg(Port);
    text += u'/' + Database;
    if (Host.startsWith(u'/'))
        text += QStringLiteral("?host=") + Host;
    return text;
}

std::optional<TLibraryLocation> TLibraryLocation::Parse(const QString& text, QString* error) {
    auto fail = [&](const QString& reason) -> std::optional<TLibraryLocation> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    const qsizetype schemeEnd = text.indexOf(QStringLiteral("://"));
    // The scheme is compared in lower case. Text with no "://", or with any other scheme, is kept
    // as an SQLite path exactly as given. Only empty text fails here.
    if (schemeEnd < 0 || !ServerSchemes.contains(text.left(schemeEnd).toLower())) {
        if (text.isEmpty())
            return fail(QStringLiteral("no library named"));
        TLibraryLocation location;
        location.FilePath = text;
        return location;
    }
    // StrictMode makes QUrl refuse malformed text rather than quietly correct it.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return fail(QStringLiteral("not a server address: %1").arg(url.errorString()));
    if (!url.password().isEmpty())
        return fail(QStringLiteral("a password in the server address is not accepted; "
                                   "keep it in libpq's password file (~/.pgpass)"));
    TLibraryLocation location;
    location.Kind = TKind::PostgreSQL;
    location.User = url.userName();
    location.Host = url.host();
    const QUrlQuery query(url);
    // A host query item replaces whatever host the URL part named.
    if (query.hasQueryItem(QStringLiteral("host")))
        location.Host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    const QStringList others = [&] {
        QStringList keys;
        for (const auto& [key, value] : query.queryItems())
            if (key != QLatin1String("host"))
                keys << key;
        return keys;
    }();
    if (!others.isEmpty())
        return fail(QStringLiteral("unknown server address option: %1").arg(others.first()));
    // port(-1) yields -1 when the URL gives no port, and Open then leaves the port to libpq. An
    // explicit ":0" fails with "not a port: 0".
    location.Port = url.port(-1);
    if (location.Port == 0 || location.Port > MaxPort)
        return fail(QStringLiteral("not a port: %1").arg(location.Port));
    // The path "/db" gives "db". An empty path or "/" leaves the name empty, and "/a/b" contains
    // '/', so both are refused below.
    location.Database = url.path().mid(1);
    if (location.User.isEmpty() || location.Database.isEmpty() || location.Database.contains(u'/'))
        return fail(
            QStringLiteral("a server address needs a user and a database: postgresql://USER@HOST[:PORT]/DB"));
    return location;
}
