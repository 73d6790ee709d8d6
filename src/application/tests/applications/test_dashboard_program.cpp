// The dashboard in the program's own composition over the loopback server with the demo
// tenant: rik opens the drawer's first entry, Dashboard, and its user tile follows sem into the
// chat room.
#include "application/applications/dashboard/zt_dashboard_app.h"
#include "application/applications/dashboard/zt_dashboard_tiles.h"
#include "application/applications/dashboard/zt_week_mail_slideout.h"
#include "application/customer/zt_customer_scaffold.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/dashboard/zt_dashboard_payload.h"
#include "core/dashboard/zt_dashboard_tiles.h"
#include "core/dashboard/zt_week_mail_model.h"
#include "core/models/zt_user_info_model.h"
#include "demo_program_fixture.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_editors.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace zt {
namespace test_dashboard_program {

constexpr qint64 kRq = 5;
constexpr qint64 kSem = 2852;

using DashboardProgram = zt::testing::DemoProgramTest;

TEST_F(DashboardProgram, RiksUserTileFollowsSemIntoTheChatRoom)
{
    signIn(QStringLiteral("rik@rq.example"), QStringLiteral("demo-rik-111"));
    ZTCustomerScaffold *scaffold = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            scaffold = shown<ZTCustomerScaffold>();
            return scaffold && !scaffold->drawerEntryTags().isEmpty();
        },
        kLimitMs));
    EXPECT_EQ(scaffold->drawerEntryTags().first(), ZTComponentTags::dashboardApp);
    ZTApplicationInfo info;
    info.componentTag = ZTComponentTags::dashboardApp;
    info.payload = ZTDashboardContents::standInPayload(context().userInfo);
    scaffold->doStartApplication(info);

    // The program speaks Dutch until the user picks another language. His dashboard takes the
    // place of the one the scaffold opened at start: its tile is the one to follow.
    const ZTApplicationsStore *tabs = context().applications;
    ZTDashboardUserCount *tile = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            const ZTTabbedApplicationPtr active =
                tabs->activeId() ? tabs->fetch(*tabs->activeId()) : nullptr;
            QWidget *app = active && active->info.payload == info.payload
                               ? active->info.componentRef.data()
                               : nullptr;
            tile = app ? app->findChild<ZTDashboardUserCount *>() : nullptr;
            return tile && tile->isVisible() && tile->card()->firstLine() == u"5 Gebruikers"_qs;
        },
        kLimitMs));
    // rik himself is in the room: the footer's listener keeps him there.
    ASSERT_TRUE(
        waitUntil([&] { return tile->card()->secondLine() == u"1 Ingelogd"_qs; }, kLimitMs));
    EXPECT_TRUE(shown<ZTDashboardCustomerStorage>());

    // The tile asks again on its own every 15 s.
    m_served->side.enter(kRq, kSem, u"Sem Centrum"_qs);
    ASSERT_TRUE(
        waitUntil([&] { return tile->card()->secondLine() == u"2 Ingelogd"_qs; }, kLimitMs));
}

// rik's week e-mail: the form proposes the subject, hides the template field from a manager who
// acts for his own customer, and puts a chosen variable at the caret or over the selection.
TEST_F(DashboardProgram, TheWeekMailFormProposesTheSubjectAndPutsAVariableAtTheCaret)
{
    signIn(QStringLiteral("rik@rq.example"), QStringLiteral("demo-rik-111"));
    ZTCustomerScaffold *scaffold = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (scaffold = shown<ZTCustomerScaffold>()) != nullptr; }, kLimitMs));
    ZTWeekMailPayload week08;
    week08.setCampaignStatus(ZTCampaignStatus::published);
    week08.setWeekFolderId(2866);
    week08.setYearFolderId(2864);
    ZTApplicationInfo info;
    info.componentTag = ZTComponentTags::dashboardEmailLijstDnaItemsSlideout;
    info.payload = week08.toString();
    scaffold->doStartApplication(info);

    ZTDashboardEmailLijstDnaItemsSlideout *mail = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            mail = shown<ZTDashboardEmailLijstDnaItemsSlideout>();
            return mail && mail->model().isLoaded() && !mail->model().shops().rows().isEmpty();
        },
        kLimitMs));
    EXPECT_FALSE(mail->mailForm());
    mail->model().shops().setSelected(0, true);
    ZTMetadataEditorTextArea *body = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            body = mail->mailForm() ? dynamic_cast<ZTMetadataEditorTextArea *>(
                                          mail->mailForm()->getEditor(u"body"_qs))
                                    : nullptr;
            return body && !mail->model().variables().isEmpty();
        },
        kLimitMs));
    ASSERT_TRUE(mail->model().mail());
    EXPECT_EQ(mail->model().mail()->subject, u"Rq, 2027 - Week 08"_qs);
    EXPECT_FALSE(mail->mailForm()->getEditors().contains(u"templateId"_qs));

    const QString name = mail->variables()->itemText(1);
    struct Case
    {
        int start;
        int end;
        QString body;
    };
    for (const Case &c :
         {Case{4, 4, u"Dag {%1} welkom"_qs.arg(name)}, Case{4, 14, u"Dag {%1}"_qs.arg(name)}}) {
        QPlainTextEdit *text = body->input()->textEdit();
        ASSERT_TRUE(text);
        text->setPlainText(u"Dag  welkom"_qs);
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(c.start);
        cursor.setPosition(std::min(c.end, int(text->toPlainText().size())),
                           QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
        Q_EMIT mail->variables()->activated(1);
        EXPECT_EQ(mail->model().mail()->body, c.body);
    }
}

} // namespace test_dashboard_program
} // namespace zt
