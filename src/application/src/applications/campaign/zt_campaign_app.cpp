/*
 * Builds the campaign tab and keeps it in step with its model. The constructor makes the widgets
 * once; after that, notifications from the model, the busy model, the view settings and the user
 * all lead to render, which takes one snapshot of facts and passes it to the header, list, button
 * row, warnings, store row and drawer. Buttons and drawer entries start actions as detached
 * coroutines through runAction. The button row and the drawer remember what they last drew and
 * rebuild only on a difference or when forced.
 */
#include "application/applications/campaign/zt_campaign_app.h"
#include "application/applications/campaign/dialogs/zt_campaign_dialogs.h"
#include "application/applications/campaign/zt_campaign_header.h"
#include "application/applications/campaign/zt_campaign_item_cells.h"
#include "application/applications/campaign/zt_campaign_toolbar.h"
#include "application/customer/zt_abroad_stores_toggle_switch.h"

#include "core/campaign/zt_campaign_filters.h"
#include "core/campaign/zt_campaign_list_rules.h"
#include "core/campaign/zt_campaign_model.h"
#include "core/campaign/zt_campaign_screen_state.h"
#include "core/lists/zt_list_filtering_model.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_io.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_replace_later.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "widgets/campaign/zt_campaign_order_buttons.h"
#include "widgets/campaign/zt_campaign_selectors.h"
#include "widgets/campaign/zt_campaign_upload_buttons.h"
#include "widgets/campaign/zt_campaign_week_buttons.h"
#include "widgets/dialogs/zt_flow_question.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/popup/zt_popup.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zt {

namespace zt_campaign_app {

// Gathers from the component context the services that the campaign's state needs, so the state
// does not depend on the context type itself.
ZTCampaignServices servicesOf(const ZTComponentContext &context)
{
    ZTCampaignServices s;
    s.client = context.client();
    s.bus = context.bus;
    s.userInfo = context.userInfo;
    s.locale = context.locale;
    s.configuration = context.customerConfiguration;
    s.files = context.stores.files;
    s.folders = context.stores.folders;
    s.definitions = context.stores.definitions;
    s.uuids = context.uuids;
    return s;
}

} // namespace zt_campaign_app

using namespace zt_campaign_app;

QWidget *ZTCampaignApp::create(const ZTComponentContext &context, const std::optional<QString> &key,
                               const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTCampaignApp(context, key, parameters, parent);
}

