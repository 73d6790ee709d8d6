// What each entry of the Files application's drawer does: the flows of core/file_system with
// the selection and stores of the moment, and the dialogs only the screen can open.
#include "zt_file_system_drawer_handlers.h"

#include "application/applications/file_system/zt_file_system_app.h"
#include "application/applications/file_system/zt_file_system_drawer_panel.h"
#include "application/dialogs/zt_deleting_dialogs.h"
#include "application/dialogs/zt_touch_up_question.h"
#include "core/apps/tags/zt_application_tags.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/dialogs/zt_file_upload_dialog.h"
#include "zt_file_system_questions.h"

#include "application/l10n/application_text.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/file_system/zt_file_actions.h"
#include "core/file_system/zt_file_deletion.h"
#include "core/file_system/zt_file_system_drawer.h"
#include "core/file_system/zt_file_system_flows.h"
#include "core/file_system/zt_file_system_state.h"
#include "core/file_system/zt_file_transfer.h"
#include "core/file_system/zt_template_actions.h"
#include "core/jobs/zt_talkback_job.h"
#include "core/models/zt_configuration_model.h"
#include "core/services/file_io.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/buttons/zt_snackbar.h"

namespace zt {

using file_system_panes::askYesNoOrNone;

namespace {

using DrawerEntryId = FileSystemDrawerEntry;

const QColor kMaterialBlue = QColor::fromRgba(0xFF2196F3); // the template format's snackbar

QCoro::Task<> openDeletingFiles(QPointer<QWidget> opener, ZTComponentContext context,
                                QList<qint64> ids, bool shops)
{
    if (!opener)
        co_return;
    co_await ZTDeletingDialogBase::open(
        opener, new ZTDeletingFilesDialog(context, {.ids = std::move(ids), .shops = shops}));
}

QCoro::Task<> openUpload(QPointer<QWidget> opener, ZTComponentContext context, qint64 folderId)
{
    if (!opener)
        co_return;
    const std::optional<bool> answer =
        co_await ZTFileUploadDialog::open(opener, context, {.targetId = folderId});
    ZTFileSystemDrawerPanel::logger().log(
        Level::FINEST,
        u"DIALOG RETURNED "_qs + (answer ? (*answer ? u"true"_qs : u"false"_qs) : u"null"_qs));
}

QCoro::Task<bool> askYesNo(QPointer<QWidget> opener, ZTYesNoDialog::Params params)
{
    co_return (co_await askYesNoOrNone(std::move(opener), std::move(params))).value_or(false);
}

QCoro::Task<> openMade(QPointer<QWidget> opener, std::function<ZTMadeDialog()> maker, QString name)
{
    if (opener)
        co_await openMadeDialog(opener, std::move(maker), std::move(name),
                                ZTFileSystemDrawerPanel::logger());
}

// The formulas of a customer without formula fields: nothing to touch up.
const FormulaProvider &noFormulas()
{
    static const FormulaProvider none;
    return none;
}

ZTCachedFile cachedFiles(QPointer<FilesStore> files)
{
    return [files](qint64 id) { return files ? files->findById(id) : nullptr; };
}

} // namespace

void ZTFileSystemDrawerHandlers::registerAll(ZTFileSystemApp &screen,
                                             ZTFileSystemDrawerPanel &drawerPanel)
{
    ZTFileSystemDrawer &drawer = screen.state().drawer();
    QPointer<ZTFileSystemApp> self(&screen);
    QPointer<ZTFileSystemDrawerPanel> panel(&drawerPanel);
    // Each handler: a trace, the drawer closed, then its flow with what holds at this moment.
    const auto add = [&drawer, self, panel](DrawerEntryId entry, const char *what,
                                            std::function<QCoro::Task<>(ZTFileSystemApp &)> run) {
        drawer.setHandler(entry, [self, panel, what, run](const SharedText &) {
            if (!self || !panel)
                return;
            ZTTracerMixin::trace(ZTFileSystemDrawerPanel::logger(), QString::fromLatin1(what));
            panel->closeDrawer();
            detach(run(*self), what);
        });
    };
    const auto records = [self] {
        ZTDeletionRecords found;
        QPointer<FilesStore> files = self ? self->state().services().files : nullptr;
        QPointer<FoldersStore> folders = self ? self->state().services().folders : nullptr;
        found.file = [files](qint64 id) { return files ? files->findById(id) : nullptr; };
        found.folder = [folders](qint64 id) { return folders ? folders->findById(id) : nullptr; };
        return found;
    };

    add(DrawerEntryId::edit, "_ON_EditClick",
        [](ZTFileSystemApp &app) { return app.ON_EditClick(); });
    add(DrawerEntryId::deleteFiles, "_ON_DeleteFilesClick", [](ZTFileSystemApp &app) {
        QPointer<QWidget> opener(&app);
        return ZTFileDeletion::deleteFiles(
            app.drawer().flowContext(), app.flows().selection(), app.state().isDnaRootFolder(),
            [opener, context = app.context()](QList<qint64> ids, bool shops) {
                return openDeletingFiles(opener, context, std::move(ids), shops);
            });
    });
    add(DrawerEntryId::deleteFile, "_ON_DeleteFileClick", [records](ZTFileSystemApp &app) {
        return ZTFileDeletion::deleteFile(app.drawer().flowContext(), app.flows().selection(),
                                          app.state().isDnaRootFolder(), records());
    });
    add(DrawerEntryId::deleteFolder, "_ON_DeleteFolderClick", [records](ZTFileSystemApp &app) {
        return ZTFileDeletion::deleteFolder(app.drawer().flowContext(), app.flows().selection(),
                                            records());
    });
    add(DrawerEntryId::deleteFolderRecursive, "_ON_DeleteFolderRecursiveClick",
        [records](ZTFileSystemApp &app) {
            return ZTFileDeletion::deleteFolderRecursive(app.drawer().flowContext(),
                                                         app.flows().selection(), records());
        });
    add(DrawerEntryId::download, "_ON_DownloadClick", [](ZTFileSystemApp &app) {
        return ZTFileTransfer::download(app.drawer().flowContext(),
                                        {.selection = app.flows().selection(),
                                         .filesFolderId = app.state().filesFolderId(),
                                         .files = app.context().fileIo});
    });
    add(DrawerEntryId::upload, "_ON_UploadClick", [](ZTFileSystemApp &app) {
        const QList<qint64> &folders = app.state().selectedFolderIds();
        return openUpload(QPointer<QWidget>(&app), app.context(),
                          folders.isEmpty() ? 0 : folders.first());
    });
    for (const auto &[entry, mode, what] :
         {std::tuple{DrawerEntryId::copyTo, u"copy"_qs, "_ON_CopyToClick"},
          std::tuple{DrawerEntryId::moveTo, u"move"_qs, "_ON_MoveToClick"}}) {
        add(entry, what, [mode](ZTFileSystemApp &app) { return app.flows().copyTo(mode); });
    }
    add(DrawerEntryId::duplicate, "_ON_DuplicateClick",
        [](ZTFileSystemApp &app) { return app.flows().duplicate(); });
    add(DrawerEntryId::add, "_ON_AddClick", [](ZTFileSystemApp &app) { return app.flows().add(); });
    add(DrawerEntryId::jsonExport, "_ON_JsonExportClick",
        [](ZTFileSystemApp &app) { return app.flows().jsonExport(); });
    add(DrawerEntryId::jsonImport, "_ON_JsonImportClick",
        [](ZTFileSystemApp &app) -> QCoro::Task<> {
            IUuidFactory *uuids = app.state().services().uuids;
            ZTEventBus *bus = app.state().services().bus;
            if (!uuids || !bus)
                co_return;
            const QString id = uuids->newUuid();
            ZTFileSystemLaunch::launch(
                ZTFileSystemLaunch::own(
                    id, ZTComponentTags::jsonImportApp,
                    ZTFileActionPayloads::jsonImport(app.state().selectedFolderIds())),
                id, *bus);
        });
    add(DrawerEntryId::spreadsheetImport, "_ON_SpreadsheetImportClick", [](ZTFileSystemApp &app) {
        QPointer<ZTFileSystemApp> screen(&app);
        return ZTFileActions::openSpreadsheetImport(
            app.flows().lockContext(), app.state().selectedFolderIds(),
            app.applicationInfo().componentId, app.context().components,
            [screen](const QString &tag, const QString &payload) {
                if (screen)
                    screen->launchChild(tag, payload);
            });
    });
    const auto opener = [self](const QString &tag, const QString &payload) {
        if (self)
            self->launchChild(tag, payload);
    };
    for (const auto &[entry, kind, what] :
         {std::tuple{DrawerEntryId::metadata, ZTConnectorKind::metadata, "_ON_MetadataClick"},
          std::tuple{DrawerEntryId::users, ZTConnectorKind::users, "_ON_UsersClick"},
          std::tuple{DrawerEntryId::userGroups, ZTConnectorKind::userGroups,
                     "_ON_UserGroupsClick"}}) {
        add(entry, what, [kind, opener](ZTFileSystemApp &app) {
            const ZTFileSystemServices &services = app.state().services();
            QPointer<FoldersStore> folders = services.folders;
            QPointer<FilesStore> files = services.files;
            const bool onFolders = app.state().focus() == FileSystemFocusMode::folders;
            return ZTFileActions::openConnector(
                app.flows().lockContext(), app.flows().selection(), kind,
                [folders, files, onFolders](qint64 id) -> std::optional<QString> {
                    if (onFolders) {
                        const RecordPtr<CorvaneFolder> folder =
                            folders ? folders->findById(id) : nullptr;
                        return folder ? std::optional(folder->name) : std::nullopt;
                    }
                    const RecordPtr<CorvaneFile> file = files ? files->findById(id) : nullptr;
                    return file ? std::optional(file->name) : std::nullopt;
                },
                app.context().components, opener);
        });
    }
    add(DrawerEntryId::replaceTemplate, "_ON_PenrovaTemplateReplaceClick",
        [opener](ZTFileSystemApp &app) {
            return ZTFileActions::openTemplateReplace(app.flows().lockContext(),
                                                      app.flows().selection(),
                                                      app.context().components, opener);
        });
    add(DrawerEntryId::formulasTouchUp, "_ON_FormulasTouchUpClick",
        [](ZTFileSystemApp &app) -> QCoro::Task<> {
            QPointer<QWidget> screen(&app);
            const auto *callbacks = app.context().callbacks;
            const FormulaProvider *provider = callbacks && callbacks->formulaProvider
                                                  ? callbacks->formulaProvider.get()
                                                  : &noFormulas();
            const ZTLockContext lock = app.flows().lockContext();
            ZTTouchUpJob job{.selectedFileIds = app.state().selectedFileIds(),
                             .cached = cachedFiles(app.state().services().files),
                             .provider = provider,
                             .rootFolder = app.state().rootFolder()};
            const ApplicationText::Language language = lock.language;
            job.ask = [screen, language, context = app.context()](const ZTTouchUpReport &report) {
                const QString question =
                    ZTFormulaTouchUp::questionText(report, ApplicationText::of(language));
                return askYesNo(screen,
                                touchUpQuestionParams(context, fixedText(question), report.text));
            };
            co_await ZTFormulaTouchUp::run(lock, std::move(job));
        });
    add(DrawerEntryId::formatPdfTemplates, "_ON_PdfTemplatesFormatClick",
        [](ZTFileSystemApp &app) -> QCoro::Task<> {
            QPointer<QWidget> screen(&app);
            const auto *configuration = app.context().configuration;
            ZTPdfFormatJob job{.selectedFileIds = app.state().selectedFileIds(),
                               .cached = cachedFiles(app.state().services().files),
                               .generatorFlag =
                                   configuration && configuration->generatorHasConsumers()};
            const auto *factories = app.context().dialogs;
            if (factories && factories->penrovaFormatter) {
                const auto maker = factories->penrovaFormatter;
                const QString caller = app.applicationInfo().componentId;
                job.formatter = [screen, maker, caller](QList<qint64> layouts) {
                    return openMade(
                        screen,
                        [maker, caller, layouts] {
                            return maker(caller, layouts, /*withCloseButton=*/true);
                        },
                        u"PENROVA FORMATTER"_qs);
                };
            }
            job.snackbar = [screen](const QString &text) {
                if (screen)
                    ZTSnackbar::show(screen, text, ZTAppIcons::server, kMaterialBlue);
            };
            co_await ZTPdfFormat::run(app.flows().lockContext(), std::move(job));
        });

    // The dialogs opened directly: an entry only where the program has the dialog.
    const auto *factories = screen.context().dialogs;
    if (!factories)
        return;
    if (const auto maker = factories->spreadsheetExportFiles) {
        add(DrawerEntryId::spreadsheetExport, "_ON_SpreadsheetExportClick",
            [maker](ZTFileSystemApp &app) {
                ZTFileSystemState &s = app.state();
                const ZTSpreadsheetExportIds ids = ZTSpreadsheetExportIds::of(
                    s.selectedFileIds(), app.flows().listedFileIds(true),
                    app.flows().listedFileIds(false), s.isDnaRootFolder() && s.fixedRegio(), {},
                    cachedFiles(s.services().files));
                const qint64 folder = s.filesFolderId().value_or(0);
                const QStringList fields = s.fileRecordListFields();
                return openMade(
                    QPointer<QWidget>(&app),
                    [maker, folder, ids, fields] {
                        return maker(folder, ids.recordIds, ids.allIds, fields);
                    },
                    u"SPREADSHEET EXPORT"_qs);
            });
    }
    if (const auto maker = factories->dnaHistoryExport) {
        add(DrawerEntryId::dnaHistoryExport, "_ON_DnaHistoryExportClick",
            [maker](ZTFileSystemApp &app) {
                const QList<qint64> ids = app.state().selectedFileIds();
                return openMade(
                    QPointer<QWidget>(&app), [maker, ids] { return maker(ids); },
                    u"DNA HISTORY EXPORT"_qs);
            });
    }
    if (const auto maker = factories->shopDuplicatesReport) {
        add(DrawerEntryId::shopDuplicatesReport, "_ON_ShopDuplicatesReportClick",
            [maker](ZTFileSystemApp &app) {
                return openMade(QPointer<QWidget>(&app), maker, u"SHOP DUPLICATES REPORT"_qs);
            });
    }
}

} // namespace zt
