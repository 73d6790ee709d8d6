/*
 * Shows the number of cart lines on a button and opens a panel with those lines and two launch
 * buttons. The flows object supplies the count and carries out the clicks, while a change of the
 * open cart or its items leads to updateCount, which replaces the button and lays out an open
 * panel again. The panel sits in a layer that covers the window, so the layer and not the button
 * owns it. closePanel therefore has to run when the button goes, and it clears the pointers into
 * the layer in one place.
 */
#include "widgets/shop/zt_shop_cart_button.h"

#include "core/models/zt_user_info_model.h"
#include "core/shop/zt_shop_cart_button_flows.h"
#include "core/stores/i_open_shop_cart.h"
#include "core/stores/shop_cart_items_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/cells/zt_shop_cart_item_list.h"
#include "widgets/l10n/widgets_text.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

namespace {

constexpr QRgb kCartDivider = 0xFFCFCFCF;

// The see-through layer over the whole window behind the panel: a press on it closes.
class ShopCartPanelLayer final : public QWidget
{
public:
    // The layer is no part of a layout, so it does not grow with the window by itself. The event
    // filter lets it see the window's resize and take the new size.
    ShopCartPanelLayer(QWidget *window, std::function<void()> onOutside)
        : QWidget(window)
        , m_onOutside(std::move(onOutside))
    {
        setGeometry(window->rect());
        window->installEventFilter(this);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // An accepted press ends here and is not passed on to the window under the layer.
        event->accept();
        if (m_onOutside)
            m_onOutside();
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return QWidget::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onOutside;
};

// The line is returned without a parent; the layout it is added to gives it one.
QFrame *shopCartDivider()
{
    auto *line = new QFrame;
    line->setFixedSize(ZTShopCartButton::kPanelWidth, 1);
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(QColor::fromRgba(kCartDivider).name()));
    return line;
}

} // namespace

ZTShopCartButton::ZTShopCartButton(const ZTComponentContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_flows(new ZTShopCartButtonFlows({.client = context.client(),
                                         .bus = context.bus,
                                         .userInfo = context.userInfo,
                                         .files = context.stores.files,
                                         .definitions = context.stores.definitionLookup(),
                                         .shopCart = context.stores.shopCart,
                                         .items = context.stores.shopCartItems,
                                         .uuids = context.uuids},
                                        this))
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    connect(m_flows, &ZTShopCartButtonFlows::closePanelRequested, this, [this] { closePanel(); });
    if (IOpenShopCart *cart = context.stores.openShopCart)
        connect(cart, &ZTChangeNotifier::changed, this, [this] { updateCount(); });
    if (ShopCartItemsStore *items = context.stores.shopCartItems)
        connect(items, &ZTChangeNotifier::changed, this, [this] { updateCount(); });
    updateCount();
    m_flows->start();
}

// The layer is a child of the window and would outlive this button, with callbacks that still
// point at it.
ZTShopCartButton::~ZTShopCartButton()
{
    closePanel();
}

// A negative count is shown as "0".
QString ZTShopCartButton::shownCount() const
{
    return QString::number(std::max<qsizetype>(m_count, 0));
}

// The height grows by kLineHeight for each line up to kMostLinesShown and then stays the same. No
// lines give a height of 0.
int ZTShopCartButton::listHeightFor(qsizetype lines)
{
    return int(std::min<qsizetype>(lines, kMostLinesShown)) * kLineHeight;
}

void ZTShopCartButton::updateCount()
{
    const qsizetype count = m_flows->lineCount();
    if (count == m_count)
        return;
    // The layout reads the line count from the flows, not from m_count, so it may run before
    // m_count is stored. It does nothing while the panel is closed.
    layoutPanel();
    m_count = count;
    // The old button is deleted from the event loop, so a call that is still running inside it can
    // finish first.
    if (m_button)
        m_button->deleteLater();
    const QString text = shownCount();
    // The label captures its text by value and cannot follow m_count, which is why a new count
    // needs a new button.
    m_button = new ZTShopCartIconButton(
        {.onPressed = [this] { showPanel(); }, .label = [text] { return text; }});
    m_button->setObjectName(QStringLiteral("shop-cart-button"));
    m_row->addWidget(m_button);
}

