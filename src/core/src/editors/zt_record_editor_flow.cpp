#include "core/editors/zt_record_editor_flow.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <qcoro/qcorotimer.h>

#include <stdexcept>

namespace zt {

struct ZTRecordEditorFlow::Shared
{
    ZTRecordPersister persister;
    QPointer<ZTEventBus> bus;
    std::chrono::milliseconds delay{500};
    QPointer<ZTRecordEditorFlow> owner;
    bool busy = false;
    std::function<void()> release;

    template <class Event>
    void fire(Event event) const
    {
        if (bus)
            bus->fire(std::move(event));
    }
    void report(const CallFailure &failure) const
    {
        if (bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, failure);
    }
};

ZTRecordEditorFlow::ZTRecordEditorFlow(Options options, QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->persister = std::move(options.persister);
    m_shared->bus = options.bus;
    m_shared->delay = options.delay;
    m_shared->owner = this;
}

ZTRecordEditorFlow::~ZTRecordEditorFlow() = default;

bool ZTRecordEditorFlow::isBusy() const
{
    return m_shared->busy;
}

void ZTRecordEditorFlow::setBusy(bool busy)
{
    m_shared->busy = busy;
    Q_EMIT busyChanged(busy);
}

QCoro::Task<ZTRecordEditorOutcome>
ZTRecordEditorFlow::validate(std::shared_ptr<const IDatabaseObject> record, Locale locale)
{
    return run(m_shared, std::move(record), std::move(locale), false, {});
}

QCoro::Task<ZTRecordEditorOutcome>
ZTRecordEditorFlow::save(std::shared_ptr<const IDatabaseObject> record, Locale locale,
                         std::function<void(IDatabaseObject &)> beforeStore)
{
    return run(m_shared, std::move(record), std::move(locale), true, std::move(beforeStore));
}

void ZTRecordEditorFlow::releaseWhenSettled(std::function<void()> release)
{
    if (!release)
        return;
    if (m_shared->busy)
        m_shared->release = std::move(release);
    else
        release();
}

QCoro::Task<ZTRecordEditorOutcome>
ZTRecordEditorFlow::run(std::shared_ptr<Shared> shared,
                        std::shared_ptr<const IDatabaseObject> record, Locale locale, bool store,
                        std::function<void(IDatabaseObject &)> before)
{
    using Kind = ZTRecordEditorOutcome::Kind;
    ZTRecordEditorOutcome outcome;
    if (shared->busy || !record || !shared->persister.validate)
        co_return outcome; // ignored
    if (shared->owner)
        shared->owner->setBusy(true);
    else
        shared->busy = true;
    const SharedText::Language language = locale.language;
    const SharedText &texts = SharedText::of(language);
    const auto settle = [&shared, &outcome] {
        shared->busy = false;
        if (shared->owner)
            Q_EMIT shared->owner->busyChanged(false);
        if (std::function<void()> release = std::exchange(shared->release, {}))
            release();
        return outcome;
    };

    if (shared->delay.count() > 0)
        co_await QCoro::sleepFor(shared->delay);
    const CallResult<CorvaneValidationResult> answer =
        co_await shared->persister.validate(record, locale.name);
    if (!answer) {
        outcome.kind = Kind::failed;
        if (const CallFailure *failure = answer.failure())
            shared->report(*failure);
        co_return settle();
    }
    outcome.validation = answer.value();
    const ZTFindingsSummary summary = ZTRecordEditorRules::summariseFindings(outcome.validation);
    if (!summary.isValid()) {
        outcome.kind = Kind::findings;
        shared->fire(SimpleErrorEvent{summary.message(texts), std::nullopt});
        co_return settle();
    }
    if (!store) {
        outcome.kind = Kind::valid;
        shared->fire(SimpleOkEvent{summary.message(texts)});
        co_return settle();
    }

    std::unique_ptr<IDatabaseObject> stored = record->cloneObject();
    if (before)
        before(*stored);
    const std::shared_ptr<const IDatabaseObject> sent(std::move(stored));
    const auto refused = [&] {
        outcome.kind = Kind::refused;
        shared->fire(SimpleErrorEvent{CorvaneText::of(language).recordNotSaved(), std::nullopt});
    };
    if (ZTRecordEditorRules::chooseSave(sent->id) == ZTSaveKind::insert) {
        const CallResult<qint64> inserted = co_await shared->persister.insert(sent);
        if (inserted.isFailed()) {
            outcome.kind = Kind::failed;
            shared->report(*inserted.failure());
        } else if (inserted && inserted.value() > 0) {
            outcome.kind = Kind::saved;
            outcome.savedId = inserted.value();
        } else {
            refused();
        }
    } else {
        const CallResult<bool> updated = co_await shared->persister.update(sent);
        if (updated.isFailed()) {
            outcome.kind = Kind::failed;
            shared->report(*updated.failure());
        } else if (updated && updated.value()) {
            outcome.kind = Kind::saved;
            outcome.savedId = sent->id.value_or(0);
        } else {
            refused();
        }
    }
    co_return settle();
}

} // namespace zt
