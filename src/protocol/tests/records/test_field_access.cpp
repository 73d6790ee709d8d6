/*
 * Checks how the entity records behave as values: copying them, reading and writing their fields
 * by name, flattening them to JSON, attaching loose JSON entries and merging one record into
 * another. A name given to setField reaches a column if the record has a writable one of that
 * name, and otherwise an entry in the metadata list, where the value is kept as text beside a type
 * name. getField takes the same two routes and turns the stored text back into a typed value. Most
 * tests start from a class's empty() record and set just the members they need. The copy tests
 * edit one side and then look at the other.
 */
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zt;

namespace {

// Builds a record that has content in several nested containers: a blob holding a list of maps, a
// metadata list and an id list. A copy that shared one of them with its source would show up as
// soon as either side is edited.
CorvaneMetadataDefinition definitionWithSettings()
{
    CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
    d.settings.setField(u"objects"_qs, parseJson(std::string_view(R"([{"a":1}])")));
    d.metadata->append(CorvaneMetadataDefinitionMetadata());
    d.metadata->back().key = u"k"_qs;
    d.metadata->back().value = u"v"_qs;
    // An empty definition has no userIds, so the list must be assigned before a test can append to
    // it through the copy.
    d.userIds = QList<qint64>{1};
    return d;
}

} // namespace

// Edits the containers of a clone one by one and expects the source to stay as it was. The source
// is const, so a changed value there could only come through shared storage.
TEST(RecordCopies, ACopySharesNothingWithItsSource)
{
    const CorvaneMetadataDefinition source = definitionWithSettings();
    CorvaneMetadataDefinition copy = source.clone();
    copy.settings.setField(u"readOnly"_qs, JsonValue(true));
    // This edit goes past setField and changes the nested list in place. A clone that copied just
    // the top level of the blob would still share that list, and the source would then read
    // {"objects":[{"a":1},2]}.
    copy.settings.data().find(u"objects")->listIf()->push_back(JsonValue(qint64{2}));
    copy.label.setField(u"en_US"_qs, JsonValue(u"X"_qs));
    (*copy.metadata)[0].value = u"changed"_qs;
    copy.userIds->append(2);
    EXPECT_EQ(source.settings.toUtf8(), QByteArray(R"({"objects":[{"a":1}]})"));
    EXPECT_EQ(source.label.toUtf8(), QByteArray(R"({"en_US":"--","nl_NL":"--"})"));
    EXPECT_EQ((*source.metadata)[0].value, u"v"_qs);
    EXPECT_EQ(*source.userIds, QList<qint64>{1});

    // The same through the polymorphic copy.
    const std::unique_ptr<IDatabaseObject> other = source.cloneObject();
    // "k" is no column of the definition, so this write lands in the metadata entry that
    // definitionWithSettings made with that key. If cloneObject shared the list, the source's "v"
    // would become "w".
    other->setField(u"k"_qs, u"w"_qs);
    EXPECT_EQ((*source.metadata)[0].value, u"v"_qs);

    // Two empty records share no list either.
    CorvaneFile a = CorvaneFile::empty();
    // Each call of empty() has to build its own lists. With one default list behind both records,
    // the 3 appended to a would appear in b.
    const CorvaneFile b = CorvaneFile::empty();
    a.userGroupIds->append(3);
    EXPECT_TRUE(b.userGroupIds->isEmpty());
}

// copyWith keeps a column whose argument is left out, and clears an optional one when it is told
// to. Both cases need their own form, because an absent id is itself a valid state of a record.
TEST(RecordCopies, FileCopyTellsAbsentArgumentsFromMissingOnes)
{
    CorvaneFile file = CorvaneFile::empty();
    file.id = 5;
    file.parentId = 6;
    file.version = 7;
    const CorvaneFile same = file.copyWith();
    EXPECT_EQ(same.id, 5);
    EXPECT_EQ(same.parentId, 6);
    EXPECT_EQ(same.version, 7);
    // kAbsentId asks for a copy without an id, whereas leaving .id out would have kept 5. The
    // version 0 is a given value like any other and replaces 7; it must not be taken for "no
    // argument".
    const CorvaneFile moved = file.copyWith({.id = kAbsentId, .parentId = 9, .version = 0});
    EXPECT_FALSE(moved.id);
    EXPECT_EQ(moved.parentId, 9);
    EXPECT_EQ(moved.version, 0);
}

