/*
 * Loads a picture file under a decoding allocation limit and a side limit, which is checked both
 * on the header size and on the decoded image. It returns a null image on any failure and
 * premultiplied ARGB32 otherwise.
 */
#include "layout/ui/picturefile.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// Decoding stops beyond this many megabytes of pixel data.
constexpr int AllocationLimitMB = 256;

} // namespace

QImage LoadPictureFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAllocationLimit(AllocationLimitMB);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide))
        return {};
    QImage image = reader.read();
    if (image.isNull() || image.width() > MaxPictureSide || image.height() > MaxPictureSide)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
