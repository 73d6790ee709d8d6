// The customer editions in the program's own window over the loopback test server at
// ZT_GALLERY_HOST (scripts/screenshots.sh starts it with the demo tenant): each edition's sign-in
// page as "-c <edition>" shows it, its home once its account has signed in (the start dashboard
// landed, family B's drawer slid in), its drawer with Management open where there is one,
// Porvelt's drawer collapsed, and rq's abroad-stores switch over rik's campaign week.
#include "application/customer/zt_abroad_stores_toggle_switch.h"
#include "application/customer/zt_customer_scaffold.h"
#include "application/login/zt_login_dialog.h"
#include "application/routes/my_home_page.h"
#include "application/scaffold/zt_default_scaffold.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_campaign_model.h"
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QPointer>
#include <QTimer>

#include <functional>

namespace zt::gallery {
namespace edition_scaffolds_page {

using namespace Qt::StringLiterals;

struct EditionShot
{
    const char *page;        // edition-<page>-...
    const char *commandLine; // the -c of its sign-in page
    const char *email;
    const char *password;
};

const EditionShot kEditions[] = {
    {"fandel-co", "Fandel & Co", "fleur@fandel-co.example", "demo-fleur-122"},
    {"rq", "RQ", "rik@rq.example", "demo-rik-111"},
    {"porvelt", "Porvelt", "anna@porvelt.example", "demo-anna-102"},
    {"tovani", "Tovani", "tim@tovani.example", "demo-tim-121"},
    {"zelmo-tarrowin", "ZelmoTarrowin", "root@zelmo-tarrowin.example", "demo-root-101"},
    {"default", "", "lotte@wendrik.example", "demo-lotte-107"},
};

const QSize kSize{1280, 768};

// The scaffold the home shows for the signed-in user's customer.
QWidget *homeScaffold(QWidget *window)
{
    const ZTUserInfoModel *users = componentContextOf(signedInWorld().controller->scope()).userInfo;
    for (MyHomePage *home : window->findChildren<MyHomePage *>()) {
        if (users && home->isVisible() &&
            home->scaffoldKey() == MyHomePage::scaffoldTagOf(MyHomePage::customerName(*users)))
            return home->scaffold();
    }
    return nullptr;
}

// The edition's scaffold has made its start (its settings read, its start page landed).
bool homeStarted(QWidget *window)
{
    QWidget *home = homeScaffold(window);
    auto *edition = qobject_cast<ZTCustomerScaffold *>(home);
    return home && (!edition || (edition->hasStarted() && edition->frame()->isVisible()));
}

// Runs `step` on the home's scaffold once it has started, then no more.
QWidget *windowThen(std::function<void(QWidget *scaffold)> step)
{
    QWidget *window = signedInWindow();
    auto *timer = new QTimer(window);
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, step] {
        if (!homeStarted(window))
            return;
        timer->stop();
        step(homeScaffold(window));
    });
    timer->start(50);
    return window;
}

// The drawer open, and Management (the entry that opens a sub-menu and launches nothing) with it.
void openDrawerAndManagement(QWidget *scaffold)
{
    if (auto *edition = qobject_cast<ZTCustomerScaffold *>(scaffold)) {
        if (!(ZTScaffoldModel::above(edition) && ZTScaffoldModel::above(edition)->fixedDrawer()))
            edition->frame()->openDrawer();
        const qsizetype management = edition->drawerEntryTags().indexOf(QString());
        QPointer<ZTCustomerScaffold> guard(edition);
        if (management >= 0)
            QTimer::singleShot(400, edition, [guard, management] {
                if (guard && guard->drawerMenu())
                    guard->drawerMenu()->openSubDrawer(int(management));
            });
    } else if (auto *plain = qobject_cast<ZTDefaultScaffold *>(scaffold)) {
        plain->frame()->openDrawer();
        const qsizetype management = plain->drawerEntryTags().indexOf(QString());
        QPointer<ZTDefaultScaffold> guard(plain);
        if (management >= 0)
            QTimer::singleShot(400, plain, [guard, management] {
                if (guard && guard->drawerMenu())
                    guard->drawerMenu()->openSubDrawer(int(management));
            });
    }
}

bool loginShows(QWidget *window)
{
    for (ZTLoginDialog *dialog : window->findChildren<ZTLoginDialog *>()) {
        if (dialog->isVisible())
            return true;
    }
    return false;
}

