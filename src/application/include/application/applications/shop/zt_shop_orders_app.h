#pragma once

#include "application/applications/zt_tab_frame.h"
#include "core/shop/zt_shop_orders_state.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QPointer>

class QHBoxLayout;

namespace zt {

class ZTDrawerMenu;
class ZTEditFab;
class ZTListFilterSimpleCore;
class ZTMetadataEditorCheckBox;
class ZTRecordListWidget;
class ZTRefreshButton;

// "zt-shop-orders-app": the signed-in user's carts as a table, filtered by the Finalized and
// Processed boxes (kept per user), with the viewer on a row's info and the editor, under a
// lock, from the drawer's Edit and the floating button. What it does is the state's
// (core/shop); the tab draws it.
class ZTShopOrdersApp final : public ZTTabFrame, public IShopOrdersPort, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopOrdersApp")
    static ZTComponentConstructor create;
    static constexpr int kSearchWidth = 200;
    static constexpr int kDrawerWidth = 500;

    ZTShopOrdersApp(const ZTComponentContext &context, std::optional<QString> key,
                    std::optional<JsonMap> parameters, QWidget *parent = nullptr);
    ~ZTShopOrdersApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    ZTShopOrdersState &state() const { return *m_state; }
    ZTRecordListWidget *list() const { return m_list; }
    ZTMetadataEditorCheckBox *finalizedBox() const { return m_finalizedBox; }
    ZTMetadataEditorCheckBox *processedBox() const { return m_processedBox; }
    ZTEditFab *editFab() const { return m_editFab; }
    ZTRefreshButton *refreshButton() const { return m_refresh; }
    // Null while nothing is selected (the drawer then has no Edit).
    ZTDrawerMenu *drawerMenu() const { return m_menu; }

    void onEditClick();

    // The port.
    void launchChild(ZTApplicationInfo info) override;
    bool isShown() const override;

protected:
    void slideoutOpened(bool open) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *renderBody();
    QWidget *renderToolbar();
    void renderBoxes();
    void renderDrawer();
    void renderFab();

    ZTShopOrdersState *m_state = nullptr;
    ZTRefreshButton *m_refresh = nullptr;
    QWidget *m_boxes = nullptr;
    QHBoxLayout *m_boxRow = nullptr;
    ZTMetadataEditorCheckBox *m_finalizedBox = nullptr;
    ZTMetadataEditorCheckBox *m_processedBox = nullptr;
    QList<QPointer<QWidget>> m_boxParts;
    ZTListFilterSimpleCore *m_search = nullptr;
    QWidget *m_drawer = nullptr;
    ZTDrawerMenu *m_menu = nullptr;
    QWidget *m_fabs = nullptr;
    ZTEditFab *m_editFab = nullptr;
    ZTRecordListWidget *m_list = nullptr;
};

} // namespace zt
