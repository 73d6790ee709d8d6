/*
 * Presents a JSON value as a Qt item tree and writes edits back into it. m_top is a hidden node
 * above the rows: in the editor look its one child, keyed kRootKey, carries the value; in the
 * viewer look m_top carries it itself. A valid index points at a Node, and index() and rowCount()
 * build children on demand. Structural edits change the container and the node tree in step,
 * between Qt's begin and end calls. They write to the direct parent alone, so root() shows nested
 * changes only because copies of a container value are relied on to share storage.
 */
#include "pkg_widgets/json/zt_json_tree_model.h"

#include "pkg_core/json_object_v2.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zt {

namespace {

constexpr QRgb kHighlightColor = 0xFFFFC107; // amber, as the inline field's

// The map of an object in the wide sense (a plain map or a JsonObjectV2), else null.
JsonMap *objectMap(const JsonValue &value)
{
    // The result is writable although the value is const: setKey(), setValue(), insertChild() and
    // remove() edit the JSON through it.
    if (JsonMap *map = value.mapIf())
        return map;
    if (value.isObject())
        return value.toObject().data().mapIf();
    return nullptr;
}

// Counts direct members, with 0 for a scalar. The number must equal what Node::build() makes,
// since replaceChildren() announces this many rows before it builds them.
qsizetype childCountOf(const JsonValue &value)
{
    if (const JsonMap *map = objectMap(value))
        return map->size();
    if (const JsonList *list = value.listIf())
        return qsizetype(list->size());
    return 0;
}

// True for an empty object or list as well, so insertChild() can add a first member where
// childCountOf() is 0.
bool isContainer(const JsonValue &value)
{
    return objectMap(value) || value.isList();
}

} // namespace

// Keys are written without quotes: the steps "a", 0, "b" give [a, 0, b], and the key "0" looks the
// same as the index 0.
QString jsonPathText(const ZTJsonPath &path)
{
    QStringList parts;
    parts.reserve(path.size());
    for (const ZTJsonPathStep &step : path)
        parts.append(std::holds_alternative<int>(step) ? QString::number(std::get<int>(step))
                                                       : std::get<QString>(step));
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

// Nearest ancestor first, without the path itself or the empty path: r, a, 0 gives [r, a] and then
// [r]. A path of one step or none gives an empty list.
QList<ZTJsonPath> jsonAncestorPaths(const ZTJsonPath &path)
{
    QList<ZTJsonPath> out;
    for (qsizetype n = path.size() - 1; n >= 1; --n)
        out.append(path.first(n));
    return out;
}

// A row: a member (key set) or an element (its row is its index). Children are made when a
// view first asks for them, so a large value costs nothing until it is opened.
struct ZTJsonTreeModel::Node
{
    // Empty for list elements, which are named by their row instead.
    QString key;
    JsonValue value;
    Node *parent = nullptr;
    // Position in parent->children. Model indexes are made from it, so a shift of siblings must be
    // followed by renumber().
    int row = 0;
    // Tells "not asked for yet" from "has no children".
    bool built = false;
    // Each child is held by its own pointer, so the node address stored in model indexes survives
    // growth of the vector and the rotation in setKey().
    std::vector<std::unique_ptr<Node>> children;

    // Adds the node alone; changing the JSON and announcing the row are left to the caller.
    void addChild(QString childKey, const JsonValue &childValue)
    {
        auto node = std::make_unique<Node>();
        node->key = std::move(childKey);
        node->value = childValue;
        node->parent = this;
        node->row = int(children.size());
        children.push_back(std::move(node));
    }

    // Children follow the container's iteration order, which lets indexOf() use a map position as
    // a row.
    void build()
    {
        if (built)
            return;
        built = true;
        if (const JsonMap *map = objectMap(value)) {
            children.reserve(size_t(map->size()));
            for (const auto &[name, item] : *map)
                addChild(name, item);
        } else if (const JsonList *list = value.listIf()) {
            children.reserve(list->size());
            for (const JsonValue &item : *list)
                addChild({}, item);
        }
    }

    // Takes the first shifted position: after row 1 of 4 is erased, renumber(1) turns the old rows
    // 2 and 3 into 1 and 2.
    void renumber(size_t from)
    {
        for (size_t i = from; i < children.size(); ++i)
            children[i]->row = int(i);
    }
};

ZTJsonTreeModel::ZTJsonTreeModel(Look look, QObject *parent)
    : QAbstractItemModel(parent)
    , m_look(look)
    , m_top(std::make_unique<Node>())
{
    // Gives the editor look its root row from the start, as root() and indexOf() take
    // children.front() without checking for one.
    setRoot(JsonValue());
}

// Defined here because unique_ptr needs the complete Node type to delete it.
ZTJsonTreeModel::~ZTJsonTreeModel() = default;

// Replaces the whole node tree, so pointers in earlier indexes go stale; the model reset tells
// views to drop them.
void ZTJsonTreeModel::setRoot(const JsonValue &value)
{
    beginResetModel();
    m_top = std::make_unique<Node>();
    if (m_look == Look::editor) {
        // The single row is made by hand and not from m_top->value, so build() has nothing to do
        // for the top.
        m_top->built = true;
        m_top->addChild(kRootKey, value);
    } else {
        m_top->value = value;
    }
    endResetModel();
}

JsonValue ZTJsonTreeModel::root() const
{
    return m_look == Look::editor ? m_top->children.front()->value : m_top->value;
}

QModelIndex ZTJsonTreeModel::rootIndex() const
{
    return m_look == Look::editor ? index(0, 0) : QModelIndex();
}

// An invalid index means m_top, whose parent is null, so callers check isValid() before following
// node->parent.
ZTJsonTreeModel::Node *ZTJsonTreeModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_top.get();
}

