#pragma once

#include "pkg_colors/vo/color_entry.h"
#include "pkg_colors/vo/color_table.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace zt::colors {

// The row lists of the six tables, each built and sorted once on its first read.
const QList<ColorEntry> &aNAMED();
const QList<ColorEntry> &aRAL();
const QList<ColorEntry> &aGUIDE_COATED();
const QList<ColorEntry> &aGUIDE_UNCOATED();
const QList<ColorEntry> &aCMYK_COATED();
const QList<ColorEntry> &aCMYK_UNCOATED();

// The registered tables, mutable for the start-up upper-casing only.
ColorTable &namedTable();
ColorTable &guideCoatedTable();
ColorTable &guideUncoatedTable();
ColorTable &cmykCoatedTable();
ColorTable &cmykUncoatedTable();
ColorTable &ralTable();

// Both texts lower-cased, then compared by UTF-16 code units: -1, 0 or 1.
int compareToIgnoreCase(const QString &a, const QString &b);
// The rows in ascending compareToIgnoreCase order of their display names.
QList<ColorEntry> sortedByDisplayName(QList<ColorEntry> rows);

// 0xRRGGBB as six upper-case hex digits.
QString hexText(std::uint32_t rgb);

// The fixed values of the named and RAL tables, which the generated values must avoid.
struct NamedValue
{
    const char16_t *name;
    std::uint32_t rgb;
};
QList<NamedValue> namedValues();
QList<std::uint32_t> ralValues();

} // namespace zt::colors
