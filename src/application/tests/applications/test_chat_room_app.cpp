/*
 * Checks the chat room widget on its own: its layout, the mention that a double click puts in the
 * message field, and the activation events it redraws for. The fixture hands it the messages,
 * users, user and bus of ChatWorldTest as plain pointers. The tests put events on that bus, drain
 * the microtasks, and only then read rows, text or the redraw count.
 */
#include "../../../widgets/tests/chat/chat_world.h"
#include "application/applications/admin/zt_chat_room_app.h"
#include "core/apps/zt_application_events.h"
#include "widgets/chat/zt_chat_input.h"
#include "widgets/chat/zt_chat_lists.h"

#include <QTest>

namespace zt {
namespace test_chat_room_app {

using chat_test::doubleClick;

struct RoomUser final : IStoreUserInfo
{
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return 3; }
    std::optional<qint64> userId() const override { return 20; }
    std::optional<QString> userName() const override { return u"ann"_qs; }
};

class ChatRoomAppTest : public chat_test::ChatWorldTest<RoomUser>
{
protected:
    void TearDown() override
    {
        // The widget was given pointers into the base fixture, so it is destroyed before the
        // base's own TearDown runs.
        m_app.reset();
        ChatWorldTest::TearDown();
    }

    // The fixture owns the widget; the returned pointer holds only until the next open() or
    // TearDown. On a second call the new widget is built before the assignment destroys the old
    // one.
    ZTChatRoomApp *open(std::optional<JsonMap> parameters)
    {
        m_app =
            std::make_unique<ZTChatRoomApp>(ZTComponentContext{}, u"room"_qs, std::move(parameters),
                                            ZTChatRoomApp::Services{.messages = &*m_messages,
                                                                    .users = &*m_users,
                                                                    .user = &m_user,
                                                                    .bus = &m_bus,
                                                                    .say = nullptr});
        m_app->resize(900, 600);
        m_app->show();
        // The layout test reads geometry, which is settled only once the window is shown.
        // ASSERT_TRUE would not compile here, as the function returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_app.get()));
        return m_app.get();
    }

    static ZTApplicationInfo info(const QString &componentId)
    {
        ZTApplicationInfo i;
        i.componentId = componentId;
        i.componentTag = u"zt-chat-room-app"_qs;
        return i;
    }

    std::unique_ptr<ZTChatRoomApp> m_app;
};

// The messages beside the users (200 wide), the message field below (112 high), each under its
// id; a double click on a user mentions him in the field.
TEST_F(ChatRoomAppTest, LayoutAndMention)
{
    ZTChatRoomApp *app = open(JsonMap({{u"componentId"_qs, JsonValue(u"c-1"_qs)}}));
    EXPECT_EQ(app->caption(app)(), u"Chatroom"_qs);
    EXPECT_EQ(app->findChild<ZTChatMessages *>(u"chat-messages"_qs), app->messages());
    EXPECT_EQ(app->findChild<ZTChatUsers *>(u"chat-users"_qs), app->users());
    EXPECT_EQ(app->findChild<ZTChatInput *>(u"chat-input"_qs), app->input());
    EXPECT_EQ(app->users()->width(), ZTChatRoomApp::kUsersWidth);
    EXPECT_EQ(app->input()->height(), ZTChatRoomApp::kInputHeight);
    const QRect messages = app->messages()->geometry();
    // right() is left + width - 1, so the strict comparison passes for panes that touch: one from
    // 0 and 700 wide ends at 699, its neighbour starts at 700.
    EXPECT_LT(messages.right(), app->users()->geometry().left());
    EXPECT_GT(messages.width(), app->users()->width());
    EXPECT_LT(messages.bottom(), app->input()->geometry().top());

    m_bus.fire(chat_test::chatUser(21, u"bas"_qs));
    drainMicrotasks();
    ASSERT_EQ(app->users()->rowCount(), 1);
    QWidget *viewport = app->users()->view()->viewport();
    doubleClick(viewport, app->users()->rowRect(0).center());
    EXPECT_EQ(app->input()->text(), u"@bas "_qs);
    // Repeating the double click leaves one mention in the field, not two.
    doubleClick(viewport, app->users()->rowRect(0).center());
    EXPECT_EQ(app->input()->text(), u"@bas "_qs);

    // Without the message field on the screen a double click does nothing.
    delete app->input();
    // The accessor has to read null after the deletion, not dangle; the double click that follows
    // still selects the row.
    EXPECT_EQ(app->input(), nullptr);
    doubleClick(viewport, app->users()->rowRect(0).center());
    EXPECT_EQ(app->users()->selected(), u"bas"_qs);
}

// Only the events of its own component redraw it; built without parameters it ignores them
// all.
TEST_F(ChatRoomAppTest, ActivationRedrawsOnlyForItsOwnComponent)
{
    ZTChatRoomApp *app = open(JsonMap({{u"componentId"_qs, JsonValue(u"c-1"_qs)}}));
    m_bus.fire(ZTApplicationActivateEvent{info(u"c-2"_qs)});
    m_bus.fire(ZTApplicationDeactivateEvent{info(u"c-2"_qs)});
    drainMicrotasks();
    EXPECT_EQ(app->redraws(), 0);
    m_bus.fire(ZTApplicationActivateEvent{info(u"c-1"_qs)});
    m_bus.fire(ZTApplicationDeactivateEvent{info(u"c-1"_qs)});
    drainMicrotasks();
    // One redraw for the activation and one for the deactivation; the c-2 pair added none.
    EXPECT_EQ(app->redraws(), 2);

    // This destroys the first widget, so app must not be used from here on.
    ZTChatRoomApp *bare = open(std::nullopt);
    m_bus.fire(ZTApplicationActivateEvent{info(u"c-1"_qs)});
    drainMicrotasks();
    EXPECT_EQ(bare->redraws(), 0);
}

} // namespace test_chat_room_app
} // namespace zt
