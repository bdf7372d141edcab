#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A PostgreSQL server of its own for a test: a new cluster in a scratch folder, listening only on
// a Unix socket in that folder, trusting the local user. Run as root, the server runs as
// "nobody" (PostgreSQL refuses root). Stopped by its process id when the object goes.
class TScratchPostgres {
public:
    TScratchPostgres() = default;
    ~TScratchPostgres();
    TScratchPostgres(const TScratchPostgres&) = delete;
    TScratchPostgres& operator=(const TScratchPostgres&) = delete;

    // Starts the server; false with the reason when the server programs are missing or fail.
    bool Start(QString* error);
    // The library address of the server's "postgres" database.
    QString LibraryUrl() const;

private:
    bool Run(const QString& program, const QStringList& args, QString* error) const;

    std::unique_ptr<QTemporaryDir> Folder;
    QString BinFolder;
    bool AsNobody = false;
    qint64 ServerPid = 0;
};
