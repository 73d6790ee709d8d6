#pragma once

#include "core/apps/zt_application_info.h"
#include "l10n/shared_text.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QList>
#include <QString>

#include <functional>

namespace zt {

class FoldersStore;
class IWidgetFactory;
class ZTCustomerConfiguration;
class ZTUserInfoModel;

// An application of a drawer entry's sub-menu.
struct ZTDesktopSubEntry
{
    ZTIcons icon = ZTFileIcons::fileSystem;
    std::function<QString()> label; // read in the language of the moment
    ZTApplicationInfo info;
};

// One entry of the default scaffold's drawer: the Files application in one of its roles, or a
// sub-menu (no tag of its own).
struct ZTDesktopFileEntry
{
    ZTIcons icon = ZTFileIcons::fileSystem;
    SharedText::Member label = nullptr;
    // The tag, unique part and payload; the component id is drawn anew at each launch.
    ZTApplicationInfo info;
    QList<ZTDesktopSubEntry> subEntries;
    // Read in the language of the moment in place of the label, when given.
    std::function<QString()> text = {};
};

// The entries that open the Files application from the default scaffold, and their gates: the
// whole tree for administrators, developers and managers; the image bank and the shop DNA
// (editable, or read only) for those groups and the role's own group while the customer has the
// top folder, and the users list for a customer's own administrators, developers and managers.
// Plain reads of the user-info model and the folders store, asked at every build;
// nothing here calls the server. Root users also get the Management sub-menu of the
// administration applications, administrators and developers the Metrics sub-menu, each with
// those the registry builds (none without a registry), and the chat room.
class ZTDesktopFileEntries final
{
public:
    ZTDesktopFileEntries(const ZTUserInfoModel *userInfo, const FoldersStore *folders,
                         const ZTCustomerConfiguration *configuration,
                         const IWidgetFactory *registry = nullptr);

    // A valid and active user.
    bool shouldRenderDrawer() const;
    bool shouldRenderFileSystem() const;
    bool shouldRenderBeeldbank() const;
    bool shouldRenderShopDnaReadWrite() const;
    bool shouldRenderShopDnaReadOnly() const;
    bool shouldRenderManagement() const;
    // "Chatroom", once the registry builds it: root users, and administrators and developers
    // while no customer is acted for.
    bool shouldRenderChat() const;
    // A customer's own administrator, developer or manager (not a root user, acting for no
    // customer) reaches the users list directly.
    bool shouldRenderUsers() const;
    // The management sub-menu's applications, in menu order, whether built or not.
    QList<ZTDesktopSubEntry> managementEntries() const;
    // Administrators and developers watch the server's metrics.
    bool shouldRenderMetrics() const;
    // The metrics sub-menu: queues, then machines.
    QList<ZTDesktopSubEntry> metricsEntries() const;
    // The menu icon opens the drawer only while it has an entry to offer.
    bool shouldRenderMenuIconEnabled() const;

    // The shown entries, in menu order; none while the drawer is not shown.
    QList<ZTDesktopFileEntry> entries() const;

    // The payloads of the fixed-folder roles.
    QString imagebankPayload() const;
    QString shopDnaPayload(bool readOnly) const;

private:
    bool inGroups(const QStringList &groups) const;
    // The entries whose application the registry builds.
    QList<ZTDesktopSubEntry> builtOnly(const QList<ZTDesktopSubEntry> &entries) const;
    bool folderPresent(const QString &name) const;
    QString folderBeeldbank() const;
    QString folderDna() const;
    QString branchNameField() const;

    const ZTUserInfoModel *m_userInfo;
    const FoldersStore *m_folders;
    const ZTCustomerConfiguration *m_configuration;
    const IWidgetFactory *m_registry;
};

} // namespace zt
