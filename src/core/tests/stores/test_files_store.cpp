/*
 * Drives a FilesStore against a test server and checks what it caches, what it asks for and whom
 * it tells. Tests seed files into m_records, fetch by folder or id, and change data through
 * writes, pushes and bus events; they then compare the server's call counts with the store's
 * records, its per-record listeners and its notifications in m_notified. Races are staged with the
 * hold switches: set the switch before the request, wait for heldCount(), clear the switch, then
 * release. Checks that something did not happen come after settle() or drainMicrotasks(), since
 * they would otherwise pass too early.
 */
#include "files_store_fixture.h"

#include <algorithm>

namespace zt {
namespace {

using testing::CapturedLog;

TEST_F(FilesStoreTest, FetchAsksForTheMissingFilesInChunksOfFiftyWithProgressBeforeEach)
{
    // One chunk at a time, so that the server has seen every earlier chunk at each progress.
    FilesStore &store = makeStore(std::nullopt, 11, 1);
    // Id 0 leaves the choice of an id to the server, and seed() returns the one given. 120 files
    // make chunks of 50, 50 and 20.
    for (int i = 0; i < 120; ++i)
        seed(file(0, 500, QStringLiteral("f%1").arg(i)));
    const QList<qint64> serverOrder = m_records.idsOf(kFileClass, kCustomer, 500);
    int heard = 0;
    auto listening = store.addChangedListener([&](qint64, qint64 parent) {
        EXPECT_EQ(parent, 500);
        ++heard;
    });
    QList<QList<qsizetype>> progress;
    // The length check inside the callback, traced: 0 before chunk 0, 50 before chunk 1, and still
    // 50 before chunk 2, because 50 * max(1, 2 - 1) is 50. The second chunk has been streamed by
    // then but is not stored yet.
    const QList<RecordPtr<CorvaneFile>> files = runTask(
        store.fetch(500, {.onFetchProgress = [&](int chunk, int count) {
                        // Each call comes before its chunk is asked for.
                        EXPECT_EQ(streamedChunks().size(), chunk);
                        // A chunk that ended is stored once the next one is asked
                        // for; the first one before, as it shows the first rows.
                        EXPECT_EQ(store.length(), chunk == 0 ? 0 : 50 * std::max(1, chunk - 1));
                        progress.append({chunk, count});
                    }}));
    EXPECT_EQ(progress, (QList<QList<qsizetype>>{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(streamedChunks(), (QList<qsizetype>{50, 50, 20}));
    EXPECT_EQ(idsOf(files), serverOrder);
    EXPECT_EQ(store.length(), 120);
    // The changed listener runs for each stored record, 120 times here, unlike the notifications
    // counted below.
    EXPECT_EQ(heard, 120);
    EXPECT_TRUE(store.fetchedParentIds().contains(500));
    settle();
    EXPECT_EQ(m_notified, 2) << "once the first chunk is stored and at the end, not per record";

    // Everything cached: one id call, nothing streamed, no progress, the server's order.
    progress.clear();
    const QList<RecordPtr<CorvaneFile>> again =
        runTask(store.fetch(500, {.onFetchProgress = [&](int c, int n) {
                                progress.append({c, n});
                            }}));
    // The id list is asked for again on each fetch, also when every file is cached, because the
    // result and its order come from that list. Only the file contents are spared.
    EXPECT_EQ(calls(QStringLiteral("findIdsByParentId")), 2);
    EXPECT_EQ(streamedChunks().size(), 3);
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_EQ(idsOf(again), serverOrder);
    EXPECT_EQ(again.first().get(), files.first().get()) << "the stored objects themselves";
}

// Files the store holds already are left out of the chunks, which are packed from the rest;
// the count the progress gives shrinks as held files are found, and is exact here.
TEST_F(FilesStoreTest, HeldFilesAreLeftOutAndTheOthersPackedIntoFullChunks)
{
    FilesStore &store = makeStore(std::nullopt, 11, 1);
    for (int i = 0; i < 120; ++i)
        seed(file(0, 501, QStringLiteral("f%1").arg(i)));
    const QList<qint64> serverOrder = m_records.idsOf(kFileClass, kCustomer, 501);
    // Holds 40 files in advance, positions 30 to 69. Of the 80 missing ones, taken in list order,
    // the first chunk gets positions 0 to 29 and 70 to 89, which is 50, and the second gets 90 to
    // 119.
    for (qsizetype i = 30; i < 70; ++i)
        ASSERT_TRUE(runTask(store.fetchById(serverOrder.at(i))));
    QList<QList<qsizetype>> progress;
    const QList<RecordPtr<CorvaneFile>> files =
        runTask(store.fetch(501, {.onFetchProgress = [&](int chunk, int count) {
                                progress.append({chunk, count});
                            }}));
    EXPECT_EQ(streamedChunks(), (QList<qsizetype>{50, 30}));
    EXPECT_EQ(progress, (QList<QList<qsizetype>>{{0, 2}, {1, 2}}));
    // The held files are back at their places in the result, although they were in no chunk.
    EXPECT_EQ(idsOf(files), serverOrder);
    EXPECT_EQ(store.length(), 120);
}

TEST_F(FilesStoreTest, FetchOfNoFolderMakesNoCall)
{
    FilesStore &store = makeStore();
    // Zero, a negative id and no id all mean no folder here. The fetch ends before the id call and
    // does not mark anything as fetched.
    for (std::optional<qint64> parent :
         {std::optional<qint64>(0), std::optional<qint64>(-3), std::optional<qint64>()}) {
        EXPECT_TRUE(runTask(store.fetch(parent)).isEmpty());
    }
    EXPECT_EQ(calls(QStringLiteral("findIdsByParentId")), 0);
    EXPECT_TRUE(store.fetchedParentIds().isEmpty());
}

TEST_F(FilesStoreTest, FailuresStoreNothingAndAFailedChunkIsLeftOut)
{
    FilesStore &store = makeStore();
    for (int i = 0; i < 120; ++i)
        seed(file(0, 500, QStringLiteral("f%1").arg(i)));
    const qint64 single = seed(file(0, 600, QStringLiteral("one")));

    // The id list fails: nothing is asked for, the folder counts as fetched.
    m_server.setReply(kFilePersister, QStringLiteral("findIdsByParentId"), HttpReply{500, {}});
    // The caller sees a failed id list as an empty result and not as an exception, so it looks the
    // same as an empty folder.
    EXPECT_TRUE(runTask(store.fetch(500)).isEmpty());
    EXPECT_TRUE(streamedChunks().isEmpty());
    EXPECT_TRUE(store.fetchedParentIds().contains(500));
    m_server.clearScripts();
    m_records.serveClass(kFileClass);

    // A failed or undecodable single answer stores nothing.
    for (const HttpReply &reply :
         {HttpReply{502, {}}, HttpReply{200, QByteArrayLiteral("{\"id\":\"no number\"}")}}) {
        m_server.setReply(kFilePersister, QStringLiteral("findById"), reply);
        // A gateway error and a body whose id cannot be read as a number end alike: a null record,
        // no exception, and a store that stays empty.
        EXPECT_EQ(runTask(store.fetchById(single)), nullptr);
    }
    EXPECT_TRUE(store.isEmpty());
    m_server.clearScripts();
    m_records.serveClass(kFileClass);

    // Each chunk's stream ends with an error after 10 records: those 10 stay, the rest of the
    // chunk is left out, the next chunk is still asked for.
    m_records.switches.streamErrorAfter = 10;
    // Ten records from each of the three streams make 30. The result is shorter than the folder,
    // and nothing in it tells the caller so.
    const QList<RecordPtr<CorvaneFile>> files = runTask(store.fetch(500));
    EXPECT_EQ(streamedChunks(), (QList<qsizetype>{50, 50, 20}));
    EXPECT_EQ(files.size(), 30);
    EXPECT_EQ(store.length(), 30);
}

// 230 files: chunks of 50, 50, 50, 50 and 30.
constexpr int kInFlightFiles = 230;
constexpr int kInFlightChunks = 5;

TEST_F(FilesStoreTest, ChunksInFlightStoreEveryFileOnceInTheServersOrder)
{
    for (int i = 0; i < kInFlightFiles; ++i)
        seed(file(0, 500, QStringLiteral("f%1").arg(i)));
    const QList<qint64> serverOrder = m_records.idsOf(kFileClass, kCustomer, 500);
    // After the first chunk four remain, so the limits lie below, at and above that number. Each
    // round uses a new store with an empty cache over the same seeded files.
    for (const int inFlight : {2, 4, 9}) {
        SCOPED_TRACE(inFlight);
        FilesStore &store = makeStore(std::nullopt, 11, inFlight);
        QHash<qint64, int> stored;
        auto listening = store.addChangedListener([&](qint64 id, qint64) { ++stored[id]; });
        // The server's list of chunks keeps growing over the rounds, so only the part after this
        // point belongs to the current store.
        const qsizetype streamedBefore = streamedChunks().size();
        QList<int> started;
        bool done = false;
        QList<RecordPtr<CorvaneFile>> files;
        m_records.switches.holdStreams = true;
        // The lambda has a name because a coroutine lambda reads its captures through the lambda
        // object. It has to live until the task has finished; a temporary would be gone at the
        // first suspension.
        const auto fetching = [&]() -> QCoro::Task<> {
            files = co_await store.fetch(500, {.onFetchProgress = [&](int chunk, int count) {
                                             EXPECT_EQ(count, kInFlightChunks);
                                             started.append(chunk);
                                         }});
            done = true;
        };
        auto task = fetching();
        // The first chunk alone; once it has ended, as many as may be in flight, and no more
        // until one ends.
        ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
        // Reaching the count is not enough, as a further request might still be on its way.
        // Settling and counting again shows that the limit holds.
        settle();
        EXPECT_EQ(m_records.heldCount(), 1);
        EXPECT_EQ(m_records.releaseHeld(), 1);
        // With limits 2, 4 and 9 this gives 2, 4 and 4: for 9, only the four remaining chunks can
        // be open.
        const int open = std::min(inFlight, kInFlightChunks - 1);
        ASSERT_TRUE(until([&] { return m_records.heldCount() == open; }));
        settle();
        EXPECT_EQ(m_records.heldCount(), open);
        // Cleared before the release, so that chunks asked for from now on are answered directly.
        // With a limit of 2, two more chunks are still to come and would otherwise be held, and
        // the fetch would never end.
        m_records.switches.holdStreams = false;
        m_records.releaseHeld();
        ASSERT_TRUE(until([&] { return done; }));
        EXPECT_EQ(started, (QList<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(streamedChunks().mid(streamedBefore), (QList<qsizetype>{50, 50, 50, 50, 30}));
        // The result keeps the server's order whatever order the parallel streams finish in.
        EXPECT_EQ(idsOf(files), serverOrder);
        EXPECT_EQ(store.length(), kInFlightFiles);
        EXPECT_EQ(stored.size(), kInFlightFiles);
        EXPECT_TRUE(std::all_of(stored.cbegin(), stored.cend(), [](int n) { return n == 1; }))
            << "every file is stored exactly once";
    }
}

TEST_F(FilesStoreTest, AFailedChunkInFlightKeepsWhatItStreamedAndLosesNoOtherChunk)
{
    FilesStore &store = makeStore(std::nullopt, 11, 3);
    for (int i = 0; i < kInFlightFiles; ++i)
        seed(file(0, 500, QStringLiteral("f%1").arg(i)));
    const QList<qint64> serverOrder = m_records.idsOf(kFileClass, kCustomer, 500);
    // The middle chunk (files 100 to 149) ends with an error after five files.
    const qint64 failingFirst = serverOrder.at(100);
    m_server.sockets().setStreamHandler(
        kFilePersister, QStringLiteral("findByIds"),
        [this, failingFirst](const JsonMapPtr &args, const QString &) {
            StreamScript script;
            const JsonList *ids = args ? args->value(u"ids").listIf() : nullptr;
            const bool failing = ids && !ids->empty() && ids->front().toInt() == failingFirst;
            for (const JsonValue &id : ids ? *ids : JsonList()) {
                // Five records are already in the script when this is reached, so the stream
                // delivers those and then fails. The other chunks run through the same handler and
                // end normally.
                if (failing && script.items.size() == 5) {
                    script.end = StreamScript::End::Error;
                    break;
                }
                script.items.append(
                    m_records.wrapped(kFileClass, m_records.record(kFileClass, id.toInt())));
            }
            return script;
        });
    const QList<RecordPtr<CorvaneFile>> files = runTask(store.fetch(500));
    QList<qint64> expected = serverOrder;
    // Positions 100 to 104 arrived before the error. The 45 files from 105 to 149 are lost, which
    // leaves 185 of 230.
    expected.remove(105, 45);
    EXPECT_EQ(streamedChunks(), (QList<qsizetype>{50, 50, 50, 50, 30}));
    EXPECT_EQ(idsOf(files), expected);
    EXPECT_EQ(store.length(), kInFlightFiles - 45);
}

TEST_F(FilesStoreTest, AScopeChangeWhileChunksAreInFlightDropsTheirAnswersAndAsksNoMore)
{
    FilesStore &store = makeStore(std::nullopt, 11, 2);
    for (int i = 0; i < kInFlightFiles; ++i)
        seed(file(0, 500, QStringLiteral("f%1").arg(i)));
    QList<int> started;
    bool done = false;
    QList<RecordPtr<CorvaneFile>> files;
    m_records.switches.holdStreams = true;
    const auto fetching = [&]() -> QCoro::Task<> {
        files = co_await store.fetch(
            500, {.onFetchProgress = [&](int chunk, int) { started.append(chunk); }});
        done = true;
    };
    auto task = fetching();
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
    EXPECT_EQ(m_records.releaseHeld(), 1);
    // One chunk is done and two are in flight, so three of the five have been asked for when the
    // scope changes.
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 2; }));
    m_userInfo.signedIn = false;
    m_bus.fire(SignedOutEvent{});
    // The store handles the sign-out here, while both answers are still held. They therefore
    // arrive for a scope that has already ended.
    drainMicrotasks();
    m_records.switches.holdStreams = false;
    m_records.releaseHeld();
    ASSERT_TRUE(until([&] { return done; }));
    settle();
    // Chunks 3 and 4 are never started. The result is empty too, although the first chunk had
    // already arrived in full: nothing from the old scope is handed to the caller.
    EXPECT_EQ(started, (QList<int>{0, 1, 2}));
    EXPECT_EQ(streamedChunks().size(), 3);
    EXPECT_TRUE(files.isEmpty());
    EXPECT_TRUE(store.isEmpty());
}

// Chunks already sent when the scope changes are read on the stream's worker after the change:
// none of their files is stored.
TEST_F(FilesStoreTest, ChunksReadAfterAScopeChangeStoreNothing)
{
    FilesStore &store = makeStore(std::nullopt, 11, 2);
    for (int i = 0; i < kInFlightFiles; ++i)
        seed(file(0, 500, QStringLiteral("f%1").arg(i)));
    bool done = false;
    m_records.switches.holdStreams = true;
    const auto fetching = [&]() -> QCoro::Task<> {
        co_await store.fetch(500);
        done = true;
    };
    auto task = fetching();
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
    EXPECT_EQ(m_records.releaseHeld(), 1);
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 2; }));
    m_records.switches.holdStreams = false;
    // Released before the sign-out, the other way round from the test above. No events are run in
    // between, so the answers are on their way when the scope ends but are taken in only
    // afterwards.
    m_records.releaseHeld();
    m_userInfo.signedIn = false;
    m_bus.fire(SignedOutEvent{});
    ASSERT_TRUE(until([&] { return done; }));
    settle();
    EXPECT_EQ(streamedChunks().size(), 3);
    EXPECT_TRUE(store.isEmpty());
}

// The first page can show while the rest streams in, and a fetch nobody wants any more stops
// after the chunk under way, keeping what it stored.
TEST_F(FilesStoreTest, TheFirstChunkIsAnnouncedAndAnUnwantedFetchStops)
{
    FilesStore &store = makeStore(std::nullopt, 11, 1);
    for (int i = 0; i < kInFlightFiles; ++i)
        seed(file(0, 500, QStringLiteral("f%1").arg(i)));
    ZTCompletion firstChunk;
    bool wanted = true;
    bool done = false;
    m_records.switches.holdStreams = true;
    const auto fetching = [&]() -> QCoro::Task<> {
        // Two separate options: firstChunk is completed once the first chunk is stored, and wanted
        // is asked during the fetch to learn whether it should go on.
        co_await store.fetch(500, {.firstChunk = firstChunk, .wanted = [&] { return wanted; }});
        done = true;
    };
    auto task = fetching();
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
    EXPECT_FALSE(firstChunk.isCompleted());
    // The hold switch stays on, so this lets only the first chunk through. The next one is held
    // again, which gives the test a point at which to change its mind.
    m_records.releaseHeld();
    ASSERT_TRUE(until([&] { return firstChunk.isCompleted(); }));
    EXPECT_EQ(store.length(), 50);
    EXPECT_EQ(m_notified, 1) << "the first page is announced at once";
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
    // The second chunk is under way now. It is still read and stored, giving 100 files, and the
    // three chunks after it are not asked for.
    wanted = false;
    m_records.switches.holdStreams = false;
    m_records.releaseHeld();
    ASSERT_TRUE(until([&] { return done; }));
    EXPECT_EQ(streamedChunks().size(), 2);
    EXPECT_EQ(store.length(), 100);

    // Nothing missing: the first chunk counts as stored at once.
    ZTCompletion cached;
    // Exactly the 100 ids the store holds. A caller waiting on the first chunk must not hang when
    // there is nothing to stream, so the completion is set without any chunk.
    runTask(store.fetchListed(m_records.idsOf(kFileClass, kCustomer, 500).mid(0, 100),
                              {.firstChunk = cached}));
    EXPECT_TRUE(cached.isCompleted());
    EXPECT_EQ(streamedChunks().size(), 2);
}

TEST_F(FilesStoreTest, FetchByIdAsksOnlyWhenToldOrMissing)
{
    FilesStore &store = makeStore();
    const qint64 id = seed(file(0, 700, QStringLiteral("a")));
    int heard = 0;
    auto listening = store.addChangedListener([&](qint64, qint64) { ++heard; });

    const auto first = runTask(store.fetchById(id));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, u"a");
    // Looking up a single file marks its folder as fetched as well, although the folder's other
    // files were never asked for.
    EXPECT_TRUE(store.fetchedParentIds().contains(700));
    EXPECT_EQ(heard, 1);
    const auto cached = runTask(store.fetchById(id));
    EXPECT_EQ(cached.get(), first.get());
    EXPECT_EQ(calls(QStringLiteral("findById")), 1);

