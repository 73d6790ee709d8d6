#pragma once

#include "core/stores/import_definitions_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "files_store_fixture.h"

namespace zt {

// The descriptions of each store's calls ("%1" the customer, or the id and then the customer)
// and how the tests make it.
template <class Store>
struct CustomerStoreTraits;

template <>
struct CustomerStoreTraits<MetadataDefinitionsStore>
{
    static constexpr const char *fetchText = "Fetch CorvaneMetadataDefinitions for customer %1";
    static constexpr const char *fetchByIdText =
        "Fetch CorvaneMetadataDefinition with id %1 for customer %2";
    static auto make(Client &client, ZTEventBus &bus, IStoreUserInfo &user,
                     RecordStoreDelays delays, std::optional<qint64> fixedCustomerId,
                     const InputTypes *types)
    {
        return std::make_unique<MetadataDefinitionsStore>(
            client, bus, user, fixedCustomerId,
            MetadataDefinitionsStore::Options{.delays = delays, .inputTypes = types});
    }
};

template <>
struct CustomerStoreTraits<ImportDefinitionsStore>
{
    static constexpr const char *fetchText = "fetching import definitions for customer %1";
    static constexpr const char *fetchByIdText =
        "fetching import definition with id %1 for customer %2";
    static auto make(Client &client, ZTEventBus &bus, IStoreUserInfo &user,
                     RecordStoreDelays delays, std::optional<qint64>, const InputTypes *)
    {
        return std::make_unique<ImportDefinitionsStore>(client, bus, user, delays);
    }
};

// A store of a whole customer's records over real sockets, on the server, client and accounts
// of the files-store tests (account 10 of root customer 1, 11 of customer 3, 12 of customer
// 4), with the entity notifier's pushes fired on the bus as the root controller does.
template <class Store>
class CustomerRecordsStoreTest : public FilesStoreTest
{
protected:
    using Traits = CustomerStoreTraits<Store>;
    using Record = typename Store::Record;

    static QString className() { return QString::fromLatin1(Record::kClassName); }
    static QString persister() { return RecordFixtures::persisterOf(className()); }
    static QString fetchText(qint64 customer)
    {
        return QString::fromLatin1(Traits::fetchText).arg(customer);
    }
    static QString fetchByIdText(qint64 id, qint64 customer)
    {
        return QString::fromLatin1(Traits::fetchByIdText).arg(id).arg(customer);
    }

    void SetUp() override
    {
        FilesStoreTest::SetUp();
        m_records.serveClass(className());
    }
    void TearDown() override
    {
        m_customerStores.clear();
        FilesStoreTest::TearDown();
    }

    // Signs in and makes a store that has not yet heard of the user.
    Store &makeCustomerStore(std::optional<qint64> fixedCustomerId = std::nullopt,
                             qint64 account = 11, const InputTypes *types = nullptr)
    {
        signInAs(account);
        if (!m_notifications.isActive())
            followNotifications(m_client->corvaneEntityNotifier);
        m_customerStores.push_back(
            Traits::make(*m_client, m_bus, m_userInfo, kDelays, fixedCustomerId, types));
        Store &store = *m_customerStores.back();
        QObject::connect(&store, &ZTChangeNotifier::changed, &store, [this] { ++m_notified; });
        return store;
    }
    // The bus event after which the store takes the user's customer; waits until the load it
    // starts has streamed what the server holds for that customer and told so (an empty load
    // too: its length alone holds before it even began).
    void announceUser(const Store &store, qsizetype expectedLength)
    {
        const int notifiedBefore = m_notified;
        m_bus.fire(UserInfoModelEvent{});
        ASSERT_TRUE(
            until([&] { return m_notified > notifiedBefore && store.length() == expectedLength; }));
        settle();
    }

    static Record record(const QString &name, qint64 customerId = kCustomer,
                         std::optional<qint64> id = std::nullopt)
    {
        Record r = Record::empty();
        r.id = id;
        r.name = name;
        r.customerId = customerId;
        return r;
    }
    // A push on the entity notifier's stream; waits until it has been handled.
    void pushEntityAndWait(const QString &pushClass, JsonMapPtr data)
    {
        this->pushAndWait(pushClass, std::move(data), QStringLiteral("corvaneEntityNotifier"));
    }
    // The customer ids of the findById calls made so far.
    QList<qint64> findByIdCustomers() const
    {
        QList<qint64> customers;
        for (const RecordedRequest &call : m_server.calls(persister(), QStringLiteral("findById")))
            customers.append(call.argument(u"customerId").toInt());
        return customers;
    }
    // The customer ids of the "find" streams opened so far.
    QList<qint64> findStreamCustomers() const
    {
        QList<qint64> customers;
        for (const JsonMapPtr &args : openedStreams(persister(), QStringLiteral("find")))
            customers.append(args->value(u"customerId").toInt());
        return customers;
    }

    static QStringList namesOf(const QList<RecordPtr<Record>> &records)
    {
        QStringList names;
        for (const auto &r : records)
            names.append(r->name);
        return names;
    }

    std::vector<std::unique_ptr<Store>> m_customerStores;
};

} // namespace zt
