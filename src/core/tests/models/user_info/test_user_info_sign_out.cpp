/*
 * Checks when the model signs this device out and how it refreshes itself from pushes. The tests
 * sign a user in, then either set a new record or fire a push on the bus, and compare the model
 * with the server's recorded calls and live keys. Refetches run asynchronously, so tests wait for
 * an event or a state change before they judge the result. Recorded requests are cleared after the
 * sign-in wherever later calls are counted.
 */
#include "l10n/corvane_text.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"
#include "test_server/test_clients.h"
#include "user_info_fixture.h"

namespace zt::user_info_test {
namespace {

// The version is 2 in every push, so tests that fire the same push again rely on the model acting
// on it each time.
CorvaneEntityChanged changedPush(const QString &className, qint64 id, qint64 customerId)
{
    CorvaneEntityChanged push;
    push.id = id;
    push.customerId = customerId;
    push.version = 2;
    push.className = className;
    return push;
}

// An inactive record signs out this device only: the account's other device keeps its key.
TEST_F(UserInfoTest, InactiveRecordSignsOutThisDeviceOnly)
{
    // A key folder of its own makes this client a separate device of the account, with a second
    // live key on the server.
    QTemporaryDir otherFolder;
    Client otherDevice(m_server.address(), folderKeyStore(otherFolder.path()),
                       [](const std::exception &, const QString &) {});
    runTask(otherDevice.modules.auth.signInWithEmail(QStringLiteral("ann@example.org"),
                                                     QStringLiteral("pw")));
    ASSERT_EQ(m_server.liveKeys().size(), 2);

    // Brings the model to a signed-in state first, so that isSignedIn() being false at the end
    // shows a change.
    m_bus.fire(SignedInEvent{});
    runTask(m_client->statusConnection().open());
    ASSERT_TRUE(waitUntil([&] { return m_model->isSignedIn(); }));

    signIn(makeUser(5, 10, {1}), makeCustomer(10, QStringLiteral("Acme")));
    ASSERT_TRUE(m_model->isActive());
    m_server.clearRequests();
    // The last argument makes the record inactive; user, customer and group stay the same.
    runTask(m_model->set(std::make_shared<const CorvaneUser>(makeUser(5, 10, {1}, false))));

    EXPECT_EQ(signOutsOfThisDevice(), 1);
    EXPECT_EQ(signOutsOfAllDevices(), 0);
    // Of the two keys only the other device's is left, and this device's key store is empty.
    EXPECT_EQ(m_server.liveKeys().size(), 1);
    EXPECT_EQ(runTask(m_keys->get()), std::nullopt);
    // An inactive record ends the process before the account record is asked for.
    EXPECT_TRUE(calls(kUsers, QStringLiteral("findUserInfoByAuthId")).isEmpty());
    EXPECT_FALSE(m_model->customer());
    EXPECT_FALSE(m_model->userInfo());
    EXPECT_FALSE(m_model->isActive());
    EXPECT_FALSE(m_model->isSignedIn());
    // The inactive record's groups are still listed here, whereas a SignedOutEvent empties the
    // list, as the last test shows.
    EXPECT_EQ(m_model->effectiveUserGroups(), QStringList{QStringLiteral("manager")});
    runTask(m_client->statusConnection().close(std::chrono::milliseconds(0)));
}

TEST_F(UserInfoTest, BlockedAccountSignsOutThisDevice)
{
    // The user record itself is active here; the block on the account alone is enough to sign out.
    signIn(makeUser(5, 10), makeCustomer(10, QStringLiteral("Acme")), /*blocked=*/true);
    EXPECT_EQ(signOutsOfThisDevice(), 1);
    EXPECT_EQ(signOutsOfAllDevices(), 0);
    EXPECT_TRUE(m_server.liveKeys().isEmpty());
    EXPECT_FALSE(m_model->customer());
    EXPECT_FALSE(m_model->isActive());
}

// A push about the user's record asks for it again. Only a definite answer changes the user:
// a new record replaces it, "none" signs this device out; a failure or a time-out keeps the
// user and is reported.
TEST_F(UserInfoTest, RefetchOfTheUserOnAPush)
{
    struct Row
    {
        const char *name;
        // Sets the server's answer to the refetch; run after the sign-in.
        std::function<void()> script;
        // Kept means the same object, not an equal one. When neither kept nor replaced is set, the
        // model must end up without a user.
        bool kept;
        bool replaced;
        int signOuts;
        QString simpleError; // "" for none
        bool fatal;
    };
    const QString findById = QStringLiteral("findById");
    const QList<Row> rows{
        {"answered a new record",
         [&] { m_server.setResult(kUsers, findById, makeUser(5, 10, {2}).toJson()); },
         false,
         true,
         0,
         {},
         false},
        {"failed",
         [&] {
             // A server error is no statement about the user, so the user stays and a fatal error
             // is reported.
             m_server.setReply(kUsers, findById, HttpReply{500, {}});
         },
         true,
         false,
         0,
         {},
         true},
        {"timed out",
         [&] {
             // The reply is held back despite its status 200, so the call ends by time-out, which
             // is reported as a simple error with its own text.
             m_server.setReply(
                 kUsers, findById,
                 HttpReply{
                     .status = 200, .body = {}, .contentType = {}, .stall = true, .headers = {}});
         },
         true, false, 0, CorvaneText::current().serverDidNotAnswerInTime(), false},
        {"answered none",
         [&] { m_server.setResult(kUsers, findById, JsonValue()); },
         false,
         false,
         1,
         {},
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Signs in anew because the row before may have replaced or removed the user.
        const auto user = signIn(makeUser(5, 10, {1}), makeCustomer(10, QStringLiteral("Acme")));
        ASSERT_TRUE(m_model->isManager());
        m_server.clearRequests();
        row.script();
        Heard<UserInfoEvent> userInfos(m_bus);
        Heard<SimpleErrorEvent> simple(m_bus);
        Heard<FatalErrorEvent> fatal(m_bus);

        m_bus.fire(changedPush(QStringLiteral("CorvaneUser"), 5, 10));
        // Whichever outcome is announced first ends the wait; the drain after it lets surplus
        // events arrive, so the exact counts below can catch them.
        ASSERT_TRUE(waitUntil([&] {
            return userInfos.events.size() + simple.events.size() + fatal.events.size() > 0;
        }));
        drainMicrotasks();

        const auto asked = calls(kUsers, findById);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first().argument(u"customerId").toInt(), 10);
        EXPECT_EQ(asked.first().argument(u"id").toInt(), 5);
        // Pointer comparison: an equal but newly built record would count as replaced.
        EXPECT_EQ(m_model->user() == user, row.kept);
        EXPECT_EQ(m_model->user() != nullptr, row.kept || row.replaced);
        EXPECT_EQ(signOutsOfThisDevice(), row.signOuts);
        EXPECT_EQ(signOutsOfAllDevices(), 0);
        EXPECT_EQ(simple.events.size(), row.simpleError.isEmpty() ? 0 : 1);
        if (!simple.events.isEmpty()) {
            EXPECT_EQ(simple.events.first().message, row.simpleError);
        }
        EXPECT_EQ(fatal.events.size(), row.fatal ? 1 : 0);
        if (row.replaced) {
            ASSERT_EQ(userInfos.events.size(), 1);
            EXPECT_EQ(userInfos.events.first().user, m_model->user());
            // The new record holds group 2 instead of 1, so admin must appear and manager must go;
            // this shows the groups were recomputed.
            EXPECT_TRUE(m_model->isAdministrator());
            EXPECT_FALSE(m_model->isManager());
        }
        // Removes the scripted answer so it cannot reach the next row.
        m_server.clearScripts();
    }
}

TEST_F(UserInfoTest, PushesAboutOtherUsersAndClassesAreIgnored)
{
    signIn(makeUser(5, 10, {1}), makeCustomer(10, QStringLiteral("Acme")));
    m_server.clearRequests();
    Heard<UserInfoEvent> userInfos(m_bus);
    // Each push misses on one point: another user's id, the right id with another class, and the
    // own customer while nobody is impersonated.
    m_bus.fire(changedPush(QStringLiteral("CorvaneUser"), 6, 10));
    m_bus.fire(changedPush(QStringLiteral("CorvaneFile"), 5, 10));
    m_bus.fire(changedPush(QStringLiteral("CorvaneCustomer"), 10, 10)); // not impersonated
    // Nothing is expected to happen, so there is no event to wait for; several drains give
    // unwanted work the chance to show.
    for (int i = 0; i < 5; ++i)
        drainMicrotasks();
    EXPECT_TRUE(m_server.requests().isEmpty());
    EXPECT_TRUE(userInfos.events.isEmpty());
}

TEST_F(UserInfoTest, UserGroupPushFetchesTheGroupsAndRecomputes)
{
    // The user already holds id 5, but the store has no such group yet, so it does not count.
    signIn(makeUser(5, 10, {1, 5}), makeCustomer(10, QStringLiteral("Acme")));
    ASSERT_FALSE(m_model->isUploader());
    // The group enters the store only during the fetch, so isUploader() can turn true only if the
    // model recomputes after the fetch.
    m_onGroupFetch = [this] { m_groups.put(makeGroup(5, QStringLiteral("uploader"))); };
    Heard<UserInfoEvent> userInfos(m_bus);

    CorvaneEntityCreated created;
    created.id = 5;
    created.customerId = 10;
    created.className = QStringLiteral("CorvaneUserGroup");
    m_bus.fire(created);
    ASSERT_TRUE(waitUntil([&] { return !userInfos.events.isEmpty(); }));
    EXPECT_EQ(m_groupFetches, 1);
    EXPECT_TRUE(m_model->isUploader());
    EXPECT_EQ(m_model->effectiveUserGroups(),
              (QStringList{QStringLiteral("manager"), QStringLiteral("uploader")}));
}

TEST_F(UserInfoTest, CustomerPushRefreshesTheImpersonationUnlessTheCallFails)
{
    signIn(makeUser(5, 1), makeCustomer(1, QStringLiteral("ZelmoTarrowin")));
    m_model->setImpersonateFor(
        std::make_shared<const CorvaneCustomer>(makeCustomer(20, QStringLiteral("Old"))));
    Heard<UserInfoEvent> userInfos(m_bus);
    Heard<FatalErrorEvent> fatal(m_bus);

    // The failing answer comes first, to show that the impersonated customer survives it.
    m_server.setReply(kCustomers, QStringLiteral("findById"), HttpReply{502, {}});
    m_bus.fire(changedPush(QStringLiteral("CorvaneCustomer"), 20, 20));
    ASSERT_TRUE(waitUntil([&] { return !fatal.events.isEmpty(); }));
    EXPECT_EQ(m_model->impersonateFor()->name, QStringLiteral("Old"));

    m_server.setResult(kCustomers, QStringLiteral("findById"),
                       makeCustomer(20, QStringLiteral("New")).toJson());
    m_bus.fire(changedPush(QStringLiteral("CorvaneCustomer"), 20, 20));
    ASSERT_TRUE(waitUntil([&] { return !userInfos.events.isEmpty(); }));
    EXPECT_EQ(m_model->impersonateFor()->name, QStringLiteral("New"));
    // The last call is checked because the list also holds the failed one.
    EXPECT_EQ(calls(kCustomers, QStringLiteral("findById")).last().argument(u"id").toInt(), 20);
}

TEST_F(UserInfoTest, SignedOutEventClearsTheModelWithoutAServerCall)
{
    signIn(makeUser(5, 10, {1}), makeCustomer(10, QStringLiteral("Acme")));
    m_server.clearRequests();
    Heard<UserInfoModelEvent> modelEvents(m_bus);

    m_bus.fire(SignedOutEvent{});
    ASSERT_TRUE(waitUntil([&] { return !modelEvents.events.isEmpty(); }));
    EXPECT_FALSE(m_model->user());
    EXPECT_FALSE(m_model->customer());
    EXPECT_FALSE(m_model->userInfo());
    EXPECT_FALSE(m_model->customerId());
    EXPECT_TRUE(m_model->effectiveUserGroups().isEmpty());
    EXPECT_TRUE(m_server.requests().isEmpty());
    // The key stays live: the event clears the model but does not sign out at the server.
    EXPECT_EQ(m_server.liveKeys().size(), 1);
}

} // namespace
} // namespace zt::user_info_test