    // Not only when missing: a new version replaces the record, still without notification.
    m_records.switches.dropPushes = 1;
    // The push for this write is dropped, so the store can learn of the new version only through
    // the look-up below. A delivered push could start a look-up of its own and upset the call
    // count and the notifications.
    m_records.write(kFileClass, wire(file(id, 700, QStringLiteral("b"))));
    const auto fresh = runTask(store.fetchById(id, {.ifNotPresent = false}));
    EXPECT_EQ(calls(QStringLiteral("findById")), 2);
    EXPECT_EQ(store.findById(id)->name, u"b");
    EXPECT_EQ(heard, 2);
    // A silent look-up still calls the listeners, as heard shows. Only the notification is left
    // out, and it takes the wait to be sure of that.
    settle();
    EXPECT_EQ(m_notified, 0);
    // Not silent: notified.
    m_records.switches.dropPushes = 1;
    m_records.write(kFileClass, wire(file(id, 700, QStringLiteral("c"))));
    runTask(store.fetchById(id, {.ifNotPresent = false, .silent = false}));
    EXPECT_TRUE(until([&] { return m_notified == 1; }));
    EXPECT_EQ(runTask(store.fetchById(0)), nullptr);
    // One call for the first look-up and one for each of the two forced ones. The cached look-up
    // and the one for id 0 asked nothing.
    EXPECT_EQ(calls(QStringLiteral("findById")), 3);
}

