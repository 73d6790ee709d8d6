/*
 * Checks the histories, cards and shop cart items stores, first with one typed suite for their
 * shared push behaviour, then with separate tests for what and when they load. A write to the
 * simulated server sends a push; the store answers it with a findById, stores the record, tells
 * its listeners and then notifies. Tests follow that path by comparing counters taken before and
 * after an action. The class must be served before its records are seeded, and counters are read
 * only once earlier work has settled.
 */
#include "../folders/folder_stores_fixture.h"
#include "core/stores/cards_store.h"
#include "core/stores/histories_store.h"
#include "core/stores/shop_cart_items_store.h"

namespace zt {
namespace {

// Ties a store type to its record type and to the class name used in pushes and for finding the
// persister. The typed suite takes its differences between stores from these members alone, so
// another store needs such a struct and an entry in the type list.
struct Histories
{
    using Store = HistoriesStore;
    using Record = CorvaneHistory;
    static constexpr const char *kClass = "CorvaneHistory";
};
struct Cards
{
    using Store = CardsStore;
    using Record = CorvaneCard;
    static constexpr const char *kClass = "CorvaneCard";
};
struct ShopCartItems
{
    using Store = ShopCartItemsStore;
    using Record = CorvaneShopCartItem;
    static constexpr const char *kClass = "CorvaneShopCartItem";
};

// The three stores that ask the server again for every created or changed record.
template <class Traits>
class RefetchingStoresTest : public RecordStoresTest
{
protected:
    using Store = typename Traits::Store;
    using Record = typename Traits::Record;

