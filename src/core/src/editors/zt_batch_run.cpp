#include "core/editors/zt_batch_run.h"

#include "core/edit/zt_record_edit_session.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <qcoro/qcorotimer.h>

namespace zt {

struct ZTBatchRun::Shared
{
    ZTRecordPersister persister;
    QPointer<ZTEventBus> bus;
    std::chrono::milliseconds delay{500};
    QPointer<ZTBatchRun> owner;
    bool busy = false;
    bool cancelled = false;
    int count = 0;
    int total = 0;
    std::function<void()> release;

    void setBusy(bool value)
    {
        busy = value;
        if (owner)
            Q_EMIT owner->busyChanged(value);
    }
    void progress(int done)
    {
        count = done;
        if (owner)
            Q_EMIT owner->progressChanged(count, total);
    }
    template <class Event>
    void fire(Event event) const
    {
        if (bus)
            bus->fire(std::move(event));
    }
};

ZTBatchRun::ZTBatchRun(Options options, QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->persister = std::move(options.persister);
    m_shared->bus = options.bus;
    m_shared->delay = options.delay;
    m_shared->owner = this;
}

ZTBatchRun::~ZTBatchRun()
{
    // A run under way ends at its next record: nothing more is sent for a closed editor.
    m_shared->cancelled = true;
}

std::unique_ptr<IDatabaseObject> ZTBatchRun::changedCopy(const IDatabaseObject &record,
                                                         const ZTBatchField &field,
                                                         const FieldValue &value)
{
    std::unique_ptr<IDatabaseObject> copy = record.cloneObject();
    const FieldValue before = copy->getField(field.name);
    try {
        copy->setField(field.name, value, field.valueType);
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("%1 of record %2 takes no such value: %3")
                                         .arg(field.name)
                                         .arg(record.id.value_or(0))
                                         .arg(QString::fromUtf8(error.what())));
        return nullptr;
    }
    if (sameFieldValue(before, copy->getField(field.name)))
        return nullptr;
    return copy;
}

int ZTBatchRun::changedCount(const QList<ZTBatchItem> &items, const ZTBatchField &field)
{
    int changed = 0;
    for (const ZTBatchItem &item : items) {
        if (item.stored && changedCopy(*item.stored, field, item.value))
            ++changed;
    }
    return changed;
}

bool ZTBatchRun::isBusy() const
{
    return m_shared->busy;
}

int ZTBatchRun::progressCount() const
{
    return m_shared->count;
}

int ZTBatchRun::progressTotal() const
{
    return m_shared->total;
}

void ZTBatchRun::releaseWhenSettled(std::function<void()> release)
{
    if (!release)
        return;
    if (!m_shared->busy) {
        release();
        return;
    }
    // Each release given runs once, in order, when the call under way has settled.
    m_shared->release = [before = std::move(m_shared->release), release = std::move(release)] {
        if (before)
            before();
        release();
    };
}

void ZTBatchRun::cancel()
{
    if (m_shared->busy)
        m_shared->cancelled = true;
}

QCoro::Task<ZTBatchOutcome> ZTBatchRun::validate(QList<ZTBatchItem> items, ZTBatchField field,
                                                 ZTEditLocale locale)
{
    return run(m_shared, std::move(items), std::move(field), std::move(locale), false);
}

QCoro::Task<ZTBatchOutcome> ZTBatchRun::save(QList<ZTBatchItem> items, ZTBatchField field,
                                             SharedText::Language language)
{
    return run(m_shared, std::move(items), std::move(field), {QString(), language}, true);
}

