// The campaign tab in the program's own composition over the loopback server: root acting for
// Rq opens it, approves the week from the drawer after its question, and the server records the
// approval and its mails while the drawer offers the disapproval.
#include "demo_program_fixture.h"

#include "application/applications/campaign/zt_campaign_app.h"
#include "application/applications/campaign/zt_campaign_toolbar.h"
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_applications_store.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/models/zt_busy_model.h"
#include "l10n/shared_text.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "protocol/records/entity_records.h"
#include "test_server/campaign_answers.h"
#include "widgets/campaign/zt_campaign_order_buttons.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/pickers/zt_conditional_dna_link.h"
#include "widgets/pickers/zt_help_dropdown.h"
#include "widgets/popup/zt_popup.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_bars.h"

#include <QApplication>
#include <QLabel>

namespace zt {
namespace test_campaign_app_program {

constexpr qint64 kRq = 5;
constexpr qint64 kWeek08 = 2866;
constexpr qint64 kStore5108 = 2847;

class CampaignAppProgram : public testing::DemoProgramTest
{
protected:
    static ZTYesNoDialog *openQuestion()
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *dialog = qobject_cast<ZTYesNoDialog *>(widget);
            if (dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    static bool offers(const ZTCampaignApp &app, ZTCampaignAction action)
    {
        for (const ZTCampaignDrawerItem &item : app.drawerItems()) {
            for (const ZTCampaignDrawerItem &child : item.children) {
                if (child.action == action)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(CampaignAppProgram, RootActingForRqApprovesTheWeekFromTheDrawer)
{
    signIn(QStringLiteral("root@zelmo-tarrowin.example"), QStringLiteral("demo-root-101"));
    ASSERT_TRUE(actFor(kRq));
    launch(QStringLiteral("campaign-1"), ZTComponentTags::campaignApp);
    ZTCampaignApp *app = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            app = shown<ZTCampaignApp>();
            if (!app)
                return false;
            const ZTCampaignModel *model = app->state().model();
            return model->weekFolder() && model->weekFolder()->id == kWeek08 &&
                   app->state().busy()->isNotBusy() && offers(*app, ZTCampaignAction::approve);
        },
        kLimitMs));
    EXPECT_TRUE(offers(*app, ZTCampaignAction::unpublish));
    // Rq's two distribution fields have their definitions and Week 08 values for both.
    for (const char *name : {"campaignFilter1", "campaignFilter2"})
        EXPECT_TRUE(waitUntil(
            [&] { return app->findChild<QWidget *>(QString::fromLatin1(name)) != nullptr; },
            kLimitMs))
            << name;
    EXPECT_FALSE(offers(*app, ZTCampaignAction::disapprove));
    // The header: the manager's branch selector over the published week and the search field;
    // the toolbar: the general package over the help documents of "Help"; the list: the week.
    EXPECT_TRUE(app->managerSelector());
    EXPECT_FALSE(app->userSelector());
    EXPECT_TRUE(app->listFilter()->isVisibleTo(app));
    // The week's names, the selector and the search field, a divider between each two.
    QStringList header;
    for (const QWidget *item : app->findChild<QWidget *>(QStringLiteral("campaignHeader"))
                                   ->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (item->isVisibleTo(app))
            header << (dynamic_cast<const ZTAppBarActionsDivider *>(item) ? QStringLiteral("|")
                                                                          : QStringLiteral("item"));
    }
    EXPECT_EQ(header.join(u' '), QStringLiteral("item | item | item"));
    auto *kind = app->findChild<QLabel *>(QStringLiteral("campaignPackageKind"));
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->text(), QStringLiteral("Algemeen pakket"));
    EXPECT_TRUE(
        waitUntil([&] { return app->toolbar()->helpDropdown()->isVisibleTo(app); }, kLimitMs));
    ASSERT_TRUE(app->list());
    EXPECT_EQ(app->list()->params().parentId, std::optional<qint64>(kWeek08));
    // Week 08's six files, as rows under Rq's name column.
    EXPECT_TRUE(waitUntil([&] { return app->list()->pageIds().size() == 6; }, kLimitMs));
    ASSERT_FALSE(app->list()->model()->columns().isEmpty());
    // The first field column, after the thumbnail's.
    QString firstField;
    for (const auto &column : app->list()->model()->columns()) {
        if (firstField.isEmpty())
            firstField = column.fieldName;
    }
    EXPECT_EQ(firstField, QStringLiteral("name"));

    // A production list the dialog took reminds of the production-field sync; the flow waits
    // for the reminder to close.
    app->dialogHooks().uploadListProduction.set(
        [](QWidget *, ZTCampaignModel &) -> QCoro::Task<bool> { co_return true; });
    bool uploaded = false;
    detach(
        [](ZTCampaignApp *app, bool &done) -> QCoro::Task<> {
            co_await app->runAction(ZTCampaignAction::uploadListProduction, false);
            done = true;
        }(app, uploaded),
        "the production list");
    ZTPopup *reminder = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            reminder = app->window()->findChild<ZTPopup *>(QStringLiteral("campaignSyncReminder"));
            return reminder && reminder->isVisible();
        },
        kLimitMs));
    EXPECT_EQ(reminder->message(), SharedText::current().campaignSyncReminder());
    EXPECT_FALSE(uploaded);
    reminder->answer().closeAfter(true, std::chrono::milliseconds(0));
    ASSERT_TRUE(waitUntil([&] { return uploaded; }, kLimitMs));

