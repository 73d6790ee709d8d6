#include "core/editors/zt_connector_run.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace zt_connector_run {

using Fresh = ZTConnectorPersister::Fresh;

template <class R, class Group>
QCoro::Task<CallResult<Fresh>> reloadAs(QPointer<Client> client, Group group, qint64 customerId,
                                        qint64 id)
{
    if (!client)
        co_return failedWithoutClient<Fresh>();
    CallResult<std::optional<R>> answer = co_await ZTClientCallMixin::doClientCall(
        [&] {
            if constexpr (std::is_same_v<R, CorvaneCustomer>)
                return ((*client).*group).findById(id);
            else
                return ((*client).*group).findById(customerId, id);
        },
        QStringLiteral("reloading a record to connect"));
    if (answer.isFailed())
        co_return CallResult<Fresh>::failed(*answer.failure());
    if (!answer)
        co_return CallResult<Fresh>::nothing();
    co_return CallResult<Fresh>::answered(Fresh(std::make_shared<R>(std::move(answer).value())));
}

template <class R, class Group>
QCoro::Task<CallResult<bool>> updateAs(QPointer<Client> client, Group group, Fresh record,
                                       bool withThumbnails)
{
    const R *typed = dynamic_cast<const R *>(record.get());
    if (!client || !typed)
        co_return failedWithoutClient<bool>();
    const R sent = *typed;
    if constexpr (std::is_same_v<R, CorvaneFile>) {
        co_return co_await ZTClientCallMixin::doClientCall(
            [&] { return ((*client).*group).update(sent, withThumbnails); },
            QStringLiteral("updating CorvaneFile"));
    } else {
        co_return co_await ZTClientCallMixin::doClientCall(
            [&] { return ((*client).*group).update(sent); },
            QStringLiteral("updating ") + sent.className());
    }
}

template <class R, class Group>
ZTConnectorPersister persisterOf(QPointer<Client> client, Group group)
{
    ZTConnectorPersister persister;
    persister.reload = [client, group](qint64 customerId, qint64 id) {
        return reloadAs<R>(client, group, customerId, id);
    };
    persister.update = [client, group](Fresh record, bool withThumbnails) {
        return updateAs<R>(client, group, std::move(record), withThumbnails);
    };
    return persister;
}

} // namespace zt_connector_run

ZTConnectorPersister ZTConnectorPersister::of(EntityClass entityClass, QPointer<Client> client)
{
    switch (entityClass) {
    case EntityClass::CorvaneCard:
        return zt_connector_run::persisterOf<CorvaneCard>(client, &Client::corvaneCardPersister);
    case EntityClass::CorvaneCustomer:
        return zt_connector_run::persisterOf<CorvaneCustomer>(client,
                                                              &Client::corvaneCustomerPersister);
    case EntityClass::CorvaneFile:
        return zt_connector_run::persisterOf<CorvaneFile>(client, &Client::corvaneFilePersister);
    case EntityClass::CorvaneFolder:
        return zt_connector_run::persisterOf<CorvaneFolder>(client,
                                                            &Client::corvaneFolderPersister);
    case EntityClass::CorvaneHistory:
        return zt_connector_run::persisterOf<CorvaneHistory>(client,
                                                             &Client::corvaneHistoryPersister);
    case EntityClass::CorvaneImportDefinition:
        return zt_connector_run::persisterOf<CorvaneImportDefinition>(
            client, &Client::corvaneImportDefinitionPersister);
    case EntityClass::CorvaneMetadataDefinition:
        return zt_connector_run::persisterOf<CorvaneMetadataDefinition>(
            client, &Client::corvaneMetadataDefinitionPersister);
    case EntityClass::CorvaneUser:
        return zt_connector_run::persisterOf<CorvaneUser>(client, &Client::corvaneUserPersister);
    case EntityClass::CorvaneUserGroup:
        return zt_connector_run::persisterOf<CorvaneUserGroup>(client,
                                                               &Client::corvaneUserGroupPersister);
    case EntityClass::CorvaneUserSetting:
        return zt_connector_run::persisterOf<CorvaneUserSetting>(
            client, &Client::corvaneUserSettingPersister);
    default:
        return {};
    }
}

