/*
 * Fetches the users linked to DNA records and keeps their ids per record, so a cell can be painted
 * without waiting. userIds() answers from what is known or notes the record; after the debounce
 * askNoted() queues the noted records, and countQueued() asks the server for one at a time and
 * emits cellChanged. When users change, the known ids stay readable but are marked stale and asked
 * for again.
 */
#include "core/file_system/zt_dna_linked_users.h"

#include "core/stores/i_record_provider.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/client/client.h"

namespace zt {

QCoro::Task<CallResult<QList<qint64>>> ZTDnaLinkedUsers::userIds(Client &client, qint64 customerId,
                                                                 qint64 dnaFileId)
{
    QList<qint64> ids;
    // The list lives in this coroutine's frame, which outlasts the awaited stream, so the callback
    // can append through a plain pointer.
    QList<qint64> *collected = &ids;
    Client *const caller = &client;
    const auto open = [caller, customerId, dnaFileId] {
        return caller->corvaneDnaUtilities.findUserIdsLinkedToDnaRecord(customerId, dnaFileId);
    };
    const auto keep = [collected](const qint64 &id) { collected->append(id); };
    const CallResult<void> streamed = co_await ZTClientCallMixin::doClientStream(
        open, QStringLiteral("findUserIdsLinkedToDnaRecord"), keep);
    if (streamed.isFailed())
        co_return CallResult<QList<qint64>>::failed(*streamed.failure());
    co_return CallResult<QList<qint64>>::answered(ids);
}

ZTDnaLinkedUsersCounts::ZTDnaLinkedUsersCounts(Params params, QObject *parent)
    : QObject(parent)
    , m_params(std::move(params))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(m_params.debounce);
    connect(&m_debounce, &QTimer::timeout, this, &ZTDnaLinkedUsersCounts::askNoted);
    if (!m_params.users)
        return;
    QPointer<ZTDnaLinkedUsersCounts> self(this);
    m_userChanges = m_params.users->addChangedListener([self](qint64 id, qint64) {
        if (!self)
            return;
        ZTTracerMixin::trace(logger(), QString::number(id));
        self->ON_UsersChanged();
    });
}

// No value means not known yet, while an empty list means the record is known to have no linked
// users.
std::optional<QList<qint64>> ZTDnaLinkedUsersCounts::userIds(qint64 dnaRecordId)
{
    const auto found = m_ids.constFind(dnaRecordId);
    if (found == m_ids.cend()) {
        note(dnaRecordId);
        return std::nullopt;
    }
    return *found;
}

void ZTDnaLinkedUsersCounts::ON_UsersChanged()
{
    for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it) {
        m_stale.insert(it.key());
        m_noted.insert(it.key());
    }
    if (m_asking)
        m_askingStale = true;
    // A burst of changes asks once.
    m_debounce.start();
}

void ZTDnaLinkedUsersCounts::note(qint64 dnaRecordId)
{
    // A record in flight or in the queue will get its answer anyway.
    if (m_asking == dnaRecordId || m_queue.contains(dnaRecordId))
        return;
    m_noted.insert(dnaRecordId);
    // Started by the first note only: cells painted again and again (a poll, an animation) must
    // not push the asking back for ever.
    if (!m_debounce.isActive())
        m_debounce.start();
}

bool ZTDnaLinkedUsersCounts::shows(qint64 dnaRecordId) const
{
    // Without an isShown function every record counts as shown.
    return !m_params.isShown || m_params.isShown(dnaRecordId);
}

void ZTDnaLinkedUsersCounts::forget(qint64 dnaRecordId)
{
    m_stale.remove(dnaRecordId);
    m_ids.remove(dnaRecordId);
    // Its cell, made once, must ask again when it is painted next.
    Q_EMIT cellChanged(dnaRecordId);
}

void ZTDnaLinkedUsersCounts::askNoted()
{
    // Emptied before the loop, because forget() emits cellChanged and a repaint may note records
    // again; those land in the new set, not in the one being walked.
    const QSet<qint64> noted = std::exchange(m_noted, {});
    for (const qint64 id : noted) {
        if (!shows(id)) {
            forget(id);
            continue;
        }
        if (m_asking != id && !m_queue.contains(id))
            m_queue.append(id);
    }
    // While a call is in flight the running countQueued() picks up the added ids itself.
    if (!m_asking && !m_queue.isEmpty())
        detach(countQueued(), "counting the stores' linked users");
}

QCoro::Task<> ZTDnaLinkedUsersCounts::countQueued()
{
    QPointer<ZTDnaLinkedUsersCounts> self(this);
    while (!m_queue.isEmpty() && m_params.client) {
        const qint64 id = m_queue.takeFirst();
        if (!shows(id)) {
            forget(id); // scrolled away before its turn
            continue;
        }
        m_asking = id;
        m_askingStale = false;
        const CallResult<QList<qint64>> ids =
            co_await ZTDnaLinkedUsers::userIds(*m_params.client, m_params.customerId, id);
        if (!self)
            co_return;
        // Must be cleared before the note() below, which ignores the record in flight.
        m_asking.reset();
        // A failure leaves what was known: the cell stays as it was until it is made again.
        if (ids.isAnswered()) {
            m_ids.insert(id, *ids);
            m_stale.remove(id);
            Q_EMIT cellChanged(id);
        }
        if (std::exchange(m_askingStale, false)) {
            m_stale.insert(id);
            note(id);
        }
    }
}

} // namespace zt
