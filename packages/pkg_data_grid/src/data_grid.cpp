/*
 * Lays out, scrolls and paints a text table on one viewport, with row 0 and column 0 held in
 * place. New rows arrive as a model reset, which drops the old measures and leads to doPrepare
 * (measure the sample rows) and doLayout (row height, column starts, scroll ranges), at once if
 * the grid is visible and otherwise at its next show. Until m_laidOut is set, painting and clicks
 * do nothing. Keys move the cursor or the view through two animations that write to the scroll
 * bars, and a bar that moves repaints the viewport. Painting takes its offset from the bars and
 * draws the body first, then the strips and the corner.
 */
#include "pkg_data_grid/data_grid.h"

#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <exception>

namespace zt {

namespace {

// The top byte is alpha, here 100 of 255, so the theme's header fill painted beneath shows
// through.
constexpr QRgb kHeaderCellBackground = 0x64BDBDBD;
constexpr QRgb kEdgeColumnBackground = 0xFFEAEAEA;
// Text on the light edge columns: the theme's text colour there would vanish in a dark theme.
constexpr QRgb kTextOnEdgeColumn = 0xDE000000;
// Both highlights are translucent and add up: the cursor cell lies on top of the bands of its row
// and column.
constexpr int kBandAlpha = 45;
constexpr int kCursorAlpha = 150;
constexpr int kHorizontalStep = 20;
// Laid-out texts kept per generation: at least this many, else three windows' worth.
constexpr qsizetype kMinimumTextCache = 256;

struct Borders
{
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
};

// Neighbours share one line instead of drawing two. With 4 columns, column 0 draws its left and
// right edges, column 1 neither, columns 2 and 3 their left ones, and column 3 also the right one
// that closes the table. Likewise row 1 has no top line, because the header's bottom line is
// already there.
Borders borderForCell(int row, int column, int rows, int columns)
{
    return Borders{.top = row != 1,
                   .bottom = row == 0 || row == rows - 1,
                   .left = column == 0 || column >= 2,
                   .right = column == 0 || column == columns - 1};
}

// The toolkit's "ease" curve.
QEasingCurve easeCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace

struct DataGrid::Colors
{
    QColor headerFill;
    QColor onHeader;
    QColor canvas;
    QColor divider;
    QColor cursor;
    QColor text;
    QColor onEdge;

    static Colors of(const ThemeData &theme)
    {
        const ZTColorScheme &scheme = theme.colorScheme;
        // One test picks both the fill and the text colour, so the header never mixes the tertiary
        // colour with the secondary one's text colour.
        const bool tertiary = scheme.tertiary.isValid();
        // A theme without a divider colour gets its surface text colour at alpha 0x1F, 31 of 255.
        return Colors{
            .headerFill = tertiary ? scheme.tertiary : scheme.secondary,
            .onHeader = tertiary ? scheme.onTertiary : scheme.onSecondary,
            .canvas = theme.canvasColor,
            .divider = theme.dividerColor.value_or(withAlpha(scheme.onSurface, 0x1F)),
            .cursor = theme.primaryColorLight,
            .text = scheme.onSurface,
            .onEdge = theme.isDark() ? QColor::fromRgba(kTextOnEdgeColumn) : scheme.onSurface,
        };
    }
};

DataGrid::DataGrid(QWidget *parent, Options options)
    : QAbstractScrollArea(parent)
    , m_options(options)
    , m_model(new DataGridModel(this))
    , m_horizontalScroll(new QVariantAnimation(this))
    , m_verticalScroll(new QVariantAnimation(this))
{
    // A click focuses the grid as Tab does, so the keys work after a click.
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (QVariantAnimation *animation : {m_horizontalScroll, m_verticalScroll}) {
        animation->setEasingCurve(easeCurve());
        QScrollBar *bar =
            animation == m_horizontalScroll ? horizontalScrollBar() : verticalScrollBar();
        // The bar is the receiver, so the connection ends with it. Each tick moves the bar, which
        // calls scrollContentsBy and so repaints.
        connect(animation, &QVariantAnimation::valueChanged, bar,
                [bar](const QVariant &value) { bar->setValue(value.toInt()); });
    }
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ON_ModelReset(); });
}

