// The campaign model's order operations: ordering or un-ordering many items, one item's order
// or fixed-amount flag, and approving or reopening the store's order.
#include "zt_campaign_model_parts.h"

#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "l10n/shared_text.h"
#include "pkg_core/string_extension.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QCoro/QCoroTimer>

namespace zt {

using namespace campaign_detail;
using namespace Qt::StringLiterals;
using OrderTracer = ZTTracerMixin;

namespace {

// Item 42 and field "x" give "42/x". pendingItemValues cuts the same prefix off again, so both
// must change together; the slash keeps item 4 from matching the keys of item 42.
QString pendingKey(qint64 fileId, const QString &fieldName)
{
    return QString::number(fileId) + u'/' + fieldName;
}

} // namespace

QCoro::Task<> ZTCampaignModel::doOrderFiles(const SharedText &texts,
                                            QList<RecordPtr<CorvaneFile>> items, bool order)
{
    // Taken before the popup: a call refused because another operation runs ends here and does not
    // take the popup from it.
    OperationScope operation(*this, Operation::orderFiles);
    if (!operation)
        co_return;
    OrderTracer::trace(logger());
    const QString title = order ? texts.campaignOrderAll() : texts.campaignDoNotOrder();
    // The model may be destroyed during any wait below, so its members are touched only after self
    // has been checked.
    QPointer<ZTCampaignModel> self(this);
    PopupScope popup(*this);
    popup.report(title, 0);
    // The title was copied out before this wait, so the texts reference is not needed after it.
    co_await QCoro::sleepFor(m_options.orderPause);
    const qint64 count = items.size();
    // The items are a list of the coroutine's own, so the count holds throughout. When the model
    // goes or is no longer live, the loop stops between items, and those already saved stay saved.
    for (qint64 index = 0; index < count && self && isLive(); ++index) {
        popup.report(title, loadingPercent(index, count));
        // Each item is waited for before the next starts. A refused save does not end the loop,
        // since no result comes back from here.
        co_await doUserOrderChangeItemOrder(items[index]->id.value_or(0),
                                            ZTCampaignFields::itemOrder.toString(), order);
        // The pause below is read from the model's options, so this check has to come first.
        if (!self)
            co_return;
        co_await QCoro::sleepFor(m_options.itemPause);
    }
}

QCoro::Task<> ZTCampaignModel::doUserOrderChangeItemOrder(qint64 fileId, QString fieldName,
                                                          bool value)
{
    // The true switches the amount rule on: ticking an item of amount 0 also saves amount 1, while
    // unticking leaves the amount alone.
    co_await saveItemField(fileId, std::move(fieldName), value, true,
                           u"Update campaign item order flag"_s);
}

QCoro::Task<> ZTCampaignModel::doUserOrderChangeItemAmountFixed(qint64 fileId, QString fieldName,
                                                                bool value)
{
    // The amount rule is off here, so changing this flag never touches the amount.
    co_await saveItemField(fileId, std::move(fieldName), value, false,
                           u"Update campaign item fixed order amount flag"_s);
}

// Gives nullopt both when nothing is pending and when the pending value is no bool, so a pending
// amount cannot be seen this way; pendingItemValues returns it.
std::optional<bool> ZTCampaignModel::pendingItemValue(qint64 fileId, const QString &fieldName) const
{
    const auto found = m_pending.constFind(pendingKey(fileId, fieldName));
    if (found == m_pending.cend())
        return std::nullopt;
    const bool *flag = std::get_if<bool>(&found->value);
    return flag ? std::optional(*flag) : std::nullopt;
}

QHash<QString, FieldValue> ZTCampaignModel::pendingItemValues(qint64 fileId) const
{
    // The result is keyed by the bare field name, without the item id.
    QHash<QString, FieldValue> values;
    const QString prefix = QString::number(fileId) + u'/';
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        if (it.key().startsWith(prefix))
            values.insert(it.key().mid(prefix.size()), it->value);
    }
    return values;
}

// One save of an item's fields on a copy of the stored record.
struct ZTCampaignModel::ItemSave
{
    // The fields and the values shown until the save settles, in order.
    QList<std::pair<QString, FieldValue>> fields;
    // Ordering an item of amount 0 makes it 1.
    bool amountRule = false;
    // The amounts: read back whatever the answer, reported when not taken, then a pause.
    bool amount = false;
    // Names the server call for the wrapper; it is moved away when the call is made.
    QString what;
    // Used only when amount is set; a flag's save leaves it empty.
    QString failed = {};
};

