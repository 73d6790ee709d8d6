// The load and push rules that the import definitions store and the metadata definitions store
// share, run against both.
#include "../customer_records_fixture.h"

namespace zt {
namespace {

using namespace Qt::StringLiterals;
using testing::CapturedLog;

// Adds nothing to the fixture; it only gives the typed suite a name of its own, so that each
// TYPED_TEST below runs once per store type. The base depends on Store, so the tests must reach
// inherited members through this-> or TestFixture::, or the names are not found.
template <class Store>
class CustomerStoreRules : public CustomerRecordsStoreTest<Store>
{};

using CustomerStores = ::testing::Types<ImportDefinitionsStore, MetadataDefinitionsStore>;
TYPED_TEST_SUITE(CustomerStoreRules, CustomerStores);

// The events whose handlers the registry's records name, in the records' order.
QStringList handledEvents(const CapturedLog &log, const QString &marker)
{
    // Only says which names to look for. The result follows the order of the log messages, not of
    // this list, so comparing it with an expected order really tests the order in which the store
    // acted.
    static const QStringList events{u"UserIsImpersonatingEvent"_s, u"SignedOutEvent"_s,
                                    u"UserInfoModelEvent"_s,       u"CorvaneEntityCreated"_s,
                                    u"CorvaneEntityChanged"_s,     u"CorvaneEntityDeleted"_s,
                                    u"UsedStorageRequestEvent"_s};
    QStringList found;
    for (const QString &message : log.messages(u"EventBusExtension"_s, Level::FINEST)) {
        if (!message.contains(marker))
            continue;
        for (const QString &event : events) {
            // A const reference to an event may be written as "X const&" or as "const X" in the
            // logged type name; either form counts, and a message holding both still adds the
            // event once.
            if (message.contains(event + u" const&") || message.contains(u"const " + event))
                found.append(event);
        }
    }
    return found;
}

TYPED_TEST(CustomerStoreRules, SevenHandlersInOrderAndDisposeClears)
{
    const QStringList order{u"UserIsImpersonatingEvent"_s, u"SignedOutEvent"_s,
                            u"UserInfoModelEvent"_s,       u"CorvaneEntityCreated"_s,
                            u"CorvaneEntityChanged"_s,     u"CorvaneEntityDeleted"_s,
                            u"UsedStorageRequestEvent"_s};
    // The capture has to exist before the store is made, because the listeners are registered
    // while it is being made. It is an optional so that it can be replaced later in the test.
    std::optional<CapturedLog> log(std::in_place, u"EventBusExtension"_s);
    auto &store = this->makeCustomerStore();
    EXPECT_EQ(handledEvents(*log, u" listens to "_s), order);

    // With one record loaded, the isEmpty check at the end shows that dispose removed something; a
    // store that never held a record would pass it anyway.
    this->seed(this->record(QStringLiteral("a")));
    this->announceUser(store, 1);
    // Starts a fresh capture, so the messages read next come from dispose alone and not from the
    // registration or the load.
    log.emplace(u"EventBusExtension"_s);
    store.dispose();
    EXPECT_EQ(handledEvents(*log, u"Cancelling listener for "_s), order);
    EXPECT_TRUE(store.isEmpty());
}

TYPED_TEST(CustomerStoreRules, LoadsTheCustomerOfTheSignedInUserEachTimeItChanges)
{
    // Account 10 is of the root customer, which reads every customer.
    auto &store = this->makeCustomerStore(std::nullopt, 10);
    for (const char *name : {"a", "b", "c"})
        this->seed(this->record(QString::fromLatin1(name)));
    // Belongs to customer 4, so the first load, for customer 3, must leave it out: three names and
    // three listener calls, not four.
    this->seed(this->record(QStringLiteral("of four"), 4));
    int heard = 0;
    auto listening = store.addChangedListener([&](qint64, qint64) { ++heard; });

    // The event is fired directly and followed by settle, since no record is going to arrive that
    // could be waited for.
    this->m_userInfo.signedIn = false;
    this->m_bus.fire(UserInfoModelEvent{});
    this->settle();
    EXPECT_TRUE(this->findStreamCustomers().isEmpty()) << "not signed in: nothing";
    EXPECT_EQ(store.customerId(), 0);

    this->m_userInfo.signedIn = true;
    this->announceUser(store, 3);
    EXPECT_EQ(this->findStreamCustomers(), QList<qint64>{3});
    // Listeners hear each stored record, here three, while the store's own notification comes once
    // for the whole load.
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(this->m_notified, 1) << "stored silently, then one notification";
    EXPECT_EQ(this->namesOf(store.find()), (QStringList{u"a"_s, u"b"_s, u"c"_s}));

    this->m_bus.fire(UserInfoModelEvent{});
    this->settle();
    EXPECT_EQ(this->findStreamCustomers().size(), 1) << "the same customer loads nothing";

    // Another customer is loaded into the same map.
    this->m_userInfo.customer = 4;
    // The count is 4 because the three records of customer 3 stay in the map and the one of
    // customer 4 joins them.
    this->announceUser(store, 4);
    EXPECT_EQ(this->findStreamCustomers(), (QList<qint64>{3, 4}));
    EXPECT_EQ(store.customerId(), 4);

    // Customer 0: taken, and nothing is asked.
    this->m_userInfo.customer = 0;
    this->m_bus.fire(UserInfoModelEvent{});
    this->settle();
    EXPECT_EQ(store.customerId(), 0);
    EXPECT_EQ(this->findStreamCustomers().size(), 2);
    // With customer 0 both fetches end without a request, even though fetchById is told to ask
    // regardless of the cache. The stream count stays at 2 and no findById call has been made in
    // the whole test.
    runTask(store.fetch());
    EXPECT_EQ(runTask(store.fetchById(1, {.ifNotPresent = false})), nullptr);
    EXPECT_EQ(this->findStreamCustomers().size(), 2);
    EXPECT_TRUE(this->findByIdCustomers().isEmpty());
}

TYPED_TEST(CustomerStoreRules, FetchByIdAsksWhenMissingOrToldAndAsksForAnyId)
{
    auto &store = this->makeCustomerStore();
    // Announced before the record is seeded: the store takes customer 3 but loads nothing, so the
    // first fetchById below finds the record missing.
    this->announceUser(store, 0);
    const qint64 id = this->seed(this->record(QStringLiteral("a")));
    this->m_notified = 0;
    int heard = 0;
    auto listening = store.addChangedListener([&](qint64, qint64) { ++heard; });

    const auto first = runTask(store.fetchById(id));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, u"a");
    const auto cached = runTask(store.fetchById(id));
    // Compares the pointers, not the contents: the second fetch hands out the very record that is
    // stored, without a second request.
    EXPECT_EQ(cached.get(), first.get());
    EXPECT_EQ(this->findByIdCustomers(), QList<qint64>{3});
    EXPECT_EQ(heard, 1);

