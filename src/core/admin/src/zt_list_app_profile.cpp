#include "core/admin/zt_list_app_profile.h"

namespace zt {

namespace zt_list_app_profile {

ZTListAppProfile row(ZTListAppKind kind, const char *tag, const char *className,
                     EntityClass entityClass, const char *loggerName)
{
    ZTListAppProfile profile;
    profile.kind = kind;
    profile.tag = QString::fromLatin1(tag);
    profile.className = QString::fromLatin1(className);
    profile.entityClass = entityClass;
    profile.loggerName = QString::fromLatin1(loggerName);
    return profile;
}

} // namespace zt_list_app_profile

const QList<ZTListAppProfile> &ZTListAppProfile::all()
{
    using zt_list_app_profile::row;
    static const QList<ZTListAppProfile> rows = {
        row(ZTListAppKind::users, "zt-users-app", "CorvaneUser", EntityClass::CorvaneUser,
            "ZTUsersApp"),
        row(ZTListAppKind::userGroups, "zt-user-groups-app", "CorvaneUserGroup",
            EntityClass::CorvaneUserGroup, "ZTUserGroupsApp"),
        row(ZTListAppKind::userSettings, "zt-user-settings-app", "CorvaneUserSetting",
            EntityClass::CorvaneUserSetting, "ZTUserSettingsApp"),
        row(ZTListAppKind::customers, "zt-customers-app", "CorvaneCustomer",
            EntityClass::CorvaneCustomer, "ZTCustomersApp"),
        row(ZTListAppKind::metadataDefinitions, "zt-metadata-definitions-app",
            "CorvaneMetadataDefinition", EntityClass::CorvaneMetadataDefinition,
            "ZTMetadataDefinitionsApp"),
        row(ZTListAppKind::importDefinitions, "zt-import-definitions-app",
            "CorvaneImportDefinition", EntityClass::CorvaneImportDefinition,
            "ZTImportDefinitionsApp"),
    };
    return rows;
}

const ZTListAppProfile &ZTListAppProfile::of(ZTListAppKind kind)
{
    return all()[qsizetype(kind)];
}

} // namespace zt
