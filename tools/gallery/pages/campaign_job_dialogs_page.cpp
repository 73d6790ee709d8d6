// The campaign's job dialogs as Rq's rik sees them over the loopback server, each placed on the
// page as it stands in its window: "campaign-week-create" (the package create dialog at this
// ISO week), "campaign-week-create-exists" (2027's Week 08), "campaign-export-start",
// "campaign-export-running" (warm-up, then package records), "campaign-export-done" (the
// archive offered), "campaign-job-silent" (an export that fell silent), "campaign-upload-list"
// (Week 07's list upload, its definition found), "campaign-upload-list-running" (its import under
// way: two rows done, the next one read) and "-done" (the import's log), the server's own lines
// held back and the page's fed in their place, "campaign-create-all-status" (the preparation of
// the orders, two of three stores done), "campaign-upload-media" (Week 08's media upload),
// "campaign-copy-to- other" (tess's other stores, 5101 chosen) and "campaign-sync-dry-run" and
// "-report" (the production fields' dry run before and after).
#include "application/applications/campaign/dialogs/zt_campaign_copy_to_other_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_export_dialogs.h"
#include "application/applications/campaign/dialogs/zt_campaign_production_sync_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_upload_list_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_upload_media_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_week_create_dialog.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/models/zt_busy_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_campaign_model.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "protocol/results/results.h"
#include "protocol/talkbacks/talkbacks.h"
#include "widgets/common/zt_scope_context.h"

#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

