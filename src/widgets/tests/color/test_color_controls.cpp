// The colour controls offscreen: swatches, matches, palette and hue bar under the pointer, the
// popup's dialog and the two drop-downs.
#include "widgets/color/zt_color_controls.h"

#include "pkg_colors/color_tables.h"
#include "pkg_colors/colors.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"

#include "zt_until.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace zt::testing {
namespace {

using colors::Colorspace;

// The outer size and the fill differ. The framed swatch adds 8 to its width and rounds up, so 42
// by 31.5 becomes 50 by 32, while the plain one keeps 2 free inside its 14.7 and fills 12.7. The
// check turns black on bright yellow and white on dark blue.
TEST(ZTColor, FramedOrPlainWithTheCheckThatReadsOnItsFill)
{
    ZTColor framed(
        {.hex = "FFFF00", .width = 42, .height = 31.5, .framed = true, .selected = true});
    EXPECT_EQ(framed.size(), QSize(50, 32)); // 8 free on the left
    // The check is 24 wide and high, set against the right edge of the 42 and centred in the
    // unrounded height: x is 18 and y is 3.75.
    EXPECT_EQ(framed.checkAt(), QPointF(42 - 24, (31.5 - 24) / 2));
    EXPECT_EQ(framed.checkColor(), QColor(Qt::black));
    ZTColor plain({.hex = "00008B", .width = 14.7, .height = 14.7});
    EXPECT_EQ(plain.fillRect(), QRectF(0, 0, 12.7, 12.7)); // 2 free right and below
    EXPECT_EQ(plain.checkColor(), QColor(Qt::white));
    EXPECT_EQ(plain.fill(), QColor(0x00, 0x00, 0x8B));
    ZTColor ral({.hex = "BEBD7F"});
    EXPECT_EQ(ral.tooltipText(), "RAL: 1000");
}

// Selection compares normalised hex values, so 00008B and #00008b both count as chosen, but
// onChanged hands back the string as it was listed. A receiver must be ready for either spelling.
TEST(ZTColorSwatches, SelectsByShortHexAndReportsTheEntryAsListed)
{
    QStringList taps;
    ZTColorSwatches swatches({.hex = QStringLiteral("00008B"),
                              .colors = {"00008B", "#00008b", "FF0000", "transparent"},
                              .width = 84,
                              .framed = false,
                              .onChanged = [&](const QString &hex) { taps << hex; }});
    QList<bool> selected;
    for (ZTColor *swatch : swatches.swatches())
        selected << swatch->params().selected;
    EXPECT_EQ(selected, (QList<bool>{true, true, false, false}));
    // No layout sizes this parentless widget, so it gets its own hint before positions are read.
    // Two swatches fit in a width of 84, which puts the third at the start of the second row, at y
    // 32.
    swatches.resize(swatches.sizeHint());
    EXPECT_EQ(swatches.sizeHint().height(), 2 * 32); // two rows of two
    EXPECT_EQ(swatches.swatches().at(2)->pos(), QPoint(0, 32));
    QTest::mouseClick(swatches.swatches().at(1), Qt::LeftButton);
    EXPECT_EQ(taps, QStringList{"#00008b"});
}

// Custom has no table to search, so even a count of 16 gives a single black swatch. With a table
// the count is filled, and the swatches are made without a frame.
TEST(ZTColorMatches, BlackWithoutATableAndSixteenRalRows)
{
    ZTColorMatches custom({.hex = "FF0000", .colorspace = Colorspace::Custom, .count = 16});
    ASSERT_EQ(custom.swatches()->swatches().size(), 1);
    EXPECT_EQ(custom.swatches()->swatches().first()->params().hex, "000000");
    ZTColorMatches ral({.hex = "C6A664", .colorspace = Colorspace::RAL, .count = 16});
    EXPECT_EQ(ral.swatches()->swatches().size(), 16);
    EXPECT_FALSE(ral.swatches()->swatches().first()->params().framed);
}

// A press and a move report through onChanging, a release through onChanged. Two separate lists
// catch a report that comes through the wrong callback.
TEST(ZTColorPalette, ReportsWhileDraggingAndOnceAtTheRelease)
{
    QStringList changing;
    QStringList changed;
    ZTColorPalette palette({.hex = "3366CC",
                            .width = 300,
                            .onChanged = [&](const QString &hex) { changed << hex; },
                            .onChanging = [&](const QString &hex) { changing << hex; }});
    // Before its image is made the cursor moves and nothing is reported.
    palette.pointerDown({20, 20});
    EXPECT_EQ(palette.cursor(), QPoint(20, 20));
    EXPECT_TRUE(changing.isEmpty());
    // The image is made in a microtask after construction. Draining the queue here makes the
    // palette ready, which the reports and the image() reads below depend on.
    drainMicrotasks();
    ASSERT_TRUE(palette.isReady());
    ASSERT_TRUE(palette.cursor());

    palette.pointerDown({10, 10});
    palette.pointerMove({50.7, 30.2});
    // One report for the press and one for the move; the release further down adds none to this
    // list.
    EXPECT_EQ(changing.size(), 2);
    EXPECT_TRUE(changed.isEmpty());
    palette.pointerUp({120, 40});
    // The expected colour is read from the palette's own image at the release point, so the test
    // does not depend on how the gradient is computed.
    EXPECT_EQ(changed, QStringList{ZTColorRules::pixelHex(palette.image(), {120, 40}).value()});
    EXPECT_EQ(changing.size(), 2);

    // The far edge: the cursor goes there, nothing is reported; half a point before it reports
    // the last column.
    palette.pointerUp({300, 10});
    // The image has columns 0 to 299, so 300 is a valid cursor place without a pixel under it. The
    // same holds for y 60 below, in a palette 60 high.
    EXPECT_EQ(palette.cursor(), QPoint(300, 10));
    EXPECT_EQ(changed.size(), 1);
    palette.pointerUp({299.5, 10});
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.last(), ZTColorRules::pixelHex(palette.image(), {299, 10}).value());
    palette.pointerUp({10, 75}); // below: clamped to the bottom edge
    EXPECT_EQ(palette.cursor(), QPoint(10, 60));
    EXPECT_EQ(changed.size(), 2);
}