// Covers the four answers of notEquals: null differs, the record itself and an equal clone do not,
// and a clone with the same id but version 3 instead of 2 does.
TEST(RecordCopies, FolderNotEquals)
{
    CorvaneFolder a = CorvaneFolder::empty();
    a.id = 1;
    a.version = 2;
    CorvaneFolder b = a.clone();
    EXPECT_TRUE(a.notEquals(nullptr));
    EXPECT_FALSE(a.notEquals(&a));
    EXPECT_FALSE(a.notEquals(&b));
    b.version = 3;
    EXPECT_TRUE(a.notEquals(&b));
}

// Writes columns of different kinds by their wire names and reads them back. The value must return
// with the same kind it went in with, since FieldValue compares kind and content.
TEST(FieldAccess, ColumnsOfEveryKindByName)
{
    CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
    const ZTDateTime when = *ZTDateTime::utc(2024, 5, 1);
    struct Row
    {
        const char *name;
        FieldValue value;
    };
    // The names are those of the JSON text, not of the C++ members: "private" is held in the
    // member isPrivate, which the check after the loop reads directly.
    const Row rows[] = {
        {"customerId", qint64{4}},
        {"parentId", qint64{5}},
        {"name", u"n"_qs},
        {"active", false},
        {"updatedAt", when},
        {"sortKey", u"Z01"_qs},
        {"description", u"d"_qs},
        {"help", JsonBlob::fromString(QByteArrayView("{\"en_US\":\"h\"}"))},
        {"batchEditable", true},
        {"private", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name);
        d.setField(name, row.value);
        EXPECT_EQ(d.getField(name), row.value);
        // A name that matches a column must not also leave a metadata entry, or the record would
        // hold two values under one name.
        EXPECT_FALSE(d.findMetadata(name));
    }
    EXPECT_TRUE(d.isPrivate);
    EXPECT_EQ(d.updatedAt, when);
    // An optional column takes absence; a required one does not.
    d.setField(u"help"_qs, FieldValue());
    // An empty FieldValue clears the optional help column. The required name column has no absent
    // state, so the same write throws instead of storing an empty text.
    EXPECT_FALSE(d.help);
    EXPECT_THROW(d.setField(u"name"_qs, FieldValue()), TypeException);
}

// A column takes its own kind only, with no conversion, and a refused write leaves the record
// untouched.
TEST(FieldAccess, WrongKindsFailAndChangeNothing)
{
    CorvaneFile file = CorvaneFile::empty();
    file.name = u"a"_qs;
    // The values are near misses on purpose: 2.0 for the whole-number version, the text "true" for
    // the flag active, 1 for withHistory and "5" for parentId. A lenient conversion would accept
    // them, but setField has to throw.
    const std::pair<const char *, FieldValue> rows[] = {
        {"name", qint64{3}},       {"version", 2.0},           {"active", u"true"_qs},
        {"createdAt", u"2024"_qs}, {"withHistory", qint64{1}}, {"parentId", u"5"_qs},
    };
    // The whole text is taken as a snapshot, so a side effect on another column or on the metadata
    // list is found too, not just a change of the named column.
    const QByteArray before = file.toJsonText();
    for (const auto &[name, value] : rows) {
        SCOPED_TRACE(name);
        EXPECT_THROW(file.setField(QString::fromLatin1(name), value), TypeException);
    }
    EXPECT_EQ(file.toJsonText(), before);
    // "setting" takes a blob as its JSON text.
    CorvaneUserSetting setting = CorvaneUserSetting::empty();
    setting.setField(u"setting"_qs, JsonBlob::fromString(QByteArrayView("{\"a\":1}")));
    EXPECT_EQ(setting.setting, u"{\"a\":1}"_qs);
}

