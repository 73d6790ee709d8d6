#include "core/mixins/zt_dna_mixin.h"

#include "pkg_core/json_object_v2.h"

#include <algorithm>
#include <initializer_list>

namespace zt::ZTDnaMixin {

namespace {

const QString kNull = QStringLiteral("null");

// The map of an item, plain or wrapped; null for anything else.
const JsonMap *itemMap(const JsonValue *item)
{
    if (!item)
        return nullptr;
    if (const JsonMap *map = item->mapIf())
        return map;
    if (item->isObject())
        return item->toObject().data().mapIf();
    return nullptr;
}

// The item at the path of keys below the root, or null when a step is missing.
const JsonMap *itemAt(const JsonMap &tree, std::initializer_list<const QString *> path)
{
    const JsonMap *map = &tree;
    for (const QString *key : path) {
        map = itemMap(map->find(*key));
        if (!map)
            return nullptr;
    }
    return map;
}

// The member's text form; "null" when the item or the member is missing.
QString memberText(const JsonMap *item, QStringView member)
{
    const JsonValue *value = item ? item->find(member) : nullptr;
    return value ? value->toDisplayString() : kNull;
}

bool isChildKey(const QString &key)
{
    return !key.startsWith(u'_') && !key.contains(u'?');
}

// The keys kept by `keep`, stably sorted by their items' sort keys.
template <class Keep>
QStringList sortedChildren(const JsonMap *parent, Keep keep)
{
    if (!parent)
        return {};
    QList<std::pair<QString, QString>> children; // sort key, key
    for (const JsonMap::Entry &entry : *parent) {
        if (isChildKey(entry.first) && keep(entry.first))
            children.append({memberText(itemMap(&entry.second), u"_sortKey"), entry.first});
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList keys;
    keys.reserve(children.size());
    for (const auto &child : children)
        keys.append(child.second);
    return keys;
}

} // namespace

QStringList firstLevelKeys(const JsonMap &tree, const QString &region)
{
    return sortedChildren(&tree, [&region](const QString &key) {
        if (key.size() == 2)
            return true;
        return !region.isEmpty() && key.size() > 2 && QStringView(key).mid(2) == region;
    });
}

QStringList secondLevelKeys(const QString &k1, const JsonMap &tree)
{
    return sortedChildren(itemAt(tree, {&k1}), [](const QString &) { return true; });
}

QStringList thirdLevelKeys(const QString &k1, const QString &k2, const JsonMap &tree)
{
    return sortedChildren(itemAt(tree, {&k1, &k2}), [](const QString &) { return true; });
}

QString firstLevelLabel(const QString &k1, const JsonMap &tree)
{
    return getSafeItemLabel(memberText(itemAt(tree, {&k1}), u"_text"));
}

QString secondLevelLabel(const QString &k1, const QString &k2, const JsonMap &tree)
{
    return getSafeItemLabel(memberText(itemAt(tree, {&k1, &k2}), u"_text"));
}

QString thirdLevelLabel(const QString &k1, const QString &k2, const QString &k3,
                        const JsonMap &tree)
{
    return getSafeItemLabel(memberText(itemAt(tree, {&k1, &k2, &k3}), u"_text"));
}

QString thirdLevelFootnote(const QString &k1, const QString &k2, const QString &k3,
                           const JsonMap &tree)
{
    return getSafeItemFootnote(memberText(itemAt(tree, {&k1, &k2, &k3}), u"_footnote"));
}

QString getSafeItemLabel(const QString &text)
{
    if (text.isEmpty() || text == kNull)
        return QStringLiteral("???");
    return text.toUpper();
}

QString getSafeItemFootnote(const QString &text)
{
    if (text.isEmpty() || text == kNull)
        return {};
    return text;
}

} // namespace zt::ZTDnaMixin
