#pragma once

#include "datalog/ziphandles.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Reads members of a ZIP archive by name. Nothing the archive claims is trusted: a member is
// read in blocks up to a limit the caller gives, so a lying size or a member that inflates to
// gigabytes costs no more memory than the limit. One reader is used by one thread.
class TZipArchiveReader {
public:
    // Opens the archive; nullptr and the reason when it cannot be opened as a ZIP archive.
    static std::unique_ptr<TZipArchiveReader> Open(const QString& path, QString* error);
    TZipArchiveReader(const TZipArchiveReader&) = delete;
    TZipArchiveReader& operator=(const TZipArchiveReader&) = delete;

    const QString& Path() const { return ArchivePath; }
    qint64 EntryCount() const { return Names.size(); }
    const QString& EntryName(qint64 index) const { return Names[index]; }
    // The first entry of that name.
    std::optional<qint64> Find(const QString& name) const;

    // Reads one member whole and checks its CRC. Fails with the reason when it cannot be
    // extracted, is damaged or holds more than maxBytes.
    std::optional<QByteArray> Read(qint64 index, qint64 maxBytes, QString* error) const;
    // Reads at most `bytes` bytes from the start of one member, for a reader that needs only a
    // header or the first rows. The CRC cannot be checked on part of a member, so the caller must
    // treat what it gets as unchecked. Shorter when the member is shorter.
    std::optional<QByteArray> ReadStart(qint64 index, qint64 bytes, QString* error) const;

private:
    TZipArchiveReader() = default;

    QString ArchivePath;
    TZipHandle Archive;
    QStringList Names;
    QHash<QString, qint64> FirstIndex;
};
