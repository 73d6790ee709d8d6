#pragma once

// moc cannot parse the rules' enum names; the class it reads needs none of them.
#ifndef Q_MOC_RUN
#include "application/applications/campaign/zt_campaign_item_list.h"
#endif
#include "application/applications/zt_tab_frame.h"
#include "core/campaign/zt_campaign_actions.h"
#include "core/campaign/zt_campaign_screen_rules.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "widgets/campaign/zt_campaign_dialog_hooks.h"
#include "widgets/tabs/i_child_context_source.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace zt {

class ZTCampaignHeader;
class ZTCampaignItemActions;
class ZTCampaignItemCells;
class ZTCampaignScreenState;
class ZTCampaignToolbar;
class ZTCampaignShowArchivedWeekFoldersToggleSwitch;
class ZTAbroadStoresToggleSwitch;
class ZTCampaignUserOrderApproveButton;
class ZTCampaignUserOrderDisapproveButton;
class ZTCampaignUserOrderStatus;
class ZTCampaignWeekSelectorV2;
class ZTCampaignYearSelector;
class ZTConditionalDnaLinkSelector;
class ZTListFilterSimpleCore;
class ZTRecordListWidget;
class ZTCampaignThumbnailPreviews;
template <class T>
class ZTListFilteringModel;
class CorvaneFile;
class ZTDrawerColumn;
class ZTDrawerMenu;

// "zt-campaign-app", the Campaigns tab ("Packages" for managers, else "Package"): the week
// ("package") of the campaign tree with its actions. The screen owns its state (the campaign
// model, its busy model and filters) for the tab's life and draws it: the selected year and
// week in the title bar, the button row of the manager who does not act for a customer, the
// red warnings, the list's slot, the store user's row, and, while a customer is acted for, the
// drawer of the week's actions. Every part is updated in place when the models notify.
class ZTCampaignApp;
// The flows' environment of the tab, and the drawer's header (their own source).
ZTCampaignActionEnv campaignActionEnvOf(ZTCampaignApp *app);
QWidget *makeCampaignDrawerHeader(const QString &caption);

class ZTCampaignApp final : public ZTTabFrame, public IChildContextSource
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignApp")

    static constexpr int kDrawerWidth = 600;
    static constexpr int kDrawerHeaderHeight = 56;
    static inline const QString kRecordEditorSlideoutTag =
        QStringLiteral("zt-file-record-editor-slideout");
    static inline const QString kContentViewerTag = QStringLiteral("zt-file-content-viewer");
    static inline const QString kRecordViewerSlideoutTag =
        QStringLiteral("zt-file-record-viewer-slideout");

    static ZTComponentConstructor create;

    ZTCampaignApp(const ZTComponentContext &context, std::optional<QString> key,
                  std::optional<JsonMap> parameters, QWidget *parent = nullptr);
    ~ZTCampaignApp() override;

    std::function<QString()> caption(QWidget *context) const override;

    ZTCampaignScreenState &state() const { return *m_state; }
    ZTCampaignDialogHooks &dialogHooks() { return *m_hooks; }
    // What the tab's parts and children (also the slideouts the applications store holds under
    // it) are built with: the tab's context with the screen's busy model and its model as the
    // campaign week and order folder.
    const ZTComponentContext &childContext() const override { return m_childContext; }
    // How a layout record's metadata form opened from the list shows, as the rules say now.
    ZTPenrovaMetadataFormContext metadataFormContext() const;
    // What the screen shows now (for its tests and the gallery).
    ZTCampaignFacts facts() const;
    const std::vector<ZTCampaignDrawerItem> &drawerItems() const { return m_drawerItems; }
    // The drawer's menu as it shows (made now when it was pending); none without a drawer.
    ZTDrawerMenu *drawerMenu();
    QLabel *warnings() const { return m_warnings; }
    QWidget *buttonRow() const { return m_buttons; }
    QWidget *listSlot() const { return m_listSlot; }
    // The items of folderForList's folder; none without a files store.
    ZTRecordListWidget *list() const { return m_list; }
    ZTCampaignToolbar *toolbar() const { return m_toolbar; }
    // The selectors and the store row's parts, each made once for the tab's life.
    ZTCampaignYearSelector *yearSelector() const { return m_yearSelector; }
    ZTCampaignWeekSelectorV2 *weekSelector() const { return m_weekSelector; }
    ZTCampaignShowArchivedWeekFoldersToggleSwitch *archivedSwitch() const { return m_archived; }
    // The rq edition's abroad-stores switch, the row's last item; it shows itself by its rule.
    ZTAbroadStoresToggleSwitch *abroadSwitch() const { return m_abroad; }
    ZTCampaignUserOrderStatus *orderStatus() const { return m_orderStatus; }
    ZTCampaignUserOrderDisapproveButton *adjustOrderButton() const { return m_adjustOrder; }
    // The item list's actions and order cells, made once for the tab's life.
    ZTCampaignItemActions *itemActions() const { return m_itemActions; }
    ZTCampaignItemCells *itemCells() const { return m_itemCells; }
    // The ids the list's filters passed at its last page.
    const QList<qint64> &filteredRecordIds() const { return m_filteredIds; }
    ZTListFilterSimpleCore *listFilter() const;
    // The branch selectors of the header, none while their rules leave them out.
    ZTConditionalDnaLinkSelector *userSelector() const;
    ZTConditionalDnaLinkSelector *managerSelector() const;

    // The flow of an action of the drawer or the button row; a drawer click closes the drawer
    // once its flow has ended (a failed flow leaves it open and usable).
    QCoro::Task<> runAction(ZTCampaignAction action, bool fromDrawer);

