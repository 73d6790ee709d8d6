// The Files application as a user opens it from the drawer, signed in over the loopback test
// server at ZT_GALLERY_HOST (scripts/screenshots.sh starts one with the demo tenant): the whole
// tree at "Campagnes / Voorjaar 2027", the image bank, the shop DNA (anna) and the read-only
// shop DNA (bas), each built by its registry tag with the drawer entry's payload; "Campagnes"
// with the file toolbar's help list open; the shop DNA with its region list open; and the
// default scaffold with its drawer open.
#include "application/applications/file_system/zt_dna_region_selector.h"
#include "application/applications/file_system/zt_file_system_app.h"
#include "application/applications/file_system/zt_file_system_file_pane.h"
#include "application/notifications/zt_notifications.h"
#include "application/registry/zt_widget_factory.h"
#include "application/routes/zt_toast_overlay.h"
#include "application/scaffold/zt_default_scaffold.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_events.h"
#include "core/file_system/zt_file_system_launchers.h"
#include "core/file_system/zt_file_system_state.h"
#include "files_app_walk.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "widgets/metadata/zt_metadata_choices.h"
#include "widgets/metadata/zt_metadata_shop_orders.h"
#include "widgets/pickers/zt_help_dropdown.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QCoro/QCoroTimer>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace files_app_page {

using namespace std::chrono_literals;

const QSize kFilesSize{1280, 768};

QCoro::Task<> signInAnnaForFiles()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
}

QCoro::Task<> signInBasForFiles()
{
    co_await signInAs(QStringLiteral("bas@porvelt.example"), QStringLiteral("demo-bas-103"));
}

// The signed-in page that shows one Files application.
class FilesAppPage final : public SignedInComponentPage
{
public:
    using SignedInComponentPage::SignedInComponentPage;

    ZTFileSystemApp *open(const QString &payload)
    {
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("gallery-files");
        info.componentTag = ZTComponentTags::fileSystemApp;
        info.payload = payload;
        const ZTWidgetFactory registry;
        auto *app = qobject_cast<ZTFileSystemApp *>(registry.create(
            info.componentTag, gallery::contextAt(this), info.componentId, info.toMap(), this));
        m_component = app;
        if (app)
            layout()->addWidget(app);
        return app;
    }
};

// "Groot archief", the large folder the server adds with --large-folder N (or POST
// /_control/large-folder), selected at the top level.
QCoro::Task<> walkToLargeFolder(QPointer<ZTFileSystemApp> app)
{
    co_await QCoro::sleepFor(300ms);
    if (app)
        co_await app->state().ON_FolderSelectionChanged({1100});
}

// Voorjaar 2027, then the tiles chosen as the user does in the view-type selector: the view the
// signed-in user last chose (kept in the user's settings) would otherwise win over the payload's.
QCoro::Task<> walkToVoorjaarTiles(QPointer<ZTFileSystemApp> app)
{
    co_await walkToVoorjaar(app);
    if (app)
        app->state().ON_ViewTypeChanged(ViewType::tile);
}

// The files take the focus, as a tap on their pane gives it: the help is inert while the
// folders have it.
QCoro::Task<> focusTheFiles(QPointer<ZTFileSystemApp> app)
{
    co_await QCoro::sleepFor(300ms);
    if (app)
        app->state().doUpdateFocus(FileSystemFocusMode::files);
}

// Where the dropdown puts its menu: the offscreen screen is narrower than the page, and a popup
// is kept on its screen.
void openBelow(ZTDropdown *dropdown)
{
    if (QMenu *menu = dropdown->openMenu())
        menu->move(dropdown->mapToGlobal(QPoint(0, dropdown->height())));
}

// The help list opens once the page has settled and its documents are listed, so that the menu
// stands below the icon where the toolbar ends up; the picture follows at the next poll.
bool helpListOpen(QWidget *page)
{
    auto *help = page->findChild<ZTHelpDropdown *>();
    if (!help || !noSpinnerShows(page) || !help->dropdown()->isActive())
        return false;
    if (help->dropdown()->menu())
        return true;
    openBelow(help->dropdown());
    return false;
}

