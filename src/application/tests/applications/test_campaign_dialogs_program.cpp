// The campaign tab's job dialogs in the program's own composition over the loopback server:
// rik creates a package with the row's Create button, uploads its list and sees the imported
// items arrive by push; the export dialog runs to its download; a silent job says so and lets
// the dialog be closed.
#include "demo_program_fixture.h"

#include "application/applications/campaign/dialogs/zt_campaign_copy_to_other_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_export_dialogs.h"
#include "application/applications/campaign/dialogs/zt_campaign_production_sync_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_upload_list_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_upload_media_dialog.h"
#include "application/applications/campaign/dialogs/zt_campaign_week_create_dialog.h"
#include "application/applications/campaign/zt_campaign_app.h"
#include "application/dialogs/zt_penrova_formatter_dialog.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/models/zt_busy_model.h"
#include "core/services/upload_service.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"
#include "widgets/buttons/zt_button.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/campaign/zt_campaign_week_buttons.h"
#include "widgets/dialogs/zt_file_upload_dialog.h"
#include "widgets/lists/zt_record_list.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace zt {
namespace test_campaign_dialogs_program {

// Folder ids in the demo tenant: the export test moves the tab to the first, and the week created
// for 2027 must get the second as its year folder.
constexpr qint64 kWeek07 = 2867;
constexpr qint64 kYear2027 = 2864;

// The tests share one pattern: sign in, open the tab, start a dialog through the tab's
// dialogHooks() and drive it by its state and press methods. A hook is a coroutine, so it is
// started detached and the test goes on at once, finding the dialog on the screen with openDialog.
// What the server does is steered through m_served, and results are checked both in the widgets
// and in the served records.
class CampaignDialogsProgram : public testing::DemoProgramTest
{
protected:
    void SetUp() override
    {
        // The base creates m_served, so the pace of the jobs can be set after this call and not
        // before it.
        DemoProgramTest::SetUp();
        m_served->campaignJobs.step = std::chrono::milliseconds(2);
    }
    // Ready means more than visible: the week folder is loaded, the busy model is idle and the
    // list exists. The wait uses EXPECT because gtest's ASSERT macros need a function returning
    // void. After a timeout the last value found is returned, null if no tab was showing, which is
    // why the tests assert on the result.
    ZTCampaignApp *openTab()
    {
        launch(u"campaign-1"_s, ZTComponentTags::campaignApp);
        ZTCampaignApp *app = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                app = shown<ZTCampaignApp>();
                return app && app->state().model()->weekFolder() &&
                       app->state().busy()->isNotBusy() && app->list();
            },
            kLimitMs));
        return app;
    }
    // Searches all widgets of the application, where shown() looks under the program's window, so
    // it does not matter which parent a dialog was given. Hidden dialogs are skipped, so a null
    // result also serves as the sign that a dialog has closed.
    template <class D>
    static D *openDialog()
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *dialog = qobject_cast<D *>(widget);
            if (dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }
    // A missing or hidden button counts as not enabled. Waits can therefore poll a button that the
    // dialog has not built or shown yet.
    static bool enabled(const ZTButton *button)
    {
        return button && button->isVisible() && !button->isDisabledButton();
    }
    // The list dialog over the tab's week, a sheet uploaded into its data folder: Import is on.
    void uploadList(ZTCampaignApp *app, ZTCampaignUploadListDialog *&upload)
    {
        ZTCampaignModel *model = app->state().model();
        detach(app->dialogHooks().uploadList(app, *model), "upload list");
        // The dialog goes back to the caller through this reference, because the ASSERTs below
        // need a void function. It is null until a poll finds the dialog.
        upload = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                upload = openDialog<ZTCampaignUploadListDialog>();
                return upload && upload->state()->canBrowse();
            },
            kLimitMs));
        ASSERT_TRUE(model->dataFolder());
        EXPECT_EQ(upload->state()->dataFolderId(), *model->dataFolder()->id);
        // No file is picked or sent. The test hands the dialog's state the answer of a successful
        // upload, between the same start and end calls that frame a browse.
        UploadResponse sheet;
        sheet.success = true;
        sheet.name = u"lijst.xlsx"_s;
        // The description must hold a value before its name can be set through the arrow.
        sheet.description = CorvaneStorageDescriptionResult{};
        sheet.description->name = u"lijst.xlsx"_s;
        upload->state()->browseStarted();
        upload->state()->uploaded(sheet);
        upload->state()->browseEnded();
        // Import turning on shows that the state took the sheet; the file name is checked after
        // that.
        ASSERT_TRUE(waitUntil([&] { return enabled(upload->importButton()); }, kLimitMs));
        EXPECT_EQ(upload->fileText()->text(), u"lijst.xlsx"_s);
    }
};

