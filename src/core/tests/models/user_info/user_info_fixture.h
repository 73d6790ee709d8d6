/*
 * Builds the user information model on a real client that talks to a loopback server, while the
 * stores, configuration and metadata behind it are plain in-memory fakes. SetUp signs the client
 * in, creates session and model over it, plugs in the stores and then empties the request log, so
 * a test counts its own calls. A test normally goes on with signIn, which prepares the customer
 * and the server's account answer before it hands the user to the model. Results are read from the
 * recorded requests, from the group fetch counter, or from events gathered on the bus.
 */
#pragma once

#include "core/events/app_events.h"
#include "core/models/i_campaign_week.h"
#include "core/models/i_configuration_customer.h"
#include "core/models/zt_user_info_model.h"
#include "core/models/zt_user_session.h"
#include "core/theme/zt_theme_model.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/endpoints/meta_parameter_source.h"
#include "protocol/records/entity_records.h"
#include "test_server/loopback_server.h"
#include "test_server/test_clients.h"
#include "zt_run_task.h"
#include "zt_until.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace zt::user_info_test {

// A record store held in a list, in insertion order; what the model reads of a real one.
template <class T>
class FakeProvider final : public IRecordProvider<T>
{
public:
    void put(T record) { put(std::make_shared<const T>(std::move(record))); }
    // Replaces by id: an earlier record with the same id is removed and the new one goes to the
    // end, so an updated record loses its old place in the list. The notifier is not fired.
    void put(RecordPtr<T> record)
    {
        // Ids are optionals, and two empty ones compare equal, so a record without an id replaces
        // an earlier one without an id.
        m_records.removeIf([&](const RecordPtr<T> &r) { return r->id == record->id; });
        m_records.append(std::move(record));
    }
    void clear() { m_records.clear(); }

    EntityClass managedClass() const override { return T::kClass; }
    qsizetype length() const override { return m_records.size(); }
    // An empty id finds nothing, not even a record that has no id itself. The pointer returned
    // shares ownership, so it outlives a later put or clear.
    RecordPtr<T> findById(std::optional<qint64> id) const override
    {
        for (const RecordPtr<T> &r : m_records) {
            if (id && r->id == id)
                return r;
        }
        return nullptr;
    }
    // Parent and filter narrow the result only when the query sets them; a query with neither
    // lists the whole store, ordered by the records' own compareTo.
    QList<qint64> findIds(const FindIdsQuery<T> &query) const override
    {
        QList<RecordPtr<T>> found;
        for (const RecordPtr<T> &r : m_records) {
            if (query.parentId && r->parentId != query.parentId)
                continue;
            if (query.filter && !query.filter(*r))
                continue;
            found.append(r);
        }
        // Stable, so records that compare equal stay in the order they were put in.
        std::stable_sort(found.begin(), found.end(),
                         [](const auto &a, const auto &b) { return a->compareTo(*b) < 0; });
        QList<qint64> ids;
        for (const RecordPtr<T> &r : found)
            ids.append(r->id.value_or(0));
        return ids;
    }
    QList<qint64> findVersions(const QList<qint64> &) const override { return {}; }
    ZTChangeNotifier &notifier() override { return m_notifier; }
    // The listener is dropped and an empty subscription returned, so a test that changes this
    // store cannot count on a callback.
    ZTSubscription addChangedListener(RecordChangedListener) override { return {}; }

private:
    QList<RecordPtr<T>> m_records;
    ZTChangeNotifier m_notifier;
};

class FakeConfiguration final : public IConfigurationCustomer
{
public:
    QString customer() const override { return value; }
    void setCustomer(QString customer) override { value = std::move(customer); }
    QString value;
};

class FakeMetaSource final : public IMetaParameterSource
{
public:
    QString metaValue(const QString &key) const override { return values.value(key); }
    // An unknown key gives a list holding one empty string, not an empty list.
    QStringList metaValues(const QString &key) const override { return {values.value(key)}; }
    QHash<QString, QString> values;
};

// The session as the authentication module reports it: signed in as the test says until this
// device signs out.
class FakeUserSession final : public IUserSession
{
public:
    bool isSignedIn() const override { return signedIn; }
    // Nothing is awaited here, so the flag is already down when the call returns.
    QCoro::Task<void> signOutThisDevice() override
    {
        signedIn = false;
        co_return;
    }
    bool signedIn = false;
};

class FakeCampaign final : public ICampaignWeek
{
public:
    bool hasSelectedWeekFolder() const override { return selected; }
    bool selected = true;
};

// User 7 gets the name "user7" and userInfo 1007; the offset keeps the two ids different, so code
// that mixes them up finds no match.
inline CorvaneUser makeUser(qint64 id, qint64 customerId, QList<qint64> groupIds = {},
                            bool active = true)
{
    CorvaneUser user = CorvaneUser::empty();
    user.id = id;
    user.customerId = customerId;
    user.name = QStringLiteral("user") + QString::number(id);
    user.userInfo = 1000 + id;
    user.userGroupIds = std::move(groupIds);
    user.active = active;
    return user;
}

// An empty record of any class with the common columns the tests vary.
template <class T>
T namedRecord(qint64 id, const QString &name, bool active = true)
{
    T record = T::empty();
    record.id = id;
    record.name = name;
    record.active = active;
    return record;
}

inline CorvaneCustomer makeCustomer(qint64 id, const QString &name, bool active = true)
{
    return namedRecord<CorvaneCustomer>(id, name, active);
}

inline CorvaneUserGroup makeGroup(qint64 id, const QString &name, bool active = true)
{
    CorvaneUserGroup group = namedRecord<CorvaneUserGroup>(id, name, active);
    // "manager" is described as "MANAGER", so a test can tell which of the two texts is shown.
    group.description = name.toUpper();
    return group;
}

