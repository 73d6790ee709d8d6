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
        m_server.addUser(TestUser::named(11, QStringLiteral("ann")));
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

// A blocked account is signed out at once: the key that the server handed out is revoked there
// and never stored or announced, and the session manager's listeners hear of no account. When
// the revoke fails the sign-in is refused all the same.
TEST_F(SessionManagerTest, ABlockedSignInLeavesNoSession)
{
    TestUser blocked = TestUser::named(12, QStringLiteral("bo"));
    blocked.blocked = true;
    m_server.addUser(blocked);
    // The status connection is open already, as after a sign-out.
    runTask(m_client->statusConnection().open());
    ASSERT_TRUE(waitUntil(
        [this] { return m_client->statusConnection().status() == ConnectionStatus::connected; }));
    const qsizetype statusSockets = m_server.sockets().statusRequests().size();
    const qsizetype statusFrames = m_server.sockets().statusFrames().size();

    for (const bool revokeFails : {false, true}) {
        SCOPED_TRACE(revokeFails ? "the revoke fails" : "revoked");
        if (revokeFails)
            m_server.setReply(QStringLiteral("auth.status"), QStringLiteral("signOutDevice"),
                              HttpReply{500, QByteArrayLiteral("{}")});
        const int revokes = calls(QStringLiteral("signOutDevice"));
        ZTEmailAuthController auth(*m_client, *m_session);
        const AuthenticationResponse answer =
            runTask(auth.signIn(QStringLiteral("bo@example.org"), QStringLiteral("pw")));
        EXPECT_FALSE(answer.success);
        EXPECT_EQ(answer.failReason, AuthFailReason::blocked);
        ASSERT_TRUE(answer.userInfo);
        EXPECT_TRUE(answer.userInfo->blocked);
        EXPECT_FALSE(answer.key);

        EXPECT_FALSE(m_session->hasSignedInAccount());
        EXPECT_TRUE(m_heard.isEmpty());
        EXPECT_EQ(runTask(m_store->get()), std::nullopt);
        EXPECT_EQ(calls(QStringLiteral("signOutDevice")), revokes + 1);
        const RecordedRequest revoke =
            m_server.calls(QStringLiteral("auth.status"), QStringLiteral("signOutDevice")).last();
        EXPECT_TRUE(revoke.http.hasHeader("authorization")) << "the revoke carries the key";
        EXPECT_EQ(m_server.liveKeys().size(), revokeFails ? 1 : 0);
        // No new status socket, and no key told to the open one.
        EXPECT_EQ(m_server.sockets().statusRequests().size(), statusSockets);
        runEventsFor(50);
        EXPECT_EQ(m_server.sockets().statusFrames().size(), statusFrames);
    }
    runTask(m_client->statusConnection().close());
}

// A stored key of an account that has been blocked since: restoring it revokes it there and
// forgets it here.
TEST_F(SessionManagerTest, RestoringTheKeyOfABlockedAccountRevokesIt)
{
    ASSERT_TRUE(signIn());
    m_heard.clear();
    TestUser blocked = *m_server.user(11);
    blocked.blocked = true;
    m_server.addUser(blocked);
    ZTSessionManager restarted(*m_client);
    EXPECT_FALSE(runTask(restarted.initialize()));
    EXPECT_FALSE(restarted.hasSignedInAccount());
    EXPECT_EQ(runTask(m_store->get()), std::nullopt);
    EXPECT_TRUE(m_server.liveKeys().isEmpty());
}

} // namespace
} // namespace zt
