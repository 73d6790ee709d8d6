/*
 * Loads a trunk with its groups of items, lets an amount be set for each item, and orders them
 * through a state machine. load starts run, which fetches a cart line or a file; update then finds
 * the trunk file, its definition and its folder, and starts one addFolderToShopItems for each
 * group in that folder. These coroutines share m_groups, m_amounts and m_storedAmounts, and check
 * after each fetch that the form still exists. When an order is made, extraOrderData puts the
 * amounts on the cart line.
 */
#include "core/shop/zt_shop_trunk_order_form.h"

#include "core/apps/zt_application_events.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/shop/zt_shop_order_rules.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/i_store_user_info.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"

#include <algorithm>

namespace zt {

namespace {

const QString kTrunkInputType = QStringLiteral("ShopTrunkOrderButton");

} // namespace

ZTShopTrunkOrderForm::ZTShopTrunkOrderForm(ZTShopCartOrderServices services,
                                           ZTShopOrderTrunkFormSlideoutParameters parameters,
                                           QString componentId, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_services(services)
    , m_parameters(std::move(parameters))
    , m_componentId(std::move(componentId))
    , m_machine(std::make_shared<ZTAddItemToShopCartStateMachine>())
{}

ZTShopTrunkOrderForm::~ZTShopTrunkOrderForm()
{
    // A run under way ends on its own, without this form.
    m_machine->releaseHost();
    if (m_machine->isReady())
        m_machine->dispose();
}

qint64 ZTShopTrunkOrderForm::customerId() const
{
    return m_services.userInfo.customerId().value_or(0);
}

// m_loading stays set once run has started, so later calls return at once.
void ZTShopTrunkOrderForm::load()
{
    if (std::exchange(m_loading, true))
        return;
    detach(run(), "the trunk order form's load");
}

QCoro::Task<> ZTShopTrunkOrderForm::run()
{
    // The task is detached, so the form can be deleted while a call is out. self is then null, and
    // no member may be touched after a fetch until it has been checked.
    const QPointer<ZTShopTrunkOrderForm> self(this);
    const qint64 customer = customerId();
    const qint64 id = m_parameters.id();
    // Read as text: a class this form does not order from is logged, not thrown.
    const QString className = m_parameters.getString(u"@class");
    Client &client = m_services.client;
    if (className == u"CorvaneShopCartItem") {
        auto line = co_await doClientCall(
            [&] { return client.corvaneShopCartItemPersister.findById(customer, id); },
            QStringLiteral("the trunk line %1").arg(id));
        if (!self)
            co_return;
        if (line.isFailed())
            co_return ZTErrorHandlingMixin::doReportErrorResult(m_services.bus, *line.failure());
        if (line)
            co_await update(std::make_shared<const CorvaneShopCartItem>(std::move(*line)));
    } else if (className == u"CorvaneFile") {
        auto file = co_await doClientCall(
            [&] { return client.corvaneFilePersister.findById(customer, id); },
            QStringLiteral("the trunk file %1").arg(id));
        if (!self)
            co_return;
        if (file.isFailed())
            co_return ZTErrorHandlingMixin::doReportErrorResult(m_services.bus, *file.failure());
        if (file)
            co_await update(std::make_shared<const CorvaneFile>(std::move(*file)));
    } else {
        warning(logger(), QStringLiteral("no trunk order form for %1").arg(className));
    }
}

// Resolves the record to its trunk file and starts the groups. A cart line with id 7 and
// belongsToId 42 makes trunkId 42; a file with id 42 leads to the same trunk, fetched here again.
QCoro::Task<> ZTShopTrunkOrderForm::update(std::shared_ptr<const IDatabaseObject> record)
{
    if (std::exchange(m_updating, true))
        co_return;
    const QPointer<ZTShopTrunkOrderForm> self(this);
    m_record = record;
    qint64 trunkId = record->id.value_or(0);
    if (const auto *line = dynamic_cast<const CorvaneShopCartItem *>(record.get())) {
        trunkId = line->belongsToId;
        // The amounts are keyed by item id as text, as extraOrderData writes them. They must be in
        // place before the groups load, because addFileToShopItems reads them for its counts.
        for (const auto &[key, value] : line->amounts.data()) {
            if (value.isInt())
                m_storedAmounts.insert(key, value.toInt());
        }
    }
    const qint64 customer = customerId();
    auto trunk = co_await doClientCall(
        [&] { return m_services.client.corvaneFilePersister.findById(customer, trunkId); },
        QStringLiteral("the trunk file %1").arg(trunkId));
    if (!self)
        co_return;
    if (trunk.isFailed())
        co_return ZTErrorHandlingMixin::doReportErrorResult(m_services.bus, *trunk.failure());
    if (!trunk)
        co_return;
    auto file = std::make_shared<const CorvaneFile>(std::move(*trunk));
    m_record = file;
    const RecordPtr<CorvaneMetadataDefinition> definition = findTrunkDefinition(*file);
    const std::optional<qint64> folder =
        definition ? ZTShopOrderRules::trunkFolderId(file->getField(definition->name))
                   : std::nullopt;
    // Set once the trunk file has been read, so a failed call is not taken for a trunk without a
    // folder.
    m_noTrunkFolder = !folder;
    if (folder) {
        auto ids = co_await doClientCall(
            [&] {
                return m_services.client.corvaneFolderPersister.findIdsByParentId(customer,
                                                                                  *folder);
            },
            QStringLiteral("the groups of trunk folder %1").arg(*folder));
        if (!self)
            co_return;
        if (ids.isFailed())
            co_return ZTErrorHandlingMixin::doReportErrorResult(m_services.bus, *ids.failure());
        // The groups load side by side; the redraws of their answers fold into one.
        for (qint64 id : ids.valueOr({}))
            detach(addFolderToShopItems(id), "a trunk group");
        // folder has a value only if definition was found, so the dereference holds. The machine
        // is initialised before m_ready is set, since canOrder relies on both.
        m_machine->initAdditemToShopCart(m_services, this, {}, file, *definition);
        m_ready = true;
    }
    notifyListeners();
    m_services.bus.fire(ZTApplicationCaptionRequestEvent{m_componentId});
}

// Returns the first definition, in lookup order, whose id the file carries, or null. With
// definitions 3, 5 and 8 and file ids 8 and 5, that is 5.
RecordPtr<CorvaneMetadataDefinition>
ZTShopTrunkOrderForm::findTrunkDefinition(const IDatabaseObject &file) const
{
    const QList<qint64> ids = file.metadataDefinitionIds.value_or(QList<qint64>{});
    for (const RecordPtr<CorvaneMetadataDefinition> &definition :
         m_services.definitions.findAllByInputType(kTrunkInputType)) {
        if (definition && definition->id && ids.contains(*definition->id))
            return definition;
    }
    return nullptr;
}

// Appends the group while it is still empty, then streams its files; shownGroups hides it until it
// has items. Several of these run interleaved, so m_groups can change during each wait.
QCoro::Task<> ZTShopTrunkOrderForm::addFolderToShopItems(qint64 folderId)
{
    const QPointer<ZTShopTrunkOrderForm> self(this);
    const qint64 customer = customerId();
    auto folder = co_await doClientCall(
        [&] { return m_services.client.corvaneFolderPersister.findById(customer, folderId); },
        QStringLiteral("the trunk group %1").arg(folderId));
    if (!self)
        co_return;
    if (folder.isFailed())
        co_return ZTErrorHandlingMixin::doReportErrorResult(m_services.bus, *folder.failure());
    if (!folder || !folder->active)
        co_return;
    m_groups.append({folderId, folder->name, folder->sortKey.value_or(QString()), {}});
    requestRedraw();
    QList<CorvaneFile> files;
    const CallResult<void> streamed = co_await doClientStream(
        [&] { return m_services.client.corvaneFilePersister.findByParentId(customer, folderId); },
        QStringLiteral("the items of trunk group %1").arg(folderId),
        [&files](const CorvaneFile &file) { files.append(file); });
    if (!self)
        co_return;
    // There is no return here: files received before the failure are still added.
    if (streamed.isFailed())
        ZTErrorHandlingMixin::doReportErrorResult(m_services.bus, *streamed.failure());
    for (const CorvaneFile &file : files)
        addFileToShopItems(file);
    requestRedraw();
}

void ZTShopTrunkOrderForm::addFileToShopItems(const CorvaneFile &file)
{
    if (!file.active || !file.id)
        return;
    // Searched by id for each file, because a reference kept from the append could be invalidated
    // by another group's append or by a sort. A file whose parent has no group is left out.
    const auto group = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group &g) {
        return file.parentId && g.id == *file.parentId;
    });
    if (group == m_groups.end())
        return;
    Item item;
    item.recordId = *file.id;
    item.name = itemName(file.name);
    item.sortKey = file.sortKey.value_or(QString());
    item.label = truncateOmschrijving(file.getString(QStringLiteral("media_omschrijving")));
    item.minimum = file.getInteger(QStringLiteral("media_aantal"));
    // A stored amount goes before the minimum: with a minimum of 5 and a stored 12 the count is
    // 12, without a stored amount it is 5.
    item.count = m_storedAmounts.value(QString::number(item.recordId), item.minimum);
    group->files.append(item);
    if (!m_amounts.contains(item.recordId))
        m_amounts.insert(item.recordId, item.count);
}

