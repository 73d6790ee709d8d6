#pragma once

#include "protocol/generic/entity_record.h"

// The fourteen stored entity records. Each declares its columns once, in its column list in
// wire key order: its own columns (C) and where the common ones (X, declared by
// IDatabaseObject, and the metadata list of EntityRecord) fall among them. The columns are
// public fields named after their keys ("private" is isPrivate), so that a record reads like
// the row it is.
namespace zt {

// An optional argument of a copy that is given as absent, as opposed to not given.
inline constexpr std::optional<qint64> kAbsentId{};

// clang-format off
#define ZT_CORVANE_FILE_COLUMNS(C, X)                                                              \
    X(id) X(customerId) X(parentId) X(name) X(active) X(version) X(createdAt) X(createdBy)         \
    X(updatedAt) X(updatedBy) X(sortKey) X(copyOfId) X(metadataDefinitionIds) X(metadata)          \
    X(userIds) X(userGroupIds)                                                                     \
    C(std::optional<QString>, fileType)                                                            \
    C(std::optional<QString>, fileGroup)                                                           \
    C(std::optional<bool>, withHistory)                                                            \
    C(std::optional<qint64>, belongsToId)                                                          \
    C(std::optional<QString>, belongsToClass)
// clang-format on

class CorvaneFile final : public EntityRecord<CorvaneFile, CorvaneFileMetadata>
{
    ZT_ENTITY_RECORD(CorvaneFile, ZT_CORVANE_FILE_COLUMNS)

    // Arguments of copyWith: an argument left out keeps the current value; "id" and
    // "parentId" given as kAbsentId become absent; a "version" given as absent keeps it.
    struct CopyArgs
    {
        std::optional<std::optional<qint64>> id;
        std::optional<std::optional<qint64>> parentId;
        std::optional<qint64> version;
    };
    CorvaneFile copyWith(const CopyArgs &args = {}) const;
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneFile)

// clang-format off
#define ZT_CORVANE_FOLDER_COLUMNS(C, X)                                                            \
    X(id) X(customerId) X(parentId) X(name) X(active) X(version) X(createdAt) X(createdBy)         \
    X(updatedAt) X(updatedBy) X(sortKey) X(copyOfId) X(metadataDefinitionIds) X(metadata)          \
    X(userIds) X(userGroupIds)
// clang-format on

class CorvaneFolder final : public EntityRecord<CorvaneFolder, CorvaneFolderMetadata>
{
    ZT_ENTITY_RECORD(CorvaneFolder, ZT_CORVANE_FOLDER_COLUMNS)

    CorvaneFolder copyWith() const { return *this; }
    // False only for the same folder or one with an equal id and version.
    bool notEquals(const CorvaneFolder *other) const;
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneFolder)

// clang-format off
#define ZT_CORVANE_HISTORY_COLUMNS(C, X)                                                           \
    X(id) X(customerId) X(active) X(version) X(createdAt) X(createdBy) X(updatedAt) X(updatedBy)   \
    X(parentId)                                                                                    \
    C(qint64, parentVersion)                                                                       \
    C(QString, parentClass)                                                                        \
    C(std::optional<qint64>, user)                                                                 \
    C(JsonBlob, value)                                                                             \
    X(copyOfId) X(metadataDefinitionIds) X(metadata) X(userIds) X(userGroupIds) X(name)            \
    X(sortKey)
// clang-format on

class CorvaneHistory final : public EntityRecord<CorvaneHistory, CorvaneHistoryMetadata>
{
    ZT_ENTITY_RECORD(CorvaneHistory, ZT_CORVANE_HISTORY_COLUMNS)

