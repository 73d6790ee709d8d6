/*
 * Follows the chat listener, which keeps the signed-in user present in his customer's chat room
 * and turns messages that mention him into toasts. Application, connection and chat events reach
 * it over the bus; it answers with enter and leave calls to the loopback server or with a
 * PopupNotificationEvent. The server keeps the visits in order and who is present, and the tests
 * read both. A user has to be signed in before the listener is made, or it has no ids to enter
 * with. Calls and pushes take time, so tests wait with until(), or with settle() before checking
 * that nothing more came.
 */
#include "../../../core/tests/models/user_info/user_info_fixture.h"
#include "../../../core/tests/stores/side_channel_fixture.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/composition/zt_provide_core.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/footer/zt_chat_listener.h"
#include "widgets/l10n/widgets_text.h"
#include "zt_captured_log.h"

#include <QLocale>

namespace zt {
namespace {

using Visit = SideChannel::Visit;

struct MentionCase
{
    const char *text;
    bool mentioned;

    // GoogleTest finds this function through its argument type and prints the text in reports
    // instead of the bytes of the struct.
    friend void PrintTo(const MentionCase &c, std::ostream *out) { *out << '"' << c.text << '"'; }
};

class ChatMentionTest : public ::testing::TestWithParam<MentionCase>
{};

TEST_P(ChatMentionTest, AtSignAndNameFollowedByABlankOrAtTheEnd)
{
    const MentionCase &c = GetParam();
    // The name is "ann" in every case, so only the text varies.
    EXPECT_EQ(ZTChatListener::mentions(QString::fromUtf8(c.text), QStringLiteral("ann")),
              c.mentioned)
        << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ChatMentionTest,
    ::testing::Values(MentionCase{"@ann", true}, MentionCase{"hello @ann", true},
                      MentionCase{"hello @ann how are you", true}, MentionCase{"@ann\tlook", true},
                      MentionCase{"@annie hello", false}, MentionCase{"hello @annie", false},
                      MentionCase{"hello ann", false}, MentionCase{"ann ", false},
                      MentionCase{"@ann, look", false}, MentionCase{"@Ann look", false},
                      MentionCase{"@annie and @ann", true}, MentionCase{"mail@annex.org", false},
                      MentionCase{"", false}));

TEST(ChatMentionNameTest, AnEmptyNameIsNeverMentioned)
{
    // With an empty name the search would be for a bare "@", which here is followed by a blank and
    // below by the end of the text. Both would match, so an empty name has to be ruled out by
    // itself.
    EXPECT_FALSE(ZTChatListener::mentions(QStringLiteral("@ "), QString()));
    EXPECT_FALSE(ZTChatListener::mentions(QStringLiteral("@"), QString()));
}

// Sets only the tag, which is enough for the listener to tell the chat room from another
// application.
ZTApplicationInfo application(const QString &tag)
{
    ZTApplicationInfo info;
    info.componentTag = tag;
    return info;
}

// A listener under a screen whose scope provides the client, the bus and the user-info model,
// over the loopback server's chat rooms; the user is account 11 ("ann") of customer 3 with
// user record 20 once signIn() ran.
class ChatListenerTest : public SideChannelTest
{
protected:
    // Chat visits carry this user record id, not the account id 11.
    static constexpr qint64 kUser = 20;

