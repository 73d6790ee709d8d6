#pragma once

#include "core/stores/import_definitions_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "files_store_fixture.h"

namespace zt {

// What the tests of the stores that load a whole customer need to know of each store.
template <class Store>
struct CustomerStoreTraits;

template <>
struct CustomerStoreTraits<MetadataDefinitionsStore>
{
    using Record = CorvaneMetadataDefinition;
    static QString className() { return QStringLiteral("CorvaneMetadataDefinition"); }
    static QString persister() { return QStringLiteral("corvaneMetadataDefinitionPersister"); }
    static QString fetchText(qint64 customer)
    {
        return QStringLiteral("Fetch CorvaneMetadataDefinitions for customer %1").arg(customer);
    }
    static QString fetchByIdText(qint64 id, qint64 customer)
    {
        return QStringLiteral("Fetch CorvaneMetadataDefinition with id %1 for customer %2")
            .arg(id)
            .arg(customer);
    }
    static std::unique_ptr<MetadataDefinitionsStore>
    make(Client &client, ZTEventBus &bus, IStoreUserInfo &user, RecordStoreDelays delays,
         std::optional<qint64> fixedCustomerId, const InputTypes *types)
    {
        return std::make_unique<MetadataDefinitionsStore>(
            client, bus, user, fixedCustomerId,
            MetadataDefinitionsStore::Options{.delays = delays, .inputTypes = types});
    }
};

template <>
struct CustomerStoreTraits<ImportDefinitionsStore>
{
    using Record = CorvaneImportDefinition;
    static QString className() { return QStringLiteral("CorvaneImportDefinition"); }
    static QString persister() { return QStringLiteral("corvaneImportDefinitionPersister"); }
    static QString fetchText(qint64 customer)
    {
        return QStringLiteral("fetching import definitions for customer %1").arg(customer);
    }
    static QString fetchByIdText(qint64 id, qint64 customer)
    {
        return QStringLiteral("fetching import definition with id %1 for customer %2")
            .arg(id)
            .arg(customer);
    }
    static std::unique_ptr<ImportDefinitionsStore> make(Client &client, ZTEventBus &bus,
                                                        IStoreUserInfo &user,
                                                        RecordStoreDelays delays,
                                                        std::optional<qint64>, const InputTypes *)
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
    using Record = typename Traits::Record;

    void SetUp() override
    {
        FilesStoreTest::SetUp();
        m_records.serveClass(Traits::className());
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
    // starts has streamed what the server holds for that customer.
    void announceUser(const Store &store, qsizetype expectedLength)
    {
        m_bus.fire(UserInfoModelEvent{});
        ASSERT_TRUE(until([&] { return store.length() == expectedLength; }));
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
    void removeRecordAndWait(qint64 id)
    {
        const int seen = m_pushesSeen;
        ASSERT_TRUE(m_records.remove(Traits::className(), id));
        ASSERT_TRUE(until([&] { return m_pushesSeen > seen; }));
        drainMicrotasks();
    }

    // The customer ids of the findById calls made so far.
    QList<qint64> findByIdCustomers() const
    {
        QList<qint64> customers;
        for (const RecordedRequest &call :
             m_server.calls(Traits::persister(), QStringLiteral("findById")))
            customers.append(call.argument(u"customerId").toInt());
        return customers;
    }
    // The customer ids of the "find" streams opened so far.
    QList<qint64> findStreamCustomers() const
    {
        QList<qint64> customers;
        for (const QString &text : m_server.sockets().streamFrames()) {
            const JsonMapPtr frame = parseJson(text).toMap();
            const JsonMapPtr data = frame ? frame->value(u"data").toMap() : JsonMapPtr();
            if (!data || frame->value(u"type").toString() != u"omsc" ||
                data->value(u"en").toString() != Traits::persister() ||
                data->value(u"m").toString() != u"find")
                continue;
            const JsonMapPtr args = parseJson(data->value(u"args").toString()).toMap();
            customers.append(args->value(u"customerId").toInt());
        }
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
