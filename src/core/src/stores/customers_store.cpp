#include "core/stores/customers_store.h"

#include "core/models/zt_user_info_model.h"
#include "protocol/client/client.h"

namespace zt {

CustomersStore::CustomersStore(Client &client, ZTEventBus &bus, RecordStoreDelays delays)
    : ZTRefetchStore(logger(), bus, ServesAllCustomers{}, EntityClass::CorvaneCustomer, delays)
    , m_client(client)
{}

void CustomersStore::onSignedIn()
{
    // The full list replaces what was held; only its end is told.
    doClear(true);
    loadAll();
}

QCoro::Task<void> CustomersStore::loadAll()
{
    QPointer<CustomersStore> self(this);
    const OpenStream open = [this] { return m_client.corvaneCustomerPersister.find(); };
    const bool current = co_await streamIn(open, QStringLiteral("_EB_EntityCreated(find all)"));
    if (self && current)
        notifyListenersDebounced(delays().notifyMs);
}

void CustomersStore::onUserIsImpersonating(const UserIsImpersonatingEvent &event)
{
    // The customer worked for is added when missing; nothing is removed.
    if (event.userInfoModel)
        fetchById(event.userInfoModel->customerId(), {});
}

QCoro::Task<std::optional<RecordPtr<CorvaneCustomer>>>
CustomersStore::fetchById(std::optional<qint64> id, FetchByIdOptions options)
{
    if (!id || *id <= 0)
        co_return std::nullopt;
    if (options.ifNotPresent) {
        if (auto cached = findById(id))
            co_return cached;
    }
    const qint64 customerId = *id;
    const FindOne ask = [this, customerId] {
        return m_client.corvaneCustomerPersister.findById(customerId);
    };
    co_return co_await askAndStore(ask, QStringLiteral("fetchById(%1)").arg(customerId),
                                   {.silent = options.silent});
}

QCoro::Task<void> CustomersStore::refetch(qint64 id, QString description)
{
    const FindOne ask = [this, id] { return m_client.corvaneCustomerPersister.findById(id); };
    co_await askAndStore(ask, std::move(description), {});
}

void CustomersStore::onEntityCreated(const CorvaneEntityCreated &message)
{
    if (message.className != className())
        return;
    traceMessage(message);
    if (isEmpty())
        loadAll();
    else
        refetch(message.id, QStringLiteral("_EB_EntityCreated(%1)").arg(message.id));
}

void CustomersStore::onEntityChanged(const CorvaneEntityChanged &message)
{
    if (message.className != className())
        return;
    traceMessage(message);
    refetch(message.id, QStringLiteral("_EB_EntityChanged(%1)").arg(message.id));
}

void CustomersStore::onEntityDeleted(const CorvaneEntityDeleted &message)
{
    if (message.className != className())
        return;
    traceMessage(message);
    doRemoveById(message.id);
}

} // namespace zt
