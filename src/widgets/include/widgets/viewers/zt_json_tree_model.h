#pragma once

#include "pkg_core/json_value.h"

#include <QAbstractItemModel>

#include <memory>

namespace zt {

// A JSON value as a tree of two columns, key and value: a map's entries in their order, a
// list's items by index; maps and lists open and close, the others show their text (texts in
// double quotes, so "1" and 1 differ). Read-only; everything is plain text.
class ZTJsonTreeModel final : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ZTJsonTreeModel(QObject *parent = nullptr);
    ~ZTJsonTreeModel() override;

    void setValue(const JsonValue &value);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The text a value shows in the value column.
    static QString valueText(const JsonValue &value);

private:
    struct Node;
    std::unique_ptr<Node> m_root;
};

} // namespace zt