// One push and what the store does with it.
struct PushCase
{
    // More than a label: the loop below searches this text for "forced:" to pick the cases that
    // get an extra check, so rewording a name can switch that check on or off.
    const char *name;
    // Acts on the server; gives the id the case is about.
    std::function<qint64(qint64 cachedId)> act;
    int findByIdCalls;             // requests made after the listener was added
    std::optional<qint64> version; // the stored version afterwards; none: not stored
    // Compared exactly, whereas notified only tells whether there was at least one notification.
    int listenerCalls;
    bool notified;
};

JsonMapPtr changedPush(qint64 id, qint64 version, std::optional<qint64> parent,
                       const QString &cls = kFileClass)
{
    // Builds the push by hand for cases that a normal write cannot produce, such as version 0 or
    // another class. A missing parent is sent as an explicit null, and force is always false.
    return JsonMap::create({{QStringLiteral("id"), id},
                            {QStringLiteral("customerId"), qint64(3)},
                            {QStringLiteral("version"), version},
                            {QStringLiteral("parentId"), parent ? JsonValue(*parent) : JsonValue()},
                            {QStringLiteral("className"), cls},
                            {QStringLiteral("force"), false}});
}

TEST_F(FilesStoreTest, EveryPushRule)
{
    const QString changedClass = QStringLiteral("CorvaneEntityChanged");
    // Finds the id of a file just created, which the case cannot know beforehand because the
    // server assigns it. The new file is the last in its folder's list.
    auto lastIn = [this](std::optional<qint64> parent) {
        return m_records.idsOf(kFileClass, kCustomer, parent).last();
    };
    const std::vector<PushCase> cases{
        {"created in a loaded folder: asked for and stored",
         [&](qint64) {
             writeAndWait(file(0, 500, QStringLiteral("new")));
             return lastIn(500);
         },
         1, 1, 1, true},
        {"created in a folder never loaded: ignored",
         [&](qint64) {
             writeAndWait(file(0, 999, QStringLiteral("new")));
             return lastIn(999);
         },
         0, std::nullopt, 0, false},
        {"created without a folder: acted on",
         [&](qint64) {
             writeAndWait(file(0, std::nullopt, QStringLiteral("top")));
             return lastIn(std::nullopt);
         },
         1, 1, 1, true},
        {"created for another customer: ignored",
         [&](qint64) {
             // Changes the customer in the push alone. The record itself still belongs to customer
             // 3, which is why lastIn() finds it, but the store goes by the push.
             m_records.switches.pushCustomerId = 4;
             writeAndWait(file(0, 500, QStringLiteral("new")));
             return lastIn(500);
         },
         0, std::nullopt, 0, false},
        {"changed with a new version: asked for again and replaced",
         [&](qint64 id) {
             writeAndWait(file(id, 500, QStringLiteral("renamed")));
             return id;
         },
         1, 2, 1, true},
        {"changed with the same version, not forced: nothing",
         [&](qint64 id) {
             writeAndWait(file(id, 500, QStringLiteral("same")), {.newVersion = false});
             return id;
         },
         0, 1, 0, false},
        {"changed with the same version, forced: listeners and notification, same record",
         [&](qint64 id) {
             writeAndWait(file(id, 500, QStringLiteral("same")),
                          {.newVersion = false, .force = true});
             return id;
         },
         0, 1, 1, true},
        {"changed with version 0: counts as unchanged",
         [&](qint64 id) {
             pushAndWait(changedClass, changedPush(id, 0, 500));
             return id;
         },
         0, 1, 0, false},
        {"changed with a lower version: asked for, and the lower answer replaces",
         [&](qint64 id) {
             // Sets the version on the server's record directly, without a push. The store first
             // fetches version 5, then the push for version 2 makes it ask again: two calls, two
             // listener calls, and 2 as the final version. A lower number is therefore not a
             // reason to ignore a push.
             m_records.record(kFileClass, id)->set(QStringLiteral("version"), qint64(5));
             runTask(m_stores.back()->fetchById(id, {.ifNotPresent = false}));
             m_records.record(kFileClass, id)->set(QStringLiteral("version"), qint64(2));
             pushAndWait(changedClass, changedPush(id, 2, 500));
             return id;
         },
         2, 2, 2, true},
        {"changed, not cached, its folder has cached files: asked for",
         [&](qint64) {
             const qint64 id = seed(file(0, 500, QStringLiteral("x")));
             writeAndWait(file(id, 500, QStringLiteral("x2")));
             return id;
         },
         1, 2, 1, true},
        {"changed, not cached, its folder loaded but without cached files: nothing",
         [&](qint64) {
             // Folder 600 was fetched while it was empty. For a created file a loaded folder is
             // enough, but for a changed file that is not cached the store wants at least one
             // cached file in the folder, so it does nothing here.
             const qint64 id = seed(file(0, 600, QStringLiteral("x")));
             writeAndWait(file(id, 600, QStringLiteral("x2")));
             return id;
         },
         0, std::nullopt, 0, false},
        {"changed of another class: ignored",
         [&](qint64 id) {
             pushAndWait(changedClass, changedPush(id, 5, 500, QStringLiteral("CorvaneFolder")));
             return id;
         },
         0, 1, 0, false},
        {"changed for another customer: ignored",
         [&](qint64 id) {
             m_records.switches.pushCustomerId = 4;
             writeAndWait(file(id, 500, QStringLiteral("other")));
             return id;
         },
         0, 1, 0, false},
        {"deleted, cached: removed, listeners hear (id, parent)",
         [&](qint64 id) {
             const int seen = m_pushesSeen;
             m_records.remove(kFileClass, id);
             EXPECT_TRUE(until([&] { return m_pushesSeen > seen; }));
             drainMicrotasks();
             return id;
         },
         0, std::nullopt, 1, true},
        {"deleted, not cached: nothing",
         [&](qint64) {
             // Seeded after the folder was fetched, so the store has never seen this file even
             // though its folder counts as loaded.
             const qint64 other = seed(file(0, 500, QStringLiteral("x")));
             const int seen = m_pushesSeen;
             m_records.remove(kFileClass, other);
             EXPECT_TRUE(until([&] { return m_pushesSeen > seen; }));
             drainMicrotasks();
             return other;
         },
         0, std::nullopt, 0, false},
        {"a dropped push: the store keeps the old record",
         [&](qint64 id) {
             m_records.switches.dropPushes = 1;
             // A plain write without waiting for a push, since the push is dropped and a wait for
             // it could only time out.
             m_records.write(kFileClass, wire(file(id, 500, QStringLiteral("unseen"))));
             return id;
         },
         0, 1, 0, false},
    };
    for (const PushCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty server with the customers set up again, so ids, versions
        // and folders of one case cannot influence the next.
        m_records.clear();
        m_records.serveClass(kFileClass);
        m_records.setRootCustomerId(kRootCustomer);
        m_records.setAccountCustomer(11, kCustomer);
        FilesStore &store = makeStore();
        const qint64 cachedId = seed(file(0, 500, QStringLiteral("cached")));
        runTask(store.fetch(500));
        // Loads a folder without files, which the case for folder 600 depends on.
        runTask(store.fetch(600));
        ASSERT_EQ(store.length(), 1);
        const RecordPtr<CorvaneFile> before = store.findById(cachedId);
        const int callsBefore = calls(QStringLiteral("findById"));
        m_notified = 0;
        QList<QPair<qint64, qint64>> heard;
        auto listening = store.addChangedListener([&](qint64 id, qint64 parent) {
            heard.append({id, parent});
        });

        const qint64 id = c.act(cachedId);
        // These waits only make sure that the first expected effect has arrived. The exact counts
        // are compared after settle(), so that surplus calls are caught as well.
        if (c.findByIdCalls > 0) {
            EXPECT_TRUE(until([&] { return calls(QStringLiteral("findById")) > callsBefore; }));
        }
        if (c.listenerCalls > 0) {
            EXPECT_TRUE(until([&] { return heard.size() >= c.listenerCalls; }));
        }
        if (c.notified) {
            EXPECT_TRUE(until([&] { return m_notified > 0; }));
        }
        settle();
        EXPECT_EQ(calls(QStringLiteral("findById")) - callsBefore, c.findByIdCalls);
        EXPECT_EQ(heard.size(), c.listenerCalls);
        const auto stored = store.findById(id);
        for (const auto &[heardId, parent] : heard) {
            EXPECT_EQ(heardId, id);
            // A file that is still stored is reported under its own folder, with storeParentKey()
            // turning a missing parent into a plain number. A deleted file can no longer be asked,
            // so its folder 500 is written out.
            EXPECT_EQ(parent, stored ? storeParentKey(stored->parentId) : 500);
        }
        EXPECT_EQ(m_notified > 0, c.notified);
        EXPECT_EQ(stored ? std::optional(stored->version) : std::nullopt, c.version);
        // Matches both cases with an unchanged version, because "not forced:" contains the text
        // too. In both, the store must still hold the very same object as before.
        if (std::string_view(c.name).find("forced:") != std::string_view::npos) {
            EXPECT_EQ(stored.get(), before.get()) << "re-stored unchanged";
        }
        // Switches such as the foreign push customer would otherwise carry over into the next
        // case.
        m_records.switches = {};
        // A store left alive would hear the next case's pushes and add its own look-ups to the
        // call count.
        m_stores.clear();
    }
}

