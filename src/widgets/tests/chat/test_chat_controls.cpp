#include "../../../core/tests/heard_on_bus.h"
#include "chat_world.h"
#include "core/admin/zt_chat_say.h"
#include "core/events/app_events.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/chat/zt_chat_input.h"
#include "widgets/chat/zt_chat_lists.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace zt {
namespace test_chat_controls {

using chat_test::chatUser;
using chat_test::doubleClick;

using namespace std::chrono_literals;

struct ChatUser final : IStoreUserInfo
{
    std::optional<qint64> customer = 3;
    std::optional<qint64> user = 20;
    std::optional<QString> name = u"carol"_qs;
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return customer; }
    std::optional<qint64> userId() const override { return user; }
    std::optional<QString> userName() const override { return name; }
};

CorvaneChatMessage chatMessage(qint64 userId, const QString &userName, const QString &text,
                               qint64 ms = 1'800'000'000'000)
{
    CorvaneChatMessage m;
    m.customerId = 3;
    m.userId = userId;
    m.userName = userName;
    m.message = text;
    m.timestamp = ZTDateTime::fromMillisecondsSinceEpoch(ms, true);
    return m;
}

// Whether the row shows the message red (F44336) somewhere in its text.
bool showsRed(ZTChatList &list, int row)
{
    const QImage image = list.view()->viewport()->grab(list.rowRect(row)).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 120 && c.blue() < 120)
                return true;
        }
    }
    return false;
}

// The chat stores over the side channel's client, filled from the bus as the program does.
class ChatControlsTest : public chat_test::ChatWorldTest<ChatUser>
{
protected:
    void TearDown() override
    {
        m_window.reset();
        ChatWorldTest::TearDown();
    }

    void say(const CorvaneChatMessage &message)
    {
        m_bus.fire(message);
        drainMicrotasks();
    }
    template <class W>
    W *place(W *widget, QSize size = {500, 240})
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(widget);
        m_window->resize(size);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return widget;
    }

    std::unique_ptr<QWidget> m_window;
};

// A message that mentions carol is red for carol and black for everybody else; a message
// pushed by the server shows as a new row.
TEST_F(ChatControlsTest, MessagesAreRedForTheMentionedUser)
{
    auto *list = place(new ZTChatMessages(&*m_messages, &m_user));
    say(chatMessage(21, u"bob"_qs, u"hi @carol, look"_qs));
    say(chatMessage(22, u"dave"_qs, u"hello <b>carol</b>"_qs));
    m_side.say(3, 21, u"@dave come"_qs);
    waitForPushes(1);
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->view()->model()->index(2, 0).data().toString(), u"@dave come"_qs);
    EXPECT_TRUE(list->isMentionRow(0));
    EXPECT_FALSE(list->isMentionRow(1));
    EXPECT_FALSE(list->isMentionRow(2));
    EXPECT_TRUE(showsRed(*list, 0));
    EXPECT_FALSE(showsRed(*list, 1));

    m_user.name = u"dave"_qs;
    EXPECT_FALSE(list->isMentionRow(0));
    EXPECT_TRUE(list->isMentionRow(2));
}

// A tap selects a row or clears the selected one; a double tap selects, never clears; the
// selection is kept when messages arrive.
TEST_F(ChatControlsTest, MessageSelection)
{
    auto *list = place(new ZTChatMessages(&*m_messages, &m_user));
    say(chatMessage(21, u"bob"_qs, u"one"_qs));
    say(chatMessage(21, u"bob"_qs, u"two"_qs, 1'800'000'001'000));
    QWidget *viewport = list->view()->viewport();
    const QPoint second = list->rowRect(1).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, second);
    EXPECT_EQ(list->selected(), 1);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, second);
    EXPECT_EQ(list->selected(), std::nullopt);
    doubleClick(viewport, second);
    EXPECT_EQ(list->selected(), 1);
    doubleClick(viewport, second);
    EXPECT_EQ(list->selected(), 1);
    say(chatMessage(21, u"bob"_qs, u"three"_qs, 1'800'000'002'000));
    EXPECT_EQ(list->selected(), 1);
}

