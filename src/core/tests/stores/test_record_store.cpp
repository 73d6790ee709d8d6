/*
 * Drives a record store through inserts, replacements and removals and compares its answers with
 * slower ones worked out afresh from the records it holds. Each test makes a bus, a fake user and
 * a KitStore, in that order, because the store takes the other two by reference. Records go in
 * through doUpdate and out through doRemoveById; the helpers then scan the store with
 * forEachRecord to get the order and the size that the parent index, the sorted queries and the
 * running sum must agree with. One test also needs the event loop, since a large store measures
 * its size over several turns.
 */
#include "files_store_fixture.h"
#include "zt_until.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace zt {
namespace {

// Lifts the store's own update, remove, clear and order-keeping steps to public, so that tests can
// call them directly and read their bool results. Only measureSome behaves differently from the
// base class, and only by calling a hook first.
class KitStore final : public ZTRecordStore<CorvaneFile>
{
public:
    ZT_DECLARE_LOGGER("KitStore")
    KitStore(ZTEventBus &bus, IStoreUserInfo &user)
        : ZTRecordStore(logger(), bus, user, EntityClass::CorvaneFile)
    {}
    using ZTRecordStore::doClear;
    using ZTRecordStore::doRemoveById;
    using ZTRecordStore::doUpdate;
    using ZTRecordStore::keepOrderOf;
    // Runs the hook before the base measures, so a test sees the start of each slice. The budget
    // and the result pass through unchanged, and with no hook set this is the plain store.
    bool measureSome(qsizetype budget) override
    {
        if (onMeasure)
            onMeasure();
        return ZTRecordStore::measureSome(budget);
    }
    std::function<void()> onMeasure;
};

// The version matters to callers: doUpdate refuses a record whose version equals the cached one
// and accepts a higher or a lower one. A parent of nullopt makes a record without a parent.
RecordPtr<CorvaneFile> record(qint64 id, std::optional<qint64> parent, qint64 version,
                              const QString &name = QStringLiteral("n"))
{
    return std::make_shared<const CorvaneFile>(testFile(id, parent, name, 3, version));
}

// The store's own order, as forEachRecord walks it. The id is dereferenced unchecked, so every
// record stored must have one.
QList<qint64> order(const KitStore &store)
{
    QList<qint64> ids;
    store.forEachRecord([&](const RecordPtr<CorvaneFile> &f) { ids.append(*f->id); });
    return ids;
}

QList<qint64> idsOf(const QList<RecordPtr<CorvaneFile>> &files)
{
    QList<qint64> ids;
    for (const auto &f : files)
        ids.append(*f->id);
    return ids;
}

// The slow reference for usedStorage: it builds each record's JSON and adds up the display text
// lengths, taking nothing from the sum the store keeps.
qint64 recomputed(const KitStore &store)
{
    qint64 sum = 0;
    store.forEachRecord(
        [&](const RecordPtr<CorvaneFile> &f) { sum += f->toJson().toDisplayString().size(); });
    return sum;
}

// A removal searches its folder from the newest slot with a widening step: whichever
// position a removed record had, its folder keeps exactly the others, in the store's order,
// and the folder whose slots lie in between keeps all of its own.
TEST(RecordStoreKit, ARemovalTakesOutOfItsFolderOnlyThatRecordWhereverItStands)
{
    struct Row
    {
        const char *what;
        QList<qint64> removed; // ids of folder 10 (the even ids 2..80), in removal order
    };
    // Folder 10 holds 40 records, 2 to 80. In the widened step row, 78, 76, 72, 64, 48 and 16
    // stood 1, 2, 4, 8, 16 and 32 places before the newest when the folder was filled. An empty
    // list stands for removing the whole folder.
    const Row rows[] = {
        {"the newest", {80}},
        {"the oldest", {2}},
        {"one past each widened step", {78, 76, 72, 64, 48, 16}},
        {"created and deleted again, newest first", {80, 78, 76, 74, 72}},
        {"oldest first", {2, 4, 6, 8, 10}},
        {"the middle", {40, 42, 38}},
        {"all", {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ZTEventBus bus;
        FakeUserInfo user;
        KitStore store(bus, user);
        // Odd ids go to folder 11 and even ones to 10, so the two folders alternate slot by slot
        // and a search in one keeps passing slots of the other.
        for (qint64 id = 1; id <= 80; ++id)
            ASSERT_TRUE(store.doUpdate(record(id, 10 + id % 2, 1), {.silent = true}));
        QList<qint64> removed = row.removed;
        if (removed.isEmpty()) {
            for (qint64 id = 2; id <= 80; id += 2)
                removed.append(id);
        }
        for (const qint64 id : removed)
            ASSERT_TRUE(store.doRemoveById(id));
        // The expected lists are built in ascending id order, which is the order of insertion. In
        // the row that removes everything, evens stays empty and the folder must answer with an
        // empty list.
        QList<qint64> evens;
        QList<qint64> odds;
        for (qint64 id = 1; id <= 80; ++id) {
            if (id % 2)
                odds.append(id);
            else if (!removed.contains(id))
                evens.append(id);
        }
        EXPECT_EQ(idsOf(store.findByParentId(10)), evens);
        EXPECT_EQ(idsOf(store.findByParentId(11)), odds);
        // A second removal of the same id must report that nothing was there.
        for (const qint64 id : removed)
            EXPECT_FALSE(store.doRemoveById(id));
    }
}

TEST(RecordStoreKit, OrderIndexesAndTheRunningSizeSurviveReplacesRemovesAndCompaction)
{
    ZTEventBus bus;
    FakeUserInfo user;
    KitStore store(bus, user);
    for (qint64 id = 1; id <= 200; ++id)
        ASSERT_TRUE(store.doUpdate(record(id, 10 + id % 2, 1), {.silent = true}));

    // Same version: the cached object stays, even with other columns.
    const RecordPtr<CorvaneFile> kept = store.findById(7);
    // The cached record 7 has version 1 too, so neither the new name nor parent 99 may get in, and
    // the pointer below must be the same object.
    EXPECT_FALSE(store.doUpdate(record(7, 99, 1, QStringLiteral("other"))));
    EXPECT_EQ(store.findById(7).get(), kept.get());
    // A lower version replaces; the record keeps its place and moves to its new parent in the
    // store's order.
    EXPECT_TRUE(store.doUpdate(record(7, 10, 0, QStringLiteral("moved")), {.silent = true}));
    // Ids start at 1, so id 7 stands at position 6, where it was first inserted.
    EXPECT_EQ(order(store).at(6), 7);
    // Folder 10 must now read 2, 4, 6, 7, 8 and so on: the moved record goes between its
    // neighbours by store order, not at the end.
    QList<qint64> evens;
    for (qint64 id = 2; id <= 200; id += 2) {
        if (id == 8)
            evens.append(7);
        evens.append(id);
    }
    EXPECT_EQ(idsOf(store.findByParentId(10)), evens);
    // Asking for the size here means that the removals below have to lower a sum already counted,
    // instead of the sum being first counted after them.
    EXPECT_EQ(store.usedStorage(), recomputed(store));

    // Removing most records closes the holes and keeps the order.
    for (qint64 id = 1; id <= 150; ++id) {
        // Id 7 stays as a lone survivor among removed neighbours, so it has to move when the holes
        // close, and its folder entry with it.
        if (id != 7) {
            ASSERT_TRUE(store.doRemoveById(id));
        }
    }
    EXPECT_FALSE(store.doRemoveById(1));
    QList<qint64> left{7};
    for (qint64 id = 151; id <= 200; ++id)
        left.append(id);
    EXPECT_EQ(order(store), left);
    EXPECT_EQ(store.length(), 51);
    EXPECT_EQ(store.usedStorage(), recomputed(store));
    // The odd ids 151 to 199 make 25. Id 7 is odd as well but now belongs to folder 10.
    EXPECT_EQ(idsOf(store.findByParentId(11)).size(), 25);
    // Lookup by id must still lead to the right record after the slots have shifted.
    EXPECT_EQ(store.findById(151)->id, 151);
    // An insert after the compaction must land at the end, and a record without a parent is found
    // by asking for nullopt.
    EXPECT_TRUE(store.doUpdate(record(201, std::nullopt, 1), {.silent = true}));
    EXPECT_EQ(order(store).last(), 201);
    EXPECT_EQ(idsOf(store.findByParentId(std::nullopt)), QList<qint64>{201});
    EXPECT_FALSE(store.hasRecordsWithParent(12));
}

// The store's order of a parent is kept between queries; after every kind of change it must
// equal a fresh stable sort of the parent's records by their sort strings.
TEST(RecordStoreKit, TheKeptOrderOfAParentFollowsEveryChange)
{
    ZTEventBus bus;
    FakeUserInfo user;
    KitStore store(bus, user);
    // findByParentId answers in store order, and the stable sort leaves equal sort strings in that
    // order. That fixes how ties fall, so the ids can be compared exactly.
    const auto fresh = [&](qint64 parent) {
        QList<RecordPtr<CorvaneFile>> files = store.findByParentId(parent);
        std::stable_sort(files.begin(), files.end(), [](const auto &a, const auto &b) {
            return a->sortString() < b->sortString();
        });
        return idsOf(files);
    };
    // Only seven names exist, n0 to n6, so many records share one.
    const auto name = [](qint64 id) { return QStringLiteral("n%1").arg(id % 7); }; // ties
    // Raised before each use, so every replacement carries a version other than the cached 1 and
    // is not refused as unchanged.
    qint64 version = 1;
    // The steps run in this order on one store, each starting from what the previous ones left;
    // moving or dropping one changes what the later ones test.
    const std::vector<std::pair<const char *, std::function<void()>>> steps{
        {"first records",
         [&] {
             for (qint64 id = 1; id <= 30; ++id)
                 store.doUpdate(record(id, 10 + id % 2, 1, name(id)), {.silent = true});
         }},
        {"more added after a query",
         [&] {
             for (qint64 id = 31; id <= 60; ++id)
                 store.doUpdate(record(id, 10 + id % 2, 1, name(id)), {.silent = true});
         }},
        {"a new name",
         [&] { store.doUpdate(record(4, 10, ++version, u"a"_qs), {.silent = true}); }},
        {"same name, new version",
         [&] { store.doUpdate(record(6, 10, ++version, name(6)), {.silent = true}); }},
        {"moved to the other parent",
         [&] { store.doUpdate(record(8, 11, ++version, u"b"_qs), {.silent = true}); }},
        {"removed", [&] { store.doRemoveById(12); }},
        {"many removed: compacted",
         [&] {
             for (qint64 id = 13; id <= 50; ++id)
                 store.doRemoveById(id);
         }},
        {"added after compaction",
         [&] { store.doUpdate(record(61, 10, 1, u"0"_qs), {.silent = true}); }},
        {"many added in chunks, merged as they come",
         [&] {
             // 1300 records, with the order brought up to date at each multiple of 50. The last
             // such id is 1350, so 49 records are still unplaced when the query comes.
             for (qint64 id = 100; id < 1400; ++id) {
                 store.doUpdate(record(id, 10, 1, name(id * 13)), {.silent = true});
                 if (id % 50 == 0)
                     store.keepOrderOf(10);
             }
         }},
        {"thousands more in chunks: sorted runs still apart when asked",
         [&] {
             for (qint64 id = 2000; id < 7300; ++id) {
                 // id * 7 is always divisible by 7, so all 5300 records are named n0 and only the
                 // store order can tell them apart.
                 store.doUpdate(record(id, 10, 1, name(id * 7)), {.silent = true});
                 if (id % 50 == 0)
                     store.keepOrderOf(10);
             }
         }},
        {"a few more into the long order: each placed by halving",
         [&] {
             for (qint64 id = 8000; id < 8040; ++id)
                 store.doUpdate(record(id, 10, 1, name(id * 3)), {.silent = true});
             // These two names differ from the n names around them and belong near the two ends of
             // the order, where a halving search is easily off by one.
             store.doUpdate(record(8040, 10, 1, u"0 first"_qs), {.silent = true});
             store.doUpdate(record(8041, 10, 1, u"z last"_qs), {.silent = true});
         }},
    };
    for (const auto &[what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        // Every record, and every record through a filter that keeps all (another path).
        for (const qint64 parent : {10, 11}) {
            // The queries do more than check: they leave a kept order behind, which the next step
            // then has to change.
            EXPECT_EQ(store.findIds({.parentId = parent}), fresh(parent));
            EXPECT_EQ(store.findIds(
                          {.parentId = parent, .filter = [](const CorvaneFile &) { return true; }}),
                      fresh(parent));
        }
    }
}

// Each kind of change a push makes, applied both to records already counted and to records
// not counted yet: the lookups, the kept order, the running sum, the change count and the
// listeners (once each) must all match the records as they are now.
TEST(RecordStoreKit, EachPushChangeKeepsIndexesOrderSumAndCountsRight)
{
    // heardParent is the parent a listener must be told: the new one when a record moves (2 goes
    // from 10 to 11), the last one when it is removed.
    struct Change
    {
        const char *what;
        RecordPtr<CorvaneFile> record; // null: remove `id`
        qint64 id;
        qint64 heardParent;
    };
    // Called with the name and parent record 4 already has, so only the version and fileType
    // differ and no index entry should need to move.
    const auto withColumn = [](qint64 id, qint64 parent, qint64 version, const QString &name) {
        CorvaneFile f = testFile(id, parent, name, 3, version);
        f.fileType = QStringLiteral("a column no index keys on, %1").arg(version);
        return std::make_shared<const CorvaneFile>(std::move(f));
    };
    const std::vector<Change> changes{
        {"insert", record(9, 10, 1, u"c"_qs), 9, 10},
        {"replace with a new parent", record(2, 11, 2, u"b"_qs), 2, 11},
        {"replace with a new name", record(3, 10, 2, u"0 first"_qs), 3, 10},
        {"replace that changes nothing an index keys on", withColumn(4, 10, 2, u"n4"_qs), 4, 10},
        {"remove", nullptr, 5, 10},
    };
    for (const bool counted : {true, false}) {
        for (const Change &change : changes) {
            SCOPED_TRACE(std::string(change.what) + (counted ? ", counted" : ", not counted"));
            ZTEventBus bus;
            FakeUserInfo user;
            KitStore store(bus, user);
            // Ids 1 to 6 go to parent 10, and 7 and 8 to parent 11.
            for (qint64 id = 1; id <= 8; ++id)
                store.doUpdate(record(id, 10 + (id > 6), 1, QStringLiteral("n%1").arg(id)),
                               {.silent = true});
            // Both parents' orders are kept before the change, as a list would have asked.
            store.findIds({.parentId = 10});
            store.findIds({.parentId = 11});
            // Asking for the size counts all eight records before the change. Without it, the
            // first count happens at the end of the round.
            if (counted)
                store.usedStorage();
            QList<std::pair<qint64, qint64>> heard;
            const ZTSubscription listening =
                store.addChangedListener([&](qint64 id, qint64 parent) {
                    heard.append({id, parent});
                });
            const std::optional<quint64> changesBefore = store.changeCount();

            if (change.record)
                ASSERT_TRUE(store.doUpdate(change.record, {.silent = true}));
            else
                ASSERT_TRUE(store.doRemoveById(change.id));

            // Exactly one call is expected, although the update was made with silent set: that
            // flag does not hold back these listeners.
            EXPECT_EQ(heard, (QList<std::pair<qint64, qint64>>{{change.id, change.heardParent}}));
            EXPECT_EQ(store.changeCount(), *changesBefore + 1);
            // Covers both cases: after an update the very object passed in must be cached, and
            // after a removal both sides are null.
            EXPECT_EQ(store.findById(change.id).get(), change.record.get());
            for (const qint64 parent : {10, 11}) {
                QList<RecordPtr<CorvaneFile>> expected;
                // parentId is optional, so a record without a parent equals neither value and is
                // left out.
                store.forEachRecord([&](const RecordPtr<CorvaneFile> &f) {
                    if (f->parentId == parent)
                        expected.append(f);
                });
                EXPECT_EQ(idsOf(store.findByParentId(parent)), idsOf(expected));
                std::stable_sort(
                    expected.begin(), expected.end(),
                    [](const auto &a, const auto &b) { return a->sortString() < b->sortString(); });
                EXPECT_EQ(store.findIds({.parentId = parent}), idsOf(expected));
            }
            EXPECT_EQ(store.usedStorage(), recomputed(store));
        }
    }
}

TEST(RecordStoreKit, ListenersAreTokensAndDisposeUnregistersTheHandlers)
{
    ZTEventBus bus;
    FakeUserInfo user;
    const int before = EventBusExtension::subscriptionCount();
    auto store = std::make_unique<KitStore>(bus, user);
    // Building one store adds seven subscriptions. The count is compared with the one taken
    // before, as it is not tied to this bus.
    EXPECT_EQ(EventBusExtension::subscriptionCount(), before + 7);

    QStringList heard;
    // Declared before the first listener, which captures it by reference, and assigned only
    // afterwards. No change is made until both are registered.
    ZTSubscription second;
    ZTSubscription first = store->addChangedListener([&](qint64 id, qint64 parent) {
        heard << QStringLiteral("first %1 %2").arg(id).arg(parent);
        second.cancel(); // ended during the round: not called
    });
    second = store->addChangedListener([&](qint64, qint64) { heard << QStringLiteral("second"); });
    store->doUpdate(record(1, 5, 1), {.silent = true});
    store->doUpdate(record(2, std::nullopt, 1), {.silent = true});
    // A record without a parent is told as parent 0. The first listener cancels second again on
    // the second change, so cancelling twice must be harmless.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("first 1 5"), QStringLiteral("first 2 0")}));
    first.cancel();
    store->doRemoveById(1);
    EXPECT_EQ(heard.size(), 2);

    int notified = 0;
    // Record 2 is still stored here, so dispose has something to clear.
    QObject::connect(store.get(), &ZTChangeNotifier::changed, [&] { ++notified; });
    store->dispose();
    EXPECT_EQ(notified, 1) << "the clear notifies once, before the notifier is disposed";
    EXPECT_TRUE(store->isEmpty());
    EXPECT_EQ(EventBusExtension::subscriptionCount(), before);
}

// A report over more records than one turn measures tells the whole sum once, and the event
// loop turns while the records are measured; records replaced or removed meanwhile count as
// they are when the sum is told.
TEST(RecordStoreKit, AReportOverManyRecordsMeasuresThemInTurnsAndTellsTheWholeSum)
{
    ZTEventBus bus;
    FakeUserInfo user;
    KitStore store(bus, user);
    // Two full turns and seven records over, which makes three slices. The removal below leaves
    // six over, so the number stays three.
    const qsizetype count = ZTReportingStore::kMeasuredInOneTurn * 2 + 7;
    for (qint64 id = 1; id <= count; ++id)
        store.doUpdate(record(id, 10, 1), {.silent = true});
    QList<qint64> reports;
    // The turns of the event loop counted from the first slice measured to the report.
    int turns = 0;
    int turnsAtReport = 0;
    auto listening = bus.listen<UsedStorageEvent>(&store, [&](const UsedStorageEvent &event) {
        reports.append(event.length);
        turnsAtReport = turns;
    });
    // Posts itself again until the report has arrived, so it counts how often the loop got round.
    // The timers hold a copy of the function, but it refers to turn itself, which must live until
    // the last one fires.
    std::function<void()> turn = [&] {
        ++turns;
        if (reports.isEmpty())
            QTimer::singleShot(0, &store, turn);
    };
    int slices = 0;
    // Starts the counting at the first slice only, so turns taken before the measuring are not
    // credited to it.
    store.onMeasure = [&] {
        if (slices++ == 0)
            QTimer::singleShot(0, &store, turn);
    };
    store.notifyListeners();
    // Both changes come after the report was asked for and before the test waits, so the sum told
    // must have the longer name and lack record 9.
    store.doUpdate(record(5, 10, 2, QStringLiteral("a longer name")), {.silent = true});
    store.doRemoveById(9);
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 1; }));
    EXPECT_EQ(slices, 3);
    EXPECT_GE(turnsAtReport, 1) << "the measuring held the event loop";
    EXPECT_EQ(reports.first(), recomputed(store));
    EXPECT_EQ(store.usedStorage(), recomputed(store));
}

TEST(RecordStoreKit, TheSizeCountedFromTheTextEqualsThePlainMapNotation)
{
    for (const char *text :
         {R"({"a":1,"b":"x, y: z","c":null,"d":[1,2.5,"q"],"e":{},"f":[],"g":{"h":true}})",
          R"({"esc":"tab\there \"quoted\" \\ \u00e9 \ud83d\ude00","utf":"é€😀"})",
          R"({"n":-0.001,"big":1e+21,"neg":-7,"nested":[[{"k":[null]}]]})", "[]", "{}"}) {
        SCOPED_TRACE(text);
        const JsonValue value = parseJson(QByteArrayView(text));
        EXPECT_EQ(plainMapNotationLength(QByteArrayView(text)), value.toDisplayString().size());
    }
    const RecordPtr<CorvaneFile> file = record(1, 2, 3, QStringLiteral("naïve, \"x\""));
    EXPECT_EQ(plainMapNotationLength(file->toJsonText()), file->toJson().toDisplayString().size());

    // The store counts each record from its columns, without its text: texts with escapes,
    // controls and surrogate pairs, reals and metadata lists count as the display text does.
    ZTEventBus bus;
    FakeUserInfo user;
    KitStore store(bus, user);
    qint64 id = 0;
    // An empty text, escaped characters, control characters and a surrogate pair each go into
    // three text columns, so a miscount in any of them shows in the total.
    for (const QString &name :
         {QStringLiteral("plain"), QString(), QStringLiteral("tab\there \"q\" \\ \u0001 é€😀"),
          QStringLiteral("\x7f\n\r")}) {
        CorvaneFile f = testFile(++id, 4, name, 3, 1);
        f.sortKey = name;
        f.fileType = name;
        f.belongsToId = -123456789;
        f.withHistory = false;
        f.setField(QStringLiteral("campaign"), QStringLiteral("W01, \"A4\""));
        f.setField(QStringLiteral("count"), qint64(42));
        // In binary this sum is 0.30000000000000004, so a length taken from a shorter rounding
        // would come out too small.
        f.setField(QStringLiteral("ratio"), 0.1 + 0.2);
        store.doUpdate(std::make_shared<const CorvaneFile>(std::move(f)), {.silent = true});
    }
    EXPECT_EQ(store.usedStorage(), recomputed(store));
}

} // namespace
} // namespace zt