DataGrid::~DataGrid() = default;

void DataGrid::setRows(QList<GridRow> rows)
{
    // Nothing is laid out here directly: the model's reset signal runs ON_ModelReset before this
    // call returns.
    m_model->setRows(std::move(rows));
}

int DataGrid::rowCount() const
{
    return m_model->rowCount();
}

int DataGrid::columnCount() const
{
    return m_model->columnCount();
}

QSize DataGrid::contentSize() const
{
    // An empty size before layout also gives updateScrollBars a range of zero, so nothing can be
    // scrolled.
    if (!m_laidOut)
        return {};
    return QSize(m_starts.isEmpty() ? 0 : m_starts.last(), rowCount() * m_rowHeight);
}

std::optional<GridPosition> DataGrid::cursor() const
{
    if (rowCount() < 2)
        return std::nullopt;
    return GridPosition{.column = m_cursorColumn, .row = m_cursorRow};
}

QPoint DataGrid::scrollOffset() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

bool DataGrid::isScrolling() const
{
    return m_horizontalScroll->state() == QAbstractAnimation::Running ||
           m_verticalScroll->state() == QAbstractAnimation::Running;
}

// Rows that show in part count too. With rows of 32, an offset of 50 and a view 200 high, top is
// 82 and bottom 250, so the window runs from row 82 / 32 = 2 to row 249 / 32 = 7.
DataGridWindow DataGrid::visibleWindow() const
{
    DataGridWindow window;
    const int rows = rowCount();
    const int columns = columnCount();
    // The default window has last before first, so loops over it do nothing.
    if (!m_laidOut || rows == 0 || m_rowHeight <= 0)
        return window;
    const QPoint offset = scrollOffset();
    const QSize view = viewport()->size();
    // The body shows beside the strips: below the header row, right of column 0. Its columns
    // are also those of the header strip, with or without body rows.
    const int top = offset.y() + m_rowHeight;
    const int bottom = offset.y() + view.height(); // exclusive
    if (rows > 1 && bottom > top) {
        window.firstRow = std::max(1, top / m_rowHeight);
        window.lastRow = std::min(rows - 1, (bottom - 1) / m_rowHeight);
    }
    const int left = offset.x() + m_widths[0];
    const int right = offset.x() + view.width(); // exclusive
    if (columns > 1 && right > left) {
        window.firstColumn = std::max(1, columnAt(left));
        window.lastColumn = std::min(columns - 1, columnAt(right - 1));
    }
    return window;
}

