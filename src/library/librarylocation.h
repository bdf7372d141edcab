#pragma once

#include <QString>

#include <optional>

// Where a library lives: an SQLite file, or a database on a PostgreSQL server.
//
// A server is named as postgresql://USER@HOST[:PORT]/DB; a "host" query item (for example
// ?host=/run/postgresql) names a socket folder instead of a host. A password is never taken from
// the name: libpq finds it in its usual places (~/.pgpass, PGPASSFILE, PGPASSWORD).
struct TLibraryLocation {
    enum class TKind { SQLite, PostgreSQL };
    TKind Kind = TKind::SQLite;
    QString FilePath; // SQLite
    QString Host;     // PostgreSQL: a host name or a socket folder
    int Port = -1;    // -1: libpq's default
    QString User;
    QString Database;

    // The location as a user would name it again (never with a password).
    QString DisplayName() const;

    // Reads PATH or URL; nothing, with the reason, when a URL is not one this program accepts.
    static std::optional<TLibraryLocation> Parse(const QString& text, QString* error);
};
