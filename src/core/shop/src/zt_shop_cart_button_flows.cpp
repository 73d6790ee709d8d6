/*
 * Opens the line a user clicks in the cart panel inside the shop application, and keeps the panel
 * in step with the cart. clickLine packs the line or its file into a payload and asks over the
 * event bus whether a shop is already running under m_instanceId. onInfoResponse then either
 * activates that shop or starts one, and both ways lead to doOpenViewer, which unpacks the payload
 * and pushes what the shop has to show. The payload is the one thing that carries the choice of
 * viewer from the click to the opening. Edits of lines are left to a ZTShopCartLines child, whose
 * changes are passed on to this object's listeners.
 */
#include "core/shop/zt_shop_cart_button_flows.h"

#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_info.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_slideout_parameters.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/metadata/zt_metadata_value_rules.h"
#include "core/stores/files_store.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/i_store_user_info.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/serialization/protocol.h"
#include "protocol/serialization/wire_encoding.h"
#include "zt_shop_values.h"

#include <QPointer>

#include <any>
#include <memory>

namespace zt {

namespace {

// An extra field put on a record just before it is encoded, holding the tag of the form to open.
// doOpenViewer reads it and takes it off again, so it travels in payloads and not in stored
// records.
const QString kViewerField = QStringLiteral("__viewer");
const QString kTrunkFormTag = QStringLiteral("zt-shop-order-trunk-form-slideout");
const QString kTemplateFormTag = QStringLiteral("zt-shop-order-user-item-form-penrova-slideout");
const QString kRecordViewerTag = QStringLiteral("zt-file-record-viewer-slideout");
const QString kShopTag = QStringLiteral("zt-shop-app");
const QString kShopCartTag = QStringLiteral("zt-shop-cart-app");

// The counterpart of decodedPayload. std::any takes a copy typed by R, the static type at the
// call, so pass the concrete record: a reference to a base class would be encoded as that base.
template <class R>
QString encodedWithClass(const Client &client, const R &record)
{
    return QString::fromUtf8(writeJson(client.protocol().wrapWithClassName(std::any(record))));
}

// The record a payload names, decoded: a line or a file, or none.
std::shared_ptr<IDatabaseObject> decodedPayload(const Client &client, const QString &text)
{
    // A parse or decoding error may leave this function as an exception, which is why doOpenViewer
    // calls it inside a try block. Valid JSON that is not a map gives a null pointer instead.
    JsonValue parsed = parseJson(text);
    JsonMap *wrapped = parsed.mapIf();
    if (!wrapped)
        return nullptr;
    const std::any record = client.protocol().deserializeByClassName(*wrapped);
    // any_cast on a pointer gives null on a type mismatch rather than throwing, so the types can
    // be tried in turn. It matches the exact type, so a further kind of record needs its own
    // branch here.
    if (const auto *line = std::any_cast<CorvaneShopCartItem>(&record))
        return std::make_shared<CorvaneShopCartItem>(*line);
    if (const auto *file = std::any_cast<CorvaneFile>(&record))
        return std::make_shared<CorvaneFile>(*file);
    return nullptr;
}

// The callers pass m_instanceId as the id, so a shop started from this info can be found again at
// the next click.
ZTApplicationInfo shopInfo(const QString &id, const QString &payload)
{
    ZTApplicationInfo info;
    info.componentId = id;
    info.componentTag = kShopTag;
    info.payload = payload;
    info.ignorePayload = true;
    return info;
}

} // namespace

ZTShopCartButtonFlows::ZTShopCartButtonFlows(ZTShopCartButtonServices services, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_services(services)
    , m_lines(new ZTShopCartLines({.client = services.client,
                                   .bus = services.bus,
                                   .userInfo = services.userInfo,
                                   .shopCart = services.shopCart},
                                  {}, this))
{
    // Made once and kept for the life of the object: requests go out under this id, and
    // onInfoResponse and onStarted use it to tell their own events from those of other
    // applications.
    m_instanceId = newUuid();
    // The lines object notifies for itself when its mode changes; without this relay, listeners of
    // the button would not hear of it.
    connect(m_lines, &ZTChangeNotifier::changed, this, [this] { notifyListeners(); });
}

ZTShopCartButtonFlows::~ZTShopCartButtonFlows() = default;

QString ZTShopCartButtonFlows::newUuid() const
{
    return m_services.uuids ? m_services.uuids->newUuid() : QString();
}

// A repeated call does nothing, so handlers are not registered twice. Without a bus m_started
// stays false, and a later call can still succeed.
void ZTShopCartButtonFlows::start()
{
    if (m_started || !m_services.bus)
        return;
    m_started = true;
    ZTEventBus &bus = *m_services.bus;
    m_subscriptions[0] = bus.listen<ZTApplicationInfoResponseEvent>(
        this, [this](const ZTApplicationInfoResponseEvent &e) { onInfoResponse(e); });
    m_subscriptions[1] = bus.listen<ZTApplicationStartedEvent>(
        this, [this](const ZTApplicationStartedEvent &e) { onStarted(e); });
    m_subscriptions[2] = bus.listen<ShopCartRefreshEvent>(
        this, [this](const ShopCartRefreshEvent &e) { onRefresh(e); });
    m_subscriptions[3] = bus.listen<ShopCartFinalizingEvent>(
        this, [this](const ShopCartFinalizingEvent &e) { onFinalizing(e); });
    // Comes after the subscriptions, so that the handlers are in place for whatever events follow
    // from the fetch.
    if (m_services.shopCart)
        detach(m_services.shopCart->fetch(), "the cart button's cart");
}

// Works from the stores at each call and keeps no list of its own. The result is empty when there
// is no open cart, so callers cannot tell that apart from an open cart without lines.
QList<RecordPtr<CorvaneShopCartItem>> ZTShopCartButtonFlows::lines() const
{
    if (!m_services.shopCart || !m_services.items)
        return {};
    const std::optional<qint64> cart = m_services.shopCart->openCartId();
    if (!cart)
        return {};
    return m_services.items->findCached(m_services.items->findIds({.parentId = *cart}));
}

qsizetype ZTShopCartButtonFlows::lineCount() const
{
    return lines().size();
}

QCoro::Task<> ZTShopCartButtonFlows::removeLine(qint64 lineId)
{
    return m_lines->remove(lineId);
}

// Builds the payload for one line and ends by firing the request; the opening itself happens
// later, in the handlers. A trunk line is sent as the line itself, any other line as the file it
// belongs to, and doOpenViewer relies on that difference when it reads ids from the record.
QCoro::Task<> ZTShopCartButtonFlows::clickLine(qint64 lineId)
{
    trace(logger(), QStringLiteral("click: %1").arg(lineId));
    if (!m_services.items || !m_services.client || !m_services.bus || !m_services.userInfo)
        co_return;
    const RecordPtr<CorvaneShopCartItem> stored = m_services.items->findById(lineId);
    if (!stored) {
        warning(logger(), QStringLiteral("%1 is not a ShopCartItem item").arg(lineId));
        co_return;
    }
    Client &client = *m_services.client;
    QString payload;
    if (stored->trunk) {
        CorvaneShopCartItem line = *stored; // a copy: the store's record stays as it is
        line.setField(kViewerField, FieldValue(kTrunkFormTag));
        payload = encodedWithClass(client, line);
    } else {
        // The object may be destroyed or disposed during a wait, so after each co_await self is
        // tested before a member is touched.
        QPointer<ZTShopCartButtonFlows> self(this);
        const qint64 customerId = m_services.userInfo->customerId().value_or(0);
        const qint64 fileId = stored->belongsToId;
        auto found = co_await doClientCall(
            [&] { return client.corvaneFilePersister.findById(customerId, fileId); },
            QStringLiteral("read the file of a cart line"));
        if (!self || isDisposed())
            co_return;
        if (found.isFailed()) {
            ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *found.failure());
            co_return;
        }
        // An answer that holds no file ends the click quietly: there is nothing to open and no
        // failure to report.
        if (!found.isAnswered())
            co_return;
        CorvaneFile file = std::move(found).value();
        // Lower case makes the comparison below ignore case, so a stored "Penrova" also selects
        // the template form.
        const QString type =
            ZTMetadataValueRules::rawText(file.getField(QStringLiteral("fileType")), {}).toLower();
        if (type == u"penrova" || type == u"blocks") {
            file.setField(kViewerField, FieldValue(kTemplateFormTag));
            if (m_services.files) {
                FilesStore *files = m_services.files;
                // Awaited before the request goes out, so the store has finished its fetch of this
                // file by the time a shop can react.
                co_await files->fetchById(fileId);
                if (!self || isDisposed())
                    co_return;
            }
        } else {
            // The values chosen for this line replace the file's own values of the same name, but
            // just in the local copy that goes into the payload. Ids without a known definition
            // are skipped, since the field name comes from the definition.
            for (const qint64 id : stored->metadataDefinitionIds.value_or(QList<qint64>{})) {
                const RecordPtr<CorvaneMetadataDefinition> d =
                    m_services.definitions ? m_services.definitions->findDefinitionById(id)
                                           : nullptr;
                if (d)
                    file.setField(d->name, stored->getField(d->name));
            }
            file.setField(kViewerField, FieldValue(kRecordViewerTag));
        }
        payload = encodedWithClass(client, file);
    }
    m_services.bus->fire(
        ZTApplicationInfoRequestEvent{m_instanceId, shopInfo(m_instanceId, payload)});
}

// Second step of a click. With no running shop it starts one, and onStarted goes on from there;
// with a running shop no start event is to come, so the viewer is opened from here.
void ZTShopCartButtonFlows::onInfoResponse(const ZTApplicationInfoResponseEvent &event)
{
    if (event.applicationId != m_instanceId || !event.info || !m_services.bus)
        return;
    Q_EMIT closePanelRequested();
    const QString tag = event.info->componentTag;
    const QString payload = event.info->payload;
    if (!event.foundInfo) {
        ZTApplicationInfo info = shopInfo(m_instanceId, payload);
        info.componentTag = tag;
        m_services.bus->fire(ZTApplicationStartEvent{m_instanceId, info});
        return;
    }
    // foundInfo describes the shop as it is already open. Its payload is replaced by that of the
    // clicked line, or doOpenViewer would work on whatever payload the found info holds. The
    // activation goes out first, with the info still unchanged.
    ZTApplicationInfo open = *event.foundInfo;
    m_services.bus->fire(ZTApplicationActivateEvent{open});
    open.payload = payload;
    detach(doOpenViewer(open), "opening a cart line in the shop");
}

// Continues a click for which the shop had to be started. The started info brings the payload
// back, so nothing about the click has to be remembered in between.
void ZTShopCartButtonFlows::onStarted(const ZTApplicationStartedEvent &event)
{
    if (event.applicationId != m_instanceId || event.info.childApp)
        return;
    detach(doOpenViewer(event.info), "opening a cart line in the shop");
}

// Answers the event that ZTShopCartLines::setSlideoutOpen fires. setFinalizing changes the mode
// without firing the event again, so the two objects do not set each other off in a loop.
void ZTShopCartButtonFlows::onFinalizing(const ShopCartFinalizingEvent &event)
{
    Q_EMIT closePanelRequested();
    m_lines->setFinalizing(event.slideoutOpen);
}

void ZTShopCartButtonFlows::onRefresh(const ShopCartRefreshEvent &)
{
    if (m_services.shopCart)
        detach(m_services.shopCart->fetch(), "the cart button's refresh");
}

// The info is taken by value because the task is detached: the caller's event or local variable is
// gone once the coroutine resumes after a wait.
QCoro::Task<> ZTShopCartButtonFlows::doOpenViewer(ZTApplicationInfo info)
{
    if (!m_services.client || !m_services.bus || !m_services.userInfo)
        co_return;
    QPointer<ZTShopCartButtonFlows> self(this);
    Client &client = *m_services.client;
    ZTEventBus &bus = *m_services.bus;
    const qint64 customerId = m_services.userInfo->customerId().value_or(0);
    std::shared_ptr<IDatabaseObject> record;
    // Just the decoding is guarded. A payload that cannot be read is logged and dropped, and the
    // user sees no error.
    try {
        record = decodedPayload(client, info.payload);
    } catch (const std::exception &error) {
        warning(
            logger(),
            QStringLiteral("the payload is no record: %1").arg(QString::fromUtf8(error.what())));
        co_return;
    }
    if (!record)
        co_return;
    const QString viewer = ZTMetadataValueRules::rawText(record->getField(kViewerField), {});
    // Taken off once read, so that the tag does not stay on the record as if it were data.
    record->removeField(kViewerField);
    const QString shopId = info.componentId;
    const auto reportFailure = [&](const CallFailure &failure) {
        ZTErrorHandlingMixin::doReportErrorResult(bus, failure);
    };
    // The record is the cart line here. The way to the form goes from the line to its file and
    // from there to the file's folder; each step needs the id found by the one before, so the
    // reads run one after the other. A read that fails is reported to the user, one that finds
    // nothing is just logged.
    if (viewer == kTrunkFormTag) {
        const qint64 fileId =
            shop_values::recordIdOf(record->getField(QStringLiteral("belongsToId")));
        auto file = co_await doClientCall(
            [&] { return client.corvaneFilePersister.findById(customerId, fileId); },
            QStringLiteral("read the trunk's file"));
        if (!self || isDisposed())
            co_return;
        if (file.isFailed()) {
            reportFailure(*file.failure());
            co_return;
        }
        if (!file.isAnswered()) {
            warning(logger(), QStringLiteral("file not found"));
            co_return;
        }
        const qint64 parentId = file->parentId.value_or(0);
        auto folder = co_await doClientCall(
            [&] { return client.corvaneFolderPersister.findById(customerId, parentId); },
            QStringLiteral("read the trunk's folder"));
        if (!self || isDisposed())
            co_return;
        if (folder.isFailed()) {
            reportFailure(*folder.failure());
            co_return;
        }
        if (!folder.isAnswered()) {
            warning(logger(), QStringLiteral("folder not found"));
            co_return;
        }
        finest(logger(), QStringLiteral("PUSH: %1, %2").arg(m_instanceId, shopId));
        // The folder is pushed before the form is started, so the shop is told where to go first
        // and the modal form follows on top of it.
        bus.fire(ZTApplicationPushEvent{shopId, encodedWithClass(client, folder.value())});
        ZTApplicationInfo form;
        // The form gets an id of its own and names the shop as its parent; reusing m_instanceId as
        // component id would make form and shop indistinguishable.
        form.componentId = newUuid();
        form.componentTag = kTrunkFormTag;
        form.parentId = shopId;
        form.modal = true;
        // The form receives the class and id of the cart line, not the record, so it is the line's
        // id that matters and not the file's.
        form.payload = ZTShopOrderTrunkFormSlideoutParameters::of(EntityClass::CorvaneShopCartItem,
                                                                  record->id.value_or(0))
                           .toJsonText();
        bus.fire(ZTApplicationStartEvent{m_instanceId, form});
        co_return;
    }
    if (viewer == kTemplateFormTag) {
        const qint64 itemId =
            shop_values::recordIdOf(record->getField(QStringLiteral("belongsToShopItemId")));
        auto file = co_await doClientCall(
            [&] { return client.corvaneFilePersister.findById(customerId, itemId); },
            QStringLiteral("read the template of a cart line"));
        if (self && file.isFailed())
            reportFailure(*file.failure());
        co_return;
    }
    // Reached for any viewer tag other than the two above. The record is a file here, so its
    // parentId is a folder and its id a file id.
    const qint64 parentId = record->parentId.value_or(0);
    auto folder = co_await doClientCall(
        [&] { return client.corvaneFolderPersister.findById(customerId, parentId); },
        QStringLiteral("read the folder of a cart line's file"));
    if (!self || isDisposed())
        co_return;
    if (folder.isFailed()) {
        reportFailure(*folder.failure());
        co_return;
    }
    const qint64 fileId = record->id.value_or(0);
    // The payload serves just for its ids. The file is read anew, so what the shop receives is the
    // state the server gives now and not the copy made at the click.
    auto file = co_await doClientCall(
        [&] { return client.corvaneFilePersister.findById(customerId, fileId); },
        QStringLiteral("read a cart line's file"));
    if (!self || isDisposed())
        co_return;
    if (file.isFailed()) {
        reportFailure(*file.failure());
        co_return;
    }
    if (!file.isAnswered())
        co_return;
    finest(logger(), QStringLiteral("PUSH: %1, %2").arg(m_instanceId, shopId));
    bus.fire(ZTApplicationPushEvent{shopId, encodedWithClass(client, file.value())});
}

void ZTShopCartButtonFlows::launchShopCart()
{
    launch(kShopCartTag);
}

void ZTShopCartButtonFlows::launchWebShop()
{
    launch(kShopTag);
}

// Shared by both launch methods. The panel is asked to close even when there is no bus to launch
// on.
void ZTShopCartButtonFlows::launch(const QString &tag)
{
    Q_EMIT closePanelRequested();
    if (!m_services.bus)
        return;
    ZTApplicationInfo info;
    // A new id rather than m_instanceId, so that the events of this launch are not taken for those
    // of a clicked line.
    info.componentId = newUuid();
    info.componentTag = tag;
    // Copied beforehand because info is moved from in the same call that also needs the id.
    const QString id = info.componentId;
    (new ZTApplicationLauncherService(std::move(info), id, *m_services.bus))->doLaunch();
}

// Drops the subscriptions first, so no event reaches a half disposed object, then the lines, and
// the base class last. Coroutines still waiting find isDisposed set when they resume and stop
// there.
void ZTShopCartButtonFlows::dispose()
{
    for (ZTEventBusSubscription &s : m_subscriptions)
        s = ZTEventBusSubscription();
    m_lines->dispose();
    ZTChangeNotifier::dispose();
}

} // namespace zt
