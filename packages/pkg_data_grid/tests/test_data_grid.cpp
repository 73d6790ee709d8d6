/*
 * Tests the data grid from its cells up: first the model alone, then a shown widget driven by
 * synthetic keys and clicks and checked through its cursor, scroll offset, cell rectangles and
 * grabbed pixels. The fixture's make builds a grid with a fixed font and, unless told otherwise,
 * no scroll animation, so a key's effect can be checked right after the key. Row 0 is the header
 * and column 0 the fixed first column throughout, so body cells start at row 1, column 1.
 */
#include "pkg_data_grid/data_grid.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace zt {

// GoogleTest finds PrintTo by the argument's namespace, so it stands in zt and outside the unnamed
// namespace below.
void PrintTo(const GridPosition &p, std::ostream *os)
{
    *os << "(column " << p.column << ", row " << p.row << ")";
}

void PrintTo(const DataGridWindow &w, std::ostream *os)
{
    *os << "rows " << w.firstRow << ".." << w.lastRow << ", columns " << w.firstColumn << ".."
        << w.lastColumn;
}

namespace {

// Texts "r<row>c<column>", row 0 "Column <c>".
QList<QStringList> table(int rows, int columns)
{
    QList<QStringList> texts;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            row << (r == 0 ? QStringLiteral("Column %1").arg(c)
                           : QStringLiteral("r%1c%2").arg(r).arg(c));
        }
        texts << row;
    }
    return texts;
}

// The inner lists may differ in length, which makes ragged and empty rows easy to write; table
// always gives full ones.
QList<QStringList> texts(std::initializer_list<std::initializer_list<const char *>> rows)
{
    QList<QStringList> out;
    for (const auto &row : rows) {
        QStringList line;
        for (const char *text : row)
            line << QString::fromUtf8(text);
        out << line;
    }
    return out;
}

// ---- the model: rows as given, ragged ones padded

TEST(DataGridModel, RaggedRowsArePaddedWithEmptyCellsAndNothingIsDropped)
{
    DataGridModel model;
    // The longest row, the second, sets 3 columns, so the first gains two empty cells, the third
    // three and the last one.
    model.setRows(gridRowsOf(texts({{"a"}, {"b", "c", "d"}, {}, {"e", "f"}})));
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.cell(0, 0).text(), u"a");
    EXPECT_EQ(model.cell(0, 2).text(), u"") << "the header too is padded";
    EXPECT_EQ(model.cell(1, 2).text(), u"d");
    EXPECT_EQ(model.cell(2, 1).text(), u"") << "an empty row stays, as empty cells";
    EXPECT_EQ(model.cell(3, 1).text(), u"f");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), u"c");

    model.setRows(gridRowsOf(texts({{}, {}})));
    EXPECT_EQ(model.rowCount(), 0) << "rows without a cell show nothing";
    EXPECT_EQ(model.columnCount(), 0);
}

TEST(DataGridModel, OnlyTheRowsOfTheTallestAndOfEachColumnsWidestCellAreMeasured)
{
    DataGridModel model;
    // Newlines count as characters: in column b "two\nlines" has 9 and loses to "longest in b"
    // with 12, hence row 4. Column c's winner has 15, and its row 3 is already listed as the
    // tallest.
    model.setRows(gridRowsOf(texts({{"A", "B", "C"},
                                    {"wide text", "x", "y"},
                                    {"a", "two\nlines", "yy"},
                                    {"b", "x", "three\nline\ncell"},
                                    {"c", "longest in b", "z"}})));
    // The three-line cell's row first, then column a's (row 1), b's (row 4); c's is row 3.
    EXPECT_EQ(model.rowsToMeasure(), QList<int>({3, 1, 4}));

    // A null value counts as one character, while an empty text would count as none.
    const GridCell none{QVariant()};
    EXPECT_EQ(none.text(), u"");
    EXPECT_EQ(none.estimate(), (GridEstimate{.characters = 1, .lines = 1}));
    EXPECT_EQ(GridCell(QVariant(1234)).text(), u"1234");
    EXPECT_EQ(GridCell(QStringLiteral("ab\ncd\n")).estimate(),
              (GridEstimate{.characters = 6, .lines = 3}));
}

