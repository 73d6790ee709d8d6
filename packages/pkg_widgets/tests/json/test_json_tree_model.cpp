#include "pkg_widgets/json/zt_json_tree_model.h"

#include <QAbstractItemModelTester>
#include <QSet>

#include <limits>

#include <gtest/gtest.h>

using namespace zt;
using namespace Qt::StringLiterals;

namespace json_tree_model_test {

QString compact(const JsonValue &value)
{
    return QString::fromUtf8(writeJson(value));
}

// An editor-look model over a value, checked by Qt's model tester after every change.
struct EditedTree
{
    explicit EditedTree(const char *json)
        : value(parseJson(QByteArrayView(json)))
    {
        model.setRoot(value);
    }
    QModelIndex at(const ZTJsonPath &path) const
    {
        const QModelIndex found = model.indexOf(path);
        EXPECT_TRUE(found.isValid()) << jsonPathText(path).toStdString();
        return found;
    }
    QString json() const { return compact(model.root()); }

    JsonValue value;
    ZTJsonTreeModel model{ZTJsonTreeModel::Look::editor};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// Maps keep their order, lists show by index, texts in quotes; nothing else is a child.
TEST(ZTJsonTreeModel, ShowsMapsAndListsAsATree)
{
    ZTJsonTreeModel model;
    model.setRoot(parseJson(QStringLiteral("{\"objects\":[1,\"2\"],\"b\":{\"c\":null}}")));
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex objects = model.index(0, 0);
    EXPECT_EQ(model.data(objects).toString(), u"objects");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), u"[2]");
    ASSERT_EQ(model.rowCount(objects), 2);
    EXPECT_EQ(model.data(model.index(1, 1, objects)).toString(), u"\"2\"");
    EXPECT_EQ(model.parent(model.index(1, 0, objects)), objects);
    EXPECT_EQ(model.data(model.index(0, 1, model.index(1, 0))).toString(), u"null");
}

// The label's and the editor's texts: texts unquoted, objects by their count; the editor puts
// the value under one root row in the second column.
TEST(ZTJsonTreeModel, LabelAndEditorLooks)
{
    const JsonValue value = parseJson(QStringLiteral("{\"a\":\"x\",\"b\":{\"c\":1,\"d\":2}}"));
    ZTJsonTreeModel label(ZTJsonTreeModel::Look::label);
    label.setRoot(value);
    EXPECT_EQ(label.data(label.index(0, 1)).toString(), u"x");
    EXPECT_EQ(label.data(label.index(1, 1)).toString(), u"{2}");

    EditedTree tree("{\"a\":\"x\",\"b\":{\"c\":1,\"d\":2}}");
    ASSERT_EQ(tree.model.rowCount(), 1);
    const QModelIndex root = tree.model.rootIndex();
    EXPECT_EQ(tree.model.data(root.siblingAtColumn(1)).toString(), u"object");
    EXPECT_EQ(tree.model.data(root.siblingAtColumn(2)).toString(), u"{2}");
    EXPECT_EQ(tree.model.data(tree.at({u"object"_s, u"b"_s, u"d"_s}).siblingAtColumn(2)), u"2"_s);
}

