/*
 * Builds in memory a signed-in user set on a ZTUserInfoModel, so that code reading the model can
 * run with no server answering. UploaderWorld ties its parts together by ids: the session, the
 * customer record, the group and the user carry the one customerId, and the user's group id 2 is
 * the id of the group record. Customer and group come from a OneRecordProvider each, whose record
 * stays the same for its lifetime. The constructor does the wiring and returns once the user is
 * set.
 */
#pragma once

// A signed-in uploader of a customer without a server: the user-info model over one customer and
// its "uploader" group, for the benchmarks that list records in process.
#include "core/models/i_configuration_customer.h"
#include "core/models/zt_user_info_model.h"
#include "core/models/zt_user_session.h"
#include "core/stores/i_record_provider.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_change_notifier.h"
#include "protocol/client/client.h"
#include "protocol/client/session_key_store.h"
#include "protocol/records/entity_records.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>

#include <memory>

namespace zt::bench {

// A provider of one record (the customer, the group).
template <class T>
class OneRecordProvider final : public IRecordProvider<T>
{
public:
    explicit OneRecordProvider(T record)
        : m_record(std::make_shared<const T>(std::move(record)))
    {}
    EntityClass managedClass() const override { return T::kClass; }
    qsizetype length() const override { return 1; }
    // Compares two optionals: the provider of group 2 answers 2 with the record, and 17 or nullopt
    // with null.
    RecordPtr<T> findById(std::optional<qint64> id) const override
    {
        return id == m_record->id ? m_record : nullptr;
    }
    // The query is ignored, so the id comes back whatever is asked for; it is dereferenced, so the
    // record must have one.
    QList<qint64> findIds(const FindIdsQuery<T> &) const override { return {*m_record->id}; }
    QList<qint64> findVersions(const QList<qint64> &) const override { return {}; }
    ZTChangeNotifier &notifier() override { return m_notifier; }
    ZTSubscription addChangedListener(RecordChangedListener) override { return {}; }

private:
    RecordPtr<T> m_record;
    ZTChangeNotifier m_notifier;
};

// User 17 of the customer, in its group 2 ("uploader"); the client points at no server.
class UploaderWorld
{
public:
    explicit UploaderWorld(qint64 customerId)
        : m_session(customerId)
        , m_customers(customerOf(customerId))
        , m_groups(uploadersOf(customerId))
    {
        SessionKeyStore::Options options;
        options.useSecretStore = false;
        // QTemporaryDir removes this folder when the world is destroyed, so key files do not pile
        // up between runs.
        options.fileFolder = m_folder.path();
        client = std::make_unique<Client>(QUrl(QStringLiteral("http://127.0.0.1:9/")),
                                          std::make_shared<SessionKeyStore>(options), nullptr);
        users = std::make_unique<ZTUserInfoModel>(*client, m_session, bus, m_configuration, nullptr,
                                                  m_customers);
        // In place before the user is set, whose group id 2 refers to the record in this store.
        users->setUserGroupsStore(&m_groups);
        CorvaneUser user = CorvaneUser::empty();
        user.id = 17;
        user.customerId = customerId;
        user.name = QStringLiteral("bench");
        user.userGroupIds = QList<qint64>{2};
        // Spins a nested event loop while the coroutine is unfinished, so an application object
        // has to exist before a world is made.
        QCoro::waitFor(users->set(std::make_shared<const CorvaneUser>(user)));
    }

    IStoreUserInfo &session() { return m_session; }

    ZTEventBus bus;
    std::unique_ptr<Client> client;
    std::unique_ptr<ZTUserInfoModel> users;

private:
    // Signing out completes at once and changes nothing, so isSignedIn() stays true for the life
    // of the world.
    struct Session final : IStoreUserInfo, IUserSession
    {
        explicit Session(qint64 customer)
            : customer(customer)
        {}
        bool isSignedIn() const override { return true; }
        std::optional<qint64> customerId() const override { return customer; }
        QCoro::Task<void> signOutThisDevice() override { co_return; }
        qint64 customer;
    };
    struct NoCustomer final : IConfigurationCustomer
    {
        QString customer() const override { return {}; }
        void setCustomer(QString) override {}
    };
    static CorvaneCustomer customerOf(qint64 id)
    {
        CorvaneCustomer record = CorvaneCustomer::empty();
        record.id = id;
        record.name = QStringLiteral("Bench");
        return record;
    }
    static CorvaneUserGroup uploadersOf(qint64 customer)
    {
        CorvaneUserGroup group = CorvaneUserGroup::empty();
        group.id = 2;
        group.customerId = customer;
        group.name = QStringLiteral("uploader");
        return group;
    }

    QTemporaryDir m_folder;
    Session m_session;
    NoCustomer m_configuration;
    OneRecordProvider<CorvaneCustomer> m_customers;
    OneRecordProvider<CorvaneUserGroup> m_groups;
};

} // namespace zt::bench