TEST_F(CampaignDialogsProgram, RikCreatesAWeekUploadsItsListAndTheItemsArriveByPush)
{
    signIn(u"rik@rq.example"_s, u"demo-rik-111"_s);
    ZTCampaignApp *app = openTab();
    ASSERT_TRUE(app);
    ZTCampaignActionButton *create = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The tab may hold several action buttons, and the one for creating a package may
            // still be disabled. The scan is repeated until an enabled one turns up.
            for (auto *button : app->findChildren<ZTCampaignActionButton *>()) {
                if (button->action() == ZTCampaignAction::createPackage && !button->isDisabledNow())
                    create = button;
            }
            return create != nullptr;
        },
        kLimitMs));
    create->press();
    ZTCampaignWeekCreateDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (dialog = openDialog<ZTCampaignWeekCreateDialog>()) != nullptr; }, kLimitMs));
    // Rq's weeks take a suffix, its first chosen.
    dialog->state()->setYear(2027);
    EXPECT_FALSE(dialog->createButton()->isVisible()); // no week chosen
    dialog->state()->setWeek(9);
    ASSERT_TRUE(waitUntil([&] { return enabled(dialog->createButton()); }, kLimitMs));
    // The path is put together from the choices: year 2027, week 9 padded to 09, and the
    // preselected suffix Generiek.
    EXPECT_EQ(dialog->state()->pathFragment(), u"Campagnes/2027/Week 09 Generiek"_s);
    EXPECT_TRUE(dialog->existsText()->text().isEmpty());
    EXPECT_FALSE(dialog->existsText()->isVisible()); // no empty pill in the footer
    dialog->pressCreate();
    ZTCampaignModel *model = app->state().model();
    // Creating the week also moves the tab to it. The name tells the new week from the one the tab
    // opened with, and the data folder must be there before a list can be uploaded into it.
    ASSERT_TRUE(waitUntil(
        [&] {
            return model->weekFolder() && model->weekFolder()->name == u"Week 09 Generiek"_s &&
                   model->dataFolder() && app->state().busy()->isNotBusy();
        },
        kLimitMs));
    EXPECT_EQ(model->yearFolder()->id, std::optional<qint64>(kYear2027));
    ASSERT_TRUE(waitUntil([&] { return !openDialog<ZTCampaignWeekCreateDialog>(); }, kLimitMs));
    // The new folder's id is not known beforehand, so it is read from the model and then compared
    // with the list's parent.
    const qint64 week = *model->weekFolder()->id;
    EXPECT_TRUE(waitUntil([&] { return app->list()->params().parentId == week; }, kLimitMs));
    // The new week starts empty, so the three items counted at the end can be put down to the
    // import.
    EXPECT_TRUE(app->list()->pageIds().isEmpty());

    // The list: a sheet uploaded into the week's data folder, then Import.
    ZTCampaignUploadListDialog *upload = nullptr;
    // A fatal failure inside uploadList leaves just that helper. The macro ends the test as well,
    // before a null upload could be used.
    ASSERT_NO_FATAL_FAILURE(uploadList(app, upload));
    upload->pressImport();
    // Checked without a wait: pressImport must lock Close before it returns.
    EXPECT_TRUE(upload->closeButton()->isDisabledButton());
    // Its layout rebuilt, the dialog closes; the items came by push.
    ASSERT_TRUE(waitUntil([&] { return !openDialog<ZTCampaignUploadListDialog>(); }, kLimitMs));
    EXPECT_TRUE(waitUntil([&] { return app->list()->pageIds().size() == 3; }, kLimitMs))
        << app->list()->pageIds().size();
}

// Without a running generator the imported list's layouts go to the program's PDF formatter,
// without Close: the list dialog closes after it.
TEST_F(CampaignDialogsProgram, AnImportedListWithoutAGeneratorOpensTheFormatter)
{
    // Set before signing in, so the import below already finds no running consumer.
    m_served->generators.switches.consumers = 0;
    signIn(u"rik@rq.example"_s, u"demo-rik-111"_s);
    ZTCampaignApp *app = openTab();
    ASSERT_TRUE(app);
    ZTCampaignUploadListDialog *upload = nullptr;
    ASSERT_NO_FATAL_FAILURE(uploadList(app, upload));
    upload->pressImport();
    ZTPenrovaFormatterDialog *formatter = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (formatter = openDialog<ZTPenrovaFormatterDialog>()) != nullptr; }, kLimitMs));
    EXPECT_FALSE(formatter->payload().callerId.isEmpty());
    EXPECT_FALSE(formatter->payload().withCloseButton);
    // The records come from the payload the formatter was opened with. Each must be a layout file
    // on the server, and the server must not have logged a layout rebuild of its own.
    expectLayoutsFormattedHere(formatter->payload().records);
    EXPECT_TRUE(waitUntil([&] { return !openDialog<ZTCampaignUploadListDialog>(); }, kLimitMs))
        << "the list dialog closes once the formatter has run";
}

