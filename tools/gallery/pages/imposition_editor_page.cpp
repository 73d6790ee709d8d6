// The imposition template editor as the Files application's Edit opens it, signed in as anna
// over the loopback test server at ZT_GALLERY_HOST: "Vouwblad 8-op SRA3.pdf" with its preview,
// its drawer, a sheet too wide for its device, the page boxes switched on, "Jetpress proef.pdf"
// with its greyed device list, and the field mapping of "Prijskaart blokken.pdf" in the file
// editor and viewer.
#include "application/applications/imposition/zt_file_record_editor_imposition_app.h"
#include "application/registry/zt_widget_factory.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "core/imposition/zt_imposition_preview_request.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/imposition/zt_imposition_editor_frame.h"
#include "widgets/imposition/zt_imposition_page_preview.h"
#include "widgets/imposition/zt_imposition_size_forms.h"
#include "widgets/inputs/zt_numeric_inputs.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/viewers/zt_paged_image_view.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace imposition_editor_page {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;

const QSize kSize{1600, 900};
// Record ids on the test server: kDrukwerk is fetched as a folder, the other three as files.
constexpr qint64 kDrukwerk = 3980;
constexpr qint64 kVouwblad = 3981;
constexpr qint64 kJetpress = 3983;
constexpr qint64 kBlocks = 4029;

// Signs in first, because the stores are looked up in the signed-in scope. Each fetch is awaited
// in turn, so the coroutine ends only after the last one has finished. A store that the scope
// lacks is skipped without an error.
QCoro::Task<> signInAnna()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    ZTProvider &scope = signedInWorld().controller->scope();
    if (auto *definitions = scope.maybeOf<MetadataDefinitionsStore>())
        co_await definitions->fetch();
    if (auto *folders = scope.maybeOf<FoldersStore>()) {
        co_await folders->fetchById(801);
        co_await folders->fetchById(kDrukwerk);
    }
    if (auto *files = scope.maybeOf<FilesStore>()) {
        for (const qint64 id : {kVouwblad, kJetpress, kBlocks})
            co_await files->fetchById(id);
    }
}

// Holds the application directly in its own layout, where fileRecord() goes through
// withSlideout(). The subclass gives open() access to the m_component member of its base.
class ImpositionPage final : public SignedInComponentPage
{
public:
    using SignedInComponentPage::SignedInComponentPage;

    // Creates the application by its tag, with the file id as decimal text in the payload, for
    // example "3981". Returns null when the factory's result is not the imposition application;
    // m_component is then null too and nothing joins the layout.
    ZTFileRecordEditorImpositionApp *open(qint64 id)
    {
        ZTApplicationInfo info;
        info.componentId = u"gallery-imposition"_s;
        info.componentTag = Tags::fileRecordEditorImpositionApp;
        info.parentId = u"gallery-files"_s;
        info.payload = QString::number(id);
        const ZTWidgetFactory registry;
        auto *app = qobject_cast<ZTFileRecordEditorImpositionApp *>(registry.create(
            info.componentTag, gallery::contextAt(this), info.componentId, info.toMap(), this));
        m_component = app;
        if (app)
            layout()->addWidget(app);
        return app;
    }
};

// Opens the file and runs the optional step on the new application at once, before the page is
// returned and without waiting for a drawing. An empty function, written {} by the callers, is
// skipped. If open() fails, the page still comes back, but without an application, and the ready
// tests below stay false for it.
QWidget *editor(QWidget *parent, qint64 id,
                std::function<void(ZTFileRecordEditorImpositionApp &)> then)
{
    auto *page = new ImpositionPage(parent);
    if (ZTFileRecordEditorImpositionApp *app = page->open(id); app && then)
        then(*app);
    return page;
}

// Searches the page's whole child tree and gives null when no application is in it, so callers
// have to check the result.
ZTFileRecordEditorImpositionApp *appOf(QWidget *page)
{
    return page->findChild<ZTFileRecordEditorImpositionApp *>();
}

// The preview has its drawing.
bool drawn(QWidget *page)
{
    // Three things must hold: a request exists, it is no longer waiting for its answer, and what
    // it holds is not the placeholder.
    const ZTFileRecordEditorImpositionApp *app = appOf(page);
    return app && app->previewRequest() && !app->previewRequest()->isAsking() &&
           !app->previewRequest()->isPlaceholder();
}

// The sheet panel open and 500 typed as the sheet width, as the user does: the form's own
// rules show the finding and turn the sheet.
void typeTooWide(ZTFileRecordEditorImpositionApp &app)
{
    // The panel is tapped before the form is looked up and before the edit is queued, so the
    // typing happens in an opened panel.
    app.content()->panels()->tap(2);
    auto *sheet = app.findChild<ZTImpositionSheetForm *>();
    if (!sheet)
        return;
    // A zero timer leaves the edit to the event loop, after the page has been built. With sheet as
    // its context object, the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, sheet, [sheet] {
        // insert() reaches the input as the user's edit.
        QLineEdit *width = sheet->widthInput()->input()->lineEdit();
        // Selecting everything makes insert() replace the old width. With 320 in the field and the
        // cursor at its end, inserting without a selection would give 320500 instead of 500.
        width->setFocus();
        width->selectAll();
        width->insert(QStringLiteral("500"));
    });
}

