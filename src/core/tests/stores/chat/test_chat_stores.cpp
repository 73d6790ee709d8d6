/*
 * Drives the messages store and the users store with pushes from a loopback chat server and with
 * events on the bus, and checks their lists, their notifications and the calls they make. Both
 * stores share one client, bus and FakeChatUser, whose customer decides which records count. On
 * SignedInEvent the room is asked who is there; the question comes back as a push, the messages
 * store answers it by entering, and the reply to that call becomes the new message list. Pushes
 * and bus events arrive asynchronously, so the tests wait for a number of pushes or drain the
 * microtasks before they look.
 */
#include "../../models/notify_counter.h"
#include "../side_channel_fixture.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/chat_messages_store.h"
#include "core/stores/chat_users_store.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace {

using testing::NotifyCounter;

// The user-info model as the chat stores read it.
struct FakeChatUser final : IStoreUserInfo
{
    // The tests change or reset both values while the stores are alive, and the stores go by the
    // new ones. The customer has to match kCustomer, or the pushes for that room would be ignored.
    std::optional<qint64> customer = 3;
    std::optional<qint64> user = 20;
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return customer; }
    std::optional<qint64> userId() const override { return user; }
};

const QString kChat = QStringLiteral("corvaneChat");

// The root controller hands the stores the user-info model itself.
static_assert(
    std::is_constructible_v<ChatMessagesStore, Client &, ZTEventBus &, const ZTUserInfoModel &>);
static_assert(
    std::is_constructible_v<ChatUsersStore, Client &, ZTEventBus &, const ZTUserInfoModel &>);

CorvaneChatMessage message(qint64 customerId, qint64 userId, const QString &text)
{
    CorvaneChatMessage m;
    m.customerId = customerId;
    m.userId = userId;
    m.userName = QStringLiteral("user %1").arg(userId);
    m.message = text;
    // A fixed time keeps the JSON, whose length the storage report is checked against, the same
    // from run to run.
    m.timestamp = ZTDateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true);
    return m;
}

// Serves both the entered and the left record, which share these three fields.
template <class R>
R chatUser(qint64 customerId, qint64 userId)
{
    R u;
    u.customerId = customerId;
    u.userId = userId;
    u.userName = QStringLiteral("user %1").arg(userId);
    return u;
}

// Keeps the order of the list, so comparing the ids also checks who stands first.
QList<qint64> userIds(const QList<CorvaneChatUserEntered> &users)
{
    QList<qint64> ids;
    for (const auto &u : users)
        ids.append(u.userId);
    return ids;
}

QStringList texts(const QList<CorvaneChatMessage> &messages)
{
    QStringList found;
    for (const auto &m : messages)
        found.append(m.message);
    return found;
}

class ChatStoresTest : public SideChannelTest
{
protected:
    // The stores take the client that the fixture's set-up makes.
    void SetUp() override
    {
        SideChannelTest::SetUp();
        // The 5 ms delay lets a test wait for a storage report without slowing the run.
        m_messageStore.emplace(*m_client, m_bus, m_user,
                               ReportingStoreOptions{.storageReportMs = 5});
        m_userStore.emplace(*m_client, m_bus, m_user, ReportingStoreOptions{.storageReportMs = 5});
    }
    void TearDown() override
    {
        // The stores were built on the fixture's client and bus, so they go before its own
        // tear-down.
        m_messageStore.reset();
        m_userStore.reset();
        SideChannelTest::TearDown();
    }

    ChatMessagesStore &messageStore() { return *m_messageStore; }
    ChatUsersStore &userStore() { return *m_userStore; }
    int calls(const QString &method) const { return int(m_server.calls(kChat, method).size()); }

    FakeChatUser m_user;
    // Optional, because a store needs the client at construction and that exists only once SetUp()
    // has run.
    std::optional<ChatMessagesStore> m_messageStore;
    std::optional<ChatUsersStore> m_userStore;
};

