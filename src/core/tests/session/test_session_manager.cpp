#include "../../../protocol/tests/client/client_fixture.h"
#include "core/session/zt_email_auth_controller.h"
#include "core/session/zt_session_manager.h"
#include "zt_until.h"

namespace zt {
namespace {

// The session manager and the e-mail sign-in controller over a loopback server that knows
// account 11.
class SessionManagerTest : public ClientTest
{
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        m_client = makePatientClient();
        m_server.addUser(TestUser{.id = 11,
                                  .email = QStringLiteral("ann@example.org"),
                                  .password = QStringLiteral("pw"),
                                  .userName = QStringLiteral("ann"),
                                  .scopeNames = {},
                                  .blocked = false});
        m_session = std::make_unique<ZTSessionManager>(*m_client);
        m_listening =
            m_session->addListener([this] { m_heard.append(m_session->hasSignedInAccount()); });
    }
    void TearDown() override
    {
        m_listening.cancel();
        m_session.reset();
        ClientTest::TearDown();
    }
    bool signIn(const QString &password = QStringLiteral("pw"))
    {
        ZTEmailAuthController auth(*m_client, *m_session);
        return runTask(auth.signIn(QStringLiteral("ann@example.org"), password)).success;
    }
    int calls(const QString &method) const
    {
        return int(m_server.calls(QStringLiteral("auth.status"), method).size());
    }

    std::unique_ptr<ZTSessionManager> m_session;
    ZTSubscription m_listening;
    QList<bool> m_heard; // signed in? at each notification
};

TEST_F(SessionManagerTest, SignInAndSignOutAreHeardOnceEach)
{
    EXPECT_FALSE(signIn(QStringLiteral("wrong")));
    EXPECT_TRUE(m_heard.isEmpty());
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(m_session->signedInUser().has_value());
    EXPECT_EQ(m_session->signedInUser()->id, 11);
    // Signed in at once, but counted as signed in for the stores only while connected.
    EXPECT_FALSE(m_session->isSignedIn());

    runTask(m_session->signOutThisDevice());
    runTask(m_session->signOutThisDevice()); // nothing signed in: no second call
    EXPECT_EQ(m_heard, (QList<bool>{true, false}));
    EXPECT_EQ(calls(QStringLiteral("signOutDevice")), 1);
    EXPECT_FALSE(runTask(m_store->get()).has_value());
    EXPECT_TRUE(m_server.liveKeys().isEmpty());
}

TEST_F(SessionManagerTest, InitializeRestoresOnlyAKeyTheServerKnows)
{
    // No key: false, and the server is not asked.
    EXPECT_FALSE(runTask(m_session->initialize()));
    EXPECT_EQ(calls(QStringLiteral("getUserInfo")), 0);

    ASSERT_TRUE(signIn());
    // A later start with the stored key.
    ZTSessionManager restarted(*m_client);
    EXPECT_TRUE(runTask(restarted.initialize()));
    ASSERT_TRUE(restarted.signedInUser().has_value());
    EXPECT_EQ(restarted.signedInUser()->userName, QStringLiteral("ann"));

    // A key the server no longer knows is forgotten.
    runTask(m_store->put(QStringLiteral("999:not-a-live-key")));
    ZTSessionManager stale(*m_client);
    EXPECT_FALSE(runTask(stale.initialize()));
    EXPECT_FALSE(stale.hasSignedInAccount());
    EXPECT_FALSE(runTask(m_store->get()).has_value());
}

TEST_F(SessionManagerTest, AFailedRestoreIsRaisedAndKeepsTheKey)
{
    runTask(m_store->put(QStringLiteral("5:some-key")));
    m_server.setReply(QStringLiteral("auth.status"), QStringLiteral("getUserInfo"),
                      HttpReply{500, QByteArrayLiteral("{}")});
    EXPECT_ANY_THROW(runTask(m_session->initialize()));
    EXPECT_FALSE(m_session->hasSignedInAccount());
    EXPECT_TRUE(m_heard.isEmpty());
    EXPECT_TRUE(runTask(m_store->get()).has_value());
}

} // namespace
} // namespace zt
