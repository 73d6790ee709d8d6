// The Files application's drawer as anna sees it over the loopback test server at
// ZT_GALLERY_HOST: the tree walked into "Campagnes / Voorjaar 2027" (or "Sjablonen"), files
// selected in the file pane and the drawer open over them, or one of its entries tapped and
// what its flow reports in the footer.
#include "application/applications/file_system/zt_file_system_app.h"
#include "application/footer/zt_error_handler.h"
#include "application/notifications/zt_notifications.h"
#include "application/registry/zt_widget_factory.h"
#include "application/routes/zt_toast_overlay.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/file_system/zt_file_system_drawer.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/services/file_io.h"
#include "core/services/i_file_io.h"
#include "files_app_walk.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/footer/zt_status_panel.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>

namespace zt::gallery {
namespace files_drawer_page {

using namespace std::chrono_literals;

constexpr qint64 kSjablonen = 801;
constexpr qint64 kHeldByBas = 819;    // affiche-voorjaar.pdf, in Voorjaar 2027
constexpr int kDrawerSettleMs = 3000; // the sign-in's stores, the walk and the flow

// As the program does, the configuration asks the server whether the template generator runs
// at each sign-in (the gallery's world leaves its client unset).
QCoro::Task<> signInAnnaForDrawer()
{
    static bool clientSet = false;
    if (!std::exchange(clientSet, true))
        signedInWorld().configuration.setClient(*signedInWorld().client);
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
}

// The Files application signed in as anna; with the footer, under its own downloads folder
// (a temporary one) and over the footer parts that report the flows: the status line, the
// toasts and the error popups.
class FilesDrawerPage final : public SignedInComponentPage
{
public:
    FilesDrawerPage(QWidget *parent, bool withFooter)
        : SignedInComponentPage(parent)
    {
        QWidget *host = this;
        if (withFooter) {
            host = new QWidget(this);
            auto *scope = new ZTProvider(host, ZTProvider::scopeOf(this));
            const QString folder = m_downloads.path();
            m_fileIo = new FileIo(signedInWorld().bus,
                                  {.downloadsFolder = [folder] { return folder; }}, host);
            scope->provideExternal<FileIo>(m_fileIo);
            scope->provideExternal<IFileIo>(m_fileIo);
        }
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("gallery-files");
        info.componentTag = ZTComponentTags::fileSystemApp;
        info.payload = QStringLiteral("{}");
        const ZTWidgetFactory registry;
        m_app = qobject_cast<ZTFileSystemApp *>(registry.create(
            info.componentTag, gallery::contextAt(host), info.componentId, info.toMap(), host));
        m_component = m_app;
        if (!withFooter) {
            if (m_app)
                layout()->addWidget(m_app);
            return;
        }
        auto *column = tightColumn(host);
        if (m_app)
            column->addWidget(m_app, 1);
        auto *footer = new QWidget(host);
        footer->setFixedHeight(32);
        auto *row = new QHBoxLayout(footer);
        row->setContentsMargins(8, 0, 8, 0);
        row->addWidget(new ZTStatusPanel(gallery::contextAt(host), footer), 0, Qt::AlignVCenter);
        row->addStretch();
        row->addWidget(new ZTNotifications(gallery::contextAt(host), {}, footer), 0,
                       Qt::AlignVCenter);
        row->addWidget(new ZTErrorHandler(gallery::contextAt(host), footer), 0, Qt::AlignVCenter);
        column->addWidget(footer);
        layout()->addWidget(new ZTToastOverlay(host, this));
        // The status line shows the messages of the active application.
        signedInWorld().bus.fire(ZTApplicationActivateEvent{info});
    }
    QPointer<ZTFileSystemApp> app() const { return m_app; }

private:
    QPointer<ZTFileSystemApp> m_app;
    QTemporaryDir m_downloads{QDir::tempPath() + QStringLiteral("/zt-gallery-downloads-XXXXXX")};
    FileIo *m_fileIo = nullptr;
};

// The index of the drawer's group of that English caption and of its entry (none: the group
// alone). The drawer shows the signed-in user's language, so the captions are matched in English
// whatever it shows: the order is the same in every language.
std::optional<std::pair<int, int>> drawerEntryIndex(ZTFileSystemApp &app, const QString &group,
                                                    const QString &entry)
{
    const FileSystemDrawerContent content =
        app.state().drawer().build(app.drawerSnapshot(), SharedText::of(ZTTextLanguage::en));
    for (size_t i = 0; i < content.items.size(); ++i) {
        if (content.items[i].caption != group)
            continue;
        if (entry.isEmpty())
            return std::pair{int(i), -1};
        const auto &children = content.items[i].children;
        for (size_t j = 0; j < children.size(); ++j) {
            if (children[j].caption == entry)
                return std::pair{int(i), int(j)};
        }
    }
    return std::nullopt;
}

// Opens the drawer, then the group's panel, then taps its entry as a user's click does.
QCoro::Task<> tapDrawerEntry(QPointer<ZTFileSystemApp> app, QString group, QString entry)
{
    if (!app)
        co_return;
    app->scaffold()->openDrawer();
    co_await QCoro::sleepFor(400ms);
    if (!app || !app->drawerMenu())
        co_return;
    const auto index = drawerEntryIndex(*app, group, entry);
    if (!index) {
        std::fprintf(stderr, "gallery: no drawer entry %s > %s\n", qPrintable(group),
                     qPrintable(entry));
        co_return;
    }
    app->drawerMenu()->openSubDrawer(index->first);
    if (index->second < 0)
        co_return;
    co_await QCoro::sleepFor(200ms);
    if (!app || !app->drawerMenu() || index->second >= app->drawerMenu()->subRows().size())
        co_return;
    QWidget *row = app->drawerMenu()->subRows()[index->second];
    const QPointF at = QRectF(row->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, row->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(row, &click);
    }
}

// Those files of the folder selected in the file pane, which has the focus.
QCoro::Task<> selectFiles(QPointer<ZTFileSystemApp> app, QList<qint64> files)
{
    co_await QCoro::sleepFor(300ms);
    if (!app)
        co_return;
    app->state().ON_FileSelectionChanged(files);
    app->state().doUpdateFocus(FileSystemFocusMode::files);
    co_await QCoro::sleepFor(200ms);
}

// Into "Campagnes", "Voorjaar 2027" selected, its first file selected, the drawer opened with
// its Move/Copy entries.
QCoro::Task<> openDrawerOverVoorjaar(QPointer<ZTFileSystemApp> app)
{
    co_await walkToVoorjaar(app);
    co_await selectFiles(app, {501});
    co_await tapDrawerEntry(app, QStringLiteral("Move/Copy"), {});
}

QCoro::Task<> openImportExport(QPointer<ZTFileSystemApp> app)
{
    co_await walkToVoorjaar(app);
    co_await selectFiles(app, {501});
    co_await tapDrawerEntry(app, QStringLiteral("Import/Export"), {});
}

// The file bas holds, chosen for deleting: the lock refuses it before anything is asked.
QCoro::Task<> deleteHeldFile(QPointer<ZTFileSystemApp> app)
{
    co_await walkToVoorjaar(app);
    co_await selectFiles(app, {kHeldByBas});
    co_await tapDrawerEntry(app, QStringLiteral("Delete"), QStringLiteral("Delete file"));
}

QCoro::Task<> exportFilesJson(QPointer<ZTFileSystemApp> app)
{
    co_await walkToVoorjaar(app);
    co_await selectFiles(app, {501});
    co_await tapDrawerEntry(app, QStringLiteral("Import/Export"),
                            QStringLiteral("JSON export (Files)"));
}

// "Sjablonen" at the top level with all of its templates selected, one of them held by bas.
QCoro::Task<> formatHeldTemplates(QPointer<ZTFileSystemApp> app)
{
    co_await QCoro::sleepFor(300ms);
    if (!app)
        co_return;
    co_await app->state().ON_FolderSelectionChanged({kSjablonen});
    co_await selectFiles(app, {821, 822, 1600});
    co_await tapDrawerEntry(app, QStringLiteral("PDF templates"), QStringLiteral("Format"));
}

using DrawerScene = QCoro::Task<> (*)(QPointer<ZTFileSystemApp>);

GalleryPage drawerPage(const char *name, const char *title, DrawerScene scene,
                       bool withFooter = true)
{
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build =
                [scene, withFooter](QWidget *parent) {
                    auto *page = new FilesDrawerPage(parent, withFooter);
                    detach(scene(page->app()), "the gallery's Files drawer scene");
                    return page;
                },
            .size = {1280, 768},
            .prepare = &signInAnnaForDrawer,
            .settleMs = kDrawerSettleMs};
}

const PageRegistration filesDrawerPage{drawerPage("desktop-files-drawer",
                                                  "The Files application's drawer at Voorjaar 2027",
                                                  &openDrawerOverVoorjaar, false)};
const PageRegistration importExportPage{drawerPage(
    "desktop-drawer-import-export", "The Files drawer's Import/Export entries", &openImportExport)};
const PageRegistration itemLockedPage{drawerPage(
    "desktop-files-item-locked", "Deleting the file another user holds", &deleteHeldFile)};
const PageRegistration jsonExportPage{
    drawerPage("desktop-json-export", "The Files' JSON export saved", &exportFilesJson)};
const PageRegistration formatLockedPage{drawerPage(
    "desktop-format-locked", "Formatting templates another user holds", &formatHeldTemplates)};
} // namespace files_drawer_page
} // namespace zt::gallery