TEST_F(FilesStoreTest, AnOlderAnswerOvertakenByANewerOneIsDropped)
{
    // The log is the only sign that an answer was dropped, since the store itself does not change
    // then.
    CapturedLog log(QStringLiteral("FilesStore"));
    FilesStore &store = makeStore();
    const qint64 id = seed(file(0, 500, QStringLiteral("v1")));
    runTask(store.fetch(500));

    // The first refetch's answer (version 2) is taken at once but held back.
    m_records.switches.holdFindById = true;
    writeAndWait(file(id, 500, QStringLiteral("v2")));
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
    // A later push's refetch overtakes it with version 3.
    m_records.switches.holdFindById = false;
    writeAndWait(file(id, 500, QStringLiteral("v3")));
    ASSERT_TRUE(until([&] { return store.findById(id)->version == 3; }));

    // The older answer arrives last. Were the last arrival to win, the store would go back from
    // version 3 to 2.
    EXPECT_EQ(m_records.releaseHeld(), 1);
    // Either the store says it dropped the older answer, or (wrongly) it stored it.
    ASSERT_TRUE(until([&] {
        return !log.messages(QStringLiteral("FilesStore"), Level::FINEST).isEmpty() ||
               store.findById(id)->version != 3;
    }));
    EXPECT_EQ(store.findById(id)->version, 3);
    EXPECT_EQ(store.findById(id)->name, u"v3");
}

