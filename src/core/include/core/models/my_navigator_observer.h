#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt {

// A route as the observer sees it: its name. Routes with the same name are alike to it.
struct ZTRoute
{
    QString name;

    friend bool operator==(const ZTRoute &, const ZTRoute &) = default;
};

// Follows the navigator: keeps the routes it shows, the most recent last, notifies after each
// change and writes the list to the log at INFO (dropped at the default level).
class MyNavigatorObserver final : public ZTChangeNotifier, public ZTTracerMixin
{
public:
    ZT_DECLARE_LOGGER("MyNavigatorObserver")

    using ZTChangeNotifier::ZTChangeNotifier;

    const QList<ZTRoute> &routes() const { return m_routes; }

    void didPush(const ZTRoute &route, const std::optional<ZTRoute> &previousRoute = std::nullopt);
    // Drops the last route; nothing to drop on an empty list.
    void didPop(const ZTRoute &route, const std::optional<ZTRoute> &previousRoute = std::nullopt);
    // Puts the new route in the place of the last one (appends it to an empty list).
    void didReplace(const std::optional<ZTRoute> &newRoute,
                    const std::optional<ZTRoute> &oldRoute = std::nullopt);
    // A route dropped without a pop (a push that removes all others, for instance) leaves the
    // list too, so the list does not grow with every sign-in. The oldest route of that name
    // goes: the navigator removes routes below the one it shows.
    void didRemove(const ZTRoute &route,
                   const std::optional<ZTRoute> &previousRoute = std::nullopt);

    // Logs the name of every route, in list order.
    void dump() const;

private:
    void afterChange();

    QList<ZTRoute> m_routes;
};

} // namespace zt
