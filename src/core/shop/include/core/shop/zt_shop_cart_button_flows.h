#pragma once

#include "core/client_call/zt_client_call_mixin.h"
#include "core/shop/zt_shop_cart_lines.h"
#include "core/stores/i_record_provider.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QString>

namespace zt {

class FilesStore;
class IMetadataDefinitionLookup;
class IUuidFactory;
class ShopCartItemsStore;
struct ShopCartFinalizingEvent;
struct ShopCartRefreshEvent;
struct ZTApplicationInfo;
struct ZTApplicationInfoResponseEvent;
struct ZTApplicationStartedEvent;

struct ZTShopCartButtonServices
{
    Client *client = nullptr;
    ZTEventBus *bus = nullptr;
    IStoreUserInfo *userInfo = nullptr; // the customer the cart store works for
    FilesStore *files = nullptr;
    const IMetadataDefinitionLookup *definitions = nullptr;
    ShopCartStore *shopCart = nullptr;
    ShopCartItemsStore *items = nullptr;
    IUuidFactory *uuids = nullptr;
};

// What the header's cart button does without its window: the open cart's lines and their
// count, the finalizing flag, a line's removal (the cart lines' turn, shared with the cart
// tab), a line's opening in the web shop (the trunk order form for a trunk line, else the
// file it orders, pushed to the shop) and the two launches. The records the payload carries
// are copies: "__viewer" and the line's values never reach a stored record. Bus handlers are
// connected by `start` and dropped with the object.
class ZTShopCartButtonFlows final : public ZTChangeNotifier,
                                    public ZTTracerMixin,
                                    public ZTClientCallMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopCartButton")

    ZTShopCartButtonFlows(ZTShopCartButtonServices services, QObject *parent = nullptr);
    ~ZTShopCartButtonFlows() override;

    // Connects the handlers and asks the cart store for the cart, once.
    void start();

    const QString &instanceId() const { return m_instanceId; }
    // The open cart's lines in the items store's order.
    QList<RecordPtr<CorvaneShopCartItem>> lines() const;
    qsizetype lineCount() const;
    bool isFinalizing() const { return m_lines->isFinalizing(); }
    bool isRemovable() const { return m_lines->isRemovable(); }

    QCoro::Task<> removeLine(qint64 lineId);
    QCoro::Task<> clickLine(qint64 lineId);
    void launchShopCart();
    void launchWebShop();

    void onInfoResponse(const ZTApplicationInfoResponseEvent &event);
    void onStarted(const ZTApplicationStartedEvent &event);
    void onFinalizing(const ShopCartFinalizingEvent &event);
    void onRefresh(const ShopCartRefreshEvent &event);

    // The web shop's info carries the payload record: open it there.
    QCoro::Task<> doOpenViewer(ZTApplicationInfo info);

    void dispose() override;

Q_SIGNALS:
    // The panel is to close.
    void closePanelRequested();

private:
    void launch(const QString &tag);
    QString newUuid() const;

    ZTShopCartButtonServices m_services;
    ZTShopCartLines *m_lines = nullptr;
    QString m_instanceId;
    bool m_started = false;
    ZTEventBusSubscription m_subscriptions[4];
};

} // namespace zt
