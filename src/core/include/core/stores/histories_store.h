#pragma once

#include "core/stores/refetching_record_store.h"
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
class HistoriesStore final : public ZTRefetchingRecordStore<CorvaneHistory>
{
public:
    ZT_DECLARE_LOGGER("HistoriesStore")
    using Options = HistoriesStoreOptions;

    HistoriesStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo, Options options = {});

    QCoro::Task<std::optional<RecordPtr<CorvaneHistory>>> fetchById(std::optional<qint64> id,
                                                                    FetchByIdOptions options = {})
    {
        return fetchRecordById(id, options);
    }

    QList<qint64> findIds(const FindIdsQuery<CorvaneHistory> &query) const override;
};

} // namespace zt
