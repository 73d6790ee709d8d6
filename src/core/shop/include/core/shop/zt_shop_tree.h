#pragma once

#include "pkg_server_utils/json_blob.h"

#include <QList>
#include <QString>

namespace zt {

// The shop's folder tree as the server answers it, and the navigation the catalogue makes of
// it: entries in depth-first order, cut into blocks, laid out in columns. Pure steps over
// values, so the drawer's look is fixed by tables of cases.
struct ZTShopTreeNode
{
    qint64 id = 0;    // "@rid"; anything but an integer counts as 0
    QString name;     // "name" as text; missing is ""
    qint64 count = 0; // "count": the files the folder holds itself
    QList<ZTShopTreeNode> children;

    static ZTShopTreeNode of(const JsonValue &map);
    static QList<ZTShopTreeNode> listOf(const QList<JsonBlob> &answer);

    // Its own count and every count below it.
    qint64 recursiveCount() const;
    // The children without sub-folders, and those with, that hold an item somewhere; in the
    // server's order.
    QList<const ZTShopTreeNode *> leaves() const;
    QList<const ZTShopTreeNode *> branches() const;
};

// One entry of a block: a header at level 0, entries below it at 1 and 2.
struct ZTShopFolderItem
{
    int level = 0;
    bool isItem = false; // a click opens the folder
    qint64 folderId = 0;
    QString name;

    // "<level> <isItem> <folderId> <name>"
    QString toString() const;
    friend bool operator==(const ZTShopFolderItem &, const ZTShopFolderItem &) = default;
};

// How an entry shows in its block.
enum class ZTShopEntryView {
    clickableHeader, // level 0, clickable
    staticHeader,    // level 0
    clickableItem,   // level 1 or 2, clickable, behind the bullet
    staticSubHeader, // level 1, behind the bullet
    nothing,         // level 2, not clickable
    unexpected,      // any deeper level: red italic "<level>, <isItem>, <name>"
};

namespace ZTShopTree {
inline constexpr int kColumnWidth = 240;

QList<ZTShopFolderItem> itemsOf(const QList<ZTShopTreeNode> &roots);
QList<QList<ZTShopFolderItem>> blocksOf(const QList<ZTShopFolderItem> &items);
// min(max(blocks / 2, 1), 4)
int columnsFor(qsizetype blockCount);
inline int drawerWidthFor(qsizetype blockCount)
{
    return columnsFor(blockCount) * kColumnWidth;
}

ZTShopEntryView viewOf(const ZTShopFolderItem &item);
// The text the entry shows: the bullet prefix before an item or sub-header, the odd form for
// an unexpected level, else the name.
QString textOf(const ZTShopFolderItem &item);
// (level - 1) em spaces, a bullet and an en space.
QString bulletPrefix(int level);
} // namespace ZTShopTree

} // namespace zt
