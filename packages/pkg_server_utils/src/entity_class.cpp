#include "pkg_server_utils/entity_class.h"

#include "pkg_server_utils/errors.h"

#include <array>

namespace zt {

namespace {

constexpr std::array<const char *, kEntityClassCount> kNames = {
    "CorvaneAddress",
    "CorvaneAddressCustomer",
    "CorvaneAddressPlace",
    "CorvaneCard",
    "CorvaneCardMetadata",
    "CorvaneChatMessage",
    "CorvaneCustomer",
    "CorvaneCustomerMetadata",
    "CorvaneFile",
    "CorvaneFileMetadata",
    "CorvaneFolder",
    "CorvaneFolderMetadata",
    "CorvaneHistory",
    "CorvaneHistoryMetadata",
    "CorvaneImportDefinition",
    "CorvaneImportDefinitionMetadata",
    "CorvaneMetadataDefinition",
    "CorvanePenrovaDefinition",
    "CorvanePenrovaDefinitionMetadata",
    "CorvaneShopCart",
    "CorvaneShopCartItem",
    "CorvaneShopCartItemMetadata",
    "CorvaneShopCartMetadata",
    "CorvaneUser",
    "CorvaneUserGroup",
    "CorvaneUserGroupMetadata",
    "CorvaneUserMetadata",
    "CorvaneUserSetting",
    "CorvaneDummyRecord",
    "CorvaneDummyRecordMetadata",
    "MachineMetrics",
    "QueueMetrics",
    "FileThumbnail",
    "FilePreview",
};

constexpr std::array<const char *, 4> kUserGroupNames = {"admin", "manager", "campaign",
                                                         "uploader"};

} // namespace

QString entityClassName(EntityClass value)
{
    return QLatin1StringView(kNames.at(static_cast<std::size_t>(value)));
}

QString toString(EntityClass value)
{
    return QLatin1StringView("EntityClass.") + entityClassName(value);
}

EntityClass entityClassFromName(QStringView name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == QLatin1StringView(kNames[i]))
            return static_cast<EntityClass>(i);
    }
    throw ArgumentException(QLatin1StringView("No EntityClass named \"") + name.toString() +
                            QLatin1Char('"'));
}

QString userGroupName(UserGroup value)
{
    return QLatin1StringView(kUserGroupNames.at(static_cast<std::size_t>(value)));
}

QString toString(UserGroup value)
{
    return QLatin1StringView("UserGroup.") + userGroupName(value);
}

} // namespace zt
