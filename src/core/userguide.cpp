/*
 * Returns the first user guide file found in the known folders relative to the program folder, as
 * a cleaned absolute path, or an empty string.
 */
#include "core/userguide.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString UserGuideFileName = QStringLiteral("user-guide.md");
const char* const UserGuideFolders[] = {"doc", "../share/doc/reelscribe-rora"};
} // namespace

QString UserGuidePath(const QString& programFolder) {
    const QDir program(programFolder);
    for (const char* folder : UserGuideFolders) {
        const QFileInfo guide(
            program.filePath(QString::fromLatin1(folder) + QLatin1Char('/') + UserGuideFileName));
        // isFile rejects a directory with the guide's name.
        if (guide.isFile())
            return QDir::cleanPath(guide.absoluteFilePath());
    }
    return {};
}
