/*
 * Turns the answer for the shop tree into nodes, flattens these into a list of items with levels
 * and decides how each item is shown. listOf parses, itemsOf flattens, blocksOf cuts the list into
 * groups for the columns, and viewOf and textOf choose the look and text of an entry. Below the
 * roots, folders whose whole subtree counts 0 are left out.
 */
#include "core/shop/zt_shop_tree.h"

#include <algorithm>

namespace zt {

ZTShopTreeNode ZTShopTreeNode::of(const JsonValue &map)
{
    ZTShopTreeNode node;
    const JsonMap *m = map.mapIf();
    // Anything but a map gives an empty node with id 0 instead of an error, and listOf still keeps
    // it.
    if (!m)
        return node;
    const JsonValue id = m->value(u"@rid");
    node.id = id.isInt() ? id.toInt() : 0;
    const JsonValue name = m->value(u"name");
    // Null gives an empty name; a value that is no text, such as a number, is shown in its display
    // form.
    node.name = name.isNull()     ? QString()
                : name.isString() ? name.toString()
                                  : name.toDisplayString();
    const JsonValue count = m->value(u"count");
    node.count = count.isInt() ? count.toInt() : 0;
    if (const JsonList *children = m->value(u"children").listIf()) {
        node.children.reserve(qsizetype(children->size()));
        for (const JsonValue &child : *children)
            node.children.append(of(child));
    }
    return node;
}

QList<ZTShopTreeNode> ZTShopTreeNode::listOf(const QList<JsonBlob> &answer)
{
    QList<ZTShopTreeNode> nodes;
    nodes.reserve(answer.size());
    for (const JsonBlob &blob : answer)
        nodes.append(of(blob.value()));
    return nodes;
}

// Its own count plus that of all descendants: a count of 0 with children of 2 and 3 gives 5.
qint64 ZTShopTreeNode::recursiveCount() const
{
    qint64 total = count;
    for (const ZTShopTreeNode &child : children)
        total += child.recursiveCount();
    return total;
}

QList<const ZTShopTreeNode *> ZTShopTreeNode::leaves() const
{
    // The pointers lead into children, so they hold only while this node lives and its list is not
    // changed.
    QList<const ZTShopTreeNode *> out;
    for (const ZTShopTreeNode &child : children)
        if (child.children.isEmpty() && child.recursiveCount() > 0)
            out.append(&child);
    return out;
}

QList<const ZTShopTreeNode *> ZTShopTreeNode::branches() const
{
    QList<const ZTShopTreeNode *> out;
    for (const ZTShopTreeNode &child : children)
        if (!child.children.isEmpty() && child.recursiveCount() > 0)
            out.append(&child);
    return out;
}

QString ZTShopFolderItem::toString() const
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(level)
        .arg(isItem ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(folderId)
        .arg(name);
}

namespace {

void appendShopBranch(QList<ZTShopFolderItem> &items, int level, const ZTShopTreeNode &branch)
{
    items.append({level, false, branch.id, branch.name});
    // Leaves come before nested branches; placed after them, they would seem to belong to the last
    // branch.
    for (const ZTShopTreeNode *leaf : branch.leaves())
        items.append({level + 1, true, leaf->id, leaf->name});
    for (const ZTShopTreeNode *child : branch.branches())
        appendShopBranch(items, level + 1, *child);
}

} // namespace

namespace ZTShopTree {

QList<ZTShopFolderItem> itemsOf(const QList<ZTShopTreeNode> &roots)
{
    QList<ZTShopFolderItem> items;
    for (const ZTShopTreeNode &root : roots) {
        items.append({0, true, root.id, root.name});
        for (const ZTShopTreeNode *leaf : root.leaves())
            items.append({1, true, leaf->id, leaf->name});
        // A branch right below a root starts at level 0 again and so gets a block of its own. Root
        // R with leaf A and branch B holding leaf C gives R at 0, A at 1, B at 0 and C at 1, which
        // makes two blocks.
        for (const ZTShopTreeNode *branch : root.branches())
            appendShopBranch(items, 0, *branch);
    }
    return items;
}

QList<QList<ZTShopFolderItem>> blocksOf(const QList<ZTShopFolderItem> &items)
{
    // The list starts with one empty block so that last() is valid; without items that one empty
    // block is the result.
    QList<QList<ZTShopFolderItem>> blocks(1);
    for (const ZTShopFolderItem &item : items) {
        if (item.level == 0 && !blocks.last().isEmpty())
            blocks.append(QList<ZTShopFolderItem>());
        blocks.last().append(item);
    }
    return blocks;
}

int columnsFor(qsizetype blockCount)
{
    // One column for every two blocks, held between 1 and 4: 1 block gives 1, 5 blocks give 2 and
    // 12 give 4.
    return int(std::min<qsizetype>(std::max<qsizetype>(blockCount / 2, 1), 4));
}

ZTShopEntryView viewOf(const ZTShopFolderItem &item)
{
    switch (item.level) {
    case 0:
        return item.isItem ? ZTShopEntryView::clickableHeader : ZTShopEntryView::staticHeader;
    case 1:
        return item.isItem ? ZTShopEntryView::clickableItem : ZTShopEntryView::staticSubHeader;
    // Leaves still show at this level, but a branch gets no heading.
    case 2:
        return item.isItem ? ZTShopEntryView::clickableItem : ZTShopEntryView::nothing;
    default:
        return ZTShopEntryView::unexpected;
    }
}

QString bulletPrefix(int level)
{
    // One em space for each level above 1, then a bullet and an en space. The lower bound keeps
    // level 0 from giving a negative length.
    return QString(std::max(level - 1, 0), QChar(0x2003)) + QChar(0x2022) + QChar(0x2002);
}

QString textOf(const ZTShopFolderItem &item)
{
    switch (viewOf(item)) {
    case ZTShopEntryView::clickableItem:
    case ZTShopEntryView::staticSubHeader:
        return bulletPrefix(item.level) + item.name;
    case ZTShopEntryView::nothing:
        return {};
    // The raw level, flag and name are shown, so an entry nested too deep stays visible.
    case ZTShopEntryView::unexpected:
        return QStringLiteral("%1, %2, %3")
            .arg(item.level)
            .arg(item.isItem ? QStringLiteral("true") : QStringLiteral("false"))
            .arg(item.name);
    default:
        return item.name;
    }
}

} // namespace ZTShopTree

} // namespace zt