QCoro::Task<ZTBatchOutcome> ZTBatchRun::run(std::shared_ptr<Shared> shared,
                                            QList<ZTBatchItem> items, ZTBatchField field,
                                            ZTEditLocale locale, bool saving)
{
    using Kind = ZTBatchRecordResult::Kind;
    ZTBatchOutcome outcome;
    if (shared->busy)
        co_return outcome;
    const CorvaneText &texts = CorvaneText::of(locale.language);
    // The changed records, by clone: the store's records stay as they are.
    QList<std::pair<std::shared_ptr<const IDatabaseObject>, FieldValue>> changed;
    for (const ZTBatchItem &item : items) {
        if (item.stored && changedCopy(*item.stored, field, item.value))
            changed.append({item.stored, item.value});
    }
    shared->cancelled = false;
    shared->total = outcome.total = int(changed.size());
    shared->setBusy(true);
    shared->progress(0);
    outcome.end = ZTBatchOutcome::End::done;
    std::optional<CallFailure> failure;

    if (!changed.isEmpty() && shared->delay.count() > 0)
        co_await QCoro::sleepFor(shared->delay);
    int findings = 0;
    int done = 0;
    for (const auto &[stored, value] : changed) {
        if (shared->cancelled) {
            outcome.end = ZTBatchOutcome::End::cancelled;
            break;
        }
        const qint64 id = stored->id.value_or(0);
        ZTBatchRecordResult result;
        if (!saving) {
            // A class without validation (cards, histories) takes every value.
            ZTEditOutcome answer;
            answer.kind = ZTEditOutcome::Kind::valid;
            if (shared->persister.validate) {
                // The record's own session: validation sees only the chosen field's definition.
                ZTRecordEditSession session(stored, {.persister = shared->persister});
                session.setShape(
                    [definitionId = field.definitionId](IDatabaseObject &sent, ZTSendStep) {
                        QList<qint64> ids = sent.metadataDefinitionIds.value_or(QList<qint64>());
                        ids.removeIf([definitionId](qint64 each) { return each != definitionId; });
                        sent.metadataDefinitionIds = ids;
                    });
                session.setRules(field.name, {.valueType = field.valueType, .writesEmpty = true});
                session.setValue(field.name, value);
                answer = co_await session.validate(locale);
            }
            if (answer.failure) {
                failure = *answer.failure;
                result.kind = Kind::failed;
            } else {
                result.validation = answer.validation;
                result.kind = result.validation.isValid() ? Kind::valid : Kind::findings;
                findings += result.kind == Kind::findings ? 1 : 0;
            }
        } else {
            // The record as the server holds it now, with only the chosen field written in by
            // its own session, which stores it under the version just read.
            CallResult<ZTRecordPersister::Record> fresh =
                CallResult<ZTRecordPersister::Record>::nothing();
            if (shared->persister.read)
                fresh = co_await shared->persister.read(stored->customerId, id);
            if (fresh.isFailed()) {
                failure = *fresh.failure();
                result.kind = Kind::failed;
            } else if (!fresh || !*fresh || !shared->persister.update) {
                result.kind = Kind::refused;
            } else {
                ZTRecordEditSession session(*fresh, {.persister = shared->persister});
                session.setRules(field.name, {.valueType = field.valueType, .writesEmpty = true});
                session.setValue(field.name, value);
                const ZTEditOutcome stored = co_await session.store();
                if (stored.failure) {
                    failure = *stored.failure;
                    result.kind = Kind::failed;
                } else {
                    result.kind = stored.isSaved() ? Kind::saved : Kind::refused;
                }
                const FieldValue type = session.edited().getField(QStringLiteral("fileType"));
                const QString *typeText = std::get_if<QString>(&type);
                if (result.kind == Kind::saved &&
                    session.edited().klass() == EntityClass::CorvaneFile && typeText &&
                    *typeText == u"penrova")
                    outcome.layoutFileIds.append(id);
            }
            if (result.kind == Kind::saved)
                outcome.savedIds.append(id);
        }
        outcome.results.insert(id, result);
        if (result.kind != Kind::valid && result.kind != Kind::saved)
            outcome.failedIds.append(id);
        shared->progress(++done);
        if (failure) {
            outcome.end = ZTBatchOutcome::End::failed;
            break;
        }
    }

    if (failure && shared->bus)
        ZTErrorHandlingMixin::doReportErrorResult(*shared->bus, *failure);
    if (saving) {
        const QString summary =
            texts.batchSaved(qint64(outcome.savedIds.size()), qint64(outcome.failedIds.size()));
        if (outcome.isClean())
            shared->fire(SimpleOkEvent{summary});
        else
            shared->fire(SimpleErrorEvent{summary, std::nullopt});
    } else if (outcome.isClean()) {
        shared->fire(SimpleOkEvent{texts.batchValidated()});
    } else if (findings > 0) {
        int fields = 0;
        for (const ZTBatchRecordResult &result : std::as_const(outcome.results))
            fields += int(result.validation.report.size());
        shared->fire(SimpleErrorEvent{texts.batchInvalidRecords(qint64(findings)) +
                                          QStringLiteral(": ") +
                                          texts.invalidFieldCount(qint64(fields)),
                                      std::nullopt});
    }
    shared->setBusy(false);
    if (std::function<void()> release = std::exchange(shared->release, {}))
        release();
    co_return outcome;
}

} // namespace zt
