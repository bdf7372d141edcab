/*
 * Opens a ZIP archive read-only through libzip and reads its members into memory by index. Open
 * lists every member name once: Names keeps archive order, and FirstIndex maps each non-empty name
 * to its first index, so Find turns a name into the index that Read and ReadStart take. Read
 * returns a whole member within a byte limit and checks its length against the archive directory.
 * ReadStart returns only the first bytes of a member. Both report failure as an empty optional and
 * an error text that starts with DataLogTexts::ExtractFailed.
 */
#include "datalog/ziparchivereader.h"

#include "datalog/datalogtexts.h"

#include <QFile>

#include <algorithm>

namespace {
constexpr qint64 ReadBlockBytes = 1024 * 1024;
// A member's claimed size is reserved up front only this far; the rest grows as it arrives.
constexpr qint64 MaxReserveBytes = 16 * 1024 * 1024;
} // namespace

std::unique_ptr<TZipArchiveReader> TZipArchiveReader::Open(const QString& path, QString* error) {
    int openError = 0;
    // No stricter consistency check here: every member is read in full and CRC-checked before it
    // is used, and the check would refuse archives that other ZIP writers make.
    TZipHandle archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &openError));
    if (!archive) {
        if (error)
            *error = ZipErrorText(openError);
        return nullptr;
    }
    // A negative count, which libzip returns on error, reserves nothing and lists no members.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::unique_ptr<TZipArchiveReader> reader(new TZipArchiveReader());
    reader->ArchivePath = path;
    reader->Names.reserve(static_cast<qsizetype>(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        const QString text = name ? QString::fromUtf8(name) : QString();
        // Every index gets a slot, unnamed ones as an empty string, so Names stays aligned with
        // archive indices.
        reader->Names.append(text);
        // With duplicate names the first one wins, and empty names cannot be found by name.
        if (!text.isEmpty() && !reader->FirstIndex.contains(text))
            reader->FirstIndex.insert(text, i);
    }
    reader->Archive = std::move(archive);
    return reader;
}

std::optional<qint64> TZipArchiveReader::Find(const QString& name) const {
    const auto found = FirstIndex.constFind(name);
    if (found == FirstIndex.constEnd())
        return std::nullopt;
    return found.value();
}

// Rejects a member whose directory size already exceeds maxBytes before any data is read, then
// reads in blocks and checks the limit again, because the size may be unknown or wrong.
std::optional<QByteArray> TZipArchiveReader::Read(qint64 index, qint64 maxBytes, QString* error) const {
    auto fail = [&](const QString& reason) -> std::optional<QByteArray> {
        if (error)
            *error = DataLogTexts::ExtractFailed + reason;
        return std::nullopt;
    };
    if (index < 0 || index >= Names.size())
        return fail(QStringLiteral("no such member"));
    const auto entry = static_cast<zip_uint64_t>(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(Archive.get(), entry, 0, &stat) < 0)
        return fail(QString::fromUtf8(zip_strerror(Archive.get())));
    const bool sizeKnown = (stat.valid & ZIP_STAT_SIZE) != 0;
    if (sizeKnown && stat.size > static_cast<zip_uint64_t>(maxBytes))
        return fail(QStringLiteral("member too large"));

    TZipFileHandle file(zip_fopen_index(Archive.get(), entry, 0));
    if (!file)
        return fail(QString::fromUtf8(zip_strerror(Archive.get())));
    QByteArray bytes;
    // Reserves the smallest of the claimed size, the limit and 16 MiB; with an unknown size it
    // reserves nothing.
    bytes.reserve(static_cast<qsizetype>(std::min<qint64>(sizeKnown ? static_cast<qint64>(stat.size) : 0,
                                                          std::min(maxBytes, MaxReserveBytes))));
    qint64 total = 0;
    for (;;) {
        // One byte more than allowed tells an over-long member from one of exactly the limit.
        const qint64 block = std::min(ReadBlockBytes, maxBytes - total + 1);
        // The buffer grows by a whole block before each read; the resize after the loop trims it
        // to the bytes actually read.
        bytes.resize(static_cast<qsizetype>(total + block));
        const zip_int64_t read =
            zip_fread(file.get(), bytes.data() + total, static_cast<zip_uint64_t>(block));
        if (read < 0)
            return fail(QString::fromUtf8(zip_file_strerror(file.get())));
        if (read == 0)
            break;
        total += read;
        if (total > maxBytes)
            return fail(QStringLiteral("member too large"));
    }
    bytes.resize(static_cast<qsizetype>(total));
    // A short or long member compared with a directory size that libzip reported is refused.
    if (sizeKnown && static_cast<zip_uint64_t>(total) != stat.size)
        return fail(QStringLiteral("member size does not match the archive directory"));
    return bytes;
}

// Returns at most min(bytes, 1 MiB) bytes from the start of a member. A shorter member gives what
// it has without an error, and bytes = 0 gives an empty array without reading.
std::optional<QByteArray> TZipArchiveReader::ReadStart(qint64 index, qint64 bytes, QString* error) const {
    auto fail = [&](const QString& reason) -> std::optional<QByteArray> {
        if (error)
            *error = DataLogTexts::ExtractFailed + reason;
        return std::nullopt;
    };
    if (index < 0 || index >= Names.size() || bytes < 0)
        return fail(QStringLiteral("no such member"));
    TZipFileHandle file(zip_fopen_index(Archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file)
        return fail(QString::fromUtf8(zip_strerror(Archive.get())));
    QByteArray start(static_cast<qsizetype>(std::min(bytes, ReadBlockBytes)), Qt::Uninitialized);
    qint64 total = 0;
    // zip_fread may return fewer bytes than asked, so reading goes on until the buffer is full or
    // the data ends.
    while (total < start.size()) {
        const zip_int64_t read =
            zip_fread(file.get(), start.data() + total, static_cast<zip_uint64_t>(start.size() - total));
        if (read < 0)
            return fail(QString::fromUtf8(zip_file_strerror(file.get())));
        if (read == 0)
            break;
        total += read;
    }
    // The uninitialized tail past the bytes read is cut off.
    start.resize(static_cast<qsizetype>(total));
    return start;
}
