// The chat room in the program's own composition over the loopback server with the demo
// tenant: anna opens it, sends a message that the server brings back,
// sees bas enter and mention her in red, and mentions him back with a double click.
#include "application/applications/admin/zt_chat_room_app.h"
#include "application/login/zt_login_dialog.h"
#include "application/startup/zt_program.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/models/zt_user_info_model.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "test_server/served_fixtures.h"
#include "widgets/chat/zt_chat_input.h"
#include "widgets/chat/zt_chat_lists.h"
#include "widgets/desktop/zt_customer_header.h"
#include "zt_scoped_env.h"
#include "zt_until.h"

#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zt {
namespace test_chat_room_program {

using namespace std::chrono_literals;

constexpr int kLimitMs = 60'000;
constexpr qint64 kPorvelt = 2;
constexpr qint64 kBas = 703;

class ChatRoomProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        ASSERT_TRUE(m_server.listen());
        m_served = std::make_unique<ServedFixtures>(m_server, ServedFixtures::demoFolder());
        ASSERT_TRUE(m_served->install());
        ZTProgramOptions options;
        options.commandLine.host = m_server.address().toString();
        options.controller.delays = {.bootstrap = 10ms, .signedIn = 10ms, .developmentData = 10ms};
        m_program = std::make_unique<ZTProgram>(std::move(options));
        detach(m_program->start(), "program start");
    }

    void TearDown() override
    {
        m_program.reset();
        runEventsFor(50);
    }

    template <class W>
    W *shown() const
    {
        MyApp *window = m_program ? m_program->window() : nullptr;
        if (!window)
            return nullptr;
        for (W *widget : window->findChildren<W *>()) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    QLineEdit *field(const char *name) const
    {
        ZTLoginDialog *dialog = shown<ZTLoginDialog>();
        if (!dialog)
            return nullptr;
        for (QWidget *input : dialog->findChildren<QWidget *>(QString::fromLatin1(name))) {
            if (input->isVisible())
                return input->findChild<QLineEdit *>();
        }
        return nullptr;
    }

    void signIn(const QString &email, const QString &password)
    {
        ASSERT_TRUE(waitUntil([&] { return field("email") && field("password"); }, kLimitMs));
        QTest::keyClicks(field("email"), email);
        QTest::keyClicks(field("password"), password);
        QTest::keyClick(field("password"), Qt::Key_Return);
        ASSERT_TRUE(waitUntil(
            [&] {
                const auto *users = scope().maybeOf<ZTUserInfoModel>();
                return !shown<ZTLoginDialog>() && shown<ZTSelectableCustomerTitle>() && users &&
                       users->user();
            },
            kLimitMs));
    }

    const ZTProvider &scope() const { return m_program->controller()->scope(); }

    QTemporaryDir m_home;
    zt::testing::ScopedEnv m_xdgConfig{"XDG_CONFIG_HOME", (m_home.path() + u"/config").toUtf8()};
    zt::testing::ScopedEnv m_xdgData{"XDG_DATA_HOME", (m_home.path() + u"/data").toUtf8()};
    zt::testing::ScopedEnv m_dbus{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
    LoopbackServer m_server;
    std::unique_ptr<ServedFixtures> m_served;
    std::unique_ptr<ZTProgram> m_program;
};

TEST_F(ChatRoomProgram, AnnasMessageComesBackAndBasMentionsHer)
{
    signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    ZTApplicationInfo info;
    info.componentId = QStringLiteral("chat-room-1");
    info.componentTag = ZTComponentTags::chatRoomApp;
    (new ZTApplicationLauncherService(info, info.componentId, m_program->bus()))->doLaunch();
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
