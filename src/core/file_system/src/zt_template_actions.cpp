/*
 * Runs two actions over the selected files: storing recalculated formula values, and having PDF
 * templates formatted. Both check the selection, work out from cached files what there is to do,
 * and stop with a message if that is nothing. Files are locked before they are sent and released
 * afterwards, on failure too. A file that cannot be handled does not stop the others; the names
 * are gathered and told in one error message at the end.
 */
#include "core/file_system/zt_template_actions.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/type_helper.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace {

QString touchUpValueText(const FieldValue &value)
{
    // A value that has no text form is shown as "null" in the report.
    return ClientTypeHelper::instance().stringify(value).value_or(QStringLiteral("null"));
}

bool sameFieldValue(const FieldValue &a, const FieldValue &b)
{
    // Lists and maps of JSON compare by identity; their text forms compare by content.
    const TypeHelper &helper = ClientTypeHelper::instance();
    // The kind is compared first, so values of different kinds count as different even where their
    // texts are the same.
    return a.index() == b.index() && helper.stringify(a) == helper.stringify(b);
}

struct FormulaChange
{
    QString field;
    FieldValue before;
    FieldValue after;
};

// The formula fields whose values differ between the record and its recalculated copy.
QList<FormulaChange> formulaChanges(const IDatabaseObject &record, const IDatabaseObject &working,
                                    const QStringList &fields)
{
    QList<FormulaChange> changes;
    for (const QString &field : fields) {
        // Both records must have had the same starting values, as only the recalculation may make
        // them differ; the callers pass a fresh clone as the working copy.
        FieldValue before = record.getField(field);
        FieldValue after = working.getField(field);
        if (!sameFieldValue(before, after))
            changes.append({field, std::move(before), std::move(after)});
    }
    return changes;
}

const QString kTemplateFileClass = QStringLiteral("CorvaneFile");

void fireTemplateOk(const ZTLockContext &context, const QString &message)
{
    if (context.bus)
        context.bus->fire(SimpleOkEvent{message});
}

void fireTemplateError(const ZTLockContext &context, const QString &message)
{
    // An empty message means that nothing went wrong, so callers may pass their joined lines
    // without testing them.
    if (context.bus && !message.isEmpty())
        context.bus->fire(SimpleErrorEvent{message, std::nullopt});
}

// Locks one file for the user: true when held; a refusal or a failed call is false, and what a
// failed call may have locked is released.
QCoro::Task<bool> lockTemplateFile(const ZTLockContext &context, qint64 id)
{
    const CallResult<bool> locked = co_await ZTSelectionLock::lockOrRelease(
        ZTSelectionLock::Kind::one, context, kTemplateFileClass, {id});
    // A call without an answer counts as not locked, so callers must release only after true.
    co_return locked.valueOr(false);
}

// Releases exactly those ids, in one call.
QCoro::Task<> releaseTemplateFiles(const ZTLockContext &context, QList<qint64> ids)
{
    // The locks were taken elsewhere, one by one; adopting their ids builds a lock object around
    // them without locking again.
    ZTSelectionLock held = ZTSelectionLock::adopt(context, kTemplateFileClass, std::move(ids));
    co_await held.doUnlockAllEntities();
}

QString cachedName(const ZTCachedFile &cached, qint64 id)
{
    // A file that has left the cache is named by its id, so that it can still be listed in a
    // message.
    const std::shared_ptr<const CorvaneFile> file = cached ? cached(id) : nullptr;
    return file ? file->name : QString::number(id);
}

} // namespace

// Recalculates a clone, as the cached record is shared and must stay as it is. Null tells the
// caller that no formula field would change and there is nothing to store.
std::unique_ptr<IDatabaseObject> ZTFormulaTouchUp::touchedUp(const IDatabaseObject &record,
                                                             const FormulaProvider &provider,
                                                             const QString &rootFolder)
{
    std::unique_ptr<IDatabaseObject> working = record.cloneObject();
    provider.recalculate(rootFolder, *working);
    if (formulaChanges(record, *working, provider.formulaFields(rootFolder)).isEmpty())
        return nullptr;
    return working;
}

