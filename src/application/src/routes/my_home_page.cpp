/*
 * Shows the scaffold that belongs to the current customer and follows changes of the user model.
 * On each change refresh turns the customer's name into a key, picks the component registered for
 * it or else the default one, and falls back to a plain page built here. The result goes into
 * m_body, which the SessionRouter wraps, so the router stays in place while scaffolds are swapped.
 */
#include "application/routes/my_home_page.h"

#include "application/desktop/zt_desktop.h"
#include "application/routes/session_router.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/models/zt_user_info_model.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_server_utils/customer_name_util.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "protocol/records/entity_records.h"

#include <QVBoxLayout>

namespace zt {
namespace {

template <class V>
std::optional<QString> nameOf(const V &value)
{
    // Optional and plain name fields both come out as std::optional<QString>; the branch that does
    // not fit the field's type is dropped at compile time.
    if constexpr (requires { value.has_value(); })
        return value;
    else
        return std::optional<QString>(value);
}

} // namespace

MyHomePage::MyHomePage(const ZTComponentContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_body(new QWidget)
{
    m_body->setAutoFillBackground(true);
    // refresh adds its widget to m_body's layout, so the layout has to exist before the first
    // refresh below.
    tightColumn(m_body);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_router = new SessionRouter(m_context, m_body, this);
    layout->addWidget(m_router);
    refresh();
    if (ZTUserInfoModel *users = m_context.userInfo)
        connect(users, &ZTChangeNotifier::changed, this, &MyHomePage::refresh);
}

std::optional<QString> MyHomePage::customerName(const ZTUserInfoModel &users)
{
    // An impersonated customer wins over the user's own, so the page looks as that customer's
    // would.
    if (users.impersonateFor())
        return nameOf(users.impersonateFor()->name);
    if (users.customer())
        return nameOf(users.customer()->name);
    return std::nullopt;
}

QString MyHomePage::scaffoldTagOf(const std::optional<QString> &name)
{
    // A name that dashCaseCustomerName turns into "acme" gives "zt-acme-scaffold".
    return QStringLiteral("zt-") + dashCaseCustomerName(name) + QStringLiteral("-scaffold");
}

void MyHomePage::refresh()
{
    const ZTUserInfoModel *users = m_context.userInfo;
    const QString key = scaffoldTagOf(users ? customerName(*users) : std::nullopt);
    const IWidgetFactory *registry = m_context.components;
    std::optional<QString> tag;
    if (registry && registry->isRegistered(key))
        tag = key;
    else if (registry && registry->isRegistered(ZTComponentTags::defaultScaffold))
        tag = ZTComponentTags::defaultScaffold;
    // The same key keeps its scaffold, whose desktops choose their sections again; the plain
    // page follows every change of the user.
    if (m_built && key == m_key && tag == m_tag && tag) {
        if (m_scaffold) {
            for (ZTDesktop *desktop : m_scaffold->findChildren<ZTDesktop *>())
                desktop->rebuild();
        }
        return;
    }
    // A tag is set only when there is a registry, so the pointer is valid here. The default
    // scaffold also gets the customer's key, so a change to a customer with another key makes a
    // new one even if both use the default.
    QWidget *next = tag ? registry->create(*tag, m_context, key, std::nullopt, m_body) : nullptr;
    // A component that returns nothing leaves no tag, so the next refresh skips the early return
    // above and tries again.
    if (tag && !next)
        tag.reset();
    if (!next)
        next = plainPage(users);
    next->setProperty(kKeyProperty, key);
    // The replacement exists before the old scaffold is deleted, and the old one is gone before
    // the new one enters the layout.
    if (m_scaffold)
        delete m_scaffold.data();
    m_scaffold = next;
    m_key = key;
    m_tag = tag;
    m_built = true;
    // The plain page is made without a parent; adding it to the layout gives it m_body as its
    // owner.
    m_body->layout()->addWidget(next);
}

QWidget *MyHomePage::plainPage(const ZTUserInfoModel *users) const
{
    QString user;
    if (users && users->user())
        user = nameOf(users->user()->name).value_or(QString());
    // A missing customer shows as a dash, as a missing user does in the heading, so both lines are
    // there even with no user model.
    const QString customer =
        (users ? customerName(*users) : std::nullopt).value_or(QStringLiteral("-"));
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    auto *heading = new ZTHeading(fixedText(user.isEmpty() ? QStringLiteral("-") : user));
    auto *line = new ZTLabel(fixedText(customer), ViewType::form);
    for (QWidget *w : {static_cast<QWidget *>(heading), static_cast<QWidget *>(line)})
        layout->addWidget(w, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

} // namespace zt
