#include "datalog/datalogfilereplace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace {
std::filesystem::path NativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString SystemErrorText(const std::error_code& code) {
    return QString::fromLocal8Bit(code.message().c_str());
}

// Waits until what the system holds of path (a file's content, a folder's entries) is on the
// disk; empty when it is, else why not. A rename alone can reach the disk before the renamed
// file's content does, leaving an empty or partial file under the name after a power cut.
QString SyncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    int rc = fd;
    if (fd >= 0) {
        do
            rc = ::fsync(fd);
        while (rc < 0 && errno == EINTR);
        const int syncErrno = errno;
        ::close(fd);
        errno = syncErrno;
    }
    // EINVAL: a file system that keeps no cache of its own has nothing to flush.
    if (rc == 0 || errno == EINVAL)
        return {};
    return path + QStringLiteral(": cannot flush to disk: ") +
           SystemErrorText(std::error_code(errno, std::system_category()));
}
enum class TFolderSync { Now, ByCaller };
} // namespace

namespace DataLogFileReplace {

QString FlushToDisk(const QString& path) {
    return SyncToDisk(path);
}

QString TemporarySiblingName(const QString& target) {
    for (;;) {
        const QString name = target + QStringLiteral(".tmp-%1").arg(QRandomGenerator::global()->generate(), 8,
                                                                    16, QLatin1Char('0'));
        if (!QFile::exists(name))
            return name;
    }
}

namespace {
bool ReplaceFile(const QString& temp, const QString& target, TKeepOld keepOld, TFolderSync folderSync,
                 QString* error) {
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        QFile::remove(temp);
        return false;
    };
    if (const QString syncError = SyncToDisk(temp); !syncError.isEmpty())
        return fail(syncError);
    std::error_code code;
    const std::filesystem::path targetPath = NativePath(target);
    if (keepOld == TKeepOld::Yes && std::filesystem::exists(targetPath, code)) {
        const std::filesystem::path oldPath = NativePath(target + OldSuffix);
        std::filesystem::remove(oldPath, code);
        if (code)
            return fail(SystemErrorText(code));
        // A second name for the old content keeps it under its own name until the new file takes
        // its place; where links are not possible, a copy does the same.
        std::filesystem::create_hard_link(targetPath, oldPath, code);
        if (code) {
            code.clear();
            std::filesystem::copy_file(targetPath, oldPath, std::filesystem::copy_options::overwrite_existing,
                                       code);
            if (code)
                return fail(SystemErrorText(code));
        }
    }
    std::filesystem::rename(NativePath(temp), targetPath, code);
    if (code)
        return fail(SystemErrorText(code));
    if (folderSync == TFolderSync::ByCaller)
        return true;
    // The folder's entries hold the rename (and the ".old" name); until they are on the disk the
    // new content may still be lost.
    if (const QString syncError = SyncToDisk(QFileInfo(target).absolutePath()); !syncError.isEmpty()) {
        if (error)
            *error = syncError;
        return false;
    }
    return true;
}
} // namespace

bool Replace(const QString& temp, const QString& target, TKeepOld keepOld, QString* error) {
    return ReplaceFile(temp, target, keepOld, TFolderSync::Now, error);
}

bool ReplaceLeavingFolderUnsynced(const QString& temp, const QString& target, QString* error) {
    return ReplaceFile(temp, target, TKeepOld::No, TFolderSync::ByCaller, error);
}

} // namespace DataLogFileReplace
