/*
 * Holds the JSON text of the records fixed, byte for byte. Complete rows are read and written back
 * and must return unchanged, which checks key order, the form of numbers and dates, and escapes at
 * once. Empty records are created by class and compared with a literal text after their creation
 * instant is replaced, because that value differs from run to run. The import definition has its
 * own test, as its empty record already carries metadata. The remaining tests cover classes that
 * refuse to give an empty record and the sorted column names.
 */
#include "protocol/records/entity_records.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// The creation instant of an empty record is "now"; the tests pin everything else.
QByteArray withFixedCreatedAt(QByteArray text)
{
    // The value part stops at the next quote, so only the instant is replaced:
    // "createdAt":"2024-05-01T10:00:00.000Z" becomes "createdAt":"T". The key and its place in the
    // text remain, so a change in key order is still noticed. The pattern is static and compiled
    // once for all rows.
    static const QRegularExpression createdAt(QStringLiteral("\"createdAt\":\"[^\"]*\""));
    return QString::fromUtf8(text)
        .replace(createdAt, QStringLiteral("\"createdAt\":\"T\""))
        .toUtf8();
}

// Instantiated per record class, this gives plain functions of one signature, so that a table row
// can hold a pointer to the one for its class.
template <class R>
QByteArray roundTrip(const QByteArray &text)
{
    return R::fromJsonText(text).toJsonText();
}

// Turns a table row into real JSON. No replacement text contains another shorthand, so one pass
// for each is enough and their order does not matter.
QByteArray expand(const char *text)
{
    // Shorthands that keep the rows readable.
    QString s = QString::fromUtf8(text);
    // Stands for one metadata entry with its optional columns filled in. Its belongsToId is 7, the
    // id that the complete rows use for the record around it.
    s.replace(QStringLiteral("$M"),
              QStringLiteral(R"({"id":1,"customerId":2,"belongsToId":7,"definitionId":3,)"
                             R"("key":"k","value":"v","type":"String"})"));
    s.replace(QStringLiteral("$C"), QStringLiteral("\"createdAt\":\"2024-05-01T10:00:00.000Z\""));
    // This instant has six digits of fraction where the creation instant has three. Both forms
    // must come back as they were, so a writer that cut the time to milliseconds would turn
    // .123456 into .123 and fail the row.
    s.replace(QStringLiteral("$U"),
              QStringLiteral("\"updatedAt\":\"2024-05-02T10:00:00.123456Z\""));
    return s.toUtf8();
}

// One complete record: the label for a failure, the function that reads and writes its class, and
// the text in shorthand. The text serves as input and as expected output.
struct GoldenRow
{
    const char *name;
    QByteArray (*roundTrip)(const QByteArray &);
    // Must be passed through expand before use; the bare text still holds $M, $C and $U and is not
    // valid JSON.
    const char *text;
};