    // The base set-up comes first; the class is then registered before a test body can seed
    // records or build a store.
    void SetUp() override
    {
        RecordStoresTest::SetUp();
        m_records.serveClass(cls());
    }
    static QString cls() { return QString::fromLatin1(Traits::kClass); }
    QString persister() const { return RecordFixtures::persisterOf(cls()); }
    Store &makeStore()
    {
        return make<Store>(m_client->corvaneEntityNotifier, [&] {
            return std::make_unique<Store>(*m_client, m_bus, m_userInfo,
                                           typename Store::Options{.delays = kDelays});
        });
    }
    int findByIdCalls() const
    {
        return int(m_server.calls(persister(), QStringLiteral("findById")).size());
    }
    // Customer 3 is the one the store works for by default, so a record made without a customer
    // belongs to it.
    static Record record(std::optional<qint64> id, std::optional<qint64> parent,
                         qint64 customer = 3)
    {
        return testRecord<Record>(id, parent, QStringLiteral("r"), customer);
    }
    // A record created by another client; the store asks for it.
    qint64 created(std::optional<qint64> parent = 500)
    {
        writeRecordAndWait(cls(), record({}, parent));
        return m_records.idsOf(cls(), 3, parent).last();
    }
    // Sends a push that no stored record backs, for cases such as a foreign class or an unknown
    // id. A failed ASSERT leaves only this helper, which has to return void for it; the calling
    // test goes on.
    void pushAndWait(const QString &pushClass, JsonMapPtr data)
    {
        const int seen = m_pushesSeen;
        m_server.sockets().pushNotification(
            QStringLiteral("corvaneEntityNotifier"),
            JsonValue(JsonMap::create({{QStringLiteral("className"), pushClass},
                                       {QStringLiteral("data"), JsonValue(data)}})));
        ASSERT_TRUE(until([&] { return m_pushesSeen > seen; }));
        settle(30);
    }
};

using StoreKinds = ::testing::Types<Histories, Cards, ShopCartItems>;
TYPED_TEST_SUITE(RefetchingStoresTest, StoreKinds);

struct RefetchCase
{
    const char *name;
    // Acts on the server; gives the id the listeners should hear of, if any.
    std::function<std::optional<qint64>(qint64 cached)> act;
    int findByIdCalls;
    bool stored; // the listeners hear of the id and a notification follows
};

TYPED_TEST(RefetchingStoresTest, EveryCreatedOrChangedRecordIsAskedForAgain)
{
    // The fixture is a template base here, so its members are reached through "this".
    auto &store = this->makeStore();
    const QString cls = this->cls();
    const std::vector<RefetchCase> cases{
        {"created: asked for", [&](qint64) { return std::optional<qint64>(this->created(600)); }, 1,
         true},
        {"created for another customer: ignored",
         [&](qint64) {
             // The server holds the record for customer 3, but its push says 4; the push alone
             // must be enough to drop it without a request.
             this->m_records.switches.pushCustomerId = 4;
             this->writeRecordAndWait(cls, this->record({}, 500));
             return std::optional<qint64>();
         },
         0, false},
        {"created with another class name: ignored",
         [&](qint64 id) {
             // The notifier's pushes name their class in the data, so the store has to filter.
             // Customer 3 matches, which leaves the class name as the reason for ignoring this
             // one.
             this->pushAndWait(
                 QStringLiteral("CorvaneEntityCreated"),
                 JsonMap::create({{QStringLiteral("id"), id + 1},
                                  {QStringLiteral("customerId"), qint64(3)},
                                  {QStringLiteral("className"), QStringLiteral("CorvaneFile")}}));
             return std::optional<qint64>();
         },
         0, false},
        {"changed with the cached version: asked for, nothing changes",
         [&](qint64 id) {
             // Equal versions still cost one request here, unlike in the folders store, but the
             // answer changes nothing and so no listener is called.
             this->writeRecordAndWait(cls, this->record(id, 500), {.newVersion = false});
             return std::optional<qint64>();
         },
         1, false},
        {"changed with a new version: asked for and replaced",
         [&](qint64 id) {
             this->writeRecordAndWait(cls, this->record(id, 500));
             return std::optional<qint64>(id);
         },
         1, true},
        {"deleted: removed",
         [&](qint64 id) {
             const int seen = this->m_pushesSeen;
             this->m_records.remove(cls, id);
             // EXPECT and not ASSERT, because this lambda returns a value and ASSERT would need a
             // void function.
             EXPECT_TRUE(this->until([&] { return this->m_pushesSeen > seen; }));
             this->settle(30);
             return std::optional<qint64>(id);
         },
         0, true},
        {"deleted, not cached: nothing",
         [&](qint64 id) {
             // The id is moved by 5000 to miss the cached records. The class and customer match,
             // so silence here comes from the record not being cached.
             this->pushAndWait(QStringLiteral("CorvaneEntityDeleted"),
                               JsonMap::create({{QStringLiteral("id"), id + 5000},
                                                {QStringLiteral("customerId"), qint64(3)},
                                                {QStringLiteral("className"), cls}}));
             return std::optional<qint64>();
         },
         0, false},
    };
    for (const RefetchCase &c : cases) {
        SCOPED_TRACE(c.name);
        this->m_records.switches = {};
        // The round's own record enters the store through a created push. It must be cached and
        // its notification over before the counters are read, or that work would be counted for
        // the row.
        const qint64 cached = this->created();
        ASSERT_TRUE(this->until([&] { return bool(store.findById(cached)); }));
        this->settle();
        const int calls = this->findByIdCalls();
        const int notified = this->m_notified;
        QList<qint64> heard;
        auto listening = store.addChangedListener([&](qint64 id, qint64) { heard.append(id); });
        // A row marked as stored must return an id, since the comparison below reads it without a
        // check.
        const std::optional<qint64> about = c.act(cached);
        // The requests and answers take their time; then nothing more may happen.
        EXPECT_TRUE(this->until([&] {
            return this->findByIdCalls() - calls >= c.findByIdCalls &&
                   heard.size() >= (c.stored ? 1 : 0);
        }));
        this->settle();
        EXPECT_EQ(this->findByIdCalls() - calls, c.findByIdCalls);
        // Comparing whole lists proves both that the right id was heard and that it was heard
        // once.
        EXPECT_EQ(heard, c.stored ? QList<qint64>{*about} : QList<qint64>{});
        // Tells only whether a notification came, not how many.
        EXPECT_EQ(this->m_notified > notified, c.stored);
    }
}

TYPED_TEST(RefetchingStoresTest, OnlyAClearThatDropsRecordsNotifies)
{
    auto &store = this->makeStore();
    // The cards store notifies after its first load even when there are no cards, so that has to
    // pass before the count is taken.
    this->settle();
    const int notified = this->m_notified;
    this->m_bus.fire(SignedOutEvent{});
    this->settle();
    EXPECT_EQ(this->m_notified, notified);
    EXPECT_EQ(store.customerId(), 0) << "an empty store ends its scope too";

    // Signed in again: the model's customer is taken once more.
    this->m_bus.fire(UserInfoModelEvent{});
    drainMicrotasks();
    EXPECT_EQ(store.customerId(), 3);
    const qint64 id = this->created();
    ASSERT_TRUE(this->until([&] { return bool(store.findById(id)); }));
    this->settle();
    const int before = this->m_notified;
    this->m_bus.fire(UserIsImpersonatingEvent{});
    drainMicrotasks();
    EXPECT_TRUE(store.isEmpty());
    EXPECT_EQ(store.customerId(), 0);
    // Only microtasks have run since the event, so the single notification cannot be waiting on a
    // timer.
    EXPECT_EQ(this->m_notified, before + 1) << "at once";
}

TYPED_TEST(RefetchingStoresTest, CustomerZeroAsksNothing)
{
    this->m_userInfo.customer = 0;
    auto &store = this->makeStore();
    // The push carries customer 0, the same as the store's, so a mere comparison of customers
    // would let it through. Zero itself has to stop the request.
    this->m_records.switches.pushCustomerId = 0;
    this->writeRecordAndWait(this->cls(), this->record({}, 500));
    this->settle();
    EXPECT_EQ(this->findByIdCalls(), 0);
    EXPECT_TRUE(store.isEmpty());
    EXPECT_TRUE(
        this->m_server.calls(this->persister(), QStringLiteral("findByParentId")).isEmpty());
}

class SmallStoresTest : public RecordStoresTest
{
protected:
    // Serves the class and then builds the store. A test that seeds beforehand has to serve the
    // class itself, as the cards test does.
    template <class S>
    S &makeSmall(const QString &cls)
    {
        m_records.serveClass(cls);
        return make<S>(m_client->corvaneEntityNotifier, [&] {
            return std::make_unique<S>(*m_client, m_bus, m_userInfo,
                                       typename S::Options{.delays = kDelays});
        });
    }
    // The streamed reads of that method, in order, as their arguments.
    QList<JsonMapPtr> streamed(const QString &method) const
    {
        QList<JsonMapPtr> found;
        for (const QString &text : m_server.sockets().streamFrames()) {
            const JsonMapPtr frame = parseJson(text).toMap();
            // The data is null when the frame is not a map, so testing it also guards the uses of
            // the frame below. The arguments are JSON text inside the JSON frame and need a second
            // parse.
            const JsonMapPtr data = frame ? frame->value(u"data").toMap() : JsonMapPtr();
            if (data && frame->value(u"type").toString() == u"omsc" &&
                data->value(u"m").toString() == method)
                found.append(parseJson(data->value(u"args").toString()).toMap());
        }
        return found;
    }
};

TEST_F(SmallStoresTest, CardsLoadForEveryNewCustomerAndNotifyOnceAfterTheStream)
{
    const QString cls = QStringLiteral("CorvaneCard");
    m_records.serveClass(cls);
    seedRecord(cls, testRecord<CorvaneCard>({}, {}, "one"));
    seedRecord(cls, testRecord<CorvaneCard>({}, {}, "two"));
    // Belongs to customer 4 and must not be streamed: two cards are expected, not three.
    seedRecord(cls, testRecord<CorvaneCard>({}, {}, "other", 4));
    int reports = 0;
    ZTEventBusSubscription storage =
        m_bus.listen<UsedStorageEvent>(nullptr, [&](const UsedStorageEvent &e) {
            if (e.entityClass == EntityClass::CorvaneCard)
                ++reports;
        });
    auto &store = makeSmall<CardsStore>(cls);
    // Both cards arrive in one stream and share one notification, so the count is 1 and not 2.
    ASSERT_TRUE(until([&] { return m_notified == 1; }));
    EXPECT_EQ(store.length(), 2);
    EXPECT_TRUE(until([&] { return reports == 1; }));
    EXPECT_EQ(streamed(QStringLiteral("findByParentId")).size(), 1);

    // The same customer again: no load. Another customer with no cards: one notification.
    m_bus.fire(UserInfoModelEvent{});
    settle();
    EXPECT_EQ(streamed(QStringLiteral("findByParentId")).size(), 1);
    m_bus.fire(SignedOutEvent{});
    settle();
    EXPECT_TRUE(store.isEmpty());
    m_userInfo.customer = 1;
    signInAs(10);
    // Read after the sign-out, whose clearing of two cards notifies as well.
    const int before = m_notified;
    m_bus.fire(UserInfoModelEvent{});
    ASSERT_TRUE(until([&] { return streamed(QStringLiteral("findByParentId")).size() == 2; }));
    EXPECT_TRUE(until([&] { return m_notified == before + 1; }));
    settle();
    EXPECT_TRUE(store.isEmpty());
    EXPECT_EQ(m_notified, before + 1);

    // fetchById: cached costs nothing.
    m_userInfo.customer = 3;
    signInAs(11);
    m_bus.fire(UserInfoModelEvent{});
    ASSERT_TRUE(until([&] { return store.length() == 2; }));
    const qint64 first = m_records.idsOf(cls, 3, std::nullopt).first();
    const int calls = int(
        m_server.calls(QStringLiteral("corvaneCardPersister"), QStringLiteral("findById")).size());
    runTask(store.fetchById(first));
    // Of these two calls only the second reaches the server, hence one more than before.
    runTask(store.fetchById(first, {.ifNotPresent = false}));
    EXPECT_EQ(int(m_server.calls(QStringLiteral("corvaneCardPersister"), QStringLiteral("findById"))
                      .size()),
              calls + 1);
}

TEST_F(SmallStoresTest, ShopCartItemsLoadOneCartSilentlyThenNotifyOnce)
{
    const QString cls = QStringLiteral("CorvaneShopCartItem");
    auto &store = makeSmall<ShopCartItemsStore>(cls);
    settle();
    EXPECT_TRUE(streamed(QStringLiteral("findByParentId")).isEmpty())
        << "a new customer loads nothing";
    seedRecord(cls, testRecord<CorvaneShopCartItem>({}, 70, "a"));
    seedRecord(cls, testRecord<CorvaneShopCartItem>({}, 70, "b"));
    seedRecord(cls, testRecord<CorvaneShopCartItem>({}, 71, "other cart"));
    int heard = 0;
    auto listening = store.addChangedListener([&](qint64, qint64) { ++heard; });
    // Only cart 70 is streamed, leaving out the item of cart 71. The two items were seeded without
    // reaching the store before, so the listener hears of both now.
    runTask(store.fetch(70));
    EXPECT_EQ(store.length(), 2);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(m_notified, 1) << "at once after the stream";
    settle();
    EXPECT_EQ(m_notified, 1) << "the stored items notify nothing more";
    EXPECT_EQ(store.findByParentId(70).size(), 2);

    // A line the server no longer lists stays until its deleted push.
    m_records.switches.dropPushes = 1;
    m_records.remove(cls, m_records.idsOf(cls, 3, 70).first());
    runTask(store.fetch(70));
    EXPECT_EQ(store.length(), 2);
}

TEST_F(SmallStoresTest, HistoriesLoadNothingOfTheirOwnAndOrderById)
{
    const QString cls = QStringLiteral("CorvaneHistory");
    auto &store = makeSmall<HistoriesStore>(cls);
    settle();
    EXPECT_TRUE(
        m_server
            .calls(QStringLiteral("corvaneHistoryPersister"), QStringLiteral("findIdsByParentId"))
            .isEmpty());
    // Stored out of order and with names 88, 95 and 91 for ids 12, 5 and 9. Ordering by id gives
    // 5, 9, 12 and by name 12, 9, 5, so the two cannot be confused.
    for (const qint64 id : {12, 5, 9}) {
        // Names that sort the other way round.
        CorvaneHistory h = testRecord<CorvaneHistory>(id, 40, QString::number(100 - id));
        seedRecord(cls, h);
        ASSERT_TRUE(runTask(store.fetchById(id)));
    }
    FindIdsQuery<CorvaneHistory> query;
    query.parentId = 40;
    EXPECT_EQ(store.findIds(query), (QList<qint64>{5, 9, 12}));
    query.sorter = [](const CorvaneHistory &a, const CorvaneHistory &b) {
        return QString::compare(a.name, b.name);
    };
    EXPECT_EQ(store.findIds(query), (QList<qint64>{12, 9, 5}));
    // Id 7 is not stored and is left out, so the versions do not line up by position with the ids
    // asked for.
    EXPECT_EQ(store.findVersions({5, 7, 9}), (QList<qint64>{1, 1}));
    EXPECT_EQ(runTask(store.fetchById(0)), nullptr);
}

} // namespace
} // namespace zt
