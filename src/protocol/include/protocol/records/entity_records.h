#pragma once

#include "protocol/generic/entity_record.h"

// The fourteen stored entity records. Each declares its own columns once, in its wire key
// order (columns(), in entity_records.cpp); the common columns live in IDatabaseObject and
// the metadata list in EntityRecord. The columns are public fields named after their keys
// ("private" is isPrivate), so that a record reads like the row it is.
namespace zt {

#define ZT_ENTITY_RECORD(Name)                                                                     \
public:                                                                                            \
    static constexpr const char *kClassName = #Name;                                               \
    static constexpr EntityClass kClass = EntityClass::Name;                                       \
    static const ColumnTable<Name> &columns();                                                     \
    /* The empty record of the class: unsaved, active, empty name, created now. */                 \
    static Name empty();

// An optional argument of a copy that is given as absent, as opposed to not given.
inline constexpr std::optional<qint64> kAbsentId{};

class CorvaneFile final : public EntityRecord<CorvaneFile, CorvaneFileMetadata>
{
    ZT_ENTITY_RECORD(CorvaneFile)

    std::optional<QString> fileType;
    std::optional<QString> fileGroup;
    std::optional<bool> withHistory;
    std::optional<qint64> belongsToId;
    std::optional<QString> belongsToClass;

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

class CorvaneFolder final : public EntityRecord<CorvaneFolder, CorvaneFolderMetadata>
{
    ZT_ENTITY_RECORD(CorvaneFolder)

    CorvaneFolder copyWith() const { return *this; }
    // False only for the same folder or one with an equal id and version.
    bool notEquals(const CorvaneFolder *other) const;
};

class CorvaneHistory final : public EntityRecord<CorvaneHistory, CorvaneHistoryMetadata>
{
    ZT_ENTITY_RECORD(CorvaneHistory)

    qint64 parentVersion = 0;
    QString parentClass;
    std::optional<qint64> user;
    JsonBlob value;

    CorvaneHistory copyWith() const { return *this; }
};

class CorvaneUser final : public EntityRecord<CorvaneUser, CorvaneUserMetadata>
{
    ZT_ENTITY_RECORD(CorvaneUser)

    std::optional<qint64> userInfo;
    std::optional<ZTDateTime> loginAt;

    CorvaneUser copyWith() const { return *this; }
};

class CorvaneUserGroup final : public EntityRecord<CorvaneUserGroup, CorvaneUserGroupMetadata>
{
    ZT_ENTITY_RECORD(CorvaneUserGroup)

    QString description;

    CorvaneUserGroup copyWith() const { return *this; }
};

class CorvaneUserSetting final : public EntityRecord<CorvaneUserSetting, CorvaneUserSettingMetadata>
{
    ZT_ENTITY_RECORD(CorvaneUserSetting)

    QString setting;
    qint64 userId = 0;

    CorvaneUserSetting copyWith() const { return *this; }
    // "setting" also takes a blob, stored as its JSON text.
    static FieldValue columnValue(const QString &name, const FieldValue &value);
};

class CorvaneCustomer final : public EntityRecord<CorvaneCustomer, CorvaneCustomerMetadata>
{
    ZT_ENTITY_RECORD(CorvaneCustomer)

    std::optional<QString> emailDomain;

    CorvaneCustomer copyWith() const { return *this; }
};

class CorvaneMetadataDefinition final
    : public EntityRecord<CorvaneMetadataDefinition, CorvaneMetadataDefinitionMetadata>
{
    ZT_ENTITY_RECORD(CorvaneMetadataDefinition)

    QString description;
    JsonBlob label;
    std::optional<JsonBlob> help;
    QString valueType;
    QString inputType;
    JsonBlob inputValidation;
    bool batchEditable = false;
    bool isPrivate = false;
    JsonBlob settings;

    CorvaneMetadataDefinition copyWith() const { return *this; }
};

class CorvaneImportDefinition final
    : public EntityRecord<CorvaneImportDefinition, CorvaneImportDefinitionMetadata>
{
    ZT_ENTITY_RECORD(CorvaneImportDefinition)

    JsonBlob value;

    CorvaneImportDefinition copyWith() const { return *this; }
};

class CorvanePenrovaDefinition final
    : public EntityRecord<CorvanePenrovaDefinition, CorvanePenrovaDefinitionMetadata>
{
    ZT_ENTITY_RECORD(CorvanePenrovaDefinition)

    qint64 belongsToId = 0;
    JsonBlob definition;
    std::optional<JsonBlob> settings;

    CorvanePenrovaDefinition copyWith() const { return *this; }
};

class CorvaneShopCart final : public EntityRecord<CorvaneShopCart, CorvaneShopCartMetadata>
{
    ZT_ENTITY_RECORD(CorvaneShopCart)

    JsonBlob address;
    QString reference;
    std::optional<qint64> userId;
    std::optional<QString> userName;
    bool finalized = false;
    bool processed = false;
    QString productionPath;
    std::optional<JsonBlob> mailVariables;
    QString orderId;
    std::optional<JsonBlob> payload;

    CorvaneShopCart copyWith() const { return *this; }
};

class CorvaneShopCartItem final
    : public EntityRecord<CorvaneShopCartItem, CorvaneShopCartItemMetadata>
{
    ZT_ENTITY_RECORD(CorvaneShopCartItem)

    qint64 belongsToId = 0;
    QString belongsToClass;
    JsonBlob amounts;
    qint64 amount = 0;
    bool trunk = false;
    std::optional<qint64> userId;
    std::optional<JsonBlob> value;

    CorvaneShopCartItem copyWith() const { return *this; }
};

class CorvaneCard final : public EntityRecord<CorvaneCard, CorvaneCardMetadata>
{
    ZT_ENTITY_RECORD(CorvaneCard)

    CorvaneCard copyWith() const { return *this; }
};

class CorvaneDummyRecord final : public EntityRecord<CorvaneDummyRecord, CorvaneDummyRecordMetadata>
{
    ZT_ENTITY_RECORD(CorvaneDummyRecord)

    CorvaneDummyRecord copyWith() const { return *this; }
};

#undef ZT_ENTITY_RECORD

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
