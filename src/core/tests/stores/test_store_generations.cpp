// Every record store against an answer that comes back after its scope ended: a first load
// still under way while the store is empty, then a sign-out or a change of customer.
#include "core/stores/cards_store.h"
#include "core/stores/histories_store.h"
#include "core/stores/shop_cart_items_store.h"
#include "customer_records_fixture.h"
#include "folders/folder_stores_fixture.h"
#include "users/people_store_fixture.h"

#include <type_traits>

namespace zt {
namespace {

// One store as the table sees it.
struct GenerationCase
{
    // Owns the store; `records` points at the same object and `load` keeps a raw pointer to it as
    // well. Both are usable only while `owner` holds the store, so the case is moved or emptied as
    // a whole.
    std::unique_ptr<ZTChangeNotifier> owner;
    IRecordProviderBase *records = nullptr;
    // The store's own load that brings the record in (the id for the stores that ask by id).
    std::function<QCoro::Task<>(qint64 id)> load;
};

// A row says how to build one kind of store, how to load it and how to put a matching record on
// the server. `load` and `seed` have to fit together: the files row fetches folder 500 and seeds
// its files into folder 500, otherwise the load would bring nothing in.
struct StoreRow
{
    const char *name;
    QString className;
    // The requests the model's events start in a fresh store, before anything is seeded.
    int eventRequests;
    // False for the customers store: its scope is the account, which no change of customer
    // ends.
    bool followsCustomer;
    // Called once for each scope change, so every pass begins with a store that has held no
    // records and seen no events.
    std::function<GenerationCase()> make;
    // A record of the customer on the server (user 50 where the class has users), no push.
    std::function<qint64(qint64 customer)> seed;
};

// `act` first changes the model and then fires the events, because a store reads the model while
// it handles an event. `ofCustomer` also decides which record the store should hold at the end.
struct ScopeChange
{
    const char *name;
    bool ofCustomer; // to customer 4; else a sign-out
    std::function<void()> act;
};

// Account 10 (root customer 1) reads every customer; the user works for 3, user record 50.
class StoreGenerationsTest : public RecordStoresTest
{
protected:
    void SetUp() override
    {
        RecordStoresTest::SetUp();
        resetRecords();
        signInAs(10);
    }
    void TearDown() override
    {
        // The store was built on the client and the bus of the base fixture, so it is destroyed
        // before the base class's TearDown runs.
        m_subject = {};
        RecordStoresTest::TearDown();
    }

    void resetRecords()
    {
        // Runs before each pass. What follows puts the root customer, the account and the served
        // classes in place again, and m_info goes back to signed in, customer 3, user 50, undoing
        // what the last change did to it.
        m_records.clear();
        m_records.setRootCustomerId(kRootCustomer);
        m_records.setAccountCustomer(10, kRootCustomer);
        for (const char *cls :
             {"CorvaneFile", "CorvaneFolder", "CorvaneMetadataDefinition",
              "CorvaneImportDefinition", "CorvaneHistory", "CorvaneCard", "CorvaneShopCartItem"})
            m_records.serveClass(QString::fromLatin1(cls));
        m_people.serve();
        m_info = PeopleUserInfo{};
        // The users store loads its list only for a user who sees all users. Without this its row
        // would send no request, and the wait for a held answer would time out.
        m_info.seesAll = true;
    }

    // The unary calls and the opened streams that reached the class's persister.
    int requestsTo(const QString &className) const
    {
        const QString endpoint = RecordFixtures::persisterOf(className);
        int count = 0;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.endpoint == endpoint)
                ++count;
        }
        // Opened streams don't show up among the unary requests, so they are counted from the
        // socket frames: those of type omsc whose data names this endpoint. The notifications
        // stream is left out, since it carries the pushes and is not a load.
        for (const QString &text : m_server.sockets().streamFrames()) {
            const JsonMapPtr frame = parseJson(text).toMap();
            const JsonMapPtr data = frame ? frame->value(u"data").toMap() : JsonMapPtr();
            if (data && frame->value(u"type").toString() == u"omsc" &&
                data->value(u"en").toString() == endpoint &&
                data->value(u"m").toString() != u"notifications")
                ++count;
        }
        return count;
    }

