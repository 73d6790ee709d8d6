// spreadsheet and history export: the export dialogs of the Files list over Voorjaar 2027 and
// of the users' list, made by the program's makers over anna's signed-in scope at
// ZT_GALLERY_HOST, with the folder's files and the users cached.
#include "application/dialogs/zt_dialog_makers.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/users_store.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "widgets/common/zt_scope_context.h"

#include <QVBoxLayout>

namespace zt::gallery {
namespace spreadsheet_export_page {

// Used both to fetch the files and to make the files dialog, so the cached folder and the exported
// one stay the same.
constexpr qint64 kExportSpringFolder = 402;

const ZTProvider &exportScope()
{
    return signedInWorld().controller->scope();
}

QCoro::Task<> exportRecordsCached()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    // Taken after the sign-in has been awaited; the fetches then run one after another, and the
    // task ends when the last is done. Both pages use it, so each also loads the records of the
    // other.
    const ZTProvider &scope = exportScope();
    co_await scope.read<MetadataDefinitionsStore>().fetchIfEmpty();
    co_await scope.read<FoldersStore>().fetchById(kExportSpringFolder);
    co_await scope.read<FilesStore>().fetch(kExportSpringFolder);
    co_await scope.read<UsersStore>().fetch();
}

// The dialog is already made when this is called, before the page exists. It therefore gets its
// context from exportContext() and not from the page it is placed in.
QWidget *exportPage(QWidget *parent, const ZTMadeDialog &made)
{
    auto *page = new QWidget(parent);
    new ZTProvider(page, &exportScope());
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(onBarrier(page, made.dialog));
    return page;
}

// Read by the dialog while it lives: the page's for the gallery's one page.
const ZTComponentContext &exportContext()
{
    // Static, so the reference returned stays valid after the build function has ended, and both
    // dialogs share one context. It is made at the first call, when a page is built, and not at
    // program start with the registrations; the scope is not looked up again after that.
    static const ZTComponentContext context = componentContextOf(exportScope());
    return context;
}

QWidget *buildExportFiles(QWidget *parent)
{
    const ZTDialogFactories factories = makeDialogFactories(exportContext());
    // The shorter id list is part of the longer one, 501 out of 501 to 503, so the dialog is given
    // two lists that differ. The last argument names two fields.
    return exportPage(parent, factories.spreadsheetExportFiles(
                                  kExportSpringFolder, {501}, {501, 502, 503},
                                  {QStringLiteral("name"), QStringLiteral("title")}));
}

QWidget *buildExportUsers(QWidget *parent)
{
    const ZTDialogFactories factories = makeDialogFactories(exportContext());
    // Here two of the three users are in the shorter list, 702 and 703 but not 704, with a single
    // field.
    return exportPage(parent, factories.spreadsheetExportUsers({702, 703}, {702, 703, 704},
                                                               {QStringLiteral("name")}));
}

// Neither export page sets a ready check, so the settle time of 1500 is the only wait stated here
// for the dialog after it is built.
const PageRegistration exportFiles{{.name = QStringLiteral("dialog-spreadsheet-export-files"),
                                    .title = QStringLiteral("Dialogs: spreadsheet export of files"),
                                    .build = &buildExportFiles,
                                    .size = {800, 520},
                                    .prepare = &exportRecordsCached,
                                    .settleMs = 1500}};
const PageRegistration exportUsers{{.name = QStringLiteral("dialog-spreadsheet-export-users"),
                                    .title = QStringLiteral("Dialogs: spreadsheet export of users"),
                                    .build = &buildExportUsers,
                                    .size = {800, 520},
                                    .prepare = &exportRecordsCached,
                                    .settleMs = 1500}};

} // namespace spreadsheet_export_page
} // namespace zt::gallery
