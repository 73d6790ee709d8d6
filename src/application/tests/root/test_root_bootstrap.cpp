/*
 * Checks the sign-in sequence at two points: a connection lost while the bootstrap is still
 * waiting, and the log of a full sign-in and sign-out. Both tests drive the session and the test
 * server, then wait for bus events or the connection state.
 */
#include "root_fixture.h"

#include "zt_captured_log.h"

namespace zt {
namespace {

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
    // Leaves time for a bootstrap call that was already under way to reach the server and be
    // counted.
    runEventsFor(200);
    EXPECT_EQ(callCount(kPublic, QStringLiteral("isEmpty")), 0);
    EXPECT_TRUE(signedIn.events.isEmpty());
    // Nothing reconnects by itself.
    EXPECT_EQ(m_client->statusConnection().status(), ConnectionStatus::disconnected);
}

TEST_F(RootConnectionTest, NoSecretReachesTheLog)
{
    m_tenant.customers = {customerOf(3, u"Noord", u"noord.example")};
    // Capturing starts before the controller exists, so its construction and the sign-in are
    // covered too.
    testing::CapturedLog log;
    RootHeard<SignedInEvent> signedIn(m_bus);
    makeController();
    signIn();
    ASSERT_TRUE(waitUntil([&] { return !signedIn.events.isEmpty(); }, 20'000));
    // Read while still signed in; with an empty list the inner loop below would check nothing.
    const QStringList keys = m_server.liveKeys();
    ASSERT_FALSE(keys.isEmpty());
    runTask(m_session->signOutThisDevice());
    ASSERT_TRUE(waitUntil([&] { return !connected(); }, 20'000));

    ASSERT_FALSE(log.records.empty());
    for (const LogRecord &record : log.records) {
        EXPECT_FALSE(record.message.contains(kPassword)) << record.message.toStdString();
        EXPECT_FALSE(record.message.contains(u"auth=")) << record.message.toStdString();
        for (const QString &key : keys) {
            // Takes all that follows the first colon: "12:ab:c" gives "ab:c". The part before the
            // colon may appear in the log.
            const QString secret = key.section(QLatin1Char(':'), 1);
            EXPECT_FALSE(record.message.contains(secret)) << record.message.toStdString();
        }
    }
}

} // namespace
} // namespace zt
