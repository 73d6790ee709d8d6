/*
 * Shows the web shop's orders as a paged table with two flag boxes, a search and an edit button,
 * and passes what the user does to a ZTShopOrdersState. Control runs in a circle: a box or a
 * selected row calls the state, the state signals, and the matching render method reads the state
 * again and redraws its part. The search goes straight into the filtering model that the state
 * owns. The state therefore has to exist before the frame is built and to outlive it, which the
 * constructor and the destructor ensure by their order.
 */
#include "application/applications/shop/zt_shop_orders_app.h"

#include "application/l10n/application_text.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/metadata/metadata_parameters.h"
#include "core/shop/zt_shop_order_records.h"
#include "core/stores/shop_carts_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/lists/zt_record_list.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_bars.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_shop_orders_app {

constexpr int kOrdersDrawerHeader = 64;

ZTShopOrdersServices ordersServicesOf(const ZTComponentContext &context)
{
    // The carts entry can be null; renderBody allows for a context without that store.
    return {.client = context.client(),
            .bus = context.bus,
            .userInfo = context.userInfo,
            .application = context.application,
            .carts = context.stores.shopCarts,
            .uuids = context.uuids,
            .factory = context.components};
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Qt's default is to guess the format, so a text that looks like HTML would be drawn as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace zt_shop_orders_app

using namespace zt_shop_orders_app;

QWidget *ZTShopOrdersApp::create(const ZTComponentContext &context,
                                 const std::optional<QString> &key,
                                 const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTShopOrdersApp(context, key, parameters, parent);
}

ZTShopOrdersApp::ZTShopOrdersApp(const ZTComponentContext &context, std::optional<QString> key,
                                 std::optional<JsonMap> parameters, QWidget *parent)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
{
    trace(logger());
    m_state = new ZTShopOrdersState(applicationInfo(), ordersServicesOf(context), *this, this);
    // Started first: it names the settings the page size is kept under.
    detach(m_state->start(), "starting the shop orders");

    auto *nothing = new QWidget(this);
    nothing->setFixedWidth(0);
    // The callbacks hold the state weakly: a QPointer turns null once its object is deleted, so a
    // late call does nothing.
    QPointer<ZTShopOrdersState> state(m_state);
    m_refresh = new ZTRefreshButton({.onPressed = [state] {
        if (state)
            detach(state->refresh(), "refreshing the shop orders");
    }});
    m_boxes = new QWidget(this);
    m_boxRow = new QHBoxLayout(m_boxes);
    m_boxRow->setContentsMargins(0, 0, 0, 0);
    auto *search = new ZTListFilterSimple<CorvaneShopCart>(
        {.caching = context.stores.caching},
        [state](ZTListFilter<CorvaneShopCart> filter) {
            if (state)
                state->filtering().setListFilterImpl2(std::move(filter));
        },
        this);
    search->setFixedWidth(kSearchWidth);
    m_search = search;

    m_drawer = new ZTDrawerColumn(kDrawerWidth / 2, this);
    tightColumn(m_drawer);
    m_fabs = new QWidget(this);
    auto *fabRow = new QHBoxLayout(m_fabs);
    fabRow->setContentsMargins(0, 0, 0, 0);
    QPointer<ZTShopOrdersApp> self(this);
    m_editFab = new ZTEditFab({.onPressed =
                                   [self] {
                                       if (self)
                                           self->onEditClick();
                                   }},
                              m_fabs);
    fabRow->addWidget(m_editFab);

    // renderBody runs inside this call, so the state and its settings name must already be in
    // place. The box row and the drawer are still empty at this point and are filled by the render
    // calls that follow.
    placeFrame({.actions = {nothing, m_refresh, m_boxes, m_search},
                .body = renderBody(),
                .drawer = m_drawer,
                .floatingButton = m_fabs,
                .menuIconEnabled = true,
                .showsChildren = true});
    // The signals connected below report later changes only, so the first picture is drawn by
    // hand.
    renderBoxes();
    renderDrawer();
    renderFab();
    connect(m_state, &ZTShopOrdersState::flagsChanged, this, [this] { renderBoxes(); });
    // The selection decides both the drawer's edit item and the button's count, so the two are
    // redrawn together.
    connect(m_state, &ZTShopOrdersState::selectionChanged, this, [this] {
        renderDrawer();
        renderFab();
    });
    connect(m_state, &ZTShopOrdersState::slideoutOpenChanged, this, [this] { renderFab(); });
    connect(m_state, &ZTShopOrdersState::settingsLoadedChanged, this, [this] {
        // There is no list when renderBody found no carts store.
        if (!m_list)
            return;
        // The parameters are copied, changed in one field and set again, which keeps the toolbar,
        // the fields and the callbacks as renderBody gave them.
        ZTRecordListParams params = m_list->params();
        params.ready = m_state->settingsLoaded();
        m_list->setParams(std::move(params));
    });
}

ZTShopOrdersApp::~ZTShopOrdersApp()
{
    trace(logger());
    // The frame goes first, because its widgets read a filtering model that lives inside the
    // state. The state is a child of this widget, so it still exists for dispose() and is deleted
    // only afterwards, by QObject.
    deleteFrame();
    m_state->dispose();
}

std::function<QString()> ZTShopOrdersApp::caption(QWidget *) const
{
    // A function rather than a string: the language is looked up at each call, so a caption asked
    // for after a switch comes in the new language.
    return [] { return CorvaneText::current().webshopOrder(2); };
}

QWidget *ZTShopOrdersApp::renderBody()
{
    auto *column = new QWidget(this);
    // The list reads the flag filter and the search from the state's filtering model.
    (new ZTProvider(column))->provideExternal(&m_state->filtering());
    QVBoxLayout *layout = tightColumn(column);
    QWidget *toolbar = renderToolbar();
    // Without a store there is nothing to list. The page then shows only the toolbar, held at the
    // top by the stretch, and m_list stays unset.
    ShopCartsStore *carts = context().stores.shopCarts;
    if (!carts) {
        layout->addWidget(toolbar);
        layout->addStretch(1);
        return column;
    }
    QPointer<ZTShopOrdersState> state(m_state);
    // The list may be made before the settings are loaded. It then starts with ready false, and
    // the settingsLoadedChanged handler in the constructor passes on the new value.
    ZTRecordListParams params{.componentId = applicationInfo().componentId,
                              .viewType = ViewType::table,
                              .ready = m_state->settingsLoaded(),
                              .toolbar = toolbar,
                              .showInactive = true,
                              .fields = ZTShopOrderRecords::listFields(),
                              .fakeMetadataDefinitions = ZTShopOrderRecords::listDefinitions(),
                              .sortAscending = false,
                              .showInfo = true,
                              .actions = {{ZTRecordListAction::info,
                                           {.run =
                                                [state](const ZTRecordListActionArgs &args) {
                                                    if (state)
                                                        state->itemInfo(args.id);
                                                }}}},
                              .display = {.countLabel = [](const QWidget *, int n) {
                                  return CorvaneText::current().shopOrderCount(n);
                              }}};
    m_list = new ZTRecordList<ShopCartsStore, CorvaneShopCart>(context(), std::move(params), *carts,
                                                               column);
    m_list->setObjectName(u"shop-orders-list"_s);
    // The ids go to the state and not to the drawer or the button, which follow through
    // selectionChanged.
    connect(m_list, &ZTRecordListWidget::selectionReported, this,
            [state](const QList<qint64> &ids) {
                if (state)
                    state->setSelection(ids);
            });
    layout->addWidget(m_list, 1);
    return column;
}

QWidget *ZTShopOrdersApp::renderToolbar()
{
    auto *toolbar = new QWidget(this);
    // Installs the layout that toolbar->layout() returns further down; without it that call would
    // give null.
    tightColumn(toolbar);
    auto *pageSize =
        new ZTDataPagerLimitSelect({.id = m_state->settingsName(),
                                    .tooltip = currentText(&ApplicationText::shopPageSize),
                                    .application = context().application});
    auto *pager = new ZTDataPager();
    // Takes up the spare width, so that the page size select and the pager sit at opposite ends of
    // the bar.
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    toolbar->layout()->addWidget(
        new ZTApplicationSubToolbar({.children = {pageSize, spacer, pager}}, toolbar));
    return toolbar;
}

// The two boxes are made anew with each value: each is an editor over a holder of the flags.
void ZTShopOrdersApp::renderBoxes()
{
    // std::exchange empties the list before the new parts are added. The old widgets are hidden at
    // once but deleted later, since this can run inside the value callback of one of these very
    // editors: ticking a box calls the setter, and flagsChanged leads back here. Once hidden they
    // take no room in the row.
    for (const QPointer<QWidget> &part : std::exchange(m_boxParts, {}))
        if (part) {
            part->hide();
            part->deleteLater();
        }
    // Builds one caption and editor pair. The member pointer lets the same code serve both flags:
    // the call with "finalized" makes an editor of that name which reports to setFinalized, the
    // call with "processed" one which reports to setProcessed.
    const auto box = [this](const QString &name, const QString &label, bool value,
                            void (ZTShopOrdersState::*set)(bool)) {
        // A temporary record that only feeds the editor. Both flags are copied in from the state,
        // and the definition's name tells which of them this box is about. Changes come back
        // through the callback, not through this record.
        auto holder = std::make_shared<CorvaneShopCart>(CorvaneShopCart::empty());
        holder->finalized = m_state->finalized();
        holder->processed = m_state->processed();
        CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
        definition.name = name;
        definition.inputType = u"CheckBox"_s;
        definition.valueType = u"bool"_s;
        JsonBlob settings;
        settings.setField(u"emptyAllowed"_s, JsonValue(true));
        settings.setField(u"defaultValue"_s, JsonValue(value));
        definition.settings = std::move(settings);
        QPointer<ZTShopOrdersState> state(m_state);
        JsonMap parameters;
        parameters.set(u"id"_s, name);
        parameters.set(u"key"_s, name);
        parameters.set(u"entity"_s, MetadataEditorParameters::entityValue(holder));
        parameters.set(u"metadataDefinitionId"_s,
                       MetadataViewerParameters::definitionValue(definition));
        parameters.set(u"valueChangedCallback"_s,
                       MetadataEditorParameters::callbackValue(
                           [state, set](IMetadataEditorComponent &, IMetadataEditorState &editor) {
                               const FieldValue given = editor.getValue();
                               // Anything but a bool counts as unticked: get_if then gives null
                               // and the setter receives false.
                               const bool *checked = std::get_if<bool>(&given);
                               if (state)
                                   (state.data()->*set)(checked && *checked);
                           }));
        MetadataEditorParameters given = MetadataEditorParameters::fromMap(parameters);
        // The context is not among the map's entries, so it is added once the parameters have been
        // read from the map.
        given.setContext(context());
        auto *editor = new ZTMetadataEditorCheckBox(name, std::move(given));
        editor->setObjectName(u"shop-orders-"_s + name);
        QLabel *caption = plainLabel(label + u": "_s, m_boxes);
        m_boxRow->addWidget(caption);
        // The editor is made without a parent and belongs to m_boxes from here on, so it goes with
        // the row if it is not replaced earlier.
        editor->setParent(m_boxes);
        m_boxRow->addWidget(editor);
        m_boxParts << caption << editor;
        return editor;
    };
    // The texts are read afresh on each run, which is why calling this method again is enough to
    // change the boxes' language.
    const ApplicationText &texts = ApplicationText::current();
    m_finalizedBox = box(u"finalized"_s, texts.shopOrdersFinalized(), m_state->finalized(),
                         &ZTShopOrdersState::setFinalized);
    m_processedBox = box(u"processed"_s, texts.shopOrdersProcessed(), m_state->processed(),
                         &ZTShopOrdersState::setProcessed);
}

void ZTShopOrdersApp::renderDrawer()
{
    QWidget *window = this->window();
    // A window that has no height yet, as can happen during construction, gets a menu 768 high.
    const int height = window && window->height() > 0 ? window->height() : 768;
    QList<ZTDrawerMenuItem> items;
    QPointer<ZTShopOrdersApp> self(this);
    // With nothing selected the item list stays empty. With a selection, render() may still return
    // no item, and then none is added.
    if (!m_state->selectedRecordIds().isEmpty()) {
        if (std::optional<ZTDrawerMenuItem> item = ZTDrawerMenuItem::render(
                ZTControlIcons::edit, {}, currentText(&ApplicationText::drawerEdit),
                [self](const ZTApplicationInfo &) {
                    if (self)
                        self->onEditClick();
                },
                true))
            items << *item;
    }
    auto *header = plainLabel(caption(this)(), nullptr);
    header->setAlignment(Qt::AlignCenter);
    header->setFixedHeight(kOrdersDrawerHeader);
    auto *menu = new ZTDrawerMenu({.header = header,
                                   .items = items,
                                   .size = {kDrawerWidth, height},
                                   .applications = context().applications},
                                  m_drawer);
    menu->setObjectName(u"shop-orders-drawer"_s);
    // The old menu may be the one whose edit item is being handled right now, so it is hidden here
    // and deleted only when control is back in the event loop.
    if (m_menu) {
        m_menu->hide();
        m_menu->deleteLater();
    }
    m_drawer->layout()->addWidget(menu);
    m_menu = menu;
}

void ZTShopOrdersApp::renderFab()
{
    // The count and the mode are set before isShown() is read, so that its answer fits the current
    // selection. An open slideout overrides that answer: with one row selected and a slideout
    // open, both the button and the row holding it are hidden.
    m_editFab->setCount(int(m_state->selectedRecordIds().size()));
    m_editFab->setMultipleSelect(false);
    const bool shown = !m_state->slideoutOpen() && m_editFab->isShown();
    m_editFab->setVisible(shown);
    m_fabs->setVisible(shown);
}

void ZTShopOrdersApp::onEditClick()
{
    trace(logger());
    // The drawer item and the button both lead here, so a drawer that is still open is closed
    // before editing starts. There may be no scaffold, hence the first test.
    if (scaffold() && scaffold()->isDrawerOpen())
        scaffold()->doCloseDrawerOrSlideout();
    detach(m_state->edit(), "editing a shop order");
}

void ZTShopOrdersApp::launchChild(ZTApplicationInfo info)
{
    // Without a bus nothing is launched, and the caller gets no sign of it.
    ZTEventBus *bus = context().bus;
    if (!bus)
        return;
    // The service ends itself when its exchange is over.
    (new ZTApplicationLauncherService(std::move(info), applicationInfo().componentId, *bus))
        ->doLaunch();
}

bool ZTShopOrdersApp::isShown() const
{
    return isVisible();
}

void ZTShopOrdersApp::slideoutOpened(bool open)
{
    // Only recorded here; the button follows through the slideoutOpenChanged handler.
    m_state->setSlideoutOpen(open);
}

void ZTShopOrdersApp::changeEvent(QEvent *event)
{
    // The boxes and the drawer header hold finished strings, so a language change has to rebuild
    // them. The test of m_state keeps an event from rendering when there is no state to read.
    if (event->type() == QEvent::LanguageChange && m_state) {
        renderBoxes();
        renderDrawer();
    }
    QWidget::changeEvent(event);
}

} // namespace zt