namespace zt::gallery {
namespace campaign_job_dialogs_page {

using namespace Qt::StringLiterals;

// The ids of two week folders as the test server knows them. The prepare functions look them up in
// the FoldersStore, so they must match the server's data.
constexpr qint64 kWeek07 = 2867;
constexpr qint64 kWeek08 = 2866;
constexpr int kDialogWidth = 600;

// Set by the prepare functions and read by the build functions and weekShows. It is assigned
// before the model's root and week are loaded, so a non-null pointer does not yet mean that the
// week is there; weekShows tests for that.
GalleryCampaignModel *g_campaign = nullptr;

QCoro::Task<> prepare()
{
    // The steps build on each other and are awaited one by one: the scope read next belongs to the
    // signed-in world, the definitions are fetched before the model starts, and the folder is
    // looked up after the campaign root is loaded.
    co_await signInAsInAskedLanguage(u"rik@rq.example"_s, u"demo-rik-111"_s);
    const ZTProvider &root = signedInWorld().controller->scope();
    co_await root.read<MetadataDefinitionsStore>().fetch();
    g_campaign = new GalleryCampaignModel;
    co_await g_campaign->model->doInitCampaignRoot();
    co_await g_campaign->model->setWeekFolder(root.read<FoldersStore>().findById(kWeek07));
}

// tess over her order of Week 08, or rik over Week 08.
QCoro::Task<> prepareWeek08(QString email, QString password)
{
    // The two strings are taken by value on purpose: a coroutine keeps its parameters in its own
    // frame, while references to the callers' temporaries would dangle after the first suspension.
    co_await signInAsInAskedLanguage(email, password);
    const ZTProvider &root = signedInWorld().controller->scope();
    co_await root.read<MetadataDefinitionsStore>().fetch();
    g_campaign = new GalleryCampaignModel;
    co_await g_campaign->model->doInitCampaignRoot();
    co_await g_campaign->model->setWeekFolder(root.read<FoldersStore>().findById(kWeek08));
}
QCoro::Task<> prepareTess()
{
    // Not a coroutine itself: it hands on the task of prepareWeek08, which holds its own copies of
    // the strings.
    return prepareWeek08(u"tess@rq.example"_s, u"demo-tess-114"_s);
}
QCoro::Task<> prepareRik08()
{
    // The same account as in prepare, but with Week 08 as the model's week.
    return prepareWeek08(u"rik@rq.example"_s, u"demo-rik-111"_s);
}

bool weekShows(QWidget *)
{
    // The pointer is tested first, then that no work is running, then that the week's data folder
    // has been found. The page itself plays no part.
    return g_campaign && g_campaign->busy.isNotBusy() && g_campaign->model->dataFolder();
}

ZTComponentContext pageContext()
{
    // Made afresh from the signed-in scope at each call, so it has to be called after the sign-in.
    return componentContextOf(signedInWorld().controller->scope());
}

// The dialog in a column of the page, as wide as in its window.
QWidget *placed(QWidget *parent, ZTDialog *dialog)
{
    // The column takes over the dialog as a child of the page. The alignment keeps the dialog at
    // its own size in the top left corner, and the stretch takes the rest of the height.
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(dialog, 0, Qt::AlignLeft | Qt::AlignTop);
    column->addStretch(1);
    return page;
}

QWidget *buildWeekCreate(QWidget *parent, bool existing)
{
    // Without a prepared model there is nothing to open the dialog on; an empty page is returned
    // instead of following a null pointer. The other build functions that need the model start the
    // same way.
    if (!g_campaign)
        return new QWidget(parent);
    auto *dialog = new ZTCampaignWeekCreateDialog(g_campaign->model.get(), {}, kDialogWidth);
    // Without this the dialog keeps the week it opens with. Year and week are set through the
    // state, after which weekChecked waits until the check is over.
    if (existing) {
        dialog->state()->setYear(2027);
        dialog->state()->setWeek(8);
    }
    return placed(parent, dialog);
}

CorvaneCampaignCreateProductionPackageTalkback packageRecord(const QString &address, qint64 at,
                                                             std::optional<qint64> zip)
{
    // A record of the job at `at` of 3. The zip id decides the message: without one the package is
    // being built, with one it is ready and the archive can be offered. Both pairs of counters get
    // the same numbers.
    CorvaneCampaignCreateProductionPackageTalkback record;
    record.talkbackAddress = address;
    record.message = zip ? u"Ready"_s : u"Building Week 07"_s;
    record.path = u"Campagnes/2027/Week 07/affiche-week07.pdf"_s;
    record.progressCurrent = at;
    record.progressMaximum = 3;
    record.progressSecondaryCurrent = at;
    record.progressSecondaryMaximum = 3;
    record.zipFileId = zip;
    return record;
}

// How far buildExport takes the dialog: start presses nothing, running presses and fires records,
// done adds the record with the archive, and silent presses and fires nothing.
enum class ExportShown { start, running, done, silent };

QWidget *buildExport(QWidget *parent, ExportShown shown)
{
    if (!g_campaign)
        return new QWidget(parent);
    // The silent page passes 300 ms where the others pass 60 000. Its registration settles for 800
    // ms, longer than that, while the other pages are finished long before their minute is over.
    // It also shows the manager report instead of the production package.
    const bool silent = shown == ExportShown::silent;
    auto *dialog = new ZTCampaignWeekExportDialog(
        pageContext(), g_campaign->model.get(),
        silent ? ZTCampaignExportKind::managerReport : ZTCampaignExportKind::productionPackage,
        kDialogWidth, silent ? std::chrono::milliseconds(300) : std::chrono::milliseconds(60'000));
    if (shown != ExportShown::start) {
        // Must come before the address is read, since the records below have to carry the address
        // of this very export to be taken as its own.
        dialog->pressExport();
        // The export is under way with its address now; the page fires its records itself
        // (the server's own are held back by the script).
        const QString address = dialog->status()->address();
        // With an empty address there is no job to speak for, so nothing is fired; exportSettled
        // accepts that state, and the page does not wait for records that will not come.
        if (!address.isEmpty() && shown != ExportShown::silent) {
            CorvaneWarmupFileCacheTalkback warmup;
            warmup.talkbackAddress = address;
            warmup.progressCurrent = 2;
            warmup.progressMaximum = 4;
            ZTEventBus &bus = signedInWorld().bus;
            // The package record at 2 of 3 goes first and the warm-up at 2 of 4 after it. For the
            // done page a package record at 3 of 3 follows, with 2903 as its archive.
            bus.fire(packageRecord(address, 2, std::nullopt));
            bus.fire(warmup);
            if (shown == ExportShown::done)
                bus.fire(packageRecord(address, 3, 2903));
        }
    }
    return placed(parent, dialog);
}

QWidget *buildUploadList(QWidget *parent)
{
    if (!g_campaign)
        return new QWidget(parent);
    // Only opens the dialog and leaves its job timeout unset, since no import is started here;
    // uploadReady tells when it can be used.
    auto *dialog = new ZTCampaignUploadListDialog(
        pageContext(), g_campaign->model.get(), ZTCampaignListKind::campaign,
        {.applicationId = u"gallery-upload-list"_s}, kDialogWidth);
    return placed(parent, dialog);
}

// The server answers the next import and says nothing more: the page's lines stand for its own.
QCoro::Task<> prepareHeldImport()
{
    // Signs in and loads the week first, then scripts the server. `once` limits the script to a
    // single import, so a page that presses Import needs this step for itself.
    co_await prepare();
    co_await serverControl(u"script"_s,
                           JsonMap::create({{u"endpoint"_s, u"corvaneSpreadsheetProcessor"_s},
                                            {u"method"_s, u"import"_s},
                                            {u"body"_s, u"null"_s},
                                            {u"once"_s, true}}));
}

// The sheet as the browse button reports it once stored in the week's "data" folder.
UploadResponse uploadedSheet(qint64 dataFolderId)
{
    // Used for the description, the end of the path and the response, so the three agree; the file
    // size is likewise the same in both places.
    const QString name = u"campagne-week07.xlsx"_s;
    CorvaneStorageDescriptionResult description;
    description.name = name;
    description.customerId = 5;
    description.folderId = dataFolderId;
    description.storageId = CorvaneFileStorageEnum::persistent;
    // The folder id fills %1 before the name is appended, so a percent sign in the name could not
    // be taken for a placeholder. Folder 77 would give "persistent/5/77/campagne-week07.xlsx".
    description.pathFragment = u"persistent/5/%1/"_s.arg(dataFolderId) + name;
    description.fileSize = 24'576;
    description.uploadDescriptionData = QString();
    return UploadResponse{
        .success = true, .name = name, .fileSize = 24'576, .description = description};
}

CorvaneSpreadsheetImportTalkback importLine(const QString &address, qint64 created, qint64 saved)
{
    // A progress line without a result. Only the created and saved counts vary; the other counts
    // are set to 0 explicitly.
    CorvaneSpreadsheetImportTalkback line;
    line.talkbackAddress = address;
    line.invalid = 0;
    line.created = created;
    line.saved = saved;
    line.failed = 0;
    line.unhandled = 0;
    line.message = QString();
    return line;
}

// Once the definition and the limit are known: the sheet browsed, Import pressed, and the lines
// of two rows done, then (for the end) the result of all four.
void importSheet(QPointer<ZTCampaignUploadListDialog> dialog, bool toTheEnd)
{
    // The retry below runs from a timer, so the dialog may be gone by now; the QPointer is then
    // null and the retries end.
    if (!dialog)
        return;
    ZTCampaignListImport *state = dialog->state();
    // The dialog still loads what it needs when the page is built. Instead of blocking, the
    // function tries again every 50 ms; the dialog is also the timer's context, so its end cancels
    // a pending try.
    if (!state->canBrowse()) {
        QTimer::singleShot(50, dialog, [dialog, toTheEnd] { importSheet(dialog, toTheEnd); });
        return;
    }
    // Follows the order of a real browse: started, file reported, ended. Import is pressed after
    // that, once the state has its sheet, and the address is read after the press because the
    // lines must carry that of this import.
    state->browseStarted();
    state->uploaded(uploadedSheet(state->dataFolderId()));
    state->browseEnded();
    dialog->pressImport();
    const QString address = state->address();
    ZTEventBus &bus = signedInWorld().bus;
    // Two rows created, none saved yet. The running page stops here without a result, so the
    // import stays under way, which is what importUnderWay looks for.
    bus.fire(importLine(address, 2, 0));
    if (!toTheEnd)
        return;
    CorvaneSpreadsheetImportTalkback last = importLine(address, 3, 1);
    // The result accounts for the whole sheet: 3 created, 1 updated and 0 skipped make the 4 rows,
    // and the last line's counts of 3 and 1 say the same. Keep the numbers in step.
    CorvaneSpreadsheetImportResult result;
    result.ids = QList<qint64>{};
    result.rows = 4;
    result.created = 3;
    result.updated = 1;
    result.skipped = 0;
    result.messages = QStringList{u"campagne-week07.xlsx: 4 rows read"_s};
    result.errors = QStringList{};
    // The result on this line sets it apart from the progress line before it; importEnded then
    // waits for the log.
    last.result = result;
    bus.fire(last);
}

QWidget *buildUploadListImport(QWidget *parent, bool toTheEnd)
{
    if (!g_campaign)
        return new QWidget(parent);
    // Long enough for the page: the server's own lines never come.
    auto *dialog = new ZTCampaignUploadListDialog(
        pageContext(), g_campaign->model.get(), ZTCampaignListKind::campaign,
        {.applicationId = u"gallery-upload-list"_s, .jobTimeout = std::chrono::minutes(10)},
        kDialogWidth);
    // May return before anything has happened and finish later from its timer, so the page is
    // placed at once and the ready check does the waiting.
    importSheet(dialog, toTheEnd);
    return placed(parent, dialog);
}

bool importUnderWay(QWidget *page)
{
    const auto *dialog = page->findChild<ZTCampaignUploadListDialog *>();
    // isVisible is true only when the parents are shown as well, so this cannot pass before the
    // page itself is on screen.
    return dialog && dialog->state()->isProcessing() && dialog->statusRow()->isVisible();
}

bool importEnded(QWidget *page)
{
    const auto *dialog = page->findChild<ZTCampaignUploadListDialog *>();
    // Not processing is also true before the import starts; the visible log row is what tells the
    // end from the beginning.
    return dialog && !dialog->state()->isProcessing() && dialog->logRow()->isVisible();
}

QWidget *buildCreateAll(QWidget *parent)
{
    // No job is started here. The address is made up, and dialog and record must share it for the
    // record to count as this job's.
    const QString address = u"6e0b3c1a-5f2d-4c8e-9a7b-1d2e3f4a5b6c"_s;
    auto *dialog = new ZTCampaignCreateAllUserOrderFoldersStatusDialog(&signedInWorld().bus,
                                                                       address, kDialogWidth);
    CorvaneCampaignCreateAllUserOrderFoldersTalkback record;
    record.talkbackAddress = address;
    record.message = u"Order folder of Filiaal Noord ready"_s;
    record.path = u"#dna:2841;"_s;
    record.progressCurrent = 2;
    record.progressMaximum = 3;
    record.ready = false;
    // Fired after the dialog exists, so that it is there to receive the record. With `ready` false
    // and 2 of 3 done, the preparation is still under way.
    signedInWorld().bus.fire(record);
    return placed(parent, dialog);
}

QWidget *buildUploadMedia(QWidget *parent)
{
    if (!g_campaign)
        return new QWidget(parent);
    // The general upload dialog, set up for the campaign by parameters worked out from the model's
    // current week.
    auto *dialog = new ZTFileUploadDialog(pageContext(),
                                          ZTCampaignUploadMediaDialog::params(*g_campaign->model));
    return placed(parent, dialog);
}

bool mediaReady(QWidget *page)
{
    const auto *dialog = page->findChild<ZTFileUploadDialog *>();
    return dialog && dialog->takesFiles();
}

QWidget *buildCopyToOther(QWidget *parent)
{
    if (!g_campaign)
        return new QWidget(parent);
    auto *dialog = new ZTCampaignCopyToOtherOrderDialog(pageContext(), g_campaign->model.get(),
                                                        {2896, 2897}, kDialogWidth);
    // Starts the lookups without waiting for them; the page is returned at once and fills when
    // they are done.
    detach(dialog->state()->open(), "the copy dialog's lookups");
    QPointer<ZTCampaignCopyToOtherOrderDialog> self(dialog);
    QObject::connect(dialog->state(), &ZTCampaignCopyToOther::changed, dialog, [self] {
        // Runs at each change but acts once: with fewer than three targets it waits, with three
        // and none chosen it selects 2840, and from then on the choice is no longer empty. Without
        // that last test the selection would be made again at every change.
        if (self && self->state()->shownTargets().size() == 3 && self->state()->chosen().isEmpty())
            self->state()->setSelected(2840, true);
    });
    return placed(parent, dialog);
}

bool copyReady(QWidget *page)
{
    const auto *dialog = page->findChild<ZTCampaignCopyToOtherOrderDialog *>();
    // Waits for the three stores, the settings and the choice made by the handler in
    // buildCopyToOther.
    return dialog && dialog->state()->shownTargets().size() == 3 &&
           dialog->state()->settingsLoaded() && !dialog->state()->chosen().isEmpty();
}

QWidget *buildSync(QWidget *parent, bool run)
{
    if (!g_campaign)
        return new QWidget(parent);
    // Rq's edition names the production field so.
    if (ZTCustomerConfiguration *configuration = pageContext().customerConfiguration)
        configuration->metaCampaignItemProductionType = [] { return u"campaignProductionType"_s; };
    // A quarter wider than the other dialogs: 600 * 1.25 = 750. It is made after the field's name
    // has been set in the configuration, so it finds that name from the start.
    auto *dialog = new ZTCampaignSyncMediaProductionTypeDialog(
        pageContext(), g_campaign->model.get(), int(kDialogWidth * 1.25));
    if (run)
        dialog->pressRun();
    return placed(parent, dialog);
}

bool syncReady(QWidget *page)
{
    const auto *dialog = page->findChild<ZTCampaignSyncMediaProductionTypeDialog *>();
    return dialog && !dialog->state()->isBusy();
}

bool uploadReady(QWidget *page)
{
    const auto *dialog = page->findChild<ZTCampaignUploadListDialog *>();
    // The same condition on which importSheet goes ahead with its sheet.
    return dialog && dialog->state()->canBrowse();
}

bool exportSettled(QWidget *page)
{
    const auto *dialog = page->findChild<ZTCampaignWeekExportDialog *>();
    // Any one of four outcomes will do, as the pages end differently: the job is done, a progress
    // maximum has arrived, an error is set, or there is no address because no export is running. A
    // check for done alone would never let the running page through.
    return dialog && (dialog->status()->isDone() || dialog->status()->current().progressMaximum ||
                      dialog->status()->error() != ZTCampaignJobError::none ||
                      dialog->status()->address().isEmpty());
}

bool weekChecked(QWidget *page)
{
    const auto *dialog = page->findChild<ZTCampaignWeekCreateDialog *>();
    return dialog && !dialog->state()->isChecking();
}

// Room for a dialog of 600 and the margins of 20 on both sides, 640 together. The sync pages use
// 820 for their 750 and the same margins.
const QSize kSize{660, 420};

const PageRegistration weekCreate{
    {.name = u"campaign-week-create"_s,
     .title = u"The package create dialog at this week"_s,
     .build = [](QWidget *parent) { return buildWeekCreate(parent, false); },
     .size = kSize,
     .prepare = &prepare,
     .settleMs = 300,
     .ready = &weekChecked}};
const PageRegistration weekCreateExists{
    {.name = u"campaign-week-create-exists"_s,
     .title = u"The package create dialog on an existing week"_s,
     .build = [](QWidget *parent) { return buildWeekCreate(parent, true); },
     .size = kSize,
     .prepare = &prepare,
     .settleMs = 300,
     .ready = &weekChecked}};
// Nothing is pressed on this page, so it waits for the week's model and not for an export.
const PageRegistration exportStart{
    {.name = u"campaign-export-start"_s,
     .title = u"The production package export before it starts"_s,
     .build = [](QWidget *parent) { return buildExport(parent, ExportShown::start); },
     .size = kSize,
     .prepare = &prepare,
     .settleMs = 200,
     .ready = &weekShows}};
const PageRegistration exportRunning{
    {.name = u"campaign-export-running"_s,
     .title = u"The production package export under way"_s,
     .build = [](QWidget *parent) { return buildExport(parent, ExportShown::running); },
     .size = kSize,
     .prepare = &prepare,
     .settleMs = 300,
     .ready = &exportSettled}};
const PageRegistration exportDone{
    {.name = u"campaign-export-done"_s,
     .title = u"The production package export with its archive"_s,
     .build = [](QWidget *parent) { return buildExport(parent, ExportShown::done); },
     .size = kSize,
     .prepare = &prepare,
     .settleMs = 300,
     .ready = &exportSettled}};
const PageRegistration jobSilent{
    {.name = u"campaign-job-silent"_s,
     .title = u"An export whose job fell silent"_s,
     .build = [](QWidget *parent) { return buildExport(parent, ExportShown::silent); },
     .size = kSize,
     .prepare = &prepare,
     .settleMs = 800,
     .ready = &exportSettled}};
const PageRegistration uploadList{{.name = u"campaign-upload-list"_s,
                                   .title = u"The campaign list upload over Week 07"_s,
                                   .build = &buildUploadList,
                                   .size = {700, 780},
                                   .prepare = &prepare,
                                   .settleMs = 300,
                                   .ready = &uploadReady}};
const PageRegistration uploadListRunning{
    {.name = u"campaign-upload-list-running"_s,
     .title = u"The campaign list upload with its import under way"_s,
     .build = [](QWidget *parent) { return buildUploadListImport(parent, false); },
     .size = {700, 780},
     .prepare = &prepareHeldImport,
     .settleMs = 300,
     .ready = &importUnderWay}};
const PageRegistration uploadListDone{
    {.name = u"campaign-upload-list-done"_s,
     .title = u"The campaign list upload after its import"_s,
     .build = [](QWidget *parent) { return buildUploadListImport(parent, true); },
     .size = {700, 780},
     .prepare = &prepareHeldImport,
     .settleMs = 300,
     .ready = &importEnded}};
// buildCreateAll does without the campaign model, but weekShows needs it, so prepare must still
// run or the page would never count as ready.
const PageRegistration createAll{{.name = u"campaign-create-all-status"_s,
                                  .title = u"The preparation of the store orders"_s,
                                  .build = &buildCreateAll,
                                  .size = kSize,
                                  .prepare = &prepare,
                                  .settleMs = 300,
                                  .ready = &weekShows}};

const PageRegistration uploadMedia{{.name = u"campaign-upload-media"_s,
                                    .title = u"The media upload over Week 08"_s,
                                    .build = &buildUploadMedia,
                                    .size = {960, 800},
                                    .prepare = &prepareRik08,
                                    .settleMs = 300,
                                    .ready = &mediaReady}};
const PageRegistration copyToOther{{.name = u"campaign-copy-to-other"_s,
                                    .title = u"tess's copy of her order to her other stores"_s,
                                    .build = &buildCopyToOther,
                                    .size = {660, 480},
                                    .prepare = &prepareTess,
                                    .settleMs = 300,
                                    .ready = &copyReady}};
const PageRegistration syncDryRun{
    {.name = u"campaign-sync-dry-run"_s,
     .title = u"The production fields' sync before its dry run"_s,
     .build = [](QWidget *parent) { return buildSync(parent, false); },
     .size = {820, 420},
     .prepare = &prepareRik08,
     .settleMs = 300,
     .ready = &syncReady}};
// Differs from the dry-run page in pressing Run and in its height, which leaves room for the
// report.
const PageRegistration syncReport{{.name = u"campaign-sync-report"_s,
                                   .title = u"The production fields' dry run with its report"_s,
                                   .build = [](QWidget *parent) { return buildSync(parent, true); },
                                   .size = {820, 640},
                                   .prepare = &prepareRik08,
                                   .settleMs = 300,
                                   .ready = &syncReady}};

} // namespace campaign_job_dialogs_page
} // namespace zt::gallery
