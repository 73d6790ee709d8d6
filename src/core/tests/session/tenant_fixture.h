/*
 * Signs a test account in against a loopback server that plays a whole tenant. The server's
 * answers come from one script object that the handlers read at the moment of each call, so a test
 * fills it before signing in and can change it between calls. Inserts and updates are written back
 * to it, and later lookups find them. What the client sent is also kept in lists for the tests to
 * check.
 */
#pragma once

#include "../../../protocol/tests/client/client_fixture.h"
#include "../heard_on_bus.h"
#include "core/events/app_events.h"
#include "core/models/zt_configuration_model.h"
#include "core/session/zt_session_manager.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/records/entity_records.h"
#include "protocol/serialization/wire_encoding.h"
#include "zt_until.h"

#include <QList>

#include <optional>

namespace zt {

// What the loopback server answers for the sign-in start: customers, the account's user record
// and the run mode, with the faults of the bootstrap's calls.
struct TenantScript
{
    // The answer to whether the server has no data yet; an accepted customer insert sets it to
    // false.
    bool empty = false;
    QList<CorvaneCustomer> customers;
    // Without a value, the lookup by account answers null, as for an account that has no user
    // record yet.
    std::optional<CorvaneUser> user;
    QString runMode = QStringLiteral("development");
    // A refused insert answers with status 403, and a failed lookup with 500.
    bool refuseCustomerInsert = false;
    bool refuseUserInsert = false;
    bool failLookup = false;
};

// A client of a loopback server whose account 11 ("ann", ann@noord.example) signs in; the
// sign-in start's calls are answered from a TenantScript.
class TenantTest : public ClientTest
{
protected:
    static constexpr qint64 kAccount = 11;
    // Differs from the id 50 of existingUser(), so a test can tell a newly made user from one that
    // was there.
    static constexpr qint64 kNewUserId = 77;
    inline static const QString kPassword = QStringLiteral("pw-not-in-any-log-9");
    inline static const QString kCustomers = QStringLiteral("corvaneCustomerPersister");
    inline static const QString kUsers = QStringLiteral("corvaneUserPersister");
    inline static const QString kPublic = QStringLiteral("corvanePublicApi");

    void SetUp() override
    {
        ClientTest::SetUp();
        m_client = makePatientClient();
        m_server.addUser(TestUser{.id = kAccount,
                                  .email = QStringLiteral("ann@noord.example"),
                                  .password = kPassword,
                                  .userName = QStringLiteral("ann"),
                                  .scopeNames = {},
                                  .blocked = false});
        // The handlers are in place before the session manager exists, so none of its calls can go
        // unanswered.
        serveTenant();
        m_session = std::make_unique<ZTSessionManager>(*m_client);
        m_configuration = std::make_unique<ZTConfigurationModel>(m_bus, ZTCommandLineOptions{});
    }

    void TearDown() override
    {
        // Pending microtasks run while the session still exists. The session goes before the base
        // is torn down because it was built on the base's client.
        drainMicrotasks();
        m_session.reset();
        ClientTest::TearDown();
    }

    // A failed assertion leaves only this method, not the test that called it.
    void signIn()
    {
        const auto answer =
            runTask(m_session->signInWithEmail(QStringLiteral("ann@noord.example"), kPassword));
        ASSERT_TRUE(answer.success);
    }
    bool connected() const
    {
        return m_client->statusConnection().status() == ConnectionStatus::connected;
    }

public:
    // The tables of cases build their tenants with these.
    static CorvaneCustomer customerOf(qint64 id, QStringView name, QStringView domain)
    {
        // A customer record belongs to itself, so id and customerId are the same number.
        CorvaneCustomer c = CorvaneCustomer::empty();
        c.id = id;
        c.customerId = id;
        c.name = name.toString();
        c.active = true;
        c.emailDomain = domain.toString();
        return c;
    }
    static CorvaneUser existingUser(qint64 customerId)
    {
        CorvaneUser u = CorvaneUser::empty();
        u.id = 50;
        u.customerId = customerId;
        u.name = QStringLiteral("ann");
        u.active = true;
        // Ties the user to the account that signs in.
        u.userInfo = kAccount;
        return u;
    }

protected:
    template <class R>
    static JsonValue wire(const R &record)
    {
        return toWireValue(record.toJson());
    }
    // Error replies use this too, with a null value as their body.
    static HttpReply json(const JsonValue &value, int status = 200)
    {
        return HttpReply{status, writeJson(value)};
    }
    int callCount(const QString &endpoint, const QString &method) const
    {
        return int(m_server.calls(endpoint, method).size());
    }