// A reader at the bottom (or the top) follows a new message to the end; one who scrolled into
// the middle stays where he is.
TEST_F(ChatControlsTest, EdgeJump)
{
    struct Case
    {
        const char *where;
        std::function<int(const QScrollBar &)> position;
        bool follows;
    };
    const Case cases[] = {
        {"bottom", [](const QScrollBar &bar) { return bar.maximum(); }, true},
        {"top", [](const QScrollBar &bar) { return bar.minimum(); }, true},
        {"middle", [](const QScrollBar &bar) { return bar.maximum() / 2; }, false},
    };
    for (const Case &c : cases) {
        m_messages.reset();
        m_messages.emplace(*m_client, m_bus, m_user);
        auto *list = place(new ZTChatMessages(&*m_messages, &m_user, {.jumpDelay = 0ms}));
        for (int i = 0; i < 40; ++i)
            say(chatMessage(21, u"bob"_qs, u"message %1"_qs.arg(i), 1'800'000'000'000 + i));
        QScrollBar *bar = list->view()->verticalScrollBar();
        ASSERT_TRUE(until([&] { return bar->maximum() > 0; })) << c.where;
        ASSERT_TRUE(until([&] { return !list->jumpPending(); })) << c.where;
        bar->setValue(c.position(*bar));
        const int before = bar->value();
        const int oldMaximum = bar->maximum();
        say(chatMessage(21, u"bob"_qs, u"newest"_qs, 1'900'000'000'000));
        EXPECT_EQ(list->jumpPending(), c.follows) << c.where;
        if (c.follows) {
            EXPECT_TRUE(until([&] {
                return bar->maximum() > oldMaximum && bar->value() == bar->maximum();
            })) << c.where;
        } else {
            EXPECT_EQ(bar->value(), before) << c.where;
        }
    }
}

// The users in order of entry; a tap toggles the selection, a double tap selects and names the
// user to the callback, never clearing.
TEST_F(ChatControlsTest, UsersListAndDoubleTap)
{
    QStringList doubleTapped;
    auto *list = place(new ZTChatUsers(
        &*m_users, [&](const QString &name) { doubleTapped.append(name); }, nullptr));
    m_bus.fire(chatUser(21, u"bob"_qs));
    m_bus.fire(chatUser(22, u"<i>ann</i>"_qs));
    drainMicrotasks();
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->userNameAt(1), u"<i>ann</i>"_qs) << "plain text";

    QWidget *viewport = list->view()->viewport();
    const QPoint bob = list->rowRect(0).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, bob);
    EXPECT_EQ(list->selected(), u"bob"_qs);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, bob);
    EXPECT_EQ(list->selected(), std::nullopt);
    doubleClick(viewport, bob);
    doubleClick(viewport, bob);
    EXPECT_EQ(list->selected(), u"bob"_qs);
    EXPECT_EQ(doubleTapped, (QStringList{u"bob"_qs, u"bob"_qs}));

    // bob enters again: he moves to the end and stays selected by name.
    m_bus.fire(chatUser(21, u"bob"_qs));
    drainMicrotasks();
    EXPECT_EQ(list->userNameAt(1), u"bob"_qs);
    EXPECT_EQ(list->selected(), u"bob"_qs);
}

// A say whose answer is held until the test opens the gate.
struct GatedSay final : IChatSayService
{
    QCoro::Task<CallResult<bool>> say(ZTChatSaying saying) override
    {
        said.append(saying);
        if (held)
            co_await qCoro(&gate, &QObject::objectNameChanged);
        co_return answer;
    }
    void open() { gate.setObjectName(gate.objectName() + u"x"_qs); }

    QObject gate;
    bool held = false;
    CallResult<bool> answer = CallResult<bool>::answered(true);
    QList<ZTChatSaying> said;
};

class ChatInputTest : public ChatControlsTest
{
protected:
    ZTChatInput *placeInput()
    {
        auto *input =
            place(new ZTChatInput({.say = &m_say, .user = &m_user, .bus = &m_bus}), {600, 112});
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return input;
    }
    static QLineEdit *line(ZTChatInput *input) { return input->input()->lineEdit(); }

    GatedSay m_say;
};

