// The rq edition in the program's own composition over the loopback server with the demo
// tenant: rik signs in, the home screen installs his edition's hooks, he opens a store from the
// drawer's shop DNA entry, and ticking the pavement signs' switch shows that group's fields.
#include "demo_program_fixture.h"

#include "application/applications/dashboard/zt_dashboard_app.h"
#include "application/applications/file_system/zt_file_system_app.h"
#include "application/customer/zt_customer_scaffold.h"
#include "application/scaffold/zt_default_scaffold.h"
#include "application/slideouts/file_records/zt_file_record_editor_slideout.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/editions/zt_rq_visibility_provider.h"
#include "core/file_system/zt_file_system_launchers.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "widgets/metadata/zt_metadata_renderer.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_scaffold_model.h"

namespace zt {
namespace test_edition_program {

using namespace Qt::StringLiterals;

constexpr qint64 kStore5101 = 2840;

class EditionProgram : public testing::DemoProgramTest
{
protected:
    QWidget *field(ZTFileRecordEditorSlideout &editor, const char *name) const
    {
        ZTMetadataContainer *container = editor.container();
        return container && container->renderer()
                   ? container->renderer()->editorOf(QString::fromLatin1(name))
                   : nullptr;
    }
};

TEST_F(EditionProgram, RikTicksAStoresSwitchAndItsGroupShows)
{
    ZTRecordEditorSlideout::waits().delay = std::chrono::milliseconds(0);
    signIn(u"rik@rq.example"_s, u"demo-rik-111"_s);
    const auto *callbacks = scope().maybeOf<ZTCustomerCallbackProviders>();
    ASSERT_TRUE(callbacks);
    ASSERT_TRUE(waitUntil(
        [&] {
            return dynamic_cast<const RqVisibilityProvider *>(
                       callbacks->visibilityProvider.get()) != nullptr;
        },
        kLimitMs));
    EXPECT_EQ(scope().maybeOf<ZTCustomerConfiguration>()->metaCampaignWeekAbroadToggle(),
              u"campaignWeekAbroadToggle"_s);

    // "Winkel DNA" from the rq scaffold's fixed drawer, as he taps it.
    ZTCustomerScaffold *home = nullptr;
    qsizetype entry = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            home = shown<ZTCustomerScaffold>();
            entry = home ? home->drawerEntryTags().indexOf(u"zt-file-system-app-dna"_s) : -1;
            return home && home->drawerMenu() && entry >= 0 &&
                   home->drawerMenu()->rows().size() > entry;
        },
        kLimitMs));
    QTest::mouseClick(home->drawerMenu()->rows()[int(entry)], Qt::LeftButton);
    ZTFileSystemApp *app = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (app = shown<ZTFileSystemApp>()) != nullptr; }, kLimitMs));
    auto *files = scope().maybeOf<FilesStore>();
    ASSERT_TRUE(waitUntil([&] { return files->findById(kStore5101) != nullptr; }, kLimitMs));

    // Store 5101 in the editor, once its root folder is known (rq's labels make the form tabbed,
    // the equipment tab first): no pavement signs, so their fields hide; the ceiling boards and
    // the card holders (their switch unset, its default on) show.
    app->ON_EditItemNext(kStore5101);
    ZTFileRecordEditorSlideout *editor = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            editor = shown<ZTFileRecordEditorSlideout>();
            return editor && !editor->isBusy() &&
                   editor->container()->settings().rootFolderName == u"DNA"_s &&
                   field(*editor, "dna_sm_stoepborden_aanwezig") &&
                   field(*editor, "dna_sm_stoepborden_aanwezig")->isVisible();
        },
        kLimitMs));
    EXPECT_FALSE(field(*editor, "dna_sm_stoepborden_aantal")->isVisible());
    EXPECT_FALSE(field(*editor, "dna_sm_stoepborden_materiaal")->isVisible());
    EXPECT_TRUE(field(*editor, "dna_sm_plafondborden_aantal")->isVisible());
    EXPECT_TRUE(field(*editor, "dna_sm_a4kaarthouders_aantal")->isVisible());

    auto *box =
        dynamic_cast<ZTMetadataEditorCheckBoxBase *>(field(*editor, "dna_sm_stoepborden_aanwezig"));
    ASSERT_TRUE(box && box->checkBox());
    QTest::mouseClick(box->checkBox()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] {
            return field(*editor, "dna_sm_stoepborden_aantal") &&
                   field(*editor, "dna_sm_stoepborden_aantal")->isVisible();
        },
        kLimitMs));
    EXPECT_TRUE(field(*editor, "dna_sm_stoepborden_formaat")->isVisible());
    EXPECT_TRUE(field(*editor, "dna_sm_stoepborden_materiaal")->isVisible());
}