QRect DataGrid::cellRect(int row, int column) const
{
    if (!m_laidOut || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    const QPoint offset = scrollOffset();
    // Column 0 and row 0 ignore the offset; other cells may get a rectangle that lies under a
    // strip or outside the view, and the painter's clip deals with that.
    const int x = column == 0 ? 0 : m_starts[column] - offset.x();
    const int y = row == 0 ? 0 : row * m_rowHeight - offset.y();
    return QRect(x, y, m_widths[column], m_rowHeight);
}

QStringList DataGrid::displayedLines(int row, int column) const
{
    if (!m_laidOut || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return elidedLines(row, column);
}

// ---- rows, measuring and layout

void DataGrid::ON_ModelReset()
{
    // New rows: the view goes back to the top left and the old measures no longer count.
    m_horizontalScroll->stop();
    // Both animations have to stop before the bars are set to 0 below, or their next tick would
    // write an old position back.
    m_verticalScroll->stop();
    m_prepared = false;
    m_measuredWidths.clear();
    m_measuredHeight = 0;
    m_texts.clear();
    m_olderTexts.clear();
    const int rows = rowCount();
    const int columns = columnCount();
    // The inner max keeps the upper bound at 0 when there are no columns, since std::clamp needs
    // low <= high. A cursor in column 5 goes to column 2 when 3 columns remain.
    m_cursorColumn = std::clamp(m_cursorColumn, 0, std::max(columns - 1, 0));
    // Row 0 stands for no cursor while there is no body row; the next reset with body rows lifts
    // it to 1.
    m_cursorRow = rows > 1 ? std::clamp(m_cursorRow, 1, rows - 1) : 0;
    // A hidden grid stays in this state until showEvent, which prepares any grid that has rows but
    // no layout.
    m_laidOut = false;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    if (isVisible())
        doPrepare();
    viewport()->update();
}

// Runs for new rows and for a new font alike, and m_prepared tells the two apart. The cached texts
// go in both cases, as they were cut for the old widths and fonts.
void DataGrid::doPrepare()
{
    const int rows = rowCount();
    const int columns = columnCount();
    m_texts.clear();
    m_olderTexts.clear();
    // Clearing the starts along with the widths keeps the two lists in step, and the scroll ranges
    // fall to zero.
    if (rows == 0) {
        m_laidOut = false;
        m_widths.clear();
        m_starts.clear();
        updateScrollBars();
        return;
    }
    // After a reset the measures start from zero. After a font change they stay: a column measured
    // at 120 remains 120 when a smaller font would need 90.
    if (!m_prepared) {
        m_measuredWidths = QList<int>(columns, 0);
        m_measuredHeight = 0;
    }
    // Cells not measured again keep their sizes: a new measure (another font) never makes a
    // column narrower or the rows lower until new rows come.
    for (const int row : m_model->rowsToMeasure()) {
        // A row named for one wide cell still has all its cells measured, so it can widen other
        // columns as well.
        for (int c = 0; c < columns; ++c) {
            const QSize size = measure(m_model->cell(row, c), row == 0);
            m_measuredWidths[c] = std::max(m_measuredWidths[c], size.width());
            m_measuredHeight = std::max(m_measuredHeight, size.height());
        }
    }
    // Kept for paintCell, which centres its lines with these numbers and need not build font
    // metrics for each cell.
    for (const bool header : {false, true}) {
        const QFontMetrics metrics(header ? headerFont() : font());
        m_lineMetrics[header ? 1 : 0] =
            LineMetrics{.spacing = metrics.lineSpacing(), .leading = metrics.leading()};
    }
    m_prepared = true;
    doLayout();
}

void DataGrid::doLayout()
{
    // The final 1 keeps the height positive even if the options ask for zero, because positions
    // are divided by it to find rows.
    m_rowHeight = std::max({m_measuredHeight, m_options.minRowHeight, 1});
    layOutColumns();
    m_laidOut = true;
    updateScrollBars();
    viewport()->update();
}

void DataGrid::layOutColumns()
{
    m_widths = m_measuredWidths;
    // A single column is as wide as the viewport.
    if (m_widths.size() == 1)
        m_widths[0] = viewport()->width();
    // Widths of 50, 80 and 30 give starts of 0, 50, 130 and 160; the extra entry is the right end
    // of the last column, and contentSize reads it as the total.
    m_starts.resize(m_widths.size() + 1);
    int start = 0;
    for (qsizetype c = 0; c < m_widths.size(); ++c) {
        m_starts[c] = start;
        start += m_widths[c];
    }
    m_starts[m_widths.size()] = start;
}

QFont DataGrid::headerFont() const
{
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    return bold;
}

QSize DataGrid::measure(const IGridCell &cell, bool header) const
{
    const QFontMetrics metrics(header ? headerFont() : font());
    // Splitting an empty text still gives one empty line, so an empty cell is one line high and 20
    // wide, its padding alone.
    const QStringList lines = cell.text().split(u'\n');
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // Leading lies between lines, so the last line's share is taken off. Three lines at a spacing
    // of 17 with a leading of 1 make 50, or 70 with the padding.
    const int height = int(lines.size()) * metrics.lineSpacing() - metrics.leading();
    return QSize(width + 2 * kPadding, height + 2 * kPadding);
}

void DataGrid::updateScrollBars()
{
    const QSize view = viewport()->size();
    const QSize content = contentSize();
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    // The range ends where the content's far edge meets the viewport's. Qt pulls the current value
    // back in when the range shrinks, so the offset stays valid.
    h->setRange(0, std::max(0, content.width() - view.width()));
    h->setPageStep(std::max(1, view.width()));
    h->setSingleStep(kHorizontalStep);
    v->setRange(0, std::max(0, content.height() - view.height()));
    v->setPageStep(std::max(1, view.height()));
    v->setSingleStep(std::max(1, m_rowHeight));
}

int DataGrid::columnAt(int contentX) const
{
    // The last column that starts at or left of x.
    const auto end = m_starts.cbegin() + m_widths.size();
    // The search looks for the first start beyond x, and the column before it holds x. With starts
    // 0, 50 and 130, x = 50 finds 130 and gives column 1, while x = 49 gives column 0. The total
    // width is left out of the search, so x past the end gives the last column.
    const auto after = std::upper_bound(m_starts.cbegin(), end, contentX);
    return std::max(0, int(after - m_starts.cbegin()) - 1);
}

// ---- events

void DataGrid::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    if (!m_laidOut && rowCount() > 0)
        doPrepare();
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (!m_laidOut)
        return;
    // A single column follows the viewport, so texts cut for the old width must be made again.
    // Several columns keep their widths and their cached texts.
    if (m_widths.size() == 1) {
        layOutColumns();
        m_texts.clear();
        m_olderTexts.clear();
    }
    updateScrollBars();
}

void DataGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // A hidden grid just loses its layout and is measured again when shown. m_prepared stays set,
    // so the earlier sizes still count as lower bounds then.
    if (event->type() == QEvent::FontChange && m_prepared && isVisible())
        doPrepare();
    else if (event->type() == QEvent::FontChange)
        m_laidOut = false;
}

