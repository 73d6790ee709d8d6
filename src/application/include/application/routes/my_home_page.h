#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace zt {

class SessionRouter;
class ZTUserInfoModel;

// The "home" route: the scaffold of the customer edition the user works for, from the
// component registry: "zt-<dash-case customer>-scaffold" when registered, else the default
// scaffold, both under the key of the customer's own tag, so another customer always gets a
// scaffold of its own. A change of the user that keeps the scaffold rebuilds its desktops, so
// they show the section of the new sign-in state. While the registry has neither, a plain page
// names the user and the customer.
class MyHomePage final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("MyHomePage")

    // The dynamic property that carries a component's key.
    static constexpr const char *kKeyProperty = "ztKey";

    MyHomePage(const ZTComponentContext &context, QWidget *parent);

    SessionRouter *router() const { return m_router; }
    // What shows: the created scaffold, or the plain page.
    QWidget *scaffold() const { return m_scaffold; }
    // The customer's own tag, the key of what shows.
    const QString &scaffoldKey() const { return m_key; }
    // The tag of the component that shows; none for the plain page.
    const std::optional<QString> &scaffoldTag() const { return m_tag; }

    // The name of the customer the user acts for, else of the user's own customer.
    static std::optional<QString> customerName(const ZTUserInfoModel &users);
    // "zt-" + the dash-case customer name ("default" without one) + "-scaffold".
    static QString scaffoldTagOf(const std::optional<QString> &customerName);

private:
    void refresh();
    QWidget *plainPage(const ZTUserInfoModel *users) const;

    ZTComponentContext m_context;
    QWidget *m_body = nullptr;
    SessionRouter *m_router = nullptr;
    QPointer<QWidget> m_scaffold;
    QString m_key;
    std::optional<QString> m_tag;
    bool m_built = false;
};

} // namespace zt
