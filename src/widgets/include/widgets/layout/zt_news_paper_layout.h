#pragma once

#include "pkg_core/logging.h"

#include <QLayout>
#include <QList>

#include <functional>

namespace zt {

// How many columns of columnWidth fit in width: (width - 40) / (columnWidth + 20), towards
// zero, and never fewer than one (also for a width below 40 or a column width of 0 or less).
int newsPaperColumnCount(double width, double columnWidth);

// The blocks, by index, in each column, in reading order. The blocks are cut in order into
// chunks of ceil(N / C), one per column; then a block at the foot of a column moves to the top
// of the lighter column on its right while that leaves the two better balanced, looking from
// the right, until nothing moves. A negative weight counts as 0. No blocks: no columns.
QList<QList<int>> newsPaperColumns(const QList<int> &weights, double width, double columnWidth);

enum class ZTNewsPaperLayoutMode { columns };

// Lays its widgets in balanced columns as a newspaper does: columnWidth wide, 20 apart, each
// block at the top left of its place in its column. The columns are worked out again for the
// width at each layout; weightOf gives a block's weight, and a hidden widget weighs 0 and
// takes no space (showing or hiding a child lays out again, as Qt invalidates the layout).
class ZTNewsPaperLayout final : public QLayout
{
public:
    ZT_DECLARE_LOGGER("ZTNewsPaperLayout")

    static constexpr int kColumnGap = 20;

    ZTNewsPaperLayout(double columnWidth, std::function<int(QWidget *)> weightOf,
                      QWidget *parent = nullptr,
                      ZTNewsPaperLayoutMode mode = ZTNewsPaperLayoutMode::columns);
    ~ZTNewsPaperLayout() override;

    double columnWidth() const { return m_columnWidth; }
    ZTNewsPaperLayoutMode mode() const { return m_mode; }
    // The items' indices in each column of the last layout.
    const QList<QList<int>> &columns() const { return m_columns; }

    void addItem(QLayoutItem *item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    int weightAt(int index) const;
    QList<QList<int>> columnsFor(int width) const;
    // The size an item takes in a column; none for an empty (hidden) one.
    QSize blockSize(QLayoutItem *item) const;
    // Lays the items out in rect (or only measures); gives the height used, margins included.
    int place(const QRect &rect, bool apply, QList<QList<int>> *columns) const;

    double m_columnWidth;
    std::function<int(QWidget *)> m_weightOf;
    ZTNewsPaperLayoutMode m_mode;
    QList<QLayoutItem *> m_items;
    QList<QList<int>> m_columns;
    mutable int m_cachedWidth = -1;
    mutable int m_cachedHeight = 0;
};

} // namespace zt