    app->scaffold()->openDrawer();
    detach(app->runAction(ZTCampaignAction::approve, true), "the drawer's approve");
    ZTYesNoDialog *question = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (question = openQuestion()) != nullptr; }, kLimitMs));
    QTest::mouseClick(question->yesButton()->ink(), Qt::LeftButton);

    ASSERT_TRUE(waitUntil([&] { return offers(*app, ZTCampaignAction::disapprove); }, kLimitMs));
    const JsonMapPtr week = m_served->records.record(QStringLiteral("CorvaneFolder"), kWeek08);
    EXPECT_TRUE(CorvaneFolder::fromJson(JsonValue(week))
                    .getBoolean(QStringLiteral("campaignWeekApproved")));
    ASSERT_TRUE(waitUntil([&] { return m_served->campaign.mails().size() >= 2; }, kLimitMs));
    QStringList methods;
    for (const CampaignAnswers::Mail &mail : m_served->campaign.mails())
        methods.append(mail.method);
    EXPECT_TRUE(methods.contains(QStringLiteral("mailCampaignWeekApprovedToAllDnaShops")));
    EXPECT_TRUE(methods.contains(QStringLiteral("mailCampaignWeekApprovedToAllManagers")));
    EXPECT_FALSE(offers(*app, ZTCampaignAction::approve));
    EXPECT_TRUE(waitUntil([&] { return !app->scaffold()->isDrawerOpen(); }, kLimitMs));
}

// A store user of two branches: her branch selector, the copy and do-not-order buttons, her
// order in the list with the ordered-items slot, a slideout in the tab's context; her closed
// branch says so and offers no ordering.
TEST_F(CampaignAppProgram, StoreUserSeesHerOrderAndHerClosedBranch)
{
    signIn(QStringLiteral("tess@rq.example"), QStringLiteral("demo-tess-114"));
    launch(QStringLiteral("campaign-1"), ZTComponentTags::campaignApp);
    ZTCampaignApp *app = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            app = shown<ZTCampaignApp>();
            if (!app)
                return false;
            const ZTCampaignModel *model = app->state().model();
            return model->userOrderFolder() && app->state().busy()->isNotBusy() &&
                   app->findChild<ZTCampaignCopyToOtherOrderButton *>() != nullptr;
        },
        kLimitMs));
    EXPECT_TRUE(app->userSelector());
    EXPECT_FALSE(app->managerSelector());
    EXPECT_TRUE(app->findChild<ZTCampaignDoNotOrderButton *>());
    EXPECT_FALSE(app->findChild<QLabel *>(QStringLiteral("campaignPackageKind")));
    EXPECT_TRUE(app->findChild<ZTCampaignUserOrderApproveButton *>()->isVisibleTo(app));
    const qint64 order = app->state().model()->userOrderFolder()->id.value_or(0);
    EXPECT_EQ(app->list()->params().parentId, std::optional<qint64>(order));
    // Rq names the ordered-items field: its slot holds the drop-down over her open branch's
    // order.
    const QString orderedItemsName = QStringLiteral("campaignOrderedItemsStandIn");
    app->toolbar()->setOrderedItemsMaker([orderedItemsName] {
        auto *standIn = new QWidget;
        standIn->setObjectName(orderedItemsName);
        return standIn;
    });
    const auto orderedItemsShown = [&] {
        const QWidget *bar = app->toolbar()->bar();
        const auto *standIn = bar ? bar->findChild<QWidget *>(orderedItemsName) : nullptr;
        return standIn && standIn->isVisibleTo(app);
    };
    EXPECT_TRUE(waitUntil(orderedItemsShown, kLimitMs));

    // A slideout launched under the tab works in the tab's context (its busy model, its model
    // as the campaign week, the shell's stores); its stop closes the slideout.
    ZTApplicationsStore *apps = context().applications;
    const QString tabId = app->applicationInfo().componentId;
    ZTApplicationInfo viewer;
    viewer.componentId = tabId + u"-order";
    viewer.componentTag = ZTComponentTags::folderRecordViewerSlideout;
    viewer.parentId = tabId;
    viewer.payload = QString::number(order);
    (new ZTApplicationLauncherService(viewer, tabId, m_program->bus()))->doLaunch();
    const ZTRecordSlideoutBase *slideout = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            slideout = dynamic_cast<const ZTRecordSlideoutBase *>(app->slideoutComponent());
            return slideout && app->scaffold()->isSlideoutOpen();
        },
        kLimitMs));
    EXPECT_EQ(slideout->context().busy, app->state().busy());
    EXPECT_EQ(slideout->context().campaignWeek, static_cast<ICampaignWeek *>(app->state().model()));
    EXPECT_EQ(slideout->context().stores.folders, context().stores.folders);
    m_program->bus().fire(ZTApplicationStopEvent{viewer.componentId});
    ASSERT_TRUE(waitUntil([&] { return !app->scaffold()->isSlideoutOpen(); }, kLimitMs));
    EXPECT_FALSE(apps->fetch(tabId)->info.childApp);

    detach(app->userSelector()->ON_DnaLinkSelected(kStore5108), "choosing store 5108");
    ASSERT_TRUE(waitUntil(
        [&] {
            return app->warnings()->isVisible() &&
                   app->warnings()->text().contains(
                       SharedText::current().campaignShopClosed(QStringLiteral("2027-02-01")));
        },
        kLimitMs))
        << app->warnings()->text().toStdString();
    EXPECT_TRUE(waitUntil([&] { return !orderedItemsShown(); }, kLimitMs))
        << "no ordered-items view of a closed branch";
    EXPECT_FALSE(app->findChild<ZTCampaignUserOrderApproveButton *>()->isVisibleTo(app))
        << "no approval of a closed branch's order";
}

} // namespace test_campaign_app_program
} // namespace zt
