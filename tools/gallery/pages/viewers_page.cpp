// The content viewers as a user opens them from the file pane, signed in as Porvelt's anna over
// the loopback test server at ZT_GALLERY_HOST (scripts/screenshots.sh starts one with the demo
// tenant): a files application's frame whose slideout area holds the viewer of a demo file,
// built by its registry tag with the record id as payload, as the launch protocol builds it. The
// page answers the caption requests as the tabbed container does. Also the content viewer
// application with a file of its own, and the breadcrumb of a shop's branch folder.
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_events.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_penrova/bus/penrova_event_bus.h"
#include "pkg_penrova/canvas/penrova_canvas_state.h"
#include "pkg_penrova/conversions/pdflib_primitives.h"
#include "pkg_penrova/providers/penrova_image_provider.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace viewers_page {

using namespace std::chrono_literals;

const QSize kSize{1280, 768};
const QString kViewerId = QStringLiteral("gallery-viewer");

QCoro::Task<> signInAnna()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    // The file pane holds its folder's files; the font loader had its turn at the sign-in.
    if (auto *files = signedInWorld().controller->scope().maybeOf<FilesStore>()) {
        for (const qint64 folder : {1001, 1002, 1003, 403, 406})
            co_await files->fetch(folder);
    }
}

// The signed-in page that shows one viewer.
class ViewerPage final : public SignedInComponentPage
{
public:
    using SignedInComponentPage::SignedInComponentPage;

    // The component of the tag with the launch's map form, built inside host.
    QWidget *build(const QString &tag, const ZTApplicationInfo &info, QWidget *host)
    {
        const ZTWidgetFactory registry;
        // A tag without a component opens the placeholder, as the launch protocol does.
        m_component =
            registry.isRegistered(tag)
                ? registry.create(tag, gallery::contextAt(host), info.componentId, info.toMap(),
                                  host)
                : registry.create(ZTComponentTags::unknownSlideout, gallery::contextAt(host),
                                  info.componentId, info.toMap(), host);
        return m_component;
    }
};

