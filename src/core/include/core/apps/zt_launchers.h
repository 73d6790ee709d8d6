#pragma once

#include "core/apps/zt_application_info.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zt {

class FoldersStore;
class IWidgetFactory;
class ZTCustomerConfiguration;
class ZTUserInfoModel;

// The user groups the drawer's gates name.
namespace ZTLauncherGroups {
inline const QString admin = QStringLiteral("admin");
inline const QString dev = QStringLiteral("dev");
inline const QString manager = QStringLiteral("manager");
} // namespace ZTLauncherGroups

// What the gates of the drawer's entries read: plain reads of the user-info model, the folders
// store, the customer's configuration and the registry, asked at every build; nothing here calls
// the server. Any of them may be absent: a gate then answers what it can (no user: nothing).
struct ZTLauncherGate
{
    const ZTUserInfoModel *userInfo = nullptr;
    const FoldersStore *folders = nullptr;
    const ZTCustomerConfiguration *configuration = nullptr;
    const IWidgetFactory *registry = nullptr;

    // A valid and active user: the drawer shows only then.
    bool drawerShown() const;
    bool inGroups(const QStringList &groups) const;
    // The folders store holds a top folder of that name.
    bool folderPresent(const QString &name) const;
    bool isRootUser() const;
    bool isNotImpersonating() const;
    // The registry builds the tag (none: nothing is built).
    bool isBuilt(const QString &tag) const;
};

// The launch of an application by its tag alone (no unique part, no payload).
std::function<ZTApplicationInfo(const ZTLauncherGate &)> launchOf(const QString &tag);

// A sub-menu of the drawer: it shows while its gate passes and it has an entry to offer.
struct ZTLauncherMenu
{
    QString id;
    int order = 0; // among the drawer's top entries
    ZTIcons icon{};
    std::function<QString()> label; // read in the language of the moment
    std::function<bool(const ZTLauncherGate &)> shown;
};

// One entry of the drawer that starts an application: in a sub-menu (menu) or at the top. It
// shows while the drawer does, its gate passes and the registry builds its tag.
struct ZTLauncherEntry
{
    QString menu; // empty: a top entry
    int order = 0;
    ZTIcons icon{};
    std::function<QString()> label;
    // The tag, unique part and payload of the launch; the component id is drawn at each launch.
    std::function<ZTApplicationInfo(const ZTLauncherGate &)> info;
    std::function<bool(const ZTLauncherGate &)> shown = {}; // none: always
};

// What the drawer shows: an entry that starts an application, or a sub-menu (no tag of its
// own) with its entries.
struct ZTLauncherItem
{
    ZTIcons icon{};
    std::function<QString()> label;
    ZTApplicationInfo info;
    QList<ZTLauncherItem> subItems;
};

// The drawer's table, filled by the features' registrations: each feature declares its own
// entries and gates.
class ZTLaunchers final
{
public:
    void add(ZTLauncherMenu menu);
    void add(ZTLauncherEntry entry);
    void add(const QList<ZTLauncherEntry> &entries);

    // The shown items in order (a sub-menu without shown entries is none); nothing while the
    // drawer is not shown.
    QList<ZTLauncherItem> shown(const ZTLauncherGate &gate) const;
    // Every entry's tag of its launch for a gate without a user (the registry's test reads
    // them), in order.
    QStringList tags() const;
    const QList<ZTLauncherMenu> &menus() const { return m_menus; }
    const QList<ZTLauncherEntry> &entries() const { return m_entries; }

private:
    QList<ZTLauncherMenu> m_menus;
    QList<ZTLauncherEntry> m_entries;
};

} // namespace zt
