#include "widgets/shop/zt_shop_folders.h"

#include "widgets/layout/zt_masonry_layout.h"

#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ZTShopFolders, EntriesShowByLevelAndTheClickableOnesNavigate)
{
    using Item = ZTShopFolderItem;
    const QList<QList<Item>> blocks{
        {{0, true, 10, QStringLiteral("Shop")}, {1, true, 11, QStringLiteral("Flyers")}},
        {{0, true, 20, QStringLiteral("Buitenreclame")},
         {1, false, 21, QStringLiteral("Borden")},
         {2, true, 22, QStringLiteral("Stoepborden")},
         {2, false, 23, QStringLiteral("Hidden")},
         {3, true, 24, QStringLiteral("Deep")}},
        {{0, false, 30, QStringLiteral("Static")}},
        {{0, true, 40, QStringLiteral("Four")}},
    };
    QList<qint64> navigated;
    ZTShopFolders folders(blocks, [&](qint64 id) { navigated.append(id); });
    folders.resize(480, 600);
    folders.show();
    ASSERT_EQ(folders.blockPanels().size(), 4);
    auto *masonry = dynamic_cast<ZTMasonryLayout *>(folders.widget()->layout());
    ASSERT_TRUE(masonry);
    EXPECT_EQ(masonry->columnCount(), 2);

    struct Case
    {
        qint64 id;
        bool clickable;
        QString text;
    };
    const Case cases[] = {
        {10, true, QStringLiteral("Shop")},
        {11, true, ZTShopTree::bulletPrefix(1) + QStringLiteral("Flyers")},
        {22, true, ZTShopTree::bulletPrefix(2) + QStringLiteral("Stoepborden")},
        {21, false, {}},
        {23, false, {}},
        {30, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        QLabel *entry = folders.entryOf(c.id);
        ASSERT_EQ(entry != nullptr, c.clickable);
        if (!entry)
            continue;
        EXPECT_EQ(entry->text(), c.text);
        navigated.clear();
        QTest::mouseClick(entry, Qt::LeftButton);
        EXPECT_EQ(navigated, QList<qint64>{c.id});
    }
    QStringList shown;
    for (QLabel *label : folders.blockPanels().at(1)->findChildren<QLabel *>())
        shown.append(label->text());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Buitenreclame"),
                                  ZTShopTree::bulletPrefix(1) + QStringLiteral("Borden"),
                                  ZTShopTree::bulletPrefix(2) + QStringLiteral("Stoepborden"),
                                  QStringLiteral("3, true, Deep")}))
        << "a static entry at level 2 shows nothing";
}

} // namespace
} // namespace zt