// The files application's frame with the viewer of the file in its slideout area.
QWidget *viewerOf(QWidget *parent, const QString &kind, qint64 fileId)
{
    auto *page = new ViewerPage(parent);
    ZTApplicationInfo info;
    info.componentId = kViewerId;
    info.componentTag = ZTContentViewerRules::viewerTag(kind);
    info.parentId = QStringLiteral("gallery-files");
    info.payload = QString::number(fileId);
    auto *slideoutHost = new QWidget(page);
    auto *hostLayout = new QVBoxLayout(slideoutHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    QWidget *viewer = page->build(info.componentTag, info, slideoutHost);
    if (viewer)
        hostLayout->addWidget(viewer);
    auto *body = new QLabel(QStringLiteral("Documenten"), page);
    body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    body->setContentsMargins(24, 24, 24, 24);
    auto *scaffold =
        new ZTApplicationScaffold({.caption = [] { return QStringLiteral("Files and folders"); },
                                   .body = body,
                                   .slideout = slideoutHost},
                                  page);
    page->layout()->addWidget(scaffold);
    return page;
}

GalleryPage viewerPage(const char *name, const char *title, const char *kind, qint64 fileId,
                       int settleMs = 1500)
{
    const QString viewerKind = QString::fromLatin1(kind);
    return {.name = QString::fromLatin1(name),
            .title = QString::fromLatin1(title),
            .build = [viewerKind,
                      fileId](QWidget *parent) { return viewerOf(parent, viewerKind, fileId); },
            .size = kSize,
            .prepare = &signInAnna,
            .settleMs = settleMs};
}

const PageRegistration txtPage{viewerPage("desktop-viewer-txt", "Viewer: text", "txt", 1010)};
const PageRegistration codePage{
    viewerPage("desktop-viewer-code", "Viewer: Java source", "code", 1011)};
const PageRegistration xmlPage{viewerPage("desktop-viewer-xml", "Viewer: XML", "xml", 1013)};
const PageRegistration jsonPage{
    viewerPage("desktop-viewer-json", "Viewer: JSON, a top-level array", "json", 1015)};
const PageRegistration htmlPage{viewerPage("desktop-viewer-html", "Viewer: HTML", "html", 1016)};
const PageRegistration markdownPage{
    viewerPage("desktop-viewer-markdown", "Viewer: Markdown", "markdown", 1017)};
const PageRegistration imagePage{
    viewerPage("desktop-viewer-image", "Viewer: a raster image", "image", 1020)};
const PageRegistration svgPage{
    viewerPage("desktop-viewer-svg", "Viewer: an SVG drawing", "image", 1021)};
const PageRegistration gifPage{
    viewerPage("desktop-viewer-gif", "Viewer: a GIF played once", "image", 1022, 2500)};
const PageRegistration videoPage{
    viewerPage("desktop-viewer-video", "Viewer: video", "video", 1030)};
const PageRegistration fontPage{viewerPage("desktop-viewer-font", "Viewer: font", "font", 1050)};
const PageRegistration spreadsheetPage{
    viewerPage("desktop-viewer-spreadsheet", "Viewer: spreadsheet", "spreadsheet", 505, 2500)};
const PageRegistration pdfPage{
    viewerPage("desktop-viewer-pdf", "Viewer: PDF of three pages", "pdf", 816, 2500)};
// "Schapkaart actie.pdf" after its layout was rendered: the layout read as anna, converted into
// its token tree and sent to corvanePenrova.toPDF, so the viewer shows the server's PDF.
class RenderedLayoutImages final : public penrova::PenrovaImageProvider
{
public:
    QCoro::Task<std::optional<QImage>> getImage(QString, int, int) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<int>> getPageCount(QString) override { co_return 1; }
    QCoro::Task<std::optional<PdfRect>> getTrimbox(QString, int) override { co_return PdfRect(); }
    QCoro::Task<std::optional<PdfRect>> getMediabox(QString, int) override { co_return PdfRect(); }
    QCoro::Task<std::optional<bool>> getImageIsPdf(QString) override { co_return false; }
    QCoro::Task<std::optional<QString>> browseImage(QString) override { co_return std::nullopt; }
    QString getImageReference(const QString &imageId, int pageIndex, int pageCount) const override
    {
        return penrova::PdflibPrimitives::recordImageReference(imageId, pageIndex, pageCount);
    }
};

constexpr qint64 kShelfCard = 3930;
constexpr qint64 kActions = 3880; // Sjablonen/Acties

QCoro::Task<> renderShelfCard()
{
    co_await signInAnna();
    Client &client = *signedInWorld().client;
    const std::optional<CorvanePenrovaDefinition> definition =
        co_await client.corvanePenrovaDefinitionPersister.findById(2, kShelfCard);
    if (!definition) {
        failPage(QStringLiteral("the layout of Schapkaart actie.pdf does not read"));
        co_return;
    }
    penrova::PenrovaEventBus bus;
    penrova::PenrovaEditorContext context;
    context.bus = &bus;
    context.imageProvider = std::make_shared<RenderedLayoutImages>();
    penrova::PenrovaCanvasState canvas(std::move(context));
    canvas.fromMap(definition->definition.data());
    const QByteArray tokens =
        canvas.toPdflib({QStringLiteral("Roboto-Regular.ttf"), QStringLiteral("Roboto-Bold.ttf")})
            .root->toCompactJson();
    if (!co_await client.corvanePenrova.toPDF(2, kActions, kShelfCard,
                                              JsonBlob::fromString(QByteArrayView(tokens))))
        failPage(QStringLiteral("the server did not render Schapkaart actie.pdf"));
}

const PageRegistration renderedLayoutPage{
    {.name = QStringLiteral("desktop-layout-pdf-viewer"),
     .title = QStringLiteral("Viewer: the server's PDF of a rendered layout"),
     .build = [](QWidget *parent) { return viewerOf(parent, QStringLiteral("pdf"), kShelfCard); },
     .size = kSize,
     .prepare = &renderShelfCard,
     .settleMs = 2500}};

const PageRegistration tooLargePage{
    viewerPage("desktop-viewer-too-large", "Viewer: a text over 10 MB", "txt", 1018, 2500)};

// The content viewer application in a tab of its own: its file at full width.
const PageRegistration appPage{{.name = QStringLiteral("desktop-content-viewer-app"),
                                .title = QStringLiteral("The content viewer application"),
                                .build =
                                    [](QWidget *parent) {
                                        auto *page = new ViewerPage(parent);
                                        ZTApplicationInfo info;
                                        info.componentId = QStringLiteral("gallery-content-app");
                                        info.componentTag = ZTComponentTags::fileContentViewerApp;
                                        info.payload = QStringLiteral("1017");
                                        if (QWidget *app =
                                                page->build(info.componentTag, info, page))
                                            page->layout()->addWidget(app);
                                        return page;
                                    },
                                .size = kSize,
                                .prepare = [] { return signInAnna(); },
                                .settleMs = 2000}};

// The breadcrumb of a shop's branch folder: the folders, then the store's file as its path.
const PageRegistration breadcrumbPage{
    {.name = QStringLiteral("desktop-breadcrumb-dna"),
     .title = QStringLiteral("Breadcrumb of a store-data link"),
     .build =
         [](QWidget *parent) {
             auto *page = new ViewerPage(parent);
             auto *path = new ZTFolderPath(gallery::contextAt(page),
                                           {.folderId = 1002,
                                            .selectedName = QStringLiteral("#dna:1040;"),
                                            .clickable = true},
                                           page);
             auto *column = static_cast<QVBoxLayout *>(page->layout());
             column->setContentsMargins(24, 24, 24, 24);
             column->addWidget(path);
             column->addStretch(1);
             return page;
         },
     .size = {720, 120},
     .prepare = [] { return signInAnna(); },
     .settleMs = 1000}};

} // namespace viewers_page
} // namespace zt::gallery