ZTCampaignApp::ZTCampaignApp(const ZTComponentContext &context, std::optional<QString> key,
                             std::optional<JsonMap> parameters, QWidget *parent)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
{
    ZTTracerMixin::trace(logger());
    const ZTApplicationInfo &info = applicationInfo();
    // Written as this->context() because the constructor's parameter of the same name hides the
    // member function.
    m_state = new ZTCampaignScreenState(servicesOf(this->context()), this->context().application,
                                        {.componentId = info.componentId,
                                         .uniqueTag = info.uniqueTag(),
                                         .pushValue = info.pushValue},
                                        {}, this);
    // Not awaited, since a constructor cannot wait. Whatever start changes before the connections
    // below exist is picked up by the render(true) at the end.
    detach(m_state->start(), "starting the campaign screen");

    // The tab's parts and children take the screen's busy model and its model as the campaign
    // week and order folder.
    m_childContext = this->context();
    // These entries must be set before the dialogs, header, toolbar and list are made, because all
    // of them receive m_childContext.
    m_childContext.busy = m_state->busy();
    m_childContext.campaignWeek = m_state->model();
    m_childContext.campaignOrderFolder = m_state->model();
    // Shared ownership: the dialogs are installed into the hooks here, and the toolbar later
    // receives the same object.
    m_hooks = std::make_shared<ZTCampaignDialogHooks>();
    installCampaignDialogs(*m_hooks, m_childContext);
    // Made before the header, which takes a reference to it, and later offered to the list slot
    // through a provider that does not own it.
    m_filtering = std::make_unique<ZTListFilteringModel<CorvaneFile>>();
    makeItemTools();

    tightColumn(this);
    m_header = new ZTCampaignHeader(m_childContext, *m_filtering, this);

    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    m_bodyColumn = column;
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(10);
    m_buttons = new QWidget(body);
    m_buttons->setObjectName(QStringLiteral("campaignButtons"));
    // The layout installs itself on m_buttons, so no pointer is kept; renderButtons gets it back
    // through layout().
    new ZTFlowLayout(m_buttons, 8);
    // The year pill and the archive switch follow the model themselves; the row places them.
    ZTCampaignModel *campaign = m_state->model();
    // The year selector, the archive switch and the abroad switch are made once and live as long
    // as the row. The first two start hidden, and renderButtons decides when they appear.
    m_yearSelector = new ZTCampaignYearSelector(campaign, m_buttons);
    m_yearSelector->hide();
    m_archived = new ZTCampaignShowArchivedWeekFoldersToggleSwitch(campaign, m_buttons);
    m_archived->hide();
    m_abroad = new ZTAbroadStoresToggleSwitch(*campaign, m_buttons);
    column->addWidget(m_buttons);
    m_weekSlot = new QWidget(body);
    m_weekSlot->setObjectName(QStringLiteral("campaignWeekSelectorSlot"));
    new QVBoxLayout(m_weekSlot);
    m_weekSlot->layout()->setContentsMargins(0, 0, 0, 0);
    m_weekSelector = new ZTCampaignWeekSelectorV2(m_childContext, campaign, m_weekSlot);
    m_weekSlot->layout()->addWidget(m_weekSelector);
    column->addWidget(m_weekSlot);
    m_warnings = new QLabel(body);
    m_warnings->setObjectName(QStringLiteral("campaignWarnings"));
    // Names and warnings are the server's words: never read as markup.
    m_warnings->setTextFormat(Qt::PlainText);
    m_warnings->setWordWrap(true);
    m_warnings->setStyleSheet(QStringLiteral("color: #DC3545;"));
    column->addWidget(m_warnings);
    // The item list's place: one list for the tab's life, carrying the toolbar; the item list's
    // part configures its columns and actions.
    m_listSlot = new QWidget(body);
    m_listSlot->setObjectName(QStringLiteral("campaignListSlot"));
    (new ZTProvider(m_listSlot))->provideExternal(m_filtering.get());
    tightColumn(m_listSlot);
    m_toolbar = new ZTCampaignToolbar(m_childContext, *m_state, m_hooks, m_listSlot);
    m_orderedInForce = std::make_shared<std::optional<ZTCampaignViewOrderedItemsDropdownFilter>>();
    m_toolbar->setOrderedItemsMaker([this] { return makeOrderedItemsDropdown(); });
    m_listSlot->layout()->addWidget(makeList(m_listSlot));
    column->addWidget(m_listSlot, 1);
    setPdfFilter();
    // Each of the four filter values, 0 to 3, can change the PDF filter, so it is set once above
    // and again after each change.
    for (int i = 0; i < 4; ++i)
        connect(m_state->filterValue(i), &ZTChangeNotifier::changed, this,
                [this] { setPdfFilter(); });
    m_storeRow = new QWidget(body);
    auto *storeRow = new QHBoxLayout(m_storeRow);
    storeRow->setContentsMargins(0, 0, 0, 0);
    storeRow->setSpacing(10);
    storeRow->addStretch(1);
    m_orderStatus = new ZTCampaignUserOrderStatus(campaign, m_storeRow);
    storeRow->addWidget(m_orderStatus);
    m_approveOrder = new ZTCampaignUserOrderApproveButton(campaign, m_storeRow);
    storeRow->addWidget(m_approveOrder);
    m_adjustOrder = new ZTCampaignUserOrderDisapproveButton(campaign, m_storeRow);
    storeRow->addWidget(m_adjustOrder);
    column->addWidget(m_storeRow);

    const ZTUserInfoModel *user = this->context().userInfo;
    // Read once: the drawer and its menu icon exist only if the user was impersonating when the
    // tab was made. Without user information there is no drawer.
    m_acting = user && !user->isNotImpersonating();
    if (m_acting) {
        m_drawer = new ZTDrawerColumn(kDrawerWidth / 2, this);
        m_drawer->setObjectName(QStringLiteral("campaignDrawer"));
        tightColumn(m_drawer);
    }
    placeFrame({.actions = {m_header},
                .body = body,
                .drawer = m_drawer,
                .menuIconEnabled = m_acting,
                .showsChildren = true});
    // renderDrawer leaves the menu unmade while the drawer is closed, so it has to be made when
    // the drawer shows.
    if (m_drawer)
        whenPlaced(m_drawer, [this] { showPendingMenu(); }, {.onShow = true});

    // One model and one user for the tab's life: its parts follow their notifications in place.
    ZTCampaignModel *model = m_state->model();
    connect(model, &ZTChangeNotifier::changed, this, [this] { render(); });
    connect(m_state->busy(), &ZTChangeNotifier::changed, this, [this] { render(); });
    connect(m_state, &ZTCampaignScreenState::viewSettingsChanged, this, [this] { render(); });
    if (ZTUserInfoModel *userInfo = this->context().userInfo)
        connect(userInfo, &ZTChangeNotifier::changed, this, [this] { render(); });
    // Forced, because the remembered button row and drawer items are still at their defaults. If
    // the first facts happened to equal them, an unforced pass would skip the setup.
    render(true);
}

