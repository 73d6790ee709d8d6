// The batch record editor over the loopback test server at ZT_GALLERY_HOST, as the Files
// application opens it for five files of "Voorjaar 2027 oplagen" signed in as anna: "oplage"
// chosen with 250 for all; the same field per record with two pasted rows; a paste whose
// 20000 fails validation on its row alone; and the summary of a save in which one record was
// changed by another client meanwhile.
#include "application/footer/zt_error_handler.h"
#include "application/l10n/application_text.h"
#include "application/slideouts/batch_editor/zt_batch_record_editor_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/stores/files_store.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "l10n/corvane_text.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/popup/zt_popup.h"

#include <QPointer>
#include <QTimer>

namespace zt::gallery {
namespace batch_editor_page {

using namespace Qt::StringLiterals;

const QSize kSize{1280, 768};
constexpr qint64 kOplagen = 2200;

QCoro::Task<> signInAnnaForBatch()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    if (auto *files = signedInWorld().controller->scope().maybeOf<FilesStore>())
        co_await files->fetch(kOplagen);
}

// The editor on the five files, then what `then` does once its records are there.
QWidget *batchPage(QWidget *parent, std::function<void(ZTBatchRecordEditorSlideout &)> then)
{
    ZTBatchRecordEditorSlideout::waits().delay = std::chrono::milliseconds(0);
    ZTApplicationInfo info;
    info.componentId = u"gallery-batch-editor"_s;
    info.componentTag = ZTComponentTags::batchRecordEditorSlideout;
    info.parentId = u"gallery-files"_s;
    info.payload =
        uR"({"@class":"CorvaneFile","fields":["name","oplage"],"recordIds":[2220,2221,2222,2223,2224]})"_s;
    info.modal = true;
    SignedInComponentPage *page =
        SignedInComponentPage::withSlideout(parent, info, u"Voorjaar 2027 oplagen"_s);
    QPointer<ZTBatchRecordEditorSlideout> editor =
        qobject_cast<ZTBatchRecordEditorSlideout *>(page->component());
    auto step = std::make_shared<std::function<void()>>();
    *step = [editor, then, step] {
        if (!editor)
            return;
        if (!editor->isLoaded() || editor->isProcessing()) {
            QTimer::singleShot(100, editor, *step);
            return;
        }
        then(*editor);
    };
    QTimer::singleShot(100, page, *step);
    return page;
}

QWidget *buildUniform(QWidget *parent)
{
    return batchPage(parent, [](ZTBatchRecordEditorSlideout &editor) {
        editor.setMode(ZTBatchRecordEditorMode::uniform);
        editor.chooseField(u"oplage"_s);
        editor.setUniformValue(qint64(250));
    });
}

QWidget *buildUnique(QWidget *parent, const QString &pasted)
{
    return batchPage(parent, [pasted](ZTBatchRecordEditorSlideout &editor) {
        editor.chooseField(u"oplage"_s);
        editor.setMode(ZTBatchRecordEditorMode::unique);
        editor.paste(pasted);
    });
}

// A save of five records of which one was changed by another client meanwhile.
QWidget *buildSummary(QWidget *parent)
{
    const QString message = CorvaneText::current().batchSaved(qint64(4), qint64(1));
    return onBarrier(
        parent, new ZTPopup({
                    .title = [] { return ApplicationText::current().popupTitleError(); },
                    .message = ZTErrorHandler::cleanMessage(message, ApplicationText::current()),
                    .severity = ErrorSeverity::error,
                }));
}

const PageRegistration uniformPage{{.name = u"desktop-batch-editor"_s,
                                    .title = u"The batch editor: one value for five files"_s,
                                    .build = &buildUniform,
                                    .size = kSize,
                                    .prepare = &signInAnnaForBatch,
                                    .settleMs = 2500}};
const PageRegistration uniquePage{
    {.name = u"desktop-batch-editor-unique"_s,
     .title = u"The batch editor: a value per file, two of them pasted"_s,
     .build =
         [](QWidget *parent) {
             return buildUnique(parent,
                                u"folder-oplage-a4.pdf\t1200\nposter-oplage-a2.pdf\t800\n"_s);
         },
     .size = kSize,
     .prepare = &signInAnnaForBatch,
     .settleMs = 3000}};
const PageRegistration findingsPage{
    {.name = u"desktop-batch-editor-findings"_s,
     .title = u"The batch editor: a pasted 20000 fails on its row"_s,
     .build =
         [](QWidget *parent) {
             return buildUnique(parent, u"folder-oplage-a4.pdf\t1200\nflyer-oplage.pdf\t20000\n"_s);
         },
     .size = kSize,
     .prepare = &signInAnnaForBatch,
     .settleMs = 3000}};
const PageRegistration summaryPage{{.name = u"desktop-batch-editor-summary"_s,
                                    .title = u"The batch editor: the summary of a save"_s,
                                    .build = &buildSummary,
                                    .size = {1024, 600}}};

} // namespace batch_editor_page
} // namespace zt::gallery