// ---- the grid, offscreen

class DataGridTest : public ::testing::Test
{
protected:
    // The font is set before the rows so that they are measured at 13 pixels from the start. A
    // second call destroys the earlier grid, so references from an earlier call must not be used
    // after it.
    DataGrid &make(const QList<QStringList> &rows, QSize size = {400, 300},
                   DataGridOptions options = {.scrollDuration = 0ms})
    {
        m_grid = std::make_unique<DataGrid>(nullptr, options);
        QFont font = m_grid->font();
        font.setPixelSize(13);
        m_grid->setFont(font);
        m_grid->setRows(gridRowsOf(rows));
        m_grid->resize(size);
        m_grid->show();
        return *m_grid;
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(m_grid.get(), key, modifiers);
    }
    // Clicks go to the viewport, in whose coordinates cellRect answers, while keys go to the grid
    // itself.
    void click(QPoint at) { QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, at); }
    QPoint centreOf(int row, int column) const { return m_grid->cellRect(row, column).center(); }
    // The point indexes the grabbed image directly, which matches viewport coordinates at a device
    // pixel ratio of 1.
    QRgb pixel(QPoint at) const { return m_grid->viewport()->grab().toImage().pixel(at); }
    QPoint maxOffset() const
    {
        return QPoint(m_grid->horizontalScrollBar()->maximum(),
                      m_grid->verticalScrollBar()->maximum());
    }

    std::unique_ptr<DataGrid> m_grid;
};

TEST_F(DataGridTest, AHeaderOnlyGridShowsItsHeaderWithoutCursorAndIgnoresKeysAndTaps)
{
    // With no body row there is nothing for a cursor to stand on, so keys and taps must leave it
    // unset instead of falling back to the header.
    DataGrid &grid = make(texts({{"Artikel", "Prijs", "Voorraad"}}));
    ASSERT_TRUE(grid.isLaidOut());
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cursor(), std::nullopt);
    EXPECT_EQ(grid.visibleWindow().lastRow, 0) << "no body rows";
    for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End})
        key(k);
    key(Qt::Key_End, Qt::ControlModifier);
    click(centreOf(0, 1));
    // This point lies well below the header, on the empty part of the viewport.
    click(QPoint(390, 200));
    EXPECT_EQ(grid.cursor(), std::nullopt);
    EXPECT_EQ(grid.scrollOffset(), QPoint(0, 0));
    // Every header cell is drawn in the theme's header colour, as the corner is; below it
    // nothing.
    const QColor fill = ThemeQt::current().colorScheme.tertiary;
    // Samples are taken 3 pixels inside a cell's corner, where they meet the background and not
    // the centre of the text.
    const QColor corner = QColor::fromRgb(pixel(QPoint(3, 3)));
    for (const int c : {1, 2}) {
        const QColor header = QColor::fromRgb(pixel(QPoint(grid.cellRect(0, c).left() + 3, 3)));
        EXPECT_EQ(header, corner) << "column " << c;
    }
    EXPECT_NE(corner, QColor::fromRgb(pixel(QPoint(200, 250))));
    // The drawn colour need not equal the theme's, only stay within 40 degrees of its hue.
    EXPECT_LT(std::abs(corner.hue() - fill.hue()), 40) << corner.name().toStdString();
}