    TenantScript m_tenant;
    QList<CorvaneUser> m_insertedUsers;
    QList<CorvaneCustomer> m_insertedCustomers;
    QList<qint64> m_developmentData;
    // Declared before m_configuration, which is built on it, so it is destroyed after it.
    ZTEventBus m_bus;
    std::unique_ptr<ZTSessionManager> m_session;
    std::unique_ptr<ZTConfigurationModel> m_configuration;

private:
    // The handlers capture the fixture and look at m_tenant when called. The maintenance answer is
    // the exception: it is fixed to false.
    void serveTenant()
    {
        m_server.setHandler(kPublic, QStringLiteral("isEmpty"),
                            [this](const RecordedRequest &) { return json(m_tenant.empty); });
        m_server.setResult(kPublic, QStringLiteral("getMaintenanceMode"), JsonValue(false));
        m_server.setHandler(kCustomers, QStringLiteral("insert"), [this](const RecordedRequest &r) {
            // Refused before anything is noted, so m_insertedCustomers holds accepted customers
            // only.
            if (m_tenant.refuseCustomerInsert)
                return json(JsonValue(), 403);
            CorvaneCustomer c = CorvaneCustomer::fromJson(r.argument(u"customer"));
            // Counted before the customer is added: the first one in an empty tenant gets 100, the
            // next 101. An id sent by the client is overwritten.
            c.id = 100 + m_tenant.customers.size();
            m_insertedCustomers.append(c);
            m_tenant.customers.append(c);
            m_tenant.empty = false;
            return json(JsonValue(*c.id));
        });
        // This call is answered as a stream over the socket, with each item wrapped together with
        // its class name. The lookup by id below returns the bare record.
        m_server.sockets().setStreamHandler(
            kCustomers, QStringLiteral("find"), [this](const JsonMapPtr &, const QString &) {
                StreamScript script;
                for (const CorvaneCustomer &c : m_tenant.customers)
                    script.items.append(JsonValue(JsonMap::create(
                        {{QStringLiteral("className"), QStringLiteral("CorvaneCustomer")},
                         {QStringLiteral("data"), wire(c)}})));
                return script;
            });
        m_server.setHandler(kCustomers, QStringLiteral("findById"),
                            [this](const RecordedRequest &r) {
                                const qint64 id = r.argument(u"id").toInt();
                                for (const CorvaneCustomer &c : m_tenant.customers) {
                                    if (c.id == id)
                                        return json(wire(c));
                                }
                                // An unknown id is answered with null, not with an error.
                                return json(JsonValue());
                            });
        m_server.setHandler(kCustomers, QStringLiteral("createDevelopmentData"),
                            [this](const RecordedRequest &r) {
                                // No data is made; the customer's id is only noted.
                                m_developmentData.append(r.argument(u"customerId").toInt());
                                return json(JsonValue());
                            });
        m_server.setHandler(kUsers, QStringLiteral("findByAuthId"),
                            [this](const RecordedRequest &) {
                                if (m_tenant.failLookup)
                                    return json(JsonValue(), 500);
                                return json(m_tenant.user ? wire(*m_tenant.user) : JsonValue());
                            });
        m_server.setHandler(kUsers, QStringLiteral("insert"), [this](const RecordedRequest &r) {
            CorvaneUser u = CorvaneUser::fromJson(r.argument(u"user"));
            // Noted before the refusal is checked, so unlike customers, a refused user is in the
            // list too. The entry is as the client sent it, without the id given below.
            m_insertedUsers.append(u);
            if (m_tenant.refuseUserInsert)
                return json(JsonValue(), 403);
            u.id = kNewUserId;
            u.version = 1;
            // From here on the lookup by account finds this user.
            m_tenant.user = u;
            return json(JsonValue(kNewUserId));
        });
        m_server.setHandler(kUsers, QStringLiteral("update"), [this](const RecordedRequest &r) {
            CorvaneUser u = CorvaneUser::fromJson(r.argument(u"user"));
            // Each update raises the version by one and replaces the whole record, whichever
            // version the client sent.
            u.version = u.version + 1;
            m_tenant.user = u;
            return json(JsonValue(true));
        });
        m_server.setHandler(kUsers, QStringLiteral("findUserInfoByAuthId"),
                            [](const RecordedRequest &) {
                                AuthUserInfo info;
                                // The same account that SetUp adds to the server; the two must
                                // agree.
                                info.id = kAccount;
                                info.userIdentifier = QStringLiteral("ann@noord.example");
                                info.userName = QStringLiteral("ann");
                                info.email = QStringLiteral("ann@noord.example");
                                info.created = ZTDateTime::now();
                                return json(info.toJson());
                            });
        m_server.setHandler(QStringLiteral("corvaneApplication"), QStringLiteral("runMode"),
                            [this](const RecordedRequest &) { return json(m_tenant.runMode); });
    }
};

} // namespace zt