// Two look-ups of one file at once, the newer answered first: the older caller gets the file
// the store holds, not nothing.
TEST_F(FilesStoreTest, AnOvertakenLookUpHandsBackTheStoredFile)
{
    FilesStore &store = makeStore();
    const qint64 id = seed(file(0, 500, QStringLiteral("v1")));
    m_records.switches.holdFindById = true;
    // The optional around the pointer tells "no answer yet" apart from "answered with null", and a
    // null answer is the very thing this test rules out.
    std::optional<RecordPtr<CorvaneFile>> older;
    const auto lookUp = [&]() -> QCoro::Task<> { older = co_await store.fetchById(id); };
    QCoro::Task<> first = lookUp();
    ASSERT_TRUE(until([&] { return m_records.heldCount() == 1; }));
    m_records.switches.holdFindById = false;
    const RecordPtr<CorvaneFile> newer = runTask(store.fetchById(id));
    ASSERT_TRUE(newer);

    EXPECT_EQ(m_records.releaseHeld(), 1);
    ASSERT_TRUE(until([&] { return older.has_value(); }));
    ASSERT_TRUE(*older);
    // The late caller receives the object the store already holds and not a second copy decoded
    // from its own answer.
    EXPECT_EQ(older->get(), store.findById(id).get());
    EXPECT_EQ((*older)->name, u"v1");
}

