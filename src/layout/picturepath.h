#pragma once

#include <QString>

// The file of a picture named in a layout. Names are stored relative to the layout folder unless
// they carry a drive or are absolute; names written on Windows use backslashes. An empty name
// gives an empty path.
QString ResolveLayoutPicturePath(const QString& layoutFolder, const QString& storedName);
