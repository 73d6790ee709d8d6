#include "application/dialogs/zt_dialog_makers.h"

#include "application/dialogs/zt_dna_history_export_dialog.h"
#include "application/dialogs/zt_dna_users_select_dialog.h"
#include "application/dialogs/zt_field_select_dialog.h"
#include "application/dialogs/zt_named_set_dialogs.h"
#include "application/dialogs/zt_penrova_formatter_dialog.h"
#include "application/dialogs/zt_shop_duplicates_report_dialog.h"
#include "application/dialogs/zt_spreadsheet_export_dialog.h"
#include "application/dialogs/zt_user_settings_dialog.h"
#include "application/dialogs/zt_workflow_executor_dialog.h"
#include "application/l10n/application_text.h"
#include "core/apps/zt_applications_store.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/lists/list_filter_object.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_io.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/users_store.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "widgets/form/zt_form_field_model.h"

namespace zt {

namespace dialog_makers {

ZTNamedSetDialog::Services namedSetServices(const ZTComponentContext &scope)
{
    return {.application = scope.application, .bus = scope.bus};
}

template <class Dialog>
ZTMadeDialog made(Dialog *dialog)
{
    return {.dialog = dialog, .answer = &dialog->answer()};
}

// spreadsheet and history export
ZTSpreadsheetExportDialog::Services exportServices(const ZTComponentContext &scope,
                                                   const ZTFormFieldModel *form)
{
    ZTSpreadsheetExportDialog::Services services{.client = scope.client(),
                                                 .files = scope.fileIo,
                                                 .bus = scope.bus,
                                                 .definitions = scope.stores.definitions};
    if (const auto *user = scope.userInfo) {
        services.customerId = user->customerId().value_or(0);
        const auto &customer = user->impersonateFor() ? user->impersonateFor() : user->customer();
        services.customerName = customer ? customer->name : QString();
    }
    if (const auto *applications = scope.applications)
        services.statusId = applications->activeId().value_or(QString());
    if (form)
        services.width = int(form->slideoutWidth());
    services.locale = ApplicationText::current().regionalLocaleName();
    services.context = scope;
    return services;
}

} // namespace dialog_makers

ZTSpreadsheetExportOptions::Inputs
spreadsheetExportInputs(const ZTComponentContext &scope, ZTSpreadsheetExportOptions::Kind kind,
                        std::optional<qint64> folderId, const QList<qint64> &recordIds,
                        const QList<qint64> &allIds, const QStringList &fields)
{
    using Options = ZTSpreadsheetExportOptions;
    Options::Inputs inputs;
    inputs.kind = kind;
    inputs.filteredIds = recordIds;
    inputs.allIds = allIds;
    inputs.listFields = fields;
    const auto *definitions = scope.stores.definitions;
    const auto *files = scope.stores.files;
    const auto *folders = scope.stores.folders;
    const auto *users = scope.stores.users;
    inputs.records = [files, folders, users, folderId]() -> std::optional<QList<Options::Record>> {
        QList<Options::Record> records;
        if (folderId) {
            if (!folders || !files || !folders->findById(*folderId))
                return std::nullopt;
            for (const auto &file : files->findByParentId(*folderId))
                records.append(file);
        } else if (users) {
            users->forEachRecord([&](const auto &user) { records.append(user); });
        }
        return records;
    };
    inputs.byId = [definitions](qint64 id) -> Options::Definition {
        return definitions ? definitions->findById(id) : nullptr;
    };
    inputs.byName = [definitions](const QString &name) -> Options::Definition {
        return definitions ? definitions->findByName(name) : nullptr;
    };
    inputs.all = [definitions] {
        QList<Options::Definition> all;
        if (definitions)
            definitions->forEachRecord([&](const auto &definition) { all.append(definition); });
        return all;
    };
    if (const auto *configuration = scope.customerConfiguration) {
        inputs.branchField = configuration->metaDnaFiliaalnaam();
        inputs.regionField = configuration->metaDnaRegio();
    }
    if (auto *application = scope.application) {
        inputs.labelTree = std::make_shared<JsonMap>(application->labels());
        for (const QString &name : application->labelNames())
            inputs.labelSets.append(name.toLower());
    }
    return inputs;
}

ZTDialogFactories makeDialogFactories(const ZTComponentContext &context,
                                      const ZTFormFieldModel *form)
{
    const ZTComponentContext *in = &context;
    ZTDialogFactories factories;
    factories.workflowExecutor = [] { return dialog_makers::made(new ZTWorkflowExecutorDialog); };
    factories.listFilterSave = [in](const QString &settingsName,
                                    const QList<ListFilterObject> &rows) {
        return dialog_makers::made(
            new ZTListFilterEditSaveDialog({.cookieSettingsName = settingsName, .filters = rows},
                                           dialog_makers::namedSetServices(*in)));
    };
    factories.listFilterLoad = [in](const QString &settingsName) {
        return dialog_makers::made(new ZTListFilterEditLoadDialog(
            {.cookieSettingsName = settingsName}, dialog_makers::namedSetServices(*in)));
    };
    factories.fieldSelect = [in](const ZTFieldSelectRequest &request) {
        return dialog_makers::made(
            new ZTFieldSelectDialog(request, {.definitions = in->stores.definitions,
                                              .application = in->application,
                                              .bus = in->bus}));
    };
    // spreadsheet and history export
    factories.spreadsheetExportFiles = [in, form](qint64 folderId, const QList<qint64> &recordIds,
                                                  const QList<qint64> &allIds,
                                                  const QStringList &fields) {
        ZTSpreadsheetExportDialog::Services services = dialog_makers::exportServices(*in, form);
        if (const auto *folders = in->stores.folders) {
            if (const auto folder = folders->findById(folderId))
                services.folderName = folder->name;
        }
        return dialog_makers::made(new ZTSpreadsheetExportDialog(
            spreadsheetExportInputs(*in, ZTSpreadsheetExportOptions::Kind::files, folderId,
                                    recordIds, allIds, fields),
            std::move(services)));
    };
    factories.spreadsheetExportUsers = [in, form](const QList<qint64> &recordIds,
                                                  const QList<qint64> &allIds,
                                                  const QStringList &fields) {
        return dialog_makers::made(new ZTSpreadsheetExportDialog(
            spreadsheetExportInputs(*in, ZTSpreadsheetExportOptions::Kind::users, std::nullopt,
                                    recordIds, allIds, fields),
            dialog_makers::exportServices(*in, form)));
    };
    // DNA export and users
    factories.dnaHistoryExport = [in, form](const QList<qint64> &fileIds) {
        const ZTSpreadsheetExportDialog::Services common = dialog_makers::exportServices(*in, form);
        ZTDnaHistoryExportDialog::Services services{.client = common.client,
                                                    .files = common.files,
                                                    .bus = common.bus,
                                                    .definitions = common.definitions,
                                                    .customerId = common.customerId,
                                                    .customerName = common.customerName,
                                                    .statusId = common.statusId,
                                                    .locale = common.locale,
                                                    .width = common.width,
                                                    .context = common.context};
        if (const auto *user = in->userInfo)
            services.userId = user->userId();
        if (const auto *configuration = in->customerConfiguration) {
            services.folderName = configuration->folderDna();
            services.branchField = configuration->metaDnaFiliaalnaam();
        }
        return dialog_makers::made(new ZTDnaHistoryExportDialog(fileIds, std::move(services)));
    };
    factories.dnaUsersSelect = [in](qint64 customerId, qint64 dnaRecordId) {
        ZTDnaUsersSelectDialog::Services services{
            .lock = {.client = in->client(), .bus = in->bus, .customerId = customerId},
            .users = in->stores.users,
            .groups = in->stores.userGroups,
            .definitions = in->stores.definitions,
            .files = in->stores.files};
        if (const auto *user = in->userInfo)
            services.lock.userId = user->userId();
        if (const auto *configuration = in->customerConfiguration) {
            services.singleLinkField = configuration->metaUserDnaLink();
            services.multipleLinkField = configuration->metaUserDnaLinks();
        }
        return dialog_makers::made(
            new ZTDnaUsersSelectDialog(customerId, dnaRecordId, std::move(services)));
    };
    // layout formatter: a screen that opens it itself names it "formatter"
    factories.penrovaFormatter = [in, form](const QString &callerId, const QList<qint64> &records,
                                            bool withCloseButton) {
        return dialog_makers::made(new ZTPenrovaFormatterDialog(
            *in, {.componentId = QStringLiteral("formatter"),
                  .payload = {callerId, records, withCloseButton},
                  .slideoutWidth = form ? int(form->slideoutWidth()) : 0}));
    };
    // user settings, DNA users and shop report
    factories.userSettings = [in, form] {
        return dialog_makers::made(new ZTUserSettingsDialog(
            {.flow = {.client = in->client(), .bus = in->bus, .user = in->userInfo},
             .definitions = in->stores.definitions,
             .folders = in->stores.folders,
             .configuration = in->customerConfiguration,
             .width = int(form ? form->slideoutWidth() : ZTFormFieldModel().slideoutWidth()),
             .context = *in}));
    };
    // shop duplicates report
    factories.shopDuplicatesReport = [in] {
        ZTShopDuplicatesScan::Services scan{.client = in->client(),
                                            .files = in->stores.files,
                                            .folders = in->stores.folders,
                                            .definitions = in->stores.definitions,
                                            .bus = in->bus,
                                            .fileIo = in->fileIo};
        if (const auto *user = in->userInfo) {
            scan.customerId = user->customerId().value_or(0);
            scan.userId = user->userId().value_or(0);
            const auto &customer =
                user->impersonateFor() ? user->impersonateFor() : user->customer();
            scan.customerName = customer ? customer->name : QString();
        }
        if (const auto *configuration = in->customerConfiguration)
            scan.shopFolderName = configuration->folderShop();
        return dialog_makers::made(new ZTShopDuplicatesReportDialog({.scan = std::move(scan)}));
    };
    return factories;
}

} // namespace zt