TEST_F(DataGridTest, OneColumnFillsTheWidthWithoutBandsAndEndDoesNothing)
{
    // A single column is a case of its own: it follows the viewport's width, and its cells are
    // plain apart from the cursor.
    DataGrid &grid = make(table(30, 1));
    EXPECT_EQ(grid.columnWidths(), QList<int>({grid.viewport()->width()}));
    key(Qt::Key_End);
    EXPECT_EQ(grid.scrollOffset(), QPoint(0, 0));
    key(Qt::Key_Down);
    // The cursor starts on row 1, so one step down lands on row 2 and leaves row 3 as an unlit row
    // to compare with.
    ASSERT_EQ(grid.cursor(), (GridPosition{.column = 0, .row = 2}));
    // Only the cursor cell is lit: the other rows keep the column's plain background.
    const QPoint inRow3 = grid.cellRect(3, 0).topLeft() + QPoint(5, 5);
    const QPoint inCursor = grid.cellRect(2, 0).topLeft() + QPoint(5, 5);
    // fromRgb ignores the pixel's alpha and gives an opaque colour, so it can equal the opaque
    // grey on the right.
    EXPECT_EQ(QColor::fromRgb(pixel(inRow3)), QColor::fromRgba(0xFFEAEAEA));
    EXPECT_NE(QColor::fromRgb(pixel(inCursor)), QColor::fromRgba(0xFFEAEAEA));

    grid.resize(600, 300);
    EXPECT_EQ(grid.columnWidths(), QList<int>({grid.viewport()->width()}));
}

