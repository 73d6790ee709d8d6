#pragma once

#include "../../../core/tests/stores/side_channel_fixture.h"
#include "core/stores/chat_messages_store.h"
#include "core/stores/chat_users_store.h"
#include "protocol/records/entity_records.h"

#include <QTest>

#include <optional>

namespace zt::chat_test {

// As a user's double click arrives: a click, then the double click on the same row.
inline void doubleClick(QWidget *viewport, QPoint at)
{
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

// A user of customer 3 entering the chat.
inline CorvaneChatUserEntered chatUser(qint64 userId, const QString &userName)
{
    CorvaneChatUserEntered u;
    u.customerId = 3;
    u.userId = userId;
    u.userName = userName;
    return u;
}

// The chat stores over the side channel's client for the signed-in User, filled from the bus as
// the program does. A fixture drops its screens before calling TearDown.
template <class User>
class ChatWorldTest : public SideChannelTest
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
        m_messages.reset();
        m_users.reset();
        SideChannelTest::TearDown();
    }

    User m_user;
    std::optional<ChatMessagesStore> m_messages;
    std::optional<ChatUsersStore> m_users;
};

} // namespace zt::chat_test
