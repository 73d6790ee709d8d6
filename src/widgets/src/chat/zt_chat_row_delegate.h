#pragma once

#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <vector>

class QListView;

namespace zt {

// Draws the rows of a chat list: the white surface, its hover and selected colours, the
// content of each kind of list and the divider under every row but the last. Row heights are
// kept per row for the width they were made at, so that a new row at the end of a long list
// costs one height, not one per row.
class ZTChatRowDelegate : public QStyledItemDelegate
{
public:
    static constexpr int kHorizontalPadding = 16;
    static constexpr int kVerticalPadding = 12;
    static constexpr int kMinimumHeight = 48;
    static constexpr int kDivider = 1;

    static QColor surfaceColor() { return QColor::fromRgba(0xFFFFFFFF); }
    static QColor hoverColor() { return QColor::fromRgba(0xFFEAEAEA); }
    static QColor selectedColor() { return QColor::fromRgba(0xFFCFD8DC); }
    static QColor textColor() { return QColor::fromRgba(0xDD000000); }
    static QColor dividerColor() { return QColor::fromRgba(0x1F000000); }

    explicit ZTChatRowDelegate(QListView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Forgets every kept height (the rows were replaced).
    void forgetHeights() const { m_heights.clear(); }
    // The width the content of a row gets.
    int contentWidth() const;

    // Whether a row is drawn as the selected one.
    std::function<bool(int row)> isSelected;

protected:
    // The height of a row's content at that width, and its drawing inside `content`.
    virtual int contentHeight(int row, int width, const QFontMetrics &metrics) const = 0;
    virtual void paintContent(QPainter &painter, const QRect &content, int row) const = 0;

    QListView *view() const { return m_view; }

private:
    QPointer<QListView> m_view;
    mutable std::vector<int> m_heights; // -1: not made yet
    mutable int m_heightsWidth = -1;
};

} // namespace zt