// Every column present, in the wire order of its record.
const GoldenRow kComplete[] = {
    {"file", roundTrip<CorvaneFile>,
     R"({"id":7,"customerId":2,"parentId":3,"name":"a.pdf","active":true,"version":4,$C,)"
     R"("createdBy":5,$U,"updatedBy":6,"sortKey":"B2","copyOfId":8,"metadataDefinitionIds":[1,2],)"
     R"("metadata":[$M],"userIds":[9],"userGroupIds":[10],"fileType":"imposition",)"
     R"("fileGroup":"g","withHistory":false,"belongsToId":11,"belongsToClass":"CorvaneFile"})"},
    {"folder", roundTrip<CorvaneFolder>,
     R"({"id":7,"customerId":2,"parentId":3,"name":"f","active":false,"version":4,$C,)"
     R"("createdBy":5,$U,"updatedBy":6,"sortKey":"s","copyOfId":8,"metadataDefinitionIds":[],)"
     R"("metadata":[$M,$M],"userIds":[9],"userGroupIds":[10]})"},
    {"history", roundTrip<CorvaneHistory>,
     R"({"id":7,"customerId":2,"active":true,"version":4,$C,"createdBy":5,$U,"updatedBy":6,)"
     R"("parentId":3,"parentVersion":2,"parentClass":"CorvaneFile","user":5,)"
     R"("value":{"a":[1,{"b":2.5}],"c":"\"q\""},"copyOfId":8,"metadataDefinitionIds":[1],)"
     R"("metadata":[$M],"userIds":[9],"userGroupIds":[10],"name":"h","sortKey":"s"})"},
    {"user", roundTrip<CorvaneUser>,
     R"({"id":7,"active":true,"copyOfId":8,$C,"createdBy":5,"customerId":2,"metadata":[$M],)"
     R"("metadataDefinitionIds":[1],"name":"u","parentId":3,"sortKey":"s",$U,"updatedBy":6,)"
     R"("userGroupIds":[10],"userInfo":12,"version":4,"loginAt":"2024-05-03T08:00:00.000Z",)"
     R"("userIds":[9]})"},
    {"user group", roundTrip<CorvaneUserGroup>,
     R"({"id":7,"active":true,"copyOfId":8,$C,"createdBy":5,"customerId":2,"description":"",)"
     R"("metadata":[$M],"metadataDefinitionIds":[1],"name":"admin","sortKey":"s",$U,)"
     R"("updatedBy":6,"version":4,"parentId":3,"userIds":[9],"userGroupIds":[10]})"},
    {"user setting", roundTrip<CorvaneUserSetting>,
     R"({"id":7,"active":true,"copyOfId":8,$C,"createdBy":5,"customerId":2,"name":"n",)"
     R"("setting":"{\"a\":1}",$U,"updatedBy":6,"userId":12,"version":4,"metadata":[$M],)"
     R"("metadataDefinitionIds":[1],"parentId":3,"sortKey":"s","userIds":[9],"userGroupIds":[10]})"},
    {"customer", roundTrip<CorvaneCustomer>,
     R"({"id":7,"name":"c","active":true,"version":4,$C,"createdBy":5,$U,"updatedBy":6,)"
     R"("emailDomain":"x.nl","sortKey":"s","copyOfId":8,"metadataDefinitionIds":[1],)"
     R"("metadata":[$M],"customerId":0,"parentId":3,"userIds":[9],"userGroupIds":[10]})"},
    {"metadata definition", roundTrip<CorvaneMetadataDefinition>,
     R"({"id":7,"customerId":2,"name":"n","active":true,"version":4,$C,"createdBy":5,$U,)"
     R"("updatedBy":6,"description":"d","sortKey":"Z01","label":{"en_US":"L","nl_NL":"L"},)"
     R"("help":{},"valueType":"String","inputType":"TextInput",)"
     R"("inputValidation":{"type":["string","null"]},"batchEditable":true,"private":false,)"
     R"("settings":{"maxLines":5},"userIds":[9],"userGroupIds":[10],"copyOfId":8,)"
     R"("metadataDefinitionIds":[1],"metadata":[$M],"parentId":3})"},
    {"import definition", roundTrip<CorvaneImportDefinition>,
     R"({"id":7,"customerId":2,"name":"i","active":true,"version":4,$C,"createdBy":5,$U,)"
     R"("updatedBy":6,"sortKey":"s","value":{},"copyOfId":8,"metadataDefinitionIds":[1],)"
     R"("metadata":[$M],"userIds":[9],"userGroupIds":[10],"parentId":3})"},
    {"layout definition", roundTrip<CorvanePenrovaDefinition>,
     R"({"id":7,"belongsToId":11,"copyOfId":8,$C,"createdBy":5,"customerId":2,)"
     R"("definition":{"pages":[]},"settings":{},$U,"updatedBy":6,"version":4,"active":true,)"
     R"("name":"p","metadata":[$M],"metadataDefinitionIds":[1],"parentId":3,"sortKey":"s",)"
     R"("userIds":[9],"userGroupIds":[10]})"},
    {"shop cart", roundTrip<CorvaneShopCart>,
     R"({"id":7,"customerId":2,"name":"2024-05-01 12:00:00","active":true,"version":4,)"
     R"("copyOfId":8,$C,"createdBy":5,$U,"updatedBy":6,"metadataDefinitionIds":[1],)"
     R"("metadata":[$M],"address":{"value":"Street 1"},"reference":"r","userId":12,)"
     R"("userName":"un","finalized":true,"processed":false,"productionPath":"/p",)"
     R"("mailVariables":{},"orderId":"o1","payload":{"x":null},"parentId":3,"sortKey":"s",)"
     R"("userIds":[9],"userGroupIds":[10]})"},
    {"shop cart item", roundTrip<CorvaneShopCartItem>,
     R"({"id":7,"customerId":2,"name":"line","active":true,"version":4,$C,"createdBy":5,$U,)"
     R"("updatedBy":6,"parentId":3,"belongsToId":11,"belongsToClass":"CorvaneFile",)"
     R"("amounts":{"value":{"11":2}},"amount":2,"trunk":true,"userId":12,)"
     R"("metadataDefinitionIds":[1],"metadata":[$M],"value":{},"copyOfId":8,"sortKey":"s",)"
     R"("userIds":[9],"userGroupIds":[10]})"},
    {"card", roundTrip<CorvaneCard>,
     R"({"id":7,"customerId":2,"parentId":3,"copyOfId":8,"name":"card","active":true,)"
     R"("version":4,$C,"createdBy":5,$U,"updatedBy":6,"sortKey":"s","metadataDefinitionIds":[1],)"
     R"("metadata":[$M],"userIds":[9],"userGroupIds":[10]})"},
    {"dummy record", roundTrip<CorvaneDummyRecord>,
     R"({"id":7,"active":true,"copyOfId":8,$C,"createdBy":5,"customerId":2,"metadata":[$M],)"
     R"("metadataDefinitionIds":[1],"name":"d","parentId":3,"sortKey":"s",$U,"updatedBy":6,)"
     R"("userGroupIds":[10],"userIds":[9],"version":4})"},
    {"metadata record without optionals", roundTrip<CorvaneFileMetadata>,
     R"({"customerId":1,"belongsToId":2,"key":"k"})"},
    {"file without optionals", roundTrip<CorvaneFile>,
     R"({"customerId":2,"name":"","active":false,"version":0,$C})"},
};

