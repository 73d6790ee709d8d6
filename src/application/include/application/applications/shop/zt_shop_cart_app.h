#pragma once

#include "application/applications/zt_tab_frame.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <QPointer>

#include <memory>

class QVBoxLayout;

namespace zt {

class ZTPlaceOrderButton;
class ZTShopCartItemList;
class ZTShopCartLines;

// "zt-shop-cart-app": the open cart's lines (amounts editable, removable) above Place order,
// which turns the lines read-only and opens the finalize slideout as the tab's modal child.
// What a change does is the cart lines' (core/shop); the tab draws their mode.
class ZTShopCartApp final : public ZTTabFrame, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopCartApp")
    static ZTComponentConstructor create;

    ZTShopCartApp(const ZTComponentContext &context, std::optional<QString> key,
                  std::optional<JsonMap> parameters, QWidget *parent = nullptr);
    ~ZTShopCartApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    ZTShopCartLines &lines() const { return *m_lines; }
    ZTShopCartItemList *list() const;
    ZTPlaceOrderButton *placeOrderButton() const { return m_placeOrder; }
    // The lines of the open cart the items store holds.
    qsizetype lineCount() const;

    void onPlaceOrderClick();

protected:
    void slideoutOpened(bool open) override;

private:
    QWidget *renderBody();
    void renderList();
    void followCart();
    void updatePlaceOrder();

    ZTShopCartLines *m_lines = nullptr;
    QVBoxLayout *m_listHolder = nullptr;
    QPointer<ZTShopCartItemList> m_list;
    ZTPlaceOrderButton *m_placeOrder = nullptr;
    std::optional<bool> m_listRemovable;
    ZTEventBusSubscription m_refresh;
};

} // namespace zt
