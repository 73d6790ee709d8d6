/*
 * Holds the customer records across all customers, not just those of the signed-in one. Signing in
 * clears the store and streams the full list; after that, entity messages refresh single records
 * through the base store. Impersonation fetches the one customer concerned. The concerns overloads
 * therefore test the class name alone.
 */
#include "core/stores/customers_store.h"

#include "core/models/zt_user_info_model.h"
#include "pkg_core/zt_detach.h"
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
    detach(loadAll(), "loading all customers");
}

QCoro::Task<void> CustomersStore::loadAll()
{
    const OpenStream open = [this] { return m_client.corvaneCustomerPersister.find(); };
    co_await streamInAndNotify(open, QStringLiteral("_EB_EntityCreated(find all)"));
}

void CustomersStore::onUserIsImpersonating(const UserIsImpersonatingEvent &event)
{
    // The customer worked for is added when missing; nothing is removed.
    if (event.userInfoModel)
        detach(fetchById(event.userInfoModel->customerId()), "fetching the impersonated customer");
}

// The first argument, the customer scope, is ignored: the record's own id is enough to find a
// customer.
QCoro::Task<std::optional<CorvaneCustomer>> CustomersStore::callFindById(qint64, qint64 id)
{
    return m_client.corvaneCustomerPersister.findById(id);
}

QString CustomersStore::findByIdText(qint64 id, qint64) const
{
    return QStringLiteral("fetchById(%1)").arg(id);
}

// No customer test: a customer record is about itself.
bool CustomersStore::concerns(const CorvaneEntityCreated &message) const
{
    return message.className == className();
}

bool CustomersStore::concerns(const CorvaneEntityChanged &message) const
{
    return message.className == className();
}

bool CustomersStore::concerns(const CorvaneEntityDeleted &message) const
{
    return message.className == className();
}

// An empty store has no list to add to, so the whole list is loaded, which brings the new customer
// along. With records present, the base store handles the message for that one id.
void CustomersStore::onConcerningCreated(const CorvaneEntityCreated &message)
{
    if (isEmpty())
        detach(loadAll(), "loading all customers");
    else
        ZTRefetchStore::onConcerningCreated(message);
}

QString CustomersStore::refetchText(const CorvaneEntityCreated &message) const
{
    return QStringLiteral("_EB_EntityCreated(%1)").arg(message.id);
}

QString CustomersStore::refetchText(const CorvaneEntityChanged &message) const
{
    return QStringLiteral("_EB_EntityChanged(%1)").arg(message.id);
}

} // namespace zt