// The finding shows and the preview has drawn the turned sheet.
bool tooWideDrawn(QWidget *page)
{
    // drawn() comes first in the condition, which makes the later uses of app and its request
    // valid. A request count above 1 tells the drawing after the edit from the first one, which
    // would satisfy drawn() by itself. The last term waits until the view has finished reading the
    // image.
    const ZTFileRecordEditorImpositionApp *app = appOf(page);
    const auto *sheet = app ? app->findChild<ZTImpositionSheetForm *>() : nullptr;
    return drawn(page) && sheet && sheet->widthRow()->messageBox() &&
           app->previewRequest()->requestCount() > 1 &&
           !app->content()->preview()->view()->isReading();
}

// The drawing, then the drawer opened as the menu icon does.
bool drawerOpen(QWidget *page)
{
    // Works over repeated calls. Until the drawing is there it only answers false; the next call
    // opens the drawer and still answers false, and a later call that finds it open answers true.
    // Checking isDrawerOpen() first keeps the drawer from being opened again each time.
    if (!drawn(page))
        return false;
    ZTFileRecordEditorImpositionApp *app = appOf(page);
    if (!app->scaffold()->isDrawerOpen()) {
        app->scaffold()->openDrawer();
        return false;
    }
    return true;
}

// Opens the same file record, kBlocks, for both mapping pages; the tag alone decides whether the
// editor or the viewer appears.
QWidget *fileRecord(QWidget *parent, const QString &tag)
{
    ZTApplicationInfo info;
    info.componentId = u"gallery-file-record"_s;
    info.componentTag = tag;
    info.parentId = u"gallery-files"_s;
    info.payload = QString::number(kBlocks);
    info.modal = true;
    return SignedInComponentPage::withSlideout(parent, info, u"Files and folders"_s, tag);
}

// The registrations are built during static initialization, while their build lambdas run later,
// when a page is wanted. Nothing here may therefore touch the signed-in world outside build,
// prepare or ready.
const PageRegistration editorPage{
    {.name = u"desktop-imposition-editor"_s,
     .title = u"The imposition editor on Vouwblad 8-op SRA3.pdf"_s,
     .build = [](QWidget *parent) { return editor(parent, kVouwblad, {}); },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500,
     .ready = &drawn}};
// Built exactly like the editor page. The drawer is opened by the ready test, not by the build
// step.
const PageRegistration drawerPage{
    {.name = u"desktop-imposition-drawer"_s,
     .title = u"The imposition editor's drawer with its switches"_s,
     .build = [](QWidget *parent) { return editor(parent, kVouwblad, {}); },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500,
     .ready = &drawerOpen}};
// The typed width comes from the build step, and tooWideDrawn holds the page back until its
// effects show.
const PageRegistration tooLargePage{
    {.name = u"desktop-imposition-sheet-too-large"_s,
     .title = u"500 typed as the sheet width on the ricoh: the finding and the turned sheet"_s,
     .build = [](QWidget *parent) { return editor(parent, kVouwblad, &typeTooWide); },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500,
     .ready = &tooWideDrawn}};
const PageRegistration boxesPage{
    {.name = u"desktop-imposition-page-boxes"_s,
     .title = u"The preview with the PDF page boxes"_s,
     .build =
         [](QWidget *parent) {
             // Sets the switch on the parameters model directly, so neither the drawer nor its
             // control has to be open.
             return editor(parent, kVouwblad, [](ZTFileRecordEditorImpositionApp &app) {
                 app.parametersModel()->setShowPageBoxes(true);
             });
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500,
     .ready = &drawn}};
const PageRegistration jetpressPage{
    {.name = u"desktop-imposition-jetpress"_s,
     .title = u"Jetpress proef.pdf with its device list greyed"_s,
     .build =
         [](QWidget *parent) {
             // Panels are addressed by position: index 1 here, where typeTooWide() taps index 2
             // for the sheet. Reordering the panels would break both.
             return editor(parent, kJetpress, [](ZTFileRecordEditorImpositionApp &app) {
                 app.content()->panels()->tap(1);
             });
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500,
     .ready = &drawn}};
// There is no ready test for the two mapping pages, so they rest on the settle time alone, set
// longer than the 2500 of the editor pages.
const PageRegistration mappingPage{
    {.name = u"desktop-blocks-mapping"_s,
     .title = u"The field mapping of Prijskaart blokken.pdf in the file editor"_s,
     .build = [](QWidget *parent) { return fileRecord(parent, Tags::fileRecordEditorSlideout); },
     .size = {1280, 900},
     .prepare = &signInAnna,
     .settleMs = 3000}};
const PageRegistration mappingViewerPage{
    {.name = u"desktop-blocks-mapping-viewer"_s,
     .title = u"The field mapping's status in the file viewer"_s,
     .build = [](QWidget *parent) { return fileRecord(parent, Tags::fileRecordViewerSlideout); },
     .size = {1280, 768},
     .prepare = &signInAnna,
     .settleMs = 3000}};

} // namespace imposition_editor_page
} // namespace zt::gallery