    template <class S, class Load>
    GenerationCase subject(std::unique_ptr<S> store, Load load)
    {
        // Taken before the move below, which leaves `store` empty. The load closure copies the raw
        // pointer and so works for as long as the returned case keeps its owner.
        S *raw = store.get();
        return GenerationCase{std::move(store), raw,
                              [raw, load](qint64 id) { return load(*raw, id); }};
    }

    // The load of every row is one of the store's own calls; the closures keep no state, so a
    // coroutine may outlive the call that made it.
    std::vector<StoreRow> rows()
    {
        const auto byId = [](auto &store, qint64 id) -> QCoro::Task<> {
            co_await store.fetchById(id);
        };
        const auto all = [](auto &store, qint64) -> QCoro::Task<> { co_await store.fetch(); };
        // The type_identity argument is only there to choose T: a plain call to a generic lambda
        // has no place to name a template argument. The id 0 leaves the record's id unset, so the
        // server gives it one, and the user stays at personRecord's default of 50.
        const auto seedPerson = [this]<class T>(std::type_identity<T>) {
            return [this](qint64 customer) {
                return seed(personRecord<T>(0, customer, QStringLiteral("p")));
            };
        };
        // The parent is fixed for the row and only the customer varies. Cart items use 900, the
        // same id their load passes to fetch(); a different number here would leave that load with
        // nothing to find.
        const auto seedNamed = [this]<class T>(std::type_identity<T>,
                                               std::optional<qint64> parent) {
            return [this, parent](qint64 customer) {
                return seed(testRecord<T>(std::nullopt, parent, QStringLiteral("r"), customer));
            };
        };
        const auto seedDefinition = [this]<class T>(std::type_identity<T>) {
            return [this](qint64 customer) {
                T definition = T::empty();
                definition.name = QStringLiteral("d");
                definition.customerId = customer;
                return seed(definition);
            };
        };
        // A local copy, so that the [=, this] closures below carry the delays by value after
        // rows() has returned.
        const RecordStoreDelays delays = kDelays;
        return {
            {"files, a folder's load", kFileClass, 0, true,
             [=, this] {
                 return subject(
                     std::make_unique<FilesStore>(*m_client, m_bus, m_info, std::nullopt,
                                                  FilesStore::Options{.delays = delays}),
                     [](FilesStore &store, qint64) -> QCoro::Task<> { co_await store.fetch(500); });
             },
             [this](qint64 customer) { return seed(file(0, 500, QStringLiteral("f"), customer)); }},
            {"files, one file", kFileClass, 0, true,
             [=, this] {
                 return subject(std::make_unique<FilesStore>(*m_client, m_bus, m_info, std::nullopt,
                                                             FilesStore::Options{.delays = delays}),
                                byId);
             },
             [this](qint64 customer) { return seed(file(0, 500, QStringLiteral("f"), customer)); }},
            {"folders", kFolderClass, 1, true,
             [=, this] {
                 return subject(
                     std::make_unique<FoldersStore>(*m_client, m_bus, m_cache, m_info,
                                                    m_definitions, std::nullopt,
                                                    FoldersStore::Options{.delays = delays}),
                     [](FoldersStore &store, qint64) -> QCoro::Task<> { co_await store.fetch(); });
             },
             [this](qint64 customer) {
                 return seed(testFolder(std::nullopt, std::nullopt, QStringLiteral("d"), customer));
             }},
            {"metadata definitions", QStringLiteral("CorvaneMetadataDefinition"), 1, true,
             [=, this] {
                 return subject(std::make_unique<MetadataDefinitionsStore>(
                                    *m_client, m_bus, m_info, std::nullopt,
                                    MetadataDefinitionsStore::Options{.delays = delays}),
                                all);
             },
             seedDefinition(std::type_identity<CorvaneMetadataDefinition>{})},
            {"import definitions", QStringLiteral("CorvaneImportDefinition"), 1, true,
             [=, this] {
                 return subject(
                     std::make_unique<ImportDefinitionsStore>(*m_client, m_bus, m_info, delays),
                     all);
             },
             seedDefinition(std::type_identity<CorvaneImportDefinition>{})},
            {"users", kUserClass, 0, true,
             [=, this] {
                 return subject(std::make_unique<UsersStore>(*m_client, m_bus, m_info, delays),
                                all);
             },
             seedPerson(std::type_identity<CorvaneUser>{})},
            {"user groups", kUserGroupClass, 1, true,
             [=, this] {
                 return subject(std::make_unique<UserGroupsStore>(*m_client, m_bus, m_info, delays),
                                all);
             },
             seedPerson(std::type_identity<CorvaneUserGroup>{})},
            {"user settings", kUserSettingClass, 1, true,
             [=, this] {
                 return subject(
                     std::make_unique<UserSettingsStore>(*m_client, m_bus, m_info, delays), byId);
             },
             seedPerson(std::type_identity<CorvaneUserSetting>{})},
            {"shop carts", kShopCartClass, 0, true,
             [=, this] {
                 return subject(std::make_unique<ShopCartsStore>(*m_client, m_bus, m_info, delays),
                                all);
             },
             seedPerson(std::type_identity<CorvaneShopCart>{})},
            {"customers", kCustomerClass, 1, false,
             [=, this] {
                 // Built without m_info, as this store follows no customer. With followsCustomer
                 // false the row runs for the sign-out only.
                 return subject(std::make_unique<CustomersStore>(*m_client, m_bus, delays), byId);
             },
             seedPerson(std::type_identity<CorvaneCustomer>{})},
            {"histories", QStringLiteral("CorvaneHistory"), 0, true,
             [=, this] {
                 return subject(
                     std::make_unique<HistoriesStore>(*m_client, m_bus, m_info,
                                                      HistoriesStore::Options{.delays = delays}),
                     byId);
             },
             seedNamed(std::type_identity<CorvaneHistory>{}, 700)},
            {"cards", QStringLiteral("CorvaneCard"), 1, true,
             [=, this] {
                 return subject(std::make_unique<CardsStore>(*m_client, m_bus, m_info,
                                                             CardsStore::Options{.delays = delays}),
                                all);
             },
             seedNamed(std::type_identity<CorvaneCard>{}, std::nullopt)},
            {"shop-cart items", QStringLiteral("CorvaneShopCartItem"), 0, true,
             [=, this] {
                 return subject(
                     std::make_unique<ShopCartItemsStore>(
                         *m_client, m_bus, m_info, ShopCartItemsStore::Options{.delays = delays}),
                     [](ShopCartItemsStore &store, qint64) -> QCoro::Task<> {
                         co_await store.fetch(900);
                     });
             },
             seedNamed(std::type_identity<CorvaneShopCartItem>{}, 900)},
        };
    }

