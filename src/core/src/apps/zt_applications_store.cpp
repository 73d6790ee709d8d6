/*
 * Keeps the ordered list of open tabs, each with at most one child application, and the id of the
 * active one. The active id may name a tab or a child, and lookups resolve a child's id to its
 * parent tab. Changes to the list end in activate(), which stores the id and notifies the
 * listeners, so the list must be in its final state before that call. The infos handed out are
 * copies, while tabs are shared pointers to the stored objects.
 */
#include "core/apps/zt_applications_store.h"

#include "core/apps/zt_application_events.h"
#include "pkg_core_ui/zt_event_bus.h"

#include <algorithm>

namespace zt {

ZTApplicationsStoreImpl::ZTApplicationsStoreImpl(ZTEventBus &bus, QObject *parent)
    : ZTApplicationsStore(parent)
    , m_bus(bus)
{}

ZTTabbedApplicationPtr ZTApplicationsStoreImpl::fetch(const QString &id) const
{
    for (const ZTTabbedApplicationPtr &tab : m_tabs) {
        if (tab->id == id)
            return tab;
    }
    return nullptr;
}

ZTTabbedApplicationPtr ZTApplicationsStoreImpl::findTabOrChild(const QString &id) const
{
    // Tab ids are searched through completely before child ids, so a tab wins over a child with
    // the same id elsewhere in the list.
    if (ZTTabbedApplicationPtr tab = fetch(id))
        return tab;
    for (const ZTTabbedApplicationPtr &tab : m_tabs) {
        if (tab->info.childApp && tab->info.childApp->componentId == id)
            return tab;
    }
    return nullptr;
}

// Falls back to the active tab when nothing has the id, so a result does not prove that the id is
// open. Use findTabOrChild() where that matters, as stop() does.
ZTTabbedApplicationPtr ZTApplicationsStoreImpl::findById(const QString &id) const
{
    if (ZTTabbedApplicationPtr tab = findTabOrChild(id))
        return tab;
    const int active = activeIndex();
    return active >= 0 ? m_tabs.at(active) : nullptr;
}

ZTTabbedApplicationPtr ZTApplicationsStoreImpl::findForChild(const ZTApplicationInfo &info) const
{
    // Without a parent id the lookup runs with an empty id, which normally leads to the active
    // tab.
    return findById(info.parentId.value_or(QString()));
}

ZTTabbedApplicationPtr ZTApplicationsStoreImpl::findByMatch(const ZTApplicationInfo &info) const
{
    for (const ZTTabbedApplicationPtr &tab : m_tabs) {
        // The open tab is the left side of the comparison, so its own ignorePayload flag applies.
        if (tab->info.matches(info))
            return tab;
    }
    return nullptr;
}

std::optional<ZTApplicationInfo>
ZTApplicationsStoreImpl::findForWidget(const QWidget *component) const
{
    if (!component)
        return std::nullopt;
    for (const ZTTabbedApplicationPtr &tab : m_tabs) {
        if (tab->info.holds(component))
            return tab->info;
        if (tab->info.childApp && tab->info.childApp->holds(component))
            return *tab->info.childApp;
    }
    return std::nullopt;
}

// Shares the fallback of findById(): an unknown id gives the position of the active tab, and -1 is
// left for when there is none.
int ZTApplicationsStoreImpl::indexOf(const QString &id) const
{
    const ZTTabbedApplicationPtr tab = findById(id);
    return tab ? static_cast<int>(m_tabs.indexOf(tab)) : -1;
}

int ZTApplicationsStoreImpl::activeIndex() const
{
    int index = -1;
    if (m_activeId) {
        for (int i = 0; i < m_tabs.size(); ++i) {
            const ZTApplicationInfo &info = m_tabs.at(i)->info;
            // With a child active, the result is the position of its parent tab, as children have
            // no position of their own.
            if (m_tabs.at(i)->id == *m_activeId ||
                (info.childApp && info.childApp->componentId == *m_activeId)) {
                index = i;
                break;
            }
        }
    }
    finest(logger(), QStringLiteral("ACTIVE APP: ") + QString::number(index));
    return index;
}

bool ZTApplicationsStoreImpl::activeHasSlideout() const
{
    if (!m_activeId)
        return false;
    const ZTTabbedApplicationPtr tab = fetch(*m_activeId);
    return tab && tab->info.childApp;
}

// An empty id means that nothing is active. Listeners are notified even when the id stays the
// same.
void ZTApplicationsStoreImpl::activate(const QString &id)
{
    m_activeId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    notifyListeners();
}

void ZTApplicationsStoreImpl::activateIndex(int index)
{
    Q_ASSERT(index >= 0 && index < m_tabs.size());
    activate(m_tabs.at(index)->id);
}

// Opens the tab, or reuses the place of one with the same id or, failing that, the same unique
// tag. A newcomer without a child that the open tab matches is dropped and the open one activated;
// otherwise the newcomer takes over the slot. With tabs A and B open, a tab with B's tag but
// another payload replaces B at index 1, and the count stays two.
void ZTApplicationsStoreImpl::add(const ZTTabbedApplicationPtr &tab)
{
    trace(logger(), tab->toString());
    ZTTabbedApplicationPtr found = fetch(tab->id);
    if (!found) {
        const QString uniqueTag = tab->info.uniqueTag();
        const auto same = std::find_if(m_tabs.cbegin(), m_tabs.cend(), [&](const auto &open) {
            return open->info.uniqueTag() == uniqueTag;
        });
        if (same != m_tabs.cend())
            found = *same;
    }
    if (!found) {
        m_tabs.append(tab);
        activate(tab->id);
        return;
    }
    if (!tab->info.childApp && found->info.matches(tab->info)) {
        activate(found->id);
        return;
    }
    const qsizetype sameId = m_tabs.indexOf(fetch(tab->id));
    // If no tab has the id, fetch() gives null and indexOf() gives -1, so the slot of the tab with
    // the same unique tag is used.
    const qsizetype position = sameId >= 0 ? sameId : m_tabs.indexOf(found);
    m_tabs[position] = tab;
    activate(tab->id);
}

void ZTApplicationsStoreImpl::remove(const QString &id)
{
    // The position is taken before the removal, to pick the neighbour afterwards. Removing b from
    // [a, b, c] gives 1, where c now stands; removing c gives 2, which is past the end, so the
    // last tab, b, is activated.
    const int position = indexOf(id);
    if (position < 0) {
        finest(logger(), QStringLiteral("Cannot find child app"));
        return;
    }
    // Walking backwards keeps the indexes still to be visited valid while entries are removed.
    for (qsizetype i = m_tabs.size() - 1; i >= 0; --i) {
        if (m_tabs.at(i)->id == id)
            m_tabs.removeAt(i);
    }
    if (position < m_tabs.size())
        activate(m_tabs.at(position)->id);
    else if (!m_tabs.isEmpty())
        activate(m_tabs.last()->id);
    else
        activate(QString());
}

void ZTApplicationsStoreImpl::clear()
{
    m_tabs.clear();
    activate(QString());
}

std::optional<ZTApplicationInfo>
ZTApplicationsStoreImpl::attachChild(const ZTTabbedApplicationPtr &tab,
                                     const ZTApplicationInfo &child)
{
    std::shared_ptr<ZTApplicationInfo> previous = tab->info.childApp;
    auto attached = std::make_shared<ZTApplicationInfo>(child);
    attached->componentRef.clear(); // one is built for this tab
    tab->info.childApp = attached;
    // With childApp set, add() skips its shortcut for matching tabs, so the tab is put into its
    // slot and activated even if it is already open.
    add(tab);
    if (!previous)
        return std::nullopt;
    return *previous;
}

std::optional<ZTApplicationInfo> ZTApplicationsStoreImpl::stop(const QString &id)
{
    const ZTTabbedApplicationPtr tab = findTabOrChild(id);
    if (!tab) {
        // A late stop (from a slideout already replaced, say) must not close what is open now.
        info(logger(), QStringLiteral("Nothing open with id ") + id + QStringLiteral(", kept"));
        return std::nullopt;
    }
    // The child leaves before the listeners hear of the change, so its screen is released.
    const std::shared_ptr<ZTApplicationInfo> child = tab->info.childApp;
    tab->info.childApp.reset();
    if (tab->id == id)
        remove(id);
    else
        activate(tab->id); // a child closed: its parent shows
    // The child is returned if there was one, even when the tab itself was closed; the tab's own
    // info is returned only when it had none. The local shared pointer keeps that info alive after
    // the removal.
    if (child)
        return *child;
    return tab->info;
}

} // namespace zt
