#include "color/color_data.h"
#include "color/table_rows.h"

#include "pkg_colors/color_tables.h"

namespace zt::colors {

namespace {

// The values this table must hold; the rest are placeholders. Page 1 rises once in luma, from
// position 10 to 11; every other step of a series falls.
constexpr PinnedCell kPinned[] = {
    {1, 1, 0xF8F7F2},
    {1, 9, 0xF6F4EA},
    {1, 10, 0xF2EBC2},
    {1, 11, 0xF2ECC3},
    {1, 16, 0xDFCB00},
    {2, 1, 0xF1EBC9},
    {45, 12, 0xD89472},
    {97, 16, 0x422057},
    {99, 1, 0xEFEDF2},
    {99, 16, 0x382E73},
    {100, 1, 0xE1E0E9},
    {100, 9, 0xD4D4E2},
    {100, 10, 0xB7B7CF},
    {179, 1, 0xF2F1F0},
    // The named table keeps gray30 off this grey so that it is found here.
    {179, 15, 0x4D4D4D},
    {179, 16, 0x2D2A29},
};

} // namespace

std::span<const PinnedCell> cmykCoatedPinned()
{
    return kPinned;
}

const QList<ColorEntry> &aCMYK_COATED()
{
    static const QList<ColorEntry> rows = processRows(StandInTable::CmykCoated);
    return rows;
}

ColorTable &cmykCoatedTable()
{
    static ColorTable table(aCMYK_COATED(), QStringLiteral("CMYK_Coated"), 6, 10,
                            Colorspace::CMYK_Coated);
    return table;
}

const ColorTable &p_cmyk_coated()
{
    return cmykCoatedTable();
}

} // namespace zt::colors
