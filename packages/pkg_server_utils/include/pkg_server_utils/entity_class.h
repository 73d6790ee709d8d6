#pragma once

#include <QString>
#include <QStringView>

namespace zt {

// The class names by which records, locks, history entries and push messages name a class.
// The order is the wire order: the index is the position.
enum class EntityClass {
    CorvaneAddress,
    CorvaneAddressCustomer,
    CorvaneAddressPlace,
    CorvaneCard,
    CorvaneCardMetadata,
    CorvaneChatMessage,
    CorvaneCustomer,
    CorvaneCustomerMetadata,
    CorvaneFile,
    CorvaneFileMetadata,
    CorvaneFolder,
    CorvaneFolderMetadata,
    CorvaneHistory,
    CorvaneHistoryMetadata,
    CorvaneImportDefinition,
    CorvaneImportDefinitionMetadata,
    CorvaneMetadataDefinition,
    CorvanePenrovaDefinition,
    CorvanePenrovaDefinitionMetadata,
    CorvaneShopCart,
    CorvaneShopCartItem,
    CorvaneShopCartItemMetadata,
    CorvaneShopCartMetadata,
    CorvaneUser,
    CorvaneUserGroup,
    CorvaneUserGroupMetadata,
    CorvaneUserMetadata,
    CorvaneUserSetting,
    CorvaneDummyRecord,
    CorvaneDummyRecordMetadata,
    MachineMetrics,
    QueueMetrics,
    FileThumbnail,
    FilePreview,
};

inline constexpr int kEntityClassCount = 34;

// The bare name, which is also the wire class name of a record class ("CorvaneFile").
QString entityClassName(EntityClass value);
// "EntityClass." followed by the name.
QString toString(EntityClass value);
// The value of an exact name; ArgumentException for an unknown name.
EntityClass entityClassFromName(QStringView name);

// The built-in user groups, used by name only.
enum class UserGroup { admin, manager, campaign, uploader };

QString userGroupName(UserGroup value);
// "UserGroup." followed by the name.
QString toString(UserGroup value);

} // namespace zt
