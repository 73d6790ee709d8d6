// The spreadsheet import over the loopback test server at ZT_GALLERY_HOST, as the Files drawer
// opens it on "Voorjaar 2027", signed in as anna: "Filialen" chosen and two sheets uploaded,
// and the same after a dry run of both, with the log.
#include "application/slideouts/imports/zt_spreadsheet_import_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/file_system/zt_file_actions.h"
#include "core/stores/folders_store.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/pickers/zt_import_definition_picker.h"

#include <QTimer>

namespace zt::gallery {
namespace spreadsheet_import_page {

using namespace Qt::StringLiterals;

const QSize kSize{1280, 768};
constexpr qint64 kVoorjaar = 402;
constexpr qint64 kFilialen = 1;

QCoro::Task<> signInWithSpring()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    ZTProvider &scope = signedInWorld().controller->scope();
    if (auto *folders = scope.maybeOf<FoldersStore>())
        co_await folders->fetchById(kVoorjaar);
}

// An upload of the volatile storage as the browse button reports it.
UploadResponse uploaded(const QString &name, qint64 size)
{
    CorvaneStorageDescriptionResult description;
    description.name = name;
    description.customerId = 2;
    description.folderId = 102;
    description.storageId = CorvaneFileStorageEnum::volatile_;
    description.pathFragment = u"volatile/2/102/"_s + name;
    description.fileSize = size;
    description.uploadDescriptionData = QString();
    return UploadResponse{
        .success = true, .name = name, .fileSize = size, .description = description};
}

// Once the definitions are listed: "Filialen", two sheets, and the import when asked.
void fill(QPointer<ZTSpreadsheetImportSlideout> slideout, bool import)
{
    if (!slideout)
        return;
    if (slideout->picker()->isLoading() || !slideout->isLimitKnown()) {
        QTimer::singleShot(50, slideout, [slideout, import] { fill(slideout, import); });
        return;
    }
    slideout->picker()->choose(kFilialen);
    slideout->ON_BrowseStart();
    slideout->ON_Upload(uploaded(u"filialen-noord.xlsx"_s, 18'432));
    slideout->ON_Upload(uploaded(u"filialen-zuid.csv"_s, 2'048));
    slideout->ON_BrowseReady();
    if (import)
        slideout->ON_Import();
}

QWidget *importPage(QWidget *parent, bool import)
{
    ZTApplicationInfo info;
    info.componentId = u"gallery-spreadsheet-import"_s;
    info.componentTag = ZTComponentTags::spreadsheetImportSlideout;
    info.parentId = u"gallery-files"_s;
    info.payload = ZTFileActionPayloads::spreadsheetImport(kVoorjaar, u"gallery-files"_s);
    info.modal = true;
    auto *page = static_cast<SignedInComponentPage *>(
        SignedInComponentPage::withSlideout(parent, info, u"Voorjaar 2027"_s, info.componentTag));
    fill(qobject_cast<ZTSpreadsheetImportSlideout *>(page->component()), import);
    return page;
}

const PageRegistration importPageRegistration{
    {.name = u"desktop-spreadsheet-import"_s,
     .title = u"The spreadsheet import on Voorjaar 2027, two sheets uploaded"_s,
     .build = [](QWidget *parent) { return importPage(parent, false); },
     .size = kSize,
     .prepare = &signInWithSpring,
     .settleMs = 2500}};
const PageRegistration logPageRegistration{
    {.name = u"desktop-spreadsheet-log"_s,
     .title = u"The spreadsheet import after a dry run of two sheets, with its log"_s,
     .build = [](QWidget *parent) { return importPage(parent, true); },
     .size = kSize,
     .prepare = &signInWithSpring,
     .settleMs = 3000}};

} // namespace spreadsheet_import_page
} // namespace zt::gallery
