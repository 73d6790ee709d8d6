#include "root_fixture.h"

#include "core/models/zt_user_info_model.h"
#include "l10n/corvane_text.h"
#include "zt_captured_log.h"

namespace zt {
namespace {

// One sign-in against a scripted tenant and what the bootstrap must have done.
struct BootstrapCase
{
    const char *name;
    std::function<void(TenantScript &)> tenant;
    bool signedIn;                           // SignedInEvent, and the account stays signed in
    int customerInserts;                     // inserts of the maker's customer
    std::optional<qint64> newUserCustomerId; // a user record created for that customer
    bool developmentData;                    // createDevelopmentData asked (customer 3)
    QString failedStep;                      // the error event's step; empty: none
};

void PrintTo(const BootstrapCase &c, std::ostream *os)
{
    *os << c.name;
}

class RootBootstrapTest : public RootControllerTest,
                          public ::testing::WithParamInterface<BootstrapCase>
{};

TEST_P(RootBootstrapTest, SignInRunsTheBootstrapBranch)
{
    const BootstrapCase &c = GetParam();
    c.tenant(m_tenant);
    testing::CapturedLog log(QStringLiteral("ServerConnectionController"));
    RootHeard<SignedInEvent> signedIn(m_bus);
    RootHeard<SimpleErrorEvent> errors(m_bus);
    makeController();
    signIn();

    if (c.signedIn) {
        ASSERT_TRUE(waitUntil([&] { return !signedIn.events.isEmpty(); }, 20'000));
        EXPECT_TRUE(m_session->hasSignedInAccount());
        EXPECT_TRUE(errors.events.isEmpty());
    } else {
        ASSERT_TRUE(waitUntil([&] { return !m_session->hasSignedInAccount(); }, 20'000));
        ASSERT_TRUE(waitUntil([&] { return !errors.events.isEmpty(); }, 20'000));
        EXPECT_EQ(errors.events.first().message,
                  CorvaneText::current().signInStepFailed(c.failedStep));
        EXPECT_TRUE(log.messages(QStringLiteral("ServerConnectionController"), Level::WARNING)
                        .contains(QStringLiteral("sign-in stopped: ") + c.failedStep));
        // Sign-in works again: no key is left behind, here or at the server.
        ASSERT_TRUE(waitUntil([&] { return m_server.liveKeys().isEmpty(); }, 20'000));
        runEventsFor(100);
        EXPECT_FALSE(runTask(m_store->get()).has_value());
    }

    ASSERT_EQ(m_insertedCustomers.size(), c.customerInserts);
    if (c.customerInserts > 0) {
        EXPECT_EQ(m_insertedCustomers.first().name, QStringLiteral("ZelmoTarrowin"));
        EXPECT_EQ(m_insertedCustomers.first().emailDomain, QStringLiteral("maker.example"));
        EXPECT_EQ(m_insertedCustomers.first().customerId, 0);
    }
    if (c.newUserCustomerId) {
        ASSERT_EQ(m_insertedUsers.size(), 1);
        EXPECT_EQ(m_insertedUsers.first().customerId, *c.newUserCustomerId);
        EXPECT_EQ(m_insertedUsers.first().userInfo, kAccount);
        EXPECT_TRUE(m_insertedUsers.first().active);
    } else {
        EXPECT_TRUE(m_insertedUsers.isEmpty());
    }
    if (c.signedIn && c.newUserCustomerId) {
        // The created record was named after the account before it became the user.
        ASSERT_TRUE(m_tenant.user.has_value());
        EXPECT_EQ(m_tenant.user->name, QStringLiteral("ann"));
        ASSERT_TRUE(m_controller->userInfoModel().user());
        EXPECT_EQ(m_controller->userInfoModel().user()->id, kNewUserId);
    }

    if (c.developmentData) {
        ASSERT_TRUE(waitUntil([&] { return !m_developmentData.isEmpty(); }, 20'000));
        EXPECT_EQ(m_developmentData, QList<qint64>{3});
    } else {
        const auto runModeAsked = [&] {
            return callCount(QStringLiteral("corvaneApplication"), QStringLiteral("runMode")) > 0;
        };
        if (c.signedIn && !c.newUserCustomerId) {
            ASSERT_TRUE(waitUntil(runModeAsked, 20'000));
        }
        runEventsFor(200);
        EXPECT_TRUE(m_developmentData.isEmpty());
        if (c.newUserCustomerId || !c.signedIn) {
            EXPECT_EQ(callCount(QStringLiteral("corvaneApplication"), QStringLiteral("runMode")),
                      0);
        }
    }
}

const BootstrapCase kBootstrapCases[] = {
    {"EmptyServerGetsTheMakersCustomer",
     [](TenantScript &t) { t.empty = true; },
     true,
     1,
     0,
     false,
     {}},
    {"FirstSignInMatchesTheMailDomain",
     [](TenantScript &t) {
         t.customers = {RootControllerTest::customerOf(4, u"Zuid", u"zuid.example"),
                        RootControllerTest::customerOf(3, u"Noord", u"Noord.Example")};
     },
     true,
     0,
     3,
     false,
     {}},
    {"FirstSignInWithoutDomainMatchGetsCustomerZero",
     [](TenantScript &t) {
         t.customers = {RootControllerTest::customerOf(4, u"Zuid", u"zuid.example")};
     },
     true,
     0,
     0,
     false,
     {}},
    {"ExistingUserOffProductionAsksForDevelopmentData",
     [](TenantScript &t) {
         t.customers = {RootControllerTest::customerOf(3, u"Noord", u"noord.example")};
         t.user = RootControllerTest::existingUser(3);
     },
     true,
     0,
     std::nullopt,
     true,
     {}},
    {"ExistingUserOnProductionAsksNothing",
     [](TenantScript &t) {
         t.customers = {RootControllerTest::customerOf(3, u"Noord", u"noord.example")};
         t.user = RootControllerTest::existingUser(3);
         t.runMode = QStringLiteral("production");
     },
     true,
     0,
     std::nullopt,
     false,
     {}},
    {"RefusedCustomerInsertStillSignsIn",
     [](TenantScript &t) {
         t.empty = true;
         t.refuseCustomerInsert = true;
     },
     true,
     0,
     0,
     false,
     {}},
    {"RefusedUserInsertSignsOut", [](TenantScript &t) { t.refuseUserInsert = true; }, false, 0, 0,
     false, QStringLiteral("creating user record")},
    {"FailedLookUpInsertsNothingAndSignsOut",
     [](TenantScript &t) {
         t.failLookup = true;
         t.user = RootControllerTest::existingUser(3);
     },
     false, 0, std::nullopt, false, QStringLiteral("fetching user by auth id")},
};

INSTANTIATE_TEST_SUITE_P(Branches, RootBootstrapTest, ::testing::ValuesIn(kBootstrapCases),
                         [](const auto &info) { return std::string(info.param.name); });

class RootConnectionTest : public RootControllerTest
{};

TEST_F(RootConnectionTest, ADropDuringTheFirstWaitStopsTheBootstrap)
{
    m_tenant.empty = true;
    ServerConnectionOptions options = shortOptions();
    // Long enough never to pass on a loaded machine: the drop must stop the wait itself.
    options.delays.bootstrap = std::chrono::seconds(60);
    makeController(options);
    RootHeard<SignedOutEvent> signedOut(m_bus);
    RootHeard<SignedInEvent> signedIn(m_bus);
    signIn();
    ASSERT_TRUE(waitUntil([&] { return connected(); }, 20'000));
    EXPECT_TRUE(m_controller->isBootstrapping());
    m_server.sockets().dropAll();
    ASSERT_TRUE(waitUntil([&] { return !signedOut.events.isEmpty(); }, 20'000));
    EXPECT_FALSE(m_controller->isBootstrapping());
    runEventsFor(200);
    EXPECT_EQ(callCount(kPublic, QStringLiteral("isEmpty")), 0);
    EXPECT_TRUE(signedIn.events.isEmpty());
    // Nothing reconnects by itself.
    EXPECT_EQ(m_client->statusConnection().status(), ConnectionStatus::disconnected);
}

TEST_F(RootConnectionTest, NoSecretReachesTheLog)
{
    m_tenant.customers = {customerOf(3, u"Noord", u"noord.example")};
    testing::CapturedLog log;
    RootHeard<SignedInEvent> signedIn(m_bus);
    makeController();
    signIn();
    ASSERT_TRUE(waitUntil([&] { return !signedIn.events.isEmpty(); }, 20'000));
    const QStringList keys = m_server.liveKeys();
    ASSERT_FALSE(keys.isEmpty());
    runTask(m_session->signOutThisDevice());
    ASSERT_TRUE(waitUntil([&] { return !connected(); }, 20'000));

    ASSERT_FALSE(log.records.empty());
    for (const LogRecord &record : log.records) {
        EXPECT_FALSE(record.message.contains(kPassword)) << record.message.toStdString();
        EXPECT_FALSE(record.message.contains(u"auth=")) << record.message.toStdString();
        for (const QString &key : keys) {
            const QString secret = key.section(QLatin1Char(':'), 1);
            EXPECT_FALSE(record.message.contains(secret)) << record.message.toStdString();
        }
    }
}

} // namespace
} // namespace zt