// Reverse of nodeOf(): m_top gets the invalid index, which is how Qt expects top-level rows to
// report their parent.
QModelIndex ZTJsonTreeModel::indexOfNode(const Node *node, int column) const
{
    if (!node || node == m_top.get())
        return {};
    return createIndex(node->row, column, const_cast<Node *>(node));
}

JsonValue ZTJsonTreeModel::valueAt(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index)->value : JsonValue();
}

bool ZTJsonTreeModel::isInList(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    return index.isValid() && node->parent->value.isList();
}

QString ZTJsonTreeModel::keyAt(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    return isInList(index) ? QString::number(index.row()) : nodeOf(index)->key;
}

// Climbs to m_top and prepends, so steps read from the top down. In the editor look the first
// element of a root member "a" gives kRootKey, "a", 0. An invalid index gives an empty path.
ZTJsonPath ZTJsonTreeModel::pathOf(const QModelIndex &index) const
{
    ZTJsonPath path;
    for (const Node *node = nodeOf(index); index.isValid() && node != m_top.get();
         node = node->parent) {
        if (node->parent->value.isList())
            path.prepend(node->row);
        else
            path.prepend(node->key);
    }
    return path;
}

// Builds the nodes along the way, so a path into rows no view has opened still resolves. An
// unknown step gives an invalid index, as does the viewer look, whose rows have no kRootKey step.
QModelIndex ZTJsonTreeModel::indexOf(const ZTJsonPath &path) const
{
    if (m_look != Look::editor || path.isEmpty() || path.front() != ZTJsonPathStep(kRootKey))
        return {};
    Node *node = m_top->children.front().get();
    for (qsizetype i = 1; i < path.size(); ++i) {
        node->build();
        const ZTJsonPathStep &step = path[i];
        Node *next = nullptr;
        // The step type must fit the container: a number for a list, a string for an object. The
        // string "0" does not find element 0.
        if (node->value.isList()) {
            const int *row = std::get_if<int>(&step);
            if (row && *row >= 0 && size_t(*row) < node->children.size())
                next = node->children[size_t(*row)].get();
        } else if (const QString *key = std::get_if<QString>(&step)) {
            if (const JsonMap *map = objectMap(node->value)) {
                const qsizetype row = map->indexOf(*key);
                if (row >= 0 && size_t(row) < node->children.size())
                    next = node->children[size_t(row)].get();
            }
        }
        if (!next)
            return {};
        node = next;
    }
    return indexOfNode(node);
}

// Removes the member and sets it under the new key, so the renamed row goes last. Rows directly
// under m_top, list elements and keys a sibling already has are refused; an unchanged key succeeds
// without a signal.
bool ZTJsonTreeModel::setKey(const QModelIndex &index, const QString &key)
{
    Node *node = nodeOf(index);
    if (!index.isValid() || node->parent == m_top.get())
        return false;
    Node *parentNode = node->parent;
    JsonMap *map = objectMap(parentNode->value);
    if (!map)
        return false;
    if (key == node->key)
        return true;
    if (map->contains(key))
        return false;
    const QModelIndex parentIndex = indexOfNode(parentNode);
    const int from = node->row;
    const int last = int(parentNode->children.size()) - 1;
    // Qt takes the destination as the row to insert before, counted before the move, hence last +
    // 1. A row that is already last does not move, and beginMoveRows() rejects such a move, so
    // both calls are skipped.
    if (from != last)
        beginMoveRows(parentIndex, from, from, parentIndex, last + 1);
    JsonValue value = map->remove(node->key);
    map->set(key, std::move(value));
    node->key = key;
    auto &children = parentNode->children;
    // Repeats the map's new order in the nodes: renaming b in a, b, c, d has from = 1 and gives a,
    // c, d, b.
    std::rotate(children.begin() + from, children.begin() + from + 1, children.end());
    parentNode->renumber(size_t(from));
    if (from != last)
        endMoveRows();
    const QModelIndex moved = indexOfNode(node, keyColumn());
    Q_EMIT dataChanged(moved, moved);
    return true;
}

