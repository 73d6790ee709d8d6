// The user's own settings, signed in as Porvelt's anna over the loopback test server at
// ZT_GALLERY_HOST: her record in the form and a weak new password typed.
#include "application/dialogs/zt_user_settings_dialog.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "protocol/client/client.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/inputs/zt_password_input.h"
#include "widgets/metadata/zt_metadata_text_fields.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace user_settings_dialog_page {

// Shows the settings dialog for a signed-in demo user with a short password filled in. The
// preparation signs in and then fetches the metadata definitions if their store is empty, so the
// dialog can be given a filled store. The builder takes the dialog's services from the signed-in
// controller's scope, and a timer fills the password field later, when the form has had time to
// appear.
QCoro::Task<> annaSignedIn()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    co_await signedInWorld().controller->scope().read<MetadataDefinitionsStore>().fetchIfEmpty();
}

QWidget *buildUserSettings(QWidget *parent)
{
    const ZTProvider &scope = signedInWorld().controller->scope();
    auto *page = new QWidget(parent);
    // Links the page to the signed-in scope, so lookups that start at the page's widgets can reach
    // its services.
    new ZTProvider(page, &scope);
    auto *dialog =
        new ZTUserSettingsDialog({.flow = {.client = scope.maybeOf<Client>(),
                                           .bus = scope.maybeOf<ZTEventBus>(),
                                           .user = scope.maybeOf<ZTUserInfoModel>()},
                                  .definitions = scope.maybeOf<MetadataDefinitionsStore>(),
                                  .folders = scope.maybeOf<FoldersStore>(),
                                  .configuration = scope.maybeOf<ZTCustomerConfiguration>(),
                                  .width = int(ZTFormFieldModel().slideoutWidth()),
                                  .context = componentContextOf(scope)});
    // A weak password once the record is there: its meter shows and Save stays off.
    QTimer::singleShot(800, dialog, [dialog] {
        // The editor can still be absent when the timer fires, and then nothing is entered. Unlike
        // real typing, setText emits textChanged but not textEdited.
        if (ZTMetadataEditorTextInput *editor = dialog->passwordEditor())
            editor->passwordInput()->input()->lineEdit()->setText(QStringLiteral("abc"));
    });
    auto *column = new QVBoxLayout(page);
    // Without margins the backdrop around the dialog reaches the page's edges.
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(onBarrier(page, dialog));
    return page;
}

// The settle time has to stay above the builder's 800 ms timer, or the page could be shown before
// the password is entered; 1500 leaves about 700 ms for the form to react.
const PageRegistration userSettings{{.name = QStringLiteral("dialog-user-settings"),
                                     .title = QStringLiteral("Dialogs: own user settings"),
                                     .build = &buildUserSettings,
                                     .size = {900, 640},
                                     .prepare = &annaSignedIn,
                                     .settleMs = 1500}};

} // namespace user_settings_dialog_page
} // namespace zt::gallery
