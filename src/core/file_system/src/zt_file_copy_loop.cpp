/*
 * Copies or moves a list of files into one target folder, one after another, and counts what
 * became of each. run() builds a CopyRun, all() walks the ids, and one() asks the server whether
 * the name is taken and picks the plain, rename or overwrite path. Those paths copy through
 * copyConfirmed() and, on success, end in removeSource(), which deletes the source only in a move.
 * They share the outcome, the choice kept for later clashes and m_reason, so files must be handled
 * strictly in sequence. Client and store may go away during a wait, which is why alive() is asked
 * again afterwards.
 */
#include "core/file_system/zt_file_copy_loop.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/file_system/zt_rename_rule.h"
#include "core/stores/files_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/enum_names.h"
#include "protocol/client/client.h"
#include "protocol/exceptions/corvane_exception.h"

#include <QCoro/QCoroTimer>

namespace zt {

QString ZTFileCopyOutcome::message(const SharedText &texts) const
{
    QString text = mode == CopyMoveMode::move ? texts.moveSummary(copied, overwritten, renamed)
                                              : texts.copySummary(copied, overwritten, renamed);
    text += QStringLiteral(", ") + texts.skippedFailedSummary(skipped, failed);
    if (mode == CopyMoveMode::move && notRemoved > 0)
        text += QStringLiteral(", ") + texts.notRemovedFromSource(notRemoved);
    // problems holds the failed files and also the sources a move left behind, so more names can
    // be listed than failed counts: one failed file and one source not removed give failed 1 and
    // two names.
    if (!problems.isEmpty()) {
        QStringList named;
        for (const ZTFileCopyProblem &problem : problems)
            named.append(problem.fileName + QStringLiteral(" (") + problem.reason + u')');
        text += QStringLiteral(". ") + texts.copyFailedFiles(named.join(QStringLiteral(", ")));
    }
    return text;
}

namespace {

// One run of the loop: the job, what the user chose for all clashes, and the counts.
class CopyRun final
{
public:
    // m_texts is looked up from m_job.language, so m_job must stay declared before it: members are
    // initialised in the order of their declaration, not of this list.
    CopyRun(ZTFileCopyJob job, ZTFileCopyHooks hooks)
        : m_job(std::move(job))
        , m_hooks(std::move(hooks))
        , m_texts(CorvaneText::of(m_job.language))
    {
        outcome.mode = m_job.mode;
    }

    QCoro::Task<> all();

    // Filled while the run goes on and moved out by run() at the end, so a run that stops early
    // still gives the counts reached so far.
    ZTFileCopyOutcome outcome;

private:
    using Log = ZTFileCopyLoop;

    bool alive() const { return !m_job.client.isNull() && !m_job.files.isNull(); }
    // A hook left empty counts as no request to cancel.
    bool cancelRequested() const { return m_hooks.cancelRequested && m_hooks.cancelRequested(); }
    // False when the run stops here (cancel, or the client went).
    QCoro::Task<bool> one(qint64 id);
    // The paths take their records by value: a coroutine keeps its parameters in its own frame, so
    // they stay valid across every co_await, which a reference to a caller's temporary would not.
    QCoro::Task<> plain(CorvaneFile source);
    QCoro::Task<> rename(CorvaneFile source, std::optional<QString> typed);
    QCoro::Task<> overwrite(CorvaneFile source, CorvaneFile existing);
    // The copy the server made and answered again, in the target folder; none with a reason.
    QCoro::Task<std::optional<CorvaneFile>> copyConfirmed(CorvaneFile source,
                                                          std::optional<QString> name);
    // A free name in the target folder by the rename rule; none, the file failed, otherwise.
    QCoro::Task<std::optional<QString>> freeName(CorvaneFile source);
    QCoro::Task<> removeSource(CorvaneFile source);
    void fail(const QString &name, const QString &reason);
    static QString reasonOf(const CallFailure *failure);

