/*
 * Runs the people stores against the loopback server and checks what they ask for, take in, drop
 * and announce. The table tests reduce users, user groups, user settings and shop carts to one set
 * of closures, so the same steps run for each kind. Making a store also fires the model event that
 * gives it its customer and user, so m_info has to be set first. A test then acts through a fetch,
 * a push or a bus event and compares request counts, contents and notifications. The stores live
 * in m_owned, and clearing it ends the references taken from them.
 */
#include "people_store_fixture.h"

namespace zt {
namespace {

// One of the four stores that serve the model's customer, seen through what the tables need.
struct Subject
{
    QString className;
    // The same object as `notifier`, seen through its other base. Neither pointer owns it: m_owned
    // does, so a Subject must not be used after m_owned.clear().
    IRecordProviderBase *store = nullptr;
    ZTChangeNotifier *notifier = nullptr;
    std::function<void()> fetch;
    // (id or 0 for a new record, customer, user): writes as another client, push handled.
    std::function<qint64(qint64, qint64, qint64)> write;
    std::function<qint64(qint64, qint64)> seed;       // (customer, user), no push
    std::function<std::optional<qint64>()> fetchById; // of a seeded record; none: no fetchById
    std::function<qint64()> userId;                   // the store's user id; -1: it has none
};

class CustomerScopedStoresTest : public PeopleStoreTest
{
protected:
    template <class S>
    Subject subject(S &store)
    {
        using T = typename S::Record;
        // The closures fix the record type T here, so the tests can treat the four kinds alike.
        // They hold the store by reference and the fixture by pointer.
        Subject s;
        s.className = entityClassName(T::kClass);
        s.store = &store;
        s.notifier = &store;
        s.fetch = [&store] { runTask(store.fetch()); };
        // With id 0 personRecord leaves the id unset and the server creates a record; any other id
        // changes that one. The user counts only for settings and carts, since the other classes
        // have no such column.
        s.write = [this](qint64 id, qint64 customer, qint64 user) {
            return writeAndWait(personRecord<T>(id, customer, QStringLiteral("w"), user));
        };
        s.seed = [this](qint64 customer, qint64 user) {
            return seed(personRecord<T>(0, customer, QStringLiteral("s"), user));
        };
        // A store without fetchById leaves the closure empty, so callers test it before calling.
        // The record it asks for is seeded first and belongs to customer 3, so an empty result
        // means that the store declined to ask and not that the record was missing.
        if constexpr (requires { store.fetchById(qint64(1)); }) {
            s.fetchById = [this, &store]() -> std::optional<qint64> {
                const qint64 id = seed(personRecord<T>(0, 3, QStringLiteral("one")));
                const auto found = runTask(store.fetchById(id));
                return found ? found->id : std::nullopt;
            };
        }
        // The -1 for stores without a user id also meets the "at most 0" check made after a scope
        // has ended, so that check needs no exception for them.
        if constexpr (requires { store.userId(); })
            s.userId = [&store] { return store.userId(); };
        else
            s.userId = [] { return qint64(-1); };
        return s;
    }

