#pragma once

#include "protocol/wire/wire_columns.h"

#include <QList>

// The records of a customer's chat room: what the server pushes and what its calls answer.
namespace zt {

class CorvaneChatMessage final : public WireRecord<CorvaneChatMessage>
{
    ZT_WIRE_RECORD(CorvaneChatMessage)

    qint64 customerId = 0;
    qint64 userId = 0;
    QString userName;
    QString message;
    ZTDateTime timestamp;
};

class CorvaneChatMessages final : public WireRecord<CorvaneChatMessages>
{
    ZT_WIRE_RECORD(CorvaneChatMessages)

    QList<CorvaneChatMessage> messages;
};

// The three keys of a user in the room, shared by the user list and the entered and left
// pushes; only the wire class name tells them apart.
struct ChatUserFields
{
    qint64 customerId = 0;
    qint64 userId = 0;
    QString userName;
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

class CorvaneChatUsers final : public WireRecord<CorvaneChatUsers>
{
    ZT_WIRE_RECORD(CorvaneChatUsers)

    QList<CorvaneChatUser> users;
};

class CorvaneChatAreYouThere final : public WireRecord<CorvaneChatAreYouThere>
{
    ZT_WIRE_RECORD(CorvaneChatAreYouThere)

    qint64 customerId = 0;
    qint64 userId = 0;
};

class CorvaneChatWhoIsThere final : public WireRecord<CorvaneChatWhoIsThere>
{
    ZT_WIRE_RECORD(CorvaneChatWhoIsThere)

    qint64 customerId = 0;
};

} // namespace zt