// rik signs in to the rq scaffold: the drawer stands fixed under the rq logo and the dashboard
// opens by itself, once; he collapses the drawer, and his next scaffold reads it collapsed.
TEST_F(EditionProgram, RiksDrawerCollapsesAndStaysSoAcrossSignIns)
{
    signIn(u"rik@rq.example"_s, u"demo-rik-111"_s);
    ZTCustomerScaffold *home = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            home = shown<ZTCustomerScaffold>();
            return home && home->sidebarToggle() && home->sidebarToggle()->isVisible() &&
                   shown<ZTDashboardApp>();
        },
        kLimitMs));
    EXPECT_EQ(home->edition().key, u"rq"_s);
    EXPECT_EQ(home->dashboardsOpened(), 1);
    EXPECT_TRUE(home->drawerLogo());
    auto *scaffoldModel = ZTScaffoldModel::above(home);
    ASSERT_TRUE(scaffoldModel && scaffoldModel->fixedDrawer());
    EXPECT_FALSE(scaffoldModel->fixedDrawerOnlyIcons());
    home->ON_ToggleSidebar();
    ASSERT_TRUE(waitUntil([&] { return scaffoldModel->iconsOnly(); }, kLimitMs));
    // The next scaffold of his (as his next sign-in makes) reads the stored flag: collapsed.
    scaffoldModel->setFixedDrawerOnlyIcons(false);
    auto *host = new QWidget(home->parentWidget()); // within the program's scope
    auto *next = new ZTCustomerScaffold(context(), home->edition(), std::nullopt, {}, host);
    ASSERT_TRUE(waitUntil([&] { return next->model().isCookieLoaded(); }, kLimitMs));
    EXPECT_TRUE(next->model().compactMenu());
    EXPECT_TRUE(scaffoldModel->iconsOnly());
    delete host;
}

// rik opens an application while his dashboard is still to come: his application keeps the
// front, whichever lands first.
TEST_F(EditionProgram, AnApplicationOpenedDuringTheStartKeepsTheFront)
{
    typeSignIn(u"rik@rq.example"_s, u"demo-rik-111"_s);
    // His settings read: the dashboard's wait has begun.
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto *home = qobject_cast<ZTCustomerScaffold *>(customersHome());
            return home && home->model().isCookieLoaded();
        },
        kLimitMs));
    const QString own = u"riks-own-application"_s;
    launch(own, ZTComponentTags::usersApp);
    const ZTApplicationsStore *tabs = context().applications;
    ASSERT_TRUE(waitUntil([&] { return customersHomeHasStarted() && tabs->fetch(own) != nullptr; },
                          kLimitMs));
    EXPECT_EQ(tabs->activeId(), std::optional<QString>(own));
    EXPECT_EQ(tabs->tabs().last()->id, own) << "a dashboard that landed first stands before it";
}

// root acts for Porvelt: the Porvelt scaffold takes the home screen; back, his own again.
TEST_F(EditionProgram, RootActsForPorveltAndBack)
{
    signIn(u"root@zelmo-tarrowin.example"_s, u"demo-root-101"_s);
    const auto edition = [&] {
        const ZTCustomerScaffold *home = shown<ZTCustomerScaffold>();
        return home ? home->edition().key : QString();
    };
    ASSERT_TRUE(waitUntil([&] { return edition() == u"zelmo-tarrowin"_s; }, kLimitMs));
    ASSERT_TRUE(actFor(2));
    ASSERT_TRUE(waitUntil([&] { return edition() == u"porvelt"_s; }, kLimitMs));
    scope().maybeOf<ZTUserInfoModel>()->setImpersonateFor(nullptr);
    ASSERT_TRUE(waitUntil([&] { return edition() == u"zelmo-tarrowin"_s; }, kLimitMs));
}

// lotte of Wendrik, a customer without an edition, opens Files from the default drawer.
TEST_F(EditionProgram, LotteOpensFilesFromTheDefaultDrawer)
{
    signIn(u"lotte@wendrik.example"_s, u"demo-lotte-107"_s);
    ZTDefaultScaffold *home = nullptr;
    qsizetype entry = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            home = shown<ZTDefaultScaffold>();
            entry = home ? home->drawerEntryTags().indexOf(u"zt-file-system-app"_s) : -1;
            return home && home->drawerMenu() && entry >= 0;
        },
        kLimitMs));
    EXPECT_TRUE(home->menuIcon()->isEnabled());
    home->frame()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return home->drawerMenu()->isVisible(); }, kLimitMs));
    QTest::mouseClick(home->drawerMenu()->rows()[int(entry)], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown<ZTFileSystemApp>() != nullptr; }, kLimitMs));
}

} // namespace test_edition_program
} // namespace zt