// Makes the tab-separated text and the list of ids that run works through. A file "a" of version 3
// whose field "f" goes from x to y gives the row "a, 3, f, x => y", then the row "a, 3, has
// changes".
ZTTouchUpReport ZTFormulaTouchUp::report(const QList<qint64> &selectedFileIds,
                                         const ZTCachedFile &cached,
                                         const FormulaProvider &provider, const QString &rootFolder)
{
    ZTTouchUpReport report;
    // Counts the whole selection. A file that is not cached gets no row and no place in
    // changedIds, yet it is part of this total and so of the unchanged count.
    report.total = selectedFileIds.size();
    QString &text = report.text;
    text = QStringLiteral("Name\tVersion\tField\tValue\n");
    const QStringList fields = provider.formulaFields(rootFolder);
    for (const qint64 id : selectedFileIds) {
        const std::shared_ptr<const CorvaneFile> file = cached ? cached(id) : nullptr;
        if (!file)
            continue;
        const QString prefix = file->name + u'\t' + QString::number(file->version) + u'\t';
        std::unique_ptr<IDatabaseObject> working = file->cloneObject();
        provider.recalculate(rootFolder, *working);
        const QList<FormulaChange> changes = formulaChanges(*file, *working, fields);
        for (const FormulaChange &change : changes) {
            text += prefix + change.field + u'\t' + touchUpValueText(change.before) +
                    QStringLiteral(" => ") + touchUpValueText(change.after) + u'\n';
        }
        if (!changes.isEmpty()) {
            text += prefix + QStringLiteral("has changes\t\n");
            report.changedIds.append(id);
        } else {
            text += prefix + QStringLiteral("no changes\t\n");
        }
    }
    text += QStringLiteral(".\n");
    text += QStringLiteral("total:\t%1\n").arg(report.total);
    text += QStringLiteral("changed:\t%1\n").arg(report.changed());
    text += QStringLiteral("unchanged:\t%1\n").arg(report.total - report.changed());
    return report;
}

QString ZTFormulaTouchUp::questionText(const ZTTouchUpReport &report, const SharedText &texts)
{
    return texts.touchUpQuestion(QString::number(report.changed()), QString::number(report.total));
}

QCoro::Task<ZTTouchUpResult> ZTFormulaTouchUp::run(ZTLockContext context, ZTTouchUpJob job)
{
    ZTTouchUpResult result;
    const SharedText &texts = context.texts();
    if (!ZTSelectionLock::checkSelectionNotEmpty(
            context, fileSystemSelection(FileSystemFocusMode::files, job.selectedFileIds)))
        co_return result;
    if (!job.provider)
        co_return result;
    const ZTTouchUpReport report =
        ZTFormulaTouchUp::report(job.selectedFileIds, job.cached, *job.provider, job.rootFolder);
    // Decided before the question: the user is not asked when no file would change.
    if (report.changedIds.isEmpty()) {
        fireTemplateOk(context, texts.touchUpUpToDate());
        co_return result;
    }
    logger().log(Level::FINEST, report.text);
    result.asked = true;
    // Without a function to ask with, the answer is no, and nothing is stored.
    result.confirmed = job.ask && co_await job.ask(report);
    logger().log(
        Level::FINEST,
        QStringLiteral("YESNO DIALOG RETURNED %1").arg(result.confirmed ? u"yes"_qs : u"no"_qs));
    if (!result.confirmed)
        co_return result;

    // One file after the other: each is locked, stored and released before the next.
    for (const qint64 id : report.changedIds) {
        logger().log(Level::FINEST, QStringLiteral("Recalculate formulas for %1").arg(id));
        // Looked up again, since the cache may have changed while the question was open.
        const std::shared_ptr<const CorvaneFile> cached = job.cached ? job.cached(id) : nullptr;
        if (!cached) {
            result.skipped.append(QString::number(id));
            continue;
        }
        // Kept for the messages, because the file may be gone from the cache after the lock.
        const QString name = cached->name;
        // Nothing is held after a refusal, so this way out needs no release; each path below runs
        // on to the release at the end of the loop.
        if (!co_await lockTemplateFile(context, id)) {
            result.skipped.append(name);
            continue;
        }
        // Recalculated from the copy cached now: the lock may have waited for a newer one.
        const std::shared_ptr<const CorvaneFile> current = job.cached(id);
        std::unique_ptr<IDatabaseObject> working =
            current ? touchedUp(*current, *job.provider, job.rootFolder) : nullptr;
        // Points into working, which has to live until the call below has been answered.
        const auto *file = dynamic_cast<const CorvaneFile *>(working.get());
        if (file && context.client) {
            Client *client = context.client;
            const CallResult<bool> stored = co_await ZTClientCallMixin::doClientCall(
                [client, file] { return client->corvaneFilePersister.update(*file, true); },
                QStringLiteral("touch-up formulas of file %1").arg(id));
            if (stored.isFailed()) {
                if (context.bus)
                    ZTErrorHandlingMixin::doReportErrorResult(*context.bus, *stored.failure());
                result.failed.append(name);
            } else if (!stored.valueOr(false)) {
                // Covers a plain no as well as an answer without a value; neither gives a failure
                // to report, so only the name is kept.
                result.failed.append(name); // changed by someone else meanwhile
            } else {
                ++result.stored;
            }
        } else if (current && !file) {
            // The newer copy already has the values that the formulas give: neither stored nor
            // failed.
            logger().log(Level::FINEST, QStringLiteral("%1 no longer changes").arg(id));
        } else {
            // The file left the cache while the lock was awaited, or there is no client to send it
            // with.
            result.failed.append(name);
        }
        co_await releaseTemplateFiles(context, {id});
    }

    // Told even when the number is 0; what was skipped or failed follows as a separate error
    // message.
    fireTemplateOk(context, texts.touchUpDone(result.stored));
    QStringList lines;
    if (!result.skipped.isEmpty())
        lines.append(texts.touchUpSkipped(result.skipped.join(u", "_qs)));
    if (!result.failed.isEmpty())
        lines.append(texts.touchUpFailed(result.failed.join(u", "_qs)));
    fireTemplateError(context, lines.join(u'\n'));
    co_return result;
}

