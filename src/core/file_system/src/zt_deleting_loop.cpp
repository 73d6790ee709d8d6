/*
 * Deletes a list of files or users one at a time, with a pause before each step. schedule() arms a
 * timer, step() takes one id, awaits the server's answer and schedules the next step, so two
 * deletes of one loop never overlap. The loop ends in finish() when the ids run out, when it is
 * cancelled, when the client is gone or at the first failure.
 */
#include "core/file_system/zt_deleting_loop.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QTimer>

namespace zt {

ZTDeletingLoop::ZTDeletingLoop(Params params, QObject *parent)
    : QObject(parent)
    , m_params(std::move(params))
    , m_left(m_params.ids)
    , m_count(int(m_params.ids.size()))
{}

void ZTDeletingLoop::start()
{
    if (m_running || m_finished)
        return;
    m_running = true;
    schedule();
}

void ZTDeletingLoop::cancel()
{
    // Only read when the next step begins: a delete already sent runs to its end and still counts.
    m_cancelled = true;
}

void ZTDeletingLoop::schedule()
{
    QTimer::singleShot(m_params.pause, this, [this] { detach(step(), "deleting loop step"); });
}

QCoro::Task<> ZTDeletingLoop::step()
{
    if (m_left.isEmpty() || m_cancelled || !m_params.client) {
        finish();
        co_return;
    }
    const qint64 id = m_left.takeFirst();
    ++m_started;
    // Tells how many deletes were started, not how many succeeded: the first of three reports 1 of
    // 3 before its call is made.
    Q_EMIT progressed(m_started, m_count);
    QPointer<ZTDeletingLoop> self(this);
    const QPointer<Client> client = m_params.client;
    const qint64 customerId = m_params.customerId;
    CallResult<void> outcome = CallResult<void>::nothing();
    if (m_params.records == Records::files) {
        const CallResult<std::optional<CorvaneFile>> deleted =
            co_await ZTClientCallMixin::doClientCall(
                [client, customerId, id] {
                    return client->corvaneFilePersister.deleteById(customerId, id);
                },
                QStringLiteral("deleteById(file %1)").arg(id));
        if (deleted.isFailed())
            outcome = CallResult<void>::failed(*deleted.failure());
    } else {
        const CallResult<std::optional<CorvaneUser>> deleted =
            co_await ZTClientCallMixin::doClientCall(
                [client, customerId, id] {
                    return client->corvaneUserPersister.deleteById(customerId, id);
                },
                QStringLiteral("deleteById(user %1)").arg(id));
        if (deleted.isFailed())
            outcome = CallResult<void>::failed(*deleted.failure());
    }
    // The loop may be destroyed during the await, so no member may be touched before this test.
    if (!self)
        co_return;
    if (outcome.isFailed()) {
        if (m_params.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*m_params.bus, *outcome.failure());
        m_left.clear();
        finish();
        co_return;
    }
    ++m_deleted;
    schedule();
}

void ZTDeletingLoop::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    // With five ids and a failure on the third, m_deleted is 2 and the warning says 2 of 5. An
    // empty list ends without a warning.
    if (m_deleted < m_count && m_count > 0 && m_params.bus)
        m_params.bus->fire(SimpleWarningEvent{
            CorvaneText::of(m_params.language).deletedSomeOf(m_deleted, m_count)});
    Q_EMIT finished();
}

} // namespace zt