// The frame goes first, since its widgets use the model held by the screen state. Only then is the
// state disposed.
ZTCampaignApp::~ZTCampaignApp()
{
    ZTTracerMixin::trace(logger());
    deleteFrame();
    m_state->dispose();
}

// Returns a function and not a text, so user group and language are read anew at each call. The
// guarded pointer lets the function outlive the user model; without a user the caption is the one
// for someone who is not a manager.
std::function<QString()> ZTCampaignApp::caption(QWidget *) const
{
    QPointer<ZTUserInfoModel> user = context().userInfo;
    return [user] {
        const bool manager = user && user->isValidForUserGroups({UserGroup::manager}, false);
        return campaignCaption(manager, SharedText::current());
    };
}

// Makes the record list with the toolbar inside it. Without a files store there is nothing to
// list, so the toolbar itself fills the slot and m_list is not set here.
QWidget *ZTCampaignApp::makeList(QWidget *parent)
{
    FilesStore *files = m_childContext.stores.files;
    if (!files) {
        m_toolbar->setParent(parent);
        return m_toolbar;
    }
    ZTRecordListParams params{.parentId = 0,
                              .componentId = applicationInfo().componentId,
                              .viewType = m_state->viewType(),
                              .ready = false,
                              .toolbar = m_toolbar};
    m_list = new ZTRecordList<FilesStore, CorvaneFile>(m_childContext, std::move(params), *files,
                                                       parent);
    m_list->setObjectName(QStringLiteral("campaignList"));
    listItemTools();
    // The toolbar is needed to build the list, so it exists first and can receive the list's
    // paging only now.
    m_toolbar->setPaging(m_list->paging());
    connect(m_list, &ZTRecordListWidget::pageListed, this,
            [this](const QList<qint64> &unfiltered, const QList<qint64> &filtered,
                   const QList<qint64> &page) {
                ZTTracerMixin::trace(
                    logger(), campaignPagingLine(unfiltered.size(), filtered.size(), page.size()));
                // Keeps the ids that passed the filter, across all pages and not just the one
                // shown, as of the latest listing.
                m_filteredIds = filtered;
            });
    return m_list;
}

ZTListFilterSimpleCore *ZTCampaignApp::listFilter() const
{
    return m_header->listFilter();
}

ZTConditionalDnaLinkSelector *ZTCampaignApp::userSelector() const
{
    return m_header->userSelector();
}

ZTConditionalDnaLinkSelector *ZTCampaignApp::managerSelector() const
{
    return m_header->managerSelector();
}

ZTPenrovaMetadataFormContext ZTCampaignApp::metadataFormContext() const
{
    return campaignMetadataFormContext(facts());
}

// A fresh snapshot at each call. render takes it once per pass, so the slots of that pass agree
// with each other.
ZTCampaignFacts ZTCampaignApp::facts() const
{
    return ZTCampaignFacts::of(*m_state->model(), SharedText::current());
}

