#pragma once

#include <QString>

// The user guide that ships with the program, found relative to the program's own folder so that
// a moved build or an installed copy finds it: "doc/" beside the program (a build tree), then the
// installed "../share/doc/reelscribe-rora/". Empty when neither holds it.
QString UserGuidePath(const QString& programFolder);