TEST_F(CampaignDialogsProgram, TheExportRunsToItsDownloadAndASilentOneCanBeClosed)
{
    signIn(u"rik@rq.example"_s, u"demo-rik-111"_s);
    ZTCampaignApp *app = openTab();
    ASSERT_TRUE(app);
    ZTCampaignModel *model = app->state().model();
    // The week is built from the served record and given to the model directly, without going
    // through the tab's own widgets. The call is detached, so the wait below is what tells that
    // the switch is complete.
    detach(model->setWeekFolder(std::make_shared<const CorvaneFolder>(CorvaneFolder::fromJson(
               JsonValue(m_served->records.record(u"CorvaneFolder"_s, kWeek07))))),
           "week 07");
    ASSERT_TRUE(waitUntil(
        [&] {
            // The id alone could match while the week is still loading; the data folder and the
            // idle busy model show that the loading has ended.
            return model->dataFolder() && model->weekFolder()->id == kWeek07 &&
                   app->state().busy()->isNotBusy();
        },
        kLimitMs));

    detach(app->dialogHooks().exportProductionPackage(app, *model), "export");
    ZTCampaignWeekExportDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (dialog = openDialog<ZTCampaignWeekExportDialog>()) != nullptr; }, kLimitMs));
    // Before the export starts, the start view is on show and the progress hidden. Once it is done
    // the two have changed places, and Close stands where Cancel was.
    EXPECT_TRUE(dialog->startView()->isVisible());
    EXPECT_FALSE(dialog->progress()->isVisible());
    dialog->pressExport();
    ASSERT_TRUE(waitUntil([&] { return dialog->status()->isDone(); }, kLimitMs));
    // The body and footer follow the status on their next render.
    ASSERT_TRUE(waitUntil(
        [&] {
            return dialog->progress()->isVisible() && dialog->downloadButton() &&
                   dialog->downloadButton()->isVisible() && enabled(dialog->closeButton());
        },
        kLimitMs));
    EXPECT_FALSE(dialog->startView()->isVisible());
    EXPECT_TRUE(dialog->progress()->secondaryBar()->isVisible());
    EXPECT_FALSE(dialog->cancelButton()->isVisible());
    dialog->pressClose();
    ASSERT_TRUE(waitUntil([&] { return !openDialog<ZTCampaignWeekExportDialog>(); }, kLimitMs));

    // A silent report: the dialog says so and Cancel works.
    m_served->campaignJobs.silent = {u"createCampaignManagerProductionReport"_s};
    // Built here and not through dialogHooks(), whose export call takes just the tab and the
    // model. This way the test chooses the export kind and passes a time of 50 ms itself.
    auto *silent = new ZTCampaignWeekExportDialog(
        context(), model, ZTCampaignExportKind::managerReport, 600, std::chrono::milliseconds(50));
    // Opened over the tab with the dialog's own answer, so that Cancel can end it like a dialog
    // opened by a hook.
    detach(ModalHost::open(app, silent, silent->answer()), "silent export");
    ASSERT_TRUE(waitUntil([&] { return silent->isVisible(); }, kLimitMs));
    silent->pressExport();
    ASSERT_TRUE(waitUntil([&] { return silent->errorText()->isVisible(); }, kLimitMs));
    EXPECT_EQ(silent->errorText()->text(), SharedText::current().serverDidNotAnswerInTime());
    EXPECT_TRUE(waitUntil([&] { return enabled(silent->cancelButton()); }, kLimitMs));
    // Export stays off after the failure, so Cancel is the way out of the dialog.
    EXPECT_TRUE(silent->exportButton()->isDisabledButton());
    // The dialog may be destroyed once it closes. The QPointer then turns null, and the wait
    // accepts either a destroyed or a hidden dialog.
    QPointer<ZTCampaignWeekExportDialog> gone(silent);
    silent->pressCancel();
    EXPECT_TRUE(waitUntil([&] { return !gone || !gone->isVisible(); }, kLimitMs));
}