// Follows values that have no column into the metadata list: how an entry is made, which type name
// it gets, how it is read back, and how it gives way to a column of the same name.
TEST(FieldAccess, MetadataFieldsByName)
{
    CorvaneFile file = CorvaneFile::empty();
    // A new entry takes its customerId and belongsToId from the record. With the id absent there
    // is no owner to name, and belongsToId falls back to 0 while customerId becomes 8.
    file.id.reset();
    file.customerId = 8;
    file.setField(u"colour"_qs, u"red"_qs);
    ASSERT_EQ(file.metadata->size(), 1);
    const auto &m = file.metadata->front();
    EXPECT_EQ(m.customerId, 8);
    EXPECT_EQ(m.belongsToId, 0);
    EXPECT_EQ(m.type, u"String"_qs);
    EXPECT_FALSE(m.id);

    file.setField(u"count"_qs, qint64{3});
    EXPECT_EQ(file.findMetadata(u"count")->value, u"3"_qs);
    // The entry holds the text "3", and its type name is what turns it back into a whole number.
    // Without a declared type, setField picks the type from the kind of the value.
    EXPECT_EQ(file.getField(u"count"_qs), FieldValue(qint64{3}));
    // The third argument declares the type. The stored text is still "3", but the same entry now
    // reads back as text instead of a number.
    file.setField(u"count"_qs, qint64{3}, u"String"_qs);
    EXPECT_EQ(file.getField(u"count"_qs), FieldValue(u"3"_qs));

    // Names are exact; the id lists are not readable by name; absent values give the default.
    EXPECT_EQ(file.getField(u"Colour"_qs, u"none"_qs), FieldValue(u"none"_qs));
    EXPECT_EQ(file.getField(u"metadata"_qs, qint64{1}), FieldValue(qint64{1}));
    EXPECT_EQ(file.getField(u"fileType"_qs, u"--"_qs), FieldValue(u"--"_qs));
    // Writing the list by name does not fill the column: userIds stays absent and has to be set
    // through the member.
    file.setField(u"userIds"_qs, QList<qint64>{1});
    EXPECT_FALSE(file.userIds);

    // Writing a column drops the metadata record of that name.
    file.setField(u"sortKey"_qs, u"meta"_qs, u"String"_qs);
    // A copied entry is renamed by hand, so that an entry called "sortKey" exists beside the
    // column before the next write. That write must store "A" in the column and remove the entry.
    file.metadata->append(file.metadata->back());
    file.metadata->back().key = u"sortKey"_qs;
    file.setField(u"sortKey"_qs, u"A"_qs);
    EXPECT_FALSE(file.findMetadata(u"sortKey"));
    EXPECT_EQ(file.sortKey, u"A"_qs);

    // Of two records with a key, the first is read and written; removeField drops both.
    file.setField(u"twin"_qs, u"one"_qs);
    // Now two entries have the key "twin", both with "one". The next write changes the first to
    // "two", and back() still shows the untouched second.
    file.metadata->append(*file.findMetadata(u"twin"));
    file.setField(u"twin"_qs, u"two"_qs);
    EXPECT_EQ(file.metadata->back().value, u"one"_qs);
    file.removeField(u"twin"_qs);
    EXPECT_FALSE(file.findMetadata(u"twin"));

    // A map of undeclared kind is stored as a JSON object.
    file.setField(u"map"_qs, JsonValue(JsonMap::create()));
    // The type name differs from that of a blob: a plain map is marked "JsonObject", and its empty
    // form is stored as the text {}.
    EXPECT_EQ(file.findMetadata(u"map")->type, u"JsonObject"_qs);
    EXPECT_EQ(file.findMetadata(u"map")->value, u"{}"_qs);
}

