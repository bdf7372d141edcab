#pragma once

#include "datalog/zipdeflate.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes a ZIP archive: every member deflated, no password, no folder entries. Members are
// deflated on worker threads as they are added; the archive file itself is written by libzip
// when the writer is finished. The caller chooses the path (a temporary name beside the target,
// so that a failed or interrupted write never leaves a half-written file under the user's name).
class TZipArchiveWriter {
public:
    TZipArchiveWriter() = default;
    TZipArchiveWriter(const TZipArchiveWriter&) = delete;
    TZipArchiveWriter& operator=(const TZipArchiveWriter&) = delete;

    // Adds a member; a later member of the same name replaces the earlier one.
    void AddMember(const QString& name, QByteArray bytes);
    qsizetype MemberCount() const { return Names.size(); }

    // Writes the archive to path (replacing what is there) and forgets the members. On failure
    // (a member that could not be deflated among them) path holds no archive and error tells why.
    bool WriteTo(const QString& path, QString* error);

private:
    QStringList Names;
    TDeflateQueue Deflater;
};