// tess copies her order to her other stores: 5101 open, 5103 closed and 5108 without an order
// are listed by name; Apply on 5101 runs to its end, and Close answers true.
TEST_F(CampaignDialogsProgram, TessCopiesHerOrderToHerOpenStore)
{
    signIn(u"tess@rq.example"_s, u"demo-tess-114"_s);
    ZTCampaignApp *app = openTab();
    ASSERT_TRUE(app);
    ZTCampaignModel *model = app->state().model();
    // openTab does not wait for the user's order, and the copy needs it as its source.
    ASSERT_TRUE(waitUntil([&] { return model->userOrderFolder() != nullptr; }, kLimitMs));
    std::optional<bool> answered;
    // The lambda captures nothing on purpose: arguments are copied into the coroutine's frame,
    // while captures would live in the lambda object. The result is written through a pointer, so
    // answered must outlive the coroutine. It stays empty until the hook returns, which keeps "not
    // closed yet" apart from an answer of false.
    const auto run = [](ZTCampaignApp *tab, ZTCampaignModel *m,
                        std::optional<bool> *out) -> QCoro::Task<> {
        *out = co_await tab->dialogHooks().copyToOtherOrder(tab, *m, {2896, 2897});
    };
    detach(run(app, model, &answered), "copy to other orders");
    ZTCampaignCopyToOtherOrderDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            dialog = openDialog<ZTCampaignCopyToOtherOrderDialog>();
            // The boxes and the settings must both be there before the enabled state of each store
            // means anything.
            return dialog && dialog->checkBoxes().size() == 3 && dialog->state()->settingsLoaded();
        },
        kLimitMs));
    EXPECT_EQ(dialog->sourceText()->text(), u"Rq Haven"_s);
    const QList<ZTCheckBox *> boxes = dialog->checkBoxes();
    EXPECT_FALSE(boxes[0]->button()->isDisabledButton()); // Rq Centrum
    EXPECT_TRUE(boxes[1]->button()->isDisabledButton());  // Rq Markt, closed
    EXPECT_TRUE(boxes[2]->button()->isDisabledButton());  // Rq Molen, not created
    EXPECT_TRUE(dialog->applyButton()->isDisabledButton());
    // Selected through the state, not by a click. Apply was off with nothing chosen and turns on
    // with this one target.
    dialog->state()->setSelected(2840, true);
    ASSERT_TRUE(waitUntil([&] { return enabled(dialog->applyButton()); }, kLimitMs));
    dialog->pressApply();
    // There is no wait after pressApply, so the dialog must show its running state before that
    // call returns.
    EXPECT_TRUE(dialog->progressRow()->isVisible());
    EXPECT_TRUE(dialog->closeButton()->isDisabledButton());
    EXPECT_FALSE(dialog->jobsBar()->isVisible()); // one target: no count of jobs
    // Close is locked for as long as the job runs, so its return marks the end. The hidden error
    // text then tells success from failure.
    ASSERT_TRUE(waitUntil([&] { return enabled(dialog->closeButton()); }, kLimitMs));
    EXPECT_FALSE(dialog->progressRow()->isVisible());
    EXPECT_FALSE(dialog->errorText()->isVisible());
    dialog->pressClose();
    ASSERT_TRUE(waitUntil([&] { return answered.has_value(); }, kLimitMs));
    EXPECT_TRUE(*answered);
}