// With amount off, a save the server refuses is logged as a warning and not reported, and no pause
// follows.
QCoro::Task<> ZTCampaignModel::saveItemField(qint64 fileId, QString fieldName, bool value,
                                             bool amountRule, QString what)
{
    co_await saveItem(fileId, ItemSave{.fields = {{std::move(fieldName), FieldValue(value)}},
                                       .amountRule = amountRule,
                                       .amount = false,
                                       .what = std::move(what)});
}

QCoro::Task<> ZTCampaignModel::doUserOrderChangeItemAmount(qint64 fileId, QString fieldName,
                                                           QString value)
{
    OrderTracer::trace(logger(), u"%1 %2 %3"_s.arg(fileId).arg(fieldName, value));
    // The amount also decides the order flag: "3" saves the item as ordered with 3, "0" saves it
    // as not ordered with 0.
    const qint64 amount = StringExtension::toInt(value);
    co_await saveItem(fileId, ItemSave{.fields = {{ZTCampaignFields::itemOrder.toString(),
                                                   FieldValue(amount > 0)},
                                                  {std::move(fieldName), FieldValue(amount)}},
                                       .amountRule = false,
                                       .amount = true,
                                       .what = u"Update campaign item order amount"_s,
                                       .failed = u"Failed to update campaign item order amount"_s});
}

QCoro::Task<> ZTCampaignModel::doUserOrderChangeItemAmountMaximum(qint64 fileId, QString fieldName,
                                                                  QString value)
{
    OrderTracer::trace(logger(), u"%1 %2 %3"_s.arg(fileId).arg(fieldName, value));
    const qint64 maximum = StringExtension::toInt(value);
    // Only the maximum is written; the order flag and the amount stay as they are in the record.
    co_await saveItem(fileId,
                      ItemSave{.fields = {{std::move(fieldName), FieldValue(maximum)}},
                               .amountRule = false,
                               .amount = true,
                               .what = u"Update campaign item maximum order amount"_s,
                               .failed = u"Failed to update campaign item maximum order amount"_s});
}

