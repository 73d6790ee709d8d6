#include "color/color_data.h"
#include "color/table_rows.h"

#include "pkg_colors/color_tables.h"

namespace zt::colors {

namespace {

// The values this table must hold; the rest are placeholders.
constexpr PinnedName kPinned[] = {
    {u"100 C", 0xF6EB61},
    {u"7401 C", 0xF5E1A4},
    // The named table keeps gold1 off this value so that it is found here.
    {u"Yellow 012 C", 0xFFD700},
};

} // namespace

std::span<const PinnedName> guideCoatedPinned()
{
    return kPinned;
}

const QList<ColorEntry> &aGUIDE_COATED()
{
    static const QList<ColorEntry> rows = guideRows(StandInTable::GuideCoated);
    return rows;
}

ColorTable &guideCoatedTable()
{
    static ColorTable table(aGUIDE_COATED(), QStringLiteral("Formula_Guide_Coated"), 6, 10,
                            Colorspace::Formula_Guide_Coated);
    return table;
}

const ColorTable &p_guide_coated()
{
    return guideCoatedTable();
}

} // namespace zt::colors