    CorvaneHistory copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneHistory)

// clang-format off
#define ZT_CORVANE_USER_COLUMNS(C, X)                                                              \
    X(id) X(active) X(copyOfId) X(createdAt) X(createdBy) X(customerId) X(metadata)                \
    X(metadataDefinitionIds) X(name) X(parentId) X(sortKey) X(updatedAt) X(updatedBy)              \
    X(userGroupIds)                                                                                \
    C(std::optional<qint64>, userInfo)                                                             \
    X(version)                                                                                     \
    C(std::optional<ZTDateTime>, loginAt)                                                          \
    X(userIds)
// clang-format on

class CorvaneUser final : public EntityRecord<CorvaneUser, CorvaneUserMetadata>
{
    ZT_ENTITY_RECORD(CorvaneUser, ZT_CORVANE_USER_COLUMNS)

    CorvaneUser copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneUser)

// clang-format off
#define ZT_CORVANE_USER_GROUP_COLUMNS(C, X)                                                        \
    X(id) X(active) X(copyOfId) X(createdAt) X(createdBy) X(customerId)                            \
    C(QString, description)                                                                        \
    X(metadata) X(metadataDefinitionIds) X(name) X(sortKey) X(updatedAt) X(updatedBy) X(version)   \
    X(parentId) X(userIds) X(userGroupIds)
// clang-format on

class CorvaneUserGroup final : public EntityRecord<CorvaneUserGroup, CorvaneUserGroupMetadata>
{
    ZT_ENTITY_RECORD(CorvaneUserGroup, ZT_CORVANE_USER_GROUP_COLUMNS)

    CorvaneUserGroup copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneUserGroup)

// clang-format off
#define ZT_CORVANE_USER_SETTING_COLUMNS(C, X)                                                      \
    X(id) X(active) X(copyOfId) X(createdAt) X(createdBy) X(customerId) X(name)                    \
    C(QString, setting)                                                                            \
    X(updatedAt) X(updatedBy)                                                                      \
    C(qint64, userId)                                                                              \
    X(version) X(metadata) X(metadataDefinitionIds) X(parentId) X(sortKey) X(userIds)              \
    X(userGroupIds)
// clang-format on

class CorvaneUserSetting final : public EntityRecord<CorvaneUserSetting, CorvaneUserSettingMetadata>
{
    ZT_ENTITY_RECORD(CorvaneUserSetting, ZT_CORVANE_USER_SETTING_COLUMNS)

    CorvaneUserSetting copyWith() const { return *this; }
    // "setting" also takes a blob, stored as its JSON text.
    static FieldValue columnValue(const QString &name, const FieldValue &value);
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneUserSetting)

// clang-format off
#define ZT_CORVANE_CUSTOMER_COLUMNS(C, X)                                                          \
    X(id) X(name) X(active) X(version) X(createdAt) X(createdBy) X(updatedAt) X(updatedBy)         \
    C(std::optional<QString>, emailDomain)                                                         \
    X(sortKey) X(copyOfId) X(metadataDefinitionIds) X(metadata) X(customerId) X(parentId)          \
    X(userIds) X(userGroupIds)
// clang-format on

class CorvaneCustomer final : public EntityRecord<CorvaneCustomer, CorvaneCustomerMetadata>
{
    ZT_ENTITY_RECORD(CorvaneCustomer, ZT_CORVANE_CUSTOMER_COLUMNS)

