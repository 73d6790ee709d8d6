#pragma once

#include "pkg_core/logging.h"
#include "pkg_data_grid/data_grid_model.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QStaticText>

#include <chrono>
#include <optional>

class QPainter;
class QVariantAnimation;

namespace zt {

struct DataGridOptions
{
    int minRowHeight = 32;
    // Every scroll the keys ask for eases over this long; zero jumps at once (tests).
    std::chrono::milliseconds scrollDuration{50};
};

// A cell of the grid by column and row (row 0 is the header).
struct GridPosition
{
    int column = 0;
    int row = 0;
    bool operator==(const GridPosition &) const = default;
};

// The body rows and columns that show beside the sticky header row and first column; empty
// when last < first.
struct DataGridWindow
{
    int firstRow = 1;
    int lastRow = 0;
    int firstColumn = 1;
    int lastColumn = 0;
    bool operator==(const DataGridWindow &) const = default;
};

// A table of text cells that may be far larger than the screen: row 0 stays at the top and
// column 0 at the left while the rest scrolls under them; every row has one height (the
// tallest measured cell, at least minRowHeight), every column the width of its widest measured
// cell; a cursor cell moves with the keys (and their numpad twins) and with clicks.
//
// One scroll area paints only the cells in view and the sticky strips; no widget per cell.
// Only the rows the model names are measured (with the grid's fonts, kPadding on every side),
// once the grid is shown and again when its font changes; measured widths and the row height
// stay as lower bounds until new rows come. A single column fills the viewport's width. Laid-out
// texts are made when first drawn and kept for a few windows' worth of cells.
class DataGrid final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("DataGrid")
    using Options = DataGridOptions;

    static constexpr int kPadding = 10;

    explicit DataGrid(QWidget *parent = nullptr, Options options = {});
    ~DataGrid() override;

    // New rows: the view returns to the top left and the cursor is clamped into them (never
    // onto the header). Empty rows show nothing.
    void setRows(QList<GridRow> rows);
    DataGridModel *model() const { return m_model; }
    int rowCount() const;
    int columnCount() const;

    // The layout, once the grid was shown.
    bool isLaidOut() const { return m_laidOut; }
    int rowHeight() const { return m_rowHeight; }
    const QList<int> &columnWidths() const { return m_widths; }
    QSize contentSize() const;

    // None while only the header row is there.
    std::optional<GridPosition> cursor() const;
    QPoint scrollOffset() const;
    // Whether an eased scroll is under way.
    bool isScrolling() const;
    DataGridWindow visibleWindow() const;
    // Where the cell is drawn in the viewport: the header row at the top and column 0 at the
    // left whatever the scroll, the others moved by it.
    QRect cellRect(int row, int column) const;
    // The lines drawn for the cell, each cut with an ellipsis to the cell's width.
    QStringList displayedLines(int row, int column) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Colors;
    struct CellText
    {
        QList<QStaticText> lines;
    };
    struct LineMetrics
    {
        int spacing = 0;
        int leading = 0;
    };

    void ON_ModelReset();
    void ON_Key(QKeyEvent *event);
    void ON_Tap(QPoint position);
    void doPrepare();
    void doLayout();
    void layOutColumns();
    void updateScrollBars();
    void paintGrid(QPainter &painter);
    void paintCell(QPainter &painter, const Colors &colors, int row, int column, QRect box);
    void paintCursor(QPainter &painter, const Colors &colors, QPoint origin, bool strip);
    const CellText &cellText(int row, int column);
    QStringList elidedLines(int row, int column) const;
    QSize measure(const IGridCell &cell, bool header) const;
    QFont headerFont() const;

    void moveUp();
    void moveDown();
    void moveLeft();
    void moveRight();
    void movePageUp();
    void movePageDown();
    void moveHome();
    void moveEnd();
    void moveBOL();
    void moveEOL();
    // Scrolls the cursor cell out from under the sticky strips and into the viewport.
    void showCursor();
    int scrollTarget(Qt::Orientation orientation) const;
    void scrollTo(Qt::Orientation orientation, int target);
    int columnAt(int contentX) const;

    Options m_options;
    DataGridModel *m_model;
    QVariantAnimation *m_horizontalScroll;
    QVariantAnimation *m_verticalScroll;
    bool m_laidOut = false;
    bool m_prepared = false; // measured since the last new rows (widths are lower bounds)
    int m_rowHeight = 0;
    LineMetrics m_lineMetrics[2]; // body, header
    QList<int> m_measuredWidths;
    int m_measuredHeight = 0;
    QList<int> m_widths;
    QList<int> m_starts; // one more than the columns: the last is the total width
    int m_cursorColumn = 0;
    int m_cursorRow = 1;
    std::optional<QPoint> m_tapDown;
    // Two generations of laid-out texts: a full current one becomes the previous, whose
    // entries move back on use, so a few windows' worth stay and no more.
    QHash<qint64, CellText> m_texts;
    QHash<qint64, CellText> m_olderTexts;
};

} // namespace zt