    ZTFileCopyJob m_job;
    ZTFileCopyHooks m_hooks;
    const SharedText &m_texts;
    // Empty until a clash is answered with apply to all; from then on one() takes this choice and
    // asks no more in this run.
    std::optional<ZTClashChoice> m_forAll;
    QString m_reason; // why the last copyConfirmed gave none
};

// The server's own words for its typed errors, else the failure's text form.
QString CopyRun::reasonOf(const CallFailure *failure)
{
    if (!failure)
        return {};
    if (failure->kind == CallFailureKind::serverException && failure->error) {
        try {
            // Rethrowing is how the typed object behind an exception_ptr is reached. Another
            // exception type, or a CorvaneException without a message, falls through to the text
            // form below.
            std::rethrow_exception(failure->error);
        } catch (const CorvaneException &error) {
            if (error.message && !error.message->isEmpty())
                return *error.message;
        } catch (...) {
        }
    }
    return failure->text;
}

// Counts and names one file that did not get through. Callers return right after it, so that a
// file is counted once; a source that stays behind after a good copy is recorded by removeSource()
// instead.
void CopyRun::fail(const QString &name, const QString &reason)
{
    ++outcome.failed;
    outcome.problems.append({name, reason});
    Log::logger().log(Level::INFO, QStringLiteral("%1 failed: %2").arg(name, reason));
}

QCoro::Task<> CopyRun::all()
{
    if (!alive() || m_job.targetFolderId <= 0)
        co_return;
    // The target's files in the store, so that the lists show the copies as they come.
    co_await m_job.files->fetch(m_job.targetFolderId);
    for (qsizetype i = 0; i < m_job.ids.size(); ++i) {
        if (!alive())
            co_return;
        // A cancel takes effect only here, between files. A file once begun is carried through, so
        // a request cannot leave an overwrite stopped halfway.
        if (cancelRequested()) {
            outcome.cancelled = true;
            co_return;
        }
        if (m_hooks.onFile)
            m_hooks.onFile(int(i));
        if (!co_await one(m_job.ids.at(i))) {
            // one() gives false either because the clash question was cancelled or left
            // unanswered, or because the client or the store went. Only the first is a cancel by
            // the user, and alive() tells the two apart.
            outcome.cancelled = alive();
            co_return;
        }
        // The pause falls between files only: three ids give two waits and none after the last. A
        // requested cancel skips it, so the run ends without waiting.
        if (i + 1 < m_job.ids.size() && !cancelRequested())
            co_await QCoro::sleepFor(m_job.gap);
    }
}

// Handles one id and returns whether the loop may go on. A failed file is no reason to stop:
// fail() records it and the result is still true.
QCoro::Task<bool> CopyRun::one(qint64 id)
{
    const RecordPtr<CorvaneFile> cached = m_job.files->findById(id);
    if (!cached) {
        fail(QString::number(id), m_texts.copyFileNotFound(id));
        co_return true;
    }
    const CorvaneFile source = *cached;
    Client *client = m_job.client;
    const qint64 customerId = m_job.customerId;
    const qint64 target = m_job.targetFolderId;
    const QString name = source.name;
    // Three results matter here: a failed call fails the file, nothing means the name is free, and
    // an answered record is the clash, kept for overwrite().
    const auto existing = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, target, name] {
            return client->corvaneFilePersister.findByName(customerId, target, name);
        },
        QStringLiteral("findByName(%1)").arg(target));
    if (!alive())
        co_return false;
    if (existing.isFailed()) {
        fail(name, reasonOf(existing.failure()));
        co_return true;
    }
    if (existing.isNothing()) {
        co_await plain(source);
        co_return alive();
    }
    ZTClashChoice choice = ZTClashChoice::cancel;
    std::optional<QString> typed;
    if (m_forAll) {
        choice = *m_forAll;
    } else {
        std::optional<ZTClashAnswer> answer;
        // Without an ask hook the answer stays empty, and the check below treats that like a
        // cancel, so no file is overwritten unasked.
        if (m_hooks.ask)
            answer = co_await m_hooks.ask(
                ZTClashQuestion{source, m_job.sourceFolderId, target, int(m_job.ids.size())});
        if (!alive() || !answer || answer->choice == ZTClashChoice::cancel)
            co_return false;
        choice = answer->choice;
        // A choice for all leaves the typed name out, since one name cannot serve several files.
        // Such renames, this one included, get their name from freeName().
        if (answer->applyToAll)
            m_forAll = choice;
        else
            typed = answer->targetName;
    }
    switch (choice) {
    case ZTClashChoice::skip:
        // In a move, too, a skipped file keeps its source.
        ++outcome.skipped;
        break;
    case ZTClashChoice::rename:
        co_await rename(source, typed);
        break;
    case ZTClashChoice::overwrite:
        co_await overwrite(source, *existing);
        break;
    case ZTClashChoice::cancel:
        co_return false;
    }
    co_return alive();
}

