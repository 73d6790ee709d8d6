/*
 * Imports uploaded JSON files one after another and keeps what the tab shows: limit, target
 * folder, files, log and changed record ids. Starting asks for the upload limit and looks up the
 * target, browsing fills the file list, and importing sends each file and waits for its result, a
 * failure or silence. Afterwards the layouts among the changed records are rebuilt, and only then
 * does the run end. The data lives in a shared State that the coroutines hold, so they can finish
 * after the object is gone; `disposed` tells them to stop.
 */
#include "core/admin/zt_json_import_run.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_template_actions.h"
#include "core/jobs/zt_talkback_run.h"
#include "core/models/zt_configuration_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/uploads/zt_upload_limit.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/int_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "protocol/talkbacks/talkbacks.h"

#include <QTimer>

namespace zt {

namespace {

const QString kNoLog = QStringLiteral("--");

// How the file under way ended; pending until its result, a failure, silence or the tab's end.
enum class FileEnd { pending, result, failed, silent, disposed };

// Several things race to end one file: its talkback, its call, the silence limit and dispose. The
// first call of finish decides and later ones change nothing, while importFile waits on `done`.
struct FileWait
{
    ZTCompletion done;
    FileEnd end = FileEnd::pending;
    // Read only when the end is FileEnd::failed; a late failed call may still write it after
    // another end has won.
    std::optional<CallFailure> failure;

    void finish(FileEnd how)
    {
        if (end != FileEnd::pending)
            return;
        // The reason is stored before the completion, so whoever waits on `done` finds `end`
        // settled.
        end = how;
        done.complete();
    }
};

} // namespace

// Shared between the run object and its coroutines, which may keep it alive longer than the
// object.
struct ZTJsonImportRun::State
{
    ZTJsonImportServices services;
    ZTJsonImportPort port;
    QPointer<ZTJsonImportRun> owner;
    ZTJsonImportAppPayload payload;
    std::chrono::milliseconds silence = kSilence;
    bool started = false;
    bool disposed = false;

    // Both flags are false until the limit has been asked for, and at most one of them turns true.
    bool limitKnown = false;
    bool limitFailed = false;
    qint64 maximumContentLength = 0;
    // Stays none when the payload names no folder; otherwise it is looking until the lookup ends
    // in found or missing.
    Target target = Target::none;
    RecordPtr<CorvaneFolder> targetFolder;

    QList<UploadResponse> files;
    // The files still to send, last upload first, while `files` keeps the whole list in upload
    // order.
    QList<UploadResponse> queue;
    // Ids from the results since the last browse, each once, in order of arrival. A new import
    // alone does not clear them.
    QList<qint64> recordIds;
    QString log = kNoLog;
    bool processing = false;
    bool browsing = false;
    // Kept after the run has ended, until the next run puts its own address here.
    QString address;
    // The run's talkbacks: its address, exact match and silence limit.
    std::unique_ptr<ZTTalkbackRun<CorvaneJsonImporterTalkback>> talkbacks;
    std::shared_ptr<FileWait> waiting; // of the file under way

