/*
 * Shows one page at a time from a stack of named routes and tells its observers about each change.
 * A requested name goes through resolve, then push builds the page, makes it current and reports
 * it. replaceAll closes the dialogs and pushes the new page before it takes the old ones away.
 * m_stack holds the names and pages that the lookups read.
 */
#include "application/window/zt_navigator.h"

#include "application/routes/app_route.h"
#include "core/models/my_navigator_observer.h"
#include "pkg_widgets/dialog/zt_modal_window.h"

namespace zt {

ZTNavigator::ZTNavigator(RouteTable routes, QList<MyNavigatorObserver *> observers,
                         const QString &initialRoute, QWidget *parent)
    : QStackedWidget(parent)
    , m_routes(std::move(routes))
{
    // Registered before the first push, so that the observers hear of the initial route too.
    for (MyNavigatorObserver *observer : observers)
        m_observers.append(observer);
    push(resolve(initialRoute));
}

// Starts at the widget itself and returns the nearest navigator above it, or null when there is
// none.
ZTNavigator *ZTNavigator::of(const QWidget *context)
{
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<ZTNavigator *>(const_cast<QWidget *>(w)))
            return navigator;
    }
    return nullptr;
}

QStringList ZTNavigator::routeNames() const
{
    QStringList names;
    for (const Route &route : m_stack)
        names.append(route.name);
    return names;
}

QString ZTNavigator::currentRouteName() const
{
    return m_stack.isEmpty() ? QString() : m_stack.last().name;
}

QWidget *ZTNavigator::currentPage() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.last().page.data();
}

std::optional<QString> ZTNavigator::routeOf(const QWidget *widget) const
{
    // The walk ends at the navigator, so a widget outside it has no route. Neither has a replaced
    // page that still awaits deletion, as its entry has left m_stack.
    for (const QWidget *w = widget; w && w != this; w = w->parentWidget()) {
        for (const Route &route : m_stack) {
            if (route.page == w)
                return route.name;
        }
    }
    return std::nullopt;
}

QString ZTNavigator::resolve(const QString &name) const
{
    return m_routes.contains(name) ? name : routeName(AppRoute::login);
}

void ZTNavigator::replaceAll(const QString &requested)
{
    const QString name = resolve(requested);
    trace(logger(), name);
    closeDialogs();
    const QList<Route> below = m_stack;
    // Cleared before the push, so didPush reports no previous route; the didRemove calls follow
    // it. Asking for the route already shown still builds a fresh page.
    m_stack.clear();
    push(name);
    for (const Route &route : below) {
        for (const QPointer<MyNavigatorObserver> &observer : m_observers) {
            if (observer)
                observer->didRemove(ZTRoute{route.name}, ZTRoute{name});
        }
        if (route.page) {
            // removeWidget neither hides nor deletes the page.
            removeWidget(route.page);
            route.page->hide();
            // Later: the page's own router may be the caller.
            route.page->deleteLater();
        }
    }
}

void ZTNavigator::push(const QString &name)
{
    const std::optional<ZTRoute> previous =
        m_stack.isEmpty() ? std::nullopt : std::optional<ZTRoute>(ZTRoute{m_stack.last().name});
    QWidget *page = nullptr;
    // An empty builder counts as a missing one.
    if (auto builder = m_routes.constFind(name); builder != m_routes.cend() && *builder)
        page = (*builder)(this);
    if (!page)
        page = new QWidget(this); // a table without a login page
    m_stack.append(Route{name, page});
    setCurrentIndex(addWidget(page));
    for (const QPointer<MyNavigatorObserver> &observer : m_observers) {
        if (observer)
            observer->didPush(ZTRoute{name}, previous);
    }
}

void ZTNavigator::closeDialogs()
{
    // Dialogs are sought among the direct children of the top-level window, not below the
    // navigator.
    QWidget *top = window();
    if (!top)
        return;
    // A dialog opened from an open one is that one's child, so it goes with it.
    const auto dialogs = top->findChildren<ZTModalWindow *>(Qt::FindDirectChildrenOnly);
    for (ZTModalWindow *dialog : dialogs) {
        QPointer<ZTModalWindow> alive(dialog);
        if (alive)
            delete alive.data();
    }
}

} // namespace zt
