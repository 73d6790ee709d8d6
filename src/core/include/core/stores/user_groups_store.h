#pragma once

#include "core/stores/zt_refetch_store.h"
#include "pkg_core/zt_detach.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

// The CorvaneUserGroup records of the user-info model's customer: the roles the model tests.
// They are loaded whenever the customer changes.
class UserGroupsStore final : public ZTRefetchStore<CorvaneUserGroup>
{
public:
    ZT_DECLARE_LOGGER("UserGroupsStore")

    UserGroupsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                    RecordStoreDelays delays = {});

    // Streams the customer's groups in silently, then a debounced notification; nothing while
    // the store has no customer.
    QCoro::Task<void> fetch();
    QCoro::Task<RecordPtr<CorvaneUserGroup>> fetchById(std::optional<qint64> id,
                                                       FetchByIdOptions options = {})
    {
        return doFetchById(id, options);
    }
    RecordPtr<CorvaneUserGroup> findByName(const QString &name) const
    {
        return findFirstByName(name);
    }

protected:
    void onNewCustomer() override { detach(fetch(), "fetching the user groups"); }
    QCoro::Task<std::optional<CorvaneUserGroup>> callFindById(qint64 customerId,
                                                              qint64 id) override;
    QString findByIdText(qint64 id, qint64 customerId) const override;
    bool findIdsByParent() const override { return false; }

private:
    Client &m_client;
};

} // namespace zt
