/*
 * Exercises the field list kept in an import definition's "fields" value, and the transformations
 * kept inside a field, mostly by comparing exact JSON text. A list is opened or read from a
 * record, its fields are prepared for the card or edited, and the result is written back as an
 * array that is itself text under "value". JsonObjectV2 objects are handles on shared JSON, so an
 * edit through one handle shows wherever that JSON is held. CountingUuids hands out new-1, new-2
 * and so on, which makes the number and order of the identifiers drawn part of the expected text.
 */
#include "core/editors/zt_import_field_list.h"
#include "core/editors/zt_transformation.h"
#include "protocol/records/entity_records.h"
#include "zt_counting_uuids.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zt::test_import_field_list {

using namespace Qt::StringLiterals;

using testing::CountingUuids;

JsonObjectV2 object(const QString &json)
{
    return JsonObjectV2::fromJsonString(json);
}

QString text(const JsonObjectV2 &o)
{
    return o.toString();
}

// A definition whose "fields" metadata value is stored as this text.
CorvaneImportDefinition storedDefinition(const QString &fieldsText)
{
    CorvaneImportDefinition record = CorvaneImportDefinition::empty();
    record.setField(u"fields"_s, JsonBlob::fromString(fieldsText));
    return record;
}

// The "value" text the server stores for an array.
QString doublyEncoded(const QString &arrayText)
{
    JsonObjectV2 blob;
    // The array goes in as a JSON string, not as a list, so its quotes are escaped on output: []
    // becomes {"value":"[]"}.
    blob.set(u"value"_s, JsonValue(arrayText));
    return blob.toString();
}

// Throws when the record holds something other than a JsonBlob under "fields", so a test cannot go
// on with a default value by mistake.
QString savedFieldsText(const IDatabaseObject &record)
{
    const FieldValue saved = record.getField(u"fields"_s);
    return std::get<JsonBlob>(saved).toString();
}

TEST(ImportFieldList, NewDefinitionOpensWithThreeSampleFieldsSavedAsText)
{
    CorvaneImportDefinition record = CorvaneImportDefinition::empty();
    CountingUuids uuids;
    ZTImportFieldList list = ZTImportFieldList::open(record, uuids, 7);
    ASSERT_EQ(list.size(), 3);
    // The loop edits the list itself, since the objects it visits are handles on the list's own
    // JSON; writeInto below then saves the prepared form.
    for (JsonObjectV2 &field : list.fields())
        ZTImportFieldList::prepareForCard(field);
    list.writeInto(record);

    const JsonObjectV2 saved = object(savedFieldsText(record));
    ASSERT_TRUE(saved.getField(u"value").isString()) << "the array is encoded twice";
    // The saved value is the text of a bare array, while the helper parses an object, so the text
    // is wrapped as {"a":[...]} to be read back with getObjects.
    const JsonObjectV2 reread = object(u"{\"a\":"_s + saved.getString(u"value") + u"}"_s);
    const QList<JsonObjectV2> fields = reread.getObjects(u"a");
    ASSERT_EQ(fields.size(), 3);
    const struct
    {
        QString fieldname, type, value;
        bool mandatory;
    } expected[] = {{u"approved"_s, u"boolean"_s, u"false"_s, false},
                    {u"active"_s, u"boolean"_s, u"1"_s, false},
                    {u"field_a"_s, u"string"_s, u"value a"_s, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fields[i].getString(u"fieldname"), expected[i].fieldname);
        EXPECT_EQ(fields[i].getString(u"type"), expected[i].type);
        // The expected value is a JSON string for the two boolean fields as well, because the card
        // holds values as text.
        EXPECT_EQ(fields[i].getField(u"value"), JsonValue(expected[i].value));
        EXPECT_EQ(fields[i].getBoolean(u"mandatory"), expected[i].mandatory);
        // Identifiers are drawn in list order, one for each field, so index 0 has new-1 and index
        // 2 has new-3. An extra draw while opening would shift these numbers.
        EXPECT_EQ(fields[i].getString(u"uuid"), u"new-%1"_s.arg(i + 1));
    }
    // Stored keys first, then the opening's, then the card's.
    EXPECT_EQ(fields[0].keys(),
              QStringList({u"fieldname"_s, u"use"_s, u"type"_s, u"value"_s, u"mandatory"_s, u"id"_s,
                           u"customerId"_s, u"uuid"_s, u"active"_s}));
    // Only the position of the key matters here: the third sample starts with "column", while the
    // first one has no such key.
    EXPECT_EQ(fields[2].keys().first(), u"column"_s);
}