TEST_F(DataGridTest, TheTallestCellSetsEveryRowsHeightAndRowsAreAtLeast32)
{
    QList<QStringList> rows = table(12, 3);
    DataGrid &single = make(rows);
    // The height is copied out because the next make destroys this grid.
    const int singleLine = single.rowHeight();
    EXPECT_GE(singleLine, 32);

    rows[7][2] = QStringLiteral("one\ntwo\nthree");
    DataGrid &tall = make(rows);
    const QFontMetrics metrics(tall.font());
    // Three lines need three line spacings less the leading after the last one, plus 20 pixels.
    // With a spacing of 16 and a leading of 1 that would be 47 + 20 = 67.
    EXPECT_EQ(tall.rowHeight(), 3 * metrics.lineSpacing() - metrics.leading() + 20);
    EXPECT_GT(tall.rowHeight(), singleLine);
    // The tall cell is in row 7 only, yet the header and the other body rows must have the same
    // height.
    for (const int r : {0, 1, 7, 11})
        EXPECT_EQ(tall.cellRect(r, 1).height(), tall.rowHeight()) << "row " << r;
    EXPECT_EQ(tall.displayedLines(7, 2),
              QStringList({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));

    DataGrid &tiny = make(table(3, 2));
    QFont small = tiny.font();
    small.setPixelSize(6);
    tiny.setFont(small);
    // Setting the rows again drops the sizes measured with the larger font, which otherwise stay
    // as lower bounds. The small text then needs less than 32 pixels, so the minimum decides.
    tiny.setRows(gridRowsOf(table(3, 2)));
    EXPECT_EQ(tiny.rowHeight(), 32);
}

TEST_F(DataGridTest, TheCursorStartsAtColumn0Row1AndStopsAtEveryEdge)
{
    DataGrid &grid = make(table(6, 4));
    EXPECT_EQ(grid.cursor(), (GridPosition{.column = 0, .row = 1}));
    key(Qt::Key_Right);
    EXPECT_EQ(grid.cursor(), (GridPosition{.column = 1, .row = 1}));

    struct Case
    {
        const char *what;
        GridPosition from;
        Qt::Key key;
        GridPosition to;
    };
    // Positions are written column first, so {2, 1} is column 2, row 1. The Left key stops at
    // column 1 even though the cursor starts in column 0 and a tap can reach it.
    const Case cases[] = {
        {"Up on row 1", {2, 1}, Qt::Key_Up, {2, 1}},
        {"Left on column 1", {1, 3}, Qt::Key_Left, {1, 3}},
        {"Right on the last column", {3, 3}, Qt::Key_Right, {3, 3}},
        {"Down on the last row", {2, 5}, Qt::Key_Down, {2, 5}},
        {"Down", {2, 2}, Qt::Key_Down, {2, 3}},
        {"Left", {3, 2}, Qt::Key_Left, {2, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case places the cursor by a click, so it does not depend on where the case before
        // it ended. centreOf takes the row first, the reverse of GridPosition.
        click(centreOf(c.from.row, c.from.column));
        ASSERT_EQ(grid.cursor(), c.from);
        key(c.key);
        EXPECT_EQ(grid.cursor(), c.to);
    }
}

TEST_F(DataGridTest, TheNumpadDigitsActAsTheKeysPrintedOnThem)
{
    struct Case
    {
        Qt::Key arrow;
        Qt::Key digit;
    };
    const Case cases[] = {{Qt::Key_Down, Qt::Key_2},     {Qt::Key_Up, Qt::Key_8},
                          {Qt::Key_Right, Qt::Key_6},    {Qt::Key_Left, Qt::Key_4},
                          {Qt::Key_PageDown, Qt::Key_3}, {Qt::Key_PageUp, Qt::Key_9},
                          {Qt::Key_End, Qt::Key_1},      {Qt::Key_Home, Qt::Key_7}};
    DataGrid &grid = make(table(200, 30));
    DataGrid *byArrow = &grid;
    // The twin gets the same font, rows, size and zero scroll duration, since any difference there
    // could change the offsets compared below.
    auto twin = std::make_unique<DataGrid>(nullptr, DataGridOptions{.scrollDuration = 0ms});
    twin->setFont(grid.font());
    twin->setRows(gridRowsOf(table(200, 30)));
    twin->resize(grid.size());
    twin->show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.digit);
        // Neither grid is reset between cases, so both carry their cursor and offset along and a
        // difference in one case would show in the later ones too.
        QTest::keyClick(byArrow, c.arrow);
        // Only the keypad modifier tells a numpad digit from one in the top row; the last check
        // sends the same digit without it.
        QTest::keyClick(twin.get(), c.digit, Qt::KeypadModifier);
        EXPECT_EQ(twin->cursor(), byArrow->cursor());
        EXPECT_EQ(twin->scrollOffset(), byArrow->scrollOffset());
    }
    QTest::keyClick(twin.get(), Qt::Key_2);
    EXPECT_EQ(twin->cursor(), byArrow->cursor()) << "a digit off the numpad moves nothing";
}

TEST_F(DataGridTest, HomeEndAndControlHomeEndScrollToTheEdgesAndKeepTheCursor)
{
    DataGrid &grid = make(table(200, 30));
    // Moving off the start position first makes a kept cursor differ from one that was reset.
    key(Qt::Key_Down);
    const std::optional<GridPosition> cursor = grid.cursor();
    key(Qt::Key_End);
    // End and Home alone move only sideways: the height stays 0 here, and stays at its maximum
    // when Home follows Control+End.
    EXPECT_EQ(grid.scrollOffset(), QPoint(maxOffset().x(), 0));
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.scrollOffset(), maxOffset());
    key(Qt::Key_Home);
    EXPECT_EQ(grid.scrollOffset(), QPoint(0, maxOffset().y()));
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.scrollOffset(), QPoint(0, 0));
    EXPECT_EQ(grid.cursor(), cursor);
}

TEST_F(DataGridTest, PageUpAndDownStopAtTheEnds)
{
    DataGrid &grid = make(table(40, 3));
    // A page is the full viewport height, with no overlap and no deduction for the header.
    const int page = grid.viewport()->height();
    key(Qt::Key_PageUp);
    EXPECT_EQ(grid.scrollOffset().y(), 0);
    key(Qt::Key_PageDown);
    EXPECT_EQ(grid.scrollOffset().y(), page);
    // Forty rows of at least 32 pixels are at least 1280 high, so there are several pages to
    // cross, and the surplus presses check that the offset stops at its limit.
    for (int i = 0; i < 10; ++i)
        key(Qt::Key_PageDown);
    EXPECT_EQ(grid.scrollOffset().y(), maxOffset().y());
    EXPECT_EQ(maxOffset().y(), grid.contentSize().height() - page);
    key(Qt::Key_PageUp);
    // From the bottom a page counts back from the actual offset, which need not be a multiple of
    // the page height.
    EXPECT_EQ(grid.scrollOffset().y(), maxOffset().y() - page);
    for (int i = 0; i < 10; ++i)
        key(Qt::Key_PageUp);
    EXPECT_EQ(grid.scrollOffset().y(), 0);
    EXPECT_EQ(grid.cursor(), (GridPosition{.column = 0, .row = 1})) << "pages move no cursor";
}