TEST_F(FilesStoreTest, ListenersThenNotificationThenStorageReport)
{
    FilesStore &store = makeStore();
    const qint64 id = seed(file(0, 500, QStringLiteral("a")));
    seed(file(0, 500, QStringLiteral("b")));
    runTask(store.fetch(500));
    settle(); // the fetch's own notification and storage report pass first
    QStringList order;
    auto listening = store.addChangedListener([&](qint64, qint64) { order << u"listener"_qs; });
    QObject::connect(&store, &ZTChangeNotifier::changed, &store, [&] { order << u"notified"_qs; });
    std::optional<qint64> reported;
    auto storage = m_bus.listen<UsedStorageEvent>(&store, [&](const UsedStorageEvent &e) {
        EXPECT_EQ(e.entityClass, EntityClass::CorvaneFile);
        order << u"storage"_qs;
        reported = e.length;
    });

    writeAndWait(file(id, 500, QStringLiteral("a renamed")));
    ASSERT_TRUE(until([&] { return reported.has_value(); }));
    EXPECT_EQ(order, (QStringList{u"listener"_qs, u"notified"_qs, u"storage"_qs}));

    // The used storage is the summed length of the records' display strings, in QString characters
    // and not in bytes on disk.
    qint64 expected = 0;
    store.forEachRecord(
        [&](const RecordPtr<CorvaneFile> &f) { expected += f->toJson().toDisplayString().size(); });
    EXPECT_EQ(*reported, expected);
    EXPECT_EQ(store.usedStorage(), expected);
    EXPECT_TRUE(store.findById(id)->toJson().toDisplayString().contains(u"name: a renamed, "));

    // Asked for: at once.
    reported.reset();
    // A request is answered although nothing has changed. The earlier value was reset first, so
    // the wait below cannot be met by the old report.
    m_bus.fire(UsedStorageRequestEvent{});
    ASSERT_TRUE(until([&] { return reported.has_value(); }));
    EXPECT_EQ(*reported, expected);
}

