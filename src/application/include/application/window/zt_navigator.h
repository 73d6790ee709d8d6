#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zt {

class MyNavigatorObserver;

// The application's navigator: a stack of named pages of which the top one shows. Pages are
// built by the route table from their name; a name the table does not know builds "login".
class ZTNavigator final : public QStackedWidget, private ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTNavigator")

    // Builds a route's page as a child of the navigator.
    using PageBuilder = std::function<QWidget *(QWidget *parent)>;
    using RouteTable = QHash<QString, PageBuilder>;

    ZTNavigator(RouteTable routes, QList<MyNavigatorObserver *> observers,
                const QString &initialRoute, QWidget *parent = nullptr);

    // The nearest navigator at or above context; nullptr when there is none.
    static ZTNavigator *of(const QWidget *context);

    // The route names, the bottom one first.
    QStringList routeNames() const;
    QString currentRouteName() const;
    QWidget *currentPage() const;
    // The name of the route whose page holds widget; none for a widget outside the pages (or
    // on a page that has left the navigator).
    std::optional<QString> routeOf(const QWidget *widget) const;

    // The name the table builds for a requested name: itself when known, else "login".
    QString resolve(const QString &name) const;

    // Makes the named route the navigator's only route: its page is built and shown, the
    // dialogs open over the window close and every other page goes.
    void replaceAll(const QString &name);

private:
    struct Route
    {
        QString name;
        QPointer<QWidget> page;
    };
    void push(const QString &name);
    void closeDialogs();

    RouteTable m_routes;
    QList<QPointer<MyNavigatorObserver>> m_observers;
    QList<Route> m_stack;
};

} // namespace zt
