#pragma once

#include "pkg_core/json_value.h"

#include <QAbstractItemModel>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <variant>

namespace zt {

// One step of a path from the root: a member's key inside an object, an index inside a list.
using ZTJsonPathStep = std::variant<QString, int>;
// The steps from the root, the first being the root's fixed key ("object").
using ZTJsonPath = QList<ZTJsonPathStep>;

// The text form of a path: "[object, a, 0]".
QString jsonPathText(const ZTJsonPath &path);
// The path prefixes that must be open for the row of `path` to show: those of its parent
// path, from the longest down to the root path.
QList<ZTJsonPath> jsonAncestorPaths(const ZTJsonPath &path);

// A JSON value as a tree: an object's members in the object's own order, a list's elements by
// index; objects and lists open and close, the others show their text. Read-only views show
// the members at the top; the editor's look shows the value as one root row "object" and
// edits it in place (the value's objects and lists are shared, so the caller's value changes
// with every edit).
class ZTJsonTreeModel final : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum class Look {
        viewer, // texts in double quotes (so "1" and 1 differ), objects "{3 entries}"
        label,  // texts as they are, objects "{3}"
        editor, // as label, under a root row, with a first column for the node menu
    };
    static inline const QString kRootKey = QStringLiteral("object");
    static inline const QString kNewKey = QStringLiteral("new_key_added");

    explicit ZTJsonTreeModel(Look look = Look::viewer, QObject *parent = nullptr);
    ~ZTJsonTreeModel() override;

    Look look() const { return m_look; }
    int keyColumn() const { return m_look == Look::editor ? 1 : 0; }
    int valueColumn() const { return keyColumn() + 1; }

    // Shows a new value (sharing it); views reset.
    void setRoot(const JsonValue &value);
    // The value shown, with every edit made so far.
    JsonValue root() const;
    // The root row of the editor's look (invalid in the other looks).
    QModelIndex rootIndex() const;

    JsonValue valueAt(const QModelIndex &index) const;
    // The member's key, the element's index as text, the root key for the root row.
    QString keyAt(const QModelIndex &index) const;
    bool isInList(const QModelIndex &index) const;
    ZTJsonPath pathOf(const QModelIndex &index) const;
    // The row at a path (the editor's look; column 0, as views name rows); invalid when
    // there is none.
    QModelIndex indexOf(const ZTJsonPath &path) const;

    // Renames an object member. Refused (false, nothing changes) for the root, a list element
    // and a key another member of the object has; the same key changes nothing. A new key
    // moves the member to the end of its object's order.
    bool setKey(const QModelIndex &index, const QString &key);
    // Replaces the value of a row. A real that is not finite is kept as its text, since JSON
    // cannot hold it.
    bool setValue(const QModelIndex &index, JsonValue value);
    // Adds a value to an object or a list: to an object under the first free name of
    // kNewKey, "new_key_added_2", "new_key_added_3", ...; to a list at the end. The new row's
    // index, invalid when the row holds no object or list.
    QModelIndex insertChild(const QModelIndex &parent, JsonValue value);
    // Removes a member or element; refused for the root row.
    bool remove(const QModelIndex &index);

    // The first free new member name in an object.
    static QString newKey(const JsonMap &map);

    // The paths of the object keys that contain the text (lower-case), depth first in key
    // order; values and list indices never match. An empty text matches nothing.
    QList<ZTJsonPath> findKeys(const QString &text) const;
    // Key cells whose key is one of these are drawn on amber.
    void setHighlightedKeys(QSet<QString> keys);
    const QSet<QString> &highlightedKeys() const { return m_highlighted; }

    // The number of the row of `path` among the rows shown (the root row is 1), counting in
    // order and going only into rows for which `isExpanded` holds; -1 when it is not shown.
    int rowNumber(const ZTJsonPath &path,
                  const std::function<bool(const ZTJsonPath &)> &isExpanded) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The text a value shows in the value column of a look.
    static QString valueText(const JsonValue &value, Look look = Look::viewer);

private:
    struct Node;
    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOfNode(const Node *node, int column = 0) const;
    void replaceChildren(Node *node, const QModelIndex &index);

    Look m_look;
    std::unique_ptr<Node> m_top;
    QSet<QString> m_highlighted;
};

} // namespace zt
