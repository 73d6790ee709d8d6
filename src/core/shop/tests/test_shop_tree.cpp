/*
 * Checks how the server's folder tree becomes the shop menu. JSON is read into nodes, itemsOf
 * flattens the nodes into entries with a level and a clickable mark, and blocksOf cuts that flat
 * list into groups. The number of blocks then decides the columns and the drawer's width, while
 * level and mark decide how an entry looks. The functions under test need no server or signed-in
 * user, so the cases are plain tables.
 */
#include "core/shop/zt_shop_tree.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

ZTShopTreeNode shopNode(qint64 id, const QString &name, qint64 count,
                        QList<ZTShopTreeNode> children = {})
{
    return {id, name, count, std::move(children)};
}

QStringList shopTexts(const QList<ZTShopFolderItem> &items)
{
    QStringList out;
    for (const ZTShopFolderItem &item : items)
        out << item.toString();
    return out;
}

} // namespace

TEST(ShopTreeTest, ReadsTheServersNodes)
{
    // The root's name is the number 12 and is read as the text "12". Ids and counts are stricter:
    // the child's "8" is a string and its 1.5 a fraction, so both become 0.
    const JsonBlob answer = JsonBlob::fromString(QStringLiteral(
        R"({"@rid": 7, "name": 12, "count": 2, "children": [{"@rid": "8", "count": 1.5}]})"));
    const ZTShopTreeNode node = ZTShopTreeNode::of(answer.value());
    EXPECT_EQ(node.id, 7);
    EXPECT_EQ(node.name, QStringLiteral("12"));
    EXPECT_EQ(node.count, 2);
    ASSERT_EQ(node.children.size(), 1);
    // Anything but an integer counts as 0; a missing name is "".
    EXPECT_EQ(node.children[0].id, 0);
    EXPECT_EQ(node.children[0].count, 0);
    EXPECT_EQ(node.children[0].name, QString());
    EXPECT_TRUE(node.children[0].children.isEmpty());
}

TEST(ShopTreeTest, TreeToBlocks)
{
    struct Case
    {
        const char *name;
        QList<ZTShopTreeNode> roots;
        QStringList items;
        QList<int> blockSizes;
    };
    // The root stays clickable even with a count of 0; other nodes are clickable when their count
    // is above 0. Leaves directly under the root come before the branches, so A, B and C join the
    // root's block of 4. A branch restarts at level 0 and opens a new block: G1 with G1a, G1b and
    // x makes 4, G2 with G2a makes 2. Deeper branches raise the level without a new block, hence
    // {1, 4} in the last case.
    const QList<Case> cases{
        {"one node", {shopNode(1, "Shop", 2)}, {"0 true 1 Shop"}, {1}},
        {"zero counts pruned with their sub-tree",
         {shopNode(1, "Shop", 0,
                   {shopNode(2, "Leeg", 0), shopNode(3, "Diep leeg", 0, {shopNode(4, "Niets", 0)}),
                    shopNode(5, "Vol", 1)})},
         {"0 true 1 Shop", "1 true 5 Vol"},
         {2}},
        {"three leaves and two branches",
         {shopNode(1, "Shop", 0,
                   {shopNode(2, "A", 1),
                    shopNode(3, "G1", 0,
                             {shopNode(4, "G1a", 1), shopNode(5, "G1b", 0, {shopNode(6, "x", 1)})}),
                    shopNode(7, "B", 2), shopNode(8, "G2", 0, {shopNode(9, "G2a", 3)}),
                    shopNode(10, "C", 1)})},
         {"0 true 1 Shop", "1 true 2 A", "1 true 7 B", "1 true 10 C", "0 false 3 G1",
          "1 true 4 G1a", "1 false 5 G1b", "2 true 6 x", "0 false 8 G2", "1 true 9 G2a"},
         {4, 4, 2}},
        {"level 3",
         {shopNode(
             1, "Shop", 0,
             {shopNode(2, "G", 0,
                       {shopNode(3, "S", 0, {shopNode(4, "T", 0, {shopNode(5, "U", 1)})})})})},
         {"0 true 1 Shop", "0 false 2 G", "1 false 3 S", "2 false 4 T", "3 true 5 U"},
         {1, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<ZTShopFolderItem> items = ZTShopTree::itemsOf(c.roots);
        EXPECT_EQ(shopTexts(items), c.items);
        QList<int> sizes;
        for (const auto &block : ZTShopTree::blocksOf(items))
            sizes << int(block.size());
        EXPECT_EQ(sizes, c.blockSizes);
    }
}

TEST(ShopTreeTest, ColumnsAndDrawerWidth)
{
    // The columns are half the blocks, rounded down and held between 1 and 4: 5 blocks give 2, 7
    // give 3, and 20 would give 10 but stop at 4. No blocks still give one column.
    const QList<std::pair<int, int>> cases{{0, 1}, {1, 1}, {3, 1}, {4, 2},
                                           {5, 2}, {7, 3}, {8, 4}, {20, 4}};
    for (const auto &[blocks, columns] : cases) {
        SCOPED_TRACE(blocks);
        EXPECT_EQ(ZTShopTree::columnsFor(blocks), columns);
        // Each column takes 240, so 8 blocks with 4 columns make a drawer of 960.
        EXPECT_EQ(ZTShopTree::drawerWidthFor(blocks), columns * 240);
    }
}

TEST(ShopTreeTest, EntryViews)
{
    // The first prefix is a bullet and an en space; the second puts an em space in front, which
    // indents level 2 under level 1.
    const QString bullet1 = QString(QChar(0x2022)) + QChar(0x2002);
    const QString bullet2 = QString(QChar(0x2003)) + bullet1;
    struct Case
    {
        ZTShopFolderItem item;
        ZTShopEntryView view;
        QString text;
    };
    // A non-clickable entry at level 2 is not drawn and has empty text. Level 3 has no view of its
    // own: it is reported as unexpected, with its level, mark and name as the text.
    const QList<Case> cases{
        {{0, true, 1, "Shop"}, ZTShopEntryView::clickableHeader, "Shop"},
        {{0, false, 2, "Groep"}, ZTShopEntryView::staticHeader, "Groep"},
        {{1, true, 3, "Flyers"}, ZTShopEntryView::clickableItem, bullet1 + "Flyers"},
        {{1, false, 4, "Borden"}, ZTShopEntryView::staticSubHeader, bullet1 + "Borden"},
        {{2, true, 5, "Stoep"}, ZTShopEntryView::clickableItem, bullet2 + "Stoep"},
        {{2, false, 6, "Verborgen"}, ZTShopEntryView::nothing, ""},
        {{3, true, 7, "Diep"}, ZTShopEntryView::unexpected, "3, true, Diep"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.toString().toStdString());
        EXPECT_EQ(ZTShopTree::viewOf(c.item), c.view);
        EXPECT_EQ(ZTShopTree::textOf(c.item), c.text);
    }
}
