/*
 * Hosts the tabbed applications and serves the launch protocol on the event bus. Handlers change
 * the applications store and fire the follow-up events; the store's change signal then leads to a
 * deferred redraw(), which hands the tabs and the active index to ZTTabbedPages. A tab change in
 * the pages comes back through ON_TabIndexChanged(), which activates the tab in the store and
 * announces it. m_shownId holds the id last drawn or announced, and decides whether activate and
 * deactivate events are due.
 */
#include "widgets/tabs/zt_tabbed_application_container.h"

#include "pkg_core/zt_detach.h"
#include "pkg_state_management/zt_placement.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "widgets/tabs/zt_dialog_component.h"
#include "widgets/tabs/zt_tab_components.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_applications_store.h"

#include "pkg_core/not_implemented_exception.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <source_location>

namespace zt {

namespace {

// The default argument is evaluated at the call site, so the name returned is that of the calling
// function.
QString callerName(std::source_location loc = std::source_location::current())
{
    return ZTTracerMixin::qualifiedName(loc.function_name());
}

} // namespace

ZTTabbedApplicationContainer::ZTTabbedApplicationContainer(const ZTComponentContext &context,
                                                           Params params, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_params(std::move(params))
    , m_pages(new ZTTabbedPages({}, this))
    , m_closeBox(new QWidget(this))
{
    // It fills the desktop's body: the desktop centres a component that does not expand.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Pages and close box stay hidden until redraw() finds tabs in the store.
    m_pages->hide();
    m_closeButton = new ZTRotatingIconButton({.onPressed = [this] { ON_Close(); },
                                              .icon = ZTControlIcons::close,
                                              .color = QColor::fromRgba(kCloseColor)});
    auto *column = tightColumn(m_closeBox);
    column->addWidget(
        new ZTTooltip(m_params.closeTooltip ? m_params.closeTooltip : fixedText(QString()),
                      m_closeButton),
        0, Qt::AlignCenter);
    m_closeBox->setFixedHeight(kCloseBoxHeight);
    m_closeBox->hide();
    if (parent)
        establish();
    whenPlaced(this, [this] { establish(); });
}

ZTTabbedApplicationContainer::~ZTTabbedApplicationContainer()
{
    release();
}

// Can run more than once, from the constructor and through whenPlaced(), so each source is
// compared with the one held and rewired only if it differs. The scaffold is looked up from this
// widget upwards, so the result depends on where the widget sits.
void ZTTabbedApplicationContainer::establish()
{
    ZTApplicationsStore *store = m_context.applications;
    ZTEventBus *bus = m_context.bus;
    ZTScaffoldModel *scaffold = ZTScaffoldModel::above(this);
    if (store != m_store) {
        disconnect(m_storeChanged);
        // The components go before the new store is taken up, since they work on the store they
        // were made with.
        m_components.reset();
        m_store = store;
        if (store) {
            // Made before this follows the store: a change has its screens when this hears of
            // it.
            m_components = std::make_unique<ZTTabComponents>(m_context, *store, this);
            m_storeChanged = connect(store, &ZTChangeNotifier::changed, this,
                                     &ZTTabbedApplicationContainer::ON_ApplicationsStoreChanged);
        }
    }
    if (scaffold != m_scaffold) {
        disconnect(m_scaffoldChanged);
        m_scaffold = scaffold;
        if (scaffold)
            m_scaffoldChanged = connect(scaffold, &ZTChangeNotifier::changed, this,
                                        &ZTTabbedApplicationContainer::scheduleRedraw);
    }
    // Compared first, so that a repeated call does not register the same handlers again.
    if (bus && bus != m_bus) {
        m_bus = bus;
        using C = ZTTabbedApplicationContainer;
        EventBusExtension::registerHandler(*bus, this, &C::EB_ApplicationStart);
        EventBusExtension::registerHandler(*bus, this, &C::EB_ApplicationStarted);
        EventBusExtension::registerHandler(*bus, this, &C::EB_ApplicationCaptionRequest);
        EventBusExtension::registerHandler(*bus, this, &C::EB_ApplicationPayload);
        EventBusExtension::registerHandler(*bus, this, &C::EB_ApplicationPush);
        EventBusExtension::registerHandler(*bus, this, &C::EB_ApplicationStop);
        EventBusExtension::registerHandler(*bus, this, &C::EB_ApplicationInfoRequest);
    }
    if (m_store)
        redraw();
}

void ZTTabbedApplicationContainer::release()
{
    disconnect(m_storeChanged);
    disconnect(m_scaffoldChanged);
    using C = ZTTabbedApplicationContainer;
    EventBusExtension::unregisterHandler(this, &C::EB_ApplicationStart);
    EventBusExtension::unregisterHandler(this, &C::EB_ApplicationStarted);
    EventBusExtension::unregisterHandler(this, &C::EB_ApplicationCaptionRequest);
    EventBusExtension::unregisterHandler(this, &C::EB_ApplicationPayload);
    EventBusExtension::unregisterHandler(this, &C::EB_ApplicationPush);
    EventBusExtension::unregisterHandler(this, &C::EB_ApplicationStop);
    EventBusExtension::unregisterHandler(this, &C::EB_ApplicationInfoRequest);
}

// ---- drawing --------------------------------------------------------------------------------

bool ZTTabbedApplicationContainer::showsCloseButton(bool hasTabs, bool activeHasSlideout,
                                                    bool showTabs, bool fixedDrawer)
{
    // One open tab without a slideout, with tabs shown and no fixed drawer, gives true. Opening a
    // slideout in that tab turns it false.
    return hasTabs && !activeHasSlideout && showTabs && !fixedDrawer;
}

// The box keeps kCloseRight from the right edge: with a width of 1000 and a box 40 wide, its left
// is 960 - kCloseRight. A single tab puts it at the top, two or more put it one strip height down.
// No tabs also gives the lower place, but redraw() hides the box then.
QRect ZTTabbedApplicationContainer::closeButtonPlace(int width, int tabCount, QSize box)
{
    const int top = tabCount == 1 ? 0 : ZTTabStrip::kHeight;
    return {width - kCloseRight - box.width(), top, box.width(), kCloseBoxHeight};
}

void ZTTabbedApplicationContainer::scheduleRedraw()
{
    // Several store or scaffold changes in a row share one redraw, because the flag stays set
    // until the timer fires.
    if (m_redrawPending)
        return;
    m_redrawPending = true;
    // On the turn after the microtasks queued by now (the activate and started events of a
    // start, the events of a tab change): the timer is set from a microtask behind them, and
    // it goes with the container.
    QPointer<ZTTabbedApplicationContainer> self(this);
    scheduleMicrotask([self] {
        if (!self)
            return;
        // The container is the timer's context object, so Qt drops the call if the container is
        // destroyed first. That is why self is used unchecked inside.
        QTimer::singleShot(0, self.data(), [self] {
            // Cleared before drawing, so a change raised during redraw() can schedule another.
            self->m_redrawPending = false;
            self->redraw();
        });
    });
}

void ZTTabbedApplicationContainer::redraw()
{
    if (!m_store)
        return;
    // Without a scaffold above, tabs are shown and the drawer counts as not fixed.
    const bool showTabs = m_scaffold ? m_scaffold->showTabs() : true;
    const bool fixedDrawer = m_scaffold ? m_scaffold->fixedDrawer() : false;
    const bool hasTabs = m_store->hasItems();
    QList<std::shared_ptr<ZTTabPage>> pages;
    for (const ZTTabbedApplicationPtr &tab : m_store->tabs())
        pages.append(tab);
    QPointer<ZTTabbedApplicationContainer> self(this);
    m_pages->setParams({.showTabs = showTabs,
                        .pages = pages,
                        .initialIndex = m_store->activeIndex(),
                        .onChanged =
                            [self](int index) {
                                if (self)
                                    self->ON_TabIndexChanged(index);
                            },
                        .context = &m_context});
    // Checked again in case handing over the pages ended this container or took its store away.
    if (!self || !m_store)
        return;
    m_pages->setVisible(hasTabs);
    m_closeBox->setVisible(
        showsCloseButton(hasTabs, m_store->activeHasSlideout(), showTabs, fixedDrawer));
    placeCloseButton();
    // Set only after setParams(): a tab change reported during that call must still find the id
    // shown before. With no active tab it becomes empty, and the next tab change then sends no
    // deactivate event.
    m_shownId = m_store->activeId().value_or(QString());
}

// Pages and close box are in no layout of the container, so they are placed by hand on each redraw
// and resize. The pages cover the whole area, hence the raise() that keeps the button on top.
void ZTTabbedApplicationContainer::placeCloseButton()
{
    m_pages->setGeometry(rect());
    const int count = m_store ? static_cast<int>(m_store->tabs().size()) : 0;
    m_closeBox->setGeometry(closeButtonPlace(width(), count, m_closeBox->sizeHint()));
    m_closeBox->raise();
}

void ZTTabbedApplicationContainer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCloseButton();
}

void ZTTabbedApplicationContainer::ON_ApplicationsStoreChanged()
{
    // The level is tested first, so the tabs are not turned into text when nobody logs it.
    if (logger().isLoggable(Level::FINE)) {
        for (const ZTTabbedApplicationPtr &tab : m_store->tabs())
            logger().log(Level::FINE, tab->toString());
    }
    scheduleRedraw();
}

// ---- the user's actions ---------------------------------------------------------------------

void ZTTabbedApplicationContainer::ON_Close()
{
    trace(logger());
    if (!m_bus || !m_store)
        return;
    // The tab is not closed here. The stop event comes back to EB_ApplicationStop(), so a click
    // takes the same path as a stop fired elsewhere.
    if (const auto active = m_store->activeId(); active && !active->isEmpty())
        m_bus->fire(ZTApplicationStopEvent{*active});
}

void ZTTabbedApplicationContainer::ON_TabIndexChanged(int index)
{
    trace(logger(), QString::number(index));
    // Redraws are deferred, so the pages can still show an older list than the store holds. The
    // index is therefore checked against the store's current tabs.
    if (!m_store || index < 0 || index >= m_store->tabs().size())
        return;
    const QString left = m_shownId;
    m_store->activateIndex(index);
    const QString shown = m_store->activeId().value_or(QString());
    if (shown.isEmpty())
        return;
    // The store may have made this tab active itself (a push, a matching start): then the tab
    // left is the one shown before, and each side hears of it once.
    if (shown != left) {
        // With "a" shown and the user picking "b", the deactivate event for "a" is queued first
        // and the activate event for "b" second.
        if (!left.isEmpty())
            doDeactivateApp(left);
        doActivateApp(shown);
    }
    // Fired directly, so it goes out ahead of the activate and deactivate events, which wait for
    // their microtasks.
    doNotifyTabChanged();
}

// An id the store does not know changes nothing, m_shownId included.
void ZTTabbedApplicationContainer::doActivateApp(const QString &id)
{
    auto tab = m_store ? m_store->fetch(id) : nullptr;
    if (!tab)
        return;
    m_shownId = id;
    QPointer<ZTEventBus> bus = m_bus;
    QPointer<ZTTabbedApplicationContainer> self(this);
    // The microtask shares ownership of the tab, so its info is still there if the store has
    // dropped the tab by then.
    scheduleMicrotask([self, bus, tab] {
        if (self && bus)
            bus->fire(ZTApplicationActivateEvent{tab->info});
    });
}

// Leaves m_shownId alone; doActivateApp() moves it on to the next tab.
void ZTTabbedApplicationContainer::doDeactivateApp(const QString &id)
{
    auto tab = m_store ? m_store->fetch(id) : nullptr;
    if (!tab)
        return;
    QPointer<ZTEventBus> bus = m_bus;
    QPointer<ZTTabbedApplicationContainer> self(this);
    scheduleMicrotask([self, bus, tab] {
        if (self && bus)
            bus->fire(ZTApplicationDeactivateEvent{tab->info});
    });
}

void ZTTabbedApplicationContainer::doNotifyTabChanged()
{
    trace(logger());
    if (m_bus)
        m_bus->fire(ZTApplicationTabChangedEvent{});
}

// ---- the launch protocol --------------------------------------------------------------------

void ZTTabbedApplicationContainer::EB_ApplicationStart(const ZTApplicationStartEvent &event)
{
    // Three kinds of start are tested in this order: an info with a parentId becomes the child of
    // an open tab, a modal one becomes a dialog, and the rest become tabs. An info with both set
    // is therefore treated as a child.
    trace(logger(), event.info.toString());
    if (!m_store || !m_bus)
        return;
    const ZTApplicationInfo &info = event.info;
    // Guarded pointers for the microtasks below, which may run after the container or the bus is
    // gone.
    QPointer<ZTTabbedApplicationContainer> self(this);
    QPointer<ZTEventBus> bus = m_bus;
    const QString applicationId = event.applicationId;

    if (info.parentId) {
        finest(logger(), QStringLiteral("drawer"));
        const ZTTabbedApplicationPtr tab = m_store->findForChild(info);
        if (!tab) {
            warning(logger(), QStringLiteral("not found"));
            return;
        }
        // The slideout it replaces hears that it stopped before the new one starts, so that
        // whoever owns it releases what it holds.
        if (auto replaced = m_store->attachChild(tab, info))
            m_bus->fire(ZTApplicationStoppedEvent{*replaced});
        // Looked up by the event's application id, not taken from the tab found above. If the
        // store has no such id, the child stays attached but no started event follows.
        if (auto parent = m_store->fetch(applicationId)) {
            scheduleMicrotask([self, bus, applicationId, parent] {
                if (self && bus)
                    bus->fire(ZTApplicationStartedEvent{applicationId, parent->info});
            });
        }
        return;
    }

    if (info.modal) {
        finest(logger(), QStringLiteral("dialog"));
        // A dialog is not added to the store, so ZTTabComponents does not build it. An
        // unregistered tag gets the not-found event here, without a placeholder.
        const IWidgetFactory *factory = m_context.components;
        if (!factory || !factory->isRegistered(info.componentTag)) {
            m_bus->fire(ZTApplicationNotFoundEvent{applicationNotFoundMessage(info.componentTag),
                                                   callerName()});
            return;
        }
        QPointer<QWidget> component =
            factory->create(info.componentTag, m_context, info.componentId, info.toMap(), this);
        if (!component)
            return;
        // A wrong type is only logged at this point. openDialogComponent() makes the same two
        // casts and deletes the component.
        if (!qobject_cast<ZTDialog *>(component.data()) ||
            !dynamic_cast<ZTDialogComponent *>(component.data()))
            warning(logger(), QStringLiteral("not a dialog: ") + info.componentTag);
        // The handler returns without waiting for the dialog's answer.
        detach(openDialogComponent(QPointer<QWidget>(this), component), "container dialog");
        return;
    }

    // Another container over the same store may have landed it already.
    if (event.startPage && m_store->hasItems() && !m_store->fetch(applicationId)) {
        // The tab the user opened meanwhile keeps the front.
        finest(logger(), QStringLiteral("start page declined"));
        // A start page "home" arriving while only "orders" is open ends here. If "home" is already
        // in the store, the start goes on to add() below.
        m_bus->fire(ZTApplicationStartDeclinedEvent{applicationId});
        return;
    }
    finest(logger(), QStringLiteral("tab"));
    m_store->add(std::make_shared<ZTTabbedApplication>(applicationId, info));
    // The events carry the tab the store holds under this id, which need not be the object just
    // made. If there is none, nothing is announced.
    const ZTTabbedApplicationPtr tab = m_store->fetch(applicationId);
    if (!tab)
        return;
    // Recorded now, so that when the pages report this tab as changed, ON_TabIndexChanged() does
    // not activate it a second time.
    m_shownId = applicationId;
    scheduleMicrotask([self, bus, applicationId, tab] {
        if (!self || !bus)
            return;
        bus->fire(ZTApplicationActivateEvent{tab->info});
        // Queued only once the activate event has been fired, so microtasks that its handlers
        // queue in the meantime come before the started event.
        scheduleMicrotask([self, bus, applicationId, tab] {
            if (self && bus)
                bus->fire(ZTApplicationStartedEvent{applicationId, tab->info});
        });
    });
}

void ZTTabbedApplicationContainer::EB_ApplicationStop(const ZTApplicationStopEvent &event)
{
    trace(logger(), event.componentId);
    if (!m_store || !m_bus)
        return;
    // Only what the id names closes: a late stop from a replaced slideout must not close the
    // active tab's newer one.
    if (auto stopped = m_store->stop(event.componentId))
        m_bus->fire(ZTApplicationStoppedEvent{*stopped});
    else
        info(logger(), QStringLiteral("no tab or slideout to stop: ") + event.componentId);
}

// Hears the started events this container fires itself as well as those of others on the bus, and
// follows each with a count event.
void ZTTabbedApplicationContainer::EB_ApplicationStarted(const ZTApplicationStartedEvent &)
{
    trace(logger());
    if (m_bus)
        m_bus->fire(ZTApplicationCountEvent{});
}

void ZTTabbedApplicationContainer::EB_ApplicationInfoRequest(
    const ZTApplicationInfoRequestEvent &event)
{
    trace(logger(), event.applicationId);
    if (!m_store || !m_bus)
        return;
    // A given info is matched against the open tabs; without one the active tab is meant. The
    // response is fired even when nothing was found, with an empty result, so the asker still gets
    // an answer.
    std::optional<ZTApplicationInfo> found;
    if (event.info) {
        if (auto tab = m_store->findByMatch(*event.info))
            found = tab->info;
    } else if (const auto active = m_store->activeId()) {
        if (auto tab = m_store->fetch(*active))
            found = tab->info;
    }
    m_bus->fire(ZTApplicationInfoResponseEvent{event.applicationId, event.info, found});
}

// Only the store is told. A change it signals reaches the pages through the deferred redraw, and
// an activate event follows if they report the new tab.
void ZTTabbedApplicationContainer::EB_ApplicationPush(const ZTApplicationPushEvent &event)
{
    trace(logger(), event.componentId);
    if (m_store)
        m_store->activate(event.componentId);
}

// Answers the request that ZTApplicationCaption fires, repeating the component id so that the
// right caption picks the response up.
void ZTTabbedApplicationContainer::EB_ApplicationCaptionRequest(
    const ZTApplicationCaptionRequestEvent &event)
{
    trace(logger(), event.componentId);
    if (!m_store || !m_bus)
        return;
    const ZTTabbedApplicationPtr tab = m_store->findById(event.componentId);
    if (!tab)
        return;
    // The id may belong to the tab or to its child. For a tab "a" with child "b", a request for
    // "b" asks the child's component and one for "a" the tab's own.
    const bool child = tab->info.childApp && tab->info.childApp->componentId == event.componentId;
    const QWidget *component =
        child ? tab->info.childApp->componentRef.data() : tab->info.componentRef.data();
    const ZTApplicationComponentMixin *mixin = ZTApplicationComponentMixin::of(component);
    // No response is fired then, and the caption that asked keeps the text it has.
    if (!mixin)
        return;
    m_bus->fire(ZTApplicationCaptionResponseEvent{event.componentId, mixin->caption(this)});
}

void ZTTabbedApplicationContainer::EB_ApplicationPayload(const ZTApplicationPayloadEvent &)
{
    trace(logger());
    // Nothing sends it and nothing is defined for it: the refusal stays inside this handler.
    try {
        throw NotImplementedException(QStringLiteral("ZTApplicationPayloadEvent"));
    } catch (const NotImplementedException &e) {
        logger().log(Level::WARNING, e.toString());
    }
}

} // namespace zt
