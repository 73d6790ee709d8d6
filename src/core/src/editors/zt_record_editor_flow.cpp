#include "core/editors/zt_record_editor_flow.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"

#include <QLocale>

#include <qcoro/qcorotimer.h>

#include <stdexcept>

namespace zt {

namespace {

using Record = ZTRecordPersister::Record;

// The calls take the record of its own class; a record of another class is a caller's fault
// and fails the call rather than being sent.
template <class R, class Group>
QCoro::Task<CallResult<CorvaneValidationResult>> validateAs(QPointer<Client> client, Group group,
                                                            Record record, QString locale)
{
    const R *typed = dynamic_cast<const R *>(record.get());
    if (!client || !typed)
        co_return failedWithoutClient<CorvaneValidationResult>();
    const R sent = *typed;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return ((*client).*group).validate(sent, locale); },
        QStringLiteral("validating ") + sent.className());
}

template <class R, class Group>
QCoro::Task<CallResult<qint64>> insertAs(QPointer<Client> client, Group group, Record record)
{
    const R *typed = dynamic_cast<const R *>(record.get());
    if (!client || !typed)
        co_return failedWithoutClient<qint64>();
    const R sent = *typed;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return ((*client).*group).insert(sent); },
        QStringLiteral("inserting ") + sent.className());
}

template <class R, class Group, class... Extra>
QCoro::Task<CallResult<bool>> updateAs(QPointer<Client> client, Group group, Record record,
                                       Extra... extra)
{
    const R *typed = dynamic_cast<const R *>(record.get());
    if (!client || !typed)
        co_return failedWithoutClient<bool>();
    const R sent = *typed;
    co_return co_await ZTClientCallMixin::doClientCall(
        [&] { return ((*client).*group).update(sent, extra...); },
        QStringLiteral("updating ") + sent.className());
}

template <class R, class Group>
QCoro::Task<CallResult<Record>> readAs(QPointer<Client> client, Group group, qint64 customerId,
                                       qint64 id)
{
    if (!client)
        co_return failedWithoutClient<Record>();
    CallResult<std::optional<R>> answer = co_await ZTClientCallMixin::doClientCall(
        [&] {
            // Customers are read by their id alone.
            if constexpr (requires { ((*client).*group).findById(customerId, id); })
                return ((*client).*group).findById(customerId, id);
            else
                return ((*client).*group).findById(id);
        },
        QStringLiteral("reading ") + R::empty().className() + u' ' + QString::number(id));
    if (const CallFailure *failure = answer.failure())
        co_return CallResult<Record>::failed(*failure);
    if (!answer)
        co_return CallResult<Record>::nothing();
    co_return CallResult<Record>::answered(std::make_shared<const R>(std::move(answer).value()));
}

template <class R, class Group, class... Extra>
ZTRecordPersister persisterOf(QPointer<Client> client, Group group, bool validates, Extra... extra)
{
    ZTRecordPersister persister;
    if constexpr (requires(const R &r) { ((*client).*group).validate(r, QString()); }) {
        if (validates) {
            persister.validate = [client, group](Record record, QString locale) {
                return validateAs<R>(client, group, std::move(record), std::move(locale));
            };
        }
    }
    if constexpr (requires(const R &r) { ((*client).*group).insert(r); }) {
        persister.insert = [client, group](Record record) {
            return insertAs<R>(client, group, std::move(record));
        };
    }
    persister.update = [client, group, extra...](Record record) {
        return updateAs<R>(client, group, std::move(record), extra...);
    };
    persister.read = [client, group](qint64 customerId, qint64 id) {
        return readAs<R>(client, group, customerId, id);
    };
    return persister;
}

} // namespace

ZTRecordPersister ZTRecordPersister::of(EntityClass entityClass, QPointer<Client> client)
{
    switch (entityClass) {
    case EntityClass::CorvaneUser:
        return persisterOf<CorvaneUser>(client, &Client::corvaneUserPersister, true);
    case EntityClass::CorvaneUserGroup:
        return persisterOf<CorvaneUserGroup>(client, &Client::corvaneUserGroupPersister, true);
    case EntityClass::CorvaneUserSetting:
        return persisterOf<CorvaneUserSetting>(client, &Client::corvaneUserSettingPersister, true);
    case EntityClass::CorvaneCustomer:
        return persisterOf<CorvaneCustomer>(client, &Client::corvaneCustomerPersister, true);
    case EntityClass::CorvaneFolder:
        return persisterOf<CorvaneFolder>(client, &Client::corvaneFolderPersister, true);
    case EntityClass::CorvaneFile:
        return persisterOf<CorvaneFile>(client, &Client::corvaneFilePersister, true, false);
    case EntityClass::CorvaneImportDefinition:
        return persisterOf<CorvaneImportDefinition>(
            client, &Client::corvaneImportDefinitionPersister, true);
    case EntityClass::CorvaneMetadataDefinition:
        return persisterOf<CorvaneMetadataDefinition>(
            client, &Client::corvaneMetadataDefinitionPersister, true);
    case EntityClass::CorvaneCard:
        return persisterOf<CorvaneCard>(client, &Client::corvaneCardPersister, false);
    case EntityClass::CorvaneHistory:
        return persisterOf<CorvaneHistory>(client, &Client::corvaneHistoryPersister, false);
    default:
        return {};
    }
}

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

ZTRecordEditorFlow::Locale ZTRecordEditorFlow::Locale::current()
{
    return {QLocale().name(), SharedText::current().language()};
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
