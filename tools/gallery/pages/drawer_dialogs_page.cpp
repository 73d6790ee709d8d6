// The Files drawer's dialogs: the upload dialog into "Campagnes/Voorjaar 2027" in the middle of
// a batch, signed in as Porvelt's anna over the loopback test server at ZT_GALLERY_HOST
// (scripts/screenshots.sh starts one with the demo tenant); the deleting progress and the
// delete questions as the drawer's flows ask them.
#include "application/dialogs/zt_deleting_dialogs.h"
#include "application/l10n/application_text.h"
#include "core/file_system/zt_file_deletion.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "widgets/dialogs/zt_file_upload_dialog.h"
#include "widgets/dialogs/zt_flow_question.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace drawer_dialogs_page {

// The folder that the upload dialog gets as its target.
constexpr qint64 kDrawerVoorjaar = 402;

QCoro::Task<> drawerSignedIn()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
}

// Makes the answer for one file without uploading anything. The two flags give three outcomes:
// success with stored is a stored file, success without stored a skipped one, and neither a
// refused one. The description stays empty unless the file was stored.
UploadResponse drawerResponse(const QString &name, qint64 size, bool success, bool stored)
{
    UploadResponse response{
        .success = success, .name = name, .fileSize = size, .description = std::nullopt};
    if (stored) {
        CorvaneStorageDescriptionResult description;
        // For "poster-a1.pdf" this gives "2/Campagnes/Voorjaar 2027/poster-a1.pdf".
        description.pathFragment = QStringLiteral("2/Campagnes/Voorjaar 2027/") + name;
        response.description = description;
    }
    return response;
}

QWidget *buildUpload(QWidget *parent)
{
    // The page holds the signed-in scope, the backdrop and its dialog inside it.
    auto *page = new QWidget(parent);
    // Has to be in place before the dialog is made, because contextAt(page) is what the dialog
    // gets to find its services.
    new ZTProvider(page, &signedInWorld().controller->scope());
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *dialog = new ZTFileUploadDialog(gallery::contextAt(page), {.targetId = kDrawerVoorjaar});
    column->addWidget(onBarrier(page, dialog));
    // Three files of four done once the limit is known: one stored, one skipped, one over it.
    QTimer::singleShot(1000, dialog, [dialog] {
        // The calls follow the order of a real batch: the start, then for each file its progress
        // and its answer. They are made directly on the dialog, so no file is read or sent. With
        // the dialog as context object the timer does nothing once the dialog is gone.
        dialog->ON_BrowseStart();
        dialog->ON_Progress(1, 4);
        dialog->ON_Upload(drawerResponse(QStringLiteral("poster-a1.pdf"), 48'213, true, true));
        dialog->ON_Progress(2, 4);
        // An empty file of 0 bytes: it counts as a success but has no description, which makes it
        // the skipped one.
        dialog->ON_Upload(drawerResponse(QStringLiteral("leeg.txt"), 0, true, false));
        dialog->ON_Progress(3, 4);
        // 400,000,000 bytes with both flags false: the file that is over the limit.
        dialog->ON_Upload(
            drawerResponse(QStringLiteral("video-4k.mov"), 400'000'000, false, false));
        // The fourth file is announced but gets no answer, so the batch stays at three results of
        // four and does not come to an end.
        dialog->ON_Progress(4, 4);
    });
    return page;
}

// Shows the progress without deleting: startWhenShown is false, so showing the dialog does not
// start work on the five ids, and the progress is set by hand. It needs no sign-in and takes its
// context from the parent.
QWidget *buildDeleting(QWidget *parent)
{
    auto *dialog = new ZTDeletingFilesDialog(gallery::contextAt(parent),
                                             {.ids = {1, 2, 3, 4, 5}, .startWhenShown = false});
    // Three of five; the total matches the number of ids above.
    dialog->showProgress(3, 5);
    return onBarrier(parent, dialog);
}

// Builds the question through flowQuestionParams(), as the recursive question below does, so the
// two differ in their text alone. The 2 is the number of files the text speaks of.
QWidget *buildDeleteConfirm(QWidget *parent)
{
    const ApplicationText &texts = ApplicationText::current();
    return onBarrier(parent,
                     new ZTYesNoDialog(flowQuestionParams({.title = texts.drawerDelete(),
                                                           .question = texts.deleteFilesQuestion(2),
                                                           .icon = ZTFileIcons::trash})));
}

QWidget *buildRecursiveConfirm(QWidget *parent)
{
    const ApplicationText &texts = ApplicationText::current();
    // The counts are filled in here instead of coming from a server: 3 folders, 3 files and
    // 4,630,000 bytes. ZTFileDeletion::reportText() turns them into the text that is set into the
    // question beside the folder's name.
    CorvaneDeleteRecursiveResult report;
    report.folders = 3;
    report.files = 3;
    report.bytes = 4'630'000;
    return onBarrier(
        parent, new ZTYesNoDialog(flowQuestionParams(
                    {.title = texts.drawerDelete(),
                     .question = texts.deleteFolderRecursiveQuestion(
                         QStringLiteral("Archief 2026"), ZTFileDeletion::reportText(texts, report)),
                     .icon = ZTFileIcons::trash})));
}

// The one page here with a prepare step, as its dialog works on the signed-in scope. The other
// three are registered without prepare and settleMs and keep the defaults.
const PageRegistration upload{{.name = QStringLiteral("files-upload"),
                               .title = QStringLiteral("Files: upload dialog"),
                               .build = &buildUpload,
                               .size = {1024, 820},
                               .prepare = &drawerSignedIn,
                               .settleMs = 1500}};
const PageRegistration deleting{{.name = QStringLiteral("files-deleting"),
                                 .title = QStringLiteral("Files: deleting files"),
                                 .build = &buildDeleting,
                                 .size = {1024, 500}}};
const PageRegistration deleteConfirm{{.name = QStringLiteral("files-delete-confirm"),
                                      .title = QStringLiteral("Files: delete question"),
                                      .build = &buildDeleteConfirm,
                                      .size = {1024, 500}}};
const PageRegistration recursiveConfirm{
    {.name = QStringLiteral("files-recursive-confirm"),
     .title = QStringLiteral("Files: recursive delete question"),
     .build = &buildRecursiveConfirm,
     .size = {1024, 500}}};

} // namespace drawer_dialogs_page
} // namespace zt::gallery
