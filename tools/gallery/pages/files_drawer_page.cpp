// The Files application's drawer as anna sees it over the loopback test server at
// ZT_GALLERY_HOST: the tree walked into "Campagnes / Voorjaar 2027", one file selected in the
// file pane and the drawer open over it.
#include "application/applications/file_system/zt_file_system_app.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/zt_component_tags.h"
#include "core/file_system/zt_file_system_state.h"
#include "files_app_walk.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_detach.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace {

using namespace std::chrono_literals;

QCoro::Task<> signInAnnaForDrawer()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
}

class FilesDrawerPage final : public SignedInComponentPage
{
public:
    explicit FilesDrawerPage(QWidget *parent)
        : SignedInComponentPage(parent)
    {
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("gallery-files");
        info.componentTag = ZTComponentTags::fileSystemApp;
        info.payload = QStringLiteral("{}");
        const ZTWidgetFactory registry;
        m_app = qobject_cast<ZTFileSystemApp *>(
            registry.create(info.componentTag, info.componentId, info.toMap(), this));
        m_component = m_app;
        if (m_app)
            layout()->addWidget(m_app);
    }
    QPointer<ZTFileSystemApp> app() const { return m_app; }

private:
    QPointer<ZTFileSystemApp> m_app;
};

// Into "Campagnes", "Voorjaar 2027" selected, its first file selected, the drawer opened with
// its Move/Copy entries.
QCoro::Task<> openDrawerOverVoorjaar(QPointer<ZTFileSystemApp> app)
{
    co_await walkToVoorjaar(app);
    co_await QCoro::sleepFor(300ms);
    if (!app)
        co_return;
    app->state().ON_FileSelectionChanged({501});
    app->state().doUpdateFocus(FileSystemFocusMode::files);
    co_await QCoro::sleepFor(200ms);
    if (!app)
        co_return;
    app->scaffold()->openDrawer();
    co_await QCoro::sleepFor(400ms);
    // The Move/Copy group's panel open beside its entry.
    if (app && app->drawerMenu() && app->drawerMenu()->rows().size() > 3)
        app->drawerMenu()->openSubDrawer(3);
}

const PageRegistration filesDrawerPage{
    {.name = QStringLiteral("desktop-files-drawer"),
     .title = QStringLiteral("The Files application's drawer at Voorjaar 2027"),
     .build =
         [](QWidget *parent) {
             auto *page = new FilesDrawerPage(parent);
             detach(openDrawerOverVoorjaar(page->app()), "the gallery's open Files drawer");
             return page;
         },
     .size = {1280, 768},
     .prepare = &signInAnnaForDrawer,
     .settleMs = 3000}};

} // namespace
} // namespace zt::gallery
