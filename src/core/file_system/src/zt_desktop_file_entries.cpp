#include "core/file_system/zt_desktop_file_entries.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/file_system/zt_file_system_parameters.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "l10n/corvane_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"

namespace zt {

namespace {

const QString kAdmin = QStringLiteral("admin");
const QString kDev = QStringLiteral("dev");
const QString kManager = QStringLiteral("manager");

ZTApplicationInfo fileSystemInfo(const QString &unique, const QString &payload)
{
    ZTApplicationInfo info;
    info.componentTag = ZTComponentTags::fileSystemApp;
    info.componentUnique = unique;
    info.payload = payload;
    return info;
}

} // namespace

ZTDesktopFileEntries::ZTDesktopFileEntries(const ZTUserInfoModel *userInfo,
                                           const FoldersStore *folders,
                                           const ZTCustomerConfiguration *configuration)
    : m_userInfo(userInfo)
    , m_folders(folders)
    , m_configuration(configuration)
{}

bool ZTDesktopFileEntries::inGroups(const QStringList &groups) const
{
    QList<ZTUserGroupRef> refs;
    for (const QString &group : groups)
        refs.append(group);
    return m_userInfo && m_userInfo->isValidForUserGroups(refs);
}

bool ZTDesktopFileEntries::folderPresent(const QString &name) const
{
    return m_folders && m_folders->findByName(name);
}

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

bool ZTDesktopFileEntries::shouldRenderDrawer() const
{
    return m_userInfo && m_userInfo->isValid() && m_userInfo->isActive();
}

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

bool ZTDesktopFileEntries::shouldRenderShopDnaReadWrite() const
{
    return inGroups({kAdmin, kDev, kManager, QStringLiteral("dna")}) && folderPresent(folderDna());
}

bool ZTDesktopFileEntries::shouldRenderShopDnaReadOnly() const
{
    return inGroups({kAdmin, kDev, kManager, QStringLiteral("dnaviewer")}) &&
           folderPresent(folderDna());
}

bool ZTDesktopFileEntries::shouldRenderMenuIconEnabled() const
{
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

QString ZTDesktopFileEntries::shopDnaPayload(bool readOnly) const
{
    ZTFileSystemAppParameters payload;
    payload.setReadOnly(readOnly);
    payload.setPath(folderDna());
    payload.setFields({branchNameField()});
    return payload.toString();
}

QList<ZTDesktopFileEntry> ZTDesktopFileEntries::entries() const
{
    QList<ZTDesktopFileEntry> shown;
    if (!shouldRenderDrawer())
        return shown;
    if (shouldRenderFileSystem())
        shown.append({ZTFileIcons::fileSystem, &CorvaneText::filesAndFoldersCaption,
                      fileSystemInfo(QString(), QString())});
    if (shouldRenderBeeldbank())
        shown.append({ZTFileIcons::imagebank, &CorvaneText::imagebankCaption,
                      fileSystemInfo(QStringLiteral("imagebank"), imagebankPayload())});
    if (shouldRenderShopDnaReadWrite())
        shown.append({ZTAppIcons::dna, &CorvaneText::shopDnaCaption,
                      fileSystemInfo(QStringLiteral("dna"), shopDnaPayload(false))});
    if (shouldRenderShopDnaReadOnly())
        shown.append({ZTAppIcons::dna, &CorvaneText::shopDnaReadOnlyCaption,
                      fileSystemInfo(QStringLiteral("dna-readonly"), shopDnaPayload(true))});
    return shown;
}

} // namespace zt
