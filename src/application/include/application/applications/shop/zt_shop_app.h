#pragma once

#include "application/applications/zt_tab_frame.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <QPointer>

class QStackedWidget;

namespace zt {

class ZTCircularProgressIndicator;
class ZTDataPager;
class ZTDataPagerLimitSelect;
class ZTFolderPath;
class ZTListFilterSimpleCore;
class ZTRecordListWidget;
class ZTShopAppState;
class ZTShopFolders;

// "zt-shop-app": the customer's shop as a catalogue. The drawer holds the shop tree's blocks,
// the body the selected group's items as shop tiles with their order fields, the title bar the
// breadcrumb and the search. What it loads and does is the state's (core/shop); the tab draws
// it. It attaches once: a resize or a language change only repaints.
class ZTShopApp final : public ZTTabFrame, protected ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTShopApp")
    static ZTComponentConstructor create;
    static constexpr int kSearchWidth = 200;
    static constexpr int kPreviewHeight = 200;

    ZTShopApp(const ZTComponentContext &context, std::optional<QString> key,
              std::optional<JsonMap> parameters, QWidget *parent = nullptr);
    ~ZTShopApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    ZTShopAppState &state() const { return *m_state; }
    // Null until the tree is in (and for a shop without blocks).
    ZTShopFolders *folders() const { return m_folders; }
    QWidget *drawerPanel() const { return m_drawer; }
    ZTRecordListWidget *list() const { return m_list; }
    ZTListFilterSimpleCore *search() const { return m_search; }
    // The whole tab is a spinner while the tree loads.
    bool showsTreeSpinner() const;
    // The body's message when the shop could not be loaded; null otherwise.
    QWidget *missingShop() const { return m_missing; }

private:
    void build();
    QWidget *renderBody();
    QWidget *renderToolbar();
    QWidget *renderDrawer();
    void applyListParams();
    void showBusy();
    void renderPath();
    void openDrawer();

    ZTShopAppState *m_state = nullptr;
    bool m_built = false;
    QWidget *m_treeSpinner = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_column = nullptr;
    QWidget *m_missing = nullptr;
    QWidget *m_drawer = nullptr;
    ZTShopFolders *m_folders = nullptr;
    ZTRecordListWidget *m_list = nullptr;
    ZTListFilterSimpleCore *m_search = nullptr;
    ZTFolderPath *m_path = nullptr;
    QWidget *m_toolbar = nullptr;
    ZTDataPagerLimitSelect *m_pageSize = nullptr;
    ZTDataPager *m_pager = nullptr;
    ZTCircularProgressIndicator *m_spinner = nullptr;
    ZTEventBusSubscription m_pushes;
};

} // namespace zt
