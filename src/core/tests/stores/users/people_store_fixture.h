#pragma once

#include "../files_store_fixture.h"
#include "core/stores/customers_store.h"
#include "core/stores/shop_carts_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/user_settings_store.h"
#include "core/stores/users_store.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "test_server/people_records.h"

namespace zt {

// The user-info model as the people stores read it.
struct PeopleUserInfo final : IStoreUserInfo
{
    bool signedIn = true;
    std::optional<qint64> customer = 3;
    std::optional<qint64> user = 50;
    bool seesAll = false;
    bool isSignedIn() const override { return signedIn; }
    std::optional<qint64> customerId() const override { return customer; }
    std::optional<qint64> userId() const override { return user; }
    bool seesAllUsers() const override { return seesAll; }
};

inline const QString kUserClass = QStringLiteral("CorvaneUser");
inline const QString kUserGroupClass = QStringLiteral("CorvaneUserGroup");
inline const QString kUserSettingClass = QStringLiteral("CorvaneUserSetting");
inline const QString kCustomerClass = QStringLiteral("CorvaneCustomer");
inline const QString kShopCartClass = QStringLiteral("CorvaneShopCart");

// A record of any of the five classes with the columns the stores and the server read; the
// user column only where the class has one.
template <class T>
T personRecord(qint64 id, qint64 customerId, const QString &name, qint64 userId = 50)
{
    T record = T::empty();
    if (id > 0)
        record.id = id;
    record.customerId = customerId;
    record.name = name;
    record.active = true;
    if constexpr (std::is_same_v<T, CorvaneUserSetting>)
        record.userId = userId;
    if constexpr (std::is_same_v<T, CorvaneShopCart>)
        record.userId = userId;
    return record;
}

// The five stores against the loopback server. Accounts as in the files-store tests: 10 of
// root customer 1, 11 of customer 3, 12 of customer 4. Pushes of every class reach the bus
// through the file persister's notification stream, as the root controller fires them.
class PeopleStoreTest : public FilesStoreTest
{
protected:
    void SetUp() override
    {
        FilesStoreTest::SetUp();
        m_people.serve();
        m_server.addUser(TestUser::named(13, QStringLiteral("a13")));
    }
    void TearDown() override
    {
        m_owned.clear();
        FilesStoreTest::TearDown();
    }

    // Empties the server's records; the accounts stay as they were set up.
    void resetRecords()
    {
        m_records.clear();
        m_records.serveClass(kFileClass);
        m_records.setRootCustomerId(kRootCustomer);
        m_records.setAccountCustomer(10, kRootCustomer);
        m_records.setAccountCustomer(11, kCustomer);
        m_records.setAccountCustomer(12, 4);
        m_people.serve();
    }

    // Signs in as the account, follows the pushes and makes the store; a store that follows
    // the model has been told of it once.
    template <class S, class... A>
    S &make(qint64 account, A &&...args)
    {
        signInAs(account);
        if (!m_notifications.isActive())
            followNotifications();
        auto store = std::make_shared<S>(*m_client, m_bus, std::forward<A>(args)..., kDelays);
        S &ref = *store;
        m_owned.push_back(std::move(store));
        QObject::connect(&ref, &ZTChangeNotifier::changed, &ref, [this] { ++m_notified; });
        m_bus.fire(UserInfoModelEvent{});
        drainMicrotasks();
        return ref;
    }
    template <class S>
    S &make()
    {
        return make<S>(11, m_info);
    }

    // Stores a record on the server without telling anyone.
    template <class T>
    qint64 seed(const T &record)
    {
        m_records.switches.dropPushes = 1;
        return m_records.write(entityClassName(T::kClass), wire(record));
    }
    template <class T>
    static JsonMapPtr wire(const T &record)
    {
        return toWireValue(record.toJson()).toMap();
    }
    // A write as another client; its push reaches the bus and has been handled.
    template <class T>
    qint64 writeAndWait(const T &record, FixtureWriteOptions options = {})
    {
        const qsizetype before = m_records.pushes().size();
        const qint64 id = m_records.write(entityClassName(T::kClass), wire(record), options);
        relayPushesSince(before);
        return id;
    }
    bool removeAndWait(const QString &className, qint64 id)
    {
        const qsizetype before = m_records.pushes().size();
        const bool removed = m_records.remove(className, id);
        relayPushesSince(before);
        return removed;
    }
    void relayPushesSince(qsizetype before)
    {
        const int seen = m_pushesSeen;
        const QList<JsonValue> &pushes = m_records.pushes();
        for (qsizetype i = before; i < pushes.size(); ++i)
            m_server.sockets().pushNotification(kFilePersister, pushes[i]);
        if (pushes.size() > before) {
            const int expected = seen + int(pushes.size() - before);
            EXPECT_TRUE(until([&] { return m_pushesSeen >= expected; }));
        }
        drainMicrotasks();
    }

    // The server calls of a persister: unary calls plus opened streams.
    int callsOf(const QString &className) const
    {
        const QString endpoint = RecordFixtures::persisterOf(className);
        int count = 0;
        for (const QString &method : {QStringLiteral("findById"), QStringLiteral("findByUserId")}) {
            count += int(m_server.calls(endpoint, method).size());
        }
        return count + streamsOf(className);
    }
    int unaryCalls(const QString &className, const QString &method) const
    {
        return int(m_server.calls(RecordFixtures::persisterOf(className), method).size());
    }
    int streamsOf(const QString &className, const QString &method = {}) const
    {
        const QString endpoint = RecordFixtures::persisterOf(className);
        int count = 0;
        for (const QString &text : m_server.sockets().streamFrames()) {
            const JsonMapPtr frame = parseJson(text).toMap();
            const JsonMapPtr data = frame ? frame->value(u"data").toMap() : JsonMapPtr();
            if (!data || frame->value(u"type").toString() != u"omsc" ||
                data->value(u"en").toString() != endpoint)
                continue;
            if (method.isEmpty() || data->value(u"m").toString() == method)
                ++count;
        }
        return count;
    }

    PeopleUserInfo m_info;
    PeopleRecords m_people{m_server, m_records};
    std::vector<std::shared_ptr<ZTChangeNotifier>> m_owned;
};

} // namespace zt