void ZTCampaignApp::render(bool force)
{
    // A part made here may notify the user at once (a branch selector acting for the stores):
    // that notification draws again after this pass, never inside it.
    if (m_rendering) {
        // Only a flag is set, so several notifications during one pass lead to a single further
        // pass, which starts with new facts.
        m_renderAgain = true;
        return;
    }
    m_rendering = true;
    do {
        m_renderAgain = false;
        // A slot that throws would leave the tab half drawn; it is logged and the rest stays.
        try {
            // The slots are drawn in this order inside one try block. If one throws, those after
            // it keep their earlier look until the next render.
            const ZTCampaignFacts f = facts();
            m_header->render(f, *m_state->model());
            renderList(f);
            renderButtons(f, force);
            renderWarnings(f);
            renderStoreRow(f);
            renderDrawer(f, force);
        } catch (const std::exception &error) {
            logger().log(Level::SEVERE,
                         QStringLiteral("drawing the campaign screen: %1").arg(error.what()));
        }
        // A repeated pass is not forced. Otherwise a forced rebuild that notifies the model each
        // time could go round without end.
        force = false;
    } while (m_renderAgain);
    m_rendering = false;
}

// Redraws the row in the order year, action buttons, archive switch, abroad switch. It returns
// early when the buttons and both flags equal what was last drawn, so ordinary notifications do
// not replace buttons under the user's pointer.
void ZTCampaignApp::renderButtons(const ZTCampaignFacts &f, bool force)
{
    const QList<ZTCampaignRowButton> buttons = campaignRowButtons(f);
    const bool year = ZTCampaignRules::yearSelector(f);
    // The archive switch says nothing without a year: hidden then.
    const bool archived = ZTCampaignRules::archivedWeeksToggle(f) && f.yearSelected;
    if (!force && buttons == m_rowButtons && year == m_rowYear && archived == m_rowArchived)
        return;
    m_rowButtons = buttons;
    m_rowYear = year;
    m_rowArchived = archived;
    QLayout *row = m_buttons->layout();
    // takeAt passes ownership of the layout item but not of its widget, so the item is deleted
    // here and the widget handled apart. The three lasting widgets are kept for reuse. The others
    // are deleted later, because this render may have been set off by a press on one of them.
    while (QLayoutItem *item = row->takeAt(0)) {
        QWidget *widget = item->widget();
        if (widget && widget != m_yearSelector && widget != m_archived && widget != m_abroad)
            widget->deleteLater();
        delete item;
    }
    if (year)
        row->addWidget(m_yearSelector);
    m_yearSelector->setVisible(year);
    QPointer<ZTCampaignApp> self(this);
    for (const ZTCampaignRowButton &b : buttons) {
        // Copied, so that the press handler does not refer to the loop's list after this method
        // has returned.
        const ZTCampaignAction action = b.action;
        auto press = [self, action] {
            if (self)
                detach(self->runAction(action, false), "a campaign action");
        };
        // The upload buttons have faces of their own; the week actions theirs.
        QWidget *button = makeCampaignUploadButton(action, b.disabled, press, m_buttons);
        // A null result means the action is not an upload, and the general action button takes its
        // place.
        if (!button)
            button =
                new ZTCampaignActionButton(m_state->model(), action, b.disabled, press, m_buttons);
        row->addWidget(button);
    }
    if (archived)
        row->addWidget(m_archived);
    m_archived->setVisible(archived);
    row->addWidget(m_abroad);
    m_abroad->setVisible(m_abroad->isShown());
    // The whole row disappears when it has nothing to show, so the body column leaves no gap for
    // it.
    m_buttons->setVisible(!buttons.isEmpty() || year || archived || m_abroad->isShown());
}

// Puts one warning on each line and hides the label when there are none.
void ZTCampaignApp::renderWarnings(const ZTCampaignFacts &f)
{
    const QStringList lines = campaignWarnings(f, SharedText::current());
    m_warnings->setText(lines.join(u'\n'));
    m_warnings->setVisible(!lines.isEmpty());
}

