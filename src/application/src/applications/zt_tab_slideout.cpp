/*
 * Shows the widget of a tab's child application as the scaffold's slideout, and when such a child
 * stops either closes the open slideout or renders it again.
 */
#include "application/applications/zt_tab_slideout.h"

#include "core/apps/zt_application_events.h"
#include "core/apps/zt_applications_store.h"
#include "widgets/scaffold/zt_application_scaffold.h"

namespace zt {

void renderTabSlideout(const ZTApplicationsStore *store, const QString &componentId,
                       ZTApplicationScaffold &scaffold, QPointer<QWidget> &shown)
{
    const ZTTabbedApplicationPtr tab = store ? store->fetch(componentId) : nullptr;
    // Without a tab or child, shown keeps its former widget; being a QPointer, it reads null once
    // that widget is destroyed.
    if (tab && tab->info.childApp)
        shown = tab->info.childApp->componentRef;
    scaffold.setSlideout(shown);
}

bool onTabChildStopped(const ZTApplicationStoppedEvent &event, const ZTApplicationsStore *store,
                       const QString &componentId, bool slideoutOpen,
                       ZTApplicationScaffold &scaffold, QPointer<QWidget> &shown)
{
    if (event.info.parentId != componentId)
        return false;
    if (slideoutOpen)
        scaffold.doCloseDrawerOrSlideout();
    else
        renderTabSlideout(store, componentId, scaffold, shown);
    return true;
}

} // namespace zt
