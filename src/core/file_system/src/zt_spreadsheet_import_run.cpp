/*
 * Imports uploaded spreadsheets one after the other and gathers a log and the ids of the records
 * the server reports. Each file is sent with the job's talkback address; the call only starts the
 * work, and the talkback that carries a result ends the file. The listener and the coroutines meet
 * in a shared state, where the listener settles the completion that the coroutine awaits. That
 * state outlives the object while a run is under way, so code in the coroutines works on the state
 * and not on the object.
 */
#include "core/file_system/zt_spreadsheet_import_run.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/editors/zt_connector_rules.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/file_system/zt_template_actions.h"
#include "core/mixins/zt_message_mixins.h"
#include "core/stores/files_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QTimer>

namespace zt {

// Shared by the object and each running coroutine, and freed with the last of them. Whatever must
// go on after the object has been destroyed belongs here; signals go out through owner, which is
// null by then.
struct ZTSpreadsheetImportRun::State
{
    ZTDrawerFlowContext context;
    ZTSpreadsheetImportRunParams params;
    std::unique_ptr<ZTTalkbackJob> job;
    ZTEventBusSubscription subscription;
    QTimer status; // the debounce of the status line
    QString statusText;
    QPointer<ZTSpreadsheetImportRun> owner;
    QString log;
    QList<qint64> recordIds;
    // The result of the file under way; none between files, so that a late line is dropped.
    std::optional<ZTCompletion> waiting;
    bool running = false;
    // Read only between files: the file under way is still awaited to its end.
    bool cancelled = false;
    bool disposed = false;
    std::vector<std::function<void()>> whenSettled;