// Copies on the server, then reads the new id back. When it gives none, m_reason is set only if
// the run is still alive, so callers check alive() first and then pass m_reason to fail(), which
// is not called here.
QCoro::Task<std::optional<CorvaneFile>> CopyRun::copyConfirmed(CorvaneFile source,
                                                               std::optional<QString> name)
{
    Client *client = m_job.client;
    const qint64 customerId = m_job.customerId;
    const qint64 target = m_job.targetFolderId;
    const qint64 sourceId = source.id.value_or(0);
    const auto copied = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, sourceId, target, name] {
            return client->corvaneFilePersister.copy(customerId, sourceId, target, name);
        },
        QStringLiteral("copy(%1)").arg(sourceId));
    if (!alive())
        co_return std::nullopt;
    if (copied.isFailed()) {
        m_reason = reasonOf(copied.failure());
        co_return std::nullopt;
    }
    if (!copied || *copied <= 0) {
        m_reason = m_texts.copyNotConfirmed();
        co_return std::nullopt;
    }
    // The answered id must name a file in the target folder before anything is removed.
    const qint64 copyId = *copied;
    const auto copy = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, copyId] {
            return client->corvaneFilePersister.findById(customerId, copyId);
        },
        QStringLiteral("findById(%1)").arg(copyId));
    if (!alive())
        co_return std::nullopt;
    // With target 12, a record under folder 15 or without a parent is refused. A read that failed
    // ends here as well, and in a move the source then stays.
    if (!copy || copy->parentId != std::optional<qint64>(target)) {
        m_reason = m_texts.copyNotConfirmed();
        co_return std::nullopt;
    }
    co_return *copy;
}

// Calls fail() itself, unlike copyConfirmed(), so callers simply return when they get none;
// another fail() would count the file twice.
QCoro::Task<std::optional<QString>> CopyRun::freeName(CorvaneFile source)
{
    // The rule asks in the source file's own customer.
    const CallResult<QString> free = co_await firstFreeName(
        source.name, existsByNameIn(*m_job.client, source.customerId, m_job.targetFolderId));
    if (!alive())
        co_return std::nullopt;
    if (free.isFailed()) {
        fail(source.name, reasonOf(free.failure()));
        co_return std::nullopt;
    }
    if (!free) {
        fail(source.name, m_texts.noFreeName(source.name));
        co_return std::nullopt;
    }
    co_return *free;
}

QCoro::Task<> CopyRun::plain(CorvaneFile source)
{
    Log::logger().log(Level::FINEST, QStringLiteral("just %1").arg(enumName(m_job.mode)));
    const std::optional<CorvaneFile> copy = co_await copyConfirmed(source, std::nullopt);
    if (!alive())
        co_return;
    if (!copy) {
        fail(source.name, m_reason);
        co_return;
    }
    // Counted before the source is removed: a move whose source stays is still a finished copy and
    // adds to notRemoved as well.
    ++outcome.copied;
    co_await removeSource(source);
}