void DataGrid::scrollContentsBy(int, int)
{
    // The strips stay where they are: the whole view is drawn again.
    viewport()->update();
}

void DataGrid::paintEvent(QPaintEvent *)
{
    // Qt does not support exceptions leaving an event handler, so they end here in the log.
    try {
        QPainter painter(viewport());
        paintGrid(painter);
    } catch (const std::exception &error) {
        logger().log(Level::SEVERE, QStringLiteral("the grid could not be drawn: ") +
                                        QString::fromUtf8(error.what()));
    } catch (...) {
        logger().log(Level::SEVERE, QStringLiteral("the grid could not be drawn"));
    }
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    try {
        ON_Key(event);
    } catch (...) {
        logger().log(Level::SEVERE, QStringLiteral("a key could not be handled"));
    }
}

void DataGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    // A press only notes its place; the release decides whether it was a click.
    m_tapDown = event->position().toPoint();
}

void DataGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_tapDown) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const QPoint down = *m_tapDown;
    // Forgotten before the distance check, so a press that became a drag cannot pair with a later
    // release.
    m_tapDown.reset();
    const QPoint up = event->position().toPoint();
    // A pointer that travelled the system's drag distance or more is not a click. A shorter move
    // counts for the cell under the press, not under the release.
    if ((up - down).manhattanLength() >= QApplication::startDragDistance())
        return;
    try {
        ON_Tap(down);
    } catch (...) {
        logger().log(Level::SEVERE, QStringLiteral("a click could not be handled"));
    }
}

