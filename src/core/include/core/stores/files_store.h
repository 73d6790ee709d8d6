#pragma once

#include "core/stores/zt_record_store.h"
#include "pkg_core/zt_microtask.h"
#include "protocol/records/entity_records.h"

#include <QElapsedTimer>
#include <QSet>

#include <qcoro/qcorotask.h>

namespace zt {

class Client;

// The one server read of a single file; by default the client's file persister. A
// benchmark answers it in process; it still runs through doClientCall.
using FindByIdCall =
    std::function<QCoro::Task<std::optional<CorvaneFile>>(qint64 customerId, qint64 id)>;

struct FilesStoreOptions
{
    RecordStoreDelays delays{};
    FindByIdCall findById{};
    // How many chunks of a fetch are asked for before the first answer ends: the streams share
    // one connection, so a chunk in flight hides the round trip of the next one.
    int chunksInFlight = 4;
    // While a folder streams in, listeners hear at once when its first chunk is stored, then at
    // most once in this time, and when the fetch ends. A list takes only the records added since
    // (merging them costs about as much as they are many), so a shorter time keeps each turn
    // small and the footer counting up.
    int progressMs = 250;
};

struct FilesFetchOptions
{
    // (chunk index from 0, chunk count), before each chunk is asked for.
    std::function<void(int, int)> onFetchProgress{};
    // Completed once the first chunk is stored, or when the fetch ends without one (nothing was
    // missing, the fetch was stopped or overtaken, the store went).
    ZTCompletion firstChunk{};
    // Asked before each chunk; false stops the fetch, what it stored stays.
    std::function<bool()> wanted{};
};

struct FilesFetchByIdOptions
{
    bool ifNotPresent = true;
    bool silent = true;
};

// The store of CorvaneFile records, the files of the folder tree. It loads a folder's files on
// request (ids first, then only the missing records, streamed in chunks), one file by id, and
// keeps them current from the created, changed and deleted pushes of the folders it loaded.
class FilesStore final : public ZTRecordStore<CorvaneFile>
{
public:
    ZT_DECLARE_LOGGER("FilesStore")

    // Loading always asks for the ids first; kept for start-up's list of feature flags.
    static constexpr bool featureFilesStoreUseStreamingFetch = false;
    static constexpr qsizetype kFetchChunkSize = 50;
    static constexpr QStringView kJokerName = u"*";

    using Options = FilesStoreOptions;
    using FetchOptions = FilesFetchOptions;
    using FetchByIdOptions = FilesFetchByIdOptions;

    FilesStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
               std::optional<qint64> fixedCustomerId = std::nullopt, Options options = {});

    // The folder's files in the server's order; the missing ones are streamed in chunks of 50,
    // several at once (Options::chunksInFlight), and stored without a notification per record
    // (change listeners yes): listeners hear once the first chunk is stored, then at most every
    // Options::progressMs, and at the end. A failed chunk keeps what it streamed; the others go
    // on.
    QCoro::Task<QList<RecordPtr<CorvaneFile>>> fetch(std::optional<qint64> parentId,
                                                     FetchOptions options = {});
    // The two halves of fetch, for a caller that must see the id query's failure before the
    // records stream in: the folder's ids in the server's order (the folder counts as loaded
    // from here on, for pushes), then the missing records of those ids.
    QCoro::Task<CallResult<QList<qint64>>> findIdsByParentId(qint64 parentId);
    QCoro::Task<QList<RecordPtr<CorvaneFile>>> fetchListed(QList<qint64> ids,
                                                           FetchOptions options = {});

    // The file the server answered (or the cached one when ifNotPresent), or none.
    QCoro::Task<RecordPtr<CorvaneFile>> fetchById(std::optional<qint64> id,
                                                  FetchByIdOptions options = {});

    // The joker file ("*") of the folder; for a value that is no record id, the first joker
    // file of any folder.
    RecordPtr<CorvaneFile> findByName(std::optional<qint64> parentId) const;
    // The nearest joker file from the folder upwards, walking the folders' cached parents.
    RecordPtr<CorvaneFile> findJokerFile(const IRecordProvider<CorvaneFolder> &folders,
                                         std::optional<qint64> parentId) const;

    const QSet<qint64> &fetchedParentIds() const { return m_fetchedParentIds; }

protected:
    void onEntityCreated(const CorvaneEntityCreated &message) override;
    void onEntityChanged(const CorvaneEntityChanged &message) override;
    void onCleared() override;

private:
    // Whether a created or changed push is about this store's class, customer and a loaded
    // folder (or no folder).
    template <class M>
    bool concernsLoaded(const M &message) const;
    // Asks the server for one file and stores the answer, unless an answer of a later request
    // for the same id has been stored meanwhile.
    QCoro::Task<RecordPtr<CorvaneFile>> askFindById(qint64 customerId, qint64 id,
                                                    UpdateFlags flags);
    // askFindById for a push, left to run on.
    void refetch(qint64 customerId, qint64 id);
    struct FetchJob;
    struct ChunkStream;
    // Streams chunk after chunk of the job until none is left or the job is stopped.
    static QCoro::Task<> fetchChunks(std::shared_ptr<FetchJob> job);
    // Asks for the job's next chunk, unless the job is over; none when nothing is left.
    static std::unique_ptr<ChunkStream> startChunk(const std::shared_ptr<FetchJob> &job);

    // A chunk of a fetch was stored: listeners hear at once for the first, then throttled.
    void noteChunkStored(bool first);

    Client &m_client;
    FindByIdCall m_findById;
    int m_chunksInFlight = 1;
    int m_progressMs = 1000;
    QElapsedTimer m_sinceProgress;
    QSet<qint64> m_fetchedParentIds;
    // Per id with requests under way: the number of the latest request and of the latest one
    // whose answer was stored.
    struct Requests
    {
        quint64 issued = 0;
        quint64 applied = 0;
        int pending = 0;
    };
    QHash<qint64, Requests> m_requests;
    quint64 m_requestCounter = 0;
};

} // namespace zt