    void SetUp() override
    {
        SideChannelTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English));
        m_session.signedIn = true;
        // The model is given the session, bus, configuration and customers from outside, so these
        // have to stay alive until TearDown() resets it.
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, m_customers);
        auto *scope = m_scope = new ZTProvider(&m_screen);
        // The scope gets plain pointers; the client and the model remain owned by their smart
        // pointers.
        scope->provideExternal<Client>(m_client.get());
        provideServices(*scope, *m_client);
        scope->provideExternal<ZTEventBus>(&m_bus);
        scope->provideExternal<ZTUserInfoModel>(m_model.get());
    }

    void TearDown() override
    {
        // The listener goes first because its leave call still needs the client and the server,
        // and settle() gives that call time to arrive. If the test has deleted the listener
        // already, the QPointer is null and the delete does nothing.
        delete m_listener;
        settle();
        m_model.reset();
        drainMicrotasks();
        QLocale::setDefault(m_locale);
        SideChannelTest::TearDown();
    }

    void signIn()
    {
        // The customer and the account's answer are put in place before set() runs, so that the
        // model can find both while it takes the user.
        m_customers.put(user_info_test::makeCustomer(kCustomer, QStringLiteral("Wendrik")));
        m_server.setResult(user_info_test::kUsers, QStringLiteral("findUserInfoByAuthId"),
                           user_info_test::accountJson(11, QStringLiteral("ann")));
        runTask(m_model->set(
            std::make_shared<const CorvaneUser>(user_info_test::makeUser(kUser, kCustomer))));
        // Lets queued work finish, so that a listener made next meets a complete user.
        drainMicrotasks();
    }

    // A listener that has entered the room.
    ZTChatListener *listen()
    {
        m_listener = new ZTChatListener(componentContextOf(*m_scope), &m_screen);
        // These are EXPECTs because a GoogleTest ASSERT returns without a value and cannot stand
        // in a function that returns a pointer.
        EXPECT_TRUE(until([this] { return m_side.present(kCustomer).contains(kUser); }));
        // This is no proof of having entered: isConnected() is also true after a refused enter and
        // without any ids. The server's list of those present, checked above, gives that proof.
        EXPECT_TRUE(until([this] { return m_listener->isConnected(); }));
        return m_listener;
    }

    qsizetype enters() const
    {
        // Counts the calls that reached the server, refused ones included.
        return m_server.calls(QStringLiteral("corvaneChat"), QStringLiteral("enter")).size();
    }
    // Waits for the room's next enter call.
    bool enteredAgain(qsizetype before)
    {
        // The caller has to take the earlier count before it fires the event. Taken later, it may
        // include the new call already, and the wait would fail.
        return until([&] { return enters() > before; });
    }
    // Waits for the message itself: a room's entered and left pushes may still be on their way.
    void sayAndWait(qint64 customerId, qint64 userId, const QString &text)
    {
        // Counted before speaking, so that a quick push is not missed.
        const qsizetype seen = m_chats.events.size();
        m_side.say(customerId, userId, text);
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(until([&] { return m_chats.events.size() > seen; }));
        // The message is on the bus by now; this runs what its listeners have queued, such as a
        // toast.
        drainMicrotasks();
    }

    // Initialised before SetUp() switches to English, so it keeps the locale to restore.
    const QLocale m_locale;
    user_info_test::FakeProvider<CorvaneCustomer> m_customers;
    user_info_test::FakeUserSession m_session;
    user_info_test::FakeConfiguration m_configuration;
    std::unique_ptr<ZTUserInfoModel> m_model;
    QWidget m_screen;
    ZTProvider *m_scope = nullptr;
    // A QPointer, because tests delete the listener themselves and TearDown() must then see null.
    QPointer<ZTChatListener> m_listener;
    // Both listen from the fixture's construction on, so nothing fired later is missed. The bus
    // comes from the base class and therefore outlives them.
    HeardOnBus<PopupNotificationEvent> m_toasts{m_bus};
    HeardOnBus<CorvaneChatMessage> m_chats{m_bus};
};

// A footer made again has a listener of its own while the old one goes. The room keeps a user as
// a set does, so the visits must reach it in the order asked, and a listener that goes must not
// take the user out of the room its successor keeps him in.
TEST_F(ChatListenerTest, AListenerMadeAnewKeepsTheUserInTheRoomWhicheverGoesFirst)
{
    signIn();
    const QString enter = QStringLiteral("enter");
    const QString leave = QStringLiteral("leave");
    // Waits for the total since the start of the test, not for new visits, so each count below
    // includes the earlier ones.
    const auto visitsAre = [this](qsizetype count) {
        return until([&] { return m_side.visits().size() >= count; });
    };

    // The old listener goes before its successor has entered: its leave comes first.
    ZTChatListener *first = listen();
    QPointer<ZTChatListener> second = new ZTChatListener(componentContextOf(*m_scope), &m_screen);
    // Deleted straight after the second is made, before the second's enter has gone out.
    delete first;
    ASSERT_TRUE(visitsAre(5));
    EXPECT_TRUE(m_side.present(kCustomer).contains(kUser));

    // The old listener goes after its successor has entered: the user stays.
    QPointer<ZTChatListener> third = new ZTChatListener(componentContextOf(*m_scope), &m_screen);
    // The sixth visit is an enter without a leave before it: while another listener has the user
    // in the room, a newcomer does not take him out first.
    ASSERT_TRUE(visitsAre(6));
    delete second;
    EXPECT_TRUE(m_side.present(kCustomer).contains(kUser));
    // The last one out leaves; the one before it sent nothing, or its leave would be here too.
    delete third;
    ASSERT_TRUE(until([this] { return m_side.present(kCustomer).isEmpty(); }));
    // Read in order: the first listener leaves and enters; two leaves follow, both ahead of the
    // second's enter; the third enters; the last listener leaves. A leave from the second when it
    // was deleted would make eight visits instead of seven.
    EXPECT_EQ(m_side.visits(), (QList<Visit>{{leave, kCustomer, kUser},
                                             {enter, kCustomer, kUser},
                                             {leave, kCustomer, kUser},
                                             {leave, kCustomer, kUser},
                                             {enter, kCustomer, kUser},
                                             {enter, kCustomer, kUser},
                                             {leave, kCustomer, kUser}}));
}