// Expects node->value to hold the new value already, while the children still belong to the old
// one.
void ZTJsonTreeModel::replaceChildren(Node *node, const QModelIndex &index)
{
    if (!node->children.empty()) {
        beginRemoveRows(index, 0, int(node->children.size()) - 1);
        node->children.clear();
        endRemoveRows();
    }
    // No rows until the insertion is announced: a view asking in between sees none.
    node->built = true;
    const qsizetype count = childCountOf(node->value);
    if (count > 0) {
        beginInsertRows(index, 0, int(count) - 1);
        // build() returns at once while the flag is set. The old children are gone by now, so none
        // are doubled.
        node->built = false;
        node->build();
        endInsertRows();
    }
}

bool ZTJsonTreeModel::setValue(const QModelIndex &index, JsonValue value)
{
    if (!index.isValid())
        return false;
    // JSON has no number for infinity or NaN, so these are stored as text, such as "inf".
    if (value.isDouble() && !std::isfinite(value.toDouble()))
        value = JsonValue(QString::number(value.toDouble()));
    Node *node = nodeOf(index);
    Node *parentNode = node->parent;
    // The parent container and the node each hold the value, so both are written. The editor's
    // root row has m_top as parent, which holds no container there, so only the node changes.
    if (JsonMap *map = objectMap(parentNode->value))
        map->set(node->key, value);
    else if (JsonList *list = parentNode->value.listIf())
        (*list)[size_t(node->row)] = value;
    node->value = std::move(value);
    replaceChildren(node, indexOfNode(node));
    Q_EMIT dataChanged(indexOfNode(node, 0), indexOfNode(node, columnCount() - 1));
    return true;
}

// The suffix starts at 2: with kNewKey and its "_2" form taken, the result ends in "_3".
QString ZTJsonTreeModel::newKey(const JsonMap &map)
{
    QString key = kNewKey;
    for (int n = 2; map.contains(key); ++n)
        key = kNewKey + u'_' + QString::number(n);
    return key;
}

QModelIndex ZTJsonTreeModel::insertChild(const QModelIndex &parent, JsonValue value)
{
    Node *node = nodeOf(parent);
    if (!parent.isValid() || !isContainer(node->value))
        return {};
    // Must come before the container grows; a later build would include the new member, and
    // addChild() would then make it twice.
    node->build();
    const int row = int(node->children.size());
    // Rows hang under column 0, while the caller may pass an index from another column.
    beginInsertRows(parent.siblingAtColumn(0), row, row);
    if (JsonMap *map = objectMap(node->value)) {
        const QString key = newKey(*map);
        map->append(key, value);
        node->addChild(key, value);
    } else {
        node->value.listIf()->push_back(value);
        node->addChild({}, value);
    }
    endInsertRows();
    // The parent's value cell shows the member count, which has just changed.
    const QModelIndex parentRow = parent.siblingAtColumn(valueColumn());
    Q_EMIT dataChanged(parentRow, parentRow);
    return index(row, 0, parent.siblingAtColumn(0));
}

bool ZTJsonTreeModel::remove(const QModelIndex &index)
{
    Node *node = nodeOf(index);
    if (!index.isValid() || node->parent == m_top.get())
        return false;
    Node *parentNode = node->parent;
    const int row = node->row;
    const QModelIndex parentIndex = indexOfNode(parentNode);
    beginRemoveRows(parentIndex, row, row);
    if (JsonMap *map = objectMap(parentNode->value))
        map->remove(node->key);
    else if (JsonList *list = parentNode->value.listIf())
        list->erase(list->begin() + row);
    // Destroys the node, so its key is used for the map before this.
    parentNode->children.erase(parentNode->children.begin() + row);
    parentNode->renumber(size_t(row));
    endRemoveRows();
    const QModelIndex parentRow = indexOfNode(parentNode, valueColumn());
    Q_EMIT dataChanged(parentRow, parentRow);
    return true;
}

