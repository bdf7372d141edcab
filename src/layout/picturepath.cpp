/*
 * Turns a picture name stored in a layout into a file path: slashes are normalised, drive-letter
 * or absolute names are kept, others are joined to the layout folder.
 */
#include "layout/picturepath.h"

#include <QDir>

namespace {

bool HasDriveLetter(const QString& name) {
    return name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter();
}

} // namespace

QString ResolveLayoutPicturePath(const QString& layoutFolder, const QString& storedName) {
    if (storedName.isEmpty())
        return {};
    QString name = storedName;
    name.replace(u'\\', u'/');
    if (HasDriveLetter(name) || QDir::isAbsolutePath(name))
        return name;
    return QDir(layoutFolder).filePath(name);
}