// A value field's report: numbers stay numbers, other texts are texts; a real JSON cannot
// hold is kept as its text. The caller's value is edited in place.
TEST(ZTJsonTreeModel, SetsValuesInPlace)
{
    struct Case
    {
        JsonValue value;
        const char *json;
    };
    const Case cases[] = {
        {JsonValue(qint64(42)), R"({"a":42,"b":[true]})"},
        {JsonValue(u"abc"_s), R"({"a":"abc","b":[true]})"},
        {JsonValue(std::numeric_limits<double>::quiet_NaN()), R"({"a":"nan","b":[true]})"},
        {JsonValue(std::numeric_limits<double>::infinity()), R"({"a":"inf","b":[true]})"},
        {parseJson(QStringLiteral("{\"n\":[1]}")), R"({"a":{"n":[1]},"b":[true]})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EditedTree tree(R"({"a":"old","b":[true]})");
        ASSERT_TRUE(tree.model.setValue(tree.at({u"object"_s, u"a"_s}), c.value));
        EXPECT_EQ(tree.json(), QString::fromUtf8(c.json));
        EXPECT_EQ(compact(tree.value), QString::fromUtf8(c.json)) << "edited in place";
    }
    EditedTree list(R"({"b":[true,1]})");
    ASSERT_TRUE(list.model.setValue(list.at({u"object"_s, u"b"_s, 0}), JsonValue(false)));
    EXPECT_EQ(list.json(), R"({"b":[false,1]})");
    EditedTree opened(R"({"a":1})");
    ASSERT_TRUE(opened.model.setValue(opened.at({u"object"_s, u"a"_s}),
                                      parseJson(QStringLiteral("[5,6]"))));
    EXPECT_EQ(opened.model.rowCount(opened.at({u"object"_s, u"a"_s})), 2);
}

// A new key moves the member to the end of its object; a key another member has, the root's
// key and a list index are refused and change nothing.
TEST(ZTJsonTreeModel, RenamesMembersAndRefusesClashes)
{
    EditedTree tree(R"({"a":1,"b":{"c":2},"l":[3]})");
    const QPersistentModelIndex b = tree.at({u"object"_s, u"b"_s});
    ASSERT_TRUE(tree.model.setKey(b, u"2024"_s));
    EXPECT_EQ(tree.json(), R"({"a":1,"l":[3],"2024":{"c":2}})");
    EXPECT_EQ(tree.model.pathOf(b), (ZTJsonPath{u"object"_s, u"2024"_s})) << "the row moved";
    EXPECT_EQ(tree.model.rowCount(b), 1);

    const struct
    {
        ZTJsonPath path;
        QString key;
    } refused[] = {{{u"object"_s, u"a"_s}, u"l"_s},
                   {{u"object"_s}, u"other"_s},
                   {{u"object"_s, u"l"_s, 0}, u"x"_s}};
    for (const auto &c : refused) {
        SCOPED_TRACE(jsonPathText(c.path).toStdString());
        EXPECT_FALSE(tree.model.setKey(tree.at(c.path), c.key));
        EXPECT_EQ(tree.json(), R"({"a":1,"l":[3],"2024":{"c":2}})");
    }
    EXPECT_EQ(tree.model.keyAt(tree.model.rootIndex()), u"object");
    EXPECT_TRUE(tree.model.setKey(tree.at({u"object"_s, u"a"_s}), u"a"_s));
    EXPECT_EQ(tree.json(), R"({"a":1,"l":[3],"2024":{"c":2}})") << "the same key stays put";
}

// New members never replace one: each takes the next free name; lists append. Removing a
// member or element keeps the rest; the root row cannot be removed.
TEST(ZTJsonTreeModel, AddsAndRemoves)
{
    EditedTree tree(R"({"o":{"new_key_added_2":0},"l":[1,2,3]})");
    const QModelIndex o = tree.at({u"object"_s, u"o"_s});
    const QModelIndex first = tree.model.insertChild(o, JsonValue::newMap());
    EXPECT_EQ(tree.model.keyAt(first), u"new_key_added");
    EXPECT_EQ(tree.model.keyAt(tree.model.insertChild(o, JsonValue(false))), u"new_key_added_3");
    EXPECT_EQ(tree.model.keyAt(tree.model.insertChild(o, JsonValue(u""_s))), u"new_key_added_4");
    EXPECT_EQ(tree.model.data(o.siblingAtColumn(2)).toString(), u"{4}");
    const QModelIndex appended =
        tree.model.insertChild(tree.at({u"object"_s, u"l"_s}), JsonValue::newList());
    EXPECT_EQ(tree.model.pathOf(appended), (ZTJsonPath{u"object"_s, u"l"_s, 3}));
    EXPECT_FALSE(tree.model.insertChild(tree.at({u"object"_s, u"l"_s, 0}), JsonValue(1)).isValid())
        << "a scalar holds nothing";

    ASSERT_TRUE(tree.model.remove(tree.at({u"object"_s, u"l"_s, 0})));
    ASSERT_TRUE(tree.model.remove(tree.at({u"object"_s, u"o"_s, u"new_key_added_3"_s})));
    EXPECT_FALSE(tree.model.remove(tree.model.rootIndex()));
    EXPECT_EQ(
        tree.json(),
        R"({"o":{"new_key_added_2":0,"new_key_added":{},"new_key_added_4":""},"l":[2,3,[]]})");
    EXPECT_EQ(tree.model.keyAt(tree.at({u"object"_s, u"l"_s, 1})), u"1") << "indices follow";
}

// Keys match in lower case, depth first in key order, inside lists too; values and indices
// never match.
TEST(ZTJsonTreeModel, FindsKeysDepthFirst)
{
    EditedTree tree(R"({"Name":"name","list":[{"firstname":1},{"x":"NAME"}],)"
                    R"("b":{"name":{"NAMES":0}},"0":"name"})");
    QStringList found;
    for (const ZTJsonPath &path : tree.model.findKeys(u"NAME"_s))
        found.append(jsonPathText(path));
    EXPECT_EQ(found, (QStringList{u"[object, Name]"_s, u"[object, list, 0, firstname]"_s,
                                  u"[object, b, name]"_s, u"[object, b, name, NAMES]"_s}));
    EXPECT_EQ(tree.model.findKeys(u"0"_s), (QList<ZTJsonPath>{{u"object"_s, u"0"_s}}))
        << "the key \"0\", not the list's index 0";
    EXPECT_TRUE(tree.model.findKeys(QString()).isEmpty());

    tree.model.setHighlightedKeys({u"name"_s});
    const QModelIndex name = tree.at({u"object"_s, u"b"_s, u"name"_s}).siblingAtColumn(1);
    EXPECT_EQ(tree.model.data(name, Qt::BackgroundRole).value<QColor>(), QColor(0xFFFFC107));
    EXPECT_FALSE(
        tree.model.data(tree.at({u"object"_s, u"Name"_s}).siblingAtColumn(1), Qt::BackgroundRole)
            .isValid());
}

// What must open for a match to show, and the match's row number among the rows shown.
TEST(ZTJsonTreeModel, AncestorPathsAndRowNumbers)
{
    const ZTJsonPath deep{u"object"_s, u"b"_s, 1, u"k"_s};
    QStringList ancestors;
    for (const ZTJsonPath &path : jsonAncestorPaths(deep))
        ancestors.append(jsonPathText(path));
    EXPECT_EQ(ancestors, (QStringList{u"[object, b, 1]"_s, u"[object, b]"_s, u"[object]"_s}));

    EditedTree tree(R"({"a":{"x":1,"y":2},"b":[0,{"k":1}],"c":3})");
    struct Case
    {
        QSet<QString> open;
        ZTJsonPath path;
        int row;
    };
    const Case cases[] = {
        {{u"[object]"_s}, {u"object"_s}, 1},
        {{u"[object]"_s}, {u"object"_s, u"c"_s}, 4},
        {{u"[object]"_s, u"[object, a]"_s}, {u"object"_s, u"c"_s}, 6},
        {{u"[object]"_s, u"[object, a]"_s, u"[object, b]"_s, u"[object, b, 1]"_s}, deep, 8},
        {{u"[object]"_s, u"[object, b]"_s}, deep, -1},
        {{}, {u"object"_s, u"a"_s}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(jsonPathText(c.path).toStdString());
        EXPECT_EQ(
            tree.model.rowNumber(
                c.path, [&](const ZTJsonPath &p) { return c.open.contains(jsonPathText(p)); }),
            c.row);
    }
}

} // namespace json_tree_model_test
