/*
 * Gives a chosen template to a list of files. lookUp first finds out what kind of template an id
 * stands for and fills the choice; run then works through the files one by one with a copy of that
 * choice and ends by starting the formatting. Each step is a coroutine over a shared state that
 * may outlive the object, so the object is reached only through owner, after a test. Calls go
 * through one wrapper that reports a failure on the bus, so the callers only decide how to go on.
 */
#include "core/file_system/zt_template_replace_run.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/client/client.h"

#include <qcoro/qcorotimer.h>

#include <utility>

namespace zt {

// Held by the object and by each coroutine under way; the options and the choice stay readable for
// a coroutine after the object has gone.
struct ZTTemplateReplaceRun::Shared : ZTRunProgress<ZTTemplateReplaceRun>
{
    Options options;
    ZTTemplateChoice choice;
    quint64 lookups = 0;            // the number of the latest lookup
    QHash<qint64, QString> written; // the file type each stored file got in this run

    // For a save that was answered but not done. A failed call has been reported by the wrapper
    // already and must not come here as well.
    void notSaved() const
    {
        if (options.bus)
            options.bus->fire(
                SimpleErrorEvent{CorvaneText::of(options.language).recordNotSaved(), std::nullopt});
    }
    void changed() const
    {
        if (owner)
            Q_EMIT owner->choiceChanged();
    }
};

namespace zt_template_replace_run {

// One call through the wrapper; a failure is reported on the bus and handed back.
template <class T, class Call>
QCoro::Task<CallResult<T>> ask(QPointer<Client> client, QPointer<ZTEventBus> bus, Call call,
                               QString what)
{
    // The client is held weakly and may be gone between two calls. This way out hands back a
    // failure without a report on the bus.
    if (!client)
        co_return failedWithoutClient<T>();
    CallResult<T> answer = co_await ZTClientCallMixin::doClientCall(
        [client, call] { return call(*client); }, std::move(what));
    if (answer.isFailed() && bus)
        ZTErrorHandlingMixin::doReportErrorResult(*bus, *answer.failure());
    co_return answer;
}

} // namespace zt_template_replace_run

ZTTemplateReplaceRun::ZTTemplateReplaceRun(Options options, QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->options = std::move(options);
    m_shared->owner = this;
}

ZTTemplateReplaceRun::~ZTTemplateReplaceRun()
{
    // Moves the number on, so that a lookup still waiting no longer matches its own.
    ++m_shared->lookups; // an answer still under way is dropped
}

const ZTTemplateChoice &ZTTemplateReplaceRun::choice() const
{
    return m_shared->choice;
}

bool ZTTemplateReplaceRun::isRunning() const
{
    return m_shared->running;
}

int ZTTemplateReplaceRun::done() const
{
    return m_shared->done;
}

void ZTTemplateReplaceRun::releaseWhenSettled(std::function<void()> release)
{
    m_shared->releaseWhenSettled(std::move(release));
}

QCoro::Task<> ZTTemplateReplaceRun::lookUp(qint64 templateId)
{
    // Not a coroutine itself: it passes the state by value, and the task that is returned does not
    // use this object's members.
    return lookUpIn(m_shared, templateId);
}

QCoro::Task<> ZTTemplateReplaceRun::lookUpIn(std::shared_ptr<Shared> shared, qint64 templateId)
{
    ZTTracerMixin::trace(logger(), QString::number(templateId));
    // Each lookup takes the next number. If template A is looked up as 1 and then B as 2, the
    // answer for A finds the counter at 2 and is dropped, whichever answer comes first.
    const quint64 number = ++shared->lookups;
    const qint64 customerId = shared->options.customerId;
    const auto definition =
        co_await zt_template_replace_run::ask<std::optional<CorvanePenrovaDefinition>>(
            shared->options.client, shared->options.bus,
            [customerId, templateId](Client &client) {
                return client.corvanePenrovaDefinitionPersister.findById(customerId, templateId);
            },
            QStringLiteral("looking up the template's layout definition"));
    if (number != shared->lookups || !shared->owner)
        co_return; // overtaken by a later lookup
    if (definition.isFailed())
        co_return; // the kind stays as it was
    // The old choice stays until the answer has come and is then replaced as a whole, so no
    // definition or blocks of an earlier template remain beside the new id.
    shared->choice = ZTTemplateChoice{templateId, {}, {}};
    if (definition)
        shared->choice.definition = definition.value();
    shared->changed();
    // A layout definition settles the kind, and the blocks are asked for only without one.
    // Listeners have been told once by now and are told again when the blocks arrive.
    if (shared->choice.definition)
        co_return;
    const auto blocks = co_await zt_template_replace_run::ask<QList<CorvanePdfBlockDim>>(
        shared->options.client, shared->options.bus,
        [customerId, templateId](Client &client) {
            return client.corvanePdfInfo.getBlockDim(customerId, templateId);
        },
        QStringLiteral("looking up the template's PDF blocks"));
    // The same test as after the first call, since another lookup may have begun meanwhile. A
    // failure leaves the choice with its id but without blocks.
    if (number != shared->lookups || !shared->owner || blocks.isFailed())
        co_return;
    shared->choice.blocks.append(blocks.valueOr({}));
    shared->changed();
}

QCoro::Task<ZTTemplateReplaceSummary> ZTTemplateReplaceRun::run(QList<qint64> ids,
                                                                bool onlyExisting)
{
    return runOver(m_shared, std::move(ids), onlyExisting);
}

QCoro::Task<ZTTemplateReplaceSummary>
ZTTemplateReplaceRun::runOver(std::shared_ptr<Shared> shared, QList<qint64> ids, bool onlyExisting)
{
    ZTTemplateReplaceSummary summary;
    // Tested before the counters are touched, as a refused call must not reset the progress of the
    // run under way. Without a known kind there is nothing to give to the files.
    if (shared->running || shared->choice.kind() == ZTTemplateKind::none)
        co_return summary;
    // A copy for the whole run: a lookup made meanwhile changes the shared choice, but not the
    // template these files get.
    const ZTTemplateChoice choice = shared->choice;
    shared->done = 0;
    shared->written.clear();
    shared->total = int(ids.size());
    summary.total = shared->total;
    shared->setRunning(true);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // A destroyed object ends the run before the next file; a file already begun is carried
        // through.
        if (!shared->owner)
            break;
        // The pause lies between files and not before the first: three files make two pauses.
        if (i > 0)
            co_await QCoro::sleepFor(shared->options.step);
        // Counted on starting the file, so files that are skipped or fail move the progress on
        // too.
        ++shared->done;
        shared->progress();
        countOutcome(summary, co_await one(shared, choice, ids.at(i), onlyExisting));
    }
    if (shared->owner)
        summary.nothingToFormat = !co_await formatAfter(shared, ids);
    // Reached on each way out of the loop, also when the object has gone.
    shared->settle();
    co_return summary;
}

