/*
 * Builds a ZIP archive from members that TDeflateQueue has already deflated, so libzip copies each
 * stored stream instead of compressing it again. AddMember appends the name and pushes the bytes
 * in one call, so names and deflated results stay paired by position. WriteTo collects every
 * result in order and rejects the whole archive if any failed. It then gives libzip one function
 * source per member and closes the archive. WriteTo empties both lists, so the writer starts
 * afresh afterwards, and on any failure it removes the file at path.
 */
#include "datalog/ziparchivewriter.h"

#include "datalog/datalogtexts.h"
#include "datalog/ziphandles.h"

#include <QFile>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Hands one deflated member to libzip as already-compressed data, so that libzip copies it into
// the archive as it is instead of deflating it again.
struct TPrecompressedSource {
    // Member points into the vector WriteTo holds until the archive is closed; Position is the
    // read offset into Compressed and is reset on each open.
    const TDeflatedMember* Member = nullptr;
    std::uint64_t Position = 0;
};

zip_int64_t PrecompressedSourceCallback(void* userdata, void* data, zip_uint64_t length,
                                        zip_source_cmd_t command) {
    auto* source = static_cast<TPrecompressedSource*>(userdata);
    const TDeflatedMember& member = *source->Member;
    const auto compressedSize = static_cast<std::uint64_t>(member.Compressed.size());
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->Position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Position only grows by count, which never exceeds what is left, so the subtraction
        // cannot wrap; with 10 compressed bytes and length 4, reads return 4, 4, 2 and then 0,
        // which ends the data.
        const std::uint64_t count = std::min<std::uint64_t>(length, compressedSize - source->Position);
        std::memcpy(data, member.Compressed.constData() + source->Position, count);
        source->Position += count;
        return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        // Reporting the deflate method, the compressed size, the original size and the CRC
        // together is what lets libzip take the data as already compressed and write these values
        // into the archive's headers.
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                      ZIP_STAT_ENCRYPTION_METHOD;
        stat->size = member.Size;
        stat->comp_size = compressedSize;
        stat->crc = member.Crc32;
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(nullptr, data, length);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The bitmap lists exactly the commands this switch answers; the trailing -1 ends the
        // argument list.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

} // namespace

void TZipArchiveWriter::AddMember(const QString& name, QByteArray bytes) {
    Names.append(name);
    Deflater.Push(std::move(bytes));
}

bool TZipArchiveWriter::WriteTo(const QString& path, QString* error) {
    // TakeAll waits for every worker and keeps push order, so members[i] belongs to names[i].
    const std::vector<TDeflatedMember> members = Deflater.TakeAll();
    const QStringList names = std::exchange(Names, {});
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        QFile::remove(path);
        return false;
    };

    // A member that could not be deflated fails the whole archive before anything is written.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const TDeflatedMember& member = members[static_cast<std::size_t>(i)];
        if (!member.Deflated())
            return fail(DataLogTexts::CompressFailed + names[i] + QStringLiteral(": ") + member.Error);
    }

    // The sources read these until the archive is closed, or discarded when it cannot be: they
    // must outlive the archive handle.
    std::vector<TPrecompressedSource> sources(members.size());
    int openError = 0;
    // ZIP_TRUNCATE makes an existing file at path be replaced rather than appended to.
    TZipHandle archive(zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError));
    if (!archive)
        return fail(ZipErrorText(openError));

    for (qsizetype i = 0; i < names.size(); ++i) {
        TPrecompressedSource& source = sources[static_cast<std::size_t>(i)];
        source.Member = &members[static_cast<std::size_t>(i)];
        // &source stays valid because sources is sized once and never grows while the archive is
        // open.
        TZipSourceHandle zipSource(zip_source_function(archive.get(), PrecompressedSourceCallback, &source));
        if (!zipSource)
            return fail(QString::fromUtf8(zip_strerror(archive.get())));
        const QByteArray name = names[i].toUtf8();
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry, although the earlier
        // member was still deflated.
        if (zip_file_add(archive.get(), name.constData(), zipSource.get(),
                         ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
            return fail(QString::fromUtf8(zip_strerror(archive.get())));
        zipSource.release(); // the archive owns it now
    }
    // zip_close writes the whole file; if it fails, archive is still owned and is discarded, and
    // fail removes path.
    if (zip_close(archive.get()) < 0)
        return fail(QString::fromUtf8(zip_strerror(archive.get())));
    archive.release(); // closed and freed by zip_close
    return true;
}
