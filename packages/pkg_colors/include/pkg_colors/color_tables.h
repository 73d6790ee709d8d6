#pragma once

#include "pkg_colors/models/rgb.h"
#include "pkg_colors/vo/color_entry.h"
#include "pkg_colors/vo/color_table.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zt::colors {

// The process and guide tables hold generated placeholder values that keep every invariant of
// the real data (names, order, flags, distinct hex values, light-to-dark series) until licensed
// colour data is supplied. While this is set, start-up logs a warning.
inline constexpr bool kStandInColorValues = true;

// Logs the placeholder warning on the "Colors" logger when kStandInColorValues is set.
void logStandInWarning();

// The six registered tables, each built once on first use and kept for the process.
const ColorTable &p_named();
const ColorTable &p_guide_coated();
const ColorTable &p_guide_uncoated();
const ColorTable &p_cmyk_coated();
const ColorTable &p_cmyk_uncoated();
const ColorTable &p_ral();

// The registry in lookup order: named, guide coated, guide uncoated, process coated, process
// uncoated, RAL. Every lookup walks it in this order and stops at the first table that matches.
const QList<const ColorTable *> &aCOLORS();

// Hex lookups take any colour text through shortHex; name lookups match exactly.
const ColorTable *hex2table(const QString &text);
QString hex2name(const QString &text);
// A colour no table holds gives a new row named by the text as passed, flag false.
ColorEntry hex2entry(const QString &text);
const ColorTable *name2table(const QString &name);
QString name2hex(const QString &name);
const ColorTable *colorspace2table(const QString &tableName);
// A swatch's label: the first table that holds the colour, ": ", and the colour's name there
// without the table's name, or the text itself when nothing is left ("RAL: 1000"); "?: " and
// the text for a colour of no table.
QString tableLabel(const QString &text);

// Weighted squared RGB distance: 0.5 dr² + 0.2 dg² + 0.1 db².
double colorDistanceRgb(const RGB &a, const RGB &b);

// For count 1 the hex of the nearest row; otherwise the hex values of count consecutive rows
// in table order around the nearest one (count / 2 after it, the rest before it, shifted
// inward at either end). The nearest row has the least distance, the first in table order on
// a tie. A count of 0 or less, or an empty table, gives an empty list; a count above the row
// count gives every row.
QStringList findNearestV3(const ColorTable &table, const RGB &target, int count);
QStringList findNearest(const ColorTable &table, const RGB &target, int count);

// Builds every table, each with its rows' hex upper-cased. Safe on any thread: each table is
// built inside its own one-time initialisation, and a reader elsewhere waits for it. Logs
// nothing.
void buildColorTables();
// Start-up: buildColorTables, then the placeholder warning.
void colorsInit();

} // namespace zt::colors
