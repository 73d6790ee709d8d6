/*
 * Builds the dashboard tab from the tile tags in its launch payload: the component registry makes
 * a widget for each tag, and these stand in a flow layout above a divider, inside a scroll
 * container. From then on the tab mainly passes on refresh requests. A dashboard being activated,
 * or a change of language, ends in requestUpdate, which fires an update event on the bus for
 * whoever listens. Without a bus the tab still shows its tiles, but neither hears activations nor
 * fires requests.
 */
#include "application/applications/dashboard/zt_dashboard_app.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/events/app_events.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_scroll_container.h"

#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>

namespace zt {

QWidget *ZTDashboardApp::create(const ZTComponentContext &context,
                                const std::optional<QString> &key,
                                const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return new ZTDashboardApp(context, key, parameters, parent);
}

// The payload is read through this->parameters() because the argument of the same name has already
// been moved into the base class. placeFrame waits for the constructor's body since renderBody
// reads m_payload and fills m_tiles.
ZTDashboardApp::ZTDashboardApp(const ZTComponentContext &context, std::optional<QString> key,
                               std::optional<JsonMap> parameters, QWidget *parent)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
    , m_payload(ZTDashboardAppPayload::ofLaunch(this->parameters()))
    , m_bus(context.bus)
{
    placeFrame({.body = renderBody(), .menuIconEnabled = true, .showsChildren = true});
    if (m_bus)
        EventBusExtension::registerHandler(*m_bus, this, &ZTDashboardApp::EB_ApplicationActivate);
}

ZTDashboardApp::~ZTDashboardApp()
{
    // Unregistering comes first, so no activation reaches this object while its frame is being
    // taken down.
    EventBusExtension::unregisterHandler(this, &ZTDashboardApp::EB_ApplicationActivate);
    // The tiles go with the frame, before the members they may read.
    deleteFrame();
}

std::function<QString()> ZTDashboardApp::caption(QWidget *) const
{
    return [] { return CorvaneText::current().dashboard(1); };
}

QList<QWidget *> ZTDashboardApp::tiles() const
{
    QList<QWidget *> shown;
    // A tile deleted elsewhere leaves a null pointer in m_tiles, which is skipped here and not
    // removed.
    for (const QPointer<QWidget> &tile : m_tiles)
        if (tile)
            shown.append(tile);
    return shown;
}

QWidget *ZTDashboardApp::renderBody()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *wrap = new QWidget(column);
    auto *flow = new ZTFlowLayout(wrap, kSpacing, kSpacing);
    const IWidgetFactory *registry = context().components;
    // Made once, keyed by their tag: a later push of the same tab does not make them again.
    for (const QString &tag : m_payload ? m_payload->tiles() : QStringList()) {
        // The tag serves both as the component to look up and as the new tile's key. With no
        // registry, or a tag that yields no widget, the tile is left out and the others move up.
        QWidget *tile =
            registry ? registry->create(tag, context(), tag, std::nullopt, wrap) : nullptr;
        if (!tile)
            continue;
        tile->setObjectName(tag);
        flow->addWidget(tile);
        m_tiles.append(tile);
    }
    layout->addWidget(wrap);
    layout->addSpacing(10);
    auto *divider = new QFrame(column);
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("dashboard-divider"));
    layout->addWidget(divider);
    layout->addStretch(1);
    return new ZTScrollContainer(column,
                                 {.padding = ZTEdgeInsets{kMargin, kMargin, kMargin, kMargin}});
}

void ZTDashboardApp::EB_ApplicationActivate(const ZTApplicationActivateEvent &event)
{
    trace(logger());
    // Any dashboard becoming active asks the campaign tiles again, this one or another.
    if (event.info.componentTag == ZTComponentTags::dashboardApp)
        requestUpdate();
}

void ZTDashboardApp::changeEvent(QEvent *event)
{
    ZTTabFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        requestUpdate();
}

void ZTDashboardApp::requestUpdate()
{
    // Counted even when there is no bus to carry the request.
    ++m_updateRequests;
    if (m_bus)
        m_bus->fire(ZTDashboardUpdateRequestEvent{});
}

} // namespace zt