TEST_F(ChatStoresTest, SignInAsksWhoIsHereAndTheRoomOfTheCustomerAnswers)
{
    m_side.say(kCustomer, 21, QStringLiteral("hello"));
    m_side.say(kOtherCustomer, 41, QStringLiteral("another room"));
    m_side.enter(kCustomer, 21, QStringLiteral("bob"));
    m_side.enter(kOtherCustomer, 41);
    // Counts the pushes of both rooms, two messages and two entries. The two of the other customer
    // leave no trace in the stores, so only this count tells that they have arrived.
    waitForPushes(4);
    ASSERT_EQ(userIds(userStore().items()), QList<qint64>{21});
    ASSERT_EQ(texts(messageStore().items()), QStringList{QStringLiteral("hello")});
    EXPECT_EQ(userStore().items().first().userName, QStringLiteral("bob"));

    // whoIsHere asks the room; the messages store enters again and gets the room's messages,
    // the users store hears everyone present, this user included.
    const int seen = m_pushesSeen;
    m_bus.fire(SignedInEvent{});
    ASSERT_TRUE(until(
        [&] { return userStore().items().size() == 2 && calls(QStringLiteral("enter")) == 1; }));
    waitForPushes(seen + 3); // are-you-there, bob again, this user entered
    EXPECT_EQ(calls(QStringLiteral("whoIsHere")), 1);
    const RecordedRequest asked = m_server.calls(kChat, QStringLiteral("whoIsHere")).first();
    EXPECT_EQ(asked.argument(u"customerId").toInt(), kCustomer);
    EXPECT_EQ(asked.argument(u"userId").toInt(), 20);
    // Bob is heard again and listed once, and this user follows with the entry that the messages
    // store has made.
    EXPECT_EQ(userIds(userStore().items()), (QList<qint64>{21, 20}));
    // The answer to enter replaces the list. If it were appended, "hello" would stand there twice.
    EXPECT_EQ(texts(messageStore().items()), QStringList{QStringLiteral("hello")});
    EXPECT_EQ(m_side.present(kCustomer), (QList<qint64>{21, 20}));
    EXPECT_EQ(m_side.present(kOtherCustomer), QList<qint64>{41});

    // Leaving: the answer counts who stays; the left push takes the user off the list.
    EXPECT_EQ(runTask(m_client->corvaneChat.leave(kCustomer, 20)), 1);
    // The list changes with the push and not with the answer to leave, so it is waited for.
    ASSERT_TRUE(until([&] { return userStore().items().size() == 1; }));
    EXPECT_EQ(userIds(userStore().items()), QList<qint64>{21});
    EXPECT_EQ(m_side.present(kCustomer), QList<qint64>{21});

    // Another customer's room is closed to this account.
    EXPECT_ANY_THROW(runTask(m_client->corvaneChat.enter(kOtherCustomer, 20)));
    // The refused call leaves the room as it was.
    EXPECT_EQ(m_side.present(kOtherCustomer), QList<qint64>{41});
}

TEST_F(ChatStoresTest, RecordsOfAnotherCustomerAreIgnored)
{
    NotifyCounter messages(messageStore());
    NotifyCounter users(userStore());
    pushAndWait(message(kOtherCustomer, 41, QStringLiteral("not ours")));
    pushAndWait(chatUser<CorvaneChatUserEntered>(kOtherCustomer, 41));
    pushAndWait(chatUser<CorvaneChatUserEntered>(kCustomer, 21));
    // Names user 21, who is listed, but for the other customer. A store that compared the user id
    // alone would take 21 off the list.
    pushAndWait(chatUser<CorvaneChatUserLeft>(kOtherCustomer, 21));
    CorvaneChatAreYouThere question;
    question.customerId = kOtherCustomer;
    question.userId = 41;
    pushAndWait(question);
    EXPECT_TRUE(messageStore().items().isEmpty());
    EXPECT_EQ(messages.count, 0);
    EXPECT_EQ(userIds(userStore().items()), QList<qint64>{21}) << "another customer's left record";
    // The one notification is the entry of 21; the ignored records cause none.
    EXPECT_EQ(users.count, 1);
    EXPECT_EQ(calls(QStringLiteral("enter")), 0) << "another room's question is not answered";

    // Impersonating: the list empties and the other customer's records now count.
    m_user.customer = kOtherCustomer;
    // The customer is changed before the event, so the records that follow are already compared
    // with the new one.
    m_bus.fire(UserIsImpersonatingEvent{});
    drainMicrotasks();
    EXPECT_TRUE(userStore().items().isEmpty());
    pushAndWait(chatUser<CorvaneChatUserEntered>(kOtherCustomer, 41));
    // The room that counted before is now the foreign one, so 21 is not listed again.
    pushAndWait(chatUser<CorvaneChatUserEntered>(kCustomer, 21));
    EXPECT_EQ(userIds(userStore().items()), QList<qint64>{41});

    // No customer known: nothing is of this customer.
    m_user.customer.reset();
    // With no customer, a record for the room listed until now is ignored too. The list keeps 41
    // and is not emptied.
    pushAndWait(chatUser<CorvaneChatUserEntered>(kOtherCustomer, 42));
    EXPECT_EQ(userIds(userStore().items()), QList<qint64>{41});
}