void ZTShopTrunkOrderForm::requestRedraw()
{
    m_unsorted = true;
    notifyListenersDebounced(kRedrawMs);
}

// Sorts first, so that listeners read the groups in order. Calls without new data, such as the one
// from togglePanel, skip the sort. Groups with equal keys keep their order of arrival.
void ZTShopTrunkOrderForm::notifyListeners()
{
    if (std::exchange(m_unsorted, false)) {
        std::stable_sort(m_groups.begin(), m_groups.end(), [](const Group &a, const Group &b) {
            return sortKeyOf(a) < sortKeyOf(b);
        });
    }
    ZTChangeNotifier::notifyListeners();
}

QList<ZTShopTrunkOrderForm::Group> ZTShopTrunkOrderForm::shownGroups() const
{
    QList<Group> shown;
    for (const Group &group : m_groups) {
        if (!group.files.isEmpty())
            shown.append(group);
    }
    return shown;
}

QString ZTShopTrunkOrderForm::caption() const
{
    return m_record ? ZTAddItemToShopCartStateMachine::caption(m_record->name) : QString();
}

qint64 ZTShopTrunkOrderForm::amount(qint64 fileId) const
{
    return m_amounts.value(fileId);
}

// Text that is not a whole decimal number, empty text included, sets the item's minimum: with a
// minimum of 5, "12" gives 12 and "12x" gives 5. For an unknown fileId such text changes nothing.
// Listeners are not told.
void ZTShopTrunkOrderForm::setAmount(qint64 fileId, const QString &text)
{
    bool ok = false;
    const qint64 typed = text.toLongLong(&ok, 10);
    if (ok) {
        m_amounts.insert(fileId, typed);
        return;
    }
    for (const Group &group : std::as_const(m_groups)) {
        for (const Item &item : group.files) {
            if (item.recordId == fileId)
                m_amounts.insert(fileId, item.minimum);
        }
    }
}

