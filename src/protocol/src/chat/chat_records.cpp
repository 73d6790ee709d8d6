#include "protocol/chat/chat_records.h"

namespace zt {

namespace {

template <class R>
ColumnTable<R> chatUserTable(const char *className)
{
    return WireTableBuilder<R>(className)
        .add("customerId", &ChatUserFields::customerId)
        .add("userId", &ChatUserFields::userId)
        .add("userName", &ChatUserFields::userName)
        .build();
}

} // namespace

const ColumnTable<CorvaneChatMessage> &CorvaneChatMessage::columns()
{
    using R = CorvaneChatMessage;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("customerId", &R::customerId)
                                            .add("userId", &R::userId)
                                            .add("userName", &R::userName)
                                            .add("message", &R::message)
                                            .add("timestamp", &R::timestamp)
                                            .build();
    return table;
}

const ColumnTable<CorvaneChatMessages> &CorvaneChatMessages::columns()
{
    static const auto table = WireTableBuilder<CorvaneChatMessages>(kClassName)
                                  .add("messages", &CorvaneChatMessages::messages)
                                  .build();
    return table;
}

const ColumnTable<CorvaneChatUser> &CorvaneChatUser::columns()
{
    static const auto table = chatUserTable<CorvaneChatUser>(kClassName);
    return table;
}

const ColumnTable<CorvaneChatUserEntered> &CorvaneChatUserEntered::columns()
{
    static const auto table = chatUserTable<CorvaneChatUserEntered>(kClassName);
    return table;
}

const ColumnTable<CorvaneChatUserLeft> &CorvaneChatUserLeft::columns()
{
    static const auto table = chatUserTable<CorvaneChatUserLeft>(kClassName);
    return table;
}

const ColumnTable<CorvaneChatUsers> &CorvaneChatUsers::columns()
{
    static const auto table = WireTableBuilder<CorvaneChatUsers>(kClassName)
                                  .add("users", &CorvaneChatUsers::users)
                                  .build();
    return table;
}

const ColumnTable<CorvaneChatAreYouThere> &CorvaneChatAreYouThere::columns()
{
    using R = CorvaneChatAreYouThere;
    static const ColumnTable<R> table = WireTableBuilder<R>(kClassName)
                                            .add("customerId", &R::customerId)
                                            .add("userId", &R::userId)
                                            .build();
    return table;
}

const ColumnTable<CorvaneChatWhoIsThere> &CorvaneChatWhoIsThere::columns()
{
    static const auto table = WireTableBuilder<CorvaneChatWhoIsThere>(kClassName)
                                  .add("customerId", &CorvaneChatWhoIsThere::customerId)
                                  .build();
    return table;
}

} // namespace zt
