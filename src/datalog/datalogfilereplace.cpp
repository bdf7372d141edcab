#include "datalog/datalogfilereplace.h"

#include <QFile>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace {
std::filesystem::path NativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString SystemErrorText(const std::error_code& code) {
    return QString::fromLocal8Bit(code.message().c_str());
}
} // namespace

namespace DataLogFileReplace {

QString TemporarySiblingName(const QString& target) {
    for (;;) {
        const QString name = target + QStringLiteral(".tmp-%1").arg(QRandomGenerator::global()->generate(), 8,
                                                                    16, QLatin1Char('0'));
        if (!QFile::exists(name))
            return name;
    }
}

bool Replace(const QString& temp, const QString& target, TKeepOld keepOld, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        QFile::remove(temp);
        return false;
    };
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
    return true;
}

} // namespace DataLogFileReplace
