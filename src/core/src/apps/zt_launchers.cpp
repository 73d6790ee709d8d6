/*
 * Collects launcher menus and entries and works out which of them a given user sees. The gate
 * bundles user info, folders and component registry, and the show conditions and info callbacks of
 * the rows ask it their questions. shown() filters and sorts the rows into a two-level list, while
 * tags() lists the component tags without filtering.
 */
#include "core/apps/zt_launchers.h"

#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <algorithm>

namespace zt {

// Like the other queries of the gate, this one answers false when the object it asks is not set,
// so a partly filled gate hides rows rather than failing.
bool ZTLauncherGate::drawerShown() const
{
    return userInfo && userInfo->isValid() && userInfo->isActive();
}

bool ZTLauncherGate::inGroups(const QStringList &groups) const
{
    QList<ZTUserGroupRef> refs;
    for (const QString &group : groups)
        refs.append(group);
    return userInfo && userInfo->isValidForUserGroups(refs);
}

bool ZTLauncherGate::folderPresent(const QString &name) const
{
    return folders && folders->findByName(name);
}

bool ZTLauncherGate::isRootUser() const
{
    return userInfo && userInfo->isRootUser();
}

bool ZTLauncherGate::isNotImpersonating() const
{
    return userInfo && userInfo->isNotImpersonating();
}

bool ZTLauncherGate::isBuilt(const QString &tag) const
{
    return registry && registry->isRegistered(tag);
}

std::function<ZTApplicationInfo(const ZTLauncherGate &)> launchOf(const QString &tag)
{
    // The tag is captured by copy and the gate ignored, so the callback can outlive the caller's
    // string.
    return [tag](const ZTLauncherGate &) {
        ZTApplicationInfo info;
        info.componentTag = tag;
        return info;
    };
}

void ZTLaunchers::add(ZTLauncherMenu menu)
{
    m_menus.append(std::move(menu));
}

void ZTLaunchers::add(ZTLauncherEntry entry)
{
    m_entries.append(std::move(entry));
}

void ZTLaunchers::add(const QList<ZTLauncherEntry> &entries)
{
    for (const ZTLauncherEntry &entry : entries)
        add(entry);
}

namespace zt_launchers {

// The result points into the given list, so that list must outlive it and not change meanwhile.
// Rows with equal order keep the sequence in which they were added.
template <class T>
QList<const T *> inOrder(const QList<T> &rows)
{
    QList<const T *> sorted;
    for (const T &row : rows)
        sorted.append(&row);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const T *a, const T *b) { return a->order < b->order; });
    return sorted;
}

// The info is an output: it stays untouched if the entry's own condition fails, but is already
// filled when the registry check returns false.
bool entryShown(const ZTLauncherEntry &entry, const ZTLauncherGate &gate, ZTApplicationInfo &info)
{
    if (entry.shown && !entry.shown(gate))
        return false;
    info = entry.info(gate);
    return gate.isBuilt(info.componentTag);
}

} // namespace zt_launchers

QList<ZTLauncherItem> ZTLaunchers::shown(const ZTLauncherGate &gate) const
{
    QList<ZTLauncherItem> items;
    if (!gate.drawerShown())
        return items;
    // The menus and the top entries share one order.
    struct Top
    {
        // Exactly one of the two pointers is set in each row, and the loop below tells menus from
        // entries by it.
        int order;
        const ZTLauncherMenu *menu;
        const ZTLauncherEntry *entry;
    };
    QList<Top> tops;
    for (const ZTLauncherMenu &menu : m_menus)
        tops.append({menu.order, &menu, nullptr});
    for (const ZTLauncherEntry &entry : m_entries) {
        // An entry that names a menu waits for that menu's turn below; if no menu has that id, it
        // appears nowhere.
        if (entry.menu.isEmpty())
            tops.append({entry.order, nullptr, &entry});
    }
    // Menus were appended first and the sort is stable, so at equal order a menu comes before a
    // top entry: menu 10, entry 10 and entry 5 give entry 5, menu 10, entry 10.
    std::stable_sort(tops.begin(), tops.end(),
                     [](const Top &a, const Top &b) { return a.order < b.order; });
    for (const Top &top : tops) {
        if (top.entry) {
            ZTApplicationInfo info;
            if (zt_launchers::entryShown(*top.entry, gate, info))
                items.append({top.entry->icon, top.entry->label, info, {}});
            continue;
        }
        if (top.menu->shown && !top.menu->shown(gate))
            continue;
        ZTLauncherItem menu{top.menu->icon, top.menu->label, {}, {}};
        for (const ZTLauncherEntry *entry : zt_launchers::inOrder(m_entries)) {
            ZTApplicationInfo info;
            if (entry->menu == top.menu->id && zt_launchers::entryShown(*entry, gate, info))
                menu.subItems.append({entry->icon, entry->label, info, {}});
        }
        // An empty sub-menu is no entry.
        if (!menu.subItems.isEmpty())
            items.append(std::move(menu));
    }
    return items;
}

QStringList ZTLaunchers::tags() const
{
    QStringList tags;
    for (const ZTLauncherEntry *entry : zt_launchers::inOrder(m_entries))
        tags.append(entry->info(ZTLauncherGate{}).componentTag);
    return tags;
}

} // namespace zt
