// The connectors over the loopback test server at ZT_GALLERY_HOST, as the Files drawer opens
// them, signed in as anna with "Voorjaar 2027" listed: the metadata connector on poster-b2.pdf
// and the batch user-group connector on three files with "campaign" picked.
#include "application/slideouts/connectors/zt_connector_slideouts.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/file_system/zt_file_actions.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"

namespace zt::gallery {
namespace connectors_page {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;

const QSize kSize{1280, 768};
constexpr qint64 kVoorjaar = 402;
constexpr qint64 kCampaign = 204;

// The prepare step of both pages. Each fetch is awaited, so the folder's record and its files have
// been asked for and answered before the coroutine ends. A store that the scope does not hold is
// skipped, not treated as an error.
QCoro::Task<> signInWithSpring()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    ZTProvider &scope = signedInWorld().controller->scope();
    if (auto *folders = scope.maybeOf<FoldersStore>())
        co_await folders->fetchById(kVoorjaar);
    if (auto *files = scope.maybeOf<FilesStore>())
        co_await files->fetch(kVoorjaar);
}

// Both pages differ only in tag and payload. The tag is handed over twice, in the info and as the
// last argument, and the two must name the same slideout.
QWidget *connectorPage(QWidget *parent, const QString &tag, const QString &payload)
{
    ZTApplicationInfo info;
    info.componentId = u"gallery-connector"_s;
    info.componentTag = tag;
    info.parentId = u"gallery-files"_s;
    info.payload = payload;
    info.modal = true;
    return SignedInComponentPage::withSlideout(parent, info, u"Voorjaar 2027"_s, tag);
}

const PageRegistration connectorPageRegistration{
    {.name = u"desktop-connector"_s,
     .title = u"The metadata connector on poster-b2.pdf"_s,
     .build =
         [](QWidget *parent) {
             return connectorPage(
                 parent, Tags::metadataConnectorSlideout,
                 ZTFileActionPayloads::singleConnector(u"CorvaneFile"_s, u"poster-b2.pdf"_s, 602));
         },
     .size = kSize,
     .prepare = &signInWithSpring,
     .settleMs = 2500}};
const PageRegistration batchConnectorPage{
    {.name = u"desktop-batch-connector"_s,
     .title = u"The batch user-group connector on three files, campaign picked"_s,
     .build =
         [](QWidget *parent) {
             // connectorPage() returns a plain QWidget, and this unchecked cast relies on
             // withSlideout() having made a SignedInComponentPage.
             auto *page = static_cast<SignedInComponentPage *>(connectorPage(
                 parent, Tags::batchUserGroupConnectorSlideout,
                 ZTFileActionPayloads::classAndIds(u"CorvaneFile"_s, {601, 602, 603})));
             // qobject_cast gives null for a missing component as well as for one of another type;
             // the page is then shown as it is, with nothing picked.
             auto *connector = qobject_cast<ZTBatchConnectorSlideout *>(page->component());
             if (!connector)
                 return static_cast<QWidget *>(page);
             ZTPickListModel &model = connector->picklist()->model();
             // The loop only selects, and add() runs after it, so the list is not changed while it
             // is being walked. If no available item has id 204, the loop leaves the selection
             // alone.
             for (const auto &item : model.available()) {
                 if (item->id == kCampaign)
                     model.setAvailableSelection({item});
             }
             model.add();
             return static_cast<QWidget *>(page);
         },
     .size = kSize,
     .prepare = &signInWithSpring,
     .settleMs = 2500}};

} // namespace connectors_page
} // namespace zt::gallery
