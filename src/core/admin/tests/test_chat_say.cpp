/*
 * Checks how a chat message is built from typed text and the signed-in user, and how the answer to
 * sending it is turned into an outcome. The first part needs no server and uses a fake user; the
 * second signs in as Anna on the demo server, sends messages through the service and enters the
 * room again to see what was kept.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "core/admin/zt_chat_say.h"
#include "core/stores/i_store_user_info.h"
#include "protocol/chat/chat_records.h"
#include "test_server/answer_sequence.h"

#include <gtest/gtest.h>

#include <functional>

namespace zt {
namespace test_chat_say {

constexpr qint64 kPorvelt = 2;
constexpr qint64 kAnna = 702; // anna's user record
constexpr qint64 kBas = 703;

// Always signed in, with both ids open to change, so a test can take away one id and know that its
// absence alone stops the message.
struct FakeChatUser final : IStoreUserInfo
{
    std::optional<qint64> customer = kPorvelt;
    std::optional<qint64> user = kAnna;
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return customer; }
    std::optional<qint64> userId() const override { return user; }
};

TEST(ChatSay, TheTrimmedTextOfTheSignedInUserInUniversalTime)
{
    FakeChatUser user;
    // Built as a time that is not universal, so the isUtc() check below shows a conversion, and
    // the equal milliseconds show that the moment itself did not move.
    const ZTDateTime now = ZTDateTime::fromMillisecondsSinceEpoch(1'800'000'000'000, false);
    const std::optional<ZTChatSaying> saying = ZTChatSay::saying(u"  hello  "_qs, user, now);
    ASSERT_TRUE(saying);
    EXPECT_EQ(saying->customerId, kPorvelt);
    EXPECT_EQ(saying->userId, kAnna);
    EXPECT_EQ(saying->message, u"hello"_qs);
    EXPECT_TRUE(saying->timestamp.isUtc());
    EXPECT_EQ(saying->timestamp.millisecondsSinceEpoch(), now.millisecondsSinceEpoch());

    EXPECT_FALSE(ZTChatSay::saying(u" \t "_qs, user, now)) << "blank";
    user.user.reset();
    EXPECT_FALSE(ZTChatSay::saying(u"hello"_qs, user, now)) << "no user record";
    // The user is put back before the customer is removed, so that one thing is missing at a time.
    user.user = kAnna;
    user.customer.reset();
    EXPECT_FALSE(ZTChatSay::saying(u"hello"_qs, user, now)) << "no customer";
}

class ChatSayServerTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
    }

    // Fills the message directly instead of through ZTChatSay::saying(), which lets a test send a
    // user id other than that of the signed-in Anna.
    ZTChatSaying saying(qint64 userId, const QString &text) const
    {
        return {.customerId = kPorvelt,
                .userId = userId,
                .timestamp = ZTDateTime::fromMillisecondsSinceEpoch(1'800'000'000'000, true),
                .message = text};
    }

    // What the room has kept, as entering it answers.
    QList<CorvaneChatMessage> kept()
    {
        return runTask(m_client->corvaneChat.enter(kPorvelt, kAnna));
    }
};

// The server keeps a message that it takes, under the sender's name; a false answer, a failed
// call and a message in another user's name keep nothing.
TEST_F(ChatSayServerTest, OutcomesOfSay)
{
    struct Case
    {
        const char *what;
        std::function<void(ServedFixtures &, LoopbackServer &)> arrange;
        qint64 userId;
        ZTChatSayOutcome outcome;
    };
    const Case cases[] = {
        {"refused", [](ServedFixtures &f, LoopbackServer &) { f.side.setSayAnswer(false); }, kAnna,
         ZTChatSayOutcome::refused},
        {"failed",
         [](ServedFixtures &, LoopbackServer &s) {
             s.setAnswerSequence(u"corvaneChat"_qs, u"say"_qs, {answers::status(500)});
         },
         kAnna, ZTChatSayOutcome::failed},
        {"another user's name", [](ServedFixtures &, LoopbackServer &) {}, kBas,
         ZTChatSayOutcome::failed},
    };
    ChatSayService service(*m_client);
    for (const Case &c : cases) {
        c.arrange(*m_served, m_server);
        const CallResult<bool> answer = runTask(service.say(saying(c.userId, u"lost"_qs)));
        EXPECT_EQ(ZTChatSay::outcomeOf(answer), c.outcome) << c.what;
        // Undoes the refusal of the first case; otherwise the later messages would be refused as
        // well.
        m_served->side.setSayAnswer(true);
    }
    // Checked once after the three cases, so a message kept by any of them would show here.
    EXPECT_TRUE(kept().isEmpty());

    EXPECT_EQ(ZTChatSay::outcomeOf(runTask(service.say(saying(kAnna, u"hello"_qs)))),
              ZTChatSayOutcome::said);
    const QList<CorvaneChatMessage> messages = kept();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].message, u"hello"_qs);
    EXPECT_EQ(messages[0].userId, kAnna);
    // The message was sent with a user id and no name, so the name comes from the server.
    EXPECT_EQ(messages[0].userName, u"Anna Admin"_qs);
    EXPECT_EQ(messages[0].timestamp.millisecondsSinceEpoch(), 1'800'000'000'000);
}

} // namespace test_chat_say
} // namespace zt
