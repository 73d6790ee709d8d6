/*
 * Decides which entries the desktop menu shows to the current user and what each one opens.
 * entries() is the main path: it asks the shouldRender methods, which weigh the user's state and
 * groups, the folders present and the registered components, and then builds the application info
 * and payloads. The sub-menus are first listed in full and then cut down by builtOnly(). Nothing
 * is cached here, so each call reflects the user, folders and configuration of that moment.
 */
#include "core/file_system/zt_desktop_file_entries.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/file_system/zt_file_system_parameters.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"

namespace zt {

namespace {

const QString kAdmin = QStringLiteral("admin");
const QString kDev = QStringLiteral("dev");
const QString kManager = QStringLiteral("manager");

// The file system entries share one component tag, so the unique part and the payload are what
// tell them apart.
ZTApplicationInfo fileSystemInfo(const QString &unique, const QString &payload)
{
    ZTApplicationInfo info;
    info.componentTag = ZTComponentTags::fileSystemApp;
    info.componentUnique = unique;
    info.payload = payload;
    return info;
}

// The plural of a record kind, as the list application's caption gives it.
std::function<QString()> pluralCaption(QString (CorvaneText::*counted)(qint64) const)
{
    // The count 2 selects the plural form. The text is looked up when the label is asked for, not
    // when the entry is built, so it follows the language current at that time.
    return [counted] { return (CorvaneText::current().*counted)(2); };
}

// The info carries nothing but the tag, which builtOnly() later looks up in the registry.
ZTDesktopSubEntry subEntry(ZTIcons icon, std::function<QString()> label, const QString &tag)
{
    ZTApplicationInfo info;
    info.componentTag = tag;
    return {icon, std::move(label), info};
}

} // namespace

ZTDesktopFileEntries::ZTDesktopFileEntries(const ZTUserInfoModel *userInfo,
                                           const FoldersStore *folders,
                                           const ZTCustomerConfiguration *configuration,
                                           const IWidgetFactory *registry)
    : m_userInfo(userInfo)
    , m_folders(folders)
    , m_configuration(configuration)
    , m_registry(registry)
{}

bool ZTDesktopFileEntries::inGroups(const QStringList &groups) const
{
    QList<ZTUserGroupRef> refs;
    for (const QString &group : groups)
        refs.append(group);
    // Without user info no group check passes, so the entries that depend on groups stay hidden.
    return m_userInfo && m_userInfo->isValidForUserGroups(refs);
}

bool ZTDesktopFileEntries::folderPresent(const QString &name) const
{
    return m_folders && m_folders->findByName(name);
}

// Used both to test that the folder exists and as the path in the payload, so the entry opens the
// same folder that made it visible. The two uses must keep sharing this method.
QString ZTDesktopFileEntries::folderBeeldbank() const
{
    return m_configuration ? m_configuration->folderBeeldbank() : QStringLiteral("Beeldbank");
}

QString ZTDesktopFileEntries::folderDna() const
{
    return m_configuration ? m_configuration->folderDna() : QStringLiteral("DNA");
}

QString ZTDesktopFileEntries::branchNameField() const
{
    return m_configuration ? m_configuration->metaDnaFiliaalnaam() : QStringLiteral("filiaalnaam");
}

// A true answer also proves that m_userInfo is set. The methods that call this first rely on it
// when they use the pointer without a test of their own.
bool ZTDesktopFileEntries::shouldRenderDrawer() const
{
    return m_userInfo && m_userInfo->isValid() && m_userInfo->isActive();
}

// Looks at the groups alone; entries() has already returned an empty list for a user who is
// invalid or inactive.
bool ZTDesktopFileEntries::shouldRenderFileSystem() const
{
    return inGroups({kAdmin, kDev, kManager});
}

bool ZTDesktopFileEntries::shouldRenderBeeldbank() const
{
    // The folder is looked for only after the groups passed.
    return inGroups({kAdmin, kDev, kManager, QStringLiteral("beeldbank")}) &&
           folderPresent(folderBeeldbank());
}

// Shares three groups and the folder test with the read-only check below, so both entries can show
// for the same user. The "dna" group counts only here, "dnaviewer" only there.
bool ZTDesktopFileEntries::shouldRenderShopDnaReadWrite() const
{
    return inGroups({kAdmin, kDev, kManager, QStringLiteral("dna")}) && folderPresent(folderDna());
}

bool ZTDesktopFileEntries::shouldRenderShopDnaReadOnly() const
{
    return inGroups({kAdmin, kDev, kManager, QStringLiteral("dnaviewer")}) &&
           folderPresent(folderDna());
}

bool ZTDesktopFileEntries::shouldRenderManagement() const
{
    // The drawer check must stay in front, as it guards the use of m_userInfo after it.
    return shouldRenderDrawer() && m_userInfo->isRootUser();
}

// The opposite of shouldRenderManagement() as to root users: they find the user list inside the
// management sub-menu, so this separate entry is for the others, and the two never show together.
bool ZTDesktopFileEntries::shouldRenderUsers() const
{
    return shouldRenderDrawer() && !m_userInfo->isRootUser() && m_userInfo->isNotImpersonating() &&
           inGroups({kAdmin, kDev, kManager});
}

// Gives the candidates in menu order, whether or not their components are registered; entries()
// passes them through builtOnly() before showing them.
QList<ZTDesktopSubEntry> ZTDesktopFileEntries::managementEntries() const
{
    QList<ZTDesktopSubEntry> shown;
    // The maker's own tools leave the menu while a customer is acted for.
    if (m_userInfo && m_userInfo->isNotImpersonating())
        shown.append(subEntry(ZTAppIcons::settings, currentText(&CorvaneText::drawerAdminTools),
                              ZTComponentTags::adminApp));
    shown.append(subEntry(ZTAppIcons::customer, pluralCaption(&CorvaneText::customer),
                          ZTComponentTags::customersApp));
    shown.append(
        subEntry(ZTAppIcons::user, pluralCaption(&CorvaneText::user), ZTComponentTags::usersApp));
    shown.append(subEntry(ZTAppIcons::userGroup, pluralCaption(&CorvaneText::userGroup),
                          ZTComponentTags::userGroupsApp));
    shown.append(subEntry(ZTAppIcons::userSettings, pluralCaption(&CorvaneText::userSetting),
                          ZTComponentTags::userSettingsApp));
    shown.append(subEntry(ZTAppIcons::metadata, pluralCaption(&CorvaneText::metadataDefinition),
                          ZTComponentTags::metadataDefinitionsApp));
    shown.append(subEntry(ZTFileIcons::importExport, pluralCaption(&CorvaneText::importDefinition),
                          ZTComponentTags::importDefinitionsApp));
    shown.append(subEntry(ZTFileIcons::fileUpload, currentText(&CorvaneText::drawerJsonImport),
                          ZTComponentTags::jsonImportApp));
    const QString shop = m_configuration ? m_configuration->folderShop() : QStringLiteral("Shop");
    // Shop orders need both a fitting group and the shop folder, even for a user who sees the rest
    // of this sub-menu.
    if (inGroups({kAdmin, kDev, kManager, QStringLiteral("shop")}) && folderPresent(shop))
        shown.append(subEntry(ZTAppIcons::shoppingBasket, pluralCaption(&CorvaneText::webshopOrder),
                              ZTComponentTags::shopOrdersApp));
    return shown;
}

bool ZTDesktopFileEntries::shouldRenderMetrics() const
{
    return shouldRenderDrawer() && inGroups({kAdmin, kDev});
}

QList<ZTDesktopSubEntry> ZTDesktopFileEntries::metricsEntries() const
{
    return {subEntry(ZTAppIcons::queue, currentText(&CorvaneText::metricsQueueCaption),
                     ZTComponentTags::metricsQueueApp),
            subEntry(ZTAppIcons::server, currentText(&CorvaneText::metricsMachineCaption),
                     ZTComponentTags::metricsMachineApp)};
}

// Keeps the order of the entries. Without a registry the result is empty, and entries() then
// leaves out the whole sub-menu.
QList<ZTDesktopSubEntry>
ZTDesktopFileEntries::builtOnly(const QList<ZTDesktopSubEntry> &entries) const
{
    QList<ZTDesktopSubEntry> built;
    for (const ZTDesktopSubEntry &entry : entries) {
        if (m_registry && m_registry->isRegistered(entry.info.componentTag))
            built.append(entry);
    }
    return built;
}

bool ZTDesktopFileEntries::shouldRenderChat() const
{
    // The drawer test comes first because m_userInfo is used below without a check.
    if (!shouldRenderDrawer() || !m_registry ||
        !m_registry->isRegistered(ZTComponentTags::chatRoomApp))
        return false;
    // A root user sees the chat even while acting for a customer; another user must act as
    // themselves and pass the admin and dev group check.
    return m_userInfo->isRootUser() ||
           (m_userInfo->isNotImpersonating() && inGroups({kAdmin, kDev}));
}

bool ZTDesktopFileEntries::shouldRenderMenuIconEnabled() const
{
    // Builds the full list, payloads included, just to learn whether it is empty, so it costs as
    // much as entries() itself.
    return shouldRenderDrawer() && !entries().isEmpty();
}

QString ZTDesktopFileEntries::imagebankPayload() const
{
    ZTFileSystemAppParameters payload;
    payload.setReadOnly(false);
    payload.setPath(folderBeeldbank());
    payload.setViewtype(QStringLiteral("tile"));
    return payload.toString();
}

// Both variants open the same folder with the same field and differ in the read-only flag alone.
QString ZTDesktopFileEntries::shopDnaPayload(bool readOnly) const
{
    ZTFileSystemAppParameters payload;
    payload.setReadOnly(readOnly);
    payload.setPath(folderDna());
    payload.setFields({branchNameField()});
    return payload.toString();
}

// The order of the blocks is the order in the menu. The drawer test has to come first, since the
// file system, image bank and DNA checks do not repeat it.
QList<ZTDesktopFileEntry> ZTDesktopFileEntries::entries() const
{
    QList<ZTDesktopFileEntry> shown;
    if (!shouldRenderDrawer())
        return shown;
    // Only the applications that exist; an empty sub-menu is no entry.
    if (shouldRenderManagement()) {
        if (const QList<ZTDesktopSubEntry> built = builtOnly(managementEntries()); !built.isEmpty())
            shown.append({ZTAppIcons::settings, &CorvaneText::drawerManagement, {}, built});
    }
    if (shouldRenderMetrics()) {
        if (const QList<ZTDesktopSubEntry> built = builtOnly(metricsEntries()); !built.isEmpty())
            shown.append({ZTAppIcons::chart, &CorvaneText::drawerMetrics, {}, built});
    }
    if (shouldRenderChat()) {
        ZTApplicationInfo chat;
        chat.componentTag = ZTComponentTags::chatRoomApp;
        shown.append({ZTAppIcons::chatMessage, &SharedText::chatRoomCaption, chat, {}});
    }
    if (shouldRenderFileSystem())
        shown.append({ZTFileIcons::fileSystem,
                      &CorvaneText::filesAndFoldersCaption,
                      fileSystemInfo(QString(), QString()),
                      {}});
    if (shouldRenderBeeldbank())
        shown.append({ZTFileIcons::imagebank,
                      &CorvaneText::imagebankCaption,
                      fileSystemInfo(QStringLiteral("imagebank"), imagebankPayload()),
                      {}});
    if (shouldRenderShopDnaReadWrite())
        shown.append({ZTAppIcons::dna,
                      &CorvaneText::shopDnaCaption,
                      fileSystemInfo(QStringLiteral("dna"), shopDnaPayload(false)),
                      {}});
    // The unique part differs from the "dna" above because both entries can be in the list at once
    // under the same component tag.
    if (shouldRenderShopDnaReadOnly())
        shown.append({ZTAppIcons::dna,
                      &CorvaneText::shopDnaReadOnlyCaption,
                      fileSystemInfo(QStringLiteral("dna-readonly"), shopDnaPayload(true)),
                      {}});
    // The registry is asked here because this entry does not pass through builtOnly().
    if (shouldRenderUsers() && m_registry && m_registry->isRegistered(ZTComponentTags::usersApp)) {
        ZTApplicationInfo users;
        users.componentTag = ZTComponentTags::usersApp;
        // The caption pointer is null because this label needs a count, which a plain text member
        // does not take; the function in the last field supplies the plural instead.
        shown.append({ZTAppIcons::user, nullptr, users, {}, pluralCaption(&CorvaneText::user)});
    }
    return shown;
}

} // namespace zt