    void append(const QString &text)
    {
        log += text;
        if (owner)
            Q_EMIT owner->logChanged();
    }
    void setRunning(bool value)
    {
        running = value;
        if (owner)
            Q_EMIT owner->runningChanged(value);
        if (value)
            return;
        // The list is emptied before the first callback runs. A callback may start another run and
        // register anew, which would otherwise change the vector during the loop.
        std::vector<std::function<void()>> releases;
        releases.swap(whenSettled);
        for (const auto &release : releases)
            release();
    }
};

namespace zt_spreadsheet_import_run {

QString uploadName(const UploadResponse &file)
{
    const QString name = file.description ? file.description->name : file.name;
    // Both separators are looked for, as the name may be a path of either style: "C:\tmp\a.xlsx"
    // and "tmp/a.xlsx" both give "a.xlsx". Without a separator lastIndexOf gives -1 and the name
    // is used whole.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return slash < 0 ? name : name.mid(slash + 1);
}

const CorvaneText &textsOf(const ZTDrawerFlowContext &context)
{
    return CorvaneText::of(context.lock.language);
}

} // namespace zt_spreadsheet_import_run

ZTSpreadsheetImportRun::ZTSpreadsheetImportRun(const ZTDrawerFlowContext &context, QObject *parent)
    : ZTSpreadsheetImportRun(context, {}, parent)
{}

ZTSpreadsheetImportRun::ZTSpreadsheetImportRun(const ZTDrawerFlowContext &context,
                                               ZTSpreadsheetImportRunParams params, QObject *parent)
    : QObject(parent)
    , m_state(std::make_shared<State>())
{
    m_state->context = context;
    m_state->params = std::move(params);
    if (m_state->params.statusName.isEmpty())
        m_state->params.statusName = kStatusName;
    m_state->owner = this;
    m_state->job = std::make_unique<ZTTalkbackJob>(context, m_state->params.statusName);
    m_state->status.setSingleShot(true);
    m_state->status.setInterval(kStatusDebounce);
    // The timer and the subscription are members of the state, so their callbacks hold it weakly;
    // a strong pointer would make the state keep itself alive.
    const std::weak_ptr<State> weak = m_state;
    QObject::connect(&m_state->status, &QTimer::timeout, &m_state->status, [weak] {
        const std::shared_ptr<State> state = weak.lock();
        if (state && !state->disposed && state->context.lock.bus)
            ZTStatusMessageMixin::statusMessageUpdate(*state->context.lock.bus,
                                                      state->context.applicationId,
                                                      state->statusText, state->params.statusName);
    });
    if (!context.lock.bus)
        return;
    // Held by the state, not by this object: the result of the import under way still ends it
    // after the slideout has gone.
    m_state->subscription = context.lock.bus->listen<CorvaneSpreadsheetImportTalkback>(
        nullptr, [weak](const CorvaneSpreadsheetImportTalkback &talkback) {
            const std::shared_ptr<State> state = weak.lock();
            // Only this job's own address, compared exactly.
            if (!state || talkback.talkbackAddress != state->job->address())
                return;
            // The job is told of each matching line, also after dispose, because a file may still
            // be followed then. Only the status line is tied to the disposed flag.
            state->job->heard();
            if (!state->disposed) {
                state->statusText = talkback.message;
                // Starting a running single-shot timer restarts it, so a quick series of lines
                // shows only its last text, once kStatusDebounce has passed without another.
                state->status.start();
            }
            // Plain progress lines end here; only a line with a result touches the ids, the log
            // and the wait.
            if (!talkback.result || !state->waiting)
                return;
            const CorvaneSpreadsheetImportResult &result = *talkback.result;
            // Later files may report the same record again; the list keeps each id once, in the
            // order of first report.
            for (const qint64 id : result.ids.value_or(QList<qint64>{})) {
                if (!state->recordIds.contains(id))
                    state->recordIds.append(id);
            }
            state->append(
                state->params.logBlock
                    ? state->params.logBlock(result)
                    : spreadsheetLogBlock(result, CorvaneText::of(state->context.lock.language)));
            // The slot is emptied before the wait is settled, since the awaiting coroutine may go
            // on at once and put the next file's completion there. The log and the ids are already
            // complete by then.
            ZTCompletion done = *state->waiting;
            state->waiting.reset();
            done.complete();
        });
}

ZTSpreadsheetImportRun::~ZTSpreadsheetImportRun()
{
    dispose();
    // QPointer clears itself only in the QObject destructor, so it is cleared here by hand: no
    // signal may be sent through an object whose own part is already gone.
    m_state->owner = nullptr;
}

const QString &ZTSpreadsheetImportRun::address() const
{
    return m_state->job->address();
}

bool ZTSpreadsheetImportRun::isRunning() const
{
    return m_state->running;
}

const QString &ZTSpreadsheetImportRun::log() const
{
    return m_state->log;
}

const QList<qint64> &ZTSpreadsheetImportRun::recordIds() const
{
    return m_state->recordIds;
}

void ZTSpreadsheetImportRun::clear()
{
    // A run adds to both lists as it goes, so they can only be emptied between runs.
    if (m_state->running)
        return;
    m_state->recordIds.clear();
    m_state->log.clear();
    Q_EMIT logChanged();
}

// Takes effect before the next file. Asked for during the last one, it finds no file to hold back,
// and the outcome does not count as cancelled.
void ZTSpreadsheetImportRun::cancel()
{
    m_state->cancelled = true;
}

void ZTSpreadsheetImportRun::releaseWhenSettled(std::function<void()> release)
{
    // The callback runs exactly once: now if nothing is running, otherwise when the run under way
    // ends.
    if (!release)
        return;
    if (m_state->running)
        m_state->whenSettled.push_back(std::move(release));
    else
        release();
}

void ZTSpreadsheetImportRun::dispose()
{
    if (m_state->disposed)
        return;
    // The flag is final: run refuses from here on, and the cancelled flag ends a run under way
    // after its current file.
    m_state->disposed = true;
    m_state->cancelled = true;
    m_state->status.stop();
    // Clears the opener's status line once; the job's silence still ends a file under way.
    m_state->job->finish();
}

QCoro::Task<ZTSpreadsheetImportOutcome>
ZTSpreadsheetImportRun::run(QList<UploadResponse> files, ZTSpreadsheetImportRequest request)
{
    // A second call while a run is under way, or one after dispose, gets an empty outcome and
    // leaves the log and the ids alone.
    if (m_state->running || m_state->disposed)
        co_return ZTSpreadsheetImportOutcome{};
    // Passes the state on by value, so that the loop does not depend on this object staying alive.
    co_return co_await runOver(m_state, std::move(files), request);
}

QCoro::Task<ZTSpreadsheetImportOutcome>
ZTSpreadsheetImportRun::runOver(std::shared_ptr<State> state, QList<UploadResponse> files,
                                ZTSpreadsheetImportRequest request)
{
    ZTSpreadsheetImportOutcome outcome;
    state->cancelled = false;
    state->setRunning(true);
    const CorvaneText &texts = zt_spreadsheet_import_run::textsOf(state->context);
    for (const UploadResponse &file : files) {
        if (state->cancelled) {
            outcome.cancelled = true;
            break;
        }
        ZTTracerMixin::trace(logger(), zt_spreadsheet_import_run::uploadName(file));
        // Without its stored upload the server has nothing to read.
        if (!file.success || !file.description) {
            state->append(
                texts.spreadsheetImportUploadFailed(zt_spreadsheet_import_run::uploadName(file)) +
                u'\n');
            ++outcome.skipped;
            continue;
        }
        // A failed import ends the whole run, unlike a failed upload, which is only skipped. With
        // A imported, B not uploaded and C unanswered, the outcome is imported 1, skipped 1 and
        // failed, and D is not tried.
        if (!co_await importOne(state, file, request)) {
            outcome.failed = true;
            break;
        }
        ++outcome.imported;
    }
    // Must be reached on each way out of the loop: the callbacks waiting in whenSettled are
    // released here.
    state->setRunning(false);
    co_return outcome;
}

QCoro::Task<bool> ZTSpreadsheetImportRun::importOne(std::shared_ptr<State> state,
                                                    UploadResponse file,
                                                    ZTSpreadsheetImportRequest request)
{
    const ZTDrawerFlowContext &context = state->context;
    const QString name = zt_spreadsheet_import_run::uploadName(file);
    // One completion in three places: the listener settles it through state->waiting, the call
    // below awaits it, and the end of this method settles it in any case. It is put in place
    // before the call goes out, as the result may come before the call's own answer.
    const ZTCompletion result;
    state->waiting = result;
    // On the heap and shared, because a call that was given up can still write its failure after
    // this coroutine has ended.
    auto failure = std::make_shared<std::optional<CallFailure>>();
    const bool answered = co_await state->job->follow(
        [client = context.lock.client, customerId = context.lock.customerId, request,
         upload = *file.description, locale = context.locale, address = state->job->address(),
         result, failure]() -> QCoro::Task<> {
            if (!client) {
                *failure = clientGoneFailure();
                co_return;
            }
            const CallResult<void> sent = co_await ZTClientCallMixin::doClientCall(
                [client, customerId, request, upload, locale, address] {
                    return client->corvaneSpreadsheetProcessor.import(
                        customerId, request.targetId, request.dryRun, request.importDefinitionId,
                        upload, request.rebuildThumbnails, locale, address);
                },
                QStringLiteral("spreadsheet import"));
            // No result line is to be expected after a failed call, so the wait is skipped and the
            // failure is kept for the code after follow.
            if (sent.isFailed()) {
                *failure = *sent.failure();
                co_return;
            }
            // The answer comes first or last; the file ends with its result line.
            co_await result;
        });
    state->waiting.reset();
    // A call given up still waits for its result: it ends now, and a late line finds nothing.
    ZTCompletion(result).complete();
    const CorvaneText &texts = zt_spreadsheet_import_run::textsOf(context);
    // Asked before the silence, since a failed call has its own text and report; the log names the
    // file, the bus gets the failure itself.
    if (*failure) {
        state->append(texts.spreadsheetImportCallFailed(name) + u'\n');
        if (context.lock.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*context.lock.bus, **failure);
        co_return false;
    }
    if (!answered) {
        const QString silent = context.texts().serverDidNotAnswerInTime();
        state->append(name + QStringLiteral(": ") + silent + u'\n');
        context.fireError(silent);
        co_return false;
    }
    co_return true;
}

QCoro::Task<QList<qint64>> ZTSpreadsheetImportRun::importedLayouts(QPointer<FilesStore> files,
                                                                   qint64 targetId,
                                                                   QList<qint64> ids)
{
    // Without a real target there is nothing to match the parent against, and no fetch is made.
    if (!files || ids.isEmpty() || targetId <= 0)
        co_return QList<qint64>{};
    co_await files->fetch(targetId);
    // Only files of the target: an id of any other record, or of a file elsewhere, is left out.
    const ZTCachedFile cached = [files, targetId](qint64 id) -> std::shared_ptr<const CorvaneFile> {
        // The store is held weakly and may have gone during the fetch, so it is tested again at
        // each lookup.
        RecordPtr<CorvaneFile> file = files ? files->findById(id) : nullptr;
        return file && file->parentId == targetId ? file : nullptr;
    };
    co_return ZTPdfFormatPlan::of(ids, cached).layouts;
}

} // namespace zt