TEST_F(ChatStoresTest, AUserIsListedOnceAtTheLaterEntryAndAnUnknownLeaverStillNotifies)
{
    NotifyCounter users(userStore());
    for (qint64 user : {21, 22, 21})
        pushAndWait(chatUser<CorvaneChatUserEntered>(kCustomer, user));
    // The second entry of 21 moves that user to the end instead of adding a duplicate: 21, then 21
    // and 22, then 22 and 21.
    EXPECT_EQ(userIds(userStore().items()), (QList<qint64>{22, 21}));
    pushAndWait(chatUser<CorvaneChatUserLeft>(kCustomer, 99));
    EXPECT_EQ(userIds(userStore().items()), (QList<qint64>{22, 21}));
    // Three entries and the leaver 99, who was not listed: four notifications, although the last
    // one changed nothing.
    EXPECT_EQ(users.count, 4);

    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    EXPECT_TRUE(userStore().items().isEmpty());
    // Emptying the list at the sign-out notifies once more.
    EXPECT_EQ(users.count, 5);
}

TEST_F(ChatStoresTest, AQuestionEntersOnlyWithAValidUserAndAFailedEnterEmptiesTheList)
{
    CorvaneChatAreYouThere question;
    question.customerId = kCustomer;
    question.userId = 21;
    pushAndWait(message(kCustomer, 21, QStringLiteral("kept")));

    // Signed out (no user record): nothing is asked and nothing changes.
    m_user.user.reset();
    // Created after the message "kept" has arrived, so that its notification is not counted.
    NotifyCounter messages(messageStore());
    pushAndWait(question);
    m_bus.fire(SignedInEvent{});
    // Leaves time for a call that must not be made to reach the server.
    settle();
    EXPECT_EQ(calls(QStringLiteral("enter")), 0);
    EXPECT_EQ(calls(QStringLiteral("whoIsHere")), 0);
    EXPECT_EQ(texts(messageStore().items()), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(messages.count, 0);

    // A failed enter counts as a room without messages.
    m_user.user = 20;
    m_server.setAnswerSequence(kChat, QStringLiteral("enter"), {answers::status(500)});
    pushAndWait(question);
    // Here the user is valid again, so the question does lead to a call. Its failure replaces the
    // list holding "kept" with an empty one and notifies once.
    ASSERT_TRUE(until([&] { return messages.count == 1; }));
    EXPECT_TRUE(messageStore().items().isEmpty());

    // An answer that arrives after a sign-out belongs to the room of before.
    std::function<void()> send;
    // A valid answer to enter: a JSON array with one message of this customer. Only its lateness
    // can keep that message out of the list.
    HttpReply held{200, QByteArrayLiteral("[") +
                            message(kCustomer, 21, QStringLiteral("old room")).toJsonText() +
                            QByteArrayLiteral("]")};
    // Hands the sending of the reply to the test: the server keeps it back until send() is called.
    // The lambda writes to the local variable by reference, so that has to live as long as the
    // reply is held.
    held.hold = [&send](std::function<void()> s) { send = std::move(s); };
    m_server.setAnswerSequence(kChat, QStringLiteral("enter"), {held});
    pushAndWait(question);
    // Once send is set, the request has reached the server and the store is waiting for its
    // answer. Signing out earlier would not test a call under way.
    ASSERT_TRUE(until([&] { return bool(send); }));
    m_bus.fire(SignedOutEvent{});
    drainMicrotasks();
    // Taken after the sign-out, which may notify by itself, so the comparison below covers only
    // the late answer.
    const int afterSignOut = messages.count;
    send();
    settle(200);
    EXPECT_TRUE(messageStore().items().isEmpty());
    EXPECT_EQ(messages.count, afterSignOut);
}

TEST_F(ChatStoresTest, TenMessagesNotifyTenTimesAndReportOnceUnderTheMessageClass)
{
    HeardOnBus<UsedStorageEvent> reports(m_bus);
    NotifyCounter messages(messageStore());
    QList<CorvaneChatMessage> sent;
    // Fired in one turn of the event loop, so the report's timer cannot run in between.
    for (int i = 0; i < 10; ++i) {
        sent.append(message(kCustomer, 21, QStringLiteral("m%1").arg(i)));
        m_bus.fire(sent.last());
    }
    drainMicrotasks();
    // Notifications are not merged, unlike the storage report, which is sent once for the ten
    // messages.
    EXPECT_EQ(messages.count, 10);
    ASSERT_TRUE(until([&] { return !reports.events.isEmpty(); }));
    // The wait above ends at the first report; this pause lets a second one show up before the
    // count is checked.
    settle();
    ASSERT_EQ(reports.events.size(), 1);
    // The reported length is the sum over the ten messages, each measured as the size of its JSON
    // text.
    qint64 length = 0;
    for (const CorvaneChatMessage &m : sent)
        length += m.toJson().toDisplayString().size();
    EXPECT_EQ(reports.events[0].entityClass, EntityClass::CorvaneChatMessage);
    EXPECT_EQ(reports.events[0].length, length);

    // The users store reports under the same class.
    m_bus.fire(chatUser<CorvaneChatUserEntered>(kCustomer, 21));
    drainMicrotasks();
    ASSERT_TRUE(until([&] { return reports.events.size() == 2; }));
    EXPECT_EQ(reports.events[1].entityClass, EntityClass::CorvaneChatMessage);
    // Only the one user record is measured: each store reports its own content, and the ten
    // messages are not part of this length.
    EXPECT_EQ(reports.events[1].length,
              chatUser<CorvaneChatUserEntered>(kCustomer, 21).toJson().toDisplayString().size());
}

TEST_F(ChatStoresTest, ControlCallsActInTheRoomsAndPush)
{
    EXPECT_EQ(
        control(QStringLiteral("chat"),
                JsonValue(JsonMap::create({{QStringLiteral("command"), QStringLiteral("enter")},
                                           {QStringLiteral("customerId"), kCustomer},
                                           {QStringLiteral("userId"), qint64(23)},
                                           {QStringLiteral("userName"), QStringLiteral("cy")}}))),
        200);
    EXPECT_EQ(
        control(QStringLiteral("chat"),
                JsonValue(JsonMap::create({{QStringLiteral("command"), QStringLiteral("say")},
                                           {QStringLiteral("customerId"), kCustomer},
                                           {QStringLiteral("userId"), qint64(23)},
                                           {QStringLiteral("message"), QStringLiteral("hi")}}))),
        200);
    // Sends the record to the clients without touching the room, unlike the chat commands above.
    EXPECT_EQ(control(QStringLiteral("push"),
                      JsonValue(JsonMap::create(
                          {{QStringLiteral("className"), QStringLiteral("CorvaneChatUserLeft")},
                           {QStringLiteral("data"),
                            chatUser<CorvaneChatUserLeft>(kCustomer, 23).toJson()}}))),
              200);
    waitForPushes(3);
    EXPECT_TRUE(userStore().items().isEmpty());
    ASSERT_EQ(messageStore().items().size(), 1);
    // The say command carries no name, so this one comes from the earlier enter of user 23.
    EXPECT_EQ(messageStore().items().first().userName, QStringLiteral("cy"));
    EXPECT_EQ(m_side.present(kCustomer), QList<qint64>{23}) << "a push alone is no leave";

    // Input that is refused answers 400: a push of a CorvaneFile with empty data, and below it the
    // chat command "x".
    EXPECT_EQ(control(QStringLiteral("push"),
                      JsonValue(JsonMap::create(
                          {{QStringLiteral("className"), QStringLiteral("CorvaneFile")},
                           {QStringLiteral("data"), JsonValue(JsonMap::create())}}))),
              400);
    EXPECT_EQ(
        control(QStringLiteral("chat"),
                JsonValue(JsonMap::create({{QStringLiteral("command"), QStringLiteral("x")}}))),
        400);
}

} // namespace
} // namespace zt
