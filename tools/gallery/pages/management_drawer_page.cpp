// The default scaffold's drawer with its Management sub-menu open, signed in as the root user
// over the loopback test server at ZT_GALLERY_HOST (scripts/screenshots.sh starts one with the
// demo tenant). The sub-menu lists the administration applications the registry builds.
#include "application/scaffold/zt_default_scaffold.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_detach.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QCoro/QCoroTimer>
#include <QLayout>
#include <QPointer>

namespace zt::gallery {

namespace management_drawer_page {

using namespace std::chrono_literals;

QCoro::Task<> signInRootForDrawer()
{
    co_await signInAs(QStringLiteral("root@zelmo-tarrowin.example"),
                      QStringLiteral("demo-root-101"));
}

// The drawer first, then the Management entry's column as a tap opens it (it leads the menu).
QCoro::Task<> openManagementLater(QPointer<ZTDefaultScaffold> scaffold)
{
    co_await QCoro::sleepFor(500ms);
    if (!scaffold)
        co_return;
    scaffold->frame()->openDrawer();
    co_await QCoro::sleepFor(500ms);
    if (scaffold && scaffold->drawerMenu() && !scaffold->drawerEntryTags().isEmpty() &&
        scaffold->drawerEntryTags().first().isEmpty())
        scaffold->drawerMenu()->openSubDrawer(0);
}

const PageRegistration managementDrawerPage{
    {.name = QStringLiteral("desktop-management-drawer"),
     .title = QStringLiteral("The default scaffold's drawer with Management open"),
     .build =
         [](QWidget *parent) {
             auto *page = new SignedInComponentPage(parent);
             auto *scaffold = new ZTDefaultScaffold(gallery::contextAt(page), std::nullopt, page);
             page->layout()->addWidget(scaffold);
             detach(openManagementLater(scaffold), "the gallery's open management drawer");
             return page;
         },
     .size = QSize(1280, 768),
     .prepare = &signInRootForDrawer,
     .settleMs = 2500}};

} // namespace management_drawer_page

} // namespace zt::gallery
