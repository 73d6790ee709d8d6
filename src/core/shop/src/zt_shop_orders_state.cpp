/*
 * Keeps the state behind the shop orders list and opens the editor or viewer for a cart. The
 * finalized and processed flags drive the list filter and are kept in the cookie settings; start
 * loads these before it refreshes the carts, and saveSettings writes nothing until that load is
 * done. edit locks the selected cart and hands the lock to the editor it launches, while itemInfo
 * opens the viewer without a lock. Changes reach the screen through signals, and a port launches
 * the children.
 */
#include "core/shop/zt_shop_orders_state.h"

#include "core/apps/tags/zt_slideout_tags.h"
#include "core/edit/zt_selection_lock.h"
#include "core/models/zt_user_info_model.h"
#include "core/shop/zt_shop_order_records.h"
#include "core/stores/shop_carts_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_interfaces.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_shop_orders_state {

const QString kFieldsKey = u"fields"_s;
const QString kFinalizedKey = u"finalized"_s;
const QString kProcessedKey = u"processed"_s;

JsonValue fieldsValue()
{
    JsonListPtr list = makeJsonList();
    for (const QString &field : ZTShopOrderRecords::listFields())
        list->push_back(JsonValue(field));
    return JsonValue(std::move(list));
}

} // namespace zt_shop_orders_state

using namespace zt_shop_orders_state;

