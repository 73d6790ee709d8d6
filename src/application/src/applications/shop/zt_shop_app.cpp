/*
 * Runs the shop tab: a folder tree in a drawer, a path and a search in the bar, and a paged list
 * of the chosen folder's files. ZTShopAppState holds what the parts share; the widgets pass
 * clicks, searches and selections to it, and its signals lead back to showBusy, applyListParams
 * and renderPath. The tab starts with only a spinner. The frame is built once, when the folder
 * model reports that it is no longer waiting, and a failed load gives a notice in place of the
 * list.
 */
#include "application/applications/shop/zt_shop_app.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "core/apps/zt_application_events.h"
#include "core/shop/zt_shop_app_state.h"
#include "core/stores/files_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/animations/zt_placeholders.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/folders/zt_folder_path.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_bars.h"
#include "widgets/shop/zt_shop_folders.h"

#include <QHBoxLayout>
#include <QStackedWidget>

namespace zt {

namespace {

constexpr int kShopSpinnerSize = 24;

// Gathers from the context the services the state works with, so the state does not depend on the
// whole context.
ZTShopAppServices shopServicesOf(const ZTComponentContext &context)
{
    return {.client = context.client(),
            .bus = context.bus,
            .application = context.application,
            .userInfo = context.userInfo,
            .configuration = context.customerConfiguration,
            .callbacks = context.callbacks,
            .files = context.stores.files,
            .folders = context.stores.folders,
            .definitions = context.stores.definitions,
            .uuids = context.uuids};
}

// Centres a spinner in a box of its own. A caller that needs the spinner later passes an address
// to receive it; null means it is not wanted.
QWidget *shopSpinnerBox(ZTCircularProgressIndicator **spinner, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    auto *made = new ZTCircularProgressIndicator({.size = kShopSpinnerSize, .strokeWidth = 4}, box);
    row->addWidget(made, 0, Qt::AlignCenter);
    if (spinner)
        *spinner = made;
    return box;
}

} // namespace

QWidget *ZTShopApp::create(const ZTComponentContext &context, const std::optional<QString> &key,
                           const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTShopApp(context, key, parameters, parent);
}

ZTShopApp::ZTShopApp(const ZTComponentContext &context, std::optional<QString> key,
                     std::optional<JsonMap> parameters, QWidget *parent)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
{
    trace(logger());
    // The constructor's parameter hides the method of the same name, hence this->context() here
    // and below.
    m_state = new ZTShopAppState(shopServicesOf(this->context()), applicationInfo().componentId, {},
                                 this);
    QVBoxLayout *column = tightColumn(this);
    m_treeSpinner = shopSpinnerBox(nullptr, this);
    column->addWidget(m_treeSpinner);
    // Connected before start() is called, so a tree that arrives early is not missed.
    connect(&m_state->folders(), &ZTChangeNotifier::changed, this, [this] { build(); });
    connect(m_state, &ZTShopAppState::drawerOpenRequested, this, &ZTShopApp::openDrawer);
    if (ZTEventBus *bus = this->context().bus) {
        // The handlers hold the state by guarded pointer and drop an event that comes after it has
        // gone.
        QPointer<ZTShopAppState> state(m_state);
        m_pushes = bus->listen<ZTApplicationPushEvent>(this, [state](const auto &event) {
            if (state)
                state->onPush(event);
        });
    }
    // Last step, since the work it starts may report to the connections made above.
    detach(m_state->start(), "starting the shop");
}

ZTShopApp::~ZTShopApp()
{
    trace(logger());
    // The frame goes first because its widgets read models that belong to the state, such as the
    // filtering model given to the list. Only then is the state shut down.
    deleteFrame();
    m_state->dispose();
}

std::function<QString()> ZTShopApp::caption(QWidget *) const
{
    return currentText(&ApplicationText::shopAppCaption);
}

bool ZTShopApp::showsTreeSpinner() const
{
    return !m_built;
}

// The scaffold is made once, when the tree is in or its load failed; the model's later
// notifications (the prefetched entries) change nothing the tab shows.
void ZTShopApp::build()
{
    const ZTShopFoldersModel &model = m_state->folders();
    // Notifications that come while the tree is still loading are passed over, as are those after
    // the first build.
    if (m_built || model.isNotReady())
        return;
    // Set before any widget is made, so a notification raised during the building cannot start a
    // second one.
    m_built = true;
    // Deleting the widget also takes it out of the tab's layout, which leaves the room to the
    // frame.
    delete m_treeSpinner;
    m_treeSpinner = nullptr;
    // Fills the first place among the actions without showing anything or taking space.
    auto *nothing = new QWidget(this);
    nothing->setFixedSize(0, 0);
    QPointer<ZTShopAppState> state(m_state);
    m_path = new ZTFolderPath(context(), {}, this);
    auto *search = new ZTListFilterSimple<CorvaneFile>(
        {.caching = context().stores.caching},
        [state](ZTListFilter<CorvaneFile> filter) {
            if (state)
                state->setSearch(std::move(filter));
        },
        this);
    search->watchListed(m_state->filtering());
    search->setFixedWidth(kSearchWidth);
    m_search = search;
    // One flag decides both the drawer and its menu icon, so there is no icon without a drawer. A
    // failed load and an empty tree both give false, but the empty tree still gets the normal list
    // body.
    const bool drawer = !model.isFailed() && model.isNotEmpty();
    placeFrame({.actions = {nothing, m_path, m_search},
                .body = renderBody(),
                .drawer = drawer ? renderDrawer() : nullptr,
                .menuIconEnabled = drawer,
                .showsChildren = true});
    // The three signals share one handler because the list and the path depend on the folder, the
    // busy state and the settings together.
    for (const auto aspect : {&ZTShopAppState::folderChanged, &ZTShopAppState::busyChanged,
                              &ZTShopAppState::settingsLoadedChanged}) {
        connect(m_state, aspect, this, [this] {
            showBusy();
            renderPath();
        });
    }
    // Run once by hand: the state may have changed before the connections existed.
    showBusy();
    renderPath();
}

QWidget *ZTShopApp::renderDrawer()
{
    const ZTShopFoldersModel &model = m_state->folders();
    m_drawer = new QWidget(this);
    m_drawer->setObjectName(QStringLiteral("shop-drawer"));
    m_drawer->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the white background is not inherited by the folder
    // blocks inside it.
    m_drawer->setStyleSheet(QStringLiteral("#shop-drawer { background: white; }"));
    m_drawer->setFixedWidth(model.drawerWidth());
    QPointer<ZTShopAppState> state(m_state);
    m_folders = new ZTShopFolders(
        model.blocks(),
        [state](qint64 folderId) {
            if (state)
                detach(state->navigateTo(folderId), "navigating in the shop");
        },
        m_drawer);
    tightColumn(m_drawer)->addWidget(m_folders);
    return m_drawer;
}

// Returns a stack of two pages, the content at index 0 and the spinner at index 1, which showBusy
// relies on. After a failed load it holds just the notice, and m_column stays null as the sign
// that there is nothing to switch.
QWidget *ZTShopApp::renderBody()
{
    m_body = new QStackedWidget(this);
    if (m_state->folders().isFailed()) {
        m_missing = new ZTEmptyListAnimation(
            ViewType::shop,
            [](const QWidget *, int) { return CorvaneText::current().shopFolderNotFound(); },
            m_body);
        m_body->addWidget(m_missing);
        return m_body;
    }
    m_column = new QWidget(m_body);
    // The list reads the search from the state's filtering model.
    (new ZTProvider(m_column))->provideExternal(&m_state->filtering());
    QVBoxLayout *column = tightColumn(m_column);
    // Made before the list, because the list receives it in its parameters.
    m_toolbar = renderToolbar();
    if (FilesStore *files = context().stores.files) {
        QPointer<ZTShopAppState> state(m_state);
        // The list starts as not ready and with parent 0; applyListParams gives it the real
        // folder, fields and readiness once the state has them.
        ZTRecordListParams list{
            .parentId = 0,
            .componentId = applicationInfo().componentId,
            .viewType = ViewType::shop,
            .ready = false,
            .toolbar = m_toolbar,
            .pageSize = 10,
            .thumbnailSize = kPreviewHeight,
            .sortAscending = true,
            .showContent = true,
            .actions = {{ZTRecordListAction::content,
                         {.run =
                              [state](const ZTRecordListActionArgs &args) {
                                  if (state)
                                      detach(state->openContent(args.id, args.name, args.kind),
                                             "a shop item's content");
                              }}}},
            .display = {.countLabel = [](const QWidget *, int count) {
                return CorvaneText::current().itemCount(count);
            }}};
        m_list =
            new ZTRecordList<FilesStore, CorvaneFile>(context(), std::move(list), *files, m_column);
        // Keeps the selection in the state, from where applyListParams hands it back when the list
        // gets new parameters.
        connect(m_list, &ZTRecordListWidget::selectionReported, this,
                [state](const QList<qint64> &ids) {
                    if (state)
                        state->setSelectedRecordIds(ids);
                });
        column->addWidget(m_list, 1);
    } else {
        // Without a files store there is no list to take the toolbar, so it goes straight into the
        // column.
        column->addWidget(m_toolbar);
        column->addStretch(1);
    }
    m_body->addWidget(m_column);
    // Has to be added second, since showBusy selects the spinner by index 1.
    m_body->addWidget(shopSpinnerBox(&m_spinner, m_body));
    return m_body;
}

QWidget *ZTShopApp::renderToolbar()
{
    auto *toolbar = new QWidget(this);
    tightColumn(toolbar);
    // The page size is stored under a name from the state.
    m_pageSize = new ZTDataPagerLimitSelect({.id = m_state->cookieSettingsName(),
                                             .tooltip = currentText(&ApplicationText::shopPageSize),
                                             .application = context().application});
    m_pager = new ZTDataPager();
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    toolbar->layout()->addWidget(
        new ZTApplicationSubToolbar({.children = {m_pageSize, spacer, m_pager}}, toolbar));
    // Hidden until the settings are loaded; showBusy then reveals it.
    toolbar->setVisible(false);
    return toolbar;
}

void ZTShopApp::showBusy()
{
    if (!m_column)
        return;
    // The page is switched before visibility is set, because a stack shows the page it turns to.
    // When the state is idle and has no body to show, page 0 is current but its column is hidden,
    // so the area stays blank.
    m_body->setCurrentIndex(m_state->isBusy() ? 1 : 0);
    m_column->setVisible(m_state->showsBody() || m_state->isBusy());
    m_toolbar->setVisible(m_state->settingsLoaded());
    applyListParams();
}

void ZTShopApp::applyListParams()
{
    // Changes met while busy are not lost: the signal for the end of the busy state calls this
    // again, and the comparison below finds them.
    if (!m_list || m_state->isBusy())
        return;
    const std::optional<qint64> parentId = m_state->selectedFolderId().value_or(0);
    const bool ready = m_state->settingsLoaded();
    const ZTRecordListParams &shown = m_list->params();
    // Stops repeated signals from resetting the list. Going from ready false to true passes on,
    // while a second signal with the same folder, readiness and fields ends here. Hidden fields
    // and the selection are not compared, so a change in those alone sends nothing.
    if (shown.parentId == parentId && shown.ready == ready && shown.fields == m_state->fields())
        return;
    // Starts from a copy of what the list has, so the toolbar, the actions and the page size are
    // kept.
    ZTRecordListParams params = shown;
    params.parentId = parentId;
    params.ready = ready;
    params.fields = m_state->fields();
    if (const MetadataDefinitionsStore *definitions = context().stores.definitions)
        params.hiddenFields = definitions->findExcludedViewerFieldsForViewType(
            registryMetadataComponents(), ViewType::shop);
    params.defaultSelection = m_state->selectedRecordIds();
    m_list->setParams(std::move(params));
}

void ZTShopApp::renderPath()
{
    // The path exists only after build().
    if (!m_path)
        return;
    QPointer<ZTShopAppState> state(m_state);
    // With no folder selected the path is given 0, the same fallback the list uses for its parent.
    m_path->setSettings({.folderId = m_state->selectedFolderId().value_or(0),
                         .onClick =
                             [state](const CorvaneFolder &folder) {
                                 if (state)
                                     state->folderPathClicked(folder.id);
                             },
                         .clickable = true});
}

void ZTShopApp::openDrawer()
{
    ZTApplicationScaffold *frame = scaffold();
    // A request is dropped, not kept for later, when the frame is not yet built, when the tree
    // failed or was empty and so has no drawer, or when the drawer is already open.
    if (frame && m_drawer && !frame->isDrawerOpen())
        frame->openDrawer();
}

} // namespace zt
