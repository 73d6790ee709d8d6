// The layout-template file's editor as the Files application's Edit opens it, signed in as anna
// over the loopback test server at ZT_GALLERY_HOST: "Wobbler rond.pdf" with its layout, the
// same after a Validate of an emptied name, and "Kapot ontwerp.pdf", whose layout does not load.
#include "application/slideouts/file_records/zt_file_record_editor_penrova_slideout.h"
#include "application/slideouts/penrova/zt_penrova_record_editor.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/penrova/zt_penrova_editor_flow.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/penrova/zt_penrova_editor_stage.h"

namespace zt::gallery {
namespace layout_editor_page {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;

const QSize kSize{1600, 900};
// These ids have to match the records on the test server: signInAnna fetches both files, and
// editor() turns one of them into the slideout's payload.
constexpr qint64 kWobbler = 3881;
constexpr qint64 kBroken = 3883;
constexpr qint64 kTemplates = 3880;

// Each fetch is awaited before the next starts, so the definitions, the folder and both files have
// been asked for when the task ends. A store the scope does not have is skipped without an error.
QCoro::Task<> signInAnna()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    ZTProvider &scope = signedInWorld().controller->scope();
    if (auto *definitions = scope.maybeOf<MetadataDefinitionsStore>())
        co_await definitions->fetch();
    if (auto *folders = scope.maybeOf<FoldersStore>())
        co_await folders->fetchById(kTemplates);
    if (auto *files = scope.maybeOf<FilesStore>()) {
        for (const qint64 id : {kWobbler, kBroken})
            co_await files->fetchById(id);
    }
}

// Null when there is no page yet or when the slideout is not in its widget tree, so the ready
// checks can call it at any stage.
ZTFileRecordEditorPenrovaSlideout *slideoutOf(QWidget *page)
{
    return page ? page->findChild<ZTFileRecordEditorPenrovaSlideout *>() : nullptr;
}

// The slideout is told which file to edit through the payload alone: the id as decimal text,
// "3881" for kWobbler.
QWidget *editor(QWidget *parent, qint64 id)
{
    ZTApplicationInfo info;
    info.componentId = u"gallery-layout-editor"_s;
    info.componentTag = Tags::fileRecordEditorPenrovaSlideout;
    info.parentId = u"gallery-files"_s;
    info.payload = QString::number(id);
    info.fullWidth = true;
    info.modal = true;
    return SignedInComponentPage::withSlideout(parent, info, u"Files and folders"_s);
}

// False while the page, the slideout or its editor does not exist yet, so it can be asked again
// and again while the page builds.
bool hasLoad(QWidget *page, ZTPenrovaEditorFlow::Load load)
{
    const ZTFileRecordEditorPenrovaSlideout *slideout = slideoutOf(page);
    return slideout && slideout->editor() && slideout->editor()->flow()->load() == load;
}

// The name emptied as the user does, then Validate: its finding at the name.
bool findingsShown(QWidget *page)
{
    ZTFileRecordEditorPenrovaSlideout *slideout = slideoutOf(page);
    // A true answer also means that the slideout and its editor exist, which the dereferences
    // below rely on.
    if (!hasLoad(page, ZTPenrovaEditorFlow::Load::loaded))
        return false;
    ZTPenrovaRecordEditor *editor = slideout->editor();
    ZTRecordEditSession &session = *editor->session();
    // This check acts as well as answers. While there is no report it presses Validate itself;
    // once a report exists it no longer touches the session and just reads the outcome.
    if (!session.report()) {
        // A repeated call must not press again while the first Validate runs, so both the flow and
        // the session have to allow it.
        if (!editor->flow()->isBusy() && session.mayPress()) {
            session.setValue(u"name"_s, FieldValue(QString()));
            editor->validate();
        }
        // False even right after the press: the result is read by a later call, when the report
        // has come in.
        return false;
    }
    return !editor->flow()->isBusy() && session.showsFindings();
}

const PageRegistration editorPage{
    {.name = u"desktop-layout-editor"_s,
     .title = u"The layout editor on Wobbler rond.pdf"_s,
     .build = [](QWidget *parent) { return editor(parent, kWobbler); },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500,
     .ready = [](QWidget *page) { return hasLoad(page, ZTPenrovaEditorFlow::Load::loaded); }}};

const PageRegistration findingsPage{
    {.name = u"desktop-layout-editor-findings"_s,
     .title = u"The layout editor after a Validate of an emptied name"_s,
     .build = [](QWidget *parent) { return editor(parent, kWobbler); },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500,
     .ready = &findingsShown}};

// Here the failed load is the wanted end state. Waiting for loaded, as the first page does, would
// not fit a layout that ends in failed.
const PageRegistration loadFailedPage{
    {.name = u"desktop-layout-editor-load-failed"_s,
     .title = u"The layout editor on a layout that does not load"_s,
     .build = [](QWidget *parent) { return editor(parent, kBroken); },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 1500,
     .ready = [](QWidget *page) { return hasLoad(page, ZTPenrovaEditorFlow::Load::failed); }}};

} // namespace layout_editor_page
} // namespace zt::gallery
