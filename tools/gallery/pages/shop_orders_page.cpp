// The webshop orders over the loopback test server at ZT_GALLERY_HOST, as root acting for
// Porvelt: the tab with the finalized and processed orders, the viewer of "Bestelling maart
// 2026" with its second log open, and the editor of "Bestelling april 2026".
#include "application/applications/shop/zt_shop_orders_app.h"
#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/record_editors/zt_shop_order_record_slideouts.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_info.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_carts_store.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/lists/zt_record_list.h"

#include <QLayout>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace zt::gallery {
namespace shop_orders_page {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;

constexpr qint64 kPorvelt = 2;
constexpr qint64 kMarch = 3550;
constexpr qint64 kApril = 3551;

// Root for Porvelt, with his carts in the store the slideouts read their record from.
QCoro::Task<> rootWithCarts()
{
    if (!co_await signInRootActingFor(kPorvelt))
        co_return;
    const ZTComponentContext context = componentContextOf(signedInWorld().controller->scope());
    // The store takes the customer worked for after the switch: fetched until it holds them.
    if (ShopCartsStore *carts = context.stores.shopCarts) {
        for (int i = 0; i < 100 && !carts->findById(kApril); ++i) {
            co_await carts->fetch();
            if (!carts->findById(kApril))
                co_await QCoro::sleepFor(std::chrono::milliseconds(100));
        }
    }
    // The list's name column is drawn with Porvelt's definition of it, once that is in.
    const MetadataDefinitionsStore *definitions = context.stores.definitions;
    for (int i = 0; i < 100 && definitions; ++i) {
        const auto name = definitions->findByName(u"name"_s);
        if (name && name->customerId == kPorvelt)
            co_return;
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    }
}

class OrdersPage final : public SignedInComponentPage
{
public:
    explicit OrdersPage(QWidget *parent)
        : SignedInComponentPage(parent)
    {
        ZTApplicationInfo info;
        info.componentId = u"gallery-shop-orders"_s;
        info.componentTag = Tags::shopOrdersApp;
        const ZTWidgetFactory registry;
        m_component = registry.create(info.componentTag, gallery::contextAt(this), info.componentId,
                                      info.toMap(), this);
        if (m_component)
            layout()->addWidget(m_component);
    }
};

bool marchListed(QWidget *page)
{
    auto *app = page ? page->findChild<ZTShopOrdersApp *>() : nullptr;
    return app && app->list() && app->state().settingsLoaded() &&
           app->list()->filteredIds() == QList<qint64>{kMarch};
}

const PageRegistration orders{
    {.name = u"shop-orders"_s,
     .title = u"The webshop orders of root in Porvelt: the finalized and processed ones"_s,
     .build = [](QWidget *parent) -> QWidget * { return new OrdersPage(parent); },
     .size = {1280, 768},
     .prepare = &rootWithCarts,
     .settleMs = 800,
     .ready = &marchListed}};

QWidget *slideoutPage(QWidget *parent, const QString &tag, qint64 id)
{
    ZTApplicationInfo info;
    info.componentId = u"gallery-shop-order"_s;
    info.componentTag = tag;
    info.parentId = u"gallery-shop-orders"_s;
    info.payload = QString::number(id);
    return SignedInComponentPage::withSlideout(parent, info, u"Webwinkel orders"_s);
}

// The second log opened once the logs are in.
bool secondLogOpen(QWidget *page)
{
    auto *viewer = page ? page->findChild<ZTShopOrderRecordViewerSlideout *>() : nullptr;
    if (!viewer || viewer->logs().size() < 2)
        return false;
    if (!viewer->logs().at(1).expanded)
        viewer->onLogTapped(1);
    return viewer->logPanels()->body(1) && viewer->logPanels()->body(1)->isVisible();
}

const PageRegistration viewer{
    {.name = u"shop-order-viewer"_s,
     .title = u"The viewer of an order: its address on four lines and its logs"_s,
     .build = [](QWidget *parent) -> QWidget * {
         return slideoutPage(parent, Tags::shopOrderRecordViewerSlideout, kMarch);
     },
     .size = {1280, 900},
     .prepare = &rootWithCarts,
     .settleMs = 800,
     .ready = &secondLogOpen}};

bool editorShown(QWidget *page)
{
    auto *editor = page ? page->findChild<ZTShopOrderRecordEditorSlideout *>() : nullptr;
    return editor && editor->session() && !editor->isBusy();
}

const PageRegistration editor{
    {.name = u"shop-order-editor"_s,
     .title = u"The editor of an order: the address, the flags and the mail after processing"_s,
     .build = [](QWidget *parent) -> QWidget * {
         return slideoutPage(parent, Tags::shopOrderRecordEditorSlideout, kApril);
     },
     .size = {1280, 800},
     .prepare = &rootWithCarts,
     .settleMs = 800,
     .ready = &editorShown}};

} // namespace shop_orders_page
} // namespace zt::gallery