    // Emits a signal of the owner, or nothing once the owner is gone, so a coroutine can call it
    // after a wait.
    template <class Signal>
    void tell(Signal signal)
    {
        if (owner)
            Q_EMIT(owner->*signal)();
    }
    void setLog(QString text)
    {
        log = std::move(text);
        tell(&ZTJsonImportRun::logChanged);
    }
    // A line of the run's own, after what the server wrote.
    void appendLine(const QString &line)
    {
        // The line break goes in only after text that does not end with one: "a" gives "a\nline",
        // while an empty log gives just the line.
        setLog(log + (log.isEmpty() || log.endsWith(u'\n') ? QString() : QStringLiteral("\n")) +
               line);
    }
    void fireError(const QString &message) const
    {
        if (services.bus && !message.isEmpty())
            services.bus->fire(SimpleErrorEvent{message, std::nullopt});
    }
    qint64 customerId() const
    {
        return services.userInfo ? services.userInfo->customerId().value_or(0) : 0;
    }
    void onTalkback(const CorvaneJsonImporterTalkback &talkback);
};

void ZTJsonImportRun::State::onTalkback(const CorvaneJsonImporterTalkback &talkback)
{
    ZTTracerMixin::trace(logger(), QString::fromUtf8(talkback.toJsonText()));
    // The talkback run hands on only its own address; a late one finds no file waiting.
    if (disposed || !waiting)
        return;
    // Held in a local, so the wait stays alive whatever the handlers of the signal below do.
    const std::shared_ptr<FileWait> wait = waiting;
    if (!talkback.result)
        return; // progress only feeds the status table
    const CorvaneJsonImporterResult &result = *talkback.result;
    for (const qint64 id : result.ids) {
        if (!recordIds.contains(id))
            recordIds.append(id);
    }
    browsing = false;
    // The server's message is added as it comes, without a line break of its own.
    setLog(log + result.message);
    logger().log(Level::SEVERE, QString::fromUtf8(result.toJsonText()));
    // This comes last: importFile goes on from here, and the ids and the log must be complete by
    // then.
    wait->finish(FileEnd::result);
}

ZTJsonImportRun::ZTJsonImportRun(ZTJsonImportServices services, const QString &payloadText,
                                 ZTJsonImportPort port, QObject *parent)
    : QObject(parent)
    , m_state(std::make_shared<State>())
{
    m_state->services = std::move(services);
    m_state->port = std::move(port);
    m_state->owner = this;
    m_state->payload = ZTJsonImportAppPayload::fromJsonString(payloadText);
    // Set in the constructor, so canImport already refuses before start has begun the lookup. A
    // context of 0 or less leaves the target at none, and the import goes without a folder.
    if (m_state->payload.context() > 0)
        m_state->target = Target::looking;
}

ZTJsonImportRun::~ZTJsonImportRun()
{
    dispose();
    // A QPointer is cleared only in the QObject destructor, so it is set to null by hand; a
    // coroutine that still holds the state then emits nothing on a half destroyed run.
    m_state->owner = nullptr;
}

// Works once per object and not after dispose. The limit and the target are asked for
// independently, and either may arrive first.
void ZTJsonImportRun::start()
{
    const std::shared_ptr<State> &state = m_state;
    if (state->started || state->disposed)
        return;
    state->started = true;
    detach(askLimit(state), "JSON import upload limit");
    if (state->target == Target::looking)
        detach(findTarget(state, state->payload.context()), "JSON import target");
}

void ZTJsonImportRun::dispose()
{
    const std::shared_ptr<State> &state = m_state;
    if (state->disposed)
        return;
    // The flag is set before the wait is finished below, because that may resume the run, which
    // then has to see that it is disposed.
    state->disposed = true;
    state->talkbacks.reset();
    state->queue.clear();
    if (state->waiting)
        state->waiting->finish(FileEnd::disposed);
}

// The value is read when a run creates its talkbacks, so it has to be set before import is called.
void ZTJsonImportRun::setSilence(std::chrono::milliseconds silence)
{
    m_state->silence = silence;
}

std::chrono::milliseconds ZTJsonImportRun::silence() const
{
    return m_state->silence;
}

const ZTJsonImportAppPayload &ZTJsonImportRun::payload() const
{
    return m_state->payload;
}

bool ZTJsonImportRun::isLimitKnown() const
{
    return m_state->limitKnown;
}

bool ZTJsonImportRun::isLimitFailed() const
{
    return m_state->limitFailed;
}

qint64 ZTJsonImportRun::maximumContentLength() const
{
    return m_state->maximumContentLength;
}

ZTJsonImportRun::Target ZTJsonImportRun::target() const
{
    return m_state->target;
}

// Gives 0 for no usable target: no folder, a folder without an id, or an id below 1.
qint64 ZTJsonImportRun::targetId() const
{
    const RecordPtr<CorvaneFolder> &folder = m_state->targetFolder;
    const qint64 id = folder ? folder->id.value_or(0) : 0;
    return id >= 1 ? id : 0;
}

std::shared_ptr<const CorvaneFolder> ZTJsonImportRun::targetFolder() const
{
    return m_state->targetFolder;
}

QString ZTJsonImportRun::targetError() const
{
    // While the lookup is under way the text is empty, so no error shows too early.
    if (m_state->target != Target::missing)
        return {};
    return CorvaneText::current().jsonImportTargetNotFound(
        QString::number(m_state->payload.context()));
}

const QList<UploadResponse> &ZTJsonImportRun::files() const
{
    return m_state->files;
}

QStringList ZTJsonImportRun::fileNames() const
{
    QStringList names;
    for (const UploadResponse &file : m_state->files)
        names << shownName(file);
    return names;
}

const QList<UploadResponse> &ZTJsonImportRun::queue() const
{
    return m_state->queue;
}

const QList<qint64> &ZTJsonImportRun::recordIds() const
{
    return m_state->recordIds;
}

const QString &ZTJsonImportRun::log() const
{
    return m_state->log;
}

bool ZTJsonImportRun::isProcessing() const
{
    return m_state->processing;
}

bool ZTJsonImportRun::isBrowsing() const
{
    return m_state->browsing;
}

const QString &ZTJsonImportRun::talkbackAddress() const
{
    return m_state->address;
}

bool ZTJsonImportRun::canBrowse() const
{
    // The button checks each file against the limit, so it waits for it.
    return m_state->limitKnown && !m_state->processing && !m_state->browsing && !m_state->disposed;
}

// A target that is still looked up or missing blocks the import, whereas a payload without a
// folder does not.
bool ZTJsonImportRun::canImport() const
{
    const State &s = *m_state;
    const bool targetReady = s.target == Target::none || s.target == Target::found;
    return targetReady && !s.processing && !s.browsing && !s.files.isEmpty() && !s.disposed &&
           s.services.client && s.services.bus;
}

QString ZTJsonImportRun::shownName(const UploadResponse &file)
{
    const QString name = file.description ? file.description->name : file.name;
    // Either kind of slash may occur, and lastIndexOf gives -1 for one that does not, so the
    // larger index is the last separator. In "a/b\c.json" the indexes are 1 and 3, which leaves
    // "c.json".
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return slash < 0 ? name : name.mid(slash + 1);
}

void ZTJsonImportRun::browseStart()
{
    ZTTracerMixin::trace(logger());
    State &s = *m_state;
    // A run under way still uses the files and the record ids that a new browse would clear.
    if (s.processing)
        return;
    // A new browse starts a new run: the earlier files and ids are forgotten.
    s.browsing = true;
    s.files.clear();
    s.recordIds.clear();
    s.setLog(kNoLog);
    Q_EMIT filesChanged();
    Q_EMIT busyChanged();
}

void ZTJsonImportRun::upload(const UploadResponse &response)
{
    ZTTracerMixin::trace(logger(), response.name);
    State &s = *m_state;
    // A response without a description is an upload that failed, and it is never listed. The size
    // picks the message: with a limit of 1000 bytes a file of 1500 is too large, while one of
    // exactly 1000 gets the general failure text.
    if (!response.description) {
        const CorvaneText &texts = CorvaneText::current();
        if (response.fileSize > s.maximumContentLength)
            s.fireError(
                texts.uploadFileTooLarge(IntExtension::formatBytes(response.fileSize),
                                         IntExtension::formatBytes(s.maximumContentLength)));
        else
            s.fireError(texts.jsonImportUploadFailed(shownName(response)));
        return;
    }
    s.files.append(response);
    Q_EMIT filesChanged();
}

void ZTJsonImportRun::browseReady()
{
    ZTTracerMixin::trace(logger());
    m_state->browsing = false;
    Q_EMIT busyChanged();
}

void ZTJsonImportRun::browseCancel()
{
    // Files uploaded before the cancel stay listed, and those that browseStart cleared do not come
    // back.
    browseReady();
}

QCoro::Task<> ZTJsonImportRun::askLimit(std::shared_ptr<State> state)
{
    Client *client = state->services.client;
    if (!client) {
        state->limitFailed = true;
        state->tell(&ZTJsonImportRun::limitChanged);
        co_return;
    }
    const CallResult<qint64> limit = co_await askUploadLimit(*client, StorageId::Volatile);
    if (state->disposed)
        co_return;
    if (limit) {
        state->maximumContentLength = *limit;
        state->limitKnown = true;
    } else {
        state->limitFailed = true;
    }
    state->tell(&ZTJsonImportRun::limitChanged);
    // canBrowse depends on the limit, so the listeners of the busy state are told as well.
    state->tell(&ZTJsonImportRun::busyChanged);
}

QCoro::Task<> ZTJsonImportRun::findTarget(std::shared_ptr<State> state, qint64 id)
{
    QPointer<FoldersStore> folders = state->services.folders;
    RecordPtr<CorvaneFolder> folder = folders ? folders->findById(id) : nullptr;
    // Without a store nothing can be asked, and the target ends as missing.
    if (!folder && folders) {
        // Not cached: the server is asked once.
        try {
            folder = co_await folders->fetchById(id);
        } catch (const std::exception &error) {
            logger().log(Level::WARNING, QStringLiteral("target %1: %2").arg(id).arg(error.what()));
            // A fetch that throws is treated like a folder that was not found.
            folder = nullptr;
        }
    }
    if (state->disposed)
        co_return;
    state->targetFolder = folder;
    state->target = folder ? Target::found : Target::missing;
    if (!folder)
        state->fireError(CorvaneText::current().jsonImportTargetNotFound(QString::number(id)));
    state->tell(&ZTJsonImportRun::targetChanged);
    // canImport depends on the target, so its listeners have to ask again.
    state->tell(&ZTJsonImportRun::busyChanged);
}

QCoro::Task<> ZTJsonImportRun::import()
{
    ZTTracerMixin::trace(logger());
    if (!canImport())
        co_return;
    // The shared state is passed on instead of this object, so the run can go on after the object
    // is destroyed.
    co_await runOver(m_state);
}

QCoro::Task<> ZTJsonImportRun::runOver(std::shared_ptr<State> state)
{
    // A fresh address for this run only: a run before it may still talk to its own. Silence for
    // the limit ends the file under way.
    const std::weak_ptr<State> weak = state;
    // The callbacks hold the state weakly: the state owns this talkback run, and a strong pointer
    // in them would close a cycle.
    state->talkbacks = std::make_unique<ZTTalkbackRun<CorvaneJsonImporterTalkback>>(
        state->services.bus.data(),
        state->services.uuids ? *state->services.uuids : ZTUuidFactory::instance(),
        [weak](const CorvaneJsonImporterTalkback &talkback) {
            if (const std::shared_ptr<State> held = weak.lock())
                held->onTalkback(talkback);
        },
        [weak](ZTTalkbackRunEnd how) {
            const std::shared_ptr<State> held = weak.lock();
            // Other ways for the talkbacks to end are ignored, and a time-out with no file waiting
            // has nothing to finish.
            if (held && how == ZTTalkbackRunEnd::timedOut && held->waiting)
                held->waiting->finish(FileEnd::silent);
        },
        state->silence);
    state->address = state->talkbacks->address();
    // Set before the first wait of the run, so that canImport refuses a second import meanwhile.
    state->processing = true;
    state->log.clear();
    // Taken from the end: the first upload goes first.
    state->queue.clear();
    // Uploads A, B, C are queued as C, B, A, and takeLast then hands out A, B, C.
    for (auto file = state->files.crbegin(); file != state->files.crend(); ++file)
        state->queue.append(*file);
    state->tell(&ZTJsonImportRun::logChanged);
    state->tell(&ZTJsonImportRun::busyChanged);
    // Told before the first file is sent, so a listener can subscribe to the address before any
    // talkback arrives.
    if (state->owner)
        Q_EMIT state->owner->runStarted(state->address);

    while (!state->queue.isEmpty() && !state->disposed) {
        const UploadResponse file = state->queue.takeLast();
        // One file that fails ends the run, and the files after it are not tried.
        if (!co_await importFile(state, file)) {
            // This file and the ones after it are named; the queue is emptied.
            QStringList names{shownName(file)};
            // Walking the reversed queue backwards restores the upload order: of A, B, C, D with B
            // failing, the line names B, C, D.
            for (auto left = state->queue.crbegin(); left != state->queue.crend(); ++left)
                names << shownName(*left);
            state->queue.clear();
            if (!state->disposed) {
                const QString line =
                    CorvaneText::current().jsonImportNotImported(names.join(u", "_qs));
                state->appendLine(line);
                state->fireError(line);
            }
            break;
        }
    }
    state->talkbacks.reset(); // unsubscribed: nothing more of this run is heard
    // This also follows a failed file, since the files before it may have changed records whose
    // layouts need a rebuild.
    if (!state->disposed)
        co_await rebuildLayouts(state);
    // On a later turn, as the table's last redraw has come.
    QTimer::singleShot(0, [weak] {
        const std::shared_ptr<State> held = weak.lock();
        if (!held)
            return;
        // Until this turn canBrowse and canImport stay false, so no new browse or run can overlap
        // the end of this one.
        held->processing = false;
        held->tell(&ZTJsonImportRun::busyChanged);
        held->tell(&ZTJsonImportRun::runEnded);
    });
}

// Sends one file and waits for its end, giving true only when a talkback brought a result. The
// arguments are taken by value because they must last over the wait.
QCoro::Task<bool> ZTJsonImportRun::importFile(std::shared_ptr<State> state, UploadResponse file)
{
    ZTTracerMixin::trace(logger(), shownName(file));
    if (!file.description)
        co_return false;
    auto wait = std::make_shared<FileWait>();
    // Registered before the call is sent, because onTalkback drops a result when no file is
    // waiting.
    state->waiting = wait;
    if (!state->talkbacks || state->talkbacks->isEnded())
        co_return false;       // silent already
    state->talkbacks->heard(); // each file has the whole limit

    QPointer<Client> client = state->services.client;
    const qint64 customerId = state->customerId();
    const RecordPtr<CorvaneFolder> target = state->targetFolder;
    // The server gets 0 for a missing folder or an id below 1, by the same rule as targetId().
    const qint64 targetId = target && target->id.value_or(0) >= 1 ? *target->id : 0;
    const QString locale = CorvaneText::current().regionalLocaleName();
    const QString address = state->address;
    const CorvaneStorageDescriptionResult description = *file.description;
    // The call and the talkbacks race: the result may come before the answer.
    detach(
        [](QPointer<Client> client, std::weak_ptr<FileWait> weakWait, qint64 customerId,
           qint64 targetId, CorvaneStorageDescriptionResult description, QString locale,
           QString address) -> QCoro::Task<> {
            const CallResult<void> sent = co_await ZTClientCallMixin::doClientCall(
                [client, customerId, targetId, description, locale, address]() -> QCoro::Task<> {
                    if (!client)
                        throw std::runtime_error("client gone");
                    return client->corvaneJsonImporter.import(customerId, targetId, description,
                                                              locale, address);
                },
                QStringLiteral("JSON import"));
            // The detached call holds the wait weakly: once the file has ended the wait may be
            // gone, and a late answer is then dropped.
            const std::shared_ptr<FileWait> held = weakWait.lock();
            // A call that succeeds does not end the file; that takes a talkback with a result, and
            // until it comes only the silence limit or dispose can end the wait.
            if (held && sent.isFailed()) {
                held->failure = *sent.failure();
                held->finish(FileEnd::failed);
            }
        }(client, wait, customerId, targetId, description, locale, address),
        "JSON import call");
    co_await wait->done;
    // Cleared so that a late result finds nothing waiting. The comparison spares a wait that
    // another file may have put here.
    if (state->waiting == wait)
        state->waiting.reset();
    switch (wait->end) {
    case FileEnd::result:
        co_return true;
    case FileEnd::failed:
        if (state->services.bus && wait->failure && !state->disposed)
            ZTErrorHandlingMixin::doReportErrorResult(*state->services.bus, *wait->failure);
        co_return false;
    case FileEnd::silent:
        logger().log(Level::WARNING, QStringLiteral("JSON import of %1 silent for %2 ms")
                                         .arg(shownName(file))
                                         .arg(state->silence.count()));
        state->fireError(CorvaneText::current().serverDidNotAnswerInTime());
        co_return false;
    // After dispose nobody is left to tell. Pending is not expected here, as finish sets `end`
    // before it completes `done`.
    case FileEnd::pending:
    case FileEnd::disposed:
        break;
    }
    co_return false;
}

// Picks the layouts out of the changed records and takes one of three ways: update calls to the
// server, the port's formatter, or a line in the log. The flag `disposed` is tested after the
// listing and after the consumer count, as the tab may close during either.
QCoro::Task<> ZTJsonImportRun::rebuildLayouts(std::shared_ptr<State> state)
{
    QPointer<FilesStore> files = state->services.files;
    const QList<qint64> ids = state->recordIds;
    // Asks the store anew at each call, so the same lambda also finds records that the listing
    // below brings in.
    const auto cached = [files](qint64 id) -> std::shared_ptr<const CorvaneFile> {
        return files ? files->findById(id) : nullptr;
    };
    // Records pushed while the import ran may not be listed yet: the target is listed again.
    const qint64 targetId = state->targetFolder ? state->targetFolder->id.value_or(0) : 0;
    const bool allCached =
        std::all_of(ids.begin(), ids.end(), [&cached](qint64 id) { return cached(id) != nullptr; });
    // Listing is worth a call only if at least one id is unknown. If it fails, the work goes on
    // with the records that are cached.
    if (files && targetId > 0 && !ids.isEmpty() && !allCached) {
        try {
            co_await files->fetch(targetId);
        } catch (const std::exception &error) {
            logger().log(Level::WARNING,
                         QStringLiteral("listing %1: %2").arg(targetId).arg(error.what()));
        }
    }
    if (state->disposed)
        co_return;
    const QList<qint64> layouts = ZTPdfFormatPlan::of(ids, cached).layouts;
    logger().log(Level::INFO, QStringLiteral("."));
    logger().log(Level::INFO, QStringLiteral("Changed record count: %1").arg(layouts.size()));
    logger().log(Level::INFO, QStringLiteral("."));
    if (layouts.isEmpty())
        co_return;

    QPointer<Client> client = state->services.client;
    qint64 consumers = 0;
    if (client) {
        const CallResult<qint64> count = co_await ZTClientCallMixin::doClientCall(
            [client] { return client->corvaneRabbitMq.getConsumerCount(kGeneratorQueue); },
            QStringLiteral("Get consumer count for Penrova Generator queue"));
        // A failed count is taken as 0 consumers, the same as having no client.
        consumers = count.valueOr(0);
    }
    if (state->disposed)
        co_return;
    const bool generatorFlag =
        state->services.configuration && state->services.configuration->generatorHasConsumers();
    if (ZTPdfFormatPlan::layoutsOnServer(generatorFlag, consumers)) {
        // Started together; the run ends once each has answered (the one held here first).
        auto left = std::make_shared<qsizetype>(1);
        ZTCompletion all;
        for (const qint64 id : layouts) {
            // Looked up again because the store may have changed during the waits; a record that
            // has gone is skipped and not counted.
            const std::shared_ptr<const CorvaneFile> file = cached(id);
            if (!file || !client)
                continue;
            ++*left;
            detach(
                [](QPointer<Client> client, CorvaneFile record, std::shared_ptr<qsizetype> left,
                   ZTCompletion all) -> QCoro::Task<> {
                    co_await ZTClientCallMixin::doClientCall(
                        [client, record]() -> QCoro::Task<> {
                            if (!client)
                                throw std::runtime_error("client gone");
                            return client->corvanePenrova.update(record);
                        },
                        QStringLiteral("rebuild layout %1").arg(record.id.value_or(0)));
                    // The result of the update is not looked at, so a refused or failed one counts
                    // down too and does not keep the run waiting.
                    if (--*left == 0)
                        all.complete();
                }(client, *file, left, all),
                "JSON import layout rebuild");
        }
        // Gives back the 1 the counter began with, which kept early answers from completing `all`
        // while calls were still being started. Two layouts raise it from 1 to 3, this line makes
        // it 2, and the two answers bring it to 0. If every layout was skipped, it reaches 0 here.
        if (--*left == 0)
            all.complete();
        if (state->port.snackbar)
            state->port.snackbar(CorvaneText::current().pdfFormatRebuilding());
        co_await all;
    } else if (state->port.formatter) {
        co_await state->port.formatter(layouts);
    } else {
        // With neither the server nor a formatter to do the work, the user is told how many
        // layouts remain.
        state->appendLine(
            CorvaneText::current().jsonImportLayoutsToRebuild(QString::number(layouts.size())));
    }
}

} // namespace zt