struct ZTConnectorRun::Shared : ZTRunProgress<ZTConnectorRun>
{
    Options options;
    bool cancelled = false;

    void notSaved() const
    {
        if (options.bus)
            options.bus->fire(
                SimpleErrorEvent{CorvaneText::current().recordNotSaved(), std::nullopt});
    }
    void report(const CallFailure &failure) const
    {
        if (options.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*options.bus, failure);
    }
};

ZTConnectorRun::ZTConnectorRun(Options options, QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->options = std::move(options);
    m_shared->owner = this;
}

ZTConnectorRun::~ZTConnectorRun()
{
    m_shared->cancelled = true;
}

bool ZTConnectorRun::isRunning() const
{
    return m_shared->running;
}

int ZTConnectorRun::done() const
{
    return m_shared->done;
}

int ZTConnectorRun::total() const
{
    return m_shared->total;
}

void ZTConnectorRun::cancel()
{
    ZTTracerMixin::trace(logger());
    m_shared->cancelled = true;
}

void ZTConnectorRun::releaseWhenSettled(std::function<void()> release)
{
    m_shared->releaseWhenSettled(std::move(release));
}

QCoro::Task<ZTConnectorSummary> ZTConnectorRun::run(QList<qint64> ids)
{
    return runOver(m_shared, std::move(ids));
}

QCoro::Task<ZTConnectorSummary> ZTConnectorRun::runOver(std::shared_ptr<Shared> shared,
                                                        QList<qint64> ids)
{
    ZTConnectorSummary summary;
    if (shared->running)
        co_return summary;
    shared->cancelled = false;
    shared->done = 0;
    shared->total = int(ids.size());
    summary.total = shared->total;
    shared->setRunning(true);
    shared->progress();
    for (const qint64 id : ids) {
        if (shared->cancelled || !shared->owner) {
            summary.cancelled = true;
            break;
        }
        ++shared->done;
        shared->progress();
        const ZTConnectorOutcome outcome = co_await one(shared, id);
        summary.outcomes.insert(id, outcome);
        countOutcome(summary, outcome);
    }
    shared->settle();
    co_return summary;
}

QCoro::Task<ZTConnectorOutcome> ZTConnectorRun::one(std::shared_ptr<Shared> shared, qint64 id)
{
    const Options &options = shared->options;
    const std::shared_ptr<const IDatabaseObject> stored =
        options.lookup ? options.lookup(id) : nullptr;
    const ZTConnectorPersister persister =
        !stored               ? ZTConnectorPersister{}
        : options.persisterOf ? options.persisterOf(stored->klass())
                              : ZTConnectorPersister::of(stored->klass(), options.client);
    if (!stored || !persister.isValid()) {
        logger().log(Level::WARNING,
                     QStringLiteral("no record to connect: ") + QString::number(id));
        shared->notSaved();
        co_return ZTConnectorOutcome::failed;
    }
    const CallResult<ZTConnectorPersister::Fresh> fresh =
        co_await persister.reload(stored->customerId, id);
    if (fresh.isFailed()) {
        shared->report(*fresh.failure());
        co_return ZTConnectorOutcome::failed;
    }
    if (!fresh || !fresh.value()) {
        shared->notSaved();
        co_return ZTConnectorOutcome::failed;
    }
    ZTConnectorPersister::Fresh record = fresh.value();
    const ZTConnectorIdList member = ZTConnectorRules::member(options.column);
    const std::optional<QList<qint64>> changed =
        options.change ? options.change((*record).*member) : std::nullopt;
    if (!changed)
        co_return ZTConnectorOutcome::unchanged;
    (*record).*member = *changed;
    const CallResult<bool> updated =
        co_await persister.update(record, options.withThumbnailsAndPreviews);
    if (updated.isFailed()) {
        shared->report(*updated.failure());
        co_return ZTConnectorOutcome::failed;
    }
    if (!updated || !updated.value()) {
        shared->notSaved();
        co_return ZTConnectorOutcome::failed;
    }
    co_return ZTConnectorOutcome::changed;
}

} // namespace zt
