// The colour controls' rules without a widget: tooltips, selection, matches, table names, the
// popup's grid and the palette's and hue bar's images and cursors.
#include "widgets/color/zt_color_rules.h"

#include "pkg_colors/color_tables.h"
#include "pkg_colors/colors.h"

#include <QSet>

#include <optional>

#include <gtest/gtest.h>

namespace zt::testing {
namespace {

using colors::Colorspace;
using namespace ZTColorRules;

// A colour found in a table gives the table's name and its entry; one found nowhere gives a
// question mark and the text exactly as passed, hash included.
TEST(ZTColorRules, TooltipsNameTheTableAndTheRest)
{
    const struct
    {
        const char *hex;
        const char *tooltip;
    } cases[] = {{"BEBD7F", "RAL: 1000"}, {"123456", "?: 123456"}, {"#123456", "?: #123456"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(tooltip(QLatin1String(c.hex)), QLatin1String(c.tooltip));
    }
}

// The three spellings reduce to the same six digits: the hash goes, case is ignored and the
// leading ff of an eight-digit value is dropped. An empty choice selects nothing.
TEST(ZTColorRules, ASwatchIsSelectedByItsShortHex)
{
    for (const char *entry : {"00008B", "#00008b", "ff00008b"})
        EXPECT_TRUE(isSelected(QLatin1String(entry), QStringLiteral("00008B"))) << entry;
    EXPECT_FALSE(isSelected(QStringLiteral("00008C"), QStringLiteral("00008B")));
    EXPECT_FALSE(isSelected(QStringLiteral("00008B"), QString()));
}

TEST(ZTColorRules, MatchesAreAWindowOfTheTableOrBlackWithoutATable)
{
    EXPECT_EQ(matches(QStringLiteral("FF0000"), Colorspace::Custom, 16), QStringList{"000000"});
    const colors::ColorTable &ral = colors::p_ral();
    const QStringList found = matches(QStringLiteral("C6A664"), Colorspace::RAL, 16);
    ASSERT_EQ(found.size(), 16);
    // Consecutive rows in table order around the nearest (RAL 1002, row 2: shifted inward).
    qsizetype first = -1;
    // The search starts from -1, so a hex that is not in the table fails the assertion below
    // instead of passing as row 0.
    for (qsizetype i = 0; i < ral.colors().size(); ++i)
        if (ral.colors().at(i).hex == found.first())
            first = i;
    ASSERT_EQ(first, 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(found.at(i), ral.colors().at(first + i).hex);
    const QStringList middle = matches(ral.colors().at(100).hex, Colorspace::RAL, 16);
    // Away from the ends the window of 16 starts 8 rows before the nearest, so row 100 gives 92.
    // For row 2 that would be -6, which is why the first case starts at 0.
    EXPECT_EQ(middle.first(), ral.colors().at(100 - 8).hex);
}

TEST(ZTColorRules, TableNamesSortIgnoringCase)
{
    EXPECT_EQ(sortedTableNames(),
              (QStringList{"CMYK_Coated", "CMYK_Uncoated", "Formula_Guide_Coated",
                           "Formula_Guide_Uncoated", "Named", "RAL"}));
    // Custom is the colour space without a table: it gives null here and is missing from the six
    // names, so callers have to check the pointer.
    EXPECT_EQ(tableOf(Colorspace::Custom), nullptr);
    EXPECT_EQ(tableOf(Colorspace::RAL), &colors::p_ral());
}

// Rows are cut from the table in order, 8 cells each, and then dealt into columns. For RAL, 213
// colours make 26 full rows and one of 5, split into 14 and 13.
TEST(ZTColorRules, PopupGridsOfNamedAndRal)
{
    const PopupGrid named = PopupGrid::of(colors::p_named());
    ASSERT_EQ(colors::p_named().colors().size(), 501);
    EXPECT_EQ(named.rows.size(), 63);
    EXPECT_EQ(named.rows.first().size(), 8);
    EXPECT_EQ(named.rows.last().size(), 5);
    EXPECT_EQ(named.rowsPerColumn, 21);
    EXPECT_EQ(named.columnCount(), 3);
    EXPECT_DOUBLE_EQ(named.size().height(), 21 * 14.7);

    const PopupGrid ral = PopupGrid::of(colors::p_ral());
    EXPECT_EQ(ral.rows.size(), 27);
    EXPECT_EQ(ral.columnCount(), 2);
    EXPECT_EQ(ral.column(0).size(), 14);
    EXPECT_EQ(ral.column(1).size(), 13);
    // The height follows the longest column: 14 rows of 14.7. The width is two columns of 8 cells
    // plus one gap of 20/3 between them.
    EXPECT_DOUBLE_EQ(ral.size().height(), 205.8);
    EXPECT_DOUBLE_EQ(ral.size().width(), 2 * 8 * 14.7 + 20.0 / 3.0);

    // Hit-testing by cell: the first, a cell of the second column, the gap, beyond the last row.
    EXPECT_EQ(ral.hexAt({1, 1}), colors::p_ral().colors().first().hex);
    const double second = 8 * 14.7 + 20.0 / 3.0;
    // The second column starts at table row 14, so its second line is row 15, and one cell further
    // in is index 1.
    EXPECT_EQ(ral.hexAt({second + 14.7 + 1, 14.7 + 1}), ral.rows.at(15).at(1));
    // The first column ends at 117.6 and the second starts at about 124.3, so 119.6 lies in the
    // gap and hits no cell.
    EXPECT_EQ(ral.hexAt({8 * 14.7 + 2, 1}), std::nullopt);
    EXPECT_EQ(ral.hexAt({second + 1, 13 * 14.7 + 1}), std::nullopt); // column 2 has 13 rows
    ASSERT_EQ(ral.rows.last().size(), 5);
    EXPECT_EQ(ral.hexAt({second + 4 * 14.7 + 1, 12 * 14.7 + 1}), ral.rows.last().at(4));
    // The last row has cells 0 to 4; the place where a sixth would be gives no colour rather than
    // the nearest one.
    EXPECT_EQ(ral.hexAt({second + 5 * 14.7 + 1, 12 * 14.7 + 1}), std::nullopt);
}

TEST(ZTColorRules, APopupGridFollowsANewTableInTheOldOnesPlace)
{
    // Made once per table, not once per address: a table made where another one was.
    std::optional<colors::ColorTable> table;
    table.emplace(
        QList<colors::ColorEntry>{{"00008B", "a", false, "a"}, {"FF0000", "b", false, "b"}}, "T", 1,
        1, Colorspace::Custom);
    // Asking for the first table's grid before the table is replaced matters: anything kept for
    // this address now exists and would be wrong for the next table.
    EXPECT_EQ(PopupGrid::of(*table).rows, (QList<QStringList>{{"00008B"}, {"FF0000"}}));
    table.emplace(QList<colors::ColorEntry>{{"123456", "c", false, "c"}}, "T", 2, 1,
                  Colorspace::Custom);
    const PopupGrid grid = PopupGrid::of(*table);
    EXPECT_EQ(grid.rows, (QList<QStringList>{{"123456"}}));
    // The width comes from the table, not from its entries: one colour still leaves room for two
    // cells in the row.
    EXPECT_EQ(grid.cellsPerRow, 2);
}

TEST(ZTColorRules, PositionsClampAndTheFarEdgesReportNothing)
{
    // Positions are cut down to whole numbers and clamped from 0 up to and including the size. In
    // this 300 by 60 image x 300 and y 60 are therefore valid cursors, while pixelHex has a colour
    // only up to 299 and 59.
    const QImage image = paletteImage(QStringLiteral("FF0000"), QSize(300, 60));
    EXPECT_EQ(safePosition({-5, 70}, image.size()), QPoint(0, 60));
    EXPECT_EQ(safePosition({299.5, 10.9}, image.size()), QPoint(299, 10));
    EXPECT_EQ(pixelHex(image, safePosition({300, 10}, image.size())), std::nullopt);
    EXPECT_EQ(pixelHex(image, safePosition({10, 60}, image.size())), std::nullopt);
    EXPECT_TRUE(pixelHex(image, safePosition({299.5, 10}, image.size())));
    // The top left is white, the bottom black, the top right the base colour.
    const auto lightness = [&](QPoint at) {
        return QColor(u'#' + pixelHex(image, at).value()).lightness();
    };
    EXPECT_GT(lightness({0, 0}), 250);
    EXPECT_LT(lightness({150, 59}), 8);
    EXPECT_EQ(QColor(u'#' + pixelHex(image, {299, 0}).value()).hue(), 0);
}

TEST(ZTColorRules, TheCursorStartsAtTheFirstRowOfTheSearchWindow)
{
    for (const bool bar : {false, true}) {
        SCOPED_TRACE(bar ? "hue bar" : "palette");
        const QImage image = bar ? rangeImage(QSize(300, 20))
                                 : paletteImage(QStringLiteral("3366CC"), QSize(300, 60));
        const QList<DistinctPixel> rows = distinctPixels(image, bar);
        // Distinct, in scan order, each at its first pixel.
        QSet<QRgb> colours;
        for (const DistinctPixel &row : rows) {
            EXPECT_FALSE(colours.contains(row.rgb));
            colours.insert(row.rgb);
            // The rows hold opaque colours, so the alpha bits are set on the image's pixel before
            // the two are compared.
            EXPECT_EQ(image.pixel(row.x, row.y) | 0xFF000000u, row.rgb);
        }
        EXPECT_EQ(rows.first().x, 0);
        // The nearest row by the colour tables' distance, the first on a tie.
        const colors::RGB target = colors::RGB::fromString(QStringLiteral("3366CC"));
        const auto rgbOf = [](QRgb c) { return colors::RGB(qRed(c), qGreen(c), qBlue(c)); };
        qsizetype nearest = 0;
        for (qsizetype i = 1; i < rows.size(); ++i) {
            // The strict comparison keeps the earlier row when two are equally far, the same tie
            // rule the cursor search has to follow.
            if (colors::colorDistanceRgb(rgbOf(rows.at(i).rgb), target) <
                colors::colorDistanceRgb(rgbOf(rows.at(nearest).rgb), target))
                nearest = i;
        }
        // These bounds keep the nearest row clear of both ends, where the window would be shifted
        // and its start would no longer be five rows before the nearest.
        ASSERT_GT(nearest, 5);
        ASSERT_LT(nearest, rows.size() - 5);
        const DistinctPixel &start = rows.at(nearest - 5);
        EXPECT_EQ(cursorOf(rows, QStringLiteral("3366CC")), QPoint(start.x, start.y));
        EXPECT_EQ(cursorOfImage(image, QStringLiteral("3366CC"), bar), QPoint(start.x, start.y));
        if (bar)
            EXPECT_EQ(start.y, 0);
    }
    // At the table's start the window is shifted inward: the first row.
    const QList<DistinctPixel> few{{0xFF000000, 1, 2}, {0xFFFFFFFF, 3, 4}};
    // White is row 1, and five rows before it would be -4, so the start is clamped to row 0 and
    // its pixel.
    EXPECT_EQ(cursorOf(few, QStringLiteral("FFFFFF")), QPoint(1, 2));
    EXPECT_EQ(cursorOf({}, QStringLiteral("FFFFFF")), std::nullopt);

    // The image's own search: twenty greys 10 apart, each twice (the first one counts).
    QImage greys(40, 1, QImage::Format_ARGB32);
    // Grey number i covers pixels 2i and 2i + 1, so its first pixel is at twice its number.
    for (int x = 0; x < 40; ++x)
        greys.setPixel(x, 0, qRgb(10 * (x / 2), 10 * (x / 2), 10 * (x / 2)));
    // The start is the nearest minus 5, kept within 0 and 10 for twenty greys. Grey 3 gives 0,
    // grey 12 gives 7 at x 14, grey 15 gives 10 at x 20, and grey 19 is held back from 14 to 10.
    const std::pair<int, int> nearestAndStart[] = {{3, 0}, {12, 14}, {15, 20}, {19, 20}};
    for (const auto &[nearest, startX] : nearestAndStart) {
        const QString hex = colors::RGB(10 * nearest, 10 * nearest, 10 * nearest).toHex();
        EXPECT_EQ(cursorOfImage(greys, hex, true), QPoint(startX, 0)) << nearest;
    }
    EXPECT_EQ(cursorOfImage(QImage(), QStringLiteral("FFFFFF"), false), std::nullopt);
}

} // namespace
} // namespace zt::testing