// Shows the new values as pending, waits for the item's earlier saves, updates a copy on the
// server, reads the record back and then drops the pending values. Once the completion is in
// m_itemSaves, a way out must pass through settle, or the item's next save would wait for ever.
QCoro::Task<> ZTCampaignModel::saveItem(qint64 fileId, ItemSave save)
{
    // An item the store does not hold is no item of the order: done at once.
    if (!isLive() || !m_services.files->findById(fileId))
        co_return;
    QPointer<ZTCampaignModel> self(this);
    // Marks which save a pending value belongs to. If save 5 ticks an item and save 6 unticks it,
    // the key holds serial 6, so the end of save 5 leaves the newer value showing.
    const quint64 serial = ++m_pendingSerial;
    QStringList keys;
    for (const auto &[field, value] : save.fields) {
        keys.append(pendingKey(fileId, field));
        m_pending.insert(keys.last(), Pending{value, serial});
    }
    // Sent before any wait, so that listeners can show the edit while the save is still queued.
    Q_EMIT pendingChanged(fileId);
    notifyListenersDebounced();
    // The saves of one item go one after the other, each on the record the one before left.
    const ZTCompletion before = m_itemSaves.value(fileId, ZTCompletion::completed());
    ZTCompletion mine;
    m_itemSaves.insert(fileId, mine);
    co_await before;
    const auto settle = [&] {
        // Completed even when the model is gone, so that a save waiting behind this one can go on
        // and end.
        mine.complete();
        if (!self)
            return;
        // A later save has put its own, still open completion here, and that one must stay for the
        // next to wait on.
        if (m_itemSaves.value(fileId).isCompleted())
            m_itemSaves.remove(fileId);
        bool dropped = false;
        for (const QString &key : std::as_const(keys)) {
            const auto found = m_pending.constFind(key);
            if (found != m_pending.cend() && found->serial == serial) {
                m_pending.remove(key);
                dropped = true;
            }
        }
        if (dropped) {
            Q_EMIT pendingChanged(fileId);
            notifyListenersDebounced();
        }
    };
    // Looked up again after the wait: the earlier save may have brought a newer record into the
    // store, and a copy of the old one would carry outdated values. The item or the model may also
    // have gone meanwhile.
    const RecordPtr<CorvaneFile> item =
        self && isLive() ? m_services.files->findById(fileId) : RecordPtr<CorvaneFile>();
    if (!item) {
        settle();
        co_return;
    }
    // The store's record stays as it is: a copy is saved and the server's answer read back.
    CorvaneFile copy = item->clone();
    bool ordering = false;
    for (const auto &[field, value] : save.fields) {
        copy.setField(field, value);
        if (field == ZTCampaignFields::itemOrder && std::get_if<bool>(&value))
            ordering = *std::get_if<bool>(&value);
    }
    const QString amount = ZTCampaignFields::itemOrderAmount.toString();
    // A missing amount counts as 0 too; an amount of 5 stays 5. The 1 is set on the copy only and
    // is not pending, so it shows once the record is read back.
    if (save.amountRule && ordering && copy.getInteger(amount, 0) == 0)
        copy.setField(amount, qint64(1));
    const CallResult<bool> saved = co_await callServer(
        m_services.client, [&](Client &c) { return c.corvaneFilePersister.update(copy, false); },
        std::move(save.what));
    // False covers two cases, an answer of no and no answer at all; the branches below tell them
    // apart where it matters.
    const bool taken = saved.isAnswered() && *saved;
    if (save.amount && self && isLive()) {
        // A refused or failed save is no save: said so, and the stored value read back.
        if (!taken)
            report(save.failed);
        QPointer<FilesStore> files = m_services.files;
        // The store already holds the item, so ifNotPresent is false to have it fetched again.
        co_await files->fetchById(fileId, {.ifNotPresent = false, .silent = false});
        // The pending amount stays in place during this pause, since settle runs only afterwards.
        if (self)
            co_await QCoro::sleepFor(m_options.amountSettle);
    } else if (self && isLive() && taken) {
        // A flag is read back only when it was taken. Otherwise dropping the pending value is
        // enough to show the stored one again.
        QPointer<FilesStore> files = m_services.files;
        co_await files->fetchById(fileId, {.ifNotPresent = false, .silent = false});
    } else if (self && saved.isAnswered()) {
        OrderTracer::warning(logger(),
                             u"The server kept item %1 as it was (another version)"_s.arg(fileId));
    }
    // Comes after the read back, so the pending value covers the old record until the new one is
    // there; earlier, the cell could jump back to the old value for a moment.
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
    // A missing order and a folder that cannot be found use the same message, and nullopt tells
    // the caller to stop.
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
    // Taken before the first wait, so the mail names the week the operation started with, even if
    // another is selected meanwhile.
    const qint64 weekId = idOf(m_week);
    std::optional<CorvaneFolder> copy = co_await freshOrderFolder(u"approval"_s);
    if (!self || !copy)
        co_return;
    // Customer and name are kept aside because the copy is moved into saveFolder, and the mail
    // still needs both.
    const qint64 customer = copy->customerId;
    const QString name = copy->name;
    copy->setField(ZTCampaignFields::orderClosed.toString(), true);
    // An order the server did not close is not mailed as approved.
    if (!co_await saveFolder(std::move(*copy), u"Update user order folder for approval"_s,
                             u"Failed to update user order folder for approval"_s) ||
        !self)
        co_return;
    // The answer is not looked at: the order is closed by now, and the dashboard is updated
    // whether or not the mail went out.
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
    // The store id is worked out from the folder's name, so this check depends on how order
    // folders are named.
    const qint64 storeId = storeIdOfOrderFolder(copy->name);
    const CallResult<bool> open = co_await callServer(
        m_services.client,
        [&](Client &c) {
            return c.corvaneCampaign.isDnaRecordValidForCampaignWeek(customer, weekId, storeId);
        },
        u"Check whether the store is open for disapproval of user order"_s);
    if (!self)
        co_return;
    // No answer is not taken as a no: without knowing whether the store is open, nothing is saved
    // and the order stays closed.
    if (!open.isAnswered()) {
        report(u"Failed to determine if filiaal is open for disapproval of user order"_s);
        co_return;
    }
    // A reopened order is active while its store is open in the week.
    copy->active = *open;
    // Set whatever the store check said: with a store that is not open, the order is no longer
    // closed but is inactive.
    copy->setField(ZTCampaignFields::orderClosed.toString(), false);
    const QString name = copy->name;
    if (!co_await saveFolder(std::move(*copy), u"Update user order folder for disapproval"_s,
                             u"Failed to update user order folder for disapproval"_s) ||
        !self)
        co_return;
    // Reached only after the folder was saved, so a reopening that failed sends no mail.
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
