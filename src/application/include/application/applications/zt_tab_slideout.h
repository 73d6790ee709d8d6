#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace zt {

class ZTApplicationScaffold;
class ZTApplicationsStore;
struct ZTApplicationStoppedEvent;

// The slideout of an application tab: the child the applications store holds for exactly this
// tab (its look-up by id falls back to the active tab, whose child is another tab's), kept in
// `shown` (the last child seen; the scaffold shows it only while its slideout is open) and handed
// to the scaffold.
void renderTabSlideout(const ZTApplicationsStore *store, const QString &componentId,
                       ZTApplicationScaffold &scaffold, QPointer<QWidget> &shown);

// A stopped child of this tab closes the open slideout, else the slideout is rendered again;
// true when the stop was this tab's. Stops of other tabs' children change nothing.
bool onTabChildStopped(const ZTApplicationStoppedEvent &event, const ZTApplicationsStore *store,
                       const QString &componentId, bool slideoutOpen,
                       ZTApplicationScaffold &scaffold, QPointer<QWidget> &shown);

} // namespace zt
