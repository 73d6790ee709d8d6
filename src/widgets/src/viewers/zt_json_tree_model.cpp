/*
 * Presents a JSON value as a read-only tree with a key column and a value column. setValue copies
 * the value into a tree of nodes built in one go, and the model's indexes carry plain pointers to
 * these nodes. The root node stands for the invalid index and is not shown as a row, so a bare
 * number or string gives an empty tree.
 */
#include "widgets/viewers/zt_json_tree_model.h"

#include "pkg_core/json_object_v2.h"

#include <vector>

namespace zt {

struct ZTJsonTreeModel::Node
{
    QString key;
    JsonValue value;
    Node *parent = nullptr;
    int row = 0;
    // The nodes are held by pointer so that their addresses stay put while the vector grows;
    // parent links and model indexes rely on that.
    std::vector<std::unique_ptr<Node>> children;

    void build()
    {
        const auto add = [this](QString childKey, const JsonValue &childValue) {
            auto node = std::make_unique<Node>();
            node->key = std::move(childKey);
            node->value = childValue;
            node->parent = this;
            // The row is taken before the node is appended, so it equals the node's later place:
            // the first child gets 0.
            node->row = int(children.size());
            node->build();
            children.push_back(std::move(node));
        };
        if (value.isObject()) {
            const JsonObjectV2 object = value.toObject();
            if (const JsonMapPtr map = object.data().toMap())
                for (const auto &[name, item] : *map)
                    add(name, item);
        } else if (const JsonMapPtr map = value.toMap()) {
            for (const auto &[name, item] : *map)
                add(name, item);
        } else if (const JsonListPtr list = value.toList()) {
            // List items use their position as key, so [7, 8] gives the children "0" and "1".
            for (size_t i = 0; i < list->size(); ++i)
                add(QString::number(i), (*list)[i]);
        }
    }
};

ZTJsonTreeModel::ZTJsonTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_root(std::make_unique<Node>())
{}

ZTJsonTreeModel::~ZTJsonTreeModel() = default;

void ZTJsonTreeModel::setValue(const JsonValue &value)
{
    // Replacing the root frees the nodes that existing indexes point to. The reset tells views to
    // drop those indexes, so the exchange has to stay between the two calls.
    beginResetModel();
    m_root = std::make_unique<Node>();
    m_root->value = value;
    m_root->build();
    endResetModel();
}

QModelIndex ZTJsonTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *node =
        parent.isValid() ? static_cast<const Node *>(parent.internalPointer()) : m_root.get();
    if (row < 0 || size_t(row) >= node->children.size() || column < 0 || column > 1)
        return {};
    return createIndex(row, column, node->children[size_t(row)].get());
}

QModelIndex ZTJsonTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const Node *node = static_cast<const Node *>(child.internalPointer());
    // A node directly under the root is a top row, and its parent is the invalid index.
    if (!node->parent || node->parent == m_root.get())
        return {};
    // Parents are given in column 0, the one column in which rowCount reports children.
    return createIndex(node->parent->row, 0, node->parent);
}

int ZTJsonTreeModel::rowCount(const QModelIndex &parent) const
{
    // The invalid index has column -1 and passes, so the top rows are counted.
    if (parent.column() > 0)
        return 0;
    const Node *node =
        parent.isValid() ? static_cast<const Node *>(parent.internalPointer()) : m_root.get();
    return int(node->children.size());
}

int ZTJsonTreeModel::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant ZTJsonTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const Node *node = static_cast<const Node *>(index.internalPointer());
    return index.column() == 0 ? node->key : valueText(node->value);
}

QVariant ZTJsonTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("key") : QStringLiteral("value");
}

// Strings are quoted so that "12" and 12 look different. Containers show their size alone: a map
// with one item reads {1 entry}, one with two {2 entries}, and a list of three [3].
QString ZTJsonTreeModel::valueText(const JsonValue &value)
{
    if (value.isString())
        return u'"' + value.toString() + u'"';
    if (value.isMapLike()) {
        const JsonMapPtr map = value.isObject() ? value.toObject().data().toMap() : value.toMap();
        const qsizetype size = map ? map->size() : 0;
        return size == 1 ? QStringLiteral("{1 entry}") : QStringLiteral("{%1 entries}").arg(size);
    }
    if (const JsonListPtr list = value.toList())
        return QStringLiteral("[%1]").arg(list->size());
    return value.toDisplayString();
}

} // namespace zt