TEST_F(DataGridTest, KeyScrollsEaseOverTheirDuration)
{
    // The 40 rows leave room for two full pages, so the end of the content does not cut the
    // expected distance short.
    DataGrid &grid = make(table(40, 3), {400, 300}, {.scrollDuration = 50ms});
    key(Qt::Key_PageDown);
    EXPECT_TRUE(grid.isScrolling());
    // This press comes while the first scroll is still running. Counting from the momentary offset
    // would end short of two pages.
    key(Qt::Key_PageDown);
    // The second page counts from where the first one ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !grid.isScrolling(); }, 2000));
    EXPECT_EQ(grid.scrollOffset().y(), 2 * grid.viewport()->height());
}

TEST_F(DataGridTest, TapsHitTheCellDrawnThereTheHeaderStandingForRow1)
{
    DataGrid &grid = make(table(6, 3), {600, 300});
    // The tap past the last column needs free space to its right, so the test stops here if the
    // columns fill the viewport.
    ASSERT_LT(grid.contentSize().width(), grid.viewport()->width());
    click(centreOf(0, 2));
    EXPECT_EQ(grid.cursor(), (GridPosition{.column = 2, .row = 1})) << "a tap in the header";
    // Each axis is resolved separately: the height picks row 4 as usual, while the position past
    // the columns is clamped to the last one, column 2.
    click(QPoint(grid.viewport()->width() - 5, centreOf(4, 0).y()));
    EXPECT_EQ(grid.cursor(), (GridPosition{.column = 2, .row = 4})) << "past the last column";
    click(centreOf(3, 0));
    EXPECT_EQ(grid.cursor(), (GridPosition{.column = 0, .row = 3})) << "taps may reach column 0";
    // Below the content the row is clamped to the last one, 5, and the column still comes from the
    // horizontal position.
    click(QPoint(centreOf(2, 1).x(), grid.viewport()->height() - 2));
    EXPECT_EQ(grid.cursor(), (GridPosition{.column = 1, .row = 5})) << "below the last row";
}

TEST_F(DataGridTest, TheHeaderAndFirstColumnStayWhileTheBodyScrolls)
{
    DataGrid &grid = make(table(300, 25));
    const QRect corner = grid.cellRect(0, 0);
    // Pixels are taken before scrolling and compared afterwards at the same place, so body cells
    // drawn over the fixed parts would show.
    const QRgb cornerPixel = pixel(corner.topLeft() + QPoint(4, 4));
    const QRgb stripPixel = pixel(grid.cellRect(2, 0).topLeft() + QPoint(4, 4));
    grid.horizontalScrollBar()->setValue(333);
    grid.verticalScrollBar()->setValue(1001);
    for (const int c : {0, 5, 9}) {
        const QRect header = grid.cellRect(0, c);
        EXPECT_EQ(header.top(), 0);
        // Column 0 is pinned at the left edge. Columns 5 and 9 have scrolled, and their header
        // must share the left edge of a body cell in the same column.
        EXPECT_EQ(header.left(), c == 0 ? 0 : grid.cellRect(40, c).left())
            << "a header cell stays above its column";
    }
    EXPECT_EQ(grid.cellRect(40, 0).left(), 0);
    // The first column is fixed only sideways; up and down it moves with its row.
    EXPECT_EQ(grid.cellRect(40, 0).top(), grid.cellRect(40, 3).top());
    EXPECT_EQ(pixel(corner.topLeft() + QPoint(4, 4)), cornerPixel);
    const DataGridWindow window = grid.visibleWindow();
    // The first row in the window may be partly under the header, so the one after it is sampled.
    EXPECT_EQ(pixel(grid.cellRect(window.firstRow + 1, 0).topLeft() + QPoint(4, 4)), stripPixel);

    // The cursor moved by keys stays beside the strips, never under them.
    click(centreOf(window.firstRow + 1, window.firstColumn + 1));
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_Up);
        key(Qt::Key_Left);
        const GridPosition at = *grid.cursor();
        const QRect cell = grid.cellRect(at.row, at.column);
        EXPECT_GE(cell.top(), grid.rowHeight()) << "step " << i;
        EXPECT_GE(cell.left(), grid.columnWidths()[0]) << "step " << i;
    }
    // Forty steps are more than the columns left, so the cursor ends in the last column and far
    // lower down, past the trailing edges of the old view.
    for (int i = 0; i < 40; ++i) {
        key(Qt::Key_Down);
        key(Qt::Key_Right);
    }
    const GridPosition at = *grid.cursor();
    const QRect cell = grid.cellRect(at.row, at.column);
    // QRect's bottom and right are the last pixels inside it, hence the comparison with height and
    // width minus one.
    EXPECT_LE(cell.bottom(), grid.viewport()->height() - 1);
    EXPECT_LE(cell.right(), grid.viewport()->width() - 1);
}