void DataGrid::ON_Key(QKeyEvent *event)
{
    // Digits of the main row lack the keypad modifier, so they match none of the moves and go on
    // to the base class.
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    // The numpad's digits act as the arrows and page keys printed on them.
    const auto is = [&](Qt::Key key, Qt::Key numpad) {
        return event->key() == key || (keypad && event->key() == numpad);
    };
    void (DataGrid::*action)() = nullptr;
    if (is(Qt::Key_Up, Qt::Key_8))
        action = &DataGrid::moveUp;
    else if (is(Qt::Key_Down, Qt::Key_2))
        action = &DataGrid::moveDown;
    else if (is(Qt::Key_Left, Qt::Key_4))
        action = &DataGrid::moveLeft;
    else if (is(Qt::Key_Right, Qt::Key_6))
        action = &DataGrid::moveRight;
    else if (is(Qt::Key_PageUp, Qt::Key_9))
        action = &DataGrid::movePageUp;
    else if (is(Qt::Key_PageDown, Qt::Key_3))
        action = &DataGrid::movePageDown;
    else if (is(Qt::Key_Home, Qt::Key_7))
        action = control ? &DataGrid::moveHome : &DataGrid::moveBOL;
    else if (is(Qt::Key_End, Qt::Key_1))
        action = control ? &DataGrid::moveEnd : &DataGrid::moveEOL;
    if (!action) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Accepted before the checks below, so a navigation key does not wander to a parent widget
    // even when the grid has nowhere to go.
    event->accept();
    // With only the header there is no cell to go to.
    if (!m_laidOut || rowCount() < 2)
        return;
    (this->*action)();
}

void DataGrid::ON_Tap(QPoint position)
{
    if (!m_laidOut || rowCount() < 2)
        return;
    // A click goes to the cell drawn there: the sticky row and column are hit as shown.
    const QPoint offset = scrollOffset();
    const int rows = rowCount();
    int column = 0;
    // Further left lies the sticky column, which gives column 0 however far the view has scrolled.
    if (position.x() >= m_widths[0]) {
        const int x = position.x() + offset.x();
        // A click to the right of the table goes to the last column.
        column = x >= m_starts.last() ? columnCount() - 1 : columnAt(x);
    }
    // The header row stands for the first row below it.
    const int y = std::max(position.y(), m_rowHeight) + offset.y();
    // With rows of 32 and an offset of 64, a click on the header at y = 10 becomes 32 + 64 = 96,
    // which is row 3, the first one below the header. Clicks under the table are held to the last
    // row.
    m_cursorRow = std::clamp(y / m_rowHeight, 1, rows - 1);
    m_cursorColumn = column;
    // No showCursor here: a click leaves the view where it is, even when the cell shows only in
    // part.
    viewport()->update();
}

// ---- the cursor and the scrolls

void DataGrid::moveUp()
{
    if (m_cursorRow > 1)
        --m_cursorRow;
    // Called even if the cursor could not move, so the key also brings back a cursor that was
    // scrolled out of view.
    showCursor();
}

void DataGrid::moveDown()
{
    if (m_cursorRow < rowCount() - 1)
        ++m_cursorRow;
    showCursor();
}

// A click can still put the cursor into column 0; there this key leaves it, and moveRight takes it
// out.
void DataGrid::moveLeft()
{
    // Keys never take the cursor into column 0.
    if (m_cursorColumn > 1)
        --m_cursorColumn;
    showCursor();
}

void DataGrid::moveRight()
{
    if (m_cursorColumn < columnCount() - 1)
        ++m_cursorColumn;
    showCursor();
}

void DataGrid::movePageUp()
{
    // The page keys move the view and leave the cursor where it is. They count from the scroll's
    // target, so two quick presses go two full pages even if the first is still easing.
    scrollTo(Qt::Vertical, scrollTarget(Qt::Vertical) - viewport()->height());
}

void DataGrid::movePageDown()
{
    scrollTo(Qt::Vertical, scrollTarget(Qt::Vertical) + viewport()->height());
}

void DataGrid::moveHome()
{
    scrollTo(Qt::Vertical, 0);
}

void DataGrid::moveEnd()
{
    // The full height lies beyond the bar's range on purpose; scrollTo cuts it to the last
    // position.
    scrollTo(Qt::Vertical, contentSize().height());
}

void DataGrid::moveBOL()
{
    scrollTo(Qt::Horizontal, 0);
}

void DataGrid::moveEOL()
{
    // A single column fills the viewport, so there is nothing to scroll sideways.
    if (columnCount() > 1)
        scrollTo(Qt::Horizontal, contentSize().width());
}