// What each empty record writes, "createdAt" aside.
struct EmptyRow
{
    // Handed to IDatabaseObject::forClass to create the record, and compared with what that record
    // reports as its class.
    EntityClass entityClass;
    // The expected text after withFixedCreatedAt, which is why it has "T" where the instant would
    // be.
    const char *text;
};

// Absent optional columns leave out their key, so a row shows which columns start with a value. A
// file starts with an empty userGroupIds list but without parentId, whereas a user setting and a
// customer have no userGroupIds at all. Writing null or [] for an absent column would change these
// texts.
const EmptyRow kEmpty[] = {
    {EntityClass::CorvaneFile,
     R"({"id":0,"customerId":0,"name":"","active":true,"version":0,"createdAt":"T",)"
     R"("metadataDefinitionIds":[],"metadata":[],"userGroupIds":[]})"},
    {EntityClass::CorvaneFolder,
     R"({"id":0,"customerId":0,"name":"","active":true,"version":0,"createdAt":"T",)"
     R"("metadataDefinitionIds":[],"metadata":[],"userGroupIds":[]})"},
    {EntityClass::CorvaneHistory,
     R"({"id":0,"customerId":0,"active":true,"version":0,"createdAt":"T","parentVersion":0,)"
     R"("parentClass":"","value":{},"metadataDefinitionIds":[],"metadata":[],)"
     R"("userGroupIds":[],"name":""})"},
    {EntityClass::CorvaneUser,
     R"({"id":0,"active":true,"createdAt":"T","customerId":0,"metadata":[],)"
     R"("metadataDefinitionIds":[],"name":"","userGroupIds":[],"version":0})"},
    {EntityClass::CorvaneUserGroup,
     R"({"id":0,"active":true,"createdAt":"T","customerId":0,"description":"","metadata":[],)"
     R"("metadataDefinitionIds":[],"name":"","version":0,"userGroupIds":[]})"},
    {EntityClass::CorvaneUserSetting,
     R"({"id":0,"active":true,"createdAt":"T","customerId":0,"name":"","setting":"",)"
     R"("userId":0,"version":0,"metadata":[],"metadataDefinitionIds":[]})"},
    {EntityClass::CorvaneCustomer, R"({"id":0,"name":"","active":true,"version":0,"createdAt":"T",)"
                                   R"("metadataDefinitionIds":[],"metadata":[],"customerId":0})"},
    {EntityClass::CorvaneMetadataDefinition,
     R"({"id":0,"customerId":0,"name":"","active":true,"version":0,"createdAt":"T",)"
     R"("description":"","label":{"en_US":"--","nl_NL":"--"},"valueType":"","inputType":"",)"
     R"("inputValidation":{},"batchEditable":false,"private":false,"settings":{},)"
     R"("userGroupIds":[],"metadataDefinitionIds":[],"metadata":[]})"},
    {EntityClass::CorvanePenrovaDefinition,
     R"({"id":0,"belongsToId":0,"createdAt":"T","customerId":0,"definition":{},"version":0,)"
     R"("active":true,"name":"","metadata":[],"metadataDefinitionIds":[],"userGroupIds":[]})"},
    {EntityClass::CorvaneShopCart,
     R"({"id":0,"customerId":0,"name":"","active":true,"version":0,"createdAt":"T",)"
     R"("metadataDefinitionIds":[],"metadata":[],"address":{},"reference":"",)"
     R"("finalized":false,"processed":false,"productionPath":"","orderId":"","userGroupIds":[]})"},
    {EntityClass::CorvaneShopCartItem,
     R"({"id":0,"customerId":0,"name":"","active":true,"version":0,"createdAt":"T",)"
     R"("belongsToId":0,"belongsToClass":"","amounts":{"value":{}},"amount":0,"trunk":false,)"
     R"("metadataDefinitionIds":[],"metadata":[],"userGroupIds":[]})"},
    {EntityClass::CorvaneCard,
     R"({"id":0,"customerId":0,"name":"","active":true,"version":0,"createdAt":"T",)"
     R"("metadataDefinitionIds":[],"metadata":[],"userGroupIds":[]})"},
    {EntityClass::CorvaneDummyRecord,
     R"({"id":0,"active":true,"createdAt":"T","customerId":0,"metadata":[],)"
     R"("metadataDefinitionIds":[],"name":"","userGroupIds":[],"version":0})"},
};

} // namespace