TEST_F(DataGridTest, TheWindowHoldsExactlyTheBodyCellsInView)
{
    QList<QStringList> rows = table(120, 12);
    // One wide column makes the widths unequal, so a window computed from a uniform column width
    // would fail.
    rows[3][4] = QStringLiteral("a much wider cell than the others");
    DataGrid &grid = make(rows, {420, 310});
    const QSize view = grid.viewport()->size();
    const int firstWidth = grid.columnWidths()[0];
    // The offsets cover the start, a row cut in half, an uneven position on both axes and the far
    // end.
    const QPoint offsets[] = {{0, 0}, {0, grid.rowHeight() / 2}, {57, 1333}, {maxOffset()}};
    for (const QPoint offset : offsets) {
        SCOPED_TRACE(testing::Message() << offset.x() << "," << offset.y());
        grid.horizontalScrollBar()->setValue(offset.x());
        grid.verticalScrollBar()->setValue(offset.y());
        const DataGridWindow window = grid.visibleWindow();
        // In view: beside the header row and column 0, inside the viewport.
        for (int r = 1; r < grid.rowCount(); ++r) {
            const QRect cell = grid.cellRect(r, 1);
            // The header covers pixels 0 to rowHeight - 1, so one visible pixel row is enough.
            // With rows of 36, row 1 spans 1 to 36 at offset 35 and is in view; at offset 36 it
            // spans 0 to 35 and is not.
            const bool inView = cell.bottom() >= grid.rowHeight() && cell.top() < view.height();
            EXPECT_EQ(inView, r >= window.firstRow && r <= window.lastRow) << "row " << r;
        }
        for (int c = 1; c < grid.columnCount(); ++c) {
            const QRect cell = grid.cellRect(1, c);
            const bool inView = cell.right() >= firstWidth && cell.left() < view.width();
            EXPECT_EQ(inView, c >= window.firstColumn && c <= window.lastColumn) << "column " << c;
        }
    }
}

TEST_F(DataGridTest, AResizeOrSmallerFontKeepsTheWidthsAsLowerBounds)
{
    DataGrid &grid = make(table(50, 8));
    const QList<int> widths = grid.columnWidths();
    const int height = grid.rowHeight();
    grid.resize(250, 200);
    // Several columns keep their measured widths in a narrower or wider grid, unlike a single
    // column, which follows the viewport.
    EXPECT_EQ(grid.columnWidths(), widths);
    grid.resize(900, 700);
    EXPECT_EQ(grid.columnWidths(), widths);

    QFont smaller = grid.font();
    smaller.setPixelSize(9);
    grid.setFont(smaller);
    EXPECT_EQ(grid.columnWidths(), widths) << "columns never get narrower for the same rows";
    EXPECT_EQ(grid.rowHeight(), height);
    QFont larger = grid.font();
    larger.setPixelSize(20);
    grid.setFont(larger);
    // At 20 pixels the new measurements exceed the old bounds in each column, so the widths may
    // grow without new rows.
    for (qsizetype c = 0; c < widths.size(); ++c)
        EXPECT_GT(grid.columnWidths()[c], widths[c]) << "column " << c;
}

