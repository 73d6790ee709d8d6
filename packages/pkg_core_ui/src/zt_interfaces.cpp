/*
 * Stores the navigator widget given to attach and returns it as the current context;
 * navigatorKey() shares one key process-wide.
 */
#include "pkg_core_ui/zt_interfaces.h"

#include <QWidget>

namespace zt {

QWidget *ZTNavigatorKey::currentContext() const
{
    return m_navigator;
}

void ZTNavigatorKey::attach(QWidget *navigator)
{
    m_navigator = navigator;
}

ZTNavigatorKey &navigatorKey()
{
    static ZTNavigatorKey key;
    return key;
}

} // namespace zt
