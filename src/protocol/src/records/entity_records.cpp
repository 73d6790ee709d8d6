/*
 * Defines the column tables and value code of the entity records, and for each an empty() that
 * gives a new record with its starting values. Each empty() calls initEmptyRecord() first and then
 * sets what the record needs beyond that, if anything. IDatabaseObject::forClass() ties them
 * together: it picks the empty() for an EntityClass and hands the record out behind the base
 * pointer. A new record therefore needs its macros, its empty() and a case in forClass().
 */
#include "protocol/records/entity_records.h"

#include "protocol/generic/entity_record_impl.h"

namespace zt {

namespace {

// With the type spelled out, what is assigned to userGroupIds is a list with no entries; a bare {}
// would mean the default of whatever type the member has.
QList<qint64> noIds()
{
    return {};
}

} // namespace

// ---- files and folders ----

ZT_RECORD_TABLE(CorvaneFile, ZT_CORVANE_FILE_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneFile)
ZT_ENTITY_RECORD_VALUE(CorvaneFile)

CorvaneFile CorvaneFile::empty()
{
    CorvaneFile r;
    // The general starting values come first and the record's own after them, so that the latter
    // stand. The other empty() methods keep this order too.
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

// Replaces id, parentId and version where an argument is present and keeps all other values of
// this record. The test is for presence, not for the value: a version argument of 0 sets version
// to 0, while a missing one leaves, say, 3 as it was.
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

ZT_RECORD_TABLE(CorvaneFolder, ZT_CORVANE_FOLDER_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneFolder)
ZT_ENTITY_RECORD_VALUE(CorvaneFolder)

CorvaneFolder CorvaneFolder::empty()
{
    CorvaneFolder r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

// Compares id and version, not the contents. Id 7 with version 2 differs from id 7 with version 3,
// but two records with the same id and version count as equal even if their other fields differ. A
// null pointer counts as different.
bool CorvaneFolder::notEquals(const CorvaneFolder *other) const
{
    if (other == nullptr)
        return true;
    // A shortcut for the same object; the comparison below would give the same answer.
    if (other == this)
        return false;
    return !(id == other->id && version == other->version);
}

// ---- history ----

ZT_RECORD_TABLE(CorvaneHistory, ZT_CORVANE_HISTORY_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneHistory)
ZT_ENTITY_RECORD_VALUE(CorvaneHistory)

CorvaneHistory CorvaneHistory::empty()
{
    CorvaneHistory r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

// ---- users, user groups and user settings ----

ZT_RECORD_TABLE(CorvaneUser, ZT_CORVANE_USER_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneUser)
ZT_ENTITY_RECORD_VALUE(CorvaneUser)

CorvaneUser CorvaneUser::empty()
{
    CorvaneUser r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

ZT_RECORD_TABLE(CorvaneUserGroup, ZT_CORVANE_USER_GROUP_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneUserGroup)
ZT_ENTITY_RECORD_VALUE(CorvaneUserGroup)

CorvaneUserGroup CorvaneUserGroup::empty()
{
    CorvaneUserGroup r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

ZT_RECORD_TABLE(CorvaneUserSetting, ZT_CORVANE_USER_SETTING_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneUserSetting)
ZT_ENTITY_RECORD_VALUE(CorvaneUserSetting)

CorvaneUserSetting CorvaneUserSetting::empty()
{
    CorvaneUserSetting r;
    r.initEmptyRecord();
    return r;
}

// Gives the value to use for a column. The setting column goes out as the text of its JSON, not as
// a blob; values of other columns pass unchanged.
FieldValue CorvaneUserSetting::columnValue(const QString &name, const FieldValue &value)
{
    if (name == QLatin1StringView("setting")) {
        // A setting that is not held as a JsonBlob, such as one that is already text, falls
        // through and is returned as it is.
        if (const auto *blob = std::get_if<JsonBlob>(&value))
            return blob->toString();
    }
    return value;
}

// ---- customers ----

ZT_RECORD_TABLE(CorvaneCustomer, ZT_CORVANE_CUSTOMER_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneCustomer)
ZT_ENTITY_RECORD_VALUE(CorvaneCustomer)

CorvaneCustomer CorvaneCustomer::empty()
{
    CorvaneCustomer r;
    // Nothing is set beyond initEmptyRecord() here, userGroupIds included; the same holds for
    // CorvaneUserSetting.
    r.initEmptyRecord();
    return r;
}

// ---- metadata definitions ----

ZT_RECORD_TABLE(CorvaneMetadataDefinition, ZT_CORVANE_METADATA_DEFINITION_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneMetadataDefinition)
ZT_ENTITY_RECORD_VALUE(CorvaneMetadataDefinition)

CorvaneMetadataDefinition CorvaneMetadataDefinition::empty()
{
    CorvaneMetadataDefinition r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    // Both languages start with a placeholder text, so a lookup of en_US or nl_NL in a new
    // definition finds an entry.
    r.label = JsonBlob(JsonMap{{QStringLiteral("en_US"), JsonValue(QStringLiteral("--"))},
                               {QStringLiteral("nl_NL"), JsonValue(QStringLiteral("--"))}});
    return r;
}

// ---- import and layout definitions ----

ZT_RECORD_TABLE(CorvaneImportDefinition, ZT_CORVANE_IMPORT_DEFINITION_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneImportDefinition)
ZT_ENTITY_RECORD_VALUE(CorvaneImportDefinition)

namespace {

// Builds one row of the import field list. A row without a column has no "column" key at all, not
// one set to null, so readers have to test for the key. "use" is true in each row made here.
JsonValue fieldRow(std::optional<QString> column, const QString &fieldName, const QString &type,
                   JsonValue value, bool mandatory)
{
    auto row = JsonMap::create();
    if (column)
        row->append(QStringLiteral("column"), JsonValue(*column));
    row->append(QStringLiteral("fieldname"), JsonValue(fieldName));
    row->append(QStringLiteral("use"), JsonValue(true));
    row->append(QStringLiteral("type"), JsonValue(type));
    // The value is a parameter of its own JsonValue type because it differs in kind from row to
    // row; it was passed by value and can be moved in.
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
    // The one default row with a column. It comes out as
    // {"column":"A","fieldname":"field_a","use":true,"type":"String","value":"value
    // a","mandatory":true}.
    rows->push_back(fieldRow(QStringLiteral("A"), QStringLiteral("field_a"),
                             QStringLiteral("String"), JsonValue(QStringLiteral("value a")), true));
    JsonBlob fields;
    // The rows are not the blob itself but sit under its "value" key, giving {"value":[...]}.
    fields.setField(QStringLiteral("value"), JsonValue(rows));
    return fields;
}

} // namespace

CorvaneImportDefinition CorvaneImportDefinition::empty()
{
    CorvaneImportDefinition r;
    r.initEmptyRecord();
    // The whole numbers are written as qint64{} so that FieldValue, a variant, takes its 64-bit
    // number and the choice is not left to a conversion from int.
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
    // The settings are set by name, so each key above has to match a field name that setField()
    // knows.
    for (const auto &[key, value] : settings)
        r.setField(QString::fromLatin1(key), value);
    return r;
}

ZT_RECORD_TABLE(CorvanePenrovaDefinition, ZT_CORVANE_PENROVA_DEFINITION_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvanePenrovaDefinition)
ZT_ENTITY_RECORD_VALUE(CorvanePenrovaDefinition)

CorvanePenrovaDefinition CorvanePenrovaDefinition::empty()
{
    CorvanePenrovaDefinition r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

// ---- shop carts and their items ----

ZT_RECORD_TABLE(CorvaneShopCart, ZT_CORVANE_SHOP_CART_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneShopCart)
ZT_ENTITY_RECORD_VALUE(CorvaneShopCart)

CorvaneShopCart CorvaneShopCart::empty()
{
    CorvaneShopCart r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

ZT_RECORD_TABLE(CorvaneShopCartItem, ZT_CORVANE_SHOP_CART_ITEM_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneShopCartItem)
ZT_ENTITY_RECORD_VALUE(CorvaneShopCartItem)

CorvaneShopCartItem CorvaneShopCartItem::empty()
{
    CorvaneShopCartItem r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    // Amounts starts with an empty map under "value", so code that adds amounts finds the map
    // already there.
    r.amounts.setField(QStringLiteral("value"), JsonValue::newMap());
    return r;
}

// ---- cards and dummy records ----

ZT_RECORD_TABLE(CorvaneCard, ZT_CORVANE_CARD_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneCard)
ZT_ENTITY_RECORD_VALUE(CorvaneCard)

CorvaneCard CorvaneCard::empty()
{
    CorvaneCard r;
    r.initEmptyRecord();
    r.userGroupIds = noIds();
    return r;
}

ZT_RECORD_TABLE(CorvaneDummyRecord, ZT_CORVANE_DUMMY_RECORD_COLUMNS)
ZT_ENTITY_RECORD_INSTANCE(, CorvaneDummyRecord)
ZT_ENTITY_RECORD_VALUE(CorvaneDummyRecord)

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
    // Each case moves a fresh record to the heap, and the caller owns it. It is deleted through
    // IDatabaseObject, which therefore has to have a virtual destructor.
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
    // With a default label, compilers do not warn about an enumerator that has no case. A class
    // forgotten above shows up at run time, as the exception below.
    default:
        break;
    }
    throw NotImplementedException();
}

} // namespace zt