TEST_F(DataGridTest, NewRowsResetTheScrollAndClampTheCursor)
{
    DataGrid &grid = make(table(100, 10));
    // From column 0, row 1, sixty steps down and eight to the right give column 8, row 61, which
    // also scrolls the grid.
    for (int i = 0; i < 60; ++i)
        key(Qt::Key_Down);
    for (int i = 0; i < 8; ++i)
        key(Qt::Key_Right);
    ASSERT_EQ(grid.cursor(), (GridPosition{.column = 8, .row = 61}));
    ASSERT_NE(grid.scrollOffset(), QPoint(0, 0));

    grid.setRows(gridRowsOf(table(10, 3)));
    EXPECT_EQ(grid.scrollOffset(), QPoint(0, 0));
    // Both coordinates are clamped to the new last cell: 8 becomes 2 of three columns, 61 becomes
    // 9 of ten rows.
    EXPECT_EQ(grid.cursor(), (GridPosition{.column = 2, .row = 9}));
    grid.setRows(gridRowsOf(table(1, 2)));
    EXPECT_EQ(grid.cursor(), std::nullopt);
    grid.setRows(gridRowsOf(table(5, 2)));
    // The cursor returns in column 1 and not at the starting column 0, so the column outlasts the
    // header-only rows, clamped to the two there are.
    EXPECT_EQ(grid.cursor(), (GridPosition{.column = 1, .row = 1})) << "never the header row";
}

TEST_F(DataGridTest, TextsArePlainAndCutWithAnEllipsis)
{
    DataGrid &grid = make(texts(
        {{"Naam", "Code"}, {"<b>vet</b> &amp;", "iiiiiiiiiiiiiiiiii"}, {"x", "WWWWWWWWWWWW"}}));
    // The tags and the entity come back literally, so cell text is not read as markup.
    EXPECT_EQ(grid.displayedLines(1, 0), QStringList(QStringLiteral("<b>vet</b> &amp;")));
    // Column 1 was measured by its row of the most characters, the narrow i's.
    EXPECT_EQ(grid.displayedLines(1, 1), QStringList(QStringLiteral("iiiiiiiiiiiiiiiiii")));
    // value(0) gives an empty string if there are no lines, so the check below fails instead of
    // stopping the program. Row 2 has fewer characters than row 1 but wider glyphs, so it was not
    // measured and does not fit.
    const QString cut = grid.displayedLines(2, 1).value(0);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
}

TEST_F(DataGridTest, AClickFocusesTheGridAsTabDoes)
{
    // Focus can only be seen to move with a second focusable widget in one window. The window owns
    // the field and the grid and deletes them.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit(&window);
    auto *grid = new DataGrid(&window, {.scrollDuration = 0ms});
    grid->setRows(gridRowsOf(table(20, 4)));
    layout->addWidget(field);
    layout->addWidget(grid);
    window.resize(400, 400);
    window.show();
    // A widget has focus only in the active window, so activation comes first. The result of the
    // wait is ignored because the check on the field's focus covers it.
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3, 2).center());
    // The click lands on the viewport, but focus must end on the grid, which receives the keys.
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->cursor(), (GridPosition{.column = 2, .row = 3}));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->cursor(), (GridPosition{.column = 2, .row = 4}));
    // The policy may hold other bits, such as click focus, so only the tab bit is compared.
    EXPECT_EQ(grid->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

} // namespace
} // namespace zt