TEST(ImportFieldList, ReadsBothValueEncodingsAndNoFields)
{
    const QString array = u"[{\"fieldname\":\"a\"},{\"fieldname\":\"b\"}]"_s;
    const struct
    {
        const char *what;
        std::optional<QString> fieldsText;
        QStringList names;
    } cases[] = {
        {"value as text", doublyEncoded(array), {u"a"_s, u"b"_s}},
        {"value as array", u"{\"value\":"_s + array + u"}"_s, {u"a"_s, u"b"_s}},
        {"no value", u"{}"_s, {}},
        {"null value", u"{\"value\":null}"_s, {}},
        {"no fields", std::nullopt, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CorvaneImportDefinition record = CorvaneImportDefinition::empty();
        // An absent field is a case of its own: the key is removed from the record instead of
        // being set to an empty blob.
        if (c.fieldsText)
            record.setField(u"fields"_s, JsonBlob::fromString(*c.fieldsText));
        else
            record.removeField(u"fields"_s);
        const ZTImportFieldList list = ZTImportFieldList::read(record);
        QStringList names;
        for (const JsonObjectV2 &field : list.fields())
            names << field.getString(u"fieldname");
        EXPECT_EQ(names, c.names);
        // No value, a null value and no field at all count as a readable empty list. Being
        // unreadable is kept for a value that is present but is no array.
        EXPECT_TRUE(list.isReadable());
    }
}

// The type is settled first and then decides how the value is converted, so a missing, empty or
// null type becomes string and a value of 3 beside it becomes the text "3". The old "fieldtype"
// key is dropped without its content being taken over: "int" there still ends as string.
TEST(ImportFieldList, RepairsStoredTypesAndValues)
{
    // Text that does not convert gives the zero of its type: "yes" becomes false, "twelve" becomes
    // 0 and "inf" becomes 0.0, as JSON has no number for infinity. A date's value is left alone
    // whatever its kind, and a missing value is not added.
    const struct
    {
        const char *stored;
        const char *repaired;
    } cases[] = {
        {R"({"fieldtype":"int","value":"7"})", R"({"value":"7","type":"string"})"},
        {R"({"type":"","value":3})", R"({"type":"string","value":"3"})"},
        {R"({"type":null})", R"({"type":"string"})"},
        {R"({"type":"boolean","value":"TRUE"})", R"({"type":"boolean","value":true})"},
        {R"({"type":"boolean","value":"yes"})", R"({"type":"boolean","value":false})"},
        {R"({"type":"integer","value":"12"})", R"({"type":"integer","value":12})"},
        {R"({"type":"integer","value":"twelve"})", R"({"type":"integer","value":0})"},
        {R"({"type":"float","value":"1.5"})", R"({"type":"float","value":1.5})"},
        {R"({"type":"float","value":"inf"})", R"({"type":"float","value":0.0})"},
        {R"({"type":"string","value":false})", R"({"type":"string","value":"false"})"},
        {R"({"type":"date","value":5})", R"({"type":"date","value":5})"},
        // Exact case: the card normalises the type later, the value stays as stored.
        {R"({"type":"Boolean","value":"true"})", R"({"type":"Boolean","value":"true"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        JsonObjectV2 field = object(QString::fromUtf8(c.stored));
        ZTImportFieldList::repairType(field);
        // Comparing text also fixes the key order and the form of numbers. A type that was present
        // is replaced in its place, a missing one is appended, and a float zero is written 0.0
        // rather than 0.
        EXPECT_EQ(text(field), QString::fromUtf8(c.repaired));
    }
}

TEST(ImportFieldList, TypeTableGivesOneOfTheFive)
{
    // Case is ignored, and the short names int and bool lead to integer and boolean. Names outside
    // the table, such as double and datetime, and the empty text fall back to string.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"Integer", u"integer"}, {u"bool", u"boolean"}, {u"double", u"string"},
        {u"", u"string"},         {u"DATE", u"date"},    {u"int", u"integer"},
        {u"datetime", u"string"}, {u"Float", u"float"},
    };
    for (const auto &[stored, shown] : cases)
        EXPECT_EQ(ZTImportFieldList::transformFieldType(QString::fromUtf16(stored)),
                  QString::fromUtf16(shown))
            << QString::fromUtf16(stored).toStdString();
}

TEST(ImportFieldList, CardStartNormalisesAndIsIdempotent)
{
    // Keys that are present keep their places, and missing ones are appended in the order active,
    // type, use, mandatory. A stored "mandatory" of false is kept and a missing one becomes true,
    // whereas "active" is set to true even over a stored false. The value becomes text: null gives
    // the empty text, 0.0 gives "0.0", and an object gives its JSON.
    const struct
    {
        const char *stored;
        const char *started;
    } cases[] = {
        {R"({"fieldname":"approved","use":true,"type":"Boolean","value":false,"mandatory":false})",
         R"({"fieldname":"approved","use":true,"type":"boolean","value":"false","mandatory":false,"active":true})"},
        {R"({"use":"yes","value":0.0,"active":false})",
         R"({"use":true,"value":"0.0","active":true,"type":"string","mandatory":true})"},
        {R"({"value":null,"type":"bool"})",
         R"({"value":"","type":"boolean","active":true,"use":true,"mandatory":true})"},
        {R"({"value":{"a":[1]}})",
         R"({"value":"{\"a\":[1]}","active":true,"type":"string","use":true,"mandatory":true})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        JsonObjectV2 field = object(QString::fromUtf8(c.stored));
        ZTImportFieldList::prepareForCard(field);
        EXPECT_EQ(text(field), QString::fromUtf8(c.started));
        // The second run meets its own output, so a value that is already text, such as "0.0",
        // must not be encoded again, and no key may be appended twice.
        ZTImportFieldList::prepareForCard(field);
        EXPECT_EQ(text(field), QString::fromUtf8(c.started));
    }
}

TEST(ImportFieldList, FieldNameSuggestionsContainTheText)
{
    // The text may stand anywhere in a name but its case counts, so "nam" finds "rename" and not
    // "Name2". An empty text offers the whole list in its given order.
    const QStringList names{u"name"_s, u"rename"_s, u"Name2"_s, u"sortKey"_s};
    const std::pair<QString, QStringList> cases[] = {
        {u"nam"_s, {u"name"_s, u"rename"_s}},
        {u"Nam"_s, {u"Name2"_s}},
        {u"sortKey"_s, {}}, // complete: nothing more to offer
        {u""_s, names},
        {u"x"_s, {}},
    };
    for (const auto &[text, offered] : cases)
        EXPECT_EQ(ZTImportFieldList::fieldNameSuggestions(names, text), offered)
            << text.toStdString();
}

TEST(ImportFieldList, NonObjectItemsStayInPlace)
{
    CountingUuids uuids;
    CorvaneImportDefinition record =
        storedDefinition(doublyEncoded(u"[1,{\"fieldname\":\"a\"},\"x\",null]"_s));
    ZTImportFieldList list = ZTImportFieldList::open(record, uuids, 7);
    // Positions count the array's items of whatever kind, four here, while fields() gives only the
    // single object. An index into fields() is therefore not an index for fieldAt, duplicateAt or
    // remove.
    ASSERT_EQ(list.size(), 4);
    EXPECT_FALSE(list.fieldAt(0));
    EXPECT_TRUE(list.fieldAt(1));
    EXPECT_EQ(list.fields().size(), 1);
    // An item that is no object cannot be duplicated: the result is empty and the array keeps its
    // four items, as the text below shows.
    EXPECT_FALSE(list.duplicateAt(2, uuids));
    EXPECT_EQ(
        list.arrayText(),
        uR"([1,{"fieldname":"a","type":"string","id":0,"customerId":7,"uuid":"new-1"},"x",null])"_s);
    list.remove(0);
    // Removing the number 1 moves the object from index 1 to 0, which is why fieldAt(0) may be
    // dereferenced now although it was empty before.
    EXPECT_EQ(list.indexOf(*list.fieldAt(0)), 0);
}

TEST(ImportFieldList, IdentityIsAddedOnlyWhereMissing)
{
    CountingUuids uuids;
    // A uuid counts as missing when it is absent, empty or already used by an earlier item. The
    // first "u1" stays, the second becomes new-1, the empty one becomes new-2, and the second "p"
    // among the params becomes new-3.
    const QString stored = uR"([{"id":5,"customerId":3,"uuid":"u1"},)"
                           uR"({"uuid":"u1"},{"uuid":""},{"uuid":"u2","id":0,"customerId":3,)"
                           uR"("transformations":[{"function":"replace","params":[)"
                           uR"({"search":"a","uuid":"p"},{"search":"b","uuid":"p"},7]}]}])"_s;
    // Reading, unlike opening, adds no "type" key, so the expected text shows the effect of the
    // identity step alone.
    ZTImportFieldList list = ZTImportFieldList::read(storedDefinition(doublyEncoded(stored)));
    list.addMissingIdentity(uuids, std::nullopt);
    // Without a customer the added customerId is null, but a stored 3 is not overwritten. The
    // transformation entry itself gets no identity, only the field and the objects in its params
    // do, and the number 7 among the params is passed over.
    EXPECT_EQ(
        list.arrayText(),
        uR"([{"id":5,"customerId":3,"uuid":"u1"},)"
        uR"({"uuid":"new-1","id":0,"customerId":null},{"uuid":"new-2","id":0,"customerId":null},)"
        uR"({"uuid":"u2","id":0,"customerId":3,"transformations":[{"function":"replace",)"
        uR"("params":[{"search":"a","uuid":"p","id":0,"customerId":null},)"
        uR"({"search":"b","uuid":"new-3","id":0,"customerId":null},7]}]}])"_s);
}

TEST(ImportFieldList, DuplicateStandsBeforeItsOriginal)
{
    CountingUuids uuids;
    const QString stored =
        uR"([{"fieldname":"a"},{"fieldname":"b","transformations":[)"
        uR"({"uuid":"t","function":"prefix","params":[{"text":"x","uuid":"p"}]}]},)"
        uR"({"fieldname":"c"}])"_s;
    ZTImportFieldList list =
        ZTImportFieldList::open(storedDefinition(doublyEncoded(stored)), uuids, 7);
    const JsonObjectV2 original = *list.fieldAt(1);
    // The copy takes index 1 and pushes its original to index 2, so indexes from there on that
    // were taken before the call are one too low.
    const std::optional<JsonObjectV2> copy = list.duplicateAt(1, uuids);
    ASSERT_TRUE(copy);
    ASSERT_EQ(list.size(), 4);
    // This compares identity, not content: the returned object is a handle on the one in the list,
    // so later edits through it are edits of the list.
    EXPECT_TRUE(list.fieldAt(1)->isSameObject(*copy));
    EXPECT_TRUE(list.fieldAt(2)->isSameObject(original));
    EXPECT_EQ(copy->getString(u"fieldname"), u"b"_s);
    EXPECT_NE(copy->getString(u"uuid"), original.getString(u"uuid"));
    const JsonObjectV2 copiedEntry = ZTTransformation::entriesOf(*copy).first();
    // Only the field's own uuid is renewed. The transformation and its params keep theirs, so "t"
    // and "p" now occur in both fields.
    EXPECT_EQ(copiedEntry.getString(u"uuid"), u"t"_s);
    EXPECT_EQ(ZTTransformation::replacePairs(copiedEntry).first().getString(u"uuid"), u"p"_s);
    // A deep copy: an edit of the copy leaves the original alone.
    JsonObjectV2 copiedParams = copiedEntry;
    // copiedParams is a second handle, not a copy of the JSON, so the text set through it is found
    // again when the entries are read from the duplicated field.
    ZTTransformation::setTextParam(copiedParams, u"y"_s);
    EXPECT_EQ(ZTTransformation::textParam(ZTTransformation::entriesOf(*copy).first()), u"y"_s);
    EXPECT_EQ(ZTTransformation::textParam(ZTTransformation::entriesOf(original).first()), u"x"_s);
}

TEST(ImportFieldList, RemovingTheOnlyFieldSavesAnEmptyArray)
{
    CountingUuids uuids;
    CorvaneImportDefinition record = storedDefinition(doublyEncoded(u"[{\"fieldname\":\"a\"}]"_s));
    ZTImportFieldList list = ZTImportFieldList::open(record, uuids, 7);
    list.remove(0);
    list.remove(3); // outside: nothing
    list.writeInto(record);
    // An emptied list is still saved as the text of an array, and the "fields" value stays in the
    // record.
    EXPECT_EQ(savedFieldsText(record), uR"({"value":"[]"})"_s);
}

TEST(ImportFieldList, UnchangedOpenAndSaveKeepsTheStoredText)
{
    // These fields already have what opening and card start would add: identity, type, use,
    // mandatory, active and a value held as text. A key left out here would be appended and change
    // the saved text. The unknown function "trim" and the entry with few keys must come through
    // untouched.
    const QString array =
        uR"([{"column":"B","fieldname":"price","use":false,"type":"float","value":"2.5",)"
        uR"("mandatory":true,"transformations":[{"uuid":"t1","customerId":7,"name":"padding",)"
        uR"("active":true,"version":0,"createdAt":"2026-03-01T10:00:00.000","function":"padding",)"
        uR"("params":[{"template":"000","uuid":"p1","id":0,"customerId":7}]},)"
        uR"({"uuid":"t2","function":"trim"}],"id":0,"customerId":7,"uuid":"f1","active":true},)"
        uR"({"fieldname":"n","id":0,"customerId":7,"uuid":"f2","active":true,"type":"string",)"
        uR"("use":true,"mandatory":true,"value":""}])"_s;
    // The last two values are no arrays, so the list has no fields to show; saving it unchanged
    // must still give back the stored text and not an empty array. Other keys beside "value" are
    // kept too.
    const struct
    {
        const char *what;
        QString fieldsText;
    } cases[] = {
        {"field list", doublyEncoded(array)},
        {"other keys of the object", uR"({"note":"kept","value":"[]"})"_s},
        {"a value that is no array", uR"({"value":"not json"})"_s},
        {"an object value", uR"({"value":{"a":1}})"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        CountingUuids uuids;
        CorvaneImportDefinition record = storedDefinition(c.fieldsText);
        ZTImportFieldList list = ZTImportFieldList::open(record, uuids, 7);
        for (JsonObjectV2 &field : list.fields())
            ZTImportFieldList::prepareForCard(field);
        list.writeInto(record);
        EXPECT_EQ(savedFieldsText(record), c.fieldsText);
        // The text alone could hide an identifier that was drawn and then not used; the counter
        // shows that none was.
        EXPECT_EQ(uuids.count, 0);
    }
    // A list that did not read is written anew once it changes.
    CountingUuids uuids;
    ZTImportFieldList unread =
        ZTImportFieldList::fromBlob(JsonBlob::fromString(u"{\"value\":\"x\"}"_s));
    EXPECT_FALSE(unread.isReadable());
    // The unreadable "x" gives way to an array with just the new field. That field has identity
    // and creation keys but no type, use or mandatory, which repair and card start would supply.
    unread.addField(uuids, 7, *ZTDateTime::local(2026, 1, 2, 3, 4, 5, 6));
    EXPECT_EQ(
        unread.toBlob().toString(),
        doublyEncoded(
            uR"([{"id":0,"uuid":"new-1","customerId":7,)"
            uR"("createdAt":"2026-01-02T03:04:05.006","name":"","active":true,"version":0}])"_s));
}

// Fixed moment with one-digit parts, so the expected text also checks the padding: 9:05:03 and 7
// milliseconds is written 09:05:03.007. Dereferencing is valid because the date exists.
ZTDateTime createdAt()
{
    return *ZTDateTime::local(2026, 12, 28, 9, 5, 3, 7);
}

TEST(Transformation, CreationKeysAndParamsPerFunction)
{
    // Both places of %1 take the function's name, so a new entry is named after its function. The
    // tail is added after that replacement.
    const QString head = uR"({"uuid":"new-1","customerId":7,"name":"%1","active":true,"version":0,)"
                         uR"("createdAt":"2026-12-28T09:05:03.007","function":"%1")"_s;
    using F = ZTTransformFunction;
    // The entry draws its uuid first and its params object second, hence new-1 and new-2. The four
    // functions that take no parameter get no "params" key at all, rather than an empty list.
    const std::pair<F, QString> cases[] = {
        {F::isEmpty, u"}"_s},
        {F::isNotEmpty, u"}"_s},
        {F::lowercase, u"}"_s},
        {F::uppercase, u"}"_s},
        {F::padding, uR"(,"params":[{"template":"00000000","uuid":"new-2"}]})"_s},
        {F::prefix, uR"(,"params":[{"text":"Prefix_","uuid":"new-2"}]})"_s},
        {F::suffix, uR"(,"params":[{"text":".txt","uuid":"new-2"}]})"_s},
        {F::replace, uR"(,"params":[{"search":"","replace":"","uuid":"new-2"}]})"_s},
    };
    for (const auto &[function, tail] : cases) {
        const QString name = ZTTransformation::name(function);
        SCOPED_TRACE(name.toStdString());
        CountingUuids uuids;
        EXPECT_EQ(ZTTransformation::create(function, uuids, 7, createdAt()).toString(),
                  head.arg(name) + tail);
        EXPECT_EQ(ZTTransformation::fromName(name), function);
    }
    CountingUuids uuids;
    const ZTDateTime withMicros = *ZTDateTime::local(2026, 12, 28, 9, 5, 3, 7, 8);
    const JsonObjectV2 entry =
        ZTTransformation::create(F::lowercase, uuids, std::nullopt, withMicros);
    // The fraction has three digits when there are no microseconds and six otherwise: 7
    // milliseconds and 8 microseconds give .007008.
    EXPECT_EQ(entry.getField(u"createdAt"), JsonValue(u"2026-12-28T09:05:03.007008"_s));
    EXPECT_TRUE(entry.getField(u"customerId").isNull());
}

TEST(Transformation, FunctionIsMatchedWithoutCase)
{
    // An unknown name, a function that is no text and a missing key give the same empty result, so
    // a caller cannot tell these apart from the result.
    const std::pair<const char *, std::optional<ZTTransformFunction>> cases[] = {
        {R"({"function":"Padding"})", ZTTransformFunction::padding},
        {R"({"function":"UPPERCASE"})", ZTTransformFunction::uppercase},
        {R"({"function":"trim"})", std::nullopt},
        {R"({"function":3})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto &[entry, function] : cases)
        EXPECT_EQ(ZTTransformation::functionOf(object(QString::fromUtf8(entry))), function)
            << entry;
}

TEST(Transformation, MenuOffersOnlyTheFunctionsNotHeld)
{
    using F = ZTTransformFunction;
    CountingUuids uuids;
    JsonObjectV2 field;
    EXPECT_EQ(ZTTransformation::offeredFunctions(field), ZTTransformation::functions());

    // "Padding" counts as held despite its capital, while the number and the unknown "trim" take
    // nothing off the menu.
    field = object(uR"({"transformations":[{"function":"Padding"},7,{"function":"trim"}]})"_s);
    EXPECT_EQ(ZTTransformation::offeredFunctions(field),
              QList<F>({F::isEmpty, F::isNotEmpty, F::lowercase, F::prefix, F::replace, F::suffix,
                        F::uppercase}));

    // The offered functions are fetched once, before the loop starts, so adding entries to the
    // field does not change what is being walked.
    for (const F function : ZTTransformation::offeredFunctions(field))
        ZTTransformation::addTo(field, function, uuids, 7, createdAt());
    EXPECT_TRUE(ZTTransformation::offeredFunctions(field).isEmpty());
    // Padding and trim were there and seven functions were added, which makes nine; the number 7
    // in the array is not an entry.
    EXPECT_EQ(ZTTransformation::entriesOf(field).size(), 9);

    const QList<JsonObjectV2> entries = ZTTransformation::entriesOf(field);
    // The result is dereferenced without a check, which holds because the loop above has added a
    // prefix entry.
    const JsonObjectV2 prefix = *std::find_if(entries.begin(), entries.end(), [](const auto &e) {
        return ZTTransformation::functionOf(e) == F::prefix;
    });
    EXPECT_TRUE(ZTTransformation::removeFrom(field, prefix));
    EXPECT_FALSE(ZTTransformation::removeFrom(field, prefix));
    EXPECT_EQ(ZTTransformation::offeredFunctions(field), QList<F>({F::prefix}));
    // The other items, the non-object one among them, keep their places.
    EXPECT_EQ(field.getField(u"transformations").listIf()->at(1), JsonValue(qint64{7}));

    JsonObjectV2 single = object(uR"({"transformations":[{"function":"lowercase"}]})"_s);
    ZTTransformation::removeFrom(single, ZTTransformation::entriesOf(single).first());
    // Removing the last entry leaves an empty array behind, and the "transformations" key stays.
    EXPECT_EQ(single.toString(), uR"({"transformations":[]})"_s);
}

TEST(Transformation, TextEditChangesOnlyItsOwnKey)
{
    // The function decides the key that is written: "template" for padding, "text" for prefix and
    // suffix. Missing or empty params gain one object holding just that key, without a uuid, and a
    // function without a text leaves the entry as it was.
    const struct
    {
        const char *what;
        const char *entry;
        const char *edited;
    } cases[] = {
        {"prefix keeps uuid",
         R"({"function":"prefix","params":[{"text":"a","uuid":"p","id":0,"customerId":7}]})",
         R"({"function":"prefix","params":[{"text":"X_","uuid":"p","id":0,"customerId":7}]})"},
        {"padding", R"({"function":"Padding","params":[{"uuid":"p"}]})",
         R"({"function":"Padding","params":[{"uuid":"p","template":"X_"}]})"},
        {"suffix without params", R"({"function":"suffix"})",
         R"({"function":"suffix","params":[{"text":"X_"}]})"},
        {"suffix with empty params", R"({"function":"suffix","params":[]})",
         R"({"function":"suffix","params":[{"text":"X_"}]})"},
        {"not a text function", R"({"function":"uppercase"})", R"({"function":"uppercase"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        JsonObjectV2 entry = object(QString::fromUtf8(c.entry));
        ZTTransformation::setTextParam(entry, u"X_"_s);
        EXPECT_EQ(entry.toString(), QString::fromUtf8(c.edited));
    }
    EXPECT_EQ(ZTTransformation::textParam(
                  object(uR"({"function":"padding","params":[{"template":"000"}]})"_s)),
              u"000"_s);
}

TEST(Transformation, ParamIdentityOnlyWhereMissing)
{
    CountingUuids uuids;
    // The second "p" repeats an earlier uuid and is replaced in its place, while the third object
    // has none and gets its uuid appended after id and customerId. The stored id 4 and customer 2
    // win over the 0 and 7 that would be filled in.
    JsonObjectV2 entry =
        object(uR"({"function":"replace","params":[{"search":"a","uuid":"p",)"
               uR"("id":4,"customerId":2},{"search":"b","uuid":"p"},{"search":"c"},"x"]})"_s);
    ZTTransformation::addMissingParamIdentity(entry, uuids, 7);
    EXPECT_EQ(entry.toString(),
              uR"({"function":"replace","params":[{"search":"a","uuid":"p","id":4,"customerId":2},)"
              uR"({"search":"b","uuid":"new-1","id":0,"customerId":7},)"
              uR"({"search":"c","id":0,"customerId":7,"uuid":"new-2"},"x"]})"_s);
    // One item that is no object, here "x", makes the params unreadable although the objects
    // beside it did get their identity. Missing params count as readable, a text in their place
    // does not.
    EXPECT_FALSE(ZTTransformation::paramsReadable(entry));
    EXPECT_TRUE(ZTTransformation::paramsReadable(object(uR"({"function":"lowercase"})"_s)));
    EXPECT_FALSE(ZTTransformation::paramsReadable(object(uR"({"params":"x"})"_s)));
}

TEST(Transformation, ReplaceParamsAreNeverEmptyAfterAnEdit)
{
    CountingUuids uuids;
    JsonObjectV2 entry =
        ZTTransformation::create(ZTTransformFunction::replace, uuids, 7, createdAt());
    // The flag chooses the side of the pair: true sets the search text, false the replacement.
    ZTTransformation::setReplaceText(entry, 0, true, u"a"_s);
    ZTTransformation::setReplaceText(entry, 0, false, u"b"_s);
    ZTTransformation::addReplacePair(entry, uuids);
    const auto params = [](const JsonObjectV2 &e) {
        return QString::fromUtf8(writeJson(e.getField(u"params")));
    };
    EXPECT_EQ(params(entry), uR"([{"search":"a","replace":"b","uuid":"new-2"},)"
                             uR"({"search":"","replace":"","uuid":"new-3"}])"_s);
    ZTTransformation::removeReplacePair(entry, 0, uuids);
    ZTTransformation::removeReplacePair(entry, 5, uuids); // outside: nothing
    EXPECT_EQ(params(entry), uR"([{"search":"","replace":"","uuid":"new-3"}])"_s);
    // Removing the only pair puts a blank one with a fresh uuid in its place. It is new-4,
    // directly after new-3, so the removal outside the range drew no identifier.
    ZTTransformation::removeReplacePair(entry, 0, uuids);
    EXPECT_EQ(params(entry), uR"([{"search":"","replace":"","uuid":"new-4"}])"_s);
}

} // namespace zt::test_import_field_list