void DataGrid::showCursor()
{
    const QSize view = viewport()->size();
    // Vertically the cell shows below the header row.
    const int top = m_cursorRow * m_rowHeight;
    // Compares with where the view will land, not where it is now, so a held key does not ask
    // again for a scroll already under way.
    const int s = scrollTarget(Qt::Vertical);
    // With rows of 32 and a view 200 high, row 6 at target 0 ends at 224, so the view goes to 24.
    // At target 100, row 3 starts at 96, above 132, so the view goes to 64 and the row sits just
    // below the header.
    if (top < s + m_rowHeight)
        scrollTo(Qt::Vertical, top - m_rowHeight);
    else if (top + m_rowHeight > s + view.height())
        scrollTo(Qt::Vertical, top + m_rowHeight - view.height());
    // Horizontally right of column 0, which never scrolls.
    if (m_cursorColumn > 0) {
        const int left = m_starts[m_cursorColumn];
        const int right = left + m_widths[m_cursorColumn];
        const int x = scrollTarget(Qt::Horizontal);
        // The width of column 0 is added because that strip covers the left part of the view.
        if (left < x + m_widths[0])
            scrollTo(Qt::Horizontal, left - m_widths[0]);
        else if (right > x + view.width())
            scrollTo(Qt::Horizontal, right - view.width());
    }
    viewport()->update();
}

int DataGrid::scrollTarget(Qt::Orientation orientation) const
{
    const QVariantAnimation *animation =
        orientation == Qt::Horizontal ? m_horizontalScroll : m_verticalScroll;
    // While a scroll runs, the bar holds an intermediate value; the end value is what the next
    // move must build on.
    if (animation->state() == QAbstractAnimation::Running)
        return animation->endValue().toInt();
    return orientation == Qt::Horizontal ? horizontalScrollBar()->value()
                                         : verticalScrollBar()->value();
}

void DataGrid::scrollTo(Qt::Orientation orientation, int target)
{
    QScrollBar *bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    QVariantAnimation *animation =
        orientation == Qt::Horizontal ? m_horizontalScroll : m_verticalScroll;
    // A target beyond the range ends at its nearest end.
    target = std::clamp(target, bar->minimum(), bar->maximum());
    // A new request replaces the running one and starts from the bar's present value, so the view
    // turns without a jump.
    animation->stop();
    if (m_options.scrollDuration.count() <= 0 || target == bar->value()) {
        bar->setValue(target);
        return;
    }
    animation->setDuration(int(m_options.scrollDuration.count()));
    animation->setStartValue(bar->value());
    animation->setEndValue(target);
    animation->start();
}

// ---- drawing

QStringList DataGrid::elidedLines(int row, int column) const
{
    const QFontMetrics metrics(row == 0 ? headerFont() : font());
    // Few rows are measured, so another cell may be wider than its column; that is why lines are
    // cut here.
    const int room = std::max(0, m_widths[column] - 2 * kPadding);
    QStringList lines = m_model->cell(row, column).text().split(u'\n');
    for (QString &line : lines) {
        if (metrics.horizontalAdvance(line) > room)
            line = metrics.elidedText(line, Qt::ElideRight, room);
    }
    return lines;
}

// The reference points into m_texts and holds until the next call, which may insert and move
// entries. Callers must finish with one cell before asking for another.
const DataGrid::CellText &DataGrid::cellText(int row, int column)
{
    // Numbers the cells row by row, so no two share a key: with 10 columns, row 2 column 3 is 23.
    // The 64-bit product does not overflow for large tables.
    const qint64 key = qint64(row) * columnCount() + column;
    if (const auto found = m_texts.constFind(key); found != m_texts.cend())
        return *found;
    // A viewport of 800 by 600 with rows of 32 gives 3 * 41 * 20 = 2460 texts; a small one falls
    // back to the minimum.
    const qsizetype capacity =
        std::max(kMinimumTextCache, qsizetype(3) * (viewport()->width() / 20 + 1) *
                                        (viewport()->height() / std::max(1, m_rowHeight) + 2));
    // The former older generation is dropped here, so the two together hold at most about twice
    // the capacity.
    if (m_texts.size() >= capacity) {
        m_olderTexts = std::move(m_texts);
        m_texts.clear();
    }
    if (const auto older = m_olderTexts.find(key); older != m_olderTexts.end()) {
        // The text is taken out before the erase, which ends the iterator and its entry.
        CellText text = std::move(*older);
        m_olderTexts.erase(older);
        return *m_texts.insert(key, std::move(text));
    }
    CellText text;
    for (const QString &line : elidedLines(row, column)) {
        // Cell texts are plain text, never markup.
        QStaticText staticText(line);
        staticText.setTextFormat(Qt::PlainText);
        text.lines.append(std::move(staticText));
    }
    return *m_texts.insert(key, std::move(text));
}

