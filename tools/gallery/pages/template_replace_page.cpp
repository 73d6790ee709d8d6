// The template replace over the loopback test server at ZT_GALLERY_HOST, as the Files drawer
// opens it, signed in as anna with "Voorjaar 2027" listed: three files, the layout template
// "schapkaart.json" picked and every file to become a layout.
#include "application/slideouts/imports/zt_template_replace_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/file_system/zt_file_actions.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QPointer>
#include <QTimer>

namespace zt::gallery {
namespace template_replace_page {

using namespace Qt::StringLiterals;

constexpr qint64 kVoorjaar = 402;
constexpr qint64 kLayout = 821;

QCoro::Task<> signInWithSpring()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    ZTProvider &scope = signedInWorld().controller->scope();
    if (auto *folders = scope.maybeOf<FoldersStore>())
        co_await folders->fetchById(kVoorjaar);
    if (auto *files = scope.maybeOf<FilesStore>())
        co_await files->fetch(kVoorjaar);
}

// The form as the user leaves it; once the slideout stands where its providers are.
void chooseLayout(QPointer<ZTPenrovaDefinitionReplaceSlideout> slideout, int triesLeft)
{
    if (!slideout)
        return;
    ZTRecordEditSession *session =
        slideout->container() ? slideout->container()->session() : nullptr;
    if (!session || !slideout->run()) {
        if (triesLeft > 0)
            QTimer::singleShot(100, slideout,
                               [slideout, triesLeft] { chooseLayout(slideout, triesLeft - 1); });
        return;
    }
    session->setValue(u"templateId"_s, kLayout);
    session->setValue(u"fileType"_s, false);
    slideout->onValueChanged();
}

const PageRegistration templateReplacePage{
    {.name = u"desktop-template-replace"_s,
     .title = u"The template replace on three files, the layout template picked"_s,
     .build =
         [](QWidget *parent) {
             ZTApplicationInfo info;
             info.componentId = u"gallery-template-replace"_s;
             info.componentTag = ZTComponentTags::penrovaDefinitionReplaceSlideout;
             info.parentId = u"gallery-files"_s;
             info.payload = ZTFileActionPayloads::classAndIds(u"CorvaneFile"_s, {501, 502, 503});
             info.modal = true;
             auto *page = static_cast<SignedInComponentPage *>(SignedInComponentPage::withSlideout(
                 parent, info, u"Voorjaar 2027"_s, info.componentTag));
             chooseLayout(qobject_cast<ZTPenrovaDefinitionReplaceSlideout *>(page->component()),
                          20);
             return static_cast<QWidget *>(page);
         },
     .size = QSize(1280, 768),
     .prepare = &signInWithSpring,
     .settleMs = 2500}};

} // namespace template_replace_page
} // namespace zt::gallery
