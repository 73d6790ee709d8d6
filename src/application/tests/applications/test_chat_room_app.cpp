#include "../../../core/tests/stores/side_channel_fixture.h"
#include "application/applications/admin/zt_chat_room_app.h"
#include "core/apps/zt_application_events.h"
#include "core/stores/chat_messages_store.h"
#include "core/stores/chat_users_store.h"
#include "widgets/chat/zt_chat_input.h"
#include "widgets/chat/zt_chat_lists.h"

#include <QTest>

namespace zt {
namespace test_chat_room_app {

struct RoomUser final : IStoreUserInfo
{
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return 3; }
    std::optional<qint64> userId() const override { return 20; }
    std::optional<QString> userName() const override { return u"ann"_qs; }
};

// As a user's double click arrives: a click, then the double click on the same row.
void doubleClick(QWidget *viewport, QPoint at)
{
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

CorvaneChatUserEntered entered(qint64 userId, const QString &userName)
{
    CorvaneChatUserEntered u;
    u.customerId = 3;
    u.userId = userId;
    u.userName = userName;
    return u;
}

class ChatRoomAppTest : public SideChannelTest
{
protected:
    void SetUp() override
    {
        SideChannelTest::SetUp();
        m_messages.emplace(*m_client, m_bus, m_user);
        m_users.emplace(*m_client, m_bus, m_user);
    }
    void TearDown() override
    {
        m_app.reset();
        m_messages.reset();
        m_users.reset();
        SideChannelTest::TearDown();
    }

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

    RoomUser m_user;
    std::optional<ChatMessagesStore> m_messages;
    std::optional<ChatUsersStore> m_users;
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
    EXPECT_LT(messages.right(), app->users()->geometry().left());
    EXPECT_GT(messages.width(), app->users()->width());
    EXPECT_LT(messages.bottom(), app->input()->geometry().top());

    m_bus.fire(entered(21, u"bas"_qs));
    drainMicrotasks();
    ASSERT_EQ(app->users()->rowCount(), 1);
    QWidget *viewport = app->users()->view()->viewport();
    doubleClick(viewport, app->users()->rowRect(0).center());
    EXPECT_EQ(app->input()->text(), u"@bas "_qs);
    doubleClick(viewport, app->users()->rowRect(0).center());
    EXPECT_EQ(app->input()->text(), u"@bas "_qs);

    // Without the message field on the screen a double click does nothing.
    delete app->input();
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
    EXPECT_EQ(app->redraws(), 2);

    ZTChatRoomApp *bare = open(std::nullopt);
    m_bus.fire(ZTApplicationActivateEvent{info(u"c-1"_qs)});
    drainMicrotasks();
    EXPECT_EQ(bare->redraws(), 0);
}

} // namespace test_chat_room_app
} // namespace zt
