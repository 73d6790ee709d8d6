/*
 * Binds eight chat record types to their column lists through ZT_RECORD_TABLE; the
 * CorvaneChatUser, CorvaneChatUserEntered and CorvaneChatUserLeft tables share
 * ZT_CHAT_USER_COLUMNS, so a change to that list reaches all three.
 */
#include "protocol/chat/chat_records.h"

#include "protocol/wire/wire_columns.h"

namespace zt {

ZT_RECORD_TABLE(CorvaneChatMessage, ZT_CORVANE_CHAT_MESSAGE_COLUMNS)

ZT_RECORD_TABLE(CorvaneChatMessages, ZT_CORVANE_CHAT_MESSAGES_COLUMNS)

ZT_RECORD_TABLE(CorvaneChatUser, ZT_CHAT_USER_COLUMNS)

ZT_RECORD_TABLE(CorvaneChatUserEntered, ZT_CHAT_USER_COLUMNS)

ZT_RECORD_TABLE(CorvaneChatUserLeft, ZT_CHAT_USER_COLUMNS)

ZT_RECORD_TABLE(CorvaneChatUsers, ZT_CORVANE_CHAT_USERS_COLUMNS)

ZT_RECORD_TABLE(CorvaneChatAreYouThere, ZT_CORVANE_CHAT_ARE_YOU_THERE_COLUMNS)

ZT_RECORD_TABLE(CorvaneChatWhoIsThere, ZT_CORVANE_CHAT_WHO_IS_THERE_COLUMNS)

} // namespace zt