// rik's dry run of the production fields on Week 08: its report line by line, copied whole.
TEST_F(CampaignDialogsProgram, ADryRunOfTheProductionFieldsListsItsReport)
{
    signIn(u"rik@rq.example"_s, u"demo-rik-111"_s);
    ZTCampaignApp *app = openTab();
    ASSERT_TRUE(app);
    ZTCampaignModel *model = app->state().model();
    // The counts checked in the report hold for this week, so the test stops here if the tab
    // opened on another one.
    ASSERT_EQ(model->weekFolder()->name, u"Week 08"_s);
    std::optional<bool> answered;
    const auto run = [](ZTCampaignApp *tab, ZTCampaignModel *m,
                        std::optional<bool> *out) -> QCoro::Task<> {
        *out = co_await tab->dialogHooks().syncMediaProductionType(tab, *m);
    };
    detach(run(app, model, &answered), "sync production fields");
    ZTCampaignSyncMediaProductionTypeDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (dialog = openDialog<ZTCampaignSyncMediaProductionTypeDialog>()) != nullptr; },
        kLimitMs));
    EXPECT_TRUE(dialog->explanation()->isVisible());
    EXPECT_FALSE(dialog->reportView()->isVisible());
    // Dry run is preset. The test relies on that and does not tick the box itself.
    EXPECT_TRUE(dialog->dryRunBox()->value());
    ASSERT_TRUE(dialog->state()->canRun()) << dialog->state()->description().toStdString();
    dialog->pressRun();
    EXPECT_TRUE(dialog->bar()->isVisible());
    EXPECT_TRUE(dialog->closeButton()->isDisabledButton());
    EXPECT_TRUE(dialog->runButton()->isDisabledButton());
    // The report replaces the explanation when the run is over, so its appearance serves as the
    // end signal.
    ASSERT_TRUE(waitUntil([&] { return dialog->reportView()->isVisible(); }, kLimitMs));
    EXPECT_FALSE(dialog->explanation()->isVisible());
    const QList<QLabel *> rows = dialog->reportRows();
    // Thirteen rows: the summary first, then twelve more, in line with the 12 files that the
    // summary counts.
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows.first()->text(), u"Dry run: 12 of 12 files would change"_s);
    dialog->pressCopy();
    // The clipboard must equal the report held by the state, not the text of a single row.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog->state()->report());
    EXPECT_TRUE(enabled(dialog->closeButton()));
    dialog->pressClose();
    ASSERT_TRUE(waitUntil([&] { return answered.has_value(); }, kLimitMs));
    EXPECT_TRUE(*answered);
}

// rik's media upload over Week 08: PDFs only, and each file the upload reports gets the order
// fields in the week before the batch ends; a name the week lacks changes nothing.
TEST_F(CampaignDialogsProgram, UploadedMediaGetTheOrderFields)
{
    signIn(u"rik@rq.example"_s, u"demo-rik-111"_s);
    ZTCampaignApp *app = openTab();
    ASSERT_TRUE(app);
    ZTCampaignModel *model = app->state().model();
    std::optional<bool> answered;
    const auto run = [](ZTCampaignApp *tab, ZTCampaignModel *m,
                        std::optional<bool> *out) -> QCoro::Task<> {
        *out = co_await tab->dialogHooks().uploadMedia(tab, *m);
    };
    detach(run(app, model, &answered), "upload media");
    ZTFileUploadDialog *dialog = nullptr;
    // Being visible is not enough here: the dialog must also be ready to take files before uploads
    // are reported to it.
    ASSERT_TRUE(waitUntil(
        [&] { return (dialog = openDialog<ZTFileUploadDialog>()) && dialog->takesFiles(); },
        kLimitMs));
    // Worked out afresh from the model, so this checks the rules for the current week without
    // reading them back from the open dialog.
    const ZTFileUploadDialogParams params = ZTCampaignUploadMediaDialog::params(*model);
    EXPECT_EQ(params.allowedExtensions, QStringList{u"pdf"_s});
    EXPECT_EQ(params.targetId, *model->weekFolder()->id);
    // The upload reports a week file by its local path, and one the week lacks.
    m_server.clearRequests();
    // The handlers are called in the order of a real batch: start, one call for each file, then
    // ready.
    dialog->ON_BrowseStart();
    UploadResponse found;
    found.success = true;
    found.name = u"/home/rik/folder-a4.pdf"_s;
    dialog->ON_Upload(found);
    dialog->ON_Upload(UploadResponse::failed(u"weg.pdf"_s, 0));
    dialog->ON_BrowseReady();
    // Handling a reported file can go on after the batch is declared ready. The server's record is
    // read once the processing has ended.
    ASSERT_TRUE(waitUntil([&] { return !dialog->isProcessing(); }, kLimitMs));
    const JsonMapPtr file = m_served->records.record(u"CorvaneFile"_s, 2891);
    QList<qint64> ids;
    for (const JsonValue &id : *file->value(u"metadataDefinitionIds").listIf())
        ids.append(id.toInt());
    // Counting, not just looking for the id, also catches a field that was added twice.
    EXPECT_EQ(ids.count(2817), 1); // campaignItemOrder
    EXPECT_EQ(ids.count(2818), 1); // campaignItemOrderAmount
    // The requests were cleared just before the batch, so one update means that the known file was
    // saved once and the unknown name caused no save.
    EXPECT_EQ(m_server.calls(u"corvaneFilePersister"_s, u"update"_s).size(), 1);
    dialog->ON_CloseClick();
    ASSERT_TRUE(waitUntil([&] { return answered.has_value(); }, kLimitMs));
    EXPECT_TRUE(*answered);
}

} // namespace test_campaign_dialogs_program
} // namespace zt