// The shop DNA's region list opens once the stores are listed and its options are loaded.
bool regionListOpen(QWidget *page)
{
    auto *selector = page->findChild<ZTDnaRegionSelector *>();
    if (!selector || !noSpinnerShows(page))
        return false;
    // The editors are no QObject subclasses of their own: found by their C++ type.
    ZTMetadataEditorComboBox *combo = nullptr;
    for (QWidget *child : selector->findChildren<QWidget *>()) {
        if (auto *editor = dynamic_cast<ZTMetadataEditorComboBox *>(child))
            combo = editor;
    }
    if (!combo || !combo->isLoaded())
        return false;
    if (combo->dropdown()->menu())
        return true;
    openBelow(combo->dropdown());
    return false;
}

enum class FilesWalk { none, voorjaar, voorjaarTiles, largeFolder, helpList, regionList };

// The payload is made when the page is built, not at program start.
GalleryPage filesPage(const char *name, const char *title, std::function<QString()> payload,
                      bool bas = false, FilesWalk walk = FilesWalk::none)
{
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build =
                [payload, walk](QWidget *parent) {
                    auto *page = new FilesAppPage(parent);
                    ZTFileSystemApp *app = page->open(payload());
                    if (app && walk == FilesWalk::voorjaar)
                        detach(walkToVoorjaar(app), "the gallery's walk to Voorjaar 2027");
                    if (app && walk == FilesWalk::voorjaarTiles)
                        detach(walkToVoorjaarTiles(app), "the gallery's walk to the tiles");
                    if (app && walk == FilesWalk::largeFolder)
                        detach(walkToLargeFolder(app), "the gallery's walk to the large folder");
                    if (app && walk == FilesWalk::helpList)
                        detach(focusTheFiles(app), "the gallery's focus on the files");
                    return page;
                },
            .size = kFilesSize,
            .prepare = bas ? &signInBasForFiles : &signInAnnaForFiles,
            .settleMs = walk == FilesWalk::largeFolder ? 20000 : 2500,
            .ready = walk == FilesWalk::helpList     ? &helpListOpen
                     : walk == FilesWalk::regionList ? &regionListOpen
                                                     : &noSpinnerShows};
}

const PageRegistration filesTreePage{filesPage(
    "desktop-files", "Files and folders at Voorjaar 2027", [] { return QStringLiteral("{}"); },
    false, FilesWalk::voorjaar)};
const PageRegistration filesLargePage{filesPage(
    "desktop-files-large", "Files and folders at the large folder",
    [] { return QStringLiteral("{}"); }, false, FilesWalk::largeFolder)};
const PageRegistration filesTilesPage{filesPage(
    "desktop-files-tiles", "Files and folders in tiles",
    [] { return QStringLiteral("{\"viewtype\":\"tile\"}"); }, false, FilesWalk::voorjaarTiles)};
QString shopPayload()
{
    return QStringLiteral("{\"path\":\"Shop\",\"viewtype\":\"shop\",\"fields\":["
                          "\"shop_bestellen_flyer\",\"shop_bestellen\","
                          "\"shop_eigen_artikel\",\"shop_pakket\"]}");
}

// Three of "Flyer A5" ordered as the user does, once its tile shows its order field.
QCoro::Task<> orderTheFlyer(QPointer<QWidget> page)
{
    for (int i = 0; i < 100 && page; ++i) {
        co_await QCoro::sleepFor(100ms);
        if (!page)
            co_return;
        // The viewers are no QObject subclasses of their own: found by their C++ type.
        for (QWidget *child : page->findChildren<QWidget *>()) {
            auto *viewer = dynamic_cast<ZTMetadataShopOrderViewer *>(child);
            if (viewer && viewer->isVisible() && viewer->amountInput() && viewer->entity() &&
                viewer->entity()->name == u"Flyer A5.pdf") {
                viewer->amountInput()->setText(QStringLiteral("3"));
                viewer->orderClick();
                co_return;
            }
        }
    }
}

