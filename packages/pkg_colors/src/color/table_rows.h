#pragma once

#include "color/stand_in_values.h"

#include "pkg_colors/vo/color_entry.h"

#include <QList>

namespace zt::colors {

// The 2864 rows of a process table, one per page 1-179 and position 1-16, sorted by display
// name ("P 001-01 C"), which keeps page and position order; names drop the zeros ("P 1-1 C").
QList<ColorEntry> processRows(StandInTable table);

// The 2140 rows of a guide table, sorted by display name.
QList<ColorEntry> guideRows(StandInTable table);

} // namespace zt::colors
