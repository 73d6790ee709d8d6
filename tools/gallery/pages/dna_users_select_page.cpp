// DNA export and users: the users of store 1240 ("1001.json") made by the program's makers over
// anna's signed-in scope at ZT_GALLERY_HOST: the linked users chosen, the campaign users offered.
#include "application/dialogs/zt_dialog_makers.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/users_store.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/dialog/zt_dialog.h"

#include <QVBoxLayout>

namespace zt::gallery {
namespace dna_users_select_page {

// The customer and the store that the dialog is opened for. usersStoreCached() fetches the store
// by the same constant, so the dialog asks for the store that was loaded.
constexpr qint64 kUsersPorvelt = 2;
constexpr qint64 kUsersStore = 1240;

// Each step waits for the one before: the scope is read after the sign-in, and the single store
// 1240 is fetched by its id instead of a whole list.
QCoro::Task<> usersStoreCached()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    const ZTProvider &scope = signedInWorld().controller->scope();
    co_await scope.read<MetadataDefinitionsStore>().fetchIfEmpty();
    co_await scope.read<FilesStore>().fetchById(kUsersStore);
}

// Runs without waiting for anything, so it relies on usersStoreCached() having loaded the
// definitions and the store.
QWidget *buildUsersSelect(QWidget *parent)
{
    const ZTProvider &scope = signedInWorld().controller->scope();
    auto *page = new QWidget(parent);
    new ZTProvider(page, &scope);
    // The factories take the controller's context, not one at the page, so the dialog's lookups
    // start from the signed-in scope itself. They live until this function returns.
    const ZTDialogFactories factories = makeDialogFactories(signedInWorld().controller->context());
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // The maker returns more than a widget; the page takes its dialog member and puts it on the
    // backdrop.
    column->addWidget(onBarrier(page, factories.dnaUsersSelect(kUsersPorvelt, kUsersStore).dialog));
    return page;
}

// Ties the two functions together: prepare is a coroutine that does the loading, build a plain
// function that makes the widgets.
const PageRegistration usersSelect{{.name = QStringLiteral("dialog-dna-users-select"),
                                    .title = QStringLiteral("Dialogs: the users of a DNA store"),
                                    .build = &buildUsersSelect,
                                    .size = {900, 720},
                                    .prepare = &usersStoreCached,
                                    .settleMs = 1500}};

} // namespace dna_users_select_page
} // namespace zt::gallery