// Reads and writes the complete rows, with these details among them: a null inside a blob is kept
// ("payload":{"x":null}), 1 stays a whole number beside 2.5, and escaped quotes stay escaped. The
// last two rows leave optional columns out and must not gain keys on the way.
TEST(RecordGolden, CompleteRecordsReadAndWriteByteForByte)
{
    for (const GoldenRow &row : kComplete) {
        SCOPED_TRACE(row.name);
        // Expanded once and used for both sides, so the comparison cannot be upset by a different
        // expansion.
        const QByteArray text = expand(row.text);
        EXPECT_EQ(row.roundTrip(text), text);
    }
}

// Creates the records through the class value, as code that knows the class only at run time does,
// and checks the class, the text and the form of the creation instant.
TEST(RecordGolden, EmptyRecordsWriteTheirKeysInOrder)
{
    for (const EmptyRow &row : kEmpty) {
        SCOPED_TRACE(entityClassName(row.entityClass).toStdString());
        const auto record = IDatabaseObject::forClass(row.entityClass);
        // Makes sure that the class value leads to a record of that class. The text alone would
        // not tell: an empty file, folder and card write the same one.
        EXPECT_EQ(record->klass(), row.entityClass);
        const QByteArray text = record->toJsonText();
        // Only the creation instant is replaced. The other values, the keys and their order are
        // compared exactly.
        EXPECT_EQ(withFixedCreatedAt(text), QByteArray(row.text));
        // "now", sent as an instant in UTC.
        EXPECT_TRUE(record->toJson().toMap()->value(u"createdAt").toString().endsWith(u'Z'));
    }
}

// An empty import definition starts with twelve metadata entries, which hold the settings of an
// import. The test fixes the column order, the names and order of the entries, and the stored form
// of two of them.
TEST(RecordGolden, EmptyImportDefinitionCarriesItsTwelveSettings)
{
    // Asks for the concrete type, because the test reads the metadata member, and gets the record
    // itself, not a pointer to the base.
    const auto record =
        IDatabaseObject::forClassAs<CorvaneImportDefinition>(EntityClass::CorvaneImportDefinition);
    const JsonMapPtr json = record.toJson().toMap();
    // The list has no userIds, sortKey or other optional column that starts absent. The value
    // column is there from the start, unlike in a complete record where it could hold more than an
    // empty blob.
    EXPECT_EQ(json->keys(), (QStringList{u"id"_qs, u"customerId"_qs, u"name"_qs, u"active"_qs,
                                         u"version"_qs, u"createdAt"_qs, u"value"_qs,
                                         u"metadataDefinitionIds"_qs, u"metadata"_qs}));
    QStringList keys;
    // The entries belong to a record that has not been stored yet: the required ids are 0, and the
    // optional id and definitionId are absent, not 0.
    for (const auto &m : *record.metadata) {
        keys.append(m.key);
        EXPECT_EQ(m.customerId, 0);
        EXPECT_EQ(m.belongsToId, 0);
        EXPECT_FALSE(m.id);
        EXPECT_FALSE(m.definitionId);
    }
    // Compared as an ordered list, so moving an entry fails just as a missing or additional one
    // does. The names are in lower case, and lookups by name are exact.
    EXPECT_EQ(keys, QString::fromLatin1("transactions headerrow startrow hasheader targetclass "
                                        "needsparentid sheetindex update newonly existingonly "
                                        "recursive fields")
                        .split(u' '));
    const auto *startRow = record.findMetadata(u"startrow");
    // A setting is kept as text beside its type name, so the number 1 is stored as "1" with the
    // type "int".
    EXPECT_EQ(startRow->value, u"1"_qs);
    EXPECT_EQ(startRow->type, u"int"_qs);
    const auto *fields = record.findMetadata(u"fields");
    // The field list is kept as a blob whose JSON text is the entry's value; the list itself sits
    // under the key "value" inside that text.
    EXPECT_EQ(fields->type, u"JsonBlob"_qs);
    // Compared as text, so key order and number form count. The first two fields are both of type
    // "Boolean", yet one has the value false and the other 1; the values are kept as they are and
    // not adapted to the type. Only the third field names a column.
    EXPECT_EQ(fields->value,
              QString::fromLatin1(
                  R"({"value":[{"fieldname":"approved","use":true,"type":"Boolean","value":false,)"
                  R"("mandatory":false},{"fieldname":"active","use":true,"type":"Boolean",)"
                  R"("value":1,"mandatory":false},{"column":"A","fieldname":"field_a","use":true,)"
                  R"("type":"String","value":"value a","mandatory":true}]})"));
}

