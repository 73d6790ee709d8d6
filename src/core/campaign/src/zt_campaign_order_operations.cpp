// The campaign model's order operations: ordering or un-ordering many items, one item's order
// or fixed-amount flag, and approving or reopening the store's order.
#include "zt_campaign_model_parts.h"

#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QCoro/QCoroTimer>

namespace zt {

using namespace campaign_detail;
using namespace Qt::StringLiterals;
using OrderTracer = ZTTracerMixin;

namespace {

QString pendingKey(qint64 fileId, const QString &fieldName)
{
    return QString::number(fileId) + u'/' + fieldName;
}

} // namespace

QCoro::Task<> ZTCampaignModel::doOrderFiles(const SharedText &texts,
                                            QList<RecordPtr<CorvaneFile>> items, bool order)
{
    OperationScope operation(*this, Operation::orderFiles);
    if (!operation)
        co_return;
    OrderTracer::trace(logger());
    const QString title = order ? texts.campaignOrderAll() : texts.campaignDoNotOrder();
    QPointer<ZTCampaignModel> self(this);
    PopupScope popup(*this);
    popup.report(title, 0);
    co_await QCoro::sleepFor(m_options.orderPause);
    const qint64 count = items.size();
    for (qint64 index = 0; index < count && self && isLive(); ++index) {
        popup.report(title, loadingPercent(index, count));
        co_await doUserOrderChangeItemOrder(items[index]->id.value_or(0),
                                            ZTCampaignFields::itemOrder.toString(), order);
        if (!self)
            co_return;
        co_await QCoro::sleepFor(m_options.itemPause);
    }
}

QCoro::Task<> ZTCampaignModel::doUserOrderChangeItemOrder(qint64 fileId, QString fieldName,
                                                          bool value)
{
    co_await saveItemField(fileId, std::move(fieldName), value, true,
                           u"Update campaign item order flag"_s);
}

QCoro::Task<> ZTCampaignModel::doUserOrderChangeItemAmountFixed(qint64 fileId, QString fieldName,
                                                                bool value)
{
    co_await saveItemField(fileId, std::move(fieldName), value, false,
                           u"Update campaign item fixed order amount flag"_s);
}

std::optional<bool> ZTCampaignModel::pendingItemValue(qint64 fileId, const QString &fieldName) const
{
    const auto found = m_pending.constFind(pendingKey(fileId, fieldName));
    return found == m_pending.cend() ? std::nullopt : std::optional(found->value);
}

QCoro::Task<> ZTCampaignModel::saveItemField(qint64 fileId, QString fieldName, bool value,
                                             bool amountRule, QString what)
{
    // An item the store does not hold is no item of the order: done at once.
    if (!isLive() || !m_services.files->findById(fileId))
        co_return;
    QPointer<ZTCampaignModel> self(this);
    const QString key = pendingKey(fileId, fieldName);
    const quint64 serial = ++m_pendingSerial;
    m_pending.insert(key, Pending{value, serial});
    Q_EMIT pendingChanged(fileId);
    notifyListenersDebounced();
    // The saves of one item go one after the other, each on the record the one before left.
    const ZTCompletion before = m_itemSaves.value(fileId, ZTCompletion::completed());
    ZTCompletion mine;
    m_itemSaves.insert(fileId, mine);
    co_await before;
    const auto settle = [&] {
        mine.complete();
        if (!self)
            return;
        if (m_itemSaves.value(fileId).isCompleted())
            m_itemSaves.remove(fileId);
        const auto found = m_pending.constFind(key);
        if (found != m_pending.cend() && found->serial == serial) {
            m_pending.remove(key);
            Q_EMIT pendingChanged(fileId);
            notifyListenersDebounced();
        }
    };
    const RecordPtr<CorvaneFile> item =
        self && isLive() ? m_services.files->findById(fileId) : RecordPtr<CorvaneFile>();
    if (!item) {
        settle();
        co_return;
    }
    // The store's record stays as it is: a copy is saved and the server's answer read back.
    CorvaneFile copy = item->clone();
    copy.setField(fieldName, value);
    const QString amount = ZTCampaignFields::itemOrderAmount.toString();
    if (amountRule && value && copy.getInteger(amount, 0) == 0)
        copy.setField(amount, qint64(1));
    const CallResult<bool> saved = co_await callServer(
        m_services.client, [&](Client &c) { return c.corvaneFilePersister.update(copy, false); },
        std::move(what));
    if (self && isLive() && saved.isAnswered() && *saved) {
        QPointer<FilesStore> files = m_services.files;
        co_await files->fetchById(fileId, {.ifNotPresent = false, .silent = false});
    } else if (self && saved.isAnswered()) {
        OrderTracer::warning(logger(),
                             u"The server kept item %1 as it was (another version)"_s.arg(fileId));
    }
    settle();
}

ZTCampaignOrderGroups ZTCampaignModel::groupedByOrderStatus(const QList<qint64> &ids) const
{
    if (!m_services.files)
        return {};
    return groupByOrderStatus(ids, *m_services.files, orderDefinition().get());
}

QCoro::Task<std::optional<CorvaneFolder>> ZTCampaignModel::freshOrderFolder(QString what)
{
    const QString notFound = u"User order folder not found for "_s + what;
    if (!m_order) {
        report(notFound);
        co_return std::nullopt;
    }
    co_return co_await freshFolder(m_order->customerId, idOf(m_order),
                                   u"Find user order folder by id for "_s + what, notFound);
}

QCoro::Task<> ZTCampaignModel::doApproveUserOrder()
{
    OperationScope operation(*this, Operation::approveOrder);
    if (!operation)
        co_return;
    OrderTracer::trace(logger());
    QPointer<ZTCampaignModel> self(this);
    const qint64 weekId = idOf(m_week);
    std::optional<CorvaneFolder> copy = co_await freshOrderFolder(u"approval"_s);
    if (!self || !copy)
        co_return;
    const qint64 customer = copy->customerId;
    const QString name = copy->name;
    copy->setField(ZTCampaignFields::orderClosed.toString(), true);
    // An order the server did not close is not mailed as approved.
    if (!co_await saveFolder(std::move(*copy), u"Update user order folder for approval"_s,
                             u"Failed to update user order folder for approval"_s) ||
        !self)
        co_return;
    co_await callServer(
        m_services.client,
        [&](Client &c) {
            return c.corvaneCampaign.mailCampaignUserOrderApproved(customer, name, weekId);
        },
        u"Send email for approved user order"_s);
    if (self)
        fireDashboardUpdate();
}

QCoro::Task<> ZTCampaignModel::doDisapproveUserOrder()
{
    OperationScope operation(*this, Operation::disapproveOrder);
    if (!operation)
        co_return;
    OrderTracer::trace(logger());
    QPointer<ZTCampaignModel> self(this);
    const qint64 weekId = idOf(m_week);
    std::optional<CorvaneFolder> copy = co_await freshOrderFolder(u"disapproval"_s);
    if (!self || !copy)
        co_return;
    const qint64 customer = copy->customerId;
    const qint64 storeId = storeIdOfOrderFolder(copy->name);
    const CallResult<bool> open = co_await callServer(
        m_services.client,
        [&](Client &c) {
            return c.corvaneCampaign.isDnaRecordValidForCampaignWeek(customer, weekId, storeId);
        },
        u"Check whether the store is open for disapproval of user order"_s);
    if (!self)
        co_return;
    if (!open.isAnswered()) {
        report(u"Failed to determine if filiaal is open for disapproval of user order"_s);
        co_return;
    }
    // A reopened order is active while its store is open in the week.
    copy->active = *open;
    copy->setField(ZTCampaignFields::orderClosed.toString(), false);
    const QString name = copy->name;
    if (!co_await saveFolder(std::move(*copy), u"Update user order folder for disapproval"_s,
                             u"Failed to update user order folder for disapproval"_s) ||
        !self)
        co_return;
    co_await callServer(
        m_services.client,
        [&](Client &c) {
            return c.corvaneCampaign.mailCampaignUserOrderDisapproved(customer, name, weekId);
        },
        u"Send email for disapproved user order"_s);
    if (self)
        fireDashboardUpdate();
}

} // namespace zt