protected:
    void changeEvent(QEvent *event) override;
    void slideoutOpened(bool open) override;

private:
    void render(bool force = false);
    void renderList(const ZTCampaignFacts &facts);
    QWidget *makeList(QWidget *parent);
    void makeItemTools();
    void listItemTools(); // the list to the item cells and previews
    void renderButtons(const ZTCampaignFacts &facts, bool force);
    void renderStoreRow(const ZTCampaignFacts &facts);
    ZTCampaignListSources listSources() const;
    void setPdfFilter();
    QWidget *makeOrderedItemsDropdown();
    void renderWarnings(const ZTCampaignFacts &facts);
    void renderDrawer(const ZTCampaignFacts &facts, bool force);
    void showPendingMenu();
    void closeDrawer();

    ZTCampaignScreenState *m_state = nullptr;
    std::shared_ptr<ZTCampaignDialogHooks> m_hooks;
    ZTComponentContext m_childContext;
    std::unique_ptr<ZTListFilteringModel<CorvaneFile>> m_filtering;
    ZTCampaignHeader *m_header = nullptr;
    ZTCampaignToolbar *m_toolbar = nullptr;
    ZTRecordListWidget *m_list = nullptr;
    QWidget *m_buttons = nullptr;
    QLabel *m_warnings = nullptr;
    QWidget *m_listSlot = nullptr;
    QWidget *m_storeRow = nullptr;
    ZTCampaignUserOrderApproveButton *m_approveOrder = nullptr;
    ZTCampaignUserOrderDisapproveButton *m_adjustOrder = nullptr;
    ZTCampaignUserOrderStatus *m_orderStatus = nullptr;
    QVBoxLayout *m_bodyColumn = nullptr;
    QWidget *m_weekSlot = nullptr;
    ZTCampaignWeekSelectorV2 *m_weekSelector = nullptr;
    ZTCampaignYearSelector *m_yearSelector = nullptr;
    ZTCampaignShowArchivedWeekFoldersToggleSwitch *m_archived = nullptr;
    ZTCampaignItemActions *m_itemActions = nullptr;
    ZTCampaignItemCells *m_itemCells = nullptr;
    ZTCampaignThumbnailPreviews *m_previews = nullptr;
    ZTAbroadStoresToggleSwitch *m_abroad = nullptr;
    std::optional<ZTCampaignListShape> m_listShape;
    QList<qint64> m_filteredIds;
    // The ordered-items filter in force: a new drop-down starts from it.
    std::shared_ptr<std::optional<ZTCampaignViewOrderedItemsDropdownFilter>> m_orderedInForce;
    bool m_rowYear = false;
    bool m_rowArchived = false;
    ZTDrawerColumn *m_drawer = nullptr;
    QPointer<ZTDrawerMenu> m_menu;
    std::vector<ZTCampaignDrawerItem> m_drawerItems;
    QList<ZTCampaignRowButton> m_rowButtons;
    bool m_menuPending = false;
    bool m_acting = false;
    bool m_rendering = false;
    bool m_renderAgain = false;
};

} // namespace zt