// Sorts the selection by file type and keeps its order. Files of another type, without a type or
// not cached land in neither list, so a plan can be empty for a selection that is not.
ZTPdfFormatPlan ZTPdfFormatPlan::of(const QList<qint64> &selectedFileIds,
                                    const ZTCachedFile &cached)
{
    ZTPdfFormatPlan plan;
    for (const qint64 id : selectedFileIds) {
        const std::shared_ptr<const CorvaneFile> file = cached ? cached(id) : nullptr;
        if (!file)
            continue;
        const QString type = file->fileType.value_or(QString());
        if (type == u"blocks")
            plan.blocks.append(id);
        else if (type == u"penrova")
            plan.layouts.append(id);
    }
    return plan;
}

// One line for each reason that has names; with no names at all the text is empty and
// fireTemplateError stays silent.
QString ZTPdfFormatOutcome::message(const SharedText &texts) const
{
    QStringList lines;
    const QString separator = QStringLiteral(", ");
    if (!locked.isEmpty())
        lines.append(texts.pdfFormatLocked(locked.join(separator)));
    if (!failed.isEmpty())
        lines.append(texts.pdfFormatFailed(failed.join(separator)));
    if (!unformatted.isEmpty())
        lines.append(texts.pdfFormatUnformatted(unformatted.join(separator)));
    return lines.join(u'\n');
}

