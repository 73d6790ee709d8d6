/*
 * Fills one provider scope with the objects that the rest of the shell looks up by type. Some are
 * borrowed and registered by address with provideExternal, such as the client and the session
 * manager; the others come from create functions handed to provide. What needs the event bus gets
 * it through a captured pointer, not a lookup. CorvaneApplicationImpl must already be readable
 * from the scope when this runs.
 */
#include "application/root/zt_provide_shell.h"

#include "application/dialogs/zt_dialog_makers.h"
#include "application/registry/zt_widget_factory.h"
#include "core/application/corvane_application_impl.h"
#include "core/apps/applications_store.h"
#include "core/apps/zt_launchers.h"
#include "core/cells/zt_image_cache.h"
#include "core/models/mail_queue_model.h"
#include "core/models/my_navigator_observer.h"
#include "core/models/server_time_model.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_configuration_model.h"
#include "core/services/file_io.h"
#include "core/session/zt_email_auth_controller.h"
#include "core/session/zt_session_manager.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/models/zt_button_style_model.h"
#include "protocol/client/client.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/scaffold/zt_scaffold_model.h"

namespace zt {

namespace {

// A value of T made from nothing when provided.
template <class T>
std::function<std::shared_ptr<T>(const ZTProvider &)> madeNew()
{
    // The provider argument is ignored, so T needs a default constructor and cannot depend on
    // other entries.
    return [](const ZTProvider &) { return std::make_shared<T>(); };
}

} // namespace

void provideShell(ZTProvider &scope, const ZTCoreDeps &deps, const ZTComponentContext &context)
{
    // The lambdas below copy this pointer, so they need the bus to outlive them but hold no
    // reference to deps.
    ZTEventBus *bus = &deps.bus;
    // In this order: a create may read what was provided before it.
    scope.provide<ZTImageCache>(madeNew<ZTImageCache>());
    // The same application object under its interface type; the locale model below reads it as
    // IApplication, so this has to come first.
    scope.provideExternal<IApplication>(&scope.read<CorvaneApplicationImpl>());
    scope.provideExternal<Client>(&deps.client);
    scope.provideExternal<ZTSessionManager>(&deps.sessionManager);
    // This create captures deps itself by reference, so deps must still be alive when it runs. The
    // disposeValue flag is turned off here, for the widget factory and for the button style model;
    // the other provide calls keep its default.
    scope.provide<ZTEmailAuthController>(
        [&deps](const ZTProvider &) {
            return std::make_shared<ZTEmailAuthController>(deps.client, deps.sessionManager);
        },
        {.disposeValue = false});
    scope.provideExternal<ZTEventBus>(bus);
    scope.provideExternal<ZTConfigurationModel>(&deps.configuration);
    scope.provideExternal<IUuidFactory>(&ZTUuidFactory::instance());
    scope.provide<MyNavigatorObserver>(madeNew<MyNavigatorObserver>());
    scope.provide<IWidgetFactory>(
        [](const ZTProvider &) { return std::make_shared<ZTWidgetFactory>(); },
        {.disposeValue = false});
    scope.provide<ZTLaunchers>([](const ZTProvider &) {
        return std::make_shared<ZTLaunchers>(ZTWidgetFactory::launchers());
    });
    scope.provide<ZTBusyModel>(madeNew<ZTBusyModel>());
    // The model reads the language chosen at sign-in from the application's cookies; the
    // application was provided before it and goes after it.
    scope.provide<ZTLocaleModel>(
        [](const ZTProvider &provided) {
            return std::make_shared<ZTLocaleModel>(&provided.read<IApplication>());
        },
        {.onCreated = [](ZTLocaleModel &model) { detach(model.initLocale(), "initLocale"); }});
    scope.provide<ZTButtonStyleModel>(madeNew<ZTButtonStyleModel>(), {.disposeValue = false});
    scope.provide<ZTHistoryDiffModel>(madeNew<ZTHistoryDiffModel>());
    scope.provide<ZTValidationReportModel>(madeNew<ZTValidationReportModel>());
    scope.provide<ZTScaffoldModel>(madeNew<ZTScaffoldModel>());
    // Built as ApplicationsStore but registered under ZTApplicationsStore, which is the type to
    // look it up by.
    scope.provide<ZTApplicationsStore>(
        [bus](const ZTProvider &) { return std::make_shared<ApplicationsStore>(*bus); });
    // The pointer is kept because the dialog factories at the end take it, so this entry must come
    // before them.
    const ZTFormFieldModel *form = scope.provide<ZTFormFieldModel>(madeNew<ZTFormFieldModel>());
    scope.provide<ZTServerTimeModel>(
        [bus](const ZTProvider &) { return std::make_shared<ZTServerTimeModel>(*bus); });
    scope.provide<ZTMailQueueModel>(
        [bus](const ZTProvider &) { return std::make_shared<ZTMailQueueModel>(*bus); });
    // Two entries for one object: the inner call makes the FileIo and returns its address, and the
    // outer one registers that address as IFileIo, so both lookups reach the same instance.
    scope.provideExternal<IFileIo>(scope.provide<FileIo>(
        [bus](const ZTProvider &) { return std::make_shared<FileIo>(*bus); }));
    // The dialogs' makers read the context when a dialog is made: it is filled from this scope
    // once the composition is done.
    scope.provide<ZTDialogFactories>([&context, form](const ZTProvider &) {
        // The context goes in by reference and may still be unfilled here, so the caller must keep
        // that very object alive and fill it in place.
        return std::make_shared<ZTDialogFactories>(makeDialogFactories(context, form));
    });
}

} // namespace zt
