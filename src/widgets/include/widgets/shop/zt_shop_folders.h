#pragma once

#include "core/shop/zt_shop_tree.h"

#include <QLabel>
#include <QList>
#include <QScrollArea>

#include <functional>

namespace zt {

using ZTShopNavigate = std::function<void(qint64 folderId)>;

// One entry of a shop block as its level and kind say (ZTShopTree::viewOf): a header, a
// sub-header or an item behind its bullet; the clickable ones navigate to their folder.
// Nothing for a static entry at level 2.
namespace ZTShopFolderWidgetFactory {
QWidget *create(const ZTShopFolderItem &item, const ZTShopNavigate &navigate);
}

// The shop's navigation: its blocks as light grey panels in a vertically scrolling masonry of
// min(max(blocks / 2, 1), 4) columns. Stateless: it is made anew for other blocks.
class ZTShopFolders final : public QScrollArea
{
    Q_OBJECT
public:
    ZTShopFolders(const QList<QList<ZTShopFolderItem>> &blocks, ZTShopNavigate navigate,
                  QWidget *parent = nullptr);

    // The block panels, in the blocks' order.
    const QList<QWidget *> &blockPanels() const { return m_panels; }
    // The clickable entry of a folder; null when none shows.
    QLabel *entryOf(qint64 folderId) const;

private:
    QList<QWidget *> m_panels;
};

} // namespace zt
