#pragma once

#include "core/stores/refetching_record_store.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

struct CardsStoreOptions
{
    RecordStoreDelays delays{};
};

// The store of CorvaneCard records. It holds every card of the current customer: a new
// customer id while signed in loads them all again.
class CardsStore final : public ZTRefetchingRecordStore<CorvaneCard>
{
public:
    ZT_DECLARE_LOGGER("CardsStore")
    using Options = CardsStoreOptions;

    CardsStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo, Options options = {});

    // Streams every card of the customer, stored silently, then notifies at once.
    QCoro::Task<> fetch();
    QCoro::Task<std::optional<RecordPtr<CorvaneCard>>> fetchById(std::optional<qint64> id,
                                                                 FetchByIdOptions options = {})
    {
        return fetchRecordById(id, options);
    }

protected:
    void onUserInfoModel() override;

private:
    Client &m_client;
};

} // namespace zt