// Ignores case and walks the values rather than the nodes, so unopened parts are searched without
// building rows. Matches come in display order, and list indexes are passed through but not
// matched.
QList<ZTJsonPath> ZTJsonTreeModel::findKeys(const QString &text) const
{
    QList<ZTJsonPath> found;
    if (text.isEmpty())
        return found;
    const QString wanted = text.toLower();
    ZTJsonPath path{kRootKey};
    const std::function<void(const JsonValue &)> walk = [&](const JsonValue &value) {
        if (const JsonMap *map = objectMap(value)) {
            for (const auto &[key, item] : *map) {
                path.append(key);
                if (key.toLower().contains(wanted))
                    found.append(path);
                walk(item);
                path.removeLast();
            }
        } else if (const JsonList *list = value.listIf()) {
            for (size_t i = 0; i < list->size(); ++i) {
                path.append(int(i));
                walk((*list)[i]);
                path.removeLast();
            }
        }
    };
    walk(root());
    return found;
}

void ZTJsonTreeModel::setHighlightedKeys(QSet<QString> keys)
{
    if (keys == m_highlighted)
        return;
    // Only the look of key cells changes; no row moves, so views keep what they show open.
    Q_EMIT layoutAboutToBeChanged();
    m_highlighted = std::move(keys);
    Q_EMIT layoutChanged();
}

// Counts from 1 at the root and enters only expanded containers. For a root holding a = {x} and b,
// b is row 3 with a closed and 4 with a open. A path under a closed row gives -1.
int ZTJsonTreeModel::rowNumber(const ZTJsonPath &path,
                               const std::function<bool(const ZTJsonPath &)> &isExpanded) const
{
    int count = 0;
    ZTJsonPath at{kRootKey};
    const std::function<bool(const JsonValue &)> walk = [&](const JsonValue &value) {
        ++count;
        if (at == path)
            return true;
        if (!isContainer(value) || !isExpanded(at))
            return false;
        if (const JsonMap *map = objectMap(value)) {
            for (const auto &[key, item] : *map) {
                at.append(key);
                const bool done = walk(item);
                at.removeLast();
                if (done)
                    return true;
            }
        } else if (const JsonList *list = value.listIf()) {
            for (size_t i = 0; i < list->size(); ++i) {
                at.append(int(i));
                const bool done = walk((*list)[i]);
                at.removeLast();
                if (done)
                    return true;
            }
        }
        return false;
    };
    return walk(root()) ? count : -1;
}

QModelIndex ZTJsonTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    Node *node = nodeOf(parent);
    if (parent.isValid() && parent.column() != 0)
        return {};
    node->build();
    if (row < 0 || size_t(row) >= node->children.size() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column, node->children[size_t(row)].get());
}

QModelIndex ZTJsonTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return indexOfNode(nodeOf(child)->parent);
}

// An invalid parent has column -1, so it passes the test and yields the top-level rows.
int ZTJsonTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    Node *node = nodeOf(parent);
    node->build();
    return int(node->children.size());
}

bool ZTJsonTreeModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return false;
    // In the editor look m_top has a child but no value to count, so the top is answered from its
    // rows.
    if (!parent.isValid())
        return rowCount() > 0;
    // Answered from the value, so that a closed row makes no rows for its members.
    return childCountOf(nodeOf(parent)->value) > 0;
}

int ZTJsonTreeModel::columnCount(const QModelIndex &) const
{
    return m_look == Look::editor ? 3 : 2;
}

QVariant ZTJsonTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node *node = nodeOf(index);
    const bool key = index.column() == keyColumn();
    switch (role) {
    case Qt::DisplayRole:
        if (key)
            return keyAt(index);
        if (index.column() == valueColumn())
            return valueText(node->value, m_look);
        return {};
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        // List elements are ruled out first, since their empty key could otherwise match an empty
        // string in the set.
        if (key && !m_highlighted.isEmpty() && !isInList(index) &&
            m_highlighted.contains(node->key))
            return role == Qt::BackgroundRole ? QColor::fromRgba(kHighlightColor)
                                              : QColor(Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant ZTJsonTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == keyColumn())
        return QStringLiteral("key");
    return section == valueColumn() ? QStringLiteral("value") : QVariant();
}

// A string gets quotes in the viewer look only. An object of three reads {3 entries} there and {3}
// in the editor; a list of three reads [3] in both.
QString ZTJsonTreeModel::valueText(const JsonValue &value, Look look)
{
    const bool viewer = look == Look::viewer;
    if (const QString *text = value.stringIf())
        return viewer ? u'"' + *text + u'"' : *text;
    if (objectMap(value)) {
        const qsizetype size = childCountOf(value);
        if (!viewer)
            return QStringLiteral("{%1}").arg(size);
        return size == 1 ? QStringLiteral("{1 entry}") : QStringLiteral("{%1 entries}").arg(size);
    }
    if (const JsonList *list = value.listIf())
        return QStringLiteral("[%1]").arg(list->size());
    return value.toDisplayString();
}

} // namespace zt