// Each edition's sign-in page, home and (for four of them) drawer.
[[maybe_unused]] const int kRegistered = [] {
    for (const EditionShot &e : kEditions) {
        const QString name = QString::fromLatin1(e.page);
        const QString commandLine = QString::fromLatin1(e.commandLine);
        const QString email = QString::fromLatin1(e.email);
        const QString password = QString::fromLatin1(e.password);
        const auto chooseEdition = [commandLine]() -> QCoro::Task<> {
            signedInWorld().configuration.setCustomer(commandLine);
            co_return;
        };
        const auto signIn = [email, password] { return signInAs(email, password); };
        PageRegistration{{.name = u"edition-%1-login"_s.arg(name),
                          .title = u"The sign-in page of -c \"%1\""_s.arg(commandLine),
                          .build = [](QWidget *) { return signedInWindow(); },
                          .size = kSize,
                          .prepare = chooseEdition,
                          .settleMs = 1000,
                          .ready = &loginShows}};
        PageRegistration{{.name = u"edition-%1-home"_s.arg(name),
                          .title = u"The home of %1"_s.arg(email),
                          .build = [](QWidget *) { return signedInWindow(); },
                          .size = kSize,
                          .prepare = signIn,
                          .settleMs = 2500,
                          .ready = &homeStarted}};
        if (name == u"fandel-co" || name == u"porvelt")
            continue;
        PageRegistration{
            {.name = u"edition-%1-drawer"_s.arg(name),
             .title = u"The drawer of %1, Management open where there is one"_s.arg(email),
             .build = [](QWidget *) { return windowThen(&openDrawerAndManagement); },
             .size = kSize,
             .prepare = signIn,
             .settleMs = 3000,
             .ready = &homeStarted}};
    }
    // rq's sign-in page in a wide window: the dialog a quarter of it, 500.
    PageRegistration{{.name = u"edition-rq-login-2000"_s,
                      .title = u"The sign-in page of -c RQ, 2000 wide"_s,
                      .build = [](QWidget *) { return signedInWindow(); },
                      .size = {2000, 1000},
                      .prepare = []() -> QCoro::Task<> {
                          signedInWorld().configuration.setCustomer(u"RQ"_s);
                          co_return;
                      },
                      .settleMs = 1000,
                      .ready = &loginShows}};
    // Porvelt's fixed drawer collapsed to its icons, as the sidebar toggle does (not stored).
    PageRegistration{
        {.name = u"edition-porvelt-compact"_s,
         .title = u"Porvelt's drawer collapsed to icons"_s,
         .build =
             [](QWidget *) {
                 return windowThen([](QWidget *scaffold) {
                     if (ZTScaffoldModel *model = ZTScaffoldModel::above(scaffold))
                         model->setFixedDrawerOnlyIcons(true);
                 });
             },
         .size = kSize,
         .prepare = [] { return signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s); },
         .settleMs = 2500,
         .ready = &homeStarted}};
    return 0;
}();

// ---- rq's abroad-stores switch in the campaign's button row

GalleryCampaignModel *g_week = nullptr;
GalleryCampaignModel *g_busyWeek = nullptr;

QCoro::Task<> riksWeek()
{
    co_await signInAsInAskedLanguage(u"rik@rq.example"_s, u"demo-rik-111"_s);
    co_await installWorkingEdition();
    co_await signedInWorld().controller->scope().read<MetadataDefinitionsStore>().fetch();
    g_week = new GalleryCampaignModel;
    g_busyWeek = new GalleryCampaignModel;
    co_await g_week->model->doInitCampaignRoot();
    co_await g_busyWeek->model->doInitCampaignRoot();
    g_busyWeek->busy.increment();
}

QWidget *abroadSwitches(QWidget *parent)
{
    auto *page = new GalleryLayout(parent);
    if (g_week && g_busyWeek) {
        page->addSection(u"Week 08 of 2027, as rik sees it"_s, 2);
        page->addSample(u"the stored value"_s, new ZTAbroadStoresToggleSwitch(*g_week->model));
        page->addSample(u"off while the campaign is busy"_s,
                        new ZTAbroadStoresToggleSwitch(*g_busyWeek->model));
    }
    page->finish();
    return page;
}

bool weekShows(QWidget *)
{
    return g_week && g_week->model->weekFolder() && g_week->busy.isNotBusy();
}

const PageRegistration abroadSwitch{{.name = u"campaign-abroad-switch"_s,
                                     .title = u"rq's abroad-stores switch"_s,
                                     .build = &abroadSwitches,
                                     .size = {700, 240},
                                     .prepare = &riksWeek,
                                     .settleMs = 500,
                                     .ready = &weekShows}};

} // namespace edition_scaffolds_page
} // namespace zt::gallery
