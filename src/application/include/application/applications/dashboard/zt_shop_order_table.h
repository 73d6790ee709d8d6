#pragma once

#include <QAbstractTableModel>
#include <QList>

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
    void reload();

    ZTShopOrderList &m_list;
    QList<int> m_page;
    bool m_enabled = true;
};

} // namespace zt
