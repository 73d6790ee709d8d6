/*
 * Gives a tab its scaffold and keeps the slideout in step with the tab's child application. The
 * constructor stores the context and parameters, and a derived class then calls placeFrame with
 * its body, drawer and slideout. A frame that shows children listens on the event bus for starts
 * and stops, and takes the child's component from the applications store. deleteFrame removes the
 * scaffold, after which the event handlers do nothing.
 */
#include "application/applications/zt_tab_frame.h"

#include "core/apps/zt_application_events.h"
#include "core/apps/zt_applications_store.h"
#include "core/services/content_viewer_service.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QVBoxLayout>

#include <utility>

namespace zt {

// The info is read from the member m_parameters, because the argument has been moved from by then.
// So m_parameters must stay declared before m_applicationInfo.
ZTTabFrame::ZTTabFrame(const ZTComponentContext &context, std::optional<QString> key,
                       std::optional<JsonMap> parameters, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_key(std::move(key))
    , m_parameters(std::move(parameters))
    , m_applicationInfo(ZTContentViewerRules::applicationInfoOf(m_parameters))
{}

ZTTabFrame::~ZTTabFrame()
{
    // Handlers are registered in placeFrame just for frames that show children, so the same flag
    // decides here.
    if (m_showsChildren) {
        EventBusExtension::unregisterHandler(this, &ZTTabFrame::EB_ApplicationStarted);
        EventBusExtension::unregisterHandler(this, &ZTTabFrame::EB_ApplicationStopped);
    }
}

void ZTTabFrame::placeFrame(const ZTTabFrameParts &parts)
{
    // With a fixed drawer above, no room is kept for the close button, even if the parts ask for
    // it.
    const ZTScaffoldModel *model = ZTScaffoldModel::above(this);
    QPointer<ZTTabFrame> self(this);
    m_scaffold = new ZTApplicationScaffold(
        {.caption = [self] { return self ? self->caption(self)() : QString(); },
         .actions = parts.actions,
         .body = parts.body,
         .drawer = parts.drawer,
         .slideout = parts.slideout,
         .floatingButton = parts.floatingButton,
         .menuIconEnabled = parts.menuIconEnabled,
         .closeButtonRoom = parts.closeButtonRoom && !(model && model->fixedDrawer()),
         .onSlideoutChanged =
             [self](bool open) {
                 if (!self)
                     return;
                 // Stored before the hook runs, so an override of slideoutOpened already sees the
                 // new state.
                 self->m_slideoutOpen = open;
                 self->slideoutOpened(open);
             },
         .applications = m_context.applications},
        this);
    // A column set earlier, by a derived class or an earlier placeFrame, is used again, as a
    // widget can have one layout.
    auto *column = qobject_cast<QVBoxLayout *>(layout());
    if (!column) {
        column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }
    column->addWidget(m_scaffold);
    m_showsChildren = parts.showsChildren;
    if (!m_showsChildren)
        return;
    if (ZTEventBus *bus = m_context.bus) {
        EventBusExtension::registerHandler(*bus, this, &ZTTabFrame::EB_ApplicationStarted);
        EventBusExtension::registerHandler(*bus, this, &ZTTabFrame::EB_ApplicationStopped);
    }
    // A child may have started before this frame listened, and no event would come for it, so the
    // store is read once now.
    renderSlideout();
}

void ZTTabFrame::deleteFrame()
{
    // The member is cleared before the delete, so code that runs during the destruction finds no
    // scaffold and returns early.
    delete std::exchange(m_scaffold, nullptr);
}

void ZTTabFrame::renderSlideout()
{
    if (!m_scaffold)
        return;
    const ZTApplicationsStore *store = m_context.applications;
    const ZTTabbedApplicationPtr tab =
        store ? store->fetch(m_applicationInfo.componentId) : nullptr;
    // Without a child app the member keeps its last value, and that goes to the scaffold.
    if (tab && tab->info.childApp)
        m_slideoutComponent = tab->info.childApp->componentRef;
    m_scaffold->setSlideout(m_slideoutComponent);
}

// A start is matched by applicationId, whereas a stop is matched by the parentId in its info; both
// are compared with this tab's componentId.
void ZTTabFrame::EB_ApplicationStarted(const ZTApplicationStartedEvent &event)
{
    if (event.applicationId == m_applicationInfo.componentId)
        renderSlideout();
}

void ZTTabFrame::EB_ApplicationStopped(const ZTApplicationStoppedEvent &event)
{
    // Stops of other tabs' children change nothing.
    if (!m_scaffold || event.info.parentId != m_applicationInfo.componentId)
        return;
    // An open slideout is asked to close and is not given new content here; a closed one is
    // rendered again at once. The flag holds what onSlideoutChanged last reported.
    if (m_slideoutOpen)
        m_scaffold->doCloseDrawerOrSlideout();
    else
        renderSlideout();
}

} // namespace zt
