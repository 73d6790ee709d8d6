#pragma once

#include <QLayout>
#include <QList>

namespace zt {

// The column of each block, by index: every block goes to the column that is shortest so far
// (the leftmost of equal ones), its height plus the spacing added there. At least one column.
QList<int> masonryColumnsOf(const QList<int> &heights, int columns, int spacing);

// Lays its widgets in a fixed number of equally wide columns, each block under the last one of
// the shortest column, as a mason stacks stones. Heights follow the blocks' height for the
// column's width; a hidden widget takes no place.
class ZTMasonryLayout final : public QLayout
{
public:
    explicit ZTMasonryLayout(int columns, QWidget *parent = nullptr);
    ~ZTMasonryLayout() override;

    int columnCount() const { return m_columns; }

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

private:
    // Places the items in rect (or only measures); the height used, margins included.
    int place(const QRect &rect, bool apply) const;
    int columnWidthFor(int width) const;

    int m_columns;
    QList<QLayoutItem *> m_items;
};

} // namespace zt
