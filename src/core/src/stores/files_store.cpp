#include "core/stores/files_store.h"

#include "pkg_core/zt_detach.h"
#include "protocol/client/client.h"

#include <memory>
#include <optional>

namespace zt {

FilesStore::FilesStore(Client &client, ZTEventBus &bus, IStoreUserInfo &userInfo,
                       std::optional<qint64> fixedCustomerId, Options options)
    : ZTRecordStore(logger(), bus, userInfo, EntityClass::CorvaneFile, fixedCustomerId,
                    options.delays)
    , m_client(client)
    , m_findById(std::move(options.findById))
    , m_chunksInFlight(std::max(1, options.chunksInFlight))
    , m_progressMs(options.progressMs)
{
    if (!m_findById) {
        m_findById = [this](qint64 customerId, qint64 id) {
            return m_client.corvaneFilePersister.findById(customerId, id);
        };
    }
}

// One fetch's chunks, shared by the coroutines that stream them. The stream callables capture
// plain pointers into it: inside a coroutine, this compiler destroys a closure with owning
// captures twice when it is a temporary of a co_await expression, so the owning reference
// lives in each coroutine's frame instead.
struct FilesStore::FetchJob
{
    QPointer<FilesStore> store;
    Client *client = nullptr;
    quint64 generation = 0;
    qint64 customerId = 0;
    // The folder's ids in the server's order; those before the cursor are taken into chunks
    // or were held already.
    QList<qint64> ids;
    qsizetype cursor = 0;
    int next = 0; // the chunk to ask for next, in order of start
    bool stopped = false;
    bool stored = false; // a chunk has been stored
    std::function<void(int, int)> onFetchProgress;
    std::function<bool()> wanted;
    ZTCompletion firstChunk;

