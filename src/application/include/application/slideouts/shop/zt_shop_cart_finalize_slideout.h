#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace zt {

class ZTCancelButton;
class ZTCheckBox;
class ZTMetadataEditorDnaLink;
class ZTPlaceOrderButton;
class ZTShopCartFinalizeFlow;
class ZTTextInput;

// "zt-shop-cart-finalize-slideout": the reference, the shop and its delivery address (five
// lines, the user may edit it), Cancel, the confirmation and Place order. What it shows and
// does is ZTShopCartFinalizeFlow's; the inputs write into it.
class ZTShopCartFinalizeSlideout final : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopCartFinalizeSlideout")
    static ZTComponentConstructor create;
    ~ZTShopCartFinalizeSlideout() override;

    std::function<QString()> caption(QWidget *context) const override;

    ZTShopCartFinalizeFlow &flow() const { return *m_flow; }
    ZTTextInput *referenceInput() const { return m_reference; }
    ZTTextInput *addressInput() const { return m_address; }
    // The shop-link editor on the flow's stand-in file; null without a shop-link definition.
    ZTMetadataEditorDnaLink *shopEditor() const { return m_shopEditor; }
    ZTCheckBox *confirmBox() const { return m_confirm; }
    ZTCancelButton *cancelButton() const { return m_cancel; }
    ZTPlaceOrderButton *placeOrderButton() const { return m_placeOrder; }

private:
    ZTShopCartFinalizeSlideout(const ZTComponentContext &context, std::optional<JsonMap> parameters,
                               QWidget *parent);
    void redraw();
    // The editor anew when the chosen shop or the processing flag changed.
    void renderShopEditor();

    ZTComponentContext m_context;
    ZTApplicationInfo m_applicationInfo;
    std::unique_ptr<ZTShopCartFinalizeFlow> m_flow;
    ZTTextInput *m_reference = nullptr;
    QWidget *m_shopRow = nullptr;
    ZTMetadataEditorDnaLink *m_shopEditor = nullptr;
    QString m_shopEditorKey;
    ZTTextInput *m_address = nullptr;
    ZTCheckBox *m_confirm = nullptr;
    ZTCancelButton *m_cancel = nullptr;
    ZTPlaceOrderButton *m_placeOrder = nullptr;
};

} // namespace zt