ZTShopOrdersState::ZTShopOrdersState(ZTApplicationInfo info, ZTShopOrdersServices services,
                                     IShopOrdersPort &port, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_info(std::move(info))
    , m_services(std::move(services))
    , m_port(port)
{
    // The defaults and a filter are in place from the start, before start has loaded anything.
    m_cookie.settings() = defaultSettings();
    updateFilters();
}

ZTShopOrdersState::~ZTShopOrdersState() = default;

void ZTShopOrdersState::dispose()
{
    if (isDisposed())
        return;
    // The empty function takes the filter out before the base class disposes.
    m_filtering.setListFilterImpl1({});
    ZTChangeNotifier::dispose();
}

JsonObjectV2 ZTShopOrdersState::defaultSettings()
{
    JsonObjectV2 settings;
    settings.set(kFieldsKey, fieldsValue());
    settings.set(kFinalizedKey, JsonValue(true));
    settings.set(kProcessedKey, JsonValue(true));
    return settings;
}

std::pair<bool, bool> ZTShopOrdersState::flagsOf(const JsonObjectV2 &settings)
{
    // A key missing from the settings reads as false, not as the default of defaultSettings.
    return {settings.getBoolean(kFinalizedKey, false), settings.getBoolean(kProcessedKey, false)};
}

QList<RecordPtr<CorvaneShopCart>>
ZTShopOrdersState::flagFilter(const QList<RecordPtr<CorvaneShopCart>> &carts, bool finalized,
                              bool processed)
{
    QList<RecordPtr<CorvaneShopCart>> kept;
    for (const RecordPtr<CorvaneShopCart> &cart : carts) {
        // Both flags must match exactly: with finalized on and processed off, a cart that is
        // finalized and processed is left out. Null records are dropped.
        if (cart && cart->finalized == finalized && cart->processed == processed)
            kept.append(cart);
    }
    return kept;
}

QCoro::Task<> ZTShopOrdersState::start()
{
    if (m_started)
        co_return;
    // Set before the first wait, so a second call during the load returns at once.
    m_started = true;
    ZTTracerMixin::trace(logger());
    // The name depends on the user and must be set before load reads the cookie.
    m_cookie.setName(ZTCookieSettings::nameFor(u"zt-shop-orders-app-"_s, m_services.userInfo));
    updateFilters();
    QPointer<ZTShopOrdersState> self(this);
    if (m_services.application) {
        const JsonObjectV2 settings = co_await m_cookie.load(*m_services.application);
        if (!self || self->isDisposed())
            co_return;
        applySettings(settings);
    }
    // Also sent when there is no application to load from, so whoever waits for the settings can
    // go on.
    Q_EMIT settingsLoadedChanged();
    co_await refresh();
}

// Sets the members directly instead of through the setters: those would save the settings that
// were just read, and setFinalized could clear the processed flag.
void ZTShopOrdersState::applySettings(const JsonObjectV2 &settings)
{
    const auto [finalized, processed] = flagsOf(settings);
    m_finalized = finalized;
    m_processed = processed;
    updateFilters();
    Q_EMIT flagsChanged();
}

void ZTShopOrdersState::saveSettings()
{
    // Before the load ends the stored settings are not known yet: nothing is written over them.
    if (!m_cookie.isLoaded() || !m_services.application || isDisposed())
        return;
    JsonObjectV2 &settings = m_cookie.settings();
    // The field list is written anew from the code at each save, whatever list was loaded.
    settings.set(kFieldsKey, fieldsValue());
    settings.set(kFinalizedKey, JsonValue(m_finalized));
    settings.set(kProcessedKey, JsonValue(m_processed));
    detach(m_cookie.save(*m_services.application), "saving the shop orders' settings");
}

void ZTShopOrdersState::updateFilters()
{
    // The flags are copied: the filter may outlive the state.
    m_filtering.setListFilterImpl1(
        [finalized = m_finalized, processed = m_processed](const auto &carts) {
            return flagFilter(carts, finalized, processed);
        });
}

void ZTShopOrdersState::setFinalized(bool finalized)
{
    if (isDisposed())
        return;
    m_finalized = finalized;
    // Switching finalized off takes processed with it: from on and on, both end up off and the
    // list shows carts that are neither. The reverse does not hold, as setProcessed leaves
    // finalized alone.
    if (!finalized)
        m_processed = false;
    Q_EMIT flagsChanged();
    saveSettings();
    updateFilters();
}

void ZTShopOrdersState::setProcessed(bool processed)
{
    if (isDisposed())
        return;
    m_processed = processed;
    Q_EMIT flagsChanged();
    saveSettings();
    updateFilters();
}

void ZTShopOrdersState::setSelection(const QList<qint64> &ids)
{
    // An equal list sends no signal, so a view that writes the selection back does not start a
    // loop. The order of the ids counts in the comparison.
    if (ids == m_selected)
        return;
    m_selected = ids;
    Q_EMIT selectionChanged();
}

void ZTShopOrdersState::setSlideoutOpen(bool open)
{
    if (open == m_slideoutOpen)
        return;
    m_slideoutOpen = open;
    Q_EMIT slideoutOpenChanged();
}

void ZTShopOrdersState::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QCoro::Task<> ZTShopOrdersState::refresh()
{
    ZTTracerMixin::trace(logger());
    if (ShopCartsStore *carts = m_services.carts)
        co_await carts->fetch();
}

ZTLockContext ZTShopOrdersState::lockContext() const
{
    ZTLockContext context{.client = m_services.client, .bus = m_services.bus};
    // Without a user the context keeps its own default ids.
    if (const ZTUserInfoModel *user = m_services.userInfo) {
        context.customerId = user->customerId().value_or(0);
        context.userId = user->userId();
    }
    context.language = CorvaneText::current().language();
    return context;
}

// The child gets a fresh component id, this component as its parent and the whole cart as text in
// its payload. Without a uuid factory there is no id to give, so nothing can be opened.
std::optional<ZTApplicationInfo>
ZTShopOrdersState::childInfo(const QString &tag, const CorvaneShopCart &cart, bool modal) const
{
    if (!m_services.uuids)
        return std::nullopt;
    ZTApplicationInfo info;
    info.componentId = m_services.uuids->newUuid();
    info.componentTag = tag;
    info.parentId = m_info.componentId;
    info.payload = cart.toString();
    info.modal = modal;
    info.fullWidth = false;
    return info;
}

// Runs in three steps: check that something is selected, check that it is not locked elsewhere,
// then lock it and open the editor. The busy flag covers all three, so a second edit is refused
// meanwhile.
QCoro::Task<> ZTShopOrdersState::edit()
{
    if (m_busy) {
        logger().log(Level::INFO, u"an edit is under way: refused"_s);
        co_return;
    }
    setBusy(true);
    QPointer<ZTShopOrdersState> self(this);
    const ZTLockContext lock = lockContext();
    // The selection is copied here, so a change of m_selected during the waits does not alter what
    // gets locked.
    const ZTSelection chosen{entityClassName(EntityClass::CorvaneShopCart), m_selected};
    // Must be called on each way out, or the state stays busy and refuses later edits. It does
    // nothing once the state is gone.
    const auto end = [self] {
        if (self)
            self->setBusy(false);
    };
    if (!ZTSelectionLock::checkSelectionNotEmpty(lock, chosen)) {
        end();
        co_return;
    }
    // The lambda reports whether this list still exists and is shown, since that can change while
    // the check waits.
    const bool free = co_await ZTSelectionLock::checkSelectionNotLocked(
        lock, chosen, [self] { return self && self->m_port.isShown(); });
    if (!free || !self) {
        end();
        co_return;
    }
    const QString tag = ZTComponentTags::shopOrderRecordEditorSlideout;
    co_await ZTSelectionLock::doLockEntity(
        lock, chosen,
        [self, tag](ZTSelectionLock &held) -> QCoro::Task<> {
            // The state may have been disposed while the lock was being taken.
            if (!self || self->isDisposed() || !self->m_services.carts || held.ids().isEmpty())
                co_return;
            // The cart as the store holds it now; gone, nothing opens and the lock goes back.
            const RecordPtr<CorvaneShopCart> cart =
                self->m_services.carts->findById(held.ids().first());
            std::optional<ZTApplicationInfo> info =
                cart ? self->childInfo(tag, *cart, true) : std::nullopt;
            if (!info)
                co_return;
            // Handed over only once the child's info exists, as otherwise the lock would go to an
            // editor that never opens. It happens before the launch, so the editor starts with the
            // lock already assigned to it.
            held.handOverTo(tag, self->m_services.factory);
            self->m_port.launchChild(std::move(*info));
        },
        {.tag = tag, .factory = m_services.factory});
    end();
}

// Opens a read-only view, so it needs neither a lock nor the busy flag. An id the store does not
// know does nothing.
void ZTShopOrdersState::itemInfo(qint64 id)
{
    ZTTracerMixin::trace(logger(), QString::number(id));
    if (!m_services.carts)
        return;
    if (const RecordPtr<CorvaneShopCart> cart = m_services.carts->findById(id)) {
        if (std::optional<ZTApplicationInfo> info =
                childInfo(ZTComponentTags::shopOrderRecordViewerSlideout, *cart, false))
            m_port.launchChild(std::move(*info));
    }
}

} // namespace zt
