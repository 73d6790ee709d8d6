/*
 * Starts one order-processing job on the server and follows it until it ends. process sends the
 * job with a talkback address of its own and returns once the server has answered; from then on
 * onRecord turns incoming records into log lines, progress and the output folder, and onEnd lets
 * the run go. m_run is set for as long as a run is under way, which is what refuses a second one.
 * The busy count is shared with the checks of ZTSopState, so a run and a check together show as
 * one busy state.
 */
#include "core/shop/zt_sop_run.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core/enum_names.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/exceptions/corvane_exception.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_sop_run {

// What a failed call says: the server's own message where it gave one.
QString reasonOf(const CallFailure &failure)
{
    // The error is rethrown to learn its type. Another exception type, or a server message that is
    // null or empty, falls through to the failure's own text.
    try {
        if (failure.error)
            std::rethrow_exception(failure.error);
    } catch (const CorvaneException &error) {
        if (error.message && !error.message->isEmpty())
            return *error.message;
    } catch (...) {
    }
    return failure.text;
}

} // namespace zt_sop_run

ZTSopRun::ZTSopRun(ZTSopRunServices services, std::chrono::milliseconds silenceLimit,
                   QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_silenceLimit(silenceLimit)
{}

ZTSopRun::~ZTSopRun() = default;

void ZTSopRun::beginBusy()
{
    // Holds nest and the signal goes out at the outer edges: a run joined by a check counts 1, 2,
    // 1, 0 and emits busyChanged at the first 1 and at 0.
    ++m_busy;
    if (m_busy == 1)
        Q_EMIT busyChanged();
}

void ZTSopRun::endBusy()
{
    if (m_busy == 0)
        return;
    --m_busy;
    if (m_busy == 0) {
        // As the footer starts again: a spinner, no bar.
        m_following = false;
        m_progress = -1;
        Q_EMIT progressChanged();
        Q_EMIT busyChanged();
    }
}

void ZTSopRun::clearLog()
{
    if (m_log.isEmpty())
        return;
    m_log.clear();
    Q_EMIT logChanged();
}

void ZTSopRun::clearOutputReady()
{
    if (!m_outputReady)
        return;
    m_outputReady = false;
    Q_EMIT outputChanged();
}

void ZTSopRun::addLine(const QString &line)
{
    m_log.append(line);
    Q_EMIT logChanged();
}

QCoro::Task<> ZTSopRun::process(CorvaneSimpleOrderProcessorParameters parameters,
                                qint64 mediaFolderId)
{
    // m_run outlives this coroutine and is emptied in onEnd, so the test covers the whole run and
    // not just the call. The uuids are dereferenced below, hence the null test.
    if (m_run || !m_services.uuids) {
        logger().log(Level::INFO, u"a run is under way: Process refused"_s);
        co_return;
    }
    beginBusy();
    clearLog();
    clearOutputReady();
    // The handlers and the code after the await can run once this object is gone, so they go
    // through a guarded pointer.
    QPointer<ZTSopRun> self(this);
    m_run = std::make_unique<ZTTalkbackRun<CorvaneGenericProgressTalkback>>(
        m_services.bus, *m_services.uuids,
        [self](const CorvaneGenericProgressTalkback &record) {
            if (self)
                self->onRecord(record);
        },
        [self](ZTTalkbackRunEnd how) {
            if (self)
                self->onEnd(how);
        },
        m_silenceLimit);
    m_address = m_run->address();
    m_customerId = parameters.customerId;
    m_mediaFolderId = mediaFolderId;
    // Must be set before the lambda below copies the parameters, or the server would not know
    // where to send its records.
    parameters.talkbackAddress = m_address;
    const QPointer<Client> client = m_services.client;
    const QString address = m_address;
    const CallResult<CorvaneSimpleOrderProcessorResult> answer =
        co_await ZTClientCallMixin::doClientCall(
            [client, parameters]() -> QCoro::Task<CorvaneSimpleOrderProcessorResult> {
                if (!client)
                    throw std::runtime_error("no client");
                co_return co_await client->corvaneSimpleOrderProcessor.doProcess(parameters);
            },
            u"doProcess"_s);
    // A later run has its own address: an answer of this one changes nothing of it.
    if (!self || !m_run || m_address != address)
        co_return;
    const SharedText::Language language = CorvaneText::current().language();
    if (const CallFailure *failure = answer.failure()) {
        stop(CorvaneText::of(language).sopNotStarted(zt_sop_run::reasonOf(*failure)));
        if (m_services.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *failure);
        co_return;
    }
    // An answer that is neither a failure nor a value counts as failed, so it ends the run as a
    // refusal does.
    const CorvaneSimpleOrderProcessorStatusEnum status =
        answer.isAnswered() ? answer.value().status : CorvaneSimpleOrderProcessorStatusEnum::failed;
    if (status != CorvaneSimpleOrderProcessorStatusEnum::ok) {
        const QString text = CorvaneText::of(language).sopNotStarted(enumName(status));
        stop(text);
        if (m_services.bus)
            m_services.bus->fire(SimpleErrorEvent{text, std::nullopt});
        co_return;
    }
    m_run->heard();
}

// Ends the run under way with a line in the log.
void ZTSopRun::stop(const QString &line)
{
    addLine(line);
    if (m_run)
        m_run->fail();
}

void ZTSopRun::onRecord(const CorvaneGenericProgressTalkback &record)
{
    if (record.ready.value_or(false)) {
        m_outputReady = true;
        Q_EMIT outputChanged();
        // Not awaited, so the message and percentage of this same record are still handled below.
        detach(lookUpOutput(m_customerId, m_mediaFolderId), "the processor's output folder");
    }
    if (record.message) {
        // Percentages count from this message on. A 40 that comes earlier leaves the progress at
        // -1; a record with both this message and a 5 shows 5, as the message is looked at first.
        if (!m_following && record.message->contains(u"Creating output files"))
            m_following = true;
        addLine(*record.message);
    }
    if (record.percent && m_following) {
        m_progress = int(*record.percent);
        Q_EMIT progressChanged();
    }
}

QCoro::Task<> ZTSopRun::lookUpOutput(qint64 customerId, qint64 mediaFolderId)
{
    QPointer<ZTSopRun> self(this);
    const QPointer<Client> client = m_services.client;
    const auto found = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, mediaFolderId]() -> QCoro::Task<std::optional<CorvaneFolder>> {
            if (!client)
                throw std::runtime_error("no client");
            co_return co_await client->corvaneFolderPersister.findByName(customerId, mediaFolderId,
                                                                         u"output"_s);
        },
        u"findByName(output)"_s);
    if (!self)
        co_return;
    if (const CallFailure *failure = found.failure()) {
        if (m_services.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*m_services.bus, *failure);
    } else if (found.isAnswered() && found.value().id) {
        m_outputFolderId = *found.value().id;
        Q_EMIT outputChanged();
    }
    // Reached whether or not the folder was found, so a failed lookup does not keep the run open.
    // The run may have ended during the await.
    if (m_run)
        m_run->done();
}

void ZTSopRun::onEnd(ZTTalkbackRunEnd how)
{
    if (how == ZTTalkbackRunEnd::timedOut) {
        const QString text = CorvaneText::current().sopNoProgress();
        addLine(text);
        if (m_services.bus)
            m_services.bus->fire(SimpleErrorEvent{text, std::nullopt});
    }
    // Let the run go after its handler returned: it is the caller here.
    std::unique_ptr<ZTTalkbackRun<CorvaneGenericProgressTalkback>> over = std::move(m_run);
    // The shared pointer makes the lambda copyable; the run dies with it once the event loop has
    // made the call. m_run is already empty here, so a listener to the signals below can start a
    // new run.
    QMetaObject::invokeMethod(
        this, [gone = std::shared_ptr(std::move(over))] {}, Qt::QueuedConnection);
    endBusy();
    Q_EMIT ended();
}

} // namespace zt
