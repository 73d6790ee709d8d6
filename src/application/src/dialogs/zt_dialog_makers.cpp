#include "application/dialogs/zt_dialog_makers.h"

#include "application/dialogs/zt_field_select_dialog.h"
#include "application/dialogs/zt_named_set_dialogs.h"
#include "application/dialogs/zt_user_settings_dialog.h"
#include "application/dialogs/zt_workflow_executor_dialog.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/lists/list_filter_object.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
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

} // namespace dialog_makers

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
    return factories;
}

} // namespace zt
