#include "core/admin/zt_chat_rules.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_chat_rules {

struct MentionCase
{
    const char *field;
    const char *name;
    const char *expected;
};

// A double click on a user name, as the field holds it before and after.
TEST(ChatRules, MentionTable)
{
    const MentionCase cases[] = {
        {"", "bob", "@bob "},                              // empty field: no blank before
        {"   ", "bob", "@bob "},                           // blanks only
        {"hello @ann world", "ann", "hello world @ann "},  // an earlier mention moves
        {"hello world @ann ", "ann", "hello world @ann "}, // a third click changes nothing
        {"@ann @ann hi", "ann", "hi @ann "},               // every earlier mention goes
        {"hi @anna", "ann", "hi @anna @ann "},             // another user's mention stays
        {"hi @bob", "ann", "hi @bob @ann "},               // mentions of two users
        {"a   b", "ann", "a  b @ann "},                    // double blanks reduced once
        {"hi", "Anna Admin", "hi @Anna Admin "},           // a name with a blank
        {"keep", "", "keep"},                              // no name: unchanged
    };
    for (const MentionCase &c : cases) {
        EXPECT_EQ(ZTChatRules::withMention(QString::fromUtf8(c.field), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.expected))
            << c.field << " + " << c.name;
    }
}

// The red rule: "@" directly followed by the signed-in user's name.
TEST(ChatRules, RedForTheMentionedUserOnly)
{
    struct Case
    {
        const char *message;
        std::optional<QString> user;
        bool red;
    };
    const Case cases[] = {
        {"hi @carol, look", u"carol"_qs, true}, {"@carol", u"carol"_qs, true},
        {"hi @carol", u"dave"_qs, false},       {"carol without at", u"carol"_qs, false},
        {"@ carol", u"carol"_qs, false},        {"@Carol", u"carol"_qs, false},
        {"hi @carol", std::nullopt, false},     {"hi @", u""_qs, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZTChatRules::mentions(QString::fromUtf8(c.message), c.user), c.red)
            << c.message << " for " << c.user.value_or(u"(none)"_qs).toStdString();
    }
}

TEST(ChatRules, SaysTheTrimmedTextAndNothingBlank)
{
    EXPECT_EQ(ZTChatRules::toSay(u"  hello there \t"_qs), u"hello there"_qs);
    EXPECT_EQ(ZTChatRules::toSay(u""_qs), std::nullopt);
    EXPECT_EQ(ZTChatRules::toSay(u" \n\t "_qs), std::nullopt);
}

// A message that did not go out comes back in front of what was typed since.
TEST(ChatRules, UnsentTextComesBackBeforeWhatWasTypedSince)
{
    EXPECT_EQ(ZTChatRules::restored(u"hello"_qs, u""_qs), u"hello"_qs);
    EXPECT_EQ(ZTChatRules::restored(u"hello"_qs, u"  "_qs), u"hello"_qs);
    EXPECT_EQ(ZTChatRules::restored(u"hello"_qs, u"more"_qs), u"hello more"_qs);
}

// The edge jump: a reader at the top or bottom follows, one in the middle stays.
TEST(ChatRules, EdgeJump)
{
    EXPECT_TRUE(ZTChatRules::atEdge(0, 0, 0)) << "everything fits";
    EXPECT_TRUE(ZTChatRules::atEdge(0, 0, 500)) << "top";
    EXPECT_TRUE(ZTChatRules::atEdge(500, 0, 500)) << "bottom";
    EXPECT_FALSE(ZTChatRules::atEdge(250, 0, 500)) << "middle";
    EXPECT_FALSE(ZTChatRules::atEdge(499, 0, 500)) << "one short of the bottom";
}

// Activation events redraw the chat room only for its own component id.
TEST(ChatRules, ActivationEvents)
{
    const JsonMap own = JsonMap({{u"componentId"_qs, JsonValue(u"c-1"_qs)}});
    EXPECT_TRUE(ZTChatRules::isOwnActivation(own, u"c-1"_qs));
    EXPECT_FALSE(ZTChatRules::isOwnActivation(own, u"c-2"_qs)) << "another tab";
    EXPECT_FALSE(ZTChatRules::isOwnActivation(std::nullopt, u"c-1"_qs)) << "built without a map";
    EXPECT_FALSE(ZTChatRules::isOwnActivation(JsonMap(), u"c-1"_qs)) << "a map without an id";
    EXPECT_FALSE(ZTChatRules::isOwnActivation(JsonMap(), u""_qs)) << "no id on either side";
}

} // namespace test_chat_rules
} // namespace zt