// Expects the caller to have set the font and the clip of the layer; the pen is set here.
void DataGrid::paintCell(QPainter &painter, const Colors &colors, int row, int column, QRect box)
{
    const int rows = rowCount();
    const int columns = columnCount();
    const bool header = row == 0;
    // The light background of column 0 and the last column is laid by the caller, under the
    // cursor highlight.
    const bool edge = !header && (column == 0 || column == columns - 1);
    if (header)
        painter.fillRect(box, QColor::fromRgba(kHeaderCellBackground));

    const Borders borders = borderForCell(row, column, rows, columns);
    if (borders.top)
        painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), colors.divider);
    if (borders.bottom)
        painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), colors.divider);
    if (borders.left)
        painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), colors.divider);
    if (borders.right)
        painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), colors.divider);

    const CellText &text = cellText(row, column);
    if (text.lines.isEmpty())
        return;
    const LineMetrics &metrics = m_lineMetrics[header ? 1 : 0];
    // The same sum as in measure, without the padding, so the tallest measured cell fits its row
    // exactly and needs no clip.
    const int height = int(text.lines.size()) * metrics.spacing - metrics.leading;
    const int inner = box.height() - 2 * kPadding;
    const bool clip = height > inner;
    if (clip) {
        painter.save();
        // Intersecting keeps the layer's own clip in force; replacing it would let a tall text run
        // over the sticky strips.
        painter.setClipRect(box.adjusted(kPadding, kPadding, -kPadding, -kPadding),
                            Qt::IntersectClip);
    }
    painter.setPen(header ? colors.onHeader : (edge ? colors.onEdge : colors.text));
    // Centres the lines in the inner height: with 52 inside and a text of 16, it starts 18 below
    // the padding. A text too tall starts at the padding, so its first lines are the ones that
    // show.
    int y = box.top() + kPadding + std::max(0, inner - height) / 2;
    for (const QStaticText &line : text.lines) {
        // The point is the text's top left corner, not its baseline, so no ascent is added.
        painter.drawStaticText(QPoint(box.left() + kPadding, y), line);
        y += metrics.spacing;
    }
    if (clip)
        painter.restore();
}

// Called once for the body and once for the left strip, because the two are clipped apart and the
// strip does not move sideways.
void DataGrid::paintCursor(QPainter &painter, const Colors &colors, QPoint origin, bool strip)
{
    // origin: where content (0, 0) lies in the viewport for this layer.
    const int columns = columnCount();
    const int top = origin.y() + m_cursorRow * m_rowHeight;
    if (columns > 1) {
        const QColor band = withAlpha(colors.cursor, kBandAlpha);
        const int width = strip ? m_widths[0] : m_starts.last();
        painter.fillRect(QRect(strip ? 0 : origin.x(), top, width, m_rowHeight), band);
        // The column band starts below the header and runs to the end of the content; the clip
        // trims it to the view.
        if (!strip) {
            painter.fillRect(QRect(origin.x() + m_starts[m_cursorColumn], origin.y() + m_rowHeight,
                                   m_widths[m_cursorColumn], contentSize().height() - m_rowHeight),
                             band);
        }
    }
    // True in exactly one of the two layers: the strip draws the cell when the cursor is in column
    // 0, the body otherwise.
    if ((m_cursorColumn == 0) == strip) {
        const int left = strip ? 0 : origin.x() + m_starts[m_cursorColumn];
        painter.fillRect(QRect(left, top, m_widths[m_cursorColumn], m_rowHeight),
                         withAlpha(colors.cursor, kCursorAlpha));
    }
}

