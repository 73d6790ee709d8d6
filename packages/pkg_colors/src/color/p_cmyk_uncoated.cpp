#include "color/color_data.h"
#include "color/table_rows.h"

#include "pkg_colors/color_tables.h"

namespace zt::colors {

namespace {

// The values this table must hold; the rest are placeholders. Every step of a series falls in luma.
constexpr PinnedCell kPinned[] = {
    {1, 1, 0xFCFAF1},    {1, 16, 0xD1BC36},  {2, 1, 0xF1EABE},    {98, 1, 0x9E91A8},
    {98, 9, 0x9689A0},   {98, 10, 0x8A7A93}, {99, 16, 0x524A6E},  {100, 1, 0xDFDCE6},
    {100, 10, 0xB1ACC3}, {179, 1, 0xF5F5F1}, {179, 16, 0x544F4B},
};

} // namespace

std::span<const PinnedCell> cmykUncoatedPinned()
{
    return kPinned;
}

const QList<ColorEntry> &aCMYK_UNCOATED()
{
    static const QList<ColorEntry> rows = processRows(StandInTable::CmykUncoated);
    return rows;
}

ColorTable &cmykUncoatedTable()
{
    static ColorTable table(aCMYK_UNCOATED(), QStringLiteral("CMYK_Uncoated"), 6, 10,
                            Colorspace::CMYK_Uncoated);
    return table;
}

const ColorTable &p_cmyk_uncoated()
{
    return cmykUncoatedTable();
}

} // namespace zt::colors