// Enter sends the trimmed text with the user's ids in universal time and clears the field; a
// blank text is not sent and stays; the field has the focus again once the answer came.
TEST_F(ChatInputTest, SaysTheTrimmedTextAndKeepsABlankOne)
{
    ZTChatInput *input = placeInput();
    QTest::keyClicks(line(input), u"   "_qs);
    QTest::keyClick(line(input), Qt::Key_Return);
    EXPECT_TRUE(m_say.said.isEmpty());
    EXPECT_EQ(input->text(), u"   "_qs);

    line(input)->setText(u"  hello there  "_qs);
    input->sendButton()->setFocus();
    QSignalSpy ready(input, &ZTChatInput::ready);
    QTest::mouseClick(input->sendButton()->ink(), Qt::LeftButton);
    ASSERT_EQ(m_say.said.size(), 1);
    EXPECT_EQ(m_say.said[0].message, u"hello there"_qs);
    EXPECT_EQ(m_say.said[0].customerId, 3);
    EXPECT_EQ(m_say.said[0].userId, 20);
    EXPECT_TRUE(m_say.said[0].timestamp.isUtc());
    EXPECT_TRUE(input->text().isEmpty());
    ASSERT_TRUE(until([&] { return ready.size() == 1; }));
    EXPECT_TRUE(line(input)->hasFocus());
}

// A refused or failed message comes back in front of what was typed since, and is reported.
TEST_F(ChatInputTest, FalseOrFailedSayPutsTheTextBack)
{
    struct Case
    {
        const char *what;
        CallResult<bool> answer;
        bool simple; // a SimpleErrorEvent, else the failure's report
    };
    CallFailure failure;
    failure.kind = CallFailureKind::unexpected;
    failure.text = u"connection refused"_qs;
    failure.error = std::make_exception_ptr(std::runtime_error("connection refused"));
    const Case cases[] = {
        {"false", CallResult<bool>::answered(false), true},
        {"failed", CallResult<bool>::failed(failure), false},
    };
    ZTChatInput *input = placeInput();
    for (const Case &c : cases) {
        HeardOnBus<SimpleErrorEvent> simple(m_bus);
        HeardOnBus<FatalErrorEvent> fatal(m_bus);
        m_say.held = true;
        m_say.answer = c.answer;
        line(input)->setText(u"hello"_qs);
        QSignalSpy ready(input, &ZTChatInput::ready);
        QTest::keyClick(line(input), Qt::Key_Return);
        EXPECT_TRUE(input->text().isEmpty()) << c.what;
        QTest::keyClicks(line(input), u"more"_qs);
        m_say.open();
        ASSERT_TRUE(until([&] { return ready.size() == 1; })) << c.what;
        EXPECT_EQ(input->text(), u"hello more"_qs) << c.what;
        ASSERT_TRUE(until([&] { return simple.events.size() + fatal.events.size() == 1; }))
            << c.what;
        EXPECT_EQ(simple.events.size(), c.simple ? 1 : 0) << c.what;
        line(input)->clear();
    }
}

// An answer that arrives after the input closed is dropped.
TEST_F(ChatInputTest, AnAnswerAfterTheInputClosedIsDropped)
{
    HeardOnBus<SimpleErrorEvent> simple(m_bus);
    ZTChatInput *input = placeInput();
    m_say.held = true;
    m_say.answer = CallResult<bool>::answered(false);
    line(input)->setText(u"hello"_qs);
    QTest::keyClick(line(input), Qt::Key_Return);
    ASSERT_EQ(m_say.said.size(), 1);
    m_window.reset();
    m_say.open();
    settle();
    EXPECT_TRUE(simple.events.isEmpty());
}

// A mention of a user: an earlier one moves to the end, the caret behind it.
TEST_F(ChatInputTest, NotifyUserMentionsAtTheEnd)
{
    ZTChatInput *input = placeInput();
    input->doNotifyUser(u"bob"_qs);
    EXPECT_EQ(input->text(), u"@bob "_qs);
    line(input)->setText(u"hi @ann there"_qs);
    input->doNotifyUser(u"ann"_qs);
    EXPECT_EQ(input->text(), u"hi there @ann "_qs);
    EXPECT_EQ(line(input)->cursorPosition(), input->text().size());
}

} // namespace test_chat_controls
} // namespace zt
