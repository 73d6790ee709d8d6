// The file record editors and viewer over the loopback test server at ZT_GALLERY_HOST, signed
// in as anna, as the Files application opens them by tag: the editor on "folder-voorjaar.pdf"
// and on the "blocks" file "etalage-blokken.pdf" with its pages, the e-mail template editor on
// "bevestiging-voorjaar.mail", and the viewer on "affiche-voorjaar.pdf" at its current version and
// one step older.
#include "application/slideouts/file_records/zt_file_record_editor_slideout.h"
#include "application/slideouts/file_records/zt_file_record_viewer_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/history/zt_history_navigation.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/viewers/zt_history_navigator.h"

#include <QTimer>

namespace zt::gallery {
namespace file_records_page {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;

const QSize kSize{1280, 768};
// This one is a folder id; the constants below it are file ids. They must match the records on the
// demo server.
constexpr qint64 kVoorjaar = 402;
constexpr qint64 kFolderVoorjaar = 501;
constexpr qint64 kAffiche = 819;
constexpr qint64 kEmail = 2410;
constexpr qint64 kBlocks = 2440;

// Shared by the pages of this file. It loads the records that fileJson later reads without
// waiting, so a page for another file needs its id added to the list here.
QCoro::Task<> signInAnna()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    // Taken after the sign-in has finished, since the stores are looked up in the signed-in
    // controller's scope.
    ZTProvider &scope = signedInWorld().controller->scope();
    if (auto *folders = scope.maybeOf<FoldersStore>()) {
        // 401 is "Campagnes", the folder above "Voorjaar 2027", and is fetched before it.
        co_await folders->fetchById(401);
        co_await folders->fetchById(kVoorjaar);
    }
    if (auto *files = scope.maybeOf<FilesStore>()) {
        // Each fetch is awaited before the next starts, so all four requests have finished when
        // the task ends.
        for (const qint64 id : {kFolderVoorjaar, kAffiche, kEmail, kBlocks})
            co_await files->fetchById(id);
    }
}

// The stored file's JSON with the name and title definitions listed, as the Files application
// hands it to its editors.
QString fileJson(qint64 id)
{
    // Works from what the store already holds and does not ask the server. A record that was not
    // fetched gives the bare id as text, for example "501".
    const auto *files = signedInWorld().controller->scope().maybeOf<FilesStore>();
    const RecordPtr<CorvaneFile> stored = files ? files->findById(id) : nullptr;
    if (!stored)
        return QString::number(id);
    // A copy, so that adding definitions below changes the payload and leaves the store's record
    // as it was.
    CorvaneFile file = *stored;
    QList<qint64> ids = file.metadataDefinitionIds.value_or(QList<qint64>());
    // Prepending reverses the order of this list, so 304 comes first here to end up second. A file
    // with [310] becomes [304, 310] and then [301, 304, 310]. An id that is already listed keeps
    // its place, so none is added twice.
    for (const qint64 definition : {qint64(304), qint64(301)}) {
        if (!ids.contains(definition))
            ids.prepend(definition);
    }
    file.metadataDefinitionIds = ids;
    return QString::fromUtf8(file.toJsonText());
}

// The same tag is used for the component info and for the slideout. The optional callback gets the
// new component before the page is returned, so anything that depends on loaded data has to wait
// by itself, as viewer does.
QWidget *filePage(QWidget *parent, const QString &tag, const QString &payload,
                  std::function<void(QWidget *)> then = {})
{
    ZTApplicationInfo info;
    info.componentId = u"gallery-file-record"_s;
    info.componentTag = tag;
    info.parentId = u"gallery-files"_s;
    info.payload = payload;
    info.modal = true;
    SignedInComponentPage *page =
        SignedInComponentPage::withSlideout(parent, info, u"Files and folders"_s, tag);
    // Both tests are needed: the component may not have been made, and calling an empty
    // std::function throws.
    if (page->component() && then)
        then(page->component());
    return page;
}

QWidget *viewer(QWidget *parent, bool older)
{
    return filePage(parent, Tags::fileRecordViewerSlideout, fileJson(kAffiche),
                    [older](QWidget *component) {
                        // The callback receives a plain QWidget. If it is no viewer the cast gives
                        // null, and the page stays at the current version.
                        auto *shown = qobject_cast<ZTFileRecordViewerSlideout *>(component);
                        if (!older || !shown)
                            return;
                        // One step older once the counts are in.
                        auto *timer = new QTimer(shown);
                        QObject::connect(timer, &QTimer::timeout, shown, [shown, timer] {
                            ZTHistoryNavigator *navigator = shown->navigator();
                            // Until the navigator exists and has counted versions there is nothing
                            // to step through, so the timer keeps polling every 50 ms.
                            if (!navigator || navigator->navigation()->count() == 0)
                                return;
                            // Stopped first, so that exactly one step is taken; a further tick
                            // would go back another version.
                            timer->stop();
                            navigator->navigation()->older();
                        });
                        timer->start(50);
                    });
}

const PageRegistration editorPage{{.name = u"desktop-file-editor"_s,
                                   .title = u"The file editor on folder-voorjaar.pdf"_s,
                                   .build =
                                       [](QWidget *parent) {
                                           // The JSON is made inside the build function because
                                           // the stores are filled by signInAnna. Made at program
                                           // start, there would be no signed-in scope to read
                                           // from.
                                           return filePage(parent, Tags::fileRecordEditorSlideout,
                                                           fileJson(kFolderVoorjaar));
                                       },
                                   .size = kSize,
                                   .prepare = &signInAnna,
                                   .settleMs = 2500}};
const PageRegistration previewsPage{
    {.name = u"desktop-file-editor-previews"_s,
     .title = u"The file editor on the blocks file etalage-blokken.pdf with its pages"_s,
     .build =
         [](QWidget *parent) {
             return filePage(parent, Tags::fileRecordEditorSlideout, fileJson(kBlocks));
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 3000}};
const PageRegistration emailPage{
    {.name = u"desktop-file-editor-email"_s,
     .title = u"The e-mail template editor on bevestiging-voorjaar.mail"_s,
     .build =
         [](QWidget *parent) {
             return filePage(parent, Tags::fileRecordEditorEmailSlideout, fileJson(kEmail));
         },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 2500}};
const PageRegistration viewerPage{{.name = u"desktop-file-viewer"_s,
                                   .title = u"The file viewer on affiche-voorjaar.pdf"_s,
                                   .build = [](QWidget *parent) { return viewer(parent, false); },
                                   .size = kSize,
                                   .prepare = &signInAnna,
                                   .settleMs = 2500}};
// Uses the same viewer and file as the page above, but settles a second longer, as the step back
// can start only after the counts have arrived.
const PageRegistration historyPage{
    {.name = u"desktop-file-viewer-history"_s,
     .title = u"The file viewer on affiche-voorjaar.pdf one version back"_s,
     .build = [](QWidget *parent) { return viewer(parent, true); },
     .size = kSize,
     .prepare = &signInAnna,
     .settleMs = 3500}};

} // namespace file_records_page
} // namespace zt::gallery