    // A fresh store of that kind for account 11 (customer 3, user 50).
    Subject makeSubject(int kind)
    {
        // Set before make(), which fires the model event and lets the store read the model. With
        // seesAll false the users store would not load its list, and the tests that wait for
        // records would fail for that kind.
        m_info.seesAll = true;
        switch (kind) {
        case 0:
            return subject(make<UsersStore>());
        case 1:
            return subject(make<UserGroupsStore>());
        case 2:
            return subject(make<UserSettingsStore>());
        default:
            return subject(make<ShopCartsStore>());
        }
    }
    // Has to match the switch above. The default branch takes every number from 3 up, so raising
    // this without a new case would only run the shop carts twice.
    static constexpr int kKinds = 4;
};

// The figures are what one push adds to a settled store that holds one record. Requests and
// listener calls are compared exactly; for the notification only whether there was one matters.
struct PeoplePushCase
{
    const char *name;
    // Acts on the server, given the cached record's id; gives the id the case is about.
    std::function<qint64(const Subject &, qint64 cachedId)> act;
    int findByIdCalls;
    bool stored; // the record is in the store afterwards
    int listenerCalls;
    bool notified;
};

TEST_F(CustomerScopedStoresTest, EveryPushIsAskedForAgainForTheStoresCustomerOnly)
{
    const std::vector<PeoplePushCase> cases{
        {"created for the store's customer: asked for, stored, notified",
         [](const Subject &s, qint64) { return s.write(0, 3, 50); }, 1, true, 1, true},
        {"created for another customer: ignored",
         [](const Subject &s, qint64) { return s.write(0, 4, 50); }, 0, false, 0, false},
        {"changed with a new version: asked for and replaced",
         [](const Subject &s, qint64 id) { return s.write(id, 3, 50); }, 1, true, 1, true},
        {"changed with the same version: still asked for, the answer changes nothing",
         [this](const Subject &s, qint64 id) {
             // Writes the stored record back unchanged and keeps its version, then relays the push
             // by hand because writeAndWait() takes a typed record. The store can't tell from the
             // push that nothing is new, so it asks once, finds the version it has, and calls no
             // listener.
             const qsizetype before = m_records.pushes().size();
             m_records.write(s.className, m_records.record(s.className, id), {.newVersion = false});
             relayPushesSince(before);
             return id;
         },
         1, true, 0, false},
        {"deleted, cached: removed",
         [this](const Subject &s, qint64 id) {
             removeAndWait(s.className, id);
             return id;
         },
         0, false, 1, true},
        {"deleted, not cached: nothing",
         [this](const Subject &s, qint64) {
             // Seeded after the store's fetch and without a push, so the store doesn't know this
             // id when its deletion is announced.
             const qint64 other = s.seed(3, 50);
             removeAndWait(s.className, other);
             return other;
         },
         0, false, 0, false},
        {"another class: ignored",
         [this](const Subject &, qint64 id) {
             writeAndWait(testFile(0, std::nullopt, QStringLiteral("f")));
             // An id far from the cached one, so that the lookup in the store finds nothing, as
             // `stored` being false expects.
             return id + 1000000;
         },
         0, false, 0, false},
    };
    for (int kind = 0; kind < kKinds; ++kind) {
        for (const PeoplePushCase &c : cases) {
            resetRecords();
            // Made while the server is still empty. Groups and settings load by themselves on the
            // model event, and with a record already there the fetch below would not be what fills
            // the store.
            const Subject s = makeSubject(kind);
            SCOPED_TRACE(QString(s.className + QStringLiteral(": ") + QString::fromUtf8(c.name))
                             .toStdString());
            const qint64 cachedId = s.seed(3, 50);
            s.fetch();
            ASSERT_TRUE(until([&] { return s.store->length() == 1; }));
            // A notification from the fetch may still be pending. It has to arrive before the
            // counters are zeroed, or it would be taken for the effect of the push.
            settle();
            const int callsBefore = unaryCalls(s.className, QStringLiteral("findById"));
            m_notified = 0;
            int heard = 0;
            auto listening = s.store->addChangedListener([&](qint64, qint64) { ++heard; });

            const qint64 id = c.act(s, cachedId);
            // First waits for the request to show up, then settles and compares the exact number,
            // so that a missing request and a surplus one both fail. Where none is expected there
            // is nothing to wait for, and settling alone gives a wrong request time to appear.
            if (c.findByIdCalls > 0) {
                EXPECT_TRUE(until([&] {
                    return unaryCalls(s.className, QStringLiteral("findById")) > callsBefore;
                }));
            }
            if (c.notified) {
                EXPECT_TRUE(until([&] { return m_notified > 0; }));
            }
            settle();
            EXPECT_EQ(unaryCalls(s.className, QStringLiteral("findById")) - callsBefore,
                      c.findByIdCalls);
            EXPECT_EQ(s.store->findObjectById(id) != nullptr, c.stored);
            EXPECT_EQ(heard, c.listenerCalls);
            EXPECT_EQ(m_notified > 0, c.notified);
            // Ends the store before the next pass resets the server; `s` is not used after this.
            m_owned.clear();
        }
    }
}

TEST_F(CustomerScopedStoresTest, AStoreWithoutCustomerOrUserAsksNothing)
{
    struct Scope
    {
        const char *name;
        std::optional<qint64> customer;
        std::optional<qint64> user;
        bool signedIn;
    };
    const std::vector<Scope> scopes{
        {"no customer", std::nullopt, 50, true},
        {"customer 0", 0, 50, true},
        {"signed out: the model's ids are not taken", 3, 50, false},
    };
    for (const Scope &scope : scopes) {
        for (int kind = 0; kind < kKinds; ++kind) {
            // The scope has to be in the model before makeSubject(), since the event fired there
            // is what the store reads it on. In the signed-out row the ids 3 and 50 are present
            // and only isSignedIn() says not to take them.
            m_info.signedIn = scope.signedIn;
            m_info.customer = scope.customer;
            m_info.user = scope.user;
            const Subject s = makeSubject(kind);
            SCOPED_TRACE(QString(s.className + QStringLiteral(": ") + QString::fromUtf8(scope.name))
                             .toStdString());
            m_server.clearRequests();
            s.fetch();
            if (s.fetchById) {
                EXPECT_EQ(s.fetchById(), std::nullopt);
            }
            // A push for customer 0 is no push for a store without a customer.
            s.write(0, 0, 50);
            settle();
            // Adds up the unary findById and findByUserId calls and the streams of the class, so
            // it covers the fetch, the fetch by id and the push at once.
            EXPECT_EQ(callsOf(s.className), 0);
            EXPECT_TRUE(s.store->isEmpty());
            m_owned.clear();
        }
    }
}

TEST_F(CustomerScopedStoresTest, ShopCartsFetchBeforeTheFirstModelEventAndWithoutUserIsANoOp)
{
    seed(personRecord<CorvaneShopCart>(0, 3, QStringLiteral("cart")));
    signInAs(11);
    // Built by hand because make() would already have fired a model event, and the state before
    // the first one is what is tested here.
    ShopCartsStore early(*m_client, m_bus, m_info, kDelays);
    runTask(early.fetch());
    EXPECT_EQ(streamsOf(kShopCartClass), 0) << "customer 0 and user 0 are never asked for";

    m_info.user.reset();
    m_bus.fire(UserInfoModelEvent{});
    drainMicrotasks();
    // The customer is taken over even though the user is missing. The fetch that follows still
    // sends nothing, because carts are asked for by customer and user together.
    EXPECT_EQ(early.customerId(), 3);
    runTask(early.fetch());
    EXPECT_EQ(streamsOf(kShopCartClass), 0) << "no user";

    m_info.user = 50;
    m_bus.fire(UserInfoModelEvent{});
    drainMicrotasks();
    runTask(early.fetch());
    EXPECT_EQ(streamsOf(kShopCartClass, QStringLiteral("findByCustomerAndUserId")), 1);
    EXPECT_EQ(early.length(), 1);
}

TEST_F(CustomerScopedStoresTest, SignOutAndImpersonationEndTheScopeAndNotifyOnlyWhenRecordsGo)
{
    for (const bool impersonation : {false, true}) {
        for (int kind = 0; kind < kKinds; ++kind) {
            resetRecords();
            const Subject s = makeSubject(kind);
            SCOPED_TRACE(
                QString(s.className + (impersonation ? u" impersonation"_qs : u" sign-out"_qs))
                    .toStdString());
            // Only the bus event is fired; m_info still says signed in with customer 3. Whatever
            // the store drops, it drops because of the event and not because the model changed.
            const auto clear = [&] {
                if (impersonation)
                    m_bus.fire(UserIsImpersonatingEvent{});
                else
                    m_bus.fire(SignedOutEvent{});
                drainMicrotasks();
            };
            // Groups and settings have started a load on being made. It has to be over before the
            // count starts, though it brings no records in.
            settle();
            m_notified = 0;
            clear();
            EXPECT_EQ(m_notified, 0) << "an empty store tells nothing";
            EXPECT_LE(s.userId(), 0) << "but ends its scope";

            // The scope was ended above, and without a new one the fetch would ask for nothing.
            // The model event gives the store customer 3 and user 50 again.
            m_bus.fire(UserInfoModelEvent{});
            drainMicrotasks();
            s.seed(3, 50);
            s.fetch();
            ASSERT_TRUE(until([&] { return s.store->isNotEmpty(); }));
            settle();
            m_notified = 0;
            clear();
            // Read straight after the microtasks, with no settling in between, so a notification
            // that waited for the debounce would be counted as 0 here.
            EXPECT_EQ(m_notified, 1) << "at once, not debounced";
            EXPECT_TRUE(s.store->isEmpty());
            EXPECT_LE(s.userId(), 0) << "the user id goes with the records";
            m_owned.clear();
        }
    }
}

TEST_F(CustomerScopedStoresTest, SettingsAndCartsTakeInOnlyTheirUsersRecords)
{
    // Kinds 2 and 3 of makeSubject(), the settings and the carts: the two classes whose records
    // carry a user. The server isn't reset between them, which does no harm as each kind reads its
    // own class.
    for (const int kind : {2, 3}) {
        const Subject s = makeSubject(kind);
        SCOPED_TRACE(s.className.toStdString());
        const qint64 own = s.seed(3, 50);
        const qint64 theirs = s.seed(3, 51);
        s.fetch();
        ASSERT_TRUE(until([&] { return s.store->length() == 1; }));
        EXPECT_NE(s.store->findObjectById(own), nullptr);

        // The pushes name no user: another user's records are asked for, and left out.
        const int before = unaryCalls(s.className, QStringLiteral("findById"));
        // One new record and one changed record of user 51 make two pushes, hence before + 2
        // requests. The wait shows that the answers were asked for, so their absence from the
        // store afterwards is the store's own choice.
        const qint64 created = s.write(0, 3, 51);
        s.write(theirs, 3, 51);
        ASSERT_TRUE(until(
            [&] { return unaryCalls(s.className, QStringLiteral("findById")) == before + 2; }));
        settle();
        EXPECT_EQ(s.store->findObjectById(created), nullptr);
        EXPECT_EQ(s.store->findObjectById(theirs), nullptr);
        EXPECT_EQ(s.store->length(), 1);

        const qint64 mine = s.write(0, 3, 50);
        EXPECT_TRUE(until([&] { return s.store->findObjectById(mine) != nullptr; }));
        m_owned.clear();
    }
}

TEST_F(CustomerScopedStoresTest, TheHandlersAreSevenAndDisposeEndsThemAll)
{
    // Runs one step past the four kinds: the last step, kind 4, is the customers store, which
    // makeSubject() doesn't know and which takes no user info.
    for (int kind = 0; kind <= kKinds; ++kind) {
        const int before = EventBusExtension::subscriptionCount();
        ZTChangeNotifier *store = nullptr;
        if (kind == kKinds)
            store = &make<CustomersStore>(11);
        else
            store = makeSubject(kind).notifier;
        EXPECT_EQ(EventBusExtension::subscriptionCount() - before, 7);
        // Called while m_owned still holds the store, so the count falls back through dispose()
        // itself and not through the destructor.
        store->dispose();
        EXPECT_EQ(EventBusExtension::subscriptionCount(), before);
        m_owned.clear();
    }
}

// The role test of the users store decides what it loads and keeps current; the server
// decides what the account may read.
TEST_F(PeopleStoreTest, UsersStoreRoleCases)
{
    struct RoleCase
    {
        const char *name;
        bool seesAll;
        bool listLoaded;
        bool otherUsersFollowed;
    };
    const std::vector<RoleCase> cases{
        {"an ordinary user", false, false, false},
        {"an administrator, a manager or someone acting for another customer", true, true, true},
    };
    for (const RoleCase &c : cases) {
        SCOPED_TRACE(c.name);
        resetRecords();
        const qint64 own = seed(personRecord<CorvaneUser>(0, 3, QStringLiteral("me")));
        const qint64 other = seed(personRecord<CorvaneUser>(0, 3, QStringLiteral("you")));
        seed(personRecord<CorvaneUser>(0, 4, QStringLiteral("elsewhere")));
        // The server gave the record its id, so the model can name the user only after the
        // seeding, and it has to do so before the store is made.
        m_info.user = own;
        m_info.seesAll = c.seesAll;
        UsersStore &store = make<UsersStore>();
        m_server.clearRequests();
        m_notified = 0;

        runTask(store.fetch());
        settle();
        EXPECT_EQ(streamsOf(kUserClass, QStringLiteral("findByCustomerId")), c.listLoaded);
        // Three users exist but one belongs to customer 4, so a loaded list holds 2.
        EXPECT_EQ(store.length(), c.listLoaded ? 2 : 0);
        EXPECT_EQ(m_notified, c.listLoaded ? 1 : 0);

        // One user by id needs no role.
        EXPECT_TRUE(runTask(store.fetchById(other)) != nullptr);
        // Both users are now in the store in either role, so the pushes below meet cached records
        // and differ only in whether the role lets the store follow them.
        EXPECT_TRUE(runTask(store.fetchById(own)) != nullptr);
        const int asked = unaryCalls(kUserClass, QStringLiteral("findById"));

        // The other user is written first. Once the own record shows its new name, the earlier
        // push has been relayed too, and settling leaves time for its answer. An ordinary user's
        // store asks once, for itself, and keeps "you"; with seesAll it asks twice.
        writeAndWait(personRecord<CorvaneUser>(other, 3, QStringLiteral("you2")));
        writeAndWait(personRecord<CorvaneUser>(own, 3, QStringLiteral("me2")));
        EXPECT_TRUE(until([&] { return store.findById(own)->name == u"me2"; }))
            << "the own record is always followed";
        settle();
        EXPECT_EQ(store.findById(other)->name, c.otherUsersFollowed ? u"you2" : u"you");
        EXPECT_EQ(unaryCalls(kUserClass, QStringLiteral("findById")) - asked,
                  c.otherUsersFollowed ? 2 : 1);
        removeAndWait(kUserClass, other);
        settle();
        // The deletion follows the same rule: a store that doesn't follow the other user keeps the
        // record although the server has removed it.
        EXPECT_EQ(store.findById(other) != nullptr, !c.otherUsersFollowed);
        m_owned.clear();
    }
}

TEST_F(PeopleStoreTest, OnlyTheGroupsAndSettingsStoresLoadWhenTheCustomerChanges)
{
    seed(personRecord<CorvaneUserGroup>(0, 3, QStringLiteral("manager")));
    seed(personRecord<CorvaneUserSetting>(0, 3, QStringLiteral("theme")));
    seed(personRecord<CorvaneUser>(0, 3, QStringLiteral("u")));
    m_info.seesAll = true;
    // Each make() fires the model event on the shared bus, so the users store hears it three times
    // and the groups store twice. The single group stream expected below thus also shows that an
    // unchanged customer starts no second load.
    UsersStore &users = make<UsersStore>();
    UserGroupsStore &groups = make<UserGroupsStore>();
    UserSettingsStore &settings = make<UserSettingsStore>();
    EXPECT_TRUE(until([&] { return groups.length() == 1 && settings.length() == 1; }));
    EXPECT_EQ(streamsOf(kUserGroupClass, QStringLiteral("find")), 1);
    EXPECT_EQ(unaryCalls(kUserSettingClass, QStringLiteral("findByUserId")), 1);
    EXPECT_EQ(users.customerId(), 3);
    EXPECT_EQ(streamsOf(kUserClass), 0);

    // The same customer again: nothing.
    m_bus.fire(UserInfoModelEvent{});
    settle();
    EXPECT_EQ(streamsOf(kUserGroupClass), 1);
    EXPECT_EQ(unaryCalls(kUserSettingClass, QStringLiteral("findByUserId")), 1);
}

TEST_F(PeopleStoreTest, TheSettingsStoreFollowsItsUserAndPutsEachAnswerAsItIs)
{
    const qint64 mine = seed(personRecord<CorvaneUserSetting>(0, 3, QStringLiteral("a"), 50));
    const qint64 theirs = seed(personRecord<CorvaneUserSetting>(0, 3, QStringLiteral("b"), 51));
    UserSettingsStore &store = make<UserSettingsStore>();
    ASSERT_TRUE(until([&] { return store.length() == 1; }));
    EXPECT_EQ(store.userId(), 50);
    settle();

    // The same version again: put in without a change listener, then one notification.
    int heard = 0;
    auto listening = store.addChangedListener([&](qint64) { ++heard; });
    // Compared by address further down, which tells a replaced record from one that was left in
    // place with the same contents.
    const RecordPtr<CorvaneUserSetting> before = store.findById(mine);
    m_notified = 0;
    runTask(store.fetch());
    EXPECT_TRUE(until([&] { return m_notified == 1; }));
    EXPECT_EQ(heard, 0);
    EXPECT_NE(store.findById(mine).get(), before.get()) << "the answer replaced the record";

    // The same pair: nothing; another user: that user's settings only.
    store.setCustomerUserId(3, 50);
    settle();
    // Two calls so far: one from the model event when the store was made, one from the fetch
    // above. Setting the pair 3 and 50 again added none.
    EXPECT_EQ(unaryCalls(kUserSettingClass, QStringLiteral("findByUserId")), 2);
    // Set on the store directly while the model still names user 50, which is why the next model
    // event takes it back.
    store.setCustomerUserId(3, 51);
    ASSERT_TRUE(until([&] { return store.findById(theirs) != nullptr; }));
    EXPECT_EQ(store.find().size(), 1) << "the settings of the user before are dropped";
    const RecordedRequest asked =
        m_server
            .calls(RecordFixtures::persisterOf(kUserSettingClass), QStringLiteral("findByUserId"))
            .last();
    EXPECT_EQ(asked.argument(u"userId").toInt(), 51);

    // The model's next notification brings the store back to the signed-in user.
    m_bus.fire(UserInfoModelEvent{});
    ASSERT_TRUE(until([&] { return store.findById(mine) != nullptr; }));
    // Only one record is left, so going back to user 50 has dropped the setting of user 51 as
    // well.
    EXPECT_EQ(store.length(), 1);
    EXPECT_EQ(store.findIds({.parentId = 77}), (QList<qint64>{mine})) << "parent ignored";
}

TEST_F(PeopleStoreTest, NameLookupsTakeTheFirstMatchInInsertionOrder)
{
    // Two groups share a name and differ only in id, so the lookup has to return the one that came
    // first. All three are on the server before the store is made, and the load it starts by
    // itself brings them in.
    const qint64 first = seed(personRecord<CorvaneUserGroup>(0, 3, QStringLiteral("twin")));
    seed(personRecord<CorvaneUserGroup>(0, 3, QStringLiteral("twin")));
    const qint64 solo = seed(personRecord<CorvaneUserGroup>(0, 3, QStringLiteral("Solo")));
    UserGroupsStore &groups = make<UserGroupsStore>();
    ASSERT_TRUE(until([&] { return groups.length() == 3; }));
    EXPECT_EQ(groups.findByName(QStringLiteral("twin"))->id, first);
    EXPECT_EQ(groups.findByName(QStringLiteral("Solo"))->id, solo);
    EXPECT_EQ(groups.findByName(QStringLiteral("solo")), nullptr) << "case-sensitive";
    EXPECT_EQ(groups.findIds({.parentId = 5}).size(), 3) << "parent ignored";
    EXPECT_EQ(groups.find().first()->id, first);
}

} // namespace
} // namespace zt