QCoro::Task<> CopyRun::rename(CorvaneFile source, std::optional<QString> typed)
{
    Log::logger().log(Level::FINEST, QStringLiteral("rename file"));
    std::optional<QString> name;
    // Trimming only tests for a blank name. The name is sent as typed, and one made of spaces
    // counts as not given.
    if (typed && !typed->trimmed().isEmpty())
        name = *typed;
    else
        name = co_await freeName(source);
    if (!name || !alive())
        co_return;
    const std::optional<CorvaneFile> copy = co_await copyConfirmed(source, name);
    if (!alive())
        co_return;
    if (!copy) {
        fail(source.name, m_reason);
        co_return;
    }
    ++outcome.renamed;
    co_await removeSource(source);
}

// Works in a fixed order: copy under a free name, delete the old target, give the copy the
// source's name, then remove the source in a move. The old target has to go before the renaming
// because the copy takes over its name.
QCoro::Task<> CopyRun::overwrite(CorvaneFile source, CorvaneFile existing)
{
    Log::logger().log(Level::FINEST, QStringLiteral("overwrite file"));
    const qint64 oldId = existing.id.value_or(0);
    if (oldId <= 0) { // nothing that could be removed: a plain copy
        co_await plain(source);
        co_return;
    }
    // Copied first under a free name: until the copy is there the old target stays.
    const std::optional<QString> temporary = co_await freeName(source);
    if (!temporary || !alive())
        co_return;
    const std::optional<CorvaneFile> copy = co_await copyConfirmed(source, temporary);
    if (!alive())
        co_return;
    if (!copy) {
        fail(source.name, m_reason);
        co_return;
    }
    Client *client = m_job.client;
    const qint64 customerId = m_job.customerId;
    const auto removed = co_await ZTClientCallMixin::doClientCall(
        [client, customerId, oldId] {
            return client->corvaneFilePersister.deleteById(customerId, oldId);
        },
        QStringLiteral("deleteById(%1)").arg(oldId));
    if (!alive())
        co_return;
    // The deletion was not confirmed, so the copy keeps its temporary name, which the message
    // tells the user, and the source is left alone.
    if (!removed) {
        fail(source.name, m_texts.copyOldTargetKept(*temporary));
        co_return;
    }
    CorvaneFile named = *copy; // with the version the server answered: the update checks it
    named.name = source.name;
    const CallResult<bool> updated = co_await ZTClientCallMixin::doClientCall(
        [client, named] { return client->corvaneFilePersister.update(named, false); },
        QStringLiteral("update(%1)").arg(named.id.value_or(0)));
    if (!alive())
        co_return;
    // A failed call, no answer and an answered false all count as not renamed. The old target is
    // gone by now, so the message gives the name under which the copy can be found.
    if (!updated.valueOr(false)) {
        fail(source.name, m_texts.copyKeptAs(*temporary));
        co_return;
    }
    ++outcome.overwritten;
    co_await removeSource(source);
}

// A source that cannot be removed adds to notRemoved and to problems but not to failed, because
// its copy is already in place and counted.
QCoro::Task<> CopyRun::removeSource(CorvaneFile source)
{
    if (m_job.mode != CopyMoveMode::move)
        co_return;
    Client *client = m_job.client;
    const qint64 customerId = m_job.customerId;
    const qint64 sourceId = source.id.value_or(0);
    QString reason = m_texts.copySourceStays();
    // A record without a usable id is not sent to the server; it goes straight to the not removed
    // count with the general reason.
    if (sourceId > 0) {
        const auto removed = co_await ZTClientCallMixin::doClientCall(
            [client, customerId, sourceId] {
                return client->corvaneFilePersister.deleteById(customerId, sourceId);
            },
            QStringLiteral("deleteById(%1)").arg(sourceId));
        if (removed)
            co_return;
        if (removed.isFailed())
            reason += QStringLiteral(": ") + reasonOf(removed.failure());
    }
    ++outcome.notRemoved;
    outcome.problems.append({source.name, reason});
}

} // namespace

QCoro::Task<ZTFileCopyOutcome> ZTFileCopyLoop::run(ZTFileCopyJob job, ZTFileCopyHooks hooks)
{
    // The run lives in this coroutine's frame, so the job and the hooks stay valid until all() has
    // finished.
    CopyRun run(std::move(job), std::move(hooks));
    co_await run.all();
    co_return std::move(run.outcome);
}

} // namespace zt
