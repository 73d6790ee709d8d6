#include "core/models/my_navigator_observer.h"

namespace zt {

void MyNavigatorObserver::didPush(const ZTRoute &route, const std::optional<ZTRoute> &)
{
    trace(logger(), route.name);
    m_routes.append(route);
    afterChange();
}

void MyNavigatorObserver::didPop(const ZTRoute &route, const std::optional<ZTRoute> &)
{
    trace(logger(), route.name);
    if (!m_routes.isEmpty())
        m_routes.removeLast();
    afterChange();
}

void MyNavigatorObserver::didReplace(const std::optional<ZTRoute> &newRoute,
                                     const std::optional<ZTRoute> &oldRoute)
{
    trace(logger(), (oldRoute ? oldRoute->name : QString()) + QStringLiteral(" -> ") +
                        (newRoute ? newRoute->name : QString()));
    if (!m_routes.isEmpty())
        m_routes.removeLast();
    if (newRoute)
        m_routes.append(*newRoute);
    afterChange();
}

void MyNavigatorObserver::didRemove(const ZTRoute &route, const std::optional<ZTRoute> &)
{
    trace(logger(), route.name);
    const qsizetype at = m_routes.indexOf(route);
    if (at < 0)
        return;
    m_routes.removeAt(at);
    afterChange();
}

void MyNavigatorObserver::dump() const
{
    trace(logger());
    if (!logger().isLoggable(Level::INFO))
        return;
    for (const ZTRoute &route : m_routes)
        logger().log(Level::INFO, route.name);
}

void MyNavigatorObserver::afterChange()
{
    notifyListeners();
    dump();
}

} // namespace zt