TEST_F(ChatListenerTest, EntersWhenItAppearsAndLeavesOnceWhenItGoes)
{
    signIn();
    ZTChatListener *listener = listen();
    // The class name includes the namespace, and QByteArray compares the characters rather than
    // the pointers.
    EXPECT_EQ(listener->tooltip()->child()->metaObject()->className(), QByteArray("zt::ZTIcon"));
    EXPECT_TRUE(listener->tooltip()->hasMessage());
    EXPECT_EQ(WidgetsText(ZTTextLanguage::nl).chatListenerTooltip(), QStringLiteral("Chatroom"));
    // Any earlier presence is left first.
    EXPECT_EQ(m_side.visits(), (QList<Visit>{{QStringLiteral("leave"), kCustomer, kUser},
                                             {QStringLiteral("enter"), kCustomer, kUser}}));

    delete listener;
    ASSERT_TRUE(until([this] { return m_side.present(kCustomer).isEmpty(); }));
    // The room is empty after the first leave. A second one could still be on its way, so traffic
    // has to end before the visits are counted.
    settle();
    EXPECT_EQ(m_side.visits().size(), 3);
    EXPECT_EQ(m_side.visits().last(), (Visit{QStringLiteral("leave"), kCustomer, kUser}));

    // The same list as scripts read it.
    QNetworkAccessManager network;
    QNetworkRequest request(
        m_server.address().resolved(QUrl(QStringLiteral("_control/chatVisits"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = network.post(request, QByteArrayLiteral("{}"));
    ASSERT_TRUE(until([reply] { return reply->isFinished(); }));
    const JsonValue listed = parseJson(QByteArrayView(reply->readAll()));
    reply->deleteLater();
    ASSERT_TRUE(listed.isList());
    // The three visits are the leave and enter on appearing and the leave on going, oldest first.
    ASSERT_EQ(listed.toList()->size(), 3);
    const JsonMapPtr first = listed.toList()->at(0).toMap();
    EXPECT_EQ(first->value(u"method").toString(), QStringLiteral("leave"));
    EXPECT_EQ(first->value(u"customerId").toInt(), kCustomer);
    EXPECT_EQ(first->value(u"userId").toInt(), kUser);
}

TEST_F(ChatListenerTest, AMentionOfTheUserInTheRoomToastsItsPlainText)
{
    signIn();
    listen();
    // Both the name and the message contain tags, and the toast has to carry them unchanged.
    m_side.setUserName(21, QStringLiteral("<b>bob</b>"));
    sayAndWait(kCustomer, 21, QStringLiteral("@ann see <a href=x>this</a>"));
    ASSERT_EQ(m_toasts.events.size(), 1);
    // The toast's message says who speaks, while the chat text itself travels in its link field.
    EXPECT_EQ(m_toasts.events[0].message, QStringLiteral("<b>bob</b> says:"));
    EXPECT_EQ(m_toasts.events[0].link, QStringLiteral("@ann see <a href=x>this</a>"));
    EXPECT_EQ(m_toasts.events[0].severity, NotificationSeverity::info);
    EXPECT_FALSE(m_toasts.events[0].clientFileLink);

    // No mention, another customer's room, and the user's name without the at-sign.
    sayAndWait(kCustomer, 21, QStringLiteral("@annie hello"));
    sayAndWait(kOtherCustomer, 41, QStringLiteral("@ann in another room"));
    sayAndWait(kCustomer, 21, QStringLiteral("ann"));
    // Each message above was waited for, so the unchanged count means that it was heard and passed
    // over.
    EXPECT_EQ(m_toasts.events.size(), 1);

    // No language event is sent and the listener is not made again, so the next toast shows that
    // the language is read when the toast is built.
    QLocale::setDefault(QLocale(QLocale::Dutch));
    sayAndWait(kCustomer, 21, QStringLiteral("hello @ann"));
    ASSERT_EQ(m_toasts.events.size(), 2);
    EXPECT_EQ(m_toasts.events[1].message, QStringLiteral("<b>bob</b> zegt:"));
}

// While the chat room is the active tab it shows the messages itself.
TEST_F(ChatListenerTest, TheActiveChatRoomTabSilencesMentions)
{
    signIn();
    ZTChatListener *listener = listen();
    const QString mention = QStringLiteral("@ann");
    // Returns the total so far, not the increase: an unchanged number means that this mention was
    // silenced.
    const auto toastsAfter = [&](auto event) {
        m_bus.fire(event);
        sayAndWait(kCustomer, 21, mention);
        return m_toasts.events.size();
    };
    EXPECT_EQ(toastsAfter(ZTApplicationActivateEvent{application(ZTComponentTags::chatRoomApp)}),
              0);
    EXPECT_TRUE(listener->state().chatRoomActive);
    EXPECT_EQ(toastsAfter(ZTApplicationDeactivateEvent{application(ZTComponentTags::usersApp)}), 0)
        << "another application's deactivation changes nothing";
    EXPECT_EQ(toastsAfter(ZTApplicationStartedEvent{QStringLiteral("tab-2"),
                                                    application(ZTComponentTags::usersApp)}),
              1)
        << "starting another application leaves the chat room inactive";
    // Still 1, since the chat room is active again; the total rises to 2 once it is deactivated.
    EXPECT_EQ(toastsAfter(ZTApplicationActivateEvent{application(ZTComponentTags::chatRoomApp)}),
              1);
    EXPECT_EQ(toastsAfter(ZTApplicationDeactivateEvent{application(ZTComponentTags::chatRoomApp)}),
              2);
}

TEST_F(ChatListenerTest, ClosingTheChatRoomAndPresenceChecksEnterAgain)
{
    signIn();
    ZTChatListener *listener = listen();
    // Makes the chat room active first, so that its stop has a state to clear.
    m_bus.fire(ZTApplicationActivateEvent{application(ZTComponentTags::chatRoomApp)});

    qsizetype before = enters();
    m_bus.fire(ZTApplicationStoppedEvent{application(ZTComponentTags::chatRoomApp)});
    // Read without waiting: the state has changed by the time fire() returns, while the enter call
    // takes longer.
    EXPECT_FALSE(listener->state().chatRoomActive);
    ASSERT_TRUE(enteredAgain(before));

    before = enters();
    m_bus.fire(ZTApplicationStoppedEvent{application(ZTComponentTags::usersApp)});
    pushAndWait(QStringLiteral("CorvaneChatAreYouThere"),
                JsonMap::create({{QStringLiteral("customerId"), kOtherCustomer},
                                 {QStringLiteral("userId"), qint64(41)}}));
    // Neither event should cause a call, so there is nothing to wait for; traffic is left to end
    // before the count is compared.
    settle();
    EXPECT_EQ(enters(), before) << "another application's stop and another room's check";

    // The check names user 21 and the listener still enters user 20 again: the customer decides
    // whether a check concerns it.
    pushAndWait(QStringLiteral("CorvaneChatAreYouThere"),
                JsonMap::create({{QStringLiteral("customerId"), kCustomer},
                                 {QStringLiteral("userId"), qint64(21)}}));
    ASSERT_TRUE(enteredAgain(before));
    EXPECT_EQ(m_side.visits().last(), (Visit{QStringLiteral("enter"), kCustomer, kUser}));
}

TEST_F(ChatListenerTest, ConnectionEventsLeaveAndEnterInTurn)
{
    signIn();
    ZTChatListener *listener = listen();
    m_bus.fire(WebSocketDisconnectedEvent{});
    ASSERT_TRUE(until([&] { return !listener->isConnected(); }));
    EXPECT_TRUE(m_side.present(kCustomer).isEmpty());
    // The helper waits on the fixture's own subscription, so the message did reach the bus, and a
    // missing toast is down to the listener.
    sayAndWait(kCustomer, 21, QStringLiteral("@ann"));
    EXPECT_TRUE(m_toasts.events.isEmpty()) << "no longer listening to the room";

    // Marks where the visits of the new connection begin, so that mid() leaves out the earlier
    // ones.
    const qsizetype visits = m_side.visits().size();
    m_bus.fire(WebSocketConnectedEvent{});
    ASSERT_TRUE(until([&] { return m_side.present(kCustomer).contains(kUser); }));
    EXPECT_TRUE(listener->isConnected());
    EXPECT_EQ(m_side.visits().mid(visits),
              (QList<Visit>{{QStringLiteral("leave"), kCustomer, kUser},
                            {QStringLiteral("enter"), kCustomer, kUser}}));
    sayAndWait(kCustomer, 21, QStringLiteral("@ann"));
    EXPECT_EQ(m_toasts.events.size(), 1);
}

// Without a user record neither id is known: nothing enters or leaves in any way.
TEST_F(ChatListenerTest, WithoutTheIdsNoCallIsMade)
{
    // Made directly, because listen() waits for the user to be present, and without ids he never
    // is.
    m_listener = new ZTChatListener(componentContextOf(*m_scope), &m_screen);
    ASSERT_TRUE(until([this] { return m_listener->isConnected(); }));
    // This event and the two after it each make a signed-in listener enter the room.
    m_bus.fire(ZTApplicationStoppedEvent{application(ZTComponentTags::chatRoomApp)});
    m_bus.fire(WebSocketConnectedEvent{});
    pushAndWait(QStringLiteral("CorvaneChatAreYouThere"),
                JsonMap::create({{QStringLiteral("customerId"), kCustomer},
                                 {QStringLiteral("userId"), qint64(21)}}));
    // With a signed-in user this would send a leave.
    delete m_listener;
    settle();
    // The server's calls are checked rather than the visits, so a call that came in without usable
    // ids would show up too.
    EXPECT_TRUE(m_server.calls(QStringLiteral("corvaneChat"), QStringLiteral("enter")).isEmpty());
    EXPECT_TRUE(m_server.calls(QStringLiteral("corvaneChat"), QStringLiteral("leave")).isEmpty());
}

// A refused call is written to the log; the listener goes on handling the room.
TEST_F(ChatListenerTest, AFailedEnterIsLoggedAndListeningGoesOn)
{
    signIn();
    const QString loggerName = ZTChatListener::logger().name();
    // Made before the listener, whose first enter is the call that fails.
    testing::CapturedLog log(loggerName);
    // The sequence has one refusal; the next enter is answered as usual.
    m_server.setAnswerSequence(QStringLiteral("corvaneChat"), QStringLiteral("enter"),
                               {answers::status(500)});
    // Made directly, since listen() expects the user to get into the room.
    m_listener = new ZTChatListener(componentContextOf(*m_scope), &m_screen);
    ASSERT_TRUE(until([&] { return !log.messages(loggerName, Level::WARNING).isEmpty(); }));
    EXPECT_TRUE(m_listener->isConnected());
    EXPECT_TRUE(m_side.present(kCustomer).isEmpty());
    const QStringList warnings = log.messages(loggerName, Level::WARNING);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("entering the chat room failed")))
        << warnings[0].toStdString();

    const qsizetype before = enters();
    pushAndWait(QStringLiteral("CorvaneChatAreYouThere"),
                JsonMap::create({{QStringLiteral("customerId"), kCustomer},
                                 {QStringLiteral("userId"), qint64(21)}}));
    ASSERT_TRUE(enteredAgain(before));
    // The wait above sees the request arrive; this one sees that it was accepted.
    ASSERT_TRUE(until([this] { return m_side.present(kCustomer).contains(kUser); }));
    sayAndWait(kCustomer, 21, QStringLiteral("@ann"));
    EXPECT_EQ(m_toasts.events.size(), 1);
}

} // namespace
} // namespace zt