TEST_F(FilesStoreTest, SignOutAndImpersonationClearAndNotifyAtOnceAnEmptyStoreIsSilent)
{
    FilesStore &store = makeStore();
    EXPECT_EQ(store.customerId(), kCustomer);
    // The store has not loaded anything yet. Ending the scope still sets its customer to 0, but
    // with no records to lose there is nothing to announce.
    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    EXPECT_EQ(m_notified, 0) << "an empty store tells nothing";
    EXPECT_EQ(store.customerId(), 0) << "but ends its scope";

    for (const bool impersonation : {false, true}) {
        SCOPED_TRACE(impersonation ? "impersonation" : "sign-out");
        // Brings the store back into a scope, which both the sign-out above and the previous round
        // have ended. Without a customer the fetch below could not fill it.
        m_bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        seed(file(0, 500, QStringLiteral("a")));
        runTask(store.fetch(500));
        ASSERT_FALSE(store.isEmpty());
        m_notified = 0;
        if (impersonation)
            m_bus.fire(UserIsImpersonatingEvent{});
        else
            m_bus.fire(SignedOutEvent{});
        drainMicrotasks();
        // Only microtasks have run since the event, without settle(), so a notification put off by
        // a timer would not be counted yet.
        EXPECT_EQ(m_notified, 1) << "at once, not debounced";
        EXPECT_TRUE(store.isEmpty());
        EXPECT_EQ(store.customerId(), 0);
        EXPECT_TRUE(store.fetchedParentIds().isEmpty());
        EXPECT_EQ(store.usedStorage(), 0);
    }
}

// The order of findIds follows a record's current name: the one stored last, or the one the
// transformer gave it; records the transformer hands back unchanged keep their own.
TEST_F(FilesStoreTest, FindIdsSortsByTheStoredOrTransformedRecord)
{
    FilesStore &store = makeStore();
    // Seeded as c, a, b, so a result in the order of arrival cannot be mistaken for one sorted by
    // name.
    const qint64 c = seed(file(0, 500, QStringLiteral("c")));
    const qint64 a = seed(file(0, 500, QStringLiteral("a")));
    const qint64 b = seed(file(0, 500, QStringLiteral("b")));
    runTask(store.fetch(500));
    EXPECT_EQ(store.findIds({.parentId = 500}), (QList<qint64>{a, b, c}));

    m_records.switches.dropPushes = 1;
    m_records.write(kFileClass, wire(file(a, 500, QStringLiteral("d"))));
    runTask(store.fetchById(a, {.ifNotPresent = false}));
    // The store must not sort by the name under which it first saw the record: a is now called "d"
    // and moves from first to last.
    EXPECT_EQ(store.findIds({.parentId = 500}), (QList<qint64>{b, c, a})) << "replaced: by d";

    const auto renameC = [c](const RecordPtr<CorvaneFile> &f) {
        // Handing back the same pointer tells the store that nothing has changed. Only c comes
        // back as a copy, and its new name "0" puts it before b and the renamed a.
        if (*f->id != c)
            return f;
        CorvaneFile copy = *f;
        copy.name = QStringLiteral("0");
        return std::make_shared<const CorvaneFile>(copy);
    };
    EXPECT_EQ(store.findIds({.parentId = 500, .transformer = renameC}), (QList<qint64>{c, b, a}));
    EXPECT_EQ(store.findIds({.parentId = 500,
                             .filter = [](const CorvaneFile &f) { return f.name != u"b"; },
                             .transformer = renameC}),
              (QList<qint64>{c, a}));
}

