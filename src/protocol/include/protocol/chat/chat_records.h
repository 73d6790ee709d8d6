#pragma once

#include "protocol/wire/wire_record.h"

#include <QList>

// The records of a customer's chat room: what the server pushes and what its calls answer.
namespace zt {

#define ZT_CORVANE_CHAT_MESSAGE_COLUMNS(C, X)                                                      \
    C(qint64, customerId)                                                                          \
    C(qint64, userId)                                                                              \
    C(QString, userName)                                                                           \
    C(QString, message)                                                                            \
    C(ZTDateTime, timestamp)

class CorvaneChatMessage final : public WireRecord<CorvaneChatMessage>
{
    ZT_WIRE_RECORD(CorvaneChatMessage, ZT_CORVANE_CHAT_MESSAGE_COLUMNS)
};

#define ZT_CORVANE_CHAT_MESSAGES_COLUMNS(C, X) C(QList<CorvaneChatMessage>, messages)

class CorvaneChatMessages final : public WireRecord<CorvaneChatMessages>
{
    ZT_WIRE_RECORD(CorvaneChatMessages, ZT_CORVANE_CHAT_MESSAGES_COLUMNS)
};

#define ZT_CHAT_USER_COLUMNS(C, X)                                                                 \
    C(qint64, customerId)                                                                          \
    C(qint64, userId)                                                                              \
    C(QString, userName)

// The three keys of a user in the room, shared by the user list and the entered and left
// pushes; only the wire class name tells them apart.
struct ChatUserFields
{
    ZT_RECORD_FIELDS(ZT_CHAT_USER_COLUMNS)
};

class CorvaneChatUser final : public ChatUserFields, public WireRecord<CorvaneChatUser>
{
    ZT_WIRE_RECORD(CorvaneChatUser)
};

class CorvaneChatUserEntered final : public ChatUserFields,
                                     public WireRecord<CorvaneChatUserEntered>
{
    ZT_WIRE_RECORD(CorvaneChatUserEntered)
};

class CorvaneChatUserLeft final : public ChatUserFields, public WireRecord<CorvaneChatUserLeft>
{
    ZT_WIRE_RECORD(CorvaneChatUserLeft)
};

#define ZT_CORVANE_CHAT_USERS_COLUMNS(C, X) C(QList<CorvaneChatUser>, users)

class CorvaneChatUsers final : public WireRecord<CorvaneChatUsers>
{
    ZT_WIRE_RECORD(CorvaneChatUsers, ZT_CORVANE_CHAT_USERS_COLUMNS)
};

#define ZT_CORVANE_CHAT_ARE_YOU_THERE_COLUMNS(C, X)                                                \
    C(qint64, customerId)                                                                          \
    C(qint64, userId)

class CorvaneChatAreYouThere final : public WireRecord<CorvaneChatAreYouThere>
{
    ZT_WIRE_RECORD(CorvaneChatAreYouThere, ZT_CORVANE_CHAT_ARE_YOU_THERE_COLUMNS)
};

#define ZT_CORVANE_CHAT_WHO_IS_THERE_COLUMNS(C, X) C(qint64, customerId)

class CorvaneChatWhoIsThere final : public WireRecord<CorvaneChatWhoIsThere>
{
    ZT_WIRE_RECORD(CorvaneChatWhoIsThere, ZT_CORVANE_CHAT_WHO_IS_THERE_COLUMNS)
};

} // namespace zt