TEST(ZTColorRange, ItsCursorStaysOnTheTopRowAndTheMouseReports)
{
    QStringList changed;
    ZTColorRange range(
        {.hex = "00FF00", .width = 300, .onChanged = [&](const QString &hex) { changed << hex; }});
    // The spy can be connected after construction because the image is made later; a ready signal
    // sent from the constructor would be missed here and the wait would fail.
    QSignalSpy ready(&range, &ZTColorPicker::ready);
    ASSERT_TRUE(waitUntil([&] { return ready.count() == 1; }));
    ASSERT_TRUE(range.cursor());
    EXPECT_EQ(range.cursor()->y(), 0);
    EXPECT_EQ(range.size(), QSize(300, 20));
    // The click is at y 5 although the cursor belongs to row 0: the reported colour comes from the
    // pixel under the pointer, not from the cursor's row.
    QTest::mouseClick(&range, Qt::LeftButton, {}, QPoint(0, 5));
    EXPECT_EQ(changed, QStringList{ZTColorRules::pixelHex(range.image(), {0, 5}).value()});
    EXPECT_TRUE(changed.first().startsWith(u"FF0")); // red at the left edge
}

// The cells of a painted one-column grid whose inside is not all their fill: the checked ones.
QList<int> checkedCells(ZTColorGrid &grid)
{
    const QImage image = grid.grab().toImage();
    QList<int> checked;
    for (int row = 0; row < grid.grid().rows.size(); ++row) {
        // Entries may carry a hash or lower case, so shortHex brings them to one form before the
        // hash is put back for QColor.
        const QRgb fill = QColor(u'#' + colors::shortHex(grid.grid().rows.at(row).first())).rgb();
        // The inset keeps blended edge pixels and the free strip beside the fill out of the
        // comparison. Row 1 starts at 14.7, for example, which aligns down to 14, and the inset
        // moves the first compared line to 16. One differing pixel is enough to count the cell as
        // checked.
        const QRect inside = grid.grid().cellRect(0, row, 0).toAlignedRect().adjusted(2, 2, -4, -4);
        bool differs = false;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                differs = differs || image.pixel(x, y) != fill;
        if (differs)
            checked << row;
    }
    return checked;
}

TEST(ZTColorGrid, ChecksEveryCellOfItsColourAndOnlyThose)
{
    // One column of single cells, a colour listed three ways; grids of one table in a row
    // share what they made of it, not their choice, and a new table in its place has its own.
    std::optional<colors::ColorTable> table;
    // The optional gives the table fixed storage: a second emplace destroys the old table and
    // builds the new one at the same address. The first number after the name is the cells per
    // row, so 1 makes each entry a row of its own.
    table.emplace(QList<colors::ColorEntry>{{"00008B", "a", false, "a"},
                                            {"FF0000", "b", false, "b"},
                                            {"00008B", "c", false, "c"},
                                            {"#00008b", "d", false, "d"}},
                  "T", 1, 1, Colorspace::Custom);
    const struct
    {
        const char *hex;
        QList<int> checked;
    } cases[] = {
        {"00008B", {0, 2, 3}}, {"FF0000", {1}}, {"", {}}, {"123456", {}}, {"00008B", {0, 2, 3}}};
    // Each grid is gone before the next is made, and the last case repeats the first after other
    // choices, so a selection remembered with the table would show up. An empty hex checks
    // nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hex);
        ZTColorGrid grid(*table, QLatin1String(c.hex), {});
        EXPECT_EQ(checkedCells(grid), c.checked);
    }
    table.emplace(
        QList<colors::ColorEntry>{{"FF0000", "b", false, "b"}, {"00008B", "a", false, "a"}}, "T", 1,
        1, Colorspace::Custom);
    ZTColorGrid grid(*table, QStringLiteral("00008B"), {});
    // In the new table the blue entry is row 1. Rows remembered from the old table at this address
    // would have given 0, 2 and 3.
    EXPECT_EQ(checkedCells(grid), QList<int>{1});
}