// Handles one file: reads it, works out the change, stores its layout definition if the template
// has one, and then the file. A failure ends this file only; run counts it and goes on.
QCoro::Task<ZTConnectorOutcome> ZTTemplateReplaceRun::one(std::shared_ptr<Shared> shared,
                                                          ZTTemplateChoice choice, qint64 id,
                                                          bool onlyExisting)
{
    ZTTracerMixin::trace(logger(), QString::number(id));
    const qint64 customerId = shared->options.customerId;
    // Read from the server and not from the cache, so that the update below starts from the file
    // as it is stored now.
    const auto fresh = co_await zt_template_replace_run::ask<std::optional<CorvaneFile>>(
        shared->options.client, shared->options.bus,
        [customerId, id](Client &client) {
            return client.corvaneFilePersister.findById(customerId, id);
        },
        QStringLiteral("reading a file to give its template"));
    if (fresh.isFailed())
        co_return ZTConnectorOutcome::failed;
    if (!fresh)
        co_return ZTConnectorOutcome::unchanged; // gone: skipped, still counted
    const CorvaneFile &stored = fresh.value();
    const ZTTemplateKind kind = choice.kind();
    // With onlyExisting, a file is changed only if it already has the chosen kind; a file without
    // a type is compared as an empty text.
    if (onlyExisting && stored.fileType.value_or(QString()) != templateKindName(kind))
        co_return ZTConnectorOutcome::unchanged;
    // Asked for anew for each file, so definitions that change during a run are taken up.
    const QList<CorvaneMetadataDefinition> links = shared->options.linkDefinitions
                                                       ? shared->options.linkDefinitions()
                                                       : QList<CorvaneMetadataDefinition>{};
    const std::optional<CorvaneFile> changed =
        templateChange(stored, kind, links, choice.templateId);
    // The file would stay as it is, so neither the definition nor the file is written.
    if (!changed)
        co_return ZTConnectorOutcome::unchanged;

    if (kind == ZTTemplateKind::penrova) {
        // The definition first: a file is a layout only once its layout is stored.
        const qint64 owner = stored.customerId;
        const auto own =
            co_await zt_template_replace_run::ask<std::optional<CorvanePenrovaDefinition>>(
                shared->options.client, shared->options.bus,
                [owner, id](Client &client) {
                    return client.corvanePenrovaDefinitionPersister.findById(owner, id);
                },
                QStringLiteral("reading a file's layout definition"));
        if (own.isFailed())
            co_return ZTConnectorOutcome::failed;
        CorvanePenrovaDefinition definition;
        // An existing definition keeps its id and its other fields and is updated. Otherwise an
        // empty one is tied to this file and inserted.
        if (own) {
            definition = own.value();
        } else {
            definition = CorvanePenrovaDefinition::empty();
            definition.customerId = owner;
            definition.belongsToId = id;
        }
        // Relies on the choice holding a definition whenever its kind is penrova.
        definition.copyOfId = choice.definition->id;
        definition.definition = choice.definition->definition;
        // Two flags, as "not saved" has two causes: a failed call was already reported by the
        // wrapper, while a plain no still needs its message.
        bool saved = false;
        bool reported = false;
        if (isRecordId(definition.id)) {
            const auto updated = co_await zt_template_replace_run::ask<bool>(
                shared->options.client, shared->options.bus,
                [definition](Client &client) {
                    return client.corvanePenrovaDefinitionPersister.update(definition);
                },
                QStringLiteral("updating a file's layout definition"));
            saved = updated.valueOr(false);
            reported = updated.isFailed();
        } else {
            const auto inserted = co_await zt_template_replace_run::ask<qint64>(
                shared->options.client, shared->options.bus,
                [definition](Client &client) {
                    return client.corvanePenrovaDefinitionPersister.insert(definition);
                },
                QStringLiteral("inserting a file's layout definition"));
            // An insert answers with the new id, so only a number above 0 counts as saved.
            saved = inserted.valueOr(0) > 0;
            reported = inserted.isFailed();
        }
        // Stopping here keeps the file as it was, so it does not become a layout without a
        // definition.
        if (!saved) {
            if (!reported)
                shared->notSaved();
            logger().log(Level::WARNING,
                         QStringLiteral("layout definition of %1 not saved, file left").arg(id));
            co_return ZTConnectorOutcome::failed;
        }
    }

    const CorvaneFile sent = *changed;
    const auto updated = co_await zt_template_replace_run::ask<bool>(
        shared->options.client, shared->options.bus,
        [sent](Client &client) { return client.corvaneFilePersister.update(sent, true); },
        QStringLiteral("updating CorvaneFile"));
    if (updated.isFailed())
        co_return ZTConnectorOutcome::failed;
    if (!updated.valueOr(false)) {
        shared->notSaved(); // changed by another client since it was read
        co_return ZTConnectorOutcome::failed;
    }
    // Noted only after the server's yes; formatAfter trusts these types over the cached ones.
    shared->written.insert(id, sent.fileType.value_or(QString()));
    co_return ZTConnectorOutcome::changed;
}

