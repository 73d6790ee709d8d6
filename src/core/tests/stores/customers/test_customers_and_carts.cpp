#include "../users/people_store_fixture.h"

namespace zt {
namespace {

class CustomersStoreTest : public PeopleStoreTest
{
protected:
    // Customers 1 (the root customer), 3 and 4, each its own customer.
    void seedCustomers()
    {
        for (const qint64 id : {kRootCustomer, kCustomer, qint64(4)})
            seed(personRecord<CorvaneCustomer>(id, id, QStringLiteral("c%1").arg(id)));
    }
    int findAllStreams() const { return streamsOf(kCustomerClass, QStringLiteral("find")); }
    int findByIdCalls() const { return unaryCalls(kCustomerClass, QStringLiteral("findById")); }
};

TEST_F(CustomersStoreTest, TheSignInReplacesTheCustomersWithTheServersListAndNotifiesOnceAfter)
{
    seedCustomers();
    CustomersStore &store = make<CustomersStore>(10);
    EXPECT_TRUE(store.isEmpty()) << "no load of its own before the sign-in";
    ASSERT_TRUE(runTask(store.fetchById(kCustomer)) != nullptr);
    ASSERT_TRUE(runTask(store.fetchById(qint64(777))) == nullptr);
    settle();
    m_notified = 0;
    int heard = 0;
    auto listening = store.addChangedListener([&](qint64) { ++heard; });

    m_bus.fire(SignedInEvent{});
    drainMicrotasks();
    EXPECT_EQ(m_notified, 0) << "the clear is silent";
    ASSERT_TRUE(until([&] { return store.length() == 3; }));
    EXPECT_TRUE(until([&] { return m_notified == 1; }));
    settle();
    EXPECT_EQ(m_notified, 1);
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(findAllStreams(), 1);
    EXPECT_EQ(store.findIds({.parentId = 5}).size(), 3) << "parent ignored";
    EXPECT_EQ(store.find().size(), 3);

    // An account of customer 3 is listed its own customer only.
    CustomersStore &other = make<CustomersStore>(11);
    m_bus.fire(SignedInEvent{});
    ASSERT_TRUE(until([&] { return other.length() == 1; }));
    EXPECT_TRUE(other.findById(kCustomer) != nullptr);
}

TEST_F(CustomersStoreTest, PushesOfAnyCustomerAreTakenAnEmptyStoreLoadsThemAll)
{
    seedCustomers();
    CustomersStore &store = make<CustomersStore>(10);

    // Created while empty: the whole list.
    writeAndWait(personRecord<CorvaneCustomer>(5, 5, QStringLiteral("c5")));
    ASSERT_TRUE(until([&] { return store.length() == 4; }));
    EXPECT_EQ(findAllStreams(), 1);
    EXPECT_EQ(findByIdCalls(), 0);

    // Created while not empty: that one customer, whatever customer the push names.
    m_records.switches.pushCustomerId = 99;
    const qint64 six = writeAndWait(personRecord<CorvaneCustomer>(6, 6, QStringLiteral("c6")));
    ASSERT_TRUE(until([&] { return store.findById(six) != nullptr; }));
    EXPECT_EQ(findAllStreams(), 1);
    EXPECT_EQ(findByIdCalls(), 1);
    EXPECT_EQ(
        m_server.calls(RecordFixtures::persisterOf(kCustomerClass), QStringLiteral("findById"))
            .last()
            .argumentNames(),
        QStringList{u"id"_qs})
        << "by id alone";

    // Changed with the cached version: asked for, and nothing changes.
    settle();
    m_notified = 0;
    const qsizetype before = m_records.pushes().size();
    m_records.write(kCustomerClass, m_records.record(kCustomerClass, six), {.newVersion = false});
    relayPushesSince(before);
    ASSERT_TRUE(until([&] { return findByIdCalls() == 2; }));
    settle();
    EXPECT_EQ(m_notified, 0);

    // Deleted: removed, whatever customer the push names.
    removeAndWait(kCustomerClass, six);
    EXPECT_TRUE(until([&] { return !store.findById(six); }));
    m_records.switches = {};

    // fetchById: cached without a call, 0 without a call.
    EXPECT_TRUE(runTask(store.fetchById(kCustomer)) != nullptr);
    EXPECT_EQ(runTask(store.fetchById(qint64(0))), nullptr);
    EXPECT_EQ(findByIdCalls(), 2);

    // Sign-out: one notification at once; on an empty store none.
    settle();
    m_notified = 0;
    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    EXPECT_EQ(m_notified, 1);
    EXPECT_TRUE(store.isEmpty());
    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    EXPECT_EQ(m_notified, 1);
}

TEST_F(PeopleStoreTest, ShopCartsFetchIsSilentThenNotifiesOnceAtOnce)
{
    seed(personRecord<CorvaneShopCart>(0, 3, QStringLiteral("a")));
    CorvaneShopCart child = personRecord<CorvaneShopCart>(0, 3, QStringLiteral("b"));
    child.parentId = 900;
    const qint64 childId = seed(child);
    seed(personRecord<CorvaneShopCart>(0, 3, QStringLiteral("someone else's"), 51));
    ShopCartsStore &store = make<ShopCartsStore>();
    int heard = 0;
    auto listening = store.addChangedListener([&](qint64) { ++heard; });
    QList<int> notifiedWhen;
    QObject::connect(&store, &ZTChangeNotifier::changed, &store,
                     [&] { notifiedWhen.append(heard); });

    runTask(store.fetch());
    // Told before the fetch completes: at once, not 5 ms later.
    EXPECT_EQ(notifiedWhen, (QList<int>{2}));
    EXPECT_EQ(store.length(), 2);
    settle();
    EXPECT_EQ(notifiedWhen.size(), 1);
    EXPECT_EQ(store.findIds({.parentId = 900}), (QList<qint64>{childId}))
        << "findIds keeps the parent test";
    EXPECT_EQ(store.findIds({}).size(), 1);

    // The same ids: nothing; another user: both taken, nothing loaded.
    m_bus.fire(UserInfoModelEvent{});
    drainMicrotasks();
    EXPECT_EQ(store.userId(), 50);
    m_info.user = 52;
    m_bus.fire(UserInfoModelEvent{});
    settle();
    EXPECT_EQ(store.userId(), 52);
    EXPECT_EQ(store.customerId(), 3);
    EXPECT_EQ(streamsOf(kShopCartClass), 1);
}

} // namespace
} // namespace zt