void ZTShopCartButton::showPanel()
{
    QWidget *host = window();
    // A second press while the layer is open does nothing, so there is one panel at a time.
    if (m_layer || !host)
        return;
    auto *layer = new ShopCartPanelLayer(host, [this] { closePanel(); });
    m_layer = layer;
    auto *panel = new QFrame(layer);
    m_panel = panel;
    panel->setObjectName(QStringLiteral("shop-cart-panel"));
    panel->setStyleSheet(
        QStringLiteral("#shop-cart-panel { background: white; border: 1px solid #cfcfcf; "
                       "border-radius: 4px; }"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The list goes with the layer, which is deleted later than closePanel runs. A callback may
    // therefore still arrive after the button is gone, and the guarded pointer turns it into
    // nothing.
    QPointer<ZTShopCartButton> self(this);
    auto *list = new ZTShopCartItemList(
        m_context, {.removable = m_flows->isRemovable(),
                    .emptyAnimation = false,
                    .mode = ZTMetadataContainerMode::view,
                    .onLineClick =
                        [self](qint64 id) {
                            if (self)
                                detach(self->m_flows->clickLine(id), "opening a cart line");
                        },
                    .onLineRemove =
                        [self](qint64 id) {
                            if (self)
                                detach(self->m_flows->removeLine(id), "removing a cart line");
                        }});
    list->setObjectName(QStringLiteral("shop-cart-panel-lines"));
    m_panelLines = list;
    column->addWidget(list);
    m_panelDivider = shopCartDivider();
    column->addWidget(m_panelDivider);
    const auto launch = [](ZTIcons icon, ZTTextProvider label, std::function<void()> onPressed) {
        return new ZTIconButton({.onPressed = std::move(onPressed),
                                 .icon = icon,
                                 .label = std::move(label),
                                 .width = kPanelWidth,
                                 .toUpperCase = false,
                                 .iconBesideLabel = true});
    };
    QWidget *cart =
        launch(ZTAppIcons::shoppingCart, currentText(&WidgetsText::buttonShopCartTooltip),
               [this] { m_flows->launchShopCart(); });
    cart->setObjectName(QStringLiteral("shop-cart-panel-cart"));
    column->addWidget(cart);
    column->addWidget(shopCartDivider());
    QWidget *shop = launch(ZTAppIcons::shoppingBasket, currentText(&WidgetsText::shopWebshop),
                           [this] { m_flows->launchWebShop(); });
    shop->setObjectName(QStringLiteral("shop-cart-panel-shop"));
    column->addWidget(shop);
    // Size and position are set before the layer is shown, so the panel does not first appear in
    // the wrong place.
    layoutPanel();
    layer->show();
    // The layer has to lie above its siblings in the window to receive the presses outside the
    // panel.
    layer->raise();
}

// The list area and the first divider follow the lines; the panel keeps its anchor.
void ZTShopCartButton::layoutPanel()
{
    QWidget *host = window();
    if (!m_panel || !m_panelLines || !host)
        return;
    const qsizetype lines = m_flows->lineCount();
    m_panelLines->setFixedSize(kPanelWidth, listHeightFor(lines));
    m_panelDivider->setVisible(lines > 0);
    // The layout is brought up to date at once; otherwise adjustSize could work from the size
    // hints of the former line count.
    m_panel->layout()->activate();
    m_panel->adjustSize();
    // The panel's top-right corner at the button's, 42 further right, kept inside the window.
    const QPoint topRight = mapTo(host, rect().topRight()) + QPoint(kAnchorShift, 0);
    // With a window 1000 wide, a panel 300 wide and the anchor at 980, x is 680. An anchor at 200
    // would give -100 and becomes 0. The inner max keeps the upper bound from falling below 0 when
    // the panel is wider than the window, as std::clamp needs ordered bounds.
    const int x = std::clamp(topRight.x() - m_panel->width(), 0,
                             std::max(0, host->width() - m_panel->width()));
    const int y = std::clamp(topRight.y(), 0, std::max(0, host->height() - m_panel->height()));
    m_panel->move(x, y);
}

void ZTShopCartButton::closePanel()
{
    // Closing can start in the layer's own press handler, so the layer must live until that
    // handler has returned. Its children, the panel with its lines and divider, go with it.
    if (m_layer)
        m_layer->deleteLater();
    // Cleared at once and not when the deletion happens, so showPanel can open a new layer
    // straight away and layoutPanel leaves the old one alone.
    m_layer = nullptr;
    m_panel = nullptr;
    m_panelLines = nullptr;
    m_panelDivider = nullptr;
}

} // namespace zt