    bool current() const { return store && generation == store->generation(); }
    // The next chunk: the next ids the store does not hold. They are looked for as each chunk
    // is asked for, so a large folder's first chunk leaves before the rest are looked at.
    QList<qint64> take()
    {
        QList<qint64> part;
        for (; cursor < ids.size() && part.size() < kFetchChunkSize; ++cursor) {
            if (!store->holds(ids[cursor]))
                part.append(ids[cursor]);
        }
        return part;
    }
    // The chunks of the fetch: exact while none of the ids left to look at is held.
    int chunks() const
    {
        return next + int((ids.size() - cursor + kFetchChunkSize - 1) / kFetchChunkSize);
    }
    // However the job ends, whoever waits for its first chunk goes on.
    ~FetchJob() { firstChunk.complete(); }
};

QCoro::Task<QList<RecordPtr<CorvaneFile>>> FilesStore::fetch(std::optional<qint64> parentId,
                                                             FetchOptions options)
{
    if (!parentId || *parentId <= 0) {
        options.firstChunk.complete();
        co_return QList<RecordPtr<CorvaneFile>>();
    }
    ZTCompletion firstChunk = options.firstChunk;
    QPointer<FilesStore> self(this);
    const CallResult<QList<qint64>> listed = co_await findIdsByParentId(*parentId);
    if (!self) {
        firstChunk.complete();
        co_return QList<RecordPtr<CorvaneFile>>();
    }
    co_return co_await fetchListed(listed.valueOr({}), std::move(options));
}

QCoro::Task<CallResult<QList<qint64>>> FilesStore::findIdsByParentId(qint64 parentId)
{
    const qint64 customerId = effectiveCustomerId();
    m_fetchedParentIds.insert(parentId);
    co_return co_await doClientCall(
        [this, customerId, parentId] {
            return m_client.corvaneFilePersister.findIdsByParentId(customerId, parentId);
        },
        QStringLiteral("findIdsByParentId"));
}

QCoro::Task<QList<RecordPtr<CorvaneFile>>> FilesStore::fetchListed(QList<qint64> ids,
                                                                   FetchOptions options)
{
    QPointer<FilesStore> self(this);
    const quint64 generation = this->generation();
    auto job = std::make_shared<FetchJob>();
    job->store = self;
    job->client = &m_client;
    job->generation = generation;
    job->customerId = effectiveCustomerId();
    job->firstChunk = std::move(options.firstChunk);
    job->ids = ids;
    job->onFetchProgress = std::move(options.onFetchProgress);
    job->wanted = std::move(options.wanted);
    // The first chunk streams alone: it shows the first rows, and the others' records would
    // come between its own. Then each runner takes the next chunk as soon as its own has
    // ended, so up to chunksInFlight streams are open at any time; a runner starts its first
    // chunk before the next runner is made, which keeps the chunks in order of start.
    std::vector<QCoro::Task<>> runners;
    const int lanes = std::min(m_chunksInFlight, job->chunks());
    runners.reserve(std::size_t(std::max(lanes, 0)));
    if (lanes > 0)
        runners.push_back(fetchChunks(job));
    if (job->next == 0)
        job->firstChunk.complete();
    if (lanes > 1) {
        co_await job->firstChunk;
        for (int lane = 1; lane < lanes; ++lane)
            runners.push_back(fetchChunks(job));
    }
    for (const QCoro::Task<> &runner : runners)
        co_await runner;
    job->firstChunk.complete();
    if (!self || generation != this->generation())
        co_return QList<RecordPtr<CorvaneFile>>();
    if (job->stored)
        notifyListeners();
    co_return findCached(ids);
}

void FilesStore::noteChunkStored(bool first)
{
    if (first || !m_sinceProgress.isValid() || m_sinceProgress.elapsed() >= m_progressMs) {
        m_sinceProgress.start();
        notifyListeners();
    }
}

// One chunk's stream under way and the records it has brought so far.
struct FilesStore::ChunkStream
{
    int chunk = 0;
    QList<qint64> ids;
    std::vector<RecordPtr<CorvaneFile>> received;
    std::optional<QCoro::Task<CallResult<void>>> streaming;
};

std::unique_ptr<FilesStore::ChunkStream>
FilesStore::startChunk(const std::shared_ptr<FetchJob> &job)
{
    if (job->stopped)
        return nullptr;
    if (!job->current() || (job->wanted && !job->wanted())) {
        job->stopped = true;
        return nullptr;
    }
    QList<qint64> part = job->take();
    if (part.isEmpty())
        return nullptr;
    auto stream = std::make_unique<ChunkStream>();
    stream->chunk = job->next++;
    stream->ids = std::move(part);
    if (job->onFetchProgress)
        job->onFetchProgress(stream->chunk, job->chunks());
    // The chunk is stored in one turn once it has streamed: each stored record tells the
    // change listeners, which is cheaper for a chunk at once than spread over the turns in
    // which its items arrive.
    stream->received.reserve(std::size_t(stream->ids.size()));
    const QList<qint64> *chunkIds = &stream->ids;
    const FetchJob *shared = job.get();
    auto *into = &stream->received;
    // A failed chunk keeps what it streamed before the failure and the fetch goes on.
    stream->streaming.emplace(doClientStream(
        [shared, chunkIds] {
            return shared->client->corvaneFilePersister.findByIds(shared->customerId, *chunkIds);
        },
        QStringLiteral("findByIds"),
        // Each record is kept in the object the stream delivered it in: no copy.
        [into](RecordPtr<CorvaneFile> file) { into->push_back(std::move(file)); }));
    return stream;
}

QCoro::Task<> FilesStore::fetchChunks(std::shared_ptr<FetchJob> job)
{
    std::unique_ptr<ChunkStream> stream = startChunk(job);
    while (stream) {
        co_await *stream->streaming;
        if (!job->current()) {
            job->stopped = true;
            break;
        }
        // The next chunk is asked for before this one is stored, so that the server sends it
        // while the store works; the first chunk is stored first, as it shows the first rows.
        const int chunk = stream->chunk;
        std::unique_ptr<ChunkStream> next = chunk == 0 ? nullptr : startChunk(job);
        if (!stream->received.empty()) {
            std::vector<RecordPtr<CorvaneFile>> &received = stream->received;
            const qint64 parent = storeParentKey(received.front()->parentId);
            for (RecordPtr<CorvaneFile> &file : received)
                job->store->doUpdate(std::move(file), {.silent = true});
            // Counted now, while the chunk's records are still in the processor's cache: the
            // report that came later read 100,000 records from memory again.
            job->store->measureSome(qsizetype(received.size()));
            job->store->keepOrderOf(parent);
        }
        // The first page is the first chunk in the server's order, whichever chunk ends first.
        job->stored = true;
        job->store->noteChunkStored(chunk == 0);
        if (chunk == 0) {
            job->firstChunk.complete();
            next = startChunk(job);
        }
        stream = std::move(next);
    }
    // However the first runner ends, the others may start: they end at once when the fetch is
    // over.
    job->firstChunk.complete();
}

QCoro::Task<RecordPtr<CorvaneFile>> FilesStore::fetchById(std::optional<qint64> id,
                                                          FetchByIdOptions options)
{
    if (!id || *id <= 0)
        co_return RecordPtr<CorvaneFile>();
    if (options.ifNotPresent) {
        if (auto cached = findById(id))
            co_return cached;
    }
    QPointer<FilesStore> self(this);
    RecordPtr<CorvaneFile> answer =
        co_await askFindById(effectiveCustomerId(), *id, {.silent = options.silent});
    if (self && answer)
        m_fetchedParentIds.insert(storeParentKey(answer->parentId));
    co_return answer;
}

QCoro::Task<RecordPtr<CorvaneFile>> FilesStore::askFindById(qint64 customerId, qint64 id,
                                                            UpdateFlags flags)
{
    const quint64 ticket = ++m_requestCounter;
    const quint64 generation = this->generation();
    {
        Requests &requests = m_requests[id];
        requests.issued = ticket;
        ++requests.pending;
    }
    QPointer<FilesStore> self(this);
    // The answer goes from the call's task into the record the store keeps.
    CallResult<std::optional<RecordPtr<CorvaneFile>>> answer = co_await awaitClientCallInto(
        [this, customerId, id] { return m_findById(customerId, id); },
        [](CorvaneFile &&file) { return std::make_shared<const CorvaneFile>(std::move(file)); },
        QStringLiteral("findById"));
    if (!self)
        co_return RecordPtr<CorvaneFile>();
    const bool answered = answer.isAnswered();
    bool overtaken = false;
    const auto found = m_requests.find(id);
    if (found != m_requests.end()) {
        // Answers are applied as they complete, except that an answer to an older request
        // never replaces what the answer to a newer request for the same record stored.
        overtaken = ticket < found->applied;
        if (answered && !overtaken)
            found->applied = ticket;
        if (--found->pending == 0)
            m_requests.erase(found);
    }
    if (answered && overtaken)
        finest(logger(), QStringLiteral("an older answer for %1 is dropped").arg(id));
    if (!answered || generation != this->generation())
        co_return RecordPtr<CorvaneFile>();
    // The caller of an overtaken request gets what the newer answer stored.
    if (overtaken)
        co_return findById(id);
    RecordPtr<CorvaneFile> record = std::move(answer).value();
    doUpdate(record, flags);
    co_return record;
}

void FilesStore::refetch(qint64 customerId, qint64 id)
{
    // Detached as it is: a wrapping coroutine would cost a frame and a resume per push.
    detach(askFindById(customerId, id, {}), "refetching a file");
}

template <class M>
bool FilesStore::concernsLoaded(const M &message) const
{
    return message.className == className() && message.customerId == effectiveCustomerId() &&
           (!message.parentId || m_fetchedParentIds.contains(*message.parentId));
}

void FilesStore::onEntityCreated(const CorvaneEntityCreated &message)
{
    if (!concernsLoaded(message))
        return;
    traceMessage(message);
    refetch(message.customerId, message.id);
}

void FilesStore::onEntityChanged(const CorvaneEntityChanged &message)
{
    if (!concernsLoaded(message))
        return;
    traceMessage(message);
    // The slot keeps the cached version: the record itself, on other lines that are seldom
    // in the processor's cache, is not read to decide.
    if (const Slot *slot = slotOf(message.id)) {
        if (slot->version == message.version || message.version <= 0)
            doUpdate(findById(message.id), {.force = message.force});
        else
            refetch(message.customerId, message.id);
        return;
    }
    if (hasRecordsWithParent(message.parentId))
        refetch(message.customerId, message.id);
}

void FilesStore::onCleared()
{
    m_fetchedParentIds.clear();
}

RecordPtr<CorvaneFile> FilesStore::findByName(std::optional<qint64> parentId) const
{
    if (parentId && *parentId > 0) {
        for (const RecordPtr<CorvaneFile> &file : findByParentId(parentId)) {
            if (file->name == kJokerName)
                return file;
        }
        return nullptr;
    }
    RecordPtr<CorvaneFile> found;
    forEachRecord([&found](const RecordPtr<CorvaneFile> &file) {
        if (!found && file->name == kJokerName)
            found = file;
    });
    return found;
}

RecordPtr<CorvaneFile> FilesStore::findJokerFile(const IRecordProvider<CorvaneFolder> &folders,
                                                 std::optional<qint64> parentId) const
{
    // The walk is bounded by the number of folders, so a cycle in the cached parents ends it.
    qsizetype steps = folders.length() + 1;
    while (parentId && steps-- > 0) {
        if (auto joker = findByName(parentId))
            return joker;
        const auto folder = folders.findById(parentId);
        if (!folder)
            break;
        parentId = folder->parentId;
    }
    return nullptr;
}

} // namespace zt
