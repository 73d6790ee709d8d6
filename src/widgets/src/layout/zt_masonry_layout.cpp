/*
 * Arranges items in columns of equal width, putting each next item into the column that is
 * shortest so far. The choice is made from heights alone in masonryColumnsOf; place uses it both
 * to measure and to set geometry, so the height promised for a width is the one laid out. The
 * layout owns its items and deletes them at its end.
 */
#include "widgets/layout/zt_masonry_layout.h"

#include <QWidget>

#include <algorithm>

namespace zt {

// Returns a column index for each height. With 2 columns and spacing 5, heights 30, 10, 10 and 20
// go to columns 0, 1, 1 and 1, as column 1 is then filled to 15 and 30 against 35. On a tie the
// leftmost column wins.
QList<int> masonryColumnsOf(const QList<int> &heights, int columns, int spacing)
{
    QList<int> filled(std::max(columns, 1), 0);
    QList<int> placed;
    placed.reserve(heights.size());
    for (const int height : heights) {
        const auto shortest = std::min_element(filled.begin(), filled.end());
        placed.append(static_cast<int>(shortest - filled.begin()));
        *shortest += std::max(height, 0) + spacing;
    }
    return placed;
}

ZTMasonryLayout::ZTMasonryLayout(int columns, QWidget *parent)
    : QLayout(parent)
    , m_columns(std::max(columns, 1))
{}

ZTMasonryLayout::~ZTMasonryLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ZTMasonryLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *ZTMasonryLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *ZTMasonryLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int ZTMasonryLayout::columnWidthFor(int width) const
{
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    // The division rounds down: a width of 310 without margins, 3 columns and spacing 10 give 96
    // each, and 2 pixels stay free at the right.
    return std::max((inner - (m_columns - 1) * spacing()) / m_columns, 0);
}

// Returns the total height for the rectangle's width, moving the items only when apply is set.
int ZTMasonryLayout::place(const QRect &rect, bool apply) const
{
    const QMargins margins = contentsMargins();
    const int columnWidth = columnWidthFor(rect.width());
    const int gap = std::max(spacing(), 0);
    QList<int> heights;
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : m_items) {
        // Skipped before the columns are chosen, so a hidden item leaves neither a hole nor a gap.
        if (item->isEmpty())
            continue;
        shown.append(item);
        heights.append(item->hasHeightForWidth() ? item->heightForWidth(columnWidth)
                                                 : item->sizeHint().height());
    }
    const QList<int> columns = masonryColumnsOf(heights, m_columns, gap);
    QList<int> filled(m_columns, 0);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const int column = columns.at(i);
        if (apply) {
            shown.at(i)->setGeometry(QRect(rect.x() + margins.left() + column * (columnWidth + gap),
                                           rect.y() + margins.top() + filled.at(column),
                                           columnWidth, heights.at(i)));
        }
        filled[column] += heights.at(i) + gap;
    }
    const int tallest = *std::max_element(filled.begin(), filled.end());
    // Each filled column ends with a gap that has nothing below it, so one is taken off. The lower
    // bound of zero covers a layout with nothing shown.
    return margins.top() + std::max(tallest - gap, 0) + margins.bottom();
}

int ZTMasonryLayout::heightForWidth(int width) const
{
    return place(QRect(0, 0, width, 0), false);
}

QSize ZTMasonryLayout::minimumSize() const
{
    const QMargins margins = contentsMargins();
    // Only the margins are demanded, so the parent may shrink below the items' hints.
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

QSize ZTMasonryLayout::sizeHint() const
{
    int widest = 0;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            widest = std::max(widest, item->sizeHint().width());
    }
    const QMargins margins = contentsMargins();
    const int width = margins.left() + margins.right() + m_columns * widest +
                      (m_columns - 1) * std::max(spacing(), 0);
    return {width, heightForWidth(width)};
}

void ZTMasonryLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

} // namespace zt