inline JsonValue accountJson(qint64 id, const QString &userName, bool blocked = false)
{
    AuthUserInfo info;
    info.id = id;
    info.userIdentifier = userName + QStringLiteral("@example.org");
    info.userName = userName;
    info.created = ZTDateTime::now();
    info.blocked = blocked;
    return info.toJson();
}

// Every event of one type that the bus delivered, in order.
template <class E>
class Heard
{
public:
    // The handler writes through this, so the object has to stay where it was built for as long as
    // it listens.
    explicit Heard(ZTEventBus &bus)
        : m_subscription(bus.listen<E>(&m_context, [this](const E &e) { events.append(e); }))
    {}
    QList<E> events;

private:
    // Declaration order matters: the subscription is destroyed first, while the context and the
    // event list it writes to still exist.
    QObject m_context;
    ZTEventBusSubscription m_subscription;
};

inline const QString kUsers = QStringLiteral("corvaneUserPersister");
inline const QString kCustomers = QStringLiteral("corvaneCustomerPersister");

// A model over a client of a fresh loopback server, signed in on this device, with fake stores.
class UserInfoTest : public ::testing::Test
{
protected:
    static constexpr std::chrono::milliseconds kShortTimeout{300};

    void SetUp() override
    {
        // A failed ASSERT ends SetUp here and the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_server.listen());
        // The account has to exist before the sign-in below asks for it.
        m_server.addUser(TestUser::named(7, QStringLiteral("ann")));
        m_keys = folderKeyStore(m_folder.path());
        m_client = makeQuietClient(m_server.address(), m_keys, clientOptionsWithin(kShortTimeout));
        runTask(m_client->modules.auth.signInWithEmail(QStringLiteral("ann@example.org"),
                                                       QStringLiteral("pw")));
        m_session = std::make_unique<ZTClientUserSession>(*m_client, m_bus);
        m_model = std::make_unique<ZTUserInfoModel>(
            *m_client, *m_session, m_bus, m_configuration, &m_theme, m_customers,
            ZTUserInfoModel::Options{.managerLinksDebounceMs = 1});
        // The counter goes up before the hook runs, so a hook sees its own fetch counted and can
        // fill m_groups before the fetch completes.
        m_model->setUserGroupsStore(&m_groups, [this]() -> QCoro::Task<void> {
            ++m_groupFetches;
            // Calling an empty std::function throws, and most tests need no hook.
            if (m_onGroupFetch)
                m_onGroupFetch();
            co_return;
        });
        m_model->setMetadataDefinitionsStore(&m_definitions);
        m_model->setMetaParameterSource(&m_meta);
        m_groups.put(makeGroup(1, QStringLiteral("manager")));
        m_groups.put(makeGroup(2, QStringLiteral("admin")));
        // The one inactive group; the other three are active.
        m_groups.put(makeGroup(3, QStringLiteral("campaign"), false));
        m_groups.put(makeGroup(4, QStringLiteral("dev")));
        // Drops the requests of the sign-in, so counts such as signOutsOfThisDevice start from
        // zero.
        m_server.clearRequests();
    }

    void TearDown() override
    {
        // The model goes first, then the queued microtasks run while the bus, stores and client
        // are still there. After a SetUp that stopped early the pointer is empty and reset does
        // nothing.
        m_model.reset();
        drainMicrotasks();
    }

    // Feeds the model a user of that customer, the customer taken from the customers store.
    RecordPtr<CorvaneUser> signIn(CorvaneUser user, const CorvaneCustomer &customer,
                                  bool blocked = false)
    {
        // Customer and account answer are both in place before set() runs, so whatever it looks up
        // is found.
        m_customers.put(customer);
        // The account is 7, "ann", whichever user is passed in; blocked is the part that varies.
        m_server.setResult(kUsers, QStringLiteral("findUserInfoByAuthId"),
                           accountJson(7, QStringLiteral("ann"), blocked));
        auto shared = std::make_shared<const CorvaneUser>(std::move(user));
        runTask(m_model->set(shared));
        // Delivers what set() queued, so the caller can check the results straight away.
        drainMicrotasks();
        return shared;
    }

    QList<RecordedRequest> calls(const QString &endpoint, const QString &method) const
    {
        return m_server.calls(endpoint, method);
    }
    int signOutsOfThisDevice() const
    {
        return static_cast<int>(
            calls(QStringLiteral("auth.status"), QStringLiteral("signOutDevice")).size());
    }
    int signOutsOfAllDevices() const
    {
        return static_cast<int>(
            calls(QStringLiteral("auth.status"), QStringLiteral("signOutAllDevices")).size());
    }

    QTemporaryDir m_folder;
    LoopbackServer m_server;
    std::shared_ptr<SessionKeyStore> m_keys;
    std::unique_ptr<Client> m_client;
    ZTEventBus m_bus;
    std::unique_ptr<ZTClientUserSession> m_session;
    FakeConfiguration m_configuration;
    ZTThemeModel m_theme{ZTTheme::Default};
    FakeProvider<CorvaneCustomer> m_customers;
    FakeProvider<CorvaneUserGroup> m_groups;
    FakeProvider<CorvaneMetadataDefinition> m_definitions;
    FakeMetaSource m_meta;
    int m_groupFetches = 0;
    std::function<void()> m_onGroupFetch;
    // Declared last and so destroyed first, before the stores, theme and session whose addresses
    // it was given.
    std::unique_ptr<ZTUserInfoModel> m_model;
};

} // namespace zt::user_info_test