bool toastShows(QWidget *page)
{
    const auto *overlay = page->findChild<ZTToastOverlay *>();
    return overlay && overlay->layer() && overlay->layer()->isVisible() && noSpinnerShows(page);
}

const PageRegistration shopTilesPage{
    filesPage("desktop-shop-tiles", "The demo shop in the shop view, with its order fields",
              [] { return shopPayload(); })};
const PageRegistration shopAddedPage{
    {.name = QStringLiteral("desktop-shop-added"),
     .title = QStringLiteral("The demo shop after three of Flyer A5 were ordered"),
     .build =
         [](QWidget *parent) {
             auto *page = new FilesAppPage(parent);
             if (ZTFileSystemApp *app = page->open(shopPayload())) {
                 page->layout()->removeWidget(app);
                 page->layout()->addWidget(new ZTToastOverlay(app, page));
                 // The footer part that shows the alerts as toasts.
                 auto *footer = new QWidget(page);
                 footer->setFixedHeight(32);
                 auto *row = new QHBoxLayout(footer);
                 row->setContentsMargins(8, 0, 8, 0);
                 row->addStretch();
                 row->addWidget(new ZTNotifications(gallery::contextAt(page), {}, footer), 0,
                                Qt::AlignVCenter);
                 page->layout()->addWidget(footer);
             }
             detach(orderTheFlyer(page), "the gallery's order of the flyer");
             return page;
         },
     .size = kFilesSize,
     .prepare = &signInAnnaForFiles,
     .settleMs = 2500,
     .ready = &toastShows}};
const PageRegistration helpListPage{filesPage(
    "desktop-help-dropdown", "Files and folders in Campagnes, the help list open",
    [] { return QStringLiteral("{\"path\":\"Campagnes\"}"); }, false, FilesWalk::helpList)};
const PageRegistration imagebankPage{filesPage("desktop-imagebank", "The image bank", [] {
    return ZTFileSystemLaunchers::imagebankPayload(nullptr);
})};
const PageRegistration shopDnaPage{filesPage("desktop-shop-dna", "The shop DNA", [] {
    return ZTFileSystemLaunchers::shopDnaPayload(nullptr, false);
})};
const PageRegistration shopDnaRegionPage{filesPage(
    "desktop-shop-dna-region", "The shop DNA, its region list open",
    [] { return ZTFileSystemLaunchers::shopDnaPayload(nullptr, false); }, false,
    FilesWalk::regionList)};
const PageRegistration shopDnaReadOnlyPage{filesPage(
    "desktop-shop-dna-readonly", "The shop DNA, read only, as bas",
    [] { return ZTFileSystemLaunchers::shopDnaPayload(nullptr, true); }, true)};

// The default scaffold with the drawer of the Files application's roles open.
QCoro::Task<> openDrawerLater(QPointer<ZTDefaultScaffold> scaffold)
{
    co_await QCoro::sleepFor(500ms);
    if (scaffold)
        scaffold->frame()->openDrawer();
}

const PageRegistration interimDrawerPage{
    {.name = QStringLiteral("desktop-interim-drawer"),
     .title = QStringLiteral("The default scaffold's drawer"),
     .build =
         [](QWidget *parent) {
             auto *page = new FilesAppPage(parent);
             auto *scaffold = new ZTDefaultScaffold(gallery::contextAt(page), std::nullopt, page);
             page->layout()->addWidget(scaffold);
             detach(openDrawerLater(scaffold), "the gallery's open drawer");
             return page;
         },
     .size = kFilesSize,
     .prepare = &signInAnnaForFiles,
     .settleMs = 2000}};

} // namespace files_app_page

QCoro::Task<> walkToVoorjaar(QPointer<ZTFileSystemApp> app)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(300));
    if (!app)
        co_return;
    co_await app->state().ON_ChildFolderClick(401);
    if (!app)
        co_return;
    co_await app->state().ON_FolderSelectionChanged({402});
}

} // namespace zt::gallery
