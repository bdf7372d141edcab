#pragma once

#include "layout/layoutkeys.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Rules of the layout editor that need no widgets: snapping to the positioning grid and which keys
// carry an item's look when it is copied to other items.

inline constexpr std::int32_t LayoutGridStepMin = 4;
inline constexpr std::int32_t LayoutGridStepMax = 50;
inline constexpr std::int32_t LayoutGridStepDefault = 10;

// The value rounded down to a multiple of step (towards minus infinity, so that a position left of
// the origin snaps to the grid line left of it too). A step below 1 leaves the value as it is.
std::int32_t SnapDownToGrid(std::int32_t value, std::int32_t step);

// The keys of a caption, counter value or ratio section that make up its look: everything but the
// show switch, the position, the text or value and the helpers that only compute a size. Empty
// for the other families, whose items are not copied.
QStringList LookCopyKeys(TLayoutSectionFamily family);
