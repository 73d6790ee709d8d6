#pragma once

#include "core/composition/zt_component_context.h"
#include "core/metadata/zt_metadata_container_mode.h"
#include "protocol/records/entity_records_fwd.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace zt {

class FoldersStore;
class IOpenShopCart;
class MetadataDefinitionsStore;
class ShopCartItemsStore;
class ZTEmptyListAnimation;
class ZTMetadataContainer;
class ZTProvider;
class ZTRecordCellStates;

struct ZTShopCartItemListOptions
{
    bool removable = false;      // each line shows its remove button
    bool emptyAnimation = false; // an empty cart shows its message instead of an empty list
    ZTMetadataContainerMode mode = ZTMetadataContainerMode::view;
    std::function<void(qint64 itemId)> onLineClick = {};
    std::function<void(qint64 itemId)> onLineRemove = {};
    std::function<void(qint64 itemId, qint64 amount)> onLineRefresh = {};
};

// The lines of the signed-in user's open shop cart: a scrolling column of order lines (one
// metadata container per line in the order-line view, in the items store's order of the cart's
// ids), or, for an empty cart with the empty animation on, "Shop cart is empty". It follows the
// open cart and the items store from the scopes above it and builds its lines anew only when the
// cart's list of item ids changes. The lines' thumbnails share one cell-states object.
class ZTShopCartItemList final : public QWidget
{
    Q_OBJECT
public:
    using Options = ZTShopCartItemListOptions;

    explicit ZTShopCartItemList(const ZTComponentContext &context, Options options = {},
                                QWidget *parent = nullptr);
    ~ZTShopCartItemList() override;

    // The item ids shown, in order.
    const QList<qint64> &itemIds() const { return m_ids; }
    QList<ZTMetadataContainer *> lines() const;
    ZTEmptyListAnimation *emptyAnimation() const { return m_empty; }
    // How often the lines were built.
    int builds() const { return m_builds; }

private:
    void refresh();
    void build();
    // A line whose stored record is another version than the one it shows takes the new one.
    void updateChangedLines();
    QList<qint64> currentIds() const;

    ZTComponentContext m_context;
    Options m_options;
    ZTProvider *m_scope;
    ZTRecordCellStates *m_cells = nullptr;
    QPointer<IOpenShopCart> m_cart;
    QPointer<ShopCartItemsStore> m_items;
    QList<QMetaObject::Connection> m_following;
    QList<qint64> m_ids;
    QHash<qint64, std::shared_ptr<const CorvaneShopCartItem>> m_shown; // the record each line shows
    bool m_built = false;
    int m_builds = 0;
    QVBoxLayout *m_layout;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_column;
    ZTEmptyListAnimation *m_empty = nullptr;
};

} // namespace zt