// At most one panel is open: with panel 2 open, toggling 2 closes it and toggling 3 opens 3 in its
// place.
void ZTShopTrunkOrderForm::togglePanel(int index)
{
    m_openPanel = m_openPanel == index ? std::nullopt : std::optional(index);
    notifyListeners();
}

// m_ready says that the trunk has been loaded, the machine's isReady that it can take a run.
// m_busy covers the time between a press and the machine's start.
bool ZTShopTrunkOrderForm::canOrder() const
{
    return m_ready && !m_busy && !m_closed && m_machine->isReady();
}

void ZTShopTrunkOrderForm::order()
{
    trace(logger());
    if (!canOrder())
        return;
    // Disabled at once, before the machine's own start, so a second press finds it busy.
    m_busy = true;
    notifyListeners();
    m_machine->doOrder();
    if (m_machine->isReady() && m_busy) { // the machine took no run
        m_busy = false;
        notifyListeners();
    }
}

void ZTShopTrunkOrderForm::doEnable()
{
    m_busy = false;
    notifyListeners();
}

void ZTShopTrunkOrderForm::doDisable()
{
    m_busy = true;
    notifyListeners();
}

// Collects the current amount of each loaded item, zeros included. The returned function carries
// its own data and does not refer to the form, so later edits do not reach it.
ZTOrderLineExtras ZTShopTrunkOrderForm::extraOrderData()
{
    JsonMap amounts;
    for (const Group &group : std::as_const(m_groups)) {
        for (const Item &item : group.files)
            amounts.set(QString::number(item.recordId), JsonValue(amount(item.recordId)));
    }
    return [blob = JsonBlob(amounts)](CorvaneShopCartItem &line) {
        line.amounts = blob;
        line.trunk = true;
    };
}

// Takes effect once, so a cancel after a close fires no second stop event. Without a component id
// there is no stop event at all.
void ZTShopTrunkOrderForm::close()
{
    trace(logger());
    if (std::exchange(m_closed, true))
        return;
    notifyListeners();
    if (!m_componentId.isEmpty())
        m_services.bus.fire(ZTApplicationStopEvent{m_componentId});
}

void ZTShopTrunkOrderForm::cancel()
{
    trace(logger());
    if (!m_machine->isReady())
        m_machine->cancel();
    close();
}

// Shortens in two steps. In a text over 32 characters, the first ". " ends the result if it lies
// past index 10: at index 20 it leaves 21 characters, full stop included. What is still over 64
// characters is cut to 64 plus three dots, so the result has at most 67.
QString ZTShopTrunkOrderForm::truncateOmschrijving(const QString &text)
{
    QString result = text;
    const qsizetype stop = text.indexOf(QStringLiteral(". "));
    if (text.size() > 32 && stop > 10)
        result = text.left(stop + 1);
    if (result.size() <= 64)
        return result;
    return result.left(64) + QStringLiteral("...");
}

QString ZTShopTrunkOrderForm::itemName(const QString &fileName)
{
    QString name = fileName;
    name.remove(QStringLiteral(".pdf"));
    name.remove(QStringLiteral(".png"));
    return name;
}

// A group without a sort key is ordered by its label alone. Keys compare as text, so "10" comes
// before "9".
QString ZTShopTrunkOrderForm::sortKeyOf(const Group &group)
{
    return group.sortKey + group.label;
}

} // namespace zt