// Starts the formatting for all ids of the run, also those left unchanged. False means that no
// file among them has a type to format; any other ending is true.
QCoro::Task<bool> ZTTemplateReplaceRun::formatAfter(std::shared_ptr<Shared> shared,
                                                    QList<qint64> ids)
{
    ZTTracerMixin::trace(logger());
    const Options &options = shared->options;
    const CorvaneText &texts = CorvaneText::of(options.language);
    // The store as it is now, with the types this run stored: their pushes may still be on
    // their way to it.
    const QHash<qint64, QString> written = shared->written;
    const ZTCachedFile cached = options.cached;
    const ZTPdfFormatPlan plan = ZTPdfFormatPlan::of(
        ids, [written, cached](qint64 id) -> std::shared_ptr<const CorvaneFile> {
            std::shared_ptr<const CorvaneFile> file = cached ? cached(id) : nullptr;
            const auto type = written.constFind(id);
            // A file this run has not written is judged by the cache alone.
            if (type == written.cend())
                return file;
            // The cached record is shared, so the type is set on a copy. If the file is not
            // cached, an empty record will do, because the plan reads only the type and takes the
            // id from the list.
            auto copy = std::make_shared<CorvaneFile>(file ? *file : CorvaneFile::empty());
            copy->fileType = *type;
            return copy;
        });
    if (plan.isEmpty()) {
        if (options.bus)
            options.bus->fire(SimpleWarningEvent{texts.pdfFormatNothing()});
        co_return false;
    }
    const auto count = co_await zt_template_replace_run::ask<qint64>(
        shared->options.client, shared->options.bus,
        [](Client &client) {
            return client.corvaneRabbitMq.getConsumerCount(QStringLiteral("penrovaGenerator"));
        },
        QStringLiteral("Get consumer count for Penrova Generator queue"));
    // A failed count is taken as 0 consumers; the formatting then still goes on by the flag.
    const qint64 consumers = count.valueOr(0);
    // The object went away during the call. The plan was not empty, so the answer stays true, but
    // no message or formatter is started any more.
    if (!shared->owner)
        co_return true;
    const auto showSnackbar = [&options, &texts] {
        if (options.snackbar)
            options.snackbar(texts.pdfFormatRebuilding());
    };
    const bool flag = options.generatorFlag && options.generatorFlag();
    // With blocks alone, or with layouts left to the server, only the message is shown; this
    // method sends no template itself.
    if (plan.layouts.isEmpty() || ZTPdfFormatPlan::layoutsOnServer(flag, consumers)) {
        showSnackbar();
    } else if (options.formatter) {
        // Gets the layouts only, and is awaited, so the run counts as running until the formatter
        // is done.
        co_await options.formatter(plan.layouts);
    } else if (options.bus) {
        ZTPdfFormatOutcome outcome;
        for (const qint64 id : plan.layouts) {
            const std::shared_ptr<const CorvaneFile> file =
                options.cached ? options.cached(id) : nullptr;
            // The name comes from the cache; a file that is not there is listed by its id.
            outcome.unformatted.append(file ? file->name : QString::number(id));
        }
        options.bus->fire(SimpleErrorEvent{outcome.message(texts), std::nullopt});
    }
    co_return true;
}

} // namespace zt
