#include "protocol/records/entity_records.h"

namespace zt {

namespace {

template <class R>
using Builder = ColumnTableBuilder<R>;

QList<qint64> noIds()
{
    return {};
}

} // namespace

// ---- files and folders ----

const ColumnTable<CorvaneFile> &CorvaneFile::columns()
{
    static const ColumnTable<CorvaneFile> table = [] {
        Builder<CorvaneFile> b(kClassName);
        addCommon(b, {"id", "customerId", "parentId", "name", "active", "version", "createdAt",
                      "createdBy", "updatedAt", "updatedBy", "sortKey", "copyOfId",
                      "metadataDefinitionIds", "metadata", "userIds", "userGroupIds"});
        b.add("fileType", &CorvaneFile::fileType)
            .add("fileGroup", &CorvaneFile::fileGroup)
            .add("withHistory", &CorvaneFile::withHistory)
            .add("belongsToId", &CorvaneFile::belongsToId)
            .add("belongsToClass", &CorvaneFile::belongsToClass);
        return b.build();
    }();
    return table;
}

CorvaneFile CorvaneFile::empty()
{
    CorvaneFile r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

CorvaneFile CorvaneFile::copyWith(const CopyArgs &args) const
{
    CorvaneFile copy = *this;
    if (args.id)
        copy.id = *args.id;
    if (args.parentId)
        copy.parentId = *args.parentId;
    if (args.version)
        copy.version = *args.version;
    return copy;
}

const ColumnTable<CorvaneFolder> &CorvaneFolder::columns()
{
    static const ColumnTable<CorvaneFolder> table = [] {
        Builder<CorvaneFolder> b(kClassName);
        addCommon(b, {"id", "customerId", "parentId", "name", "active", "version", "createdAt",
                      "createdBy", "updatedAt", "updatedBy", "sortKey", "copyOfId",
                      "metadataDefinitionIds", "metadata", "userIds", "userGroupIds"});
        return b.build();
    }();
    return table;
}

CorvaneFolder CorvaneFolder::empty()
{
    CorvaneFolder r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

bool CorvaneFolder::notEquals(const CorvaneFolder *other) const
{
    if (other == nullptr)
        return true;
    if (other == this)
        return false;
    return !(id == other->id && version == other->version);
}

// ---- history ----

const ColumnTable<CorvaneHistory> &CorvaneHistory::columns()
{
    static const ColumnTable<CorvaneHistory> table = [] {
        Builder<CorvaneHistory> b(kClassName);
        addCommon(b, {"id", "customerId", "active", "version", "createdAt", "createdBy",
                      "updatedAt", "updatedBy", "parentId"});
        b.add("parentVersion", &CorvaneHistory::parentVersion)
            .add("parentClass", &CorvaneHistory::parentClass)
            .add("user", &CorvaneHistory::user)
            .add("value", &CorvaneHistory::value);
        addCommon(b, {"copyOfId", "metadataDefinitionIds", "metadata", "userIds", "userGroupIds",
                      "name", "sortKey"});
        return b.build();
    }();
    return table;
}

CorvaneHistory CorvaneHistory::empty()
{
    CorvaneHistory r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

// ---- users, user groups and user settings ----

const ColumnTable<CorvaneUser> &CorvaneUser::columns()
{
    static const ColumnTable<CorvaneUser> table = [] {
        Builder<CorvaneUser> b(kClassName);
        addCommon(b, {"id", "active", "copyOfId", "createdAt", "createdBy", "customerId",
                      "metadata", "metadataDefinitionIds", "name", "parentId", "sortKey",
                      "updatedAt", "updatedBy", "userGroupIds"});
        b.add("userInfo", &CorvaneUser::userInfo);
        addCommon(b, {"version"});
        b.add("loginAt", &CorvaneUser::loginAt);
        addCommon(b, {"userIds"});
        return b.build();
    }();
    return table;
}

CorvaneUser CorvaneUser::empty()
{
    CorvaneUser r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

const ColumnTable<CorvaneUserGroup> &CorvaneUserGroup::columns()
{
    static const ColumnTable<CorvaneUserGroup> table = [] {
        Builder<CorvaneUserGroup> b(kClassName);
        addCommon(b, {"id", "active", "copyOfId", "createdAt", "createdBy", "customerId"});
        b.add("description", &CorvaneUserGroup::description);
        addCommon(b, {"metadata", "metadataDefinitionIds", "name", "sortKey", "updatedAt",
                      "updatedBy", "version", "parentId", "userIds", "userGroupIds"});
        return b.build();
    }();
    return table;
}

CorvaneUserGroup CorvaneUserGroup::empty()
{
    CorvaneUserGroup r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

const ColumnTable<CorvaneUserSetting> &CorvaneUserSetting::columns()
{
    static const ColumnTable<CorvaneUserSetting> table = [] {
        Builder<CorvaneUserSetting> b(kClassName);
        addCommon(b, {"id", "active", "copyOfId", "createdAt", "createdBy", "customerId", "name"});
        b.add("setting", &CorvaneUserSetting::setting);
        addCommon(b, {"updatedAt", "updatedBy"});
        b.add("userId", &CorvaneUserSetting::userId);
        addCommon(b, {"version", "metadata", "metadataDefinitionIds", "parentId", "sortKey",
                      "userIds", "userGroupIds"});
        return b.build();
    }();
    return table;
}

CorvaneUserSetting CorvaneUserSetting::empty()
{
    CorvaneUserSetting r;
    r.initEmptyRecord();
    return r;
}

FieldValue CorvaneUserSetting::columnValue(const QString &name, const FieldValue &value)
{
    if (name == QLatin1StringView("setting")) {
        if (const auto *blob = std::get_if<JsonBlob>(&value))
            return blob->toString();
    }
    return value;
}

// ---- customers ----

const ColumnTable<CorvaneCustomer> &CorvaneCustomer::columns()
{
    static const ColumnTable<CorvaneCustomer> table = [] {
        Builder<CorvaneCustomer> b(kClassName);
        addCommon(b, {"id", "name", "active", "version", "createdAt", "createdBy", "updatedAt",
                      "updatedBy"});
        b.add("emailDomain", &CorvaneCustomer::emailDomain);
        addCommon(b, {"sortKey", "copyOfId", "metadataDefinitionIds", "metadata", "customerId",
                      "parentId", "userIds", "userGroupIds"});
        return b.build();
    }();
    return table;
}

CorvaneCustomer CorvaneCustomer::empty()
{
    CorvaneCustomer r;
    r.initEmptyRecord();
    return r;
}

// ---- metadata definitions ----

const ColumnTable<CorvaneMetadataDefinition> &CorvaneMetadataDefinition::columns()
{
    static const ColumnTable<CorvaneMetadataDefinition> table = [] {
        using R = CorvaneMetadataDefinition;
        Builder<R> b(kClassName);
        addCommon(b, {"id", "customerId", "name", "active", "version", "createdAt", "createdBy",
                      "updatedAt", "updatedBy"});
        b.add("description", &R::description);
        addCommon(b, {"sortKey"});
        b.add("label", &R::label)
            .add("help", &R::help)
            .add("valueType", &R::valueType)
            .add("inputType", &R::inputType)
            .add("inputValidation", &R::inputValidation)
            .add("batchEditable", &R::batchEditable)
            .add("private", &R::isPrivate)
            .add("settings", &R::settings);
        addCommon(b, {"userIds", "userGroupIds", "copyOfId", "metadataDefinitionIds", "metadata",
                      "parentId"});
        return b.build();
    }();
    return table;
}

CorvaneMetadataDefinition CorvaneMetadataDefinition::empty()
{
    CorvaneMetadataDefinition r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    r.label = JsonBlob(JsonMap{{QStringLiteral("en_US"), JsonValue(QStringLiteral("--"))},
                               {QStringLiteral("nl_NL"), JsonValue(QStringLiteral("--"))}});
    return r;
}

// ---- import and layout definitions ----

const ColumnTable<CorvaneImportDefinition> &CorvaneImportDefinition::columns()
{
    static const ColumnTable<CorvaneImportDefinition> table = [] {
        Builder<CorvaneImportDefinition> b(kClassName);
        addCommon(b, {"id", "customerId", "name", "active", "version", "createdAt", "createdBy",
                      "updatedAt", "updatedBy", "sortKey"});
        b.add("value", &CorvaneImportDefinition::value);
        addCommon(b, {"copyOfId", "metadataDefinitionIds", "metadata", "userIds", "userGroupIds",
                      "parentId"});
        return b.build();
    }();
    return table;
}

namespace {

JsonValue fieldRow(std::optional<QString> column, const QString &fieldName, const QString &type,
                   JsonValue value, bool mandatory)
{
    auto row = JsonMap::create();
    if (column)
        row->append(QStringLiteral("column"), JsonValue(*column));
    row->append(QStringLiteral("fieldname"), JsonValue(fieldName));
    row->append(QStringLiteral("use"), JsonValue(true));
    row->append(QStringLiteral("type"), JsonValue(type));
    row->append(QStringLiteral("value"), std::move(value));
    row->append(QStringLiteral("mandatory"), JsonValue(mandatory));
    return JsonValue(row);
}

// The field rows a new import definition starts with.
JsonBlob defaultImportFields()
{
    auto rows = std::make_shared<JsonList>();
    rows->push_back(fieldRow(std::nullopt, QStringLiteral("approved"), QStringLiteral("Boolean"),
                             JsonValue(false), false));
    rows->push_back(fieldRow(std::nullopt, QStringLiteral("active"), QStringLiteral("Boolean"),
                             JsonValue(qint64{1}), false));
    rows->push_back(fieldRow(QStringLiteral("A"), QStringLiteral("field_a"),
                             QStringLiteral("String"), JsonValue(QStringLiteral("value a")), true));
    JsonBlob fields;
    fields.setField(QStringLiteral("value"), JsonValue(rows));
    return fields;
}

} // namespace

CorvaneImportDefinition CorvaneImportDefinition::empty()
{
    CorvaneImportDefinition r;
    r.initEmptyRecord();
    const std::pair<const char *, FieldValue> settings[] = {
        {"transactions", true},
        {"headerrow", qint64{0}},
        {"startrow", qint64{1}},
        {"hasheader", true},
        {"targetclass", QStringLiteral("--classname--")},
        {"needsparentid", true},
        {"sheetindex", qint64{0}},
        {"update", true},
        {"newonly", false},
        {"existingonly", false},
        {"recursive", false},
        {"fields", defaultImportFields()},
    };
    for (const auto &[key, value] : settings)
        r.setField(QString::fromLatin1(key), value);
    return r;
}

const ColumnTable<CorvanePenrovaDefinition> &CorvanePenrovaDefinition::columns()
{
    static const ColumnTable<CorvanePenrovaDefinition> table = [] {
        using R = CorvanePenrovaDefinition;
        Builder<R> b(kClassName);
        addCommon(b, {"id"});
        b.add("belongsToId", &R::belongsToId);
        addCommon(b, {"copyOfId", "createdAt", "createdBy", "customerId"});
        b.add("definition", &R::definition).add("settings", &R::settings);
        addCommon(b, {"updatedAt", "updatedBy", "version", "active", "name", "metadata",
                      "metadataDefinitionIds", "parentId", "sortKey", "userIds", "userGroupIds"});
        return b.build();
    }();
    return table;
}

CorvanePenrovaDefinition CorvanePenrovaDefinition::empty()
{
    CorvanePenrovaDefinition r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

// ---- shop carts and their items ----

const ColumnTable<CorvaneShopCart> &CorvaneShopCart::columns()
{
    static const ColumnTable<CorvaneShopCart> table = [] {
        using R = CorvaneShopCart;
        Builder<R> b(kClassName);
        addCommon(b, {"id", "customerId", "name", "active", "version", "copyOfId", "createdAt",
                      "createdBy", "updatedAt", "updatedBy", "metadataDefinitionIds", "metadata"});
        b.add("address", &R::address)
            .add("reference", &R::reference)
            .add("userId", &R::userId)
            .add("userName", &R::userName)
            .add("finalized", &R::finalized)
            .add("processed", &R::processed)
            .add("productionPath", &R::productionPath)
            .add("mailVariables", &R::mailVariables)
            .add("orderId", &R::orderId)
            .add("payload", &R::payload);
        addCommon(b, {"parentId", "sortKey", "userIds", "userGroupIds"});
        return b.build();
    }();
    return table;
}

CorvaneShopCart CorvaneShopCart::empty()
{
    CorvaneShopCart r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

const ColumnTable<CorvaneShopCartItem> &CorvaneShopCartItem::columns()
{
    static const ColumnTable<CorvaneShopCartItem> table = [] {
        using R = CorvaneShopCartItem;
        Builder<R> b(kClassName);
        addCommon(b, {"id", "customerId", "name", "active", "version", "createdAt", "createdBy",
                      "updatedAt", "updatedBy", "parentId"});
        b.add("belongsToId", &R::belongsToId)
            .add("belongsToClass", &R::belongsToClass)
            .add("amounts", &R::amounts)
            .add("amount", &R::amount)
            .add("trunk", &R::trunk)
            .add("userId", &R::userId);
        addCommon(b, {"metadataDefinitionIds", "metadata"});
        b.add("value", &R::value);
        addCommon(b, {"copyOfId", "sortKey", "userIds", "userGroupIds"});
        return b.build();
    }();
    return table;
}

CorvaneShopCartItem CorvaneShopCartItem::empty()
{
    CorvaneShopCartItem r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    r.amounts.setField(QStringLiteral("value"), JsonValue::newMap());
    return r;
}

// ---- cards and dummy records ----

const ColumnTable<CorvaneCard> &CorvaneCard::columns()
{
    static const ColumnTable<CorvaneCard> table = [] {
        Builder<CorvaneCard> b(kClassName);
        addCommon(b, {"id", "customerId", "parentId", "copyOfId", "name", "active", "version",
                      "createdAt", "createdBy", "updatedAt", "updatedBy", "sortKey",
                      "metadataDefinitionIds", "metadata", "userIds", "userGroupIds"});
        return b.build();
    }();
    return table;
}

CorvaneCard CorvaneCard::empty()
{
    CorvaneCard r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

const ColumnTable<CorvaneDummyRecord> &CorvaneDummyRecord::columns()
{
    static const ColumnTable<CorvaneDummyRecord> table = [] {
        Builder<CorvaneDummyRecord> b(kClassName);
        addCommon(b, {"id", "active", "copyOfId", "createdAt", "createdBy", "customerId",
                      "metadata", "metadataDefinitionIds", "name", "parentId", "sortKey",
                      "updatedAt", "updatedBy", "userGroupIds", "userIds", "version"});
        return b.build();
    }();
    return table;
}

CorvaneDummyRecord CorvaneDummyRecord::empty()
{
    CorvaneDummyRecord r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

// ---- the empty record by entity class ----

std::unique_ptr<IDatabaseObject> IDatabaseObject::forClass(EntityClass entityClass)
{
    switch (entityClass) {
    case EntityClass::CorvaneCard:
        return std::make_unique<CorvaneCard>(CorvaneCard::empty());
    case EntityClass::CorvaneCustomer:
        return std::make_unique<CorvaneCustomer>(CorvaneCustomer::empty());
    case EntityClass::CorvaneFile:
        return std::make_unique<CorvaneFile>(CorvaneFile::empty());
    case EntityClass::CorvaneFolder:
        return std::make_unique<CorvaneFolder>(CorvaneFolder::empty());
    case EntityClass::CorvaneHistory:
        return std::make_unique<CorvaneHistory>(CorvaneHistory::empty());
    case EntityClass::CorvaneImportDefinition:
        return std::make_unique<CorvaneImportDefinition>(CorvaneImportDefinition::empty());
    case EntityClass::CorvaneMetadataDefinition:
        return std::make_unique<CorvaneMetadataDefinition>(CorvaneMetadataDefinition::empty());
    case EntityClass::CorvanePenrovaDefinition:
        return std::make_unique<CorvanePenrovaDefinition>(CorvanePenrovaDefinition::empty());
    case EntityClass::CorvaneShopCart:
        return std::make_unique<CorvaneShopCart>(CorvaneShopCart::empty());
    case EntityClass::CorvaneShopCartItem:
        return std::make_unique<CorvaneShopCartItem>(CorvaneShopCartItem::empty());
    case EntityClass::CorvaneUser:
        return std::make_unique<CorvaneUser>(CorvaneUser::empty());
    case EntityClass::CorvaneUserGroup:
        return std::make_unique<CorvaneUserGroup>(CorvaneUserGroup::empty());
    case EntityClass::CorvaneUserSetting:
        return std::make_unique<CorvaneUserSetting>(CorvaneUserSetting::empty());
    case EntityClass::CorvaneDummyRecord:
        return std::make_unique<CorvaneDummyRecord>(CorvaneDummyRecord::empty());
    default:
        break;
    }
    throw NotImplementedException();
}

} // namespace zt