void DataGrid::paintGrid(QPainter &painter)
{
    if (!m_laidOut || rowCount() == 0)
        return;
    // Read anew at each paint, so a changed theme shows with the next one.
    const Colors colors = Colors::of(ThemeQt::current());
    const int rows = rowCount();
    const int columns = columnCount();
    const QPoint offset = scrollOffset();
    const QSize view = viewport()->size();
    const int firstWidth = m_widths[0];
    const QPoint origin(-offset.x(), -offset.y());
    const DataGridWindow window = visibleWindow();
    const bool hasCursor = rows > 1;
    const QFont bodyFont = font();
    const QFont boldFont = headerFont();

    // The body, under the strips.
    const QRect body(firstWidth, m_rowHeight, view.width() - firstWidth,
                     view.height() - m_rowHeight);
    // Skipped when the strips fill the whole view or when there is no second column.
    if (!body.isEmpty() && window.lastColumn >= window.firstColumn) {
        painter.save();
        painter.setClipRect(body);
        painter.setFont(bodyFont);
        // Laid as one block before the cursor, as the opaque colour would hide the highlight if
        // each cell painted it. Rows 2 to 7 make a block of six rows.
        if (window.lastColumn == columns - 1 && window.lastRow >= window.firstRow) {
            const QRect last = cellRect(window.firstRow, columns - 1);
            painter.fillRect(QRect(last.left(), last.top(), last.width(),
                                   (window.lastRow - window.firstRow + 1) * m_rowHeight),
                             QColor::fromRgba(kEdgeColumnBackground));
        }
        if (hasCursor)
            paintCursor(painter, colors, origin, false);
        for (int r = window.firstRow; r <= window.lastRow; ++r) {
            for (int c = window.firstColumn; c <= window.lastColumn; ++c)
                paintCell(painter, colors, r, c, cellRect(r, c));
        }
        painter.restore();
    }

    // The header strip at the top, its cells above their columns.
    painter.save();
    // The clip leaves out the corner although the fill below spans the full width; the corner is
    // painted last on its own.
    painter.setClipRect(QRect(firstWidth, 0, view.width() - firstWidth, m_rowHeight));
    painter.fillRect(QRect(0, 0, view.width(), m_rowHeight), colors.headerFill);
    painter.setFont(boldFont);
    for (int c = window.firstColumn; c <= window.lastColumn; ++c)
        paintCell(painter, colors, 0, c, cellRect(0, c));
    painter.restore();

    // The left strip, column 0 of the body's rows.
    if (rows > 1) {
        painter.save();
        painter.setClipRect(QRect(0, m_rowHeight, firstWidth, view.height() - m_rowHeight));
        // The canvas colour also covers the space under the last row when the table is shorter
        // than the view.
        painter.fillRect(QRect(0, m_rowHeight, firstWidth, view.height() - m_rowHeight),
                         colors.canvas);
        painter.setFont(bodyFont);
        for (int r = window.firstRow; r <= window.lastRow; ++r)
            painter.fillRect(cellRect(r, 0), QColor::fromRgba(kEdgeColumnBackground));
        if (hasCursor)
            paintCursor(painter, colors, origin, true);
        // A second pass over the rows, so the order stays background, cursor highlight, then lines
        // and text on top.
        for (int r = window.firstRow; r <= window.lastRow; ++r)
            paintCell(painter, colors, r, 0, cellRect(r, 0));
        painter.restore();
    }

    // The corner.
    painter.save();
    painter.setClipRect(QRect(0, 0, firstWidth, m_rowHeight));
    painter.fillRect(QRect(0, 0, firstWidth, m_rowHeight), colors.headerFill);
    painter.setFont(boldFont);
    // Cell (0, 0) ignores both offsets, so it stands still in either direction.
    paintCell(painter, colors, 0, 0, cellRect(0, 0));
    painter.restore();
}

} // namespace zt
