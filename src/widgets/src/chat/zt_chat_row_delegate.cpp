/*
 * Measures and paints the rows of a list for subclasses that supply the content through
 * contentHeight and paintContent. sizeHint fills a per-row height cache tied to one content width,
 * and paint lays the fill, the divider and then the content inside the same paddings that sizeHint
 * added.
 */
#include "zt_chat_row_delegate.h"

#include <QListView>
#include <QPainter>

namespace zt {

ZTChatRowDelegate::ZTChatRowDelegate(QListView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{}

int ZTChatRowDelegate::contentWidth() const
{
    const int width = m_view ? m_view->viewport()->width() : 0;
    return qMax(0, width - 2 * kHorizontalPadding);
}

QSize ZTChatRowDelegate::sizeHint(const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const int width = contentWidth();
    if (width != m_heightsWidth) {
        m_heights.clear();
        m_heightsWidth = width;
    }
    const auto row = size_t(index.row());
    if (row >= m_heights.size())
        m_heights.resize(row + 1, -1);
    if (m_heights[row] < 0) {
        const int content = contentHeight(index.row(), width, option.fontMetrics);
        // The minimum holds before the divider is added: content of 20 gives 44, raised to 48, so
        // 49; content of 30 gives 54, so 55.
        m_heights[row] = qMax(kMinimumHeight, content + 2 * kVerticalPadding) + kDivider;
    }
    return {width + 2 * kHorizontalPadding, m_heights[row]};
}

void ZTChatRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const int row = index.row();
    const bool last = row == index.model()->rowCount() - 1;
    QRect surface = option.rect;
    // QRect's bottom is inclusive: a row from 0 to 48 fills 0 to 47 and leaves 48 for the
    // translucent divider, which would otherwise blend with the hover or selected colour.
    if (!last)
        surface.setBottom(surface.bottom() - kDivider);
    QColor fill = surfaceColor();
    if (isSelected && isSelected(row))
        fill = selectedColor();
    else if (option.state & QStyle::State_MouseOver)
        fill = hoverColor();
    painter->save();
    painter->fillRect(surface, fill);
    if (!last)
        painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1),
                          dividerColor());
    painter->setFont(option.font);
    const QRect content = surface.adjusted(kHorizontalPadding, kVerticalPadding,
                                           -kHorizontalPadding, -kVerticalPadding);
    paintContent(*painter, content, row);
    painter->restore();
}

} // namespace zt