    // What the program fires when the user signs in or the model changes.
    void announce()
    {
        // A new store has no customer until a model event makes it read m_info, so this has to run
        // before a load can ask for anything. Draining the microtasks lets the handlers finish
        // before the caller goes on.
        m_bus.fire(UserInfoModelEvent{});
        m_bus.fire(SignedInEvent{});
        drainMicrotasks();
    }

    PeopleUserInfo m_info;
    PeopleRecords m_people{m_server, m_records};
    // Declared last and therefore destroyed first, so a store still held here goes before the
    // m_info it was given.
    GenerationCase m_subject;
};

TEST_F(StoreGenerationsTest, AnAnswerFromBeforeTheScopeEndedIsDroppedEvenByAnEmptyStore)
{
    const std::vector<ScopeChange> changes{
        {"sign-out", false,
         [this] {
             m_info.signedIn = false;
             m_bus.fire(SignedOutEvent{});
         }},
        {"impersonation of another customer", true,
         [this] {
             // Both events are fired with customer 4 already in the model. The first ends the old
             // scope, the second makes the store read the model again.
             m_info.customer = 4;
             m_bus.fire(UserIsImpersonatingEvent{});
             m_bus.fire(UserInfoModelEvent{});
         }},
        {"the model's customer changes alone", true,
         [this] {
             // No event says outright that the scope ended. The store has to see for itself that 4
             // is not the customer 3 it was loading for.
             m_info.customer = 4;
             m_bus.fire(UserInfoModelEvent{});
         }},
    };
    for (const StoreRow &row : rows()) {
        for (const ScopeChange &change : changes) {
            // Twelve of the thirteen rows run with all three changes and the customers row with
            // the sign-out alone, which makes 12 * 3 + 1 = 37 passes.
            if (change.ofCustomer && !row.followsCustomer)
                continue;
            SCOPED_TRACE(std::string(row.name) + ", " + change.name);
            resetRecords();
            // The request log runs on from pass to pass, so the count is taken before the store
            // exists and the wait below looks for an increase. With eventRequests 1 and 6 requests
            // so far, it waits for the 7th; with 0 it is met at once.
            const int asked = requestsTo(row.className);
            m_subject = row.make();
            IRecordProviderBase &store = *m_subject.records;
            announce();
            // The loads the sign-in starts have been answered (nothing yet) before any seed.
            ASSERT_TRUE(
                until([&] { return requestsTo(row.className) >= asked + row.eventRequests; }));
            // One record for each side of the change: `before` belongs to customer 3, whose load
            // will be held, and `after` to customer 4. Both exist before the load starts, so a
            // missing record can't be the reason the store doesn't show one.
            const qint64 before = row.seed(3);
            const qint64 after = row.seed(4);

            // Whatever the store tells while the old scope's answer may come in never shows it.
            bool watching = true;
            bool shownStale = false;
            QList<qint64> heard;
            auto listening = store.addChangedListener([&](qint64 id, qint64) {
                if (watching)
                    heard.append(id);
            });
            // Looks into the store at the moment it notifies, and |= keeps a single bad sighting.
            // A record that came and went again would escape the checks at the end. The closure
            // refers to locals of this pass, which is why the store is destroyed before the pass
            // ends.
            QObject::connect(&store.notifier(), &ZTChangeNotifier::changed, &store.notifier(),
                             [&] { shownStale |= watching && store.findObjectById(before); });

            // Both kinds of answer are held, because some rows load with a unary findById and
            // others with a stream.
            m_records.switches.holdFindById = true;
            m_records.switches.holdStreams = true;
            bool loaded = false;
            // A coroutine lambda reaches its captures through the closure object, so the closure
            // has a name and outlives the task. Calling a temporary would leave the coroutine with
            // dangling references once it resumed.
            const auto firstLoad = [&]() -> QCoro::Task<> {
                co_await m_subject.load(before);
                loaded = true;
            };
            auto loading = firstLoad();
            // A held answer proves that the request reached the server under the old scope. The
            // store must still be empty here, so that dropping the answer can't depend on there
            // being records to clear.
            ASSERT_TRUE(until([&] { return m_records.heldCount() > 0; }));
            ASSERT_TRUE(store.isEmpty());

            // What the change starts is answered at once; the old answer comes after it.
            m_records.switches = {};
            change.act();
            // The handlers have to run before the old answer is let go; otherwise it would arrive
            // while the old scope was still in force, and taking it in would be right.
            drainMicrotasks();
            m_records.releaseHeld();
            // A dropped answer must still finish the load that waited for it: the caller's
            // coroutine resumes, only the record stays out.
            ASSERT_TRUE(until([&] { return loaded; }));
            settle();
            EXPECT_FALSE(store.findObjectById(before));
            EXPECT_FALSE(heard.contains(before));
            EXPECT_FALSE(shownStale);
            // Checked for the sign-out only. After a change of customer the store may already have
            // loaded customer 4's record by itself, so it need not be empty.
            if (!change.ofCustomer)
                EXPECT_TRUE(store.isEmpty());
            watching = false;

            // The scope's own answers are taken: after a sign-out the same customer's again.
            if (!change.ofCustomer) {
                m_info.signedIn = true;
                announce();
            }
            // After a sign-out, customer 3 signs in again and the very record whose answer was
            // dropped must now be accepted. After a change of customer it is customer 4's record
            // that must arrive, while customer 3's stays out.
            const qint64 current = change.ofCustomer ? after : before;
            runTask(m_subject.load(current));
            EXPECT_TRUE(until([&] { return bool(store.findObjectById(current)); }));
            EXPECT_EQ(bool(store.findObjectById(before)), !change.ofCustomer);
            // Destroys the store while the flags and the list its listeners refer to still exist,
            // and before the next pass empties the server.
            m_subject = {};
        }
    }
}

} // namespace
} // namespace zt
