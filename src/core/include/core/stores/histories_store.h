#pragma once

#include "core/stores/zt_refetch_store.h"
#include "protocol/records/entity_records.h"

namespace zt {

class Client;

struct HistoriesStoreOptions
{
    RecordStoreDelays delays{};
};

// The store of CorvaneHistory records, the history entries of other records (their parent).
// It has no load of its own: it holds the entries asked for by id and those that created and
// changed pushes announce. Its ids come ordered by record id unless a sorter is given.
class HistoriesStore final : public ZTRefetchStore<CorvaneHistory>
{
public:
    ZT_DECLARE_LOGGER("HistoriesStore")
    using Options = HistoriesStoreOptions;

    HistoriesStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo, Options options = {});

    QCoro::Task<RecordPtr<CorvaneHistory>> fetchById(std::optional<qint64> id,
                                                     FetchByIdOptions options = {})
    {
        return doFetchById(id, options);
    }

    QList<qint64> findIds(const FindIdsQuery<CorvaneHistory> &query) const override;

protected:
    QCoro::Task<std::optional<CorvaneHistory>> callFindById(qint64 customerId, qint64 id) override;
    QString findByIdText(qint64 id, qint64 customerId) const override;
    // Every answer is kept, and a deleted push is removed as the kit does (no trace of its text).
    bool accepts(const CorvaneHistory &) const override { return true; }
    void onEntityDeleted(const CorvaneEntityDeleted &message) override
    {
        ZTRecordStore::onEntityDeleted(message);
    }

private:
    Client &m_client;
};

} // namespace zt
