#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The registry and the navigator only pass screens along; core code that includes this header
// stays free of the widget classes.
class QWidget;

namespace zt {

// The services a component is built with; the client defines it (its core), the registry only
// hands it on.
struct ZTComponentContext;

// The component registry: component tag to constructor. A constructor builds its component
// with the context it is given (the services it uses) as a child of the parent it is given, the
// place the component is built for.
class IWidgetFactory
{
public:
    using Constructor = std::function<ZTComponentConstructor>;

    virtual ~IWidgetFactory() = default;
    // Absent when the tag is not registered or has no constructor.
    virtual std::optional<Constructor> factory(const QString &tag) const = 0;
    // nullptr when the tag is not registered or the constructor gives nothing.
    virtual QWidget *create(const QString &tag, const ZTComponentContext &context,
                            const std::optional<QString> &key = {},
                            const std::optional<JsonMap> &parameters = {},
                            QWidget *parent = nullptr) const = 0;
    virtual bool isRegistered(const QString &tag) const = 0;
};

// Per-user settings kept on the server (cookies), and the customer's label texts.
class IApplication
{
public:
    virtual ~IApplication() = default;
    virtual QCoro::Task<QString> getCookie(QString name) = 0;
    virtual QCoro::Task<> setCookie(QString name, QString text) = 0;

    // Every label file of the customer merged into one object, and the folder names and region
    // values whose files were read, in load order. Each label load replaces both.
    virtual JsonMap &labels() = 0;
    virtual QStringList &labelNames() = 0;
};

// The application's one root navigator, for code that runs outside any screen (model handlers,
// dialogs opened from services): its widget is the root context below the provider scopes.
class ZTNavigatorKey final
{
public:
    QWidget *currentContext() const;
    void attach(QWidget *navigator);

private:
    QPointer<QWidget> m_navigator;
};

ZTNavigatorKey &navigatorKey();

} // namespace zt
