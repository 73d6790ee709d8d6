#pragma once

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <optional>
#include <utility>

namespace zt {

class ZTShopOrderList;

// The current page of the week's shops: a tick, number, name, address and, under "All", the
// status; a ticked row is tinted.
class ZTShopOrderTableModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ZTShopOrderTableModel(ZTShopOrderList &list, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // Inert while the slideout is busy.
    void setEnabled(bool enabled);

private:
    // The page taken again: only rows whose shop changed are announced (a keystroke repaints
    // those), rows added or removed at the end, a reset only when the columns change.
    void reload();
    std::optional<bool> headerTick() const;

    ZTShopOrderList &m_list;
    QList<int> m_page;
    int m_columns = 0;
    std::optional<bool> m_headerTick;
    bool m_enabled = true;
};

// Draws the shop table's cells lean: each cell (its tint, grid lines and tick or text) is drawn
// once into a pixmap kept by what it shows, so a keystroke that brings rows back only copies
// pixmaps. The table draws no grid of its own (install sets that up). A click in the tick's
// column toggles it.
class ZTShopOrderDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The delegate on the view, and the view without its own grid.
    static void install(QAbstractItemView &view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // What one cell shows; its drawing is kept under it.
    struct Cell
    {
        QString text;
        QSize size;
        int tick = 0; // 0: a text cell, else the check state + 1
        bool enabled = true;
        QRgb tint = 0;
        bool operator==(const Cell &) const = default;
    };

private:
    const QPixmap &drawn(const Cell &cell, const QStyleOptionViewItem &option) const;

    mutable QHash<Cell, QPixmap> m_cells;
    mutable qint64 m_palette = 0;
    mutable QFont m_font;
};

size_t qHash(const ZTShopOrderDelegate::Cell &cell, size_t seed = 0);

} // namespace zt