// Two entries are appended directly because setField would not produce them: one with a type name
// that has no decoding, one whose text is not valid JSON. Reading by name must fall back to the
// default and not throw.
TEST(FieldAccess, UnreadableStoredTextGivesTheDefault)
{
    CorvaneDummyRecord record = CorvaneDummyRecord::empty();
    CorvaneDummyRecordMetadata m;
    m.key = u"c"_qs;
    m.value = u"red"_qs;
    m.type = u"Color"_qs;
    record.metadata->append(m);
    m.key = u"j"_qs;
    m.value = u"{not json"_qs;
    m.type = u"JsonBlob"_qs;
    record.metadata->append(m);
    EXPECT_EQ(record.getField(u"c"_qs, qint64{9}), FieldValue(qint64{9}));
    // No default is passed here, so the fallback is the empty FieldValue.
    EXPECT_EQ(record.getField(u"j"_qs), FieldValue());
    // front() is the entry "c". Asked directly, the entry reports that its type cannot be decoded;
    // getField answers with the default for the same entry, and the flat JSON leaves the key out.
    EXPECT_THROW(record.metadata->front().realValue(), NotImplementedException);
    EXPECT_FALSE(record.toFlatJson()->contains(u"c"));
}

// The typed getters are stricter than getField: a missing field gives the default, but a present
// value of the wrong kind throws. The second half keeps the id list of metadata definitions free
// of duplicates.
TEST(FieldAccess, TypedGettersAndDefinitionIds)
{
    CorvaneUser user = CorvaneUser::empty();
    user.setField(u"age"_qs, 2.5);
    EXPECT_EQ(user.getInteger(u"missing"_qs, 4), 4);
    // The field exists with 2.5, so the getter throws and does not round. getString is the
    // exception among these getters: it accepts the number and returns it as "2.5".
    EXPECT_THROW(user.getInteger(u"age"_qs), TypeException);
    EXPECT_THROW(user.getBoolean(u"name"_qs), TypeException);
    EXPECT_EQ(user.getString(u"age"_qs), u"2.5"_qs);
    user.setField(u"tags"_qs, QStringList{u"a"_qs, u"b"_qs});
    EXPECT_EQ(user.getStrings(u"tags"_qs), (QStringList{u"a"_qs, u"b"_qs}));
    EXPECT_TRUE(user.getJsonBlob(u"nothing"_qs).isEmpty());

    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.id = 12;
    // With the list absent, the question whether an id is in it must still be answered with false,
    // and the first add must create the list. The second add of 12 finds the id and changes
    // nothing.
    user.metadataDefinitionIds.reset();
    EXPECT_FALSE(user.hasMetadataDefinitionId(definition));
    user.addMetadataDefinitionId(definition);
    user.addMetadataDefinitionId(definition);
    EXPECT_EQ(*user.metadataDefinitionIds, QList<qint64>{12});
    user.removeMetadataDefinitionId(definition);
    // Removing the last id leaves an empty list, not an absent one.
    EXPECT_TRUE(user.metadataDefinitionIds->isEmpty());
    definition.id.reset();
    // A definition without an id has nothing that could be stored in the list, so adding it
    // throws.
    EXPECT_THROW(user.addMetadataDefinitionId(definition), TypeException);
}

// The sort string is the sort key, a dot and the name, lowered. A sort key of "--" counts as none,
// which leaves ".alpha" for the name "Alpha".
TEST(FieldAccess, SortStringsAndKeys)
{
    CorvaneFolder folder = CorvaneFolder::empty();
    folder.name = u"Alpha"_qs;
    folder.sortKey = u"--"_qs;
    EXPECT_EQ(folder.sortString(), u".alpha"_qs);
    folder.sortKey = u"B2"_qs;
    folder.name = u"Xy"_qs;
    EXPECT_EQ(folder.sortString(), u"b2.xy"_qs);
    folder.id.reset();
    folder.version = 2;
    folder.active = false;
    // Both keys join the given text, the id, the version and the active flag with underscores.
    // They differ for an absent id: getKey writes "null" and getRecordKey writes 0.
    EXPECT_EQ(folder.getKey(u"ZTItemInfoIcon"_qs), u"ZTItemInfoIcon_null_2_false"_qs);
    EXPECT_EQ(folder.getRecordKey(u"ZTItemInfoIcon"_qs), u"ZTItemInfoIcon_0_2_false"_qs);
    EXPECT_EQ(folder.getSortCompareValue(u"missing"_qs), u"@"_qs);
    // The copy is tested before the new id is assigned, so it still has the id of the step before.
    // The first pass thus checks an absent id and then 0, the second 0 and then -1; a record
    // counts as empty in each case.
    for (qint64 id : {0, -1})
        EXPECT_TRUE(folder.copyWith().isEmpty() && (folder.id = id, folder.isEmpty()));
    folder.id = 1;
    EXPECT_TRUE(folder.isNotEmpty());
}