// Asking for an empty record of a class that has none must throw, so that a caller never receives
// a record of some other class or a null pointer for these values.
TEST(RecordGolden, ClassesWithoutEmptyRecordRefuse)
{
    for (EntityClass c : {EntityClass::CorvaneCardMetadata, EntityClass::CorvaneChatMessage,
                          EntityClass::FilePreview, EntityClass::CorvaneAddress,
                          EntityClass::CorvaneAddressPlace, EntityClass::MachineMetrics}) {
        SCOPED_TRACE(entityClassName(c).toStdString());
        EXPECT_THROW(IDatabaseObject::forClass(c), NotImplementedException);
    }
    // Here the class does have an empty record, but the requested type does not match it. The
    // folder must be refused with a TypeException and not be treated as a file.
    EXPECT_THROW(IDatabaseObject::forClassAs<CorvaneFile>(EntityClass::CorvaneFolder),
                 TypeException);
}

// keys() names the columns of a class, not just those that have a value in this record. The counts
// can therefore be checked on empty records, and a column added or removed in a class needs its
// number changed here.
TEST(RecordGolden, KeyListsHaveTheirLengths)
{
    // The number is the count of keys in the class's complete row less one for the id. The
    // complete file has 21 keys, which gives 20; the folder has 16, which gives 15.
    const std::pair<EntityClass, int> rows[] = {
        {EntityClass::CorvaneFile, 20},
        {EntityClass::CorvaneFolder, 15},
        {EntityClass::CorvaneHistory, 19},
        {EntityClass::CorvaneUser, 17},
        {EntityClass::CorvaneUserGroup, 16},
        {EntityClass::CorvaneUserSetting, 17},
        {EntityClass::CorvaneCustomer, 16},
        {EntityClass::CorvaneMetadataDefinition, 24},
        {EntityClass::CorvaneImportDefinition, 16},
        {EntityClass::CorvanePenrovaDefinition, 18},
        {EntityClass::CorvaneShopCart, 25},
        {EntityClass::CorvaneShopCartItem, 22},
        {EntityClass::CorvaneCard, 15},
        {EntityClass::CorvaneDummyRecord, 15},
    };
    for (const auto &[entityClass, count] : rows) {
        SCOPED_TRACE(entityClassName(entityClass).toStdString());
        const QStringList keys = IDatabaseObject::forClass(entityClass)->keys();
        EXPECT_EQ(keys.size(), count);
        // The id is left out of the names although it is written to the JSON text.
        EXPECT_FALSE(keys.contains(u"id"_qs));
        QStringList sorted = keys;
        // The names come in plain code-unit order and not in the order of the JSON text, where a
        // file starts with customerId and parentId. Sorting a copy and comparing it checks the
        // order without a literal list for each class.
        sorted.sort(Qt::CaseSensitive);
        EXPECT_EQ(keys, sorted);
    }
    // One class is spelled out in full, since a count and a sorted order alone would not notice a
    // renamed column. mailVariables, payload and userName appear here although an empty cart has
    // no value for them.
    EXPECT_EQ(CorvaneShopCart::empty().keys().join(u','),
              QString::fromLatin1("active,address,copyOfId,createdAt,createdBy,customerId,"
                                  "finalized,mailVariables,metadata,metadataDefinitionIds,name,"
                                  "orderId,parentId,payload,processed,productionPath,reference,"
                                  "sortKey,updatedAt,updatedBy,userGroupIds,userId,userIds,"
                                  "userName,version"));
}