    CorvaneCustomer copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneCustomer)

// clang-format off
#define ZT_CORVANE_METADATA_DEFINITION_COLUMNS(C, X)                                               \
    X(id) X(customerId) X(name) X(active) X(version) X(createdAt) X(createdBy) X(updatedAt)        \
    X(updatedBy)                                                                                   \
    C(QString, description)                                                                        \
    X(sortKey)                                                                                     \
    C(JsonBlob, label)                                                                             \
    C(std::optional<JsonBlob>, help)                                                               \
    C(QString, valueType)                                                                          \
    C(QString, inputType)                                                                          \
    C(JsonBlob, inputValidation)                                                                   \
    C(bool, batchEditable)                                                                         \
    C(bool, isPrivate, wireKey("private"))                                                         \
    C(JsonBlob, settings)                                                                          \
    X(userIds) X(userGroupIds) X(copyOfId) X(metadataDefinitionIds) X(metadata) X(parentId)
// clang-format on

class CorvaneMetadataDefinition final
    : public EntityRecord<CorvaneMetadataDefinition, CorvaneMetadataDefinitionMetadata>
{
    ZT_ENTITY_RECORD(CorvaneMetadataDefinition, ZT_CORVANE_METADATA_DEFINITION_COLUMNS)

    CorvaneMetadataDefinition copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneMetadataDefinition)

// clang-format off
#define ZT_CORVANE_IMPORT_DEFINITION_COLUMNS(C, X)                                                 \
    X(id) X(customerId) X(name) X(active) X(version) X(createdAt) X(createdBy) X(updatedAt)        \
    X(updatedBy) X(sortKey)                                                                        \
    C(JsonBlob, value)                                                                             \
    X(copyOfId) X(metadataDefinitionIds) X(metadata) X(userIds) X(userGroupIds) X(parentId)
// clang-format on

class CorvaneImportDefinition final
    : public EntityRecord<CorvaneImportDefinition, CorvaneImportDefinitionMetadata>
{
    ZT_ENTITY_RECORD(CorvaneImportDefinition, ZT_CORVANE_IMPORT_DEFINITION_COLUMNS)

    CorvaneImportDefinition copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneImportDefinition)

// clang-format off
#define ZT_CORVANE_PENROVA_DEFINITION_COLUMNS(C, X)                                                \
    X(id)                                                                                          \
    C(qint64, belongsToId)                                                                         \
    X(copyOfId) X(createdAt) X(createdBy) X(customerId)                                            \
    C(JsonBlob, definition)                                                                        \
    C(std::optional<JsonBlob>, settings)                                                           \
    X(updatedAt) X(updatedBy) X(version) X(active) X(name) X(metadata) X(metadataDefinitionIds)    \
    X(parentId) X(sortKey) X(userIds) X(userGroupIds)
// clang-format on

class CorvanePenrovaDefinition final
    : public EntityRecord<CorvanePenrovaDefinition, CorvanePenrovaDefinitionMetadata>
{
    ZT_ENTITY_RECORD(CorvanePenrovaDefinition, ZT_CORVANE_PENROVA_DEFINITION_COLUMNS)

    CorvanePenrovaDefinition copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvanePenrovaDefinition)

// clang-format off
#define ZT_CORVANE_SHOP_CART_COLUMNS(C, X)                                                         \
    X(id) X(customerId) X(name) X(active) X(version) X(copyOfId) X(createdAt) X(createdBy)         \
    X(updatedAt) X(updatedBy) X(metadataDefinitionIds) X(metadata)                                 \
    C(JsonBlob, address)                                                                           \
    C(QString, reference)                                                                          \
    C(std::optional<qint64>, userId)                                                               \
    C(std::optional<QString>, userName)                                                            \
    C(bool, finalized)                                                                             \
    C(bool, processed)                                                                             \
    C(QString, productionPath)                                                                     \
    C(std::optional<JsonBlob>, mailVariables)                                                      \
    C(QString, orderId)                                                                            \
    C(std::optional<JsonBlob>, payload)                                                            \
    X(parentId) X(sortKey) X(userIds) X(userGroupIds)
// clang-format on

class CorvaneShopCart final : public EntityRecord<CorvaneShopCart, CorvaneShopCartMetadata>
{
    ZT_ENTITY_RECORD(CorvaneShopCart, ZT_CORVANE_SHOP_CART_COLUMNS)