// The sort string is lowered without the case tables while it is ASCII; every other text
// comes out as the general lowering of the whole key gives it.
TEST(FieldAccess, SortStringsLowerEveryTextAsTheGeneralLoweringDoes)
{
    // A row with a null expected text is compared with Qt's own lowering only; the others are also
    // compared with a written-out result.
    struct Row
    {
        std::optional<QString> sortKey;
        QString name;
        QString expected;
    };
    // The first row puts the neighbours of the letter ranges to the test: @ and [ lie next to A
    // and Z, ` and { next to a and z, and none may change. The later rows leave ASCII through
    // accents, a sigma at the end of a word, the dotted capital I, surrogate pairs, and a Kelvin
    // sign that lowers to a plain k.
    const Row rows[] = {
        {std::nullopt, u"AZaz@[`{09"_qs, u".azaz@[`{09"_qs},
        {u""_qs, u"Poster-12-A3.PDF"_qs, u".poster-12-a3.pdf"_qs},
        {u"--"_qs, u"X"_qs, u".x"_qs},
        {u"ZB"_qs, u""_qs, u"zb."_qs},
        {u"B"_qs, u"ÄRGER Ölfarbe"_qs, u"b.ärger ölfarbe"_qs},
        {u"Ω"_qs, u"ΣΊΣΥΦΟΣ"_qs, QString()},
        {u"A"_qs, u"İstanbul"_qs, QString()},
        {u"K"_qs, u"\U00010400\U00010401-Z"_qs, u"k.\U00010428\U00010429-z"_qs},
        {u"\u212A"_qs, u"\u00DF\u1E9E"_qs, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        CorvaneFolder folder = CorvaneFolder::empty();
        folder.sortKey = row.sortKey;
        folder.name = row.name;
        // Repeats the rule for a missing key independently: absent, empty and "--" all give an
        // empty prefix, so the text starts with the dot.
        const QString key = row.sortKey && !row.sortKey->isEmpty() && *row.sortKey != u"--"_qs
                                ? *row.sortKey
                                : QString();
        const QString general = QString(key + QLatin1Char('.') + row.name).toLower();
        EXPECT_EQ(folder.sortString(), general);
        if (!row.expected.isNull())
            EXPECT_EQ(folder.sortString(), row.expected);
    }
}

// The flat form puts metadata entries beside the columns as keys of their own and drops the
// "metadata" list.
TEST(FieldAccess, FlatJsonLiftsMetadata)
{
    CorvaneFile file = CorvaneFile::empty();
    file.name = u"column"_qs;
    file.setField(u"when"_qs, *ZTDateTime::local(2024, 5, 1, 12));
    // This entry is appended by hand because setField with "name" would write the column. With
    // both present, the entry's "meta" wins over the column's "column".
    file.metadata->append(CorvaneFileMetadata());
    file.metadata->back().key = u"name"_qs;
    file.metadata->back().value = u"meta"_qs;
    file.metadata->back().type = u"String"_qs;
    const JsonMapPtr flat = file.toFlatJson();
    EXPECT_FALSE(flat->contains(u"metadata"));
    EXPECT_EQ(flat->value(u"name").toString(), u"meta"_qs);
    // A local time is written without a zone suffix and with three digits of fraction.
    EXPECT_EQ(flat->value(u"when").toString(), u"2024-05-01T12:00:00.000"_qs);
}

// attach takes a JSON map and gives name, sortKey and active to their columns; the other keys
// become metadata entries in the order of the map.
TEST(Attach, EntriesBecomeMetadataAndThreeColumns)
{
    CorvaneDummyRecord record = CorvaneDummyRecord::empty();
    record.metadata.reset();
    // "Name" differs from "name" in case and "id" is not one of the attached columns, so both
    // become entries and the record's own id stays 0. The null sortKey leaves the column absent
    // and makes no entry.
    const JsonValue values = parseJson(std::string_view(
        R"({"defaultValue":true,"name":"Poster","Name":"x","id":5,"sortKey":null})"));
    record.attach(values);
    EXPECT_EQ(record.name, u"Poster"_qs);
    EXPECT_FALSE(record.sortKey);
    EXPECT_EQ(record.id, 0);
    QStringList keys;
    for (const auto &m : *record.metadata)
        keys.append(m.key);
    EXPECT_EQ(keys, (QStringList{u"defaultValue"_qs, u"Name"_qs, u"id"_qs}));
    const auto &first = record.metadata->front();
    EXPECT_EQ(first.value, u"true"_qs);
    EXPECT_EQ(first.type, u"bool"_qs);
    EXPECT_EQ(first.customerId, 0);
    EXPECT_EQ(first.belongsToId, 0);

    const QByteArray once = record.toJsonText();
    // Attaching the same map again must update the entries it finds by key. Appending them anew
    // would double the list and change the text.
    record.attach(values);
    EXPECT_EQ(record.toJsonText(), once);

    CorvaneDummyRecord empty = CorvaneDummyRecord::empty();
    empty.metadata.reset();
    empty.attach(JsonValue::newMap());
    EXPECT_TRUE(empty.metadata && empty.metadata->isEmpty());
    EXPECT_THROW(empty.attach(parseJson(std::string_view(R"({"active":"yes"})"))), TypeException);
}

// Merging takes the source's present columns and metadata, while the target keeps its id, its
// userIds and whatever the source does not have.
TEST(Merge, SourceColumnsAndMetadataIntoTarget)
{
    CorvaneFile target = CorvaneFile::empty();
    target.id = 1;
    target.version = 5;
    target.sortKey = u"keep"_qs;
    target.userIds = QList<qint64>{1};
    target.setField(u"own"_qs, u"mine"_qs);
    target.metadata->append(CorvaneFileMetadata());
    target.metadata->back().key = u"name"_qs;

    CorvaneFile source = CorvaneFile::empty();
    source.id = 2;
    source.version = 3;
    source.name = u"src"_qs;
    // An absent column in the source says nothing about the target, so "keep" survives the merge.
    source.sortKey.reset();
    source.userIds = QList<qint64>{7};
    source.metadata->append(CorvaneFileMetadata());
    source.metadata->back().key = u"n"_qs;
    // The text is decoded and written anew on the way: "042" of type "Integer" arrives as "42" of
    // type "int".
    source.metadata->back().value = u"042"_qs;
    source.metadata->back().type = u"Integer"_qs;
    source.metadata->append(CorvaneFileMetadata());
    // This entry has the name of a column. In the target it ends up as parentId 7, with no entry
    // left under that name.
    source.metadata->back().key = u"parentId"_qs;
    source.metadata->back().value = u"7"_qs;
    source.metadata->back().type = u"int"_qs;

    const QByteArray sourceBefore = source.toJsonText();
    target.merge(source);
    EXPECT_EQ(source.toJsonText(), sourceBefore);
    EXPECT_EQ(target.id, 1);
    // The source's version is taken even though 3 is lower than the target's 5; merge does not
    // pick the higher one.
    EXPECT_EQ(target.version, 3);
    EXPECT_EQ(target.name, u"src"_qs);
    EXPECT_EQ(target.sortKey, u"keep"_qs);
    EXPECT_EQ(*target.userIds, QList<qint64>{1});
    EXPECT_EQ(target.parentId, 7);
    EXPECT_FALSE(target.findMetadata(u"parentId"));
    EXPECT_FALSE(target.findMetadata(u"name"));
    EXPECT_EQ(target.findMetadata(u"own")->value, u"mine"_qs);
    EXPECT_EQ(target.findMetadata(u"n")->value, u"42"_qs);
    EXPECT_EQ(target.findMetadata(u"n")->type, u"int"_qs);

    const QByteArray once = target.toJsonText();
    target.merge(source);
    EXPECT_EQ(target.toJsonText(), once);
    // Here source and target are the same object, so merge must cope with reading the lists that
    // it writes to.
    target.merge(target);
    EXPECT_EQ(target.toJsonText(), once);

    EXPECT_THROW(target.merge(CorvaneFolder::empty()), TypeException);
}

// After a merge the blob must belong to the target alone. A shared blob would let the edit of
// target.settings reach the const source.
TEST(Merge, BlobColumnsAreCopiedNotShared)
{
    CorvaneMetadataDefinition target = CorvaneMetadataDefinition::empty();
    const CorvaneMetadataDefinition source = definitionWithSettings();
    target.merge(source);
    target.settings.setField(u"x"_qs, JsonValue(true));
    EXPECT_FALSE(source.settings.data().contains(u"x"));
}

// A blob column read by name is the record's own blob: an edit through it is seen by the
// record, while a copy of the record taken before still shares nothing with either.
TEST(FieldAccess, BlobColumnByNameIsTheRecordsOwnBlob)
{
    // make returns a fresh record for its row, and column names the blob to be edited through it.
    struct Row
    {
        std::function<std::unique_ptr<IDatabaseObject>()> make;
        QString column;
    };
    const auto shopCart = [] {
        auto cart = std::make_unique<CorvaneShopCart>(CorvaneShopCart::empty());
        // An empty cart has no mailVariables, so the column gets a value first; otherwise the row
        // would test the absent case, which comes after the loop.
        cart->mailVariables = JsonBlob();
        return std::unique_ptr<IDatabaseObject>(std::move(cart));
    };
    const Row rows[] = {
        {[] { return IDatabaseObject::forClass(EntityClass::CorvaneHistory); }, u"value"_qs},
        {[] { return IDatabaseObject::forClass(EntityClass::CorvaneMetadataDefinition); },
         u"label"_qs},
        {[] { return IDatabaseObject::forClass(EntityClass::CorvaneShopCartItem); }, u"amounts"_qs},
        {shopCart, u"mailVariables"_qs}, // an optional column with a value
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.column.toStdString());
        const std::unique_ptr<IDatabaseObject> record = row.make();
        // This clone is taken before the edit, so it must not show "edited" afterwards.
        const std::unique_ptr<IDatabaseObject> before = record->cloneObject();
        // The local blob refers to the same content as the column. The setField below therefore
        // needs no write back into the record.
        JsonBlob blob = record->getJsonBlob(row.column);
        blob.setField(u"edited"_qs, JsonValue(true));
        EXPECT_TRUE(record->getJsonBlob(row.column).getBoolean(u"edited"));
        EXPECT_TRUE(std::get<JsonBlob>(record->getField(row.column)).getBoolean(u"edited"));
        EXPECT_FALSE(before->getJsonBlob(row.column).getBoolean(u"edited"));

        // A copy taken now has its own blob: editing it leaves the source alone.
        const std::unique_ptr<IDatabaseObject> after = record->cloneObject();
        after->getJsonBlob(row.column).setField(u"copy"_qs, JsonValue(true));
        EXPECT_FALSE(record->getJsonBlob(row.column).getBoolean(u"copy"));
    }

    // No column: an absent optional blob, a metadata value and a missing field answer new
    // blobs that the record does not see.
    CorvaneShopCart cart = CorvaneShopCart::empty();
    cart.setField(u"extra"_qs, JsonBlob::fromString(QByteArrayView(R"({"a":1})")));
    // The names stand for the three cases in turn. "extra" is stored as text in a metadata entry,
    // so the blob read from it is decoded anew and edits to it are lost.
    for (const QString &name : {u"mailVariables"_qs, u"extra"_qs, u"missing"_qs}) {
        SCOPED_TRACE(name.toStdString());
        cart.getJsonBlob(name).setField(u"edited"_qs, JsonValue(true));
        EXPECT_FALSE(cart.getJsonBlob(name).getBoolean(u"edited"));
    }
    // Reading an absent optional blob by name must not create the column, or a mere read would
    // change the record's text.
    EXPECT_FALSE(cart.mailVariables.has_value());
}