namespace {

// Locks each file of the list; the names of those another user holds go to the outcome.
QCoro::Task<QList<qint64>> lockEachTemplate(const ZTLockContext &context,
                                            const ZTCachedFile &cached, const QList<qint64> &ids,
                                            ZTPdfFormatOutcome &outcome)
{
    // Only ids that were really locked are handed back, so the caller can send and release exactly
    // this list.
    QList<qint64> taken;
    for (const qint64 id : ids) {
        if (co_await lockTemplateFile(context, id))
            taken.append(id);
        else
            outcome.locked.append(cachedName(cached, id));
    }
    co_return taken;
}

enum class TemplateEndpoint { blocks, penrova };

// Sends each locked file that is still cached, awaiting each; true when one was answered.
QCoro::Task<bool> sendTemplates(const ZTLockContext &context, const ZTCachedFile &cached,
                                const QList<qint64> &ids, TemplateEndpoint endpoint,
                                ZTPdfFormatOutcome &outcome)
{
    bool answered = false;
    for (const qint64 id : ids) {
        const std::shared_ptr<const CorvaneFile> file = cached ? cached(id) : nullptr;
        // Gone from the cache since it was locked: there is no record to send. Its id is still in
        // the caller's list and is released with the rest.
        if (!file)
            continue;
        Client *client = context.client;
        if (!client) {
            outcome.failed.append(file->name);
            continue;
        }
        const CallResult<void> sent = co_await ZTClientCallMixin::doClientCall(
            [client, file, endpoint] {
                return endpoint == TemplateEndpoint::blocks
                           ? client->corvanePdflibBlocks.update(*file)
                           : client->corvanePenrova.update(*file);
            },
            QStringLiteral("format template file %1").arg(id));
        if (sent.isFailed())
            outcome.failed.append(file->name);
        else
            answered = true;
    }
    co_return answered;
}

} // namespace

QCoro::Task<ZTPdfFormatOutcome> ZTPdfFormat::run(ZTLockContext context, ZTPdfFormatJob job)
{
    ZTPdfFormatOutcome outcome;
    const SharedText &texts = context.texts();
    if (!ZTSelectionLock::checkSelectionNotEmpty(
            context, fileSystemSelection(FileSystemFocusMode::files, job.selectedFileIds)))
        co_return outcome;
    const ZTPdfFormatPlan plan = ZTPdfFormatPlan::of(job.selectedFileIds, job.cached);
    if (plan.isEmpty()) {
        fireTemplateOk(context, texts.pdfFormatNothing());
        co_return outcome;
    }
    const auto showSnackbar = [&job, &texts] {
        if (job.snackbar)
            job.snackbar(texts.pdfFormatRebuilding());
    };

    // The blocks are locked, sent and released as a group before the layouts begin, so their locks
    // are not held while the layouts are worked on.
    if (!plan.blocks.isEmpty()) {
        const QList<qint64> taken =
            co_await lockEachTemplate(context, job.cached, plan.blocks, outcome);
        const bool answered =
            co_await sendTemplates(context, job.cached, taken, TemplateEndpoint::blocks, outcome);
        // Releases the whole list, whatever became of the single calls.
        co_await releaseTemplateFiles(context, taken);
        if (answered)
            showSnackbar();
    }

    if (!plan.layouts.isEmpty()) {
        // Stays 0 when there is no client or the count fails; the choice below then goes by the
        // flag and a count of 0.
        qint64 consumers = 0;
        if (Client *client = context.client) {
            const CallResult<qint64> count = co_await ZTClientCallMixin::doClientCall(
                [client] {
                    return client->corvaneRabbitMq.getConsumerCount(
                        QStringLiteral("penrovaGenerator"));
                },
                QStringLiteral("Get consumer count for Penrova Generator queue"));
            consumers = count.valueOr(0);
        }
        if (ZTPdfFormatPlan::layoutsOnServer(job.generatorFlag, consumers)) {
            // Locked only after the way has been chosen: where nobody can format the layouts, no
            // lock is taken for them.
            const QList<qint64> taken =
                co_await lockEachTemplate(context, job.cached, plan.layouts, outcome);
            const bool answered = co_await sendTemplates(context, job.cached, taken,
                                                         TemplateEndpoint::penrova, outcome);
            co_await releaseTemplateFiles(context, taken);
            if (answered)
                showSnackbar();
        } else if (job.formatter) {
            // The formatter stores what it formats: it gets the layouts held for it.
            const QList<qint64> taken =
                co_await lockEachTemplate(context, job.cached, plan.layouts, outcome);
            // Awaited before the release, so that the files stay held while the formatter stores
            // them.
            co_await job.formatter(taken);
            co_await releaseTemplateFiles(context, taken);
        } else {
            // Neither the server nor a formatter takes the layouts, so each is named in the
            // closing message.
            for (const qint64 id : plan.layouts)
                outcome.unformatted.append(cachedName(job.cached, id));
        }
    }
    fireTemplateError(context, outcome.message(texts));
    co_return outcome;
}

} // namespace zt
