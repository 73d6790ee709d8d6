#include "root_fixture.h"

#include "test_server/served_fixtures.h"

namespace zt {
namespace {

class RootAccountSignInTest : public RootControllerTest
{
protected:
    // Kept until the server goes: its answers may still be asked while the test ends.
    std::unique_ptr<ServedFixtures> m_served;
};

// A blocked account's sign-in opens nothing: no status connection, no bootstrap, no
// SignedInEvent, and no key left at the server or here.
TEST_F(RootAccountSignInTest, ABlockedSignInRunsNoBootstrap)
{
    TestUser blocked = *m_server.user(kAccount);
    blocked.blocked = true;
    m_server.addUser(blocked);
    m_tenant.customers = {customerOf(3, u"Noord", u"noord.example")};
    RootHeard<SignedInEvent> signedIn(m_bus);
    makeController();
    int heard = 0;
    const ZTSubscription listening = m_session->addListener([&heard] { ++heard; });

    const AuthenticationResponse answer =
        runTask(m_session->signInWithEmail(QStringLiteral("ann@noord.example"), kPassword));
    EXPECT_FALSE(answer.success);
    // Time for a bootstrap to begin, were one started (its waits are 10 ms here).
    runEventsFor(300);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(m_session->hasSignedInAccount());
    EXPECT_TRUE(signedIn.events.isEmpty());
    EXPECT_TRUE(m_server.sockets().statusRequests().isEmpty());
    EXPECT_EQ(m_client->statusConnection().status(), ConnectionStatus::disconnected);
    EXPECT_EQ(callCount(kPublic, QStringLiteral("isEmpty")), 0);
    EXPECT_EQ(callCount(kUsers, QStringLiteral("findByAuthId")), 0);
    EXPECT_TRUE(m_server.liveKeys().isEmpty());
    EXPECT_FALSE(runTask(m_store->get()).has_value());
}

// The test server without customers, as "scripts/run.sh --empty" starts it: an account asked
// for and confirmed with its mailed code signs in, and the bootstrap makes the maker's
// customer and the account's user record.
TEST_F(RootAccountSignInTest, ANewAccountOfAnEmptyServerReachesTheBootstrap)
{
    m_served = std::make_unique<ServedFixtures>(m_server);
    ASSERT_TRUE(m_served->install());
    RootHeard<SignedInEvent> signedIn(m_bus);
    makeController();
    EndpointAuthEmail &email = m_client->modules.auth.email;
    const QString address = QStringLiteral("eve@maker.example");
    const QString password = QStringLiteral("Eerste-W8woord");
    ASSERT_TRUE(runTask(m_client->corvanePublicApi.isEmpty()));
    ASSERT_TRUE(runTask(email.createAccountRequest(QStringLiteral("Eve"), address, password)));
    ASSERT_EQ(m_server.mails().size(), 1);
    const std::optional<AuthUserInfo> account =
        runTask(email.createAccount(address, m_server.mails().first().code));
    ASSERT_TRUE(account && account->id);

    ASSERT_TRUE(runTask(m_session->signInWithEmail(address, password)).success);
    ASSERT_TRUE(waitUntil([&] { return !signedIn.events.isEmpty(); }, 20'000));
    EXPECT_FALSE(runTask(m_client->corvanePublicApi.isEmpty()));
    const QList<JsonMapPtr> customers =
        m_served->records.recordsOf(QStringLiteral("CorvaneCustomer"));
    ASSERT_EQ(customers.size(), 1);
    EXPECT_EQ(customers.first()->value(u"emailDomain").toString(), u"maker.example");
    const QList<JsonMapPtr> users = m_served->records.recordsOf(QStringLiteral("CorvaneUser"));
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users.first()->value(u"userInfo").toInt(), *account->id);
    EXPECT_TRUE(m_session->hasSignedInAccount());
}

} // namespace
} // namespace zt