TEST_F(FilesStoreTest, QueriesOnTheCachedFiles)
{
    FilesStore &store = makeStore();
    auto add = [&](std::optional<qint64> parent, const QString &name,
                   std::optional<QString> sortKey = {}) {
        CorvaneFile f = file(0, parent, name);
        f.sortKey = sortKey;
        return seed(f);
    };
    const qint64 b = add(500, QStringLiteral("b"));
    const qint64 a = add(500, QStringLiteral("a"));
    // The only file here with a sort key. Its sort string is "0first.z", while the others begin
    // with the dot, as in ".a"; the dot sorts before "0", so this file comes last.
    const qint64 keyed = add(500, QStringLiteral("z"), QStringLiteral("0first"));
    const qint64 joker500 = add(500, QStringLiteral("*"));
    const qint64 top = add(std::nullopt, QStringLiteral("top"));
    const qint64 joker10 = add(10, QStringLiteral("*"));
    runTask(store.fetch(500));
    runTask(store.fetch(10));
    // Looked up by id, because a fetch without a folder makes no call and would never bring this
    // file in.
    runTask(store.fetchById(top));

    // Sorted by sort string: sort key lower-cased, ".", name.
    EXPECT_EQ(store.findIds({.parentId = 500}), (QList<qint64>{joker500, a, b, keyed}));
    EXPECT_EQ(store.findIds({}), (QList<qint64>{top})) << "no parent: records without one";
    // The list filter runs once over every candidate; what it gives, in any order, stays.
    int listFilterRuns = 0;
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        EXPECT_EQ(
            store.findIds({.parentId = 500,
                           .filter = [](const CorvaneFile &f) { return f.name != u"*"; },
                           .listFilter =
                               [&](const QList<RecordPtr<CorvaneFile>> &all) {
                                   ++listFilterRuns;
                                   // All four files of folder 500 are here, including the one
                                   // named "*" that the plain filter rejects. Both filters have to
                                   // accept a file: this one drops b, the other drops "*", and a
                                   // and the keyed file remain.
                                   EXPECT_EQ(all.size(), 4);
                                   QList<RecordPtr<CorvaneFile>> kept = all;
                                   kept.removeIf([&](const auto &f) { return f->id == b; });
                                   if (reversed)
                                       std::reverse(kept.begin(), kept.end());
                                   return kept;
                               },
                           .transformer = {},
                           .sorter = [](const CorvaneFile &x,
                                        const CorvaneFile &y) { return y.name.compare(x.name); }}),
            (QList<qint64>{keyed, a}));
    }
    // One run for each of the two queries, not one per file.
    EXPECT_EQ(listFilterRuns, 2);
    // The transformer comes before the filters.
    EXPECT_EQ(store
                  .findIds({.parentId = 500,
                            .filter = [](const CorvaneFile &f) { return f.name == u"T"; },
                            .listFilter = {},
                            .transformer =
                                [](const RecordPtr<CorvaneFile> &f) {
                                    // Works on a copy, because the stored records are shared and
                                    // const. All four copies are named "T" and pass the filter,
                                    // which none would do under their stored names.
                                    CorvaneFile copy = *f;
                                    copy.name = QStringLiteral("T");
                                    return std::make_shared<const CorvaneFile>(copy);
                                },
                            .sorter = {}})
                  .size(),
              4);
    // These queries do not sort by name: the files come in the order in which the server listed
    // them. Parent 0 stands for files without a folder.
    EXPECT_EQ(idsOf(store.findByParentId(500)), (QList<qint64>{b, a, keyed, joker500}));
    EXPECT_EQ(idsOf(store.findByParentId(0)), (QList<qint64>{top}));
    // The unknown id is skipped without a placeholder, so three ids give two versions, and
    // positions in the result do not match those in the argument.
    EXPECT_EQ(store.findVersions({b, 424242, top}), (QList<qint64>{1, 1}));
    EXPECT_EQ(store.managedClass(), EntityClass::CorvaneFile);
    EXPECT_EQ(store.length(), 6);

    // Joker files.
    EXPECT_EQ(*store.findByName(500)->id, joker500);
    // Zero has a different meaning here than in findByParentId(): it searches all folders instead
    // of the files without one.
    EXPECT_EQ(*store.findByName(0)->id, joker500) << "any folder, in the store's order";
    EXPECT_EQ(store.findByName(77), nullptr);
    TestFolders folders(m_bus, m_userInfo);
    folders.add(10, std::nullopt);
    folders.add(20, 10);
    folders.add(30, 20);
    // Completes the chain 500 -> 30 -> 20 -> 10. Folder 500 has a joker of its own, which wins
    // over the one further up in 10.
    folders.add(500, 30);
    EXPECT_EQ(*store.findJokerFile(folders, 30)->id, joker10) << "walks up 30 -> 20 -> 10";
    EXPECT_EQ(*store.findJokerFile(folders, 500)->id, joker500);
    EXPECT_EQ(store.findJokerFile(folders, 99), nullptr) << "folder not cached";
    EXPECT_EQ(store.findJokerFile(folders, std::nullopt), nullptr);
}

TEST_F(FilesStoreTest, TheFixedCustomerIdServesThatCustomerAndOthersAreRefused)
{
    // A root account's private store for customer 4.
    seed(file(0, 800, QStringLiteral("theirs"), 4));
    FilesStore &store = makeStore(4, 10);
    EXPECT_EQ(store.customerId(), kCustomer);
    // The store keeps both numbers: 3 from the user model and the fixed 4, which is the one its
    // requests carry.
    EXPECT_EQ(store.effectiveCustomerId(), 4);
    EXPECT_EQ(runTask(store.fetch(800)).size(), 1);
    EXPECT_EQ(m_server.calls(kFilePersister, QStringLiteral("findIdsByParentId"))
                  .last()
                  .argument(u"customerId")
                  .toInt(),
              4);
    // Its pushes are for customer 4; a push for the model's customer 3 is not.
    const qint64 mine = seed(file(0, 800, QStringLiteral("mine"), kCustomer));
    // Pushed before the file for customer 4. By the time that later one is stored, this push has
    // had its turn as well, so the null check below means something.
    writeAndWait(file(mine, 800, QStringLiteral("mine2"), kCustomer));
    writeAndWait(file(0, 800, QStringLiteral("new"), 4));
    EXPECT_TRUE(until([&] { return store.length() == 2; }));
    EXPECT_EQ(store.findById(mine), nullptr);

    // An account of customer 3 is refused customer 4's files, unary and streamed.
    FilesStore &other = makeStore(4, 11);
    EXPECT_TRUE(runTask(other.fetch(800)).isEmpty());
    // The second call shows that the store did ask and the server refused. To the caller this
    // looks like an empty folder.
    EXPECT_EQ(m_server.calls(kFilePersister, QStringLiteral("findIdsByParentId")).size(), 2);
    const qint64 theirs = m_records.idsOf(kFileClass, 4, 800).first();
    EXPECT_EQ(runTask(other.fetchById(theirs)), nullptr);
    EXPECT_TRUE(other.isEmpty());
    struct
    {
        int items = 0;
        QStringList errors;
    } seen;
    // Goes to the client directly, since the store turns a refusal into an empty result. Here the
    // refusal is visible as a stream error without a single item.
    auto stream = m_client->corvaneFilePersister.findByIds(4, {theirs})
                      .listen(ZTStreamHandlers<CorvaneFile>{
                          .onData = [&](const CorvaneFile &) { ++seen.items; },
                          .onError = [&](std::exception_ptr) { seen.errors << u"x"_qs; },
                          .onDone = {}});
    EXPECT_TRUE(until([&] { return !seen.errors.isEmpty(); }));
    EXPECT_EQ(seen.items, 0);
}

} // namespace
} // namespace zt
