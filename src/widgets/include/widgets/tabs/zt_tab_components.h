#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

namespace zt {

class IWidgetFactory;
struct ZTApplicationInfo;
class ZTApplicationsStore;
class ZTEventBus;

// The screens of the applications store's tabs and slideouts. It follows the store: at each
// change it builds, under `host`, the screen of every tab or slideout that has none yet, through
// the context's registry, with the context (a tab's child: the context its tab gives its
// children, IChildContextSource, where it gives one), the id as key and the info's map form; an
// unknown tag gets its kind's placeholder, and only where nothing at all can be built is the tag
// reported on the bus. It then releases (deleteLater) each screen it built that no tab or slideout
// holds any more. The store keeps only guarded pointers to what is built here. Screens it built
// that still live go with it, children before their tab. Owned by whoever shows the tabs, which
// makes it before it follows the store itself, so that the screens are there when it hears of a
// change.
class ZTTabComponents final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTTabComponents")

    // The store and the context's bus outlive it; the context's registry may be none (every tag
    // is unknown).
    ZTTabComponents(const ZTComponentContext &context, ZTApplicationsStore &store, QWidget *host);
    ~ZTTabComponents() override;

    // The builds and releases of a change; called by the store's change signal.
    void follow();

private:
    // parentTab: the screen of the tab whose child info is, none for a tab.
    void build(ZTApplicationInfo &info, const QWidget *parentTab);

    ZTComponentContext m_context;
    ZTApplicationsStore &m_store;
    const IWidgetFactory *m_factory;
    QPointer<ZTEventBus> m_bus;
    QPointer<QWidget> m_host;
    QList<QPointer<QWidget>> m_built;
    // Screens of tabs that left the store, deleted later; those still waiting when this goes
    // are deleted with it, never left behind their store and bus.
    QList<QPointer<QWidget>> m_going;
    // Ids of the tabs and slideouts tried already, so that one whose screen could not be built
    // is reported once; an id that leaves the store is forgotten.
    QSet<QString> m_tried;
};

} // namespace zt
