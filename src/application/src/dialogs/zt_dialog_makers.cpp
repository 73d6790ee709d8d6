#include "application/dialogs/zt_dialog_makers.h"

#include "application/dialogs/zt_dna_history_export_dialog.h"
#include "application/dialogs/zt_dna_users_select_dialog.h"
#include "application/dialogs/zt_field_select_dialog.h"
#include "application/dialogs/zt_named_set_dialogs.h"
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
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"
#include "widgets/form/zt_form_field_model.h"

namespace zt {

namespace dialog_makers {

ZTNamedSetDialog::Services namedSetServices(const ZTProvider &scope)
{
    return {.application = scope.maybeOf<IApplication>(), .bus = scope.maybeOf<ZTEventBus>()};
}

template <class Dialog>
ZTMadeDialog made(Dialog *dialog)
{
    return {.dialog = dialog, .answer = &dialog->answer()};
}

// spreadsheet and history export
ZTSpreadsheetExportDialog::Services exportServices(const ZTProvider &scope)
{
    ZTSpreadsheetExportDialog::Services services{.client = scope.maybeOf<Client>(),
                                                 .files = scope.maybeOf<FileIo>(),
                                                 .bus = scope.maybeOf<ZTEventBus>(),
                                                 .definitions =
                                                     scope.maybeOf<MetadataDefinitionsStore>()};
    if (const auto *user = scope.maybeOf<ZTUserInfoModel>()) {
        services.customerId = user->customerId().value_or(0);
        const auto &customer = user->impersonateFor() ? user->impersonateFor() : user->customer();
        services.customerName = customer ? customer->name : QString();
    }
    if (const auto *applications = scope.maybeOf<ZTApplicationsStore>())
        services.statusId = applications->activeId().value_or(QString());
    if (const auto *form = scope.maybeOf<ZTFormFieldModel>())
        services.width = int(form->slideoutWidth());
    services.locale =
        ApplicationText::current().isDutch() ? QStringLiteral("nl_NL") : QStringLiteral("en_US");
    return services;
}

} // namespace dialog_makers

ZTSpreadsheetExportOptions::Inputs
spreadsheetExportInputs(const ZTProvider &scope, ZTSpreadsheetExportOptions::Kind kind,
                        std::optional<qint64> folderId, const QList<qint64> &recordIds,
                        const QList<qint64> &allIds, const QStringList &fields)
{
    using Options = ZTSpreadsheetExportOptions;
    Options::Inputs inputs;
    inputs.kind = kind;
    inputs.filteredIds = recordIds;
    inputs.allIds = allIds;
    inputs.listFields = fields;
    const auto *definitions = scope.maybeOf<MetadataDefinitionsStore>();
    const auto *files = scope.maybeOf<FilesStore>();
    const auto *folders = scope.maybeOf<FoldersStore>();
    const auto *users = scope.maybeOf<UsersStore>();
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
    if (const auto *configuration = scope.maybeOf<ZTCustomerConfiguration>()) {
        inputs.branchField = configuration->metaDnaFiliaalnaam();
        inputs.regionField = configuration->metaDnaRegio();
    }
    if (auto *application = scope.maybeOf<IApplication>()) {
        inputs.labelTree = std::make_shared<JsonMap>(application->labels());
        for (const QString &name : application->labelNames())
            inputs.labelSets.append(name.toLower());
    }
    return inputs;
}

ZTDialogFactories makeDialogFactories(const ZTProvider &scope)
{
    const ZTProvider *in = &scope;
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
        return dialog_makers::made(new ZTFieldSelectDialog(
            request, {.definitions = in->maybeOf<MetadataDefinitionsStore>(),
                      .application = in->maybeOf<IApplication>(),
                      .bus = in->maybeOf<ZTEventBus>()}));
    };
    // spreadsheet and history export
    factories.spreadsheetExportFiles = [in](qint64 folderId, const QList<qint64> &recordIds,
                                            const QList<qint64> &allIds,
                                            const QStringList &fields) {
        ZTSpreadsheetExportDialog::Services services = dialog_makers::exportServices(*in);
        if (const auto *folders = in->maybeOf<FoldersStore>()) {
            if (const auto folder = folders->findById(folderId))
                services.folderName = folder->name;
        }
        return dialog_makers::made(new ZTSpreadsheetExportDialog(
            spreadsheetExportInputs(*in, ZTSpreadsheetExportOptions::Kind::files, folderId,
                                    recordIds, allIds, fields),
            std::move(services)));
    };
    factories.spreadsheetExportUsers = [in](const QList<qint64> &recordIds,
                                            const QList<qint64> &allIds,
                                            const QStringList &fields) {
        return dialog_makers::made(new ZTSpreadsheetExportDialog(
            spreadsheetExportInputs(*in, ZTSpreadsheetExportOptions::Kind::users, std::nullopt,
                                    recordIds, allIds, fields),
            dialog_makers::exportServices(*in)));
    };
    // DNA export and users
    factories.dnaHistoryExport = [in](const QList<qint64> &fileIds) {
        const ZTSpreadsheetExportDialog::Services common = dialog_makers::exportServices(*in);
        ZTDnaHistoryExportDialog::Services services{.client = common.client,
                                                    .files = common.files,
                                                    .bus = common.bus,
                                                    .definitions = common.definitions,
                                                    .customerId = common.customerId,
                                                    .customerName = common.customerName,
                                                    .statusId = common.statusId,
                                                    .locale = common.locale,
                                                    .width = common.width};
        if (const auto *user = in->maybeOf<ZTUserInfoModel>())
            services.userId = user->userId();
        if (const auto *configuration = in->maybeOf<ZTCustomerConfiguration>()) {
            services.folderName = configuration->folderDna();
            services.branchField = configuration->metaDnaFiliaalnaam();
        }
        return dialog_makers::made(new ZTDnaHistoryExportDialog(fileIds, std::move(services)));
    };
    factories.dnaUsersSelect = [in](qint64 customerId, qint64 dnaRecordId) {
        ZTDnaUsersSelectDialog::Services services{.lock = {.client = in->maybeOf<Client>(),
                                                           .bus = in->maybeOf<ZTEventBus>(),
                                                           .customerId = customerId},
                                                  .users = in->maybeOf<UsersStore>(),
                                                  .groups = in->maybeOf<UserGroupsStore>(),
                                                  .definitions =
                                                      in->maybeOf<MetadataDefinitionsStore>(),
                                                  .files = in->maybeOf<FilesStore>()};
        if (const auto *user = in->maybeOf<ZTUserInfoModel>())
            services.lock.userId = user->userId();
        if (const auto *configuration = in->maybeOf<ZTCustomerConfiguration>()) {
            services.singleLinkField = configuration->metaUserDnaLink();
            services.multipleLinkField = configuration->metaUserDnaLinks();
        }
        return dialog_makers::made(
            new ZTDnaUsersSelectDialog(customerId, dnaRecordId, std::move(services)));
    };
    // user settings, DNA users and shop report
    factories.userSettings = [in] {
        const ZTFormFieldModel *form = in->maybeOf<ZTFormFieldModel>();
        return dialog_makers::made(new ZTUserSettingsDialog(
            {.flow = {.client = in->maybeOf<Client>(),
                      .bus = in->maybeOf<ZTEventBus>(),
                      .user = in->maybeOf<ZTUserInfoModel>()},
             .definitions = in->maybeOf<MetadataDefinitionsStore>(),
             .folders = in->maybeOf<FoldersStore>(),
             .configuration = in->maybeOf<ZTCustomerConfiguration>(),
             .width = int(form ? form->slideoutWidth() : ZTFormFieldModel().slideoutWidth())}));
    };
    // shop duplicates report
    factories.shopDuplicatesReport = [in] {
        ZTShopDuplicatesScan::Services scan{.client = in->maybeOf<Client>(),
                                            .files = in->maybeOf<FilesStore>(),
                                            .folders = in->maybeOf<FoldersStore>(),
                                            .definitions = in->maybeOf<MetadataDefinitionsStore>(),
                                            .bus = in->maybeOf<ZTEventBus>(),
                                            .fileIo = in->maybeOf<FileIo>()};
        if (const auto *user = in->maybeOf<ZTUserInfoModel>()) {
            scan.customerId = user->customerId().value_or(0);
            scan.userId = user->userId().value_or(0);
            const auto &customer =
                user->impersonateFor() ? user->impersonateFor() : user->customer();
            scan.customerName = customer ? customer->name : QString();
        }
        if (const auto *configuration = in->maybeOf<ZTCustomerConfiguration>())
            scan.shopFolderName = configuration->folderShop();
        return dialog_makers::made(new ZTShopDuplicatesReportDialog({.scan = std::move(scan)}));
    };
    return factories;
}

} // namespace zt