// A shown window the popup's dialog opens over.
class ZTColorPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(1000, 800);
        // The window is the popup's parent and deletes it, so the raw pointer below owns nothing.
        popup = new ZTColorPopup({.colorspace = Colorspace::Named,
                                  .hex = "00008B",
                                  .onChanged = [this](const QString &hex) { changes << hex; }},
                                 &window);
        window.show();
    }
    ZTColorGrid *openGrid()
    {
        // The task runs up to its first suspension inside this call, so the dialog's grid can be
        // looked up right after. Emplacing drops the previous task; call waitClosed() before
        // opening again.
        task.emplace(popup->open());
        return window.findChild<ZTColorGrid *>();
    }
    void waitClosed()
    {
        ASSERT_TRUE(waitUntil([&] { return task->isReady(); }));
        // The result can be ready before the dialog's widgets are deleted. A grid left in the
        // window could be found by the next openGrid() in place of the new one.
        ASSERT_TRUE(waitUntil([&] { return !window.findChild<ZTColorGrid *>(); }));
    }

    QWidget window;
    ZTColorPopup *popup = nullptr;
    QStringList changes;
    std::optional<QCoro::Task<std::optional<QString>>> task;
};

TEST_F(ZTColorPopupTest, ASwatchChoosesCancelAndEscapeChooseNothing)
{
    EXPECT_FALSE(popup->shownName().isEmpty());
    EXPECT_NE(popup->shownName(), "--");
    ZTColorGrid *grid = openGrid();
    ASSERT_TRUE(grid);
    // The named table has 501 colours at 8 to a row: 62 full rows and one of 5. Three columns of
    // 21 rows are 308.7 high, rounded up to 309.
    EXPECT_EQ(grid->grid().rows.size(), 63);
    EXPECT_EQ(grid->size().height(), 309); // 21 rows of 14.7
    grid->tapAt({1, 1});
    waitClosed();
    const QString first = colors::p_named().colors().first().hex;
    EXPECT_EQ(changes, QStringList{first});
    EXPECT_EQ(popup->hex(), first);

    openGrid();
    window.findChild<ZTIconButton *>(QStringLiteral("zt-color-popup-cancel"))->press();
    waitClosed();
    QTest::keyClick(openGrid()->parentWidget(), Qt::Key_Escape);
    waitClosed();
    // Still the one change from the tapped swatch: neither Cancel nor Escape reached onChanged,
    // though both let the task finish.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(task->isReady(), true);
}

TEST_F(ZTColorPopupTest, SettersChangeTheTableAndTheColour)
{
    popup->setColorspace(Colorspace::RAL);
    popup->setHex(QStringLiteral("123456"));
    // 123456 is not in the RAL table, so the name falls back to the two dashes.
    EXPECT_EQ(popup->shownName(), "--");
    popup->setColorspace(Colorspace::Custom); // no table: refused
    // A refused colour space leaves the previous table in place, so the dialog opened next still
    // shows the RAL rows.
    EXPECT_EQ(popup->table(), &colors::p_ral());
    ZTColorGrid *grid = openGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->grid().rows.size(), 27);
    grid->tapAt({1, 1});
    waitClosed();
    EXPECT_EQ(popup->shownName(), "RAL 1000");
}

TEST(ZTColorTableNameComboBox, ListsTheSixNamesAndReportsTheColourSpace)
{
    std::optional<Colorspace> chosen;
    ZTColorTableNameComboBox box(
        {.colorspace = Colorspace::Named, .onChanged = [&](Colorspace c) { chosen = c; }});
    EXPECT_EQ(box.optionNames(), ZTColorRules::sortedTableNames());
    // The option's callback is run directly, without opening the menu. RAL sorts last of the six
    // names, hence index 5.
    box.dropdown()->options().options.at(5).onSelect(QStringLiteral("RAL"));
    EXPECT_EQ(chosen, Colorspace::RAL);
}

TEST(ZTColorComboBox, OffersTheTableInOrderAndTakesTheChoice)
{
    QStringList changes;
    ZTColorComboBox box({.colorspace = Colorspace::RAL,
                         .hex = "BEBD7F",
                         .onChanged = [&](const QString &hex) { changes << hex; }});
    const QList<ZTDropdownOption> &options = box.dropdown()->options().options;
    ASSERT_EQ(options.size(), 213);
    EXPECT_EQ(options.first().value.toString(), "BEBD7F");
    EXPECT_EQ(box.dropdown()->options().mode, ZTDropdownMode::color);
    box.dropdown()->options().options.at(1).onSelect(options.at(1).value);
    EXPECT_EQ(changes, QStringList{colors::p_ral().colors().at(1).hex});
    EXPECT_EQ(box.hex(), colors::p_ral().colors().at(1).hex);
    // Updates deferred by the choice have run after this, and the list must still hold each of its
    // 213 options once.
    drainMicrotasks();
    EXPECT_EQ(box.dropdown()->options().options.size(), 213);
}

} // namespace
} // namespace zt::testing
