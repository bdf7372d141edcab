#pragma once

#include <QString>

#include <zip.h>

#include <memory>

// Owners of libzip handles. An archive handle that is still owned when it goes is discarded
// (nothing written); a successful zip_close frees it, so the owner releases it then.
struct TZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct TZipSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using TZipHandle = std::unique_ptr<zip_t, TZipDiscard>;
using TZipFileHandle = std::unique_ptr<zip_file_t, TZipFileClose>;
using TZipSourceHandle = std::unique_ptr<zip_source_t, TZipSourceFree>;

// libzip's text for an error code of zip_open.
inline QString ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}
