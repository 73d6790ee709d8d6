#pragma once

#include "core/apps/zt_application_info.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/mixins/zt_cookie_settings.h"
#include "pkg_core/logging.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QPointer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace zt {

class Client;
class CustomersStore;
class IApplication;
class IUuidFactory;
class IWidgetFactory;
class ShopCartsStore;
class ZTEventBus;
class ZTUserInfoModel;
struct ZTLockContext;

struct ZTShopOrdersServices
{
    QPointer<Client> client;
    ZTEventBus *bus = nullptr;
    ZTUserInfoModel *userInfo = nullptr;
    IApplication *application = nullptr;
    ShopCartsStore *carts = nullptr;
    IUuidFactory *uuids = nullptr;
    // Tells whether a tag has a component (a lock goes only to one that takes it over).
    const IWidgetFactory *factory = nullptr;
};

// What only the screen can do for the orders' flows.
class IShopOrdersPort
{
public:
    virtual ~IShopOrdersPort() = default;
    // Opens a child of the tab (component id, parent and flags set).
    virtual void launchChild(ZTApplicationInfo info) = 0;
    // Whether the tab is on screen ("Item is locked" is said only then).
    virtual bool isShown() const = 0;
};

// The webshop orders tab without a window: the user's carts filtered by their finalized and
// processed flags (kept per user and customer), the selection, and what Edit and Info open.
class ZTShopOrdersState final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopOrdersApp")

    ZTShopOrdersState(ZTApplicationInfo info, ZTShopOrdersServices services, IShopOrdersPort &port,
                      QObject *parent = nullptr);
    ~ZTShopOrdersState() override;

    // Names the settings after the working customer, loads them, then sets the filter and
    // fetches the carts. Once.
    QCoro::Task<> start();
    void dispose() override;

    // The settings as the tab starts: both flags true, the list's fields.
    static JsonObjectV2 defaultSettings();
    // The flags of a stored object: a missing one reads false.
    static std::pair<bool, bool> flagsOf(const JsonObjectV2 &settings);
    // The carts whose flags equal both, in their order.
    static QList<RecordPtr<CorvaneShopCart>>
    flagFilter(const QList<RecordPtr<CorvaneShopCart>> &carts, bool finalized, bool processed);

    bool finalized() const { return m_finalized; }
    bool processed() const { return m_processed; }
    bool settingsLoaded() const { return m_cookie.isLoaded(); }
    const ZTCookieSettings &cookie() const { return m_cookie; }
    QString settingsName() const { return m_cookie.name(); }
    ZTListFilteringModel<CorvaneShopCart> &filtering() { return m_filtering; }
    const QList<qint64> &selectedRecordIds() const { return m_selected; }
    bool slideoutOpen() const { return m_slideoutOpen; }
    bool busy() const { return m_busy; }
    const ZTShopOrdersServices &services() const { return m_services; }
    const ZTApplicationInfo &applicationInfo() const { return m_info; }

    // The boxes: un-ticking Finalized clears Processed. Both save and filter again.
    void setFinalized(bool finalized);
    void setProcessed(bool processed);
    void setSelection(const QList<qint64> &ids);
    void setSlideoutOpen(bool open);

    // The store's fetch of the user's carts.
    QCoro::Task<> refresh();
    // Edit: something selected, the first not locked, locked for the user, then its editor
    // (modal) takes the lock over. Refused, failed or gone: nothing opens. One at a time.
    QCoro::Task<> edit();
    // Info: the cart's viewer (no lock).
    void itemInfo(qint64 id);

    ZTLockContext lockContext() const;
    std::optional<ZTApplicationInfo> childInfo(const QString &tag, const CorvaneShopCart &cart,
                                               bool modal) const;

Q_SIGNALS:
    void flagsChanged();
    void settingsLoadedChanged();
    void selectionChanged();
    void slideoutOpenChanged();
    void busyChanged();

private:
    void applySettings(const JsonObjectV2 &settings);
    void saveSettings();
    void updateFilters();
    void setBusy(bool busy);

    ZTApplicationInfo m_info;
    ZTShopOrdersServices m_services;
    IShopOrdersPort &m_port;
    ZTCookieSettings m_cookie;
    ZTListFilteringModel<CorvaneShopCart> m_filtering;
    bool m_finalized = true;
    bool m_processed = true;
    QList<qint64> m_selected;
    bool m_slideoutOpen = false;
    bool m_started = false;
    bool m_busy = false;
};

} // namespace zt
