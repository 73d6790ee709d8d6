// The web shop over the loopback test server at ZT_GALLERY_HOST: the catalogue as anna with its
// drawer open and "Flyers en folders" selected (its tiles with their order fields), and the
// finalize slideout as mark, whose user record links store 1250: the shop's link editor and
// the address in four lines.
#include "application/applications/shop/zt_shop_app.h"
#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/shop/zt_shop_cart_finalize_slideout.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/shop/zt_shop_app_state.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/metadata/zt_metadata_link_editors.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QAbstractItemView>
#include <QLayout>

namespace zt::gallery {
namespace shop_page {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;

constexpr qint64 kFlyersEnFolders = 3500;
constexpr qint64 kMarksStore = 1250;

QCoro::Task<> asAnna()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
}

QCoro::Task<> asMark()
{
    co_await signInAs(u"mark@porvelt.example"_s, u"demo-mark-110"_s);
}

class CataloguePage final : public SignedInComponentPage
{
public:
    explicit CataloguePage(QWidget *parent)
        : SignedInComponentPage(parent)
    {
        ZTApplicationInfo info;
        info.componentId = u"gallery-shop"_s;
        info.componentTag = Tags::shopApp;
        const ZTWidgetFactory registry;
        m_component = registry.create(info.componentTag, gallery::contextAt(this), info.componentId,
                                      info.toMap(), this);
        if (m_component)
            layout()->addWidget(m_component);
    }
};

// The drawer opened and the group clicked once the tree and the shop's own items are in, as a
// user does; ready when the group's three tiles show their order fields.
bool flyersShown(QWidget *page)
{
    auto *shop = page ? page->findChild<ZTShopApp *>() : nullptr;
    if (!shop || !shop->folders() || !shop->scaffold() || shop->state().isBusy())
        return false;
    if (!shop->scaffold()->isDrawerOpen())
        shop->scaffold()->openDrawer();
    ZTShopAppState &state = shop->state();
    if (state.selectedFolderId() != kFlyersEnFolders) {
        if (!state.folders().isPrefetched(kFlyersEnFolders) || state.isBusy())
            return false;
        detach(state.navigateTo(kFlyersEnFolders), "the gallery's group");
        return false;
    }
    ZTRecordListWidget *list = shop->list();
    QAbstractItemView *view = list ? list->view() : nullptr;
    return view && list->pageIds().size() == 3 &&
           !view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
}

const PageRegistration catalogue{
    {.name = u"shop-catalogue"_s,
     .title = u"The web shop as anna: the drawer's blocks and the flyers' tiles"_s,
     .build = [](QWidget *parent) -> QWidget * { return new CataloguePage(parent); },
     .size = {1400, 860},
     .prepare = &asAnna,
     .settleMs = 600,
     .ready = &flyersShown}};

bool marksStoreShown(QWidget *page)
{
    auto *finalize = page ? page->findChild<ZTShopCartFinalizeSlideout *>() : nullptr;
    return finalize && finalize->shopEditor() && finalize->shopEditor()->link() == kMarksStore &&
           !finalize->addressInput()->text().isEmpty();
}

const PageRegistration finalize{
    {.name = u"shop-finalize"_s,
     .title = u"The finalize slideout as mark: his store and its address"_s,
     .build = [](QWidget *parent) -> QWidget * {
         ZTApplicationInfo info;
         info.componentId = u"gallery-finalize"_s;
         info.componentTag = Tags::shopCartFinalizeSlideout;
         info.parentId = u"gallery-shop-cart"_s;
         info.modal = true;
         return SignedInComponentPage::withSlideout(parent, info, u"Shop cart"_s);
     },
     .size = {1280, 768},
     .prepare = &asMark,
     .settleMs = 600,
     .ready = &marksStoreShown}};

} // namespace shop_page
} // namespace zt::gallery