    CorvaneShopCart copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneShopCart)

// clang-format off
#define ZT_CORVANE_SHOP_CART_ITEM_COLUMNS(C, X)                                                    \
    X(id) X(customerId) X(name) X(active) X(version) X(createdAt) X(createdBy) X(updatedAt)        \
    X(updatedBy) X(parentId)                                                                       \
    C(qint64, belongsToId)                                                                         \
    C(QString, belongsToClass)                                                                     \
    C(JsonBlob, amounts)                                                                           \
    C(qint64, amount)                                                                              \
    C(bool, trunk)                                                                                 \
    C(std::optional<qint64>, userId)                                                               \
    X(metadataDefinitionIds) X(metadata)                                                           \
    C(std::optional<JsonBlob>, value)                                                              \
    X(copyOfId) X(sortKey) X(userIds) X(userGroupIds)
// clang-format on

class CorvaneShopCartItem final
    : public EntityRecord<CorvaneShopCartItem, CorvaneShopCartItemMetadata>
{
    ZT_ENTITY_RECORD(CorvaneShopCartItem, ZT_CORVANE_SHOP_CART_ITEM_COLUMNS)

    CorvaneShopCartItem copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneShopCartItem)

// clang-format off
#define ZT_CORVANE_CARD_COLUMNS(C, X)                                                              \
    X(id) X(customerId) X(parentId) X(copyOfId) X(name) X(active) X(version) X(createdAt)          \
    X(createdBy) X(updatedAt) X(updatedBy) X(sortKey) X(metadataDefinitionIds) X(metadata)         \
    X(userIds) X(userGroupIds)
// clang-format on

class CorvaneCard final : public EntityRecord<CorvaneCard, CorvaneCardMetadata>
{
    ZT_ENTITY_RECORD(CorvaneCard, ZT_CORVANE_CARD_COLUMNS)

    CorvaneCard copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneCard)

// clang-format off
#define ZT_CORVANE_DUMMY_RECORD_COLUMNS(C, X)                                                      \
    X(id) X(active) X(copyOfId) X(createdAt) X(createdBy) X(customerId) X(metadata)                \
    X(metadataDefinitionIds) X(name) X(parentId) X(sortKey) X(updatedAt) X(updatedBy)              \
    X(userGroupIds) X(userIds) X(version)
// clang-format on

class CorvaneDummyRecord final : public EntityRecord<CorvaneDummyRecord, CorvaneDummyRecordMetadata>
{
    ZT_ENTITY_RECORD(CorvaneDummyRecord, ZT_CORVANE_DUMMY_RECORD_COLUMNS)

    CorvaneDummyRecord copyWith() const { return *this; }
};
ZT_ENTITY_RECORD_INSTANCE(extern, CorvaneDummyRecord)

// The field-access layers by the names the rest of the client knows them by.
using ICorvaneCard = EntityRecord<CorvaneCard, CorvaneCardMetadata>;
using ICorvaneCustomer = EntityRecord<CorvaneCustomer, CorvaneCustomerMetadata>;
using ICorvaneDummyRecord = EntityRecord<CorvaneDummyRecord, CorvaneDummyRecordMetadata>;
using ICorvaneFile = EntityRecord<CorvaneFile, CorvaneFileMetadata>;
using ICorvaneFolder = EntityRecord<CorvaneFolder, CorvaneFolderMetadata>;
using ICorvaneHistory = EntityRecord<CorvaneHistory, CorvaneHistoryMetadata>;
using ICorvaneImportDefinition =
    EntityRecord<CorvaneImportDefinition, CorvaneImportDefinitionMetadata>;
using ICorvaneMetadataDefinition =
    EntityRecord<CorvaneMetadataDefinition, CorvaneMetadataDefinitionMetadata>;
using ICorvanePenrovaDefinition =
    EntityRecord<CorvanePenrovaDefinition, CorvanePenrovaDefinitionMetadata>;
using ICorvaneShopCart = EntityRecord<CorvaneShopCart, CorvaneShopCartMetadata>;
using ICorvaneShopCartItem = EntityRecord<CorvaneShopCartItem, CorvaneShopCartItemMetadata>;
using ICorvaneUser = EntityRecord<CorvaneUser, CorvaneUserMetadata>;
using ICorvaneUserGroup = EntityRecord<CorvaneUserGroup, CorvaneUserGroupMetadata>;
using ICorvaneUserSetting = EntityRecord<CorvaneUserSetting, CorvaneUserSettingMetadata>;

} // namespace zt
