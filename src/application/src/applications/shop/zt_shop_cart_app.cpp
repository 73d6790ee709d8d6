/*
 * Runs the cart tab: the lines of the open cart above a button that places the order.
 * ZTShopCartLines carries out removals and changes of amount and says whether lines can be
 * removed, while the cart and item stores decide whether the button is enabled. The constructor
 * places the frame, connects to these sources and only then fetches the cart. A click on the
 * button tells the line model that finalizing begins and launches the finalize slideout as a child
 * of this tab.
 */
#include "application/applications/shop/zt_shop_cart_app.h"

#include "application/l10n/application_text.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/shop/zt_shop_cart_lines.h"
#include "core/stores/i_open_shop_cart.h"
#include "core/stores/shop_cart_items_store.h"
#include "core/stores/shop_cart_store.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/cells/zt_shop_cart_item_list.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

namespace {
constexpr QRgb kCartPanel = 0xFFEAEAEA;
constexpr int kCartMargin = 8;
} // namespace

QWidget *ZTShopCartApp::create(const ZTComponentContext &context, const std::optional<QString> &key,
                               const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTShopCartApp(context, key, parameters, parent);
}

ZTShopCartApp::ZTShopCartApp(const ZTComponentContext &context, std::optional<QString> key,
                             std::optional<JsonMap> parameters, QWidget *parent)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
    , m_lines(new ZTShopCartLines({.client = context.client(),
                                   .bus = context.bus,
                                   .userInfo = context.userInfo,
                                   .shopCart = context.stores.shopCart},
                                  {}, this))
{
    // Must follow the making of m_lines, which renderList reads, and come before followCart, which
    // uses the button made in here.
    placeFrame({.body = renderBody(), .showsChildren = true});
    connect(m_lines, &ZTChangeNotifier::changed, this, [this] { renderList(); });
    followCart();
    if (context.bus) {
        m_refresh =
            context.bus->listen<ShopCartRefreshEvent>(this, [this](const ShopCartRefreshEvent &) {
                // The store is looked up when the event arrives, since the constructor's parameter
                // may be gone by then.
                if (ShopCartStore *cart = this->context().stores.shopCart)
                    detach(cart->fetch(), "the cart tab's refresh");
            });
    }
    // Fetched last, so that the connections above see the result.
    if (ShopCartStore *cart = context.stores.shopCart)
        detach(cart->fetch(), "the cart tab's cart");
}

ZTShopCartApp::~ZTShopCartApp()
{
    // The list's handlers and the button use m_lines, so the widgets are removed before it is shut
    // down.
    deleteFrame();
    m_lines->dispose();
}

std::function<QString()> ZTShopCartApp::caption(QWidget *) const
{
    return currentText(&ApplicationText::shopCartCaption);
}

QWidget *ZTShopCartApp::renderBody()
{
    auto *body = new QFrame;
    body->setObjectName(QStringLiteral("shop-cart-body"));
    // The colour goes into the style sheet as text: name() leaves out the alpha byte, so
    // 0xFFEAEAEA becomes #eaeaea.
    body->setStyleSheet(
        QStringLiteral("#shop-cart-body { background: %1; border: 1px solid #cfcfcf; }")
            .arg(QColor::fromRgba(kCartPanel).name()));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(kCartMargin, kCartMargin, kCartMargin, kCartMargin);
    m_listHolder = new QVBoxLayout;
    m_listHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_listHolder, 1);
    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    // Starts disabled; updatePlaceOrder enables it once a line has been counted.
    m_placeOrder = new ZTPlaceOrderButton(
        {.onPressed = [this] { onPlaceOrderClick(); }, .disabled = true, .withLabel = true});
    m_placeOrder->setObjectName(QStringLiteral("shop-cart-place-order"));
    footer->addWidget(m_placeOrder);
    column->addLayout(footer);
    // Needs m_listHolder, so it comes after the holder is in the layout.
    renderList();
    return body;
}

// The list is made for a mode: a change of mode makes it anew.
void ZTShopCartApp::renderList()
{
    const bool removable = m_lines->isRemovable();
    // m_lines also reports changes that leave the mode alone; for those the present list is kept.
    // On the first call there is no list yet, so one is made whatever the mode is.
    if (m_list && m_listRemovable == removable)
        return;
    m_listRemovable = removable;
    // Deleted later, not at once: the change of mode can arise from a handler that this very list
    // is still running.
    if (m_list)
        m_list->deleteLater();
    QPointer<ZTShopCartApp> self(this);
    m_list = new ZTShopCartItemList(
        context(),
        {.removable = removable,
         .emptyAnimation = true,
         .mode = removable ? ZTMetadataContainerMode::edit : ZTMetadataContainerMode::view,
         .onLineClick = [](qint64 id) { trace(logger(), QStringLiteral("click: %1").arg(id)); },
         .onLineRemove =
             [self](qint64 id) {
                 if (self)
                     detach(self->m_lines->remove(id), "removing a cart line");
             },
         .onLineRefresh =
             [self](qint64 id, qint64 amount) {
                 if (self)
                     detach(self->m_lines->changeAmount(id, amount), "changing a cart line");
             }});
    m_list->setObjectName(QStringLiteral("shop-cart-lines"));
    m_listHolder->addWidget(m_list);
}

// The count depends on which cart is open and on the stored items, so both are watched. The direct
// call at the end sets the button for what is already loaded.
void ZTShopCartApp::followCart()
{
    if (IOpenShopCart *cart = context().stores.openShopCart)
        connect(cart, &ZTChangeNotifier::changed, this, [this] { updatePlaceOrder(); });
    if (ShopCartItemsStore *items = context().stores.shopCartItems)
        connect(items, &ZTChangeNotifier::changed, this, [this] { updatePlaceOrder(); });
    updatePlaceOrder();
}

ZTShopCartItemList *ZTShopCartApp::list() const
{
    return m_list;
}

// Gives 0 when a store is missing or no cart is open. With cart 12 open and three items whose
// parent is 12, it gives 3; items of other carts do not count.
qsizetype ZTShopCartApp::lineCount() const
{
    IOpenShopCart *cart = context().stores.openShopCart;
    ShopCartItemsStore *items = context().stores.shopCartItems;
    const std::optional<qint64> id = cart ? cart->openCartId() : std::nullopt;
    return id && items ? items->findIds({.parentId = *id}).size() : 0;
}

void ZTShopCartApp::updatePlaceOrder()
{
    m_placeOrder->setDisabled(lineCount() == 0);
}

void ZTShopCartApp::onPlaceOrderClick()
{
    trace(logger());
    // Counts again at the click, and checks the bus because it is dereferenced for the launch
    // below.
    if (lineCount() == 0 || !context().bus)
        return;
    // Told to the line model before the slideout is launched, so it already knows when the
    // slideout appears.
    m_lines->beginFinalize();
    ZTApplicationInfo info;
    info.componentId = context().uuids ? context().uuids->newUuid() : QString();
    info.componentTag = ZTComponentTags::shopCartFinalizeSlideout;
    // Ties the slideout to this tab as its parent.
    info.parentId = applicationInfo().componentId;
    info.modal = true;
    (new ZTApplicationLauncherService(std::move(info), applicationInfo().componentId,
                                      *context().bus))
        ->doLaunch();
}

// The tab keeps no flag of its own: m_lines holds it, and a change it reports comes back through
// renderList.
void ZTShopCartApp::slideoutOpened(bool open)
{
    m_lines->setSlideoutOpen(open);
}

} // namespace zt
