/*
 * Builds the display texts of tab pages and tabbed applications and the not-found message, and
 * finds the application mixin on a QObject.
 */
#include "core/apps/zt_application_events.h"

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_tab_page.h"

#include <QObject>

namespace zt {

QString applicationNotFoundMessage(const QString &tag)
{
    return QStringLiteral("Application not found (") + tag + u')';
}

const ZTApplicationComponentMixin *ZTApplicationComponentMixin::of(const QObject *component)
{
    // Gives null for an object without the mixin and also for a null component, since dynamic_cast
    // passes null through.
    return dynamic_cast<const ZTApplicationComponentMixin *>(component);
}

QString ZTTabPage::toString() const
{
    return QStringLiteral("<ZTTabPage id=") + id + u'>';
}

ZTTabbedApplication::ZTTabbedApplication(QString id, ZTApplicationInfo info)
    : ZTTabPage(std::move(id), [] { return QString(); })
    , info(std::move(info))
{}

QString ZTTabbedApplication::toString() const
{
    return QStringLiteral("<ZTTabbedApplication id=") + id + QStringLiteral(", info=") +
           info.toString() + u'>';
}

} // namespace zt
