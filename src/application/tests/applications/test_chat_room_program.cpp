// The chat room in the program's own composition over the loopback server with the demo
// tenant: anna opens it from the drawer's entry, sends a message that the server brings back,
// sees bas enter and mention her in red, and mentions him back with a double click.
#include "application/applications/admin/zt_chat_room_app.h"
#include "application/customer/zt_customer_scaffold.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_info.h"
#include "demo_program_fixture.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/chat/zt_chat_input.h"
#include "widgets/chat/zt_chat_lists.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace test_chat_room_program {

using namespace std::chrono_literals;

constexpr qint64 kPorvelt = 2;
constexpr qint64 kBas = 703;

using ChatRoomProgram = zt::testing::DemoProgramTest;

TEST_F(ChatRoomProgram, AnnasMessageComesBackAndBasMentionsHer)
{
    signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    // The drawer offers the chat room; its entry starts it as a tap does.
    ZTCustomerScaffold *scaffold = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            scaffold = shown<ZTCustomerScaffold>();
            return scaffold && scaffold->drawerEntryTags().contains(ZTComponentTags::chatRoomApp);
        },
        kLimitMs));
    ZTApplicationInfo info;
    info.componentTag = ZTComponentTags::chatRoomApp;
    scaffold->doStartApplication(info);
    ZTChatRoomApp *room = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            room = shown<ZTChatRoomApp>();
            return room != nullptr;
        },
        kLimitMs));
    ASSERT_TRUE(waitUntil([&] { return m_served->side.present(kPorvelt).contains(702); }, kLimitMs))
        << "the footer's listener keeps anna in the room";

    QLineEdit *line = room->input()->input()->lineEdit();
    QTest::keyClicks(line, QStringLiteral("  Goedemorgen allemaal  "));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(line->text().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return room->messages()->rowCount() == 1; }, kLimitMs))
        << "the server brings the message back";
    const QModelIndex first = room->messages()->view()->model()->index(0, 0);
    EXPECT_EQ(first.data().toString(), QStringLiteral("Goedemorgen allemaal"));

    m_served->side.enter(kPorvelt, kBas);
    m_served->side.say(kPorvelt, kBas, QStringLiteral("@Anna Admin kijk je naar de affiche?"));
    ASSERT_TRUE(waitUntil(
        [&] { return room->messages()->rowCount() == 2 && room->users()->rowCount() >= 2; },
        kLimitMs));
    EXPECT_FALSE(room->messages()->isMentionRow(0));
    EXPECT_TRUE(room->messages()->isMentionRow(1));
    int basRow = -1;
    for (int row = 0; row < room->users()->rowCount(); ++row) {
        if (room->users()->userNameAt(row) == QStringLiteral("Bas Uploader"))
            basRow = row;
    }
    ASSERT_GE(basRow, 0);
    // A double click as it arrives: a click, then the double click on the same row.
    QWidget *viewport = room->users()->view()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, room->users()->rowRect(basRow).center());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, room->users()->rowRect(basRow).center());
    EXPECT_EQ(line->text(), QStringLiteral("@Bas Uploader "));
}

} // namespace test_chat_room_program
} // namespace zt