// Stores the new items and marks the menu as outdated instead of building it at once. A visible
// drawer is served immediately, a closed one through the show handler set in the constructor.
void ZTCampaignApp::renderDrawer(const ZTCampaignFacts &f, bool force)
{
    if (!m_drawer)
        return;
    std::vector<ZTCampaignDrawerItem> items = campaignDrawerItems(f, SharedText::current());
    if (!force && items == m_drawerItems)
        return;
    m_drawerItems = std::move(items);
    // A closed drawer makes its menu when it next shows.
    m_menuPending = true;
    if (m_drawer->isVisible())
        showPendingMenu();
}

// Brings the menu up to date before returning it, even if the drawer has never been shown.
ZTDrawerMenu *ZTCampaignApp::drawerMenu()
{
    showPendingMenu();
    return m_menu;
}

void ZTCampaignApp::showPendingMenu()
{
    // The exchange clears the mark while testing it, so each change of the items builds one menu.
    // Without a drawer the test stops early and the mark stays.
    if (!m_drawer || !std::exchange(m_menuPending, false))
        return;
    QPointer<ZTCampaignApp> self(this);
    // Makes the tap handler for one action. The true passed to runAction marks a press from the
    // drawer; the button row passes false.
    const auto tap = [self](ZTCampaignAction action) {
        return [self, action](const ZTApplicationInfo &) {
            if (self)
                detach(self->runAction(action, true), "a campaign drawer action");
        };
    };
    QList<ZTDrawerMenuItem> items;
    for (const ZTCampaignDrawerItem &item : m_drawerItems) {
        QList<ZTDrawerSubMenuItem> subItems;
        for (const ZTCampaignDrawerItem &child : item.children) {
            // render may return nothing for an entry, and such an entry is left out of the menu.
            if (auto sub = ZTDrawerSubMenuItem::render(
                    child.icon, {}, [c = child.caption] { return c; }, tap(child.action), true))
                subItems << *sub;
        }
        // Counts the sub-items that were really made, not the children given. An item with three
        // children of which none renders therefore keeps its own action, while a true group gets
        // an empty tap and leaves the actions to its sub-items.
        const bool group = !subItems.isEmpty();
        if (auto entry = ZTDrawerMenuItem::render(
                item.icon, {}, [c = item.caption] { return c; },
                group ? ZTDrawerTap([](const ZTApplicationInfo &) {}) : tap(item.action), true,
                subItems))
            items << *entry;
    }
    QWidget *window = this->window();
    // The window may not have a height yet when the menu is made; 768 stands in until there is
    // one.
    const int height = window && window->height() > 0 ? window->height() : 768;
    auto *menu = new ZTDrawerMenu({.header = makeCampaignDrawerHeader(caption(this)()),
                                   .items = items,
                                   .size = {kDrawerWidth, height},
                                   .applications = context().applications},
                                  m_drawer);
    auto *column = static_cast<QVBoxLayout *>(m_drawer->layout());
    // A later menu takes the old one's position in the column; only the first is simply added.
    if (m_menu)
        replaceLater(*column, m_menu, menu);
    else
        column->addWidget(menu);
    m_menu = menu;
}

// The scaffold's call closes a drawer or a slideout, so it is made only if the drawer is open; a
// slideout is not closed by mistake. The screen is redrawn in either case.
void ZTCampaignApp::closeDrawer()
{
    ZTTracerMixin::trace(logger(), QStringLiteral("doCloseDrawer"));
    if (scaffold() && scaffold()->isDrawerOpen())
        scaffold()->doCloseDrawerOrSlideout();
    render();
}

void ZTCampaignApp::changeEvent(QEvent *event)
{
    // Forced, because after a language change the button list can compare equal to the remembered
    // one although its captions have to be made again.
    if (event->type() == QEvent::LanguageChange)
        render(true);
    QWidget::changeEvent(event);
}

// Only opening sends the event; closing a slideout does not bring the previews back.
void ZTCampaignApp::slideoutOpened(bool open)
{
    // A child's slideout lies over the list: its previews close.
    if (open && context().bus)
        context().bus->fire(ZTHideCampaignThumbnailPreviewsEvent{});
}

} // namespace zt
