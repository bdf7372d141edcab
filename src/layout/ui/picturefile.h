#pragma once

#include <QImage>
#include <QString>

// Reads a picture file (BMP, GIF, JPEG, PNG, whatever the image plugins decode). A missing,
// unreadable, damaged or absurdly large file gives a null image; nothing a file holds can crash
// the program here.
QImage LoadPictureFile(const QString& path);

// The largest picture accepted, in pixels per side.
inline constexpr int MaxPictureSide = 8192;