    // Told to ask: a new version replaces the record, silently by default.
    this->seed(this->record(QStringLiteral("b"), 3, id));
    runTask(store.fetchById(id, {.ifNotPresent = false}));
    EXPECT_EQ(store.findById(id)->name, u"b");
    EXPECT_EQ(heard, 2);
    // Leaves time for a delayed notification to show up before the count is checked; without the
    // wait, a count of 0 would prove little.
    this->settle();
    EXPECT_EQ(this->m_notified, 0);
    this->seed(this->record(QStringLiteral("c"), 3, id));
    runTask(store.fetchById(id, {.ifNotPresent = false, .silent = false}));
    EXPECT_TRUE(this->until([&] { return this->m_notified == 1; }));

    // No record-id test: 0 and negative ids are asked for too.
    EXPECT_EQ(runTask(store.fetchById(0)), nullptr);
    EXPECT_EQ(runTask(store.fetchById(-2)), nullptr);
    // Five requests: the first fetch, the two forced ones, and those for 0 and -2. The cached
    // fetch added none.
    EXPECT_EQ(this->findByIdCustomers().size(), 5);
}

// One push and what the store does with it.
struct CustomerPushCase
{
    const char *name;
    bool otherCustomer = false; // the push names customer 4
    // Acts on the server: 'w' a write of the cached record with a new version, 's' one that
    // keeps the version, 'n' a new record, 'u' a write of an uncached record, 'd' a delete of
    // the cached record, 'c' a changed push of another class.
    char act;
    // Counted from after the initial load. With 0 the test has no call to wait for and relies on
    // settle alone to let an unwanted one appear.
    int findByIdCalls;
    std::optional<qint64> version; // of the record the case is about afterwards; none: absent
    // Exact number of calls to the changed listener, each of which must carry the id the case is
    // about.
    int listenerCalls;
    // Whether the store notified at all; how often is not checked.
    bool notified;
};

// Each case loads one cached record at version 1, lets one act happen on the server and compares
// the effects. For 'w', the write makes version 2, the push leads to one findById call, the
// listener hears the id once and the store then holds version 2.
TYPED_TEST(CustomerStoreRules, EveryPushRule)
{
    const std::vector<CustomerPushCase> cases{
        {"created: asked for and stored", false, 'n', 1, 1, 1, true},
        {"changed with a new version: asked for again and replaced", false, 'w', 1, 2, 1, true},
        {"changed with the same version: still asked for, nothing changes", false, 's', 1, 1, 0,
         false},
        {"changed, not cached: asked for and stored", false, 'u', 1, 2, 1, true},
        {"deleted: removed, the listeners hear it", false, 'd', 0, std::nullopt, 1, true},
        {"created for another customer: ignored", true, 'n', 0, std::nullopt, 0, false},
        {"changed for another customer: ignored", true, 'w', 0, 1, 0, false},
        {"deleted for another customer: ignored", true, 'd', 0, 1, 0, false},
        {"changed of another class: ignored", false, 'c', 0, 1, 0, false},
    };
    const QString cls = TestFixture::className();
    for (const CustomerPushCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty server, so the class and the customer of account 11 are
        // set up again after the clear, before a store connects to them.
        this->m_records.clear();
        this->m_records.serveClass(cls);
        this->m_records.setAccountCustomer(11, TestFixture::kCustomer);
        auto &store = this->makeCustomerStore();
        const qint64 cachedId = this->seed(this->record(QStringLiteral("cached")));
        this->announceUser(store, 1);
        // Baseline taken after the load; mid(callsBefore) further down then yields only the
        // requests this case caused.
        const qsizetype callsBefore = this->findByIdCustomers().size();
        this->m_notified = 0;
        QList<qint64> heard;
        auto listening = store.addChangedListener([&](qint64 id, qint64) { heard.append(id); });
        // Switched on only after the load. The record itself still belongs to customer 3 and only
        // the push names customer 4, so a case that is ignored was ruled out by the customer in
        // the message.
        if (c.otherCustomer)
            this->m_records.switches.pushCustomerId = 4;

        // The cached record is what most cases check; 'n' and 'u' point this at their own record
        // instead.
        qint64 id = cachedId;
        switch (c.act) {
        case 'w':
            this->writeAndWait(this->record(QStringLiteral("renamed"), 3, cachedId));
            break;
        case 's':
            this->writeAndWait(this->record(QStringLiteral("same"), 3, cachedId),
                               {.newVersion = false});
            break;
        case 'n':
            this->writeAndWait(this->record(QStringLiteral("new")));
            // The server assigns the id of a new record, so it is read back as the last of the ids
            // of customer 3.
            id = this->m_records.idsOf(cls, 3, std::nullopt).last();
            break;
        case 'u':
            // Seeding after the load puts the record on the server without the store holding it.
            // The write that follows makes version 2, which is the first version the store ever
            // sees, hence a single listener call.
            id = this->seed(this->record(QStringLiteral("uncached")));
            this->writeAndWait(this->record(QStringLiteral("uncached 2"), 3, id));
            break;
        case 'd':
            this->afterPushOf([&] { this->m_records.remove(cls, cachedId); });
            break;
        case 'c':
            // The id and the customer match the cached record and version 7 is newer than its own,
            // so only the class name can be the reason for ignoring this push.
            this->pushEntityAndWait(QStringLiteral("CorvaneEntityChanged"),
                                    JsonMap::create({{u"id"_s, cachedId},
                                                     {u"customerId"_s, TestFixture::kCustomer},
                                                     {u"version"_s, qint64(7)},
                                                     {u"parentId"_s, JsonValue()},
                                                     {u"className"_s, u"CorvaneFile"_s},
                                                     {u"force"_s, false}}));
            break;
        }
        // Expected effects are waited for first; the settle after them gives surplus calls time to
        // arrive, so that the exact counts below can catch them.
        if (c.findByIdCalls > 0) {
            EXPECT_TRUE(
                this->until([&] { return this->findByIdCustomers().size() > callsBefore; }));
        }
        if (c.listenerCalls > 0) {
            EXPECT_TRUE(this->until([&] { return heard.size() >= c.listenerCalls; }));
        }
        this->settle();
        const QList<qint64> asked = this->findByIdCustomers().mid(callsBefore);
        EXPECT_EQ(asked.size(), c.findByIdCalls);
        for (const qint64 customer : asked)
            EXPECT_EQ(customer, 3) << "asked with the message's customer";
        EXPECT_EQ(heard.size(), c.listenerCalls);
        for (const qint64 heardId : heard)
            EXPECT_EQ(heardId, id);
        EXPECT_EQ(this->m_notified > 0, c.notified);
        const auto stored = store.findById(id);
        // An absent record becomes nullopt, so one comparison covers both a wrong version and a
        // record that should or should not be there.
        EXPECT_EQ(stored ? std::optional(stored->version) : std::nullopt, c.version);
        // Resets what would leak into the next case. The stores go last, after the final read
        // through the store reference.
        this->m_records.switches = {};
        this->m_customerStores.clear();
    }
}

TYPED_TEST(CustomerStoreRules, AClearNotifiesOnlyWhenRecordsAreCachedAndDropsAnswersAskedBefore)
{
    auto &store = this->makeCustomerStore();
    this->announceUser(store, 0);
    this->m_notified = 0;

    // Empty: nothing is told, but the scope ends; the next model event takes the customer.
    this->m_bus.fire(SignedOutEvent{});
    this->m_bus.fire(UserIsImpersonatingEvent{});
    this->settle();
    EXPECT_EQ(this->m_notified, 0);
    EXPECT_EQ(store.customerId(), 0);
    this->announceUser(store, 0);
    EXPECT_EQ(store.customerId(), 3);

    const qint64 id = this->seed(this->record(QStringLiteral("a")));
    for (const bool impersonating : {false, true}) {
        SCOPED_TRACE(impersonating ? "impersonating" : "signed out");
        ASSERT_TRUE(runTask(store.fetchById(id)));
        // Lets notifications still pending from the fetch arrive before the count is reset, or
        // they would be counted as the clear's.
        this->settle();
        this->m_notified = 0;
        if (impersonating)
            this->m_bus.fire(UserIsImpersonatingEvent{});
        else
            this->m_bus.fire(SignedOutEvent{});
        // Runs microtasks only and waits for no timer, so a count of 1 here can't come from a
        // delayed notification.
        drainMicrotasks();
        EXPECT_EQ(this->m_notified, 1) << "notified at once, not debounced";
        EXPECT_TRUE(store.isEmpty());
        EXPECT_EQ(store.customerId(), 0);
        this->announceUser(store, 1);
    }

    // An answer asked for before a clear is dropped when it comes after it.
    const qint64 other = this->seed(this->record(QStringLiteral("b")));
    this->m_records.switches.holdFindById = true;
    // The optional tells an unfinished fetch (no value) from a finished one that returned null.
    std::optional<RecordPtr<typename TestFixture::Record>> late;
    // The closure outlives the coroutine, which reads its captures.
    auto ask = [&]() -> QCoro::Task<> { late = co_await store.fetchById(other); };
    auto asking = ask();
    // The request must have reached the server before the sign-out is fired, and the answer is
    // released only after the clear has run; any other order would not test a late answer.
    ASSERT_TRUE(this->until([&] { return this->m_records.heldCount() == 1; }));
    this->m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    this->m_records.releaseHeld();
    ASSERT_TRUE(this->until([&] { return late.has_value(); }));
    // The caller gets null as well, although the server did have the record.
    EXPECT_EQ(*late, nullptr);
    EXPECT_TRUE(store.isEmpty());
}

TYPED_TEST(CustomerStoreRules, AFailedLoadKeepsWhatArrivedStillNotifiesAndNamesItsCall)
{
    CapturedLog log(QStringLiteral("ZTClientCallMixin"));
    auto &store = this->makeCustomerStore();
    for (int i = 0; i < 4; ++i)
        this->seed(this->record(QStringLiteral("r%1").arg(i)));
    // Four records are on the server, but the stream breaks after two, which is why the store is
    // expected to hold 2 from here on.
    this->m_records.switches.streamErrorAfter = 2;
    this->announceUser(store, 2);
    EXPECT_EQ(this->m_notified, 1);

    // Failed answers to fetchById and to the pushes store nothing.
    this->m_server.setReply(TestFixture::persister(), u"findById"_s, HttpReply{500, {}});
    EXPECT_EQ(runTask(store.fetchById(77)), nullptr);
    const qint64 stored = *store.find().first()->id;
    // Baseline for the two pushes: the create and the change must each ask once, giving asked + 2,
    // even though both answers fail.
    const qsizetype asked = this->findByIdCustomers().size();
    this->writeAndWait(this->record(QStringLiteral("new")));
    const qint64 created = this->m_records.idsOf(TestFixture::className(), 3, std::nullopt).last();
    this->writeAndWait(this->record(QStringLiteral("renamed"), 3, stored));
    EXPECT_TRUE(this->until([&] { return this->findByIdCustomers().size() == asked + 2; }));
    this->settle();

    const QString failures = log.messages(u"ZTClientCallMixin"_s, Level::INFO).join(u'\n');
    // One description for each of the four failures: the load, the direct fetch of 77, and the
    // fetches after the create and the change push.
    for (const QString &description :
         QStringList{TestFixture::fetchText(3), TestFixture::fetchByIdText(77, 3),
                     TestFixture::fetchByIdText(created, 3) + u" after create event"_s,
                     TestFixture::fetchByIdText(stored, 3) + u" after change event"_s})
        EXPECT_TRUE(failures.contains(description)) << description.toStdString();
    EXPECT_EQ(store.length(), 2);
    // The server's copy is at version 2 after the rename; the failed fetch leaves the cached
    // version 1 in place.
    EXPECT_EQ(store.findById(stored)->version, 1);
}

TYPED_TEST(CustomerStoreRules, ListsIgnoreParentsAndNamesMatchExactly)
{
    auto &store = this->makeCustomerStore();
    auto withParent = this->record(QStringLiteral("Zeta"));
    withParent.parentId = 50;
    auto keyed = this->record(QStringLiteral("alpha"));
    keyed.sortKey = u"z"_s;
    const qint64 zeta = this->seed(withParent);
    const qint64 alpha = this->seed(keyed);
    const qint64 twin1 = this->seed(this->record(QStringLiteral("twin")));
    this->seed(this->record(QStringLiteral("twin")));
    this->announceUser(store, 4);

    // Sorted by the sort string (sort key, ".", name; lower case), whatever the parent.
    const QList<qint64> all = store.findIds({});
    EXPECT_EQ(all.size(), 4);
    EXPECT_EQ(store.findIds({.parentId = 50}), all);
    EXPECT_EQ(all.first(), twin1);
    // The sort strings are ".twin" twice, ".zeta" and "z.alpha". The dot sorts before "z", so the
    // record with a sort key comes last although its name is the first alphabetically.
    EXPECT_EQ(all.mid(2), (QList<qint64>{zeta, alpha}));

    EXPECT_EQ(store.findByName(u"twin"_s)->id, twin1) << "the first in the store's order";
    EXPECT_FALSE(store.findByName(u"Twin"_s));
    EXPECT_FALSE(store.findByName(u"zeta"_s));
    EXPECT_EQ(store.findByName(u"Zeta"_s)->id, zeta);
}

} // namespace
} // namespace zt
