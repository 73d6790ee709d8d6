/*
 * Holds the pinned values of the uncoated guide and builds its rows, then its table, once each on
 * first use.
 */
#include "color/color_data.h"
#include "color/table_rows.h"

#include "pkg_colors/color_tables.h"

namespace zt::colors {

namespace {

// The values this table must hold; the rest are placeholders.
constexpr PinnedName kPinned[] = {
    {u"100 U", 0xFEF380},
    {u"Warm Gray 7 U", 0x968F8B},
    {u"Yellow 012 U", 0xFFE000},
};

} // namespace

std::span<const PinnedName> guideUncoatedPinned()
{
    return kPinned;
}

const QList<ColorEntry> &aGUIDE_UNCOATED()
{
    static const QList<ColorEntry> rows = guideRows(StandInTable::GuideUncoated);
    return rows;
}

ColorTable &guideUncoatedTable()
{
    // The table holds its own list of rows, so upper-casing its hex texts in place does not alter
    // the list returned by aGUIDE_UNCOATED.
    static ColorTable table(aGUIDE_UNCOATED(), QStringLiteral("Formula_Guide_Uncoated"), 6, 10,
                            Colorspace::Formula_Guide_Uncoated);
    return table;
}

const ColorTable &p_guide_uncoated()
{
    return guideUncoatedTable();
}

} // namespace zt::colors
