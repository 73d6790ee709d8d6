/*
 * Tests JsonObjectV2, a wrapper around JSON data that may be a map, a list or a plain value. The
 * tests follow it from parsing through the typed getters, sharing, equality, changes and path
 * queries to writing and cloning. Two things run through them: what a call does depends on the
 * kind of data held, and maps and lists are shared, so a change through one handle shows in the
 * others. The getters are largely covered by a table whose rows each become a test of their own.
 */
#include "pkg_core/json_object_v2.h"

#include "captured_log.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace zt;

namespace {

// The byte view takes its length from the terminating zero and selects the UTF-8 overload.
JsonObjectV2 parse(const char *utf8)
{
    return JsonObjectV2::fromJsonString(QByteArrayView(utf8));
}

// Adds nothing but a type of its own, which the equality test needs to show that the class counts
// as well as the data.
class ParameterObject final : public JsonObjectV2
{
public:
    using JsonObjectV2::JsonObjectV2;
};

} // namespace

TEST(JsonObjectV2Parse, EmptyTextAndNullGiveAnEmptyMap)
{
    // None of these texts may give null data, so callers can set keys on the result at once.
    for (const char *text : {"", "  ", "null"}) {
        const JsonObjectV2 o = parse(text);
        EXPECT_TRUE(o.data().isMap()) << text;
        EXPECT_TRUE(o.isEmpty());
        EXPECT_EQ(o.toString(), QStringLiteral("{}"));
    }
}

TEST(JsonObjectV2Parse, ListTextWrapsEveryNestedMap)
{
    const char *text = R"([{"a":{"b":1}}])";
    const JsonObjectV2 o = parse(text);
    ASSERT_TRUE(o.data().isList());
    // Wrapping goes all the way down: the map in the list and the map inside that one both come
    // back as JsonObjectV2.
    const JsonValue item = o.toList()->at(0);
    ASSERT_TRUE(item.isObject());
    EXPECT_TRUE(item.toObject().getField(u"a").isObject());
    EXPECT_EQ(o.toString(), QString::fromUtf8(text));
}

TEST(JsonObjectV2Parse, MalformedTextLogsTwoSevereRecordsAndGivesAnEmptyObject)
{
    // Has to exist before the parse, since it records only while it lives.
    zt::testing::CapturedLog log(QStringLiteral("JsonObjectV2"));
    const JsonObjectV2 o = parse("{abc");
    EXPECT_TRUE(o.data().isMap());
    EXPECT_TRUE(o.isEmpty());
    // Stops the test when the count is off, because the lines below index into the records.
    ASSERT_EQ(log.records.size(), 2u);
    EXPECT_EQ(log.records[0].level, Level::SEVERE);
    EXPECT_FALSE(log.records[0].message.isEmpty());
    EXPECT_EQ(log.records[1].level, Level::SEVERE);
    EXPECT_EQ(log.records[1].message, QStringLiteral("JSON: {abc"));
}

TEST(JsonObjectV2Parse, PlainValueTextGivesPlainData)
{
    const JsonObjectV2 o = parse("42");
    EXPECT_TRUE(o.isValue());
    EXPECT_EQ(o.value(), JsonValue(42));
    // A number has length 0 and still isn't empty, so isEmpty can't be replaced by a test on the
    // length. A text gives its number of characters.
    EXPECT_EQ(o.length(), 0);
    EXPECT_FALSE(o.isEmpty());
    EXPECT_EQ(o.toString(), QStringLiteral("42"));
    EXPECT_EQ(parse("\"abc\"").length(), 3);
}

// One row per getter case: the JSON of the entry "k" (absent when null) and what the getter
// gives, as the compact JSON of the result.
struct GetterRow
{
    // Also the source of the test's name, so it must stay unique when all but letters and digits
    // are dropped.
    const char *name;
    const char *entry; // nullptr: the key is missing
    // Turns the getter's result into a JsonValue, so that getters with different return types fit
    // in one table.
    std::function<JsonValue(const JsonObjectV2 &)> get;
    const char *expected;
};

// Needs no state; it only carries the row to the test body.
class JsonObjectV2Getters : public ::testing::TestWithParam<GetterRow>
{};

TEST_P(JsonObjectV2Getters, AnswerAsTheTableSays)
{
    const GetterRow &row = GetParam();
    // The entry is pasted in as it stands and must be valid JSON. Malformed text would give an
    // empty object, and the row would then test a missing key without saying so.
    const QByteArray text = row.entry ? QByteArray("{\"k\":") + row.entry + '}' : QByteArray("{}");
    const JsonObjectV2 o = JsonObjectV2::fromJsonString(QByteArrayView(text));
    // Comparing the written text keeps an integer and a real apart: 2 and 2.0 are different
    // answers here.
    EXPECT_EQ(writeJson(row.get(o)), QByteArray(row.expected)) << row.name;
}

namespace {

JsonValue strings(const QStringList &l)
{
    auto list = std::make_shared<JsonList>();
    for (const QString &s : l)
        list->push_back(s);
    return list;
}

// The element type decides how the numbers are written: a list of double gives [1.0,2.5], a list
// of integers gives [1,2,-2].
template <class T>
JsonValue numbers(const QList<T> &l)
{
    auto list = std::make_shared<JsonList>();
    for (T n : l)
        list->push_back(n);
    return list;
}

// The getters differ in how far they convert. getInteger takes neither 2.0 nor "2" and gives 0,
// while getIntegers cuts fractions off towards zero, so -2.7 becomes -2. getString turns any value
// into text; inside a list, texts lose their quotes but objects stay JSON. In the rows with an
// explicit default, null gives that default just as a missing key does.
const GetterRow kGetterRows[] = {
    {"integer of a real", "2.0", [](auto &o) { return JsonValue(o.getInteger(u"k")); }, "0"},
    {"integer of a text", "\"2\"", [](auto &o) { return JsonValue(o.getInteger(u"k")); }, "0"},
    {"integer", "7", [](auto &o) { return JsonValue(o.getInteger(u"k")); }, "7"},
    {"number of an integer", "2", [](auto &o) { return o.getNumber(u"k"); }, "2"},
    {"number missing", nullptr, [](auto &o) { return o.getNumber(u"k"); }, "0.0"},
    {"number of a text", "\"2\"", [](auto &o) { return o.getNumber(u"k", JsonValue(5)); }, "5"},
    {"double of an integer", "2", [](auto &o) { return JsonValue(o.getDouble(u"k")); }, "2.0"},
    {"double of a text", "\"x\"", [](auto &o) { return JsonValue(o.getDouble(u"k")); }, "0.0"},
    {"boolean of a text", "\"true\"", [](auto &o) { return JsonValue(o.getBoolean(u"k")); },
     "false"},
    {"boolean default", nullptr, [](auto &o) { return JsonValue(o.getBoolean(u"k", true)); },
     "true"},
    {"boolean", "true", [](auto &o) { return JsonValue(o.getBoolean(u"k")); }, "true"},
    {"string of an integer", "5", [](auto &o) { return JsonValue(o.getString(u"k")); }, "\"5\""},
    {"string of a real", "2.0", [](auto &o) { return JsonValue(o.getString(u"k")); }, "\"2.0\""},
    {"string missing", nullptr, [](auto &o) { return JsonValue(o.getString(u"k")); }, "\"\""},
    {"string of null", "null", [](auto &o) { return JsonValue(o.getString(u"k", u"d"_qs)); },
     "\"d\""},
    {"string of an object", "{\"a\":[1]}", [](auto &o) { return JsonValue(o.getString(u"k")); },
     R"("{\"a\":[1]}")"},
    {"string of a list", "[1,\"x\",{\"a\":2}]",
     [](auto &o) { return JsonValue(o.getString(u"k")); }, R"("[1, x, {\"a\":2}]")"},
    {"integers of an empty text", "\"\"", [](auto &o) { return numbers(o.getIntegers(u"k")); },
     "[]"},
    {"integers truncate", "[1,2.7,-2.7]", [](auto &o) { return numbers(o.getIntegers(u"k")); },
     "[1,2,-2]"},
    {"integers missing", nullptr, [](auto &o) { return numbers(o.getIntegers(u"k", {9})); }, "[9]"},
    {"doubles", "[1,2.5]", [](auto &o) { return numbers(o.getDoubles(u"k")); }, "[1.0,2.5]"},
    {"strings", "[\"a\",\"b\"]", [](auto &o) { return strings(o.getStrings(u"k")); },
     R"(["a","b"])"},
    {"strings missing", nullptr, [](auto &o) { return strings(o.getStrings(u"k", {u"d"_qs})); },
     R"(["d"])"},
    {"objects keep only maps", "[{\"a\":1},3,\"x\"]",
     [](auto &o) { return JsonValue(qint64(o.getObjects(u"k").size())); }, "1"},
    {"objects missing", nullptr,
     [](auto &o) { return JsonValue(qint64(o.getObjects(u"k").size())); }, "0"},
    {"json object of a text", "\"{\\\"a\\\":1}\"",
     [](auto &o) { return JsonValue(o.getJsonObject(u"k")); }, R"({"a":1})"},
    {"json object of a list", "[1,2]", [](auto &o) { return JsonValue(o.getJsonObject(u"k")); },
     "[1,2]"},
    {"json object of null", "null", [](auto &o) { return JsonValue(o.getJsonObject(u"k")); }, "{}"},
    {"json object missing", nullptr, [](auto &o) { return JsonValue(o.getJsonObject(u"k")); },
     "{}"},
    {"json object of a number", "5",
     [](auto &o) { return JsonValue(o.getJsonObject(u"k").value()); }, "5"},
    {"field of null gives the default", "null",
     [](auto &o) { return o.getField(u"k", JsonValue(1)); }, "1"},
    {"value of another type", "1", [](auto &o) { return JsonValue(o.getValue(u"k", qint64(4))); },
     "1"},
    {"value missing", nullptr, [](auto &o) { return JsonValue(o.getValue(u"k", u"d"_qs)); },
     "\"d\""},
};

} // namespace

// Every row runs as a separate test, named by the function below. GoogleTest wants those names
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Table, JsonObjectV2Getters, ::testing::ValuesIn(kGetterRows),
                         [](const auto &info) {
                             std::string name;
                             for (const char *c = info.param.name; *c; ++c) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can hold. "integer of a real"
                                 // becomes integerofareal.
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });

TEST(JsonObjectV2Getters, TypeMismatchesThrow)
{
    const JsonObjectV2 o = parse(R"({"s":"x","l":[1,"a"],"n":1.5,"m":{}})");
    // Only an empty text passes for an empty list, as the table shows; any other text throws.
    EXPECT_THROW(o.getIntegers(u"s"), JsonTypeError);
    // One wrong element is enough: the text spoils the list for integers, and the number spoils it
    // for strings below.
    EXPECT_THROW(o.getIntegers(u"l"), JsonTypeError);
    EXPECT_THROW(o.getDoubles(u"m"), JsonTypeError);
    EXPECT_THROW(o.getStrings(u"l"), JsonTypeError);
    EXPECT_THROW(o.getStrings(u"s"), JsonTypeError);
    // The type of the default sets the type expected, and 1.5 isn't cut down to fit it.
    EXPECT_THROW(o.getValue(u"n", qint64(0)), JsonTypeError);
    // A query doesn't convert to text, unlike getString.
    EXPECT_THROW(o.doQuery<QString>(u"n"), JsonTypeError);
}

TEST(JsonObjectV2Getters, KeyLookupsOnListDataFailAndKindTestingGettersDefault)
{
    // Getters that first look at the kind of data answer with a default or nothing; those that go
    // straight to the key throw. Code that may meet a list can't count on one behaviour for both
    // groups.
    const JsonObjectV2 o = parse("[1,2]");
    EXPECT_THROW(o[u"a"], JsonTypeError);
    EXPECT_THROW(o.getField(u"a"), JsonTypeError);
    EXPECT_THROW(o.getStrings(u"a"), JsonTypeError);
    EXPECT_THROW(o.getObjects(u"a"), JsonTypeError);
    EXPECT_THROW(o.getJsonObject(u"a"), JsonTypeError);
    EXPECT_THROW(o.toMap(), JsonTypeError);
    EXPECT_EQ(o.getString(u"a", u"d"_qs), QStringLiteral("d"));
    EXPECT_EQ(o.getInteger(u"a"), 0);
    EXPECT_FALSE(o.containsKey(u"a"));
    EXPECT_TRUE(o.keys().isEmpty());
    EXPECT_FALSE(o.getObject(u"a").has_value());
    EXPECT_EQ(o.length(), 2);
}

TEST(JsonObjectV2Sharing, GettersHandOutTheStoredObjectAndList)
{
    JsonObjectV2 o = parse(R"({"a":{"b":1},"l":[1]})");
    // The handle returned is a temporary, yet the change lasts, because it refers to the object
    // stored in o. The same holds for the list on the next line.
    o.getObject(u"a")->set(QStringLiteral("c"), 2);
    o.getField(u"l").listIf()->push_back(2);
    EXPECT_EQ(o.toString(), QStringLiteral(R"({"a":{"b":1,"c":2},"l":[1,2]})"));
    EXPECT_TRUE(o.getObject(u"a")->isSameObject(*o.getObject(u"a")));

    // toMap is a shallow copy: its own top level, the same nested values.
    const JsonMapPtr copy = o.toMap();
    copy->set(QStringLiteral("x"), 1);
    EXPECT_FALSE(o.containsKey(u"x"));
    // Equality of maps goes by identity, so this proves that the nested value is shared and not
    // copied.
    EXPECT_EQ(copy->value(u"a"), o[u"a"]);
}

TEST(JsonObjectV2Sharing, ConstructionFromAPlainMapKeepsThatMap)
{
    const JsonMapPtr inner = JsonMap::create({{u"b"_qs, 1}});
    const JsonMapPtr map = JsonMap::create({{u"a"_qs, inner}});

    const JsonObjectV2 unwrapped(map);
    EXPECT_TRUE(unwrapped[u"a"].isMap()); // the unnamed constructor does not wrap

    const JsonObjectV2 wrapped = JsonObjectV2::fromMap(map);
    // Holds only when the wrapper keeps the caller's very map, as an equal copy would not compare
    // equal.
    EXPECT_EQ(wrapped.data(), JsonValue(map));
    EXPECT_TRUE(map->value(u"a").isObject()); // wrapped in place: the caller sees it

    // fromMap refuses a list and a number at run time, as its parameter accepts any JsonValue.
    EXPECT_THROW(JsonObjectV2::fromMap(JsonValue::newList()), IncompatibleDataException);
    EXPECT_THROW(JsonObjectV2::fromMap(JsonValue(3)), IncompatibleDataException);
    EXPECT_STREQ(IncompatibleDataException().what(), "Incompatible data");
}

TEST(JsonObjectV2Identity, EqualityComparesMapsAndListsByIdentity)
{
    // Same content, but two maps. To compare content, use jsonDeepEquals.
    EXPECT_NE(parse("{}"), parse("{}"));
    EXPECT_EQ(parse("1"), parse("1"));
    EXPECT_NE(parse("1"), parse("2"));
    const JsonMapPtr map = JsonMap::create();
    EXPECT_EQ(JsonObjectV2(JsonValue(map)), JsonObjectV2(JsonValue(map)));
    EXPECT_NE(ParameterObject(JsonValue(map)), JsonObjectV2(JsonValue(map)));
    // A map and a list may share a hash code though they are never equal, so an equal hash says
    // nothing about equality.
    EXPECT_EQ(parse("{}").hashCode(), parse("[]").hashCode());
    EXPECT_EQ(parse("\"a\"").hashCode(), parse("\"a\"").hashCode());
}

TEST(JsonObjectV2Change, IndexAssignmentOnListDataMakesAOneEntryMap)
{
    JsonObjectV2 o = parse("[1]");
    // Setting a key on a list doesn't fail: the list is dropped, its 1 included, and a new map
    // takes its place.
    o.set(QStringLiteral("a"), JsonValue(JsonMap::create({{u"b"_qs, 1}})));
    ASSERT_TRUE(o.data().isMap());
    EXPECT_TRUE(o[u"a"].isObject()); // a stored plain map becomes a JsonObjectV2
    EXPECT_EQ(o.toString(), QStringLiteral(R"({"a":{"b":1}})"));
    // A null key is stored as the empty key and found under it.
    o.set(QString(), 1);
    EXPECT_TRUE(o.containsKey(u""));
}

TEST(JsonObjectV2Change, AddAllAcceptsOnlyMapIntoMap)
{
    JsonObjectV2 list = parse("[1]");
    JsonObjectV2 map = parse(R"({"a":1})");
    // Unlike set, the bulk calls never replace the data: both the target and the source must hold
    // a map, or they throw.
    EXPECT_THROW(map.addAll(JsonValue::newList()), IncompatibleDataException);
    EXPECT_THROW(list.addAll(JsonValue(map)), IncompatibleDataException);
    EXPECT_THROW(list.addEntries({{u"a"_qs, 1}}), IncompatibleDataException);

    const JsonMapPtr nested = JsonMap::create({{u"c"_qs, 1}});
    map.addAll(JsonValue(JsonMap::create({{u"b"_qs, nested}})));
    EXPECT_TRUE(map[u"b"].isMap()); // copied in without wrapping
    // An object that holds a map is accepted like the map itself, and its value for an existing
    // key wins: a goes from 1 to 2.
    map.addAll(JsonValue(parse(R"({"a":2})")));
    map.addEntries({{u"d"_qs, true}});
    EXPECT_EQ(map.toString(), QStringLiteral(R"({"a":2,"b":{"c":1},"d":true})"));
}

TEST(JsonObjectV2Change, RemoveClearAndPutIfAbsentFollowTheDataKind)
{
    JsonObjectV2 map = parse(R"({"a":1,"b":2,"c":3})");
    EXPECT_EQ(map.remove(u"a"), JsonValue(1));
    EXPECT_TRUE(map.remove(u"zz").isNull());
    // With a gone, b is 2 and c is 3, so only c is removed. Then putIfAbsent leaves b at 2 and
    // adds n.
    map.removeWhere([](const QString &, const JsonValue &v) { return v.toInt() > 2; });
    map.putIfAbsent(QStringLiteral("b"), [] { return JsonValue(9); });
    map.putIfAbsent(QStringLiteral("n"), [] { return JsonValue(9); });
    EXPECT_EQ(map.toString(), QStringLiteral(R"({"b":2,"n":9})"));

    JsonObjectV2 list = parse(R"([1,"x",1])");
    // On a list, remove takes a value and not a key, drops the first match only and answers true
    // or false. On a map it gives the value removed, or null.
    EXPECT_EQ(list.remove(JsonValue(1)), JsonValue(true));
    EXPECT_EQ(list.remove(JsonValue(7)), JsonValue(false));
    EXPECT_EQ(list.toString(), QStringLiteral(R"(["x",1])"));
    // Clearing a list leaves a list, so it is written as [] and not {}.
    list.clear();
    EXPECT_EQ(list.toString(), QStringLiteral("[]"));

    JsonObjectV2 plain = parse("5");
    EXPECT_THROW(plain.remove(u"a"), JsonTypeError);
    // A plain value has nothing to remove and throws above, but it can be cleared, and then
    // accepts keys.
    plain.clear();
    EXPECT_TRUE(plain.isEmpty());
    plain.set(QStringLiteral("a"), 1);
    EXPECT_EQ(plain.toString(), QStringLiteral(R"({"a":1})"));
}

TEST(JsonObjectV2Query, FollowsPathsAndQuotedKeys)
{
    const JsonObjectV2 nullB = parse(R"({"a":{"b":null}})");
    // A null at the end of the path counts as not found, whereas the 0 below is a real result.
    EXPECT_FALSE(nullB.doQuery<JsonValue>(u"a/b").has_value());
    const JsonObjectV2 zeroB = parse(R"({"a":{"b":0}})");
    EXPECT_EQ(zeroB.doQuery<qint64>(u"a/b"), std::optional<qint64>(0));
    // Leading, trailing and doubled slashes are ignored.
    EXPECT_EQ(zeroB.doQuery<qint64>(u"/a//b/"), std::optional<qint64>(0));
    EXPECT_FALSE(zeroB.doQuery<qint64>(u"a/c").has_value());
    EXPECT_FALSE(zeroB.doQuery<qint64>(u"").has_value());
    // A list halfway along the path ends the search without a result; it doesn't throw.
    EXPECT_FALSE(parse(R"({"a":[1]})").doQuery<qint64>(u"a/b").has_value());

    const JsonObjectV2 slashed = parse(R"({"x/y":{"z":"deep"},"a/b":1})");
    // Quotes keep a slash inside one key instead of splitting there.
    EXPECT_EQ(slashed.doQuery<QString>(u"\"x/y\"/z"), std::optional<QString>(u"deep"_qs));
    // A doubled slash shrinks to one even between quotes, so this finds the key a/b.
    EXPECT_EQ(slashed.doQuery<qint64>(u"\"a//b\""), std::optional<qint64>(1));
}

TEST(JsonObjectV2Query, AnObjectResultIsANewWrappedObject)
{
    const JsonMapPtr inner = JsonMap::create({{u"b"_qs, JsonMap::create()}});
    // This constructor wraps nothing, so the wrapping seen below must come from the query.
    const JsonObjectV2 o(JsonValue(JsonMap::create({{u"a"_qs, inner}})));
    const std::optional<JsonObjectV2> found = o.doQuery<JsonObjectV2>(u"a");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE((*found)[u"b"].isObject());
    // Something is found here but it is no map, and that throws instead of giving an empty result.
    EXPECT_THROW(parse(R"({"a":1})").doQuery<JsonObjectV2>(u"a"), JsonTypeError);
}

TEST(JsonObjectV2Write, IndentTwoLaysOutSixLines)
{
    const JsonObjectV2 o = parse(R"({"a":[1,{}]})");
    // An empty map stays on one line even when indenting.
    EXPECT_EQ(o.toString(2), QStringLiteral("{\n  \"a\": [\n    1,\n    {}\n  ]\n}"));
}

TEST(JsonObjectV2Write, NestedPlainObjectIsWrittenAsItsJsonText)
{
    JsonObjectV2 o;
    // A nested wrapper around a plain value is written as a string holding its JSON text: 42
    // becomes "42", and the text x, already quoted once, gets its quotes escaped.
    o.set(QStringLiteral("n"), JsonValue(JsonObjectV2(JsonValue(42))));
    o.set(QStringLiteral("s"), JsonValue(JsonObjectV2(JsonValue(u"x"))));
    EXPECT_EQ(o.toString(), QStringLiteral(R"({"n":"42","s":"\"x\""})"));
}

TEST(JsonObjectV2Write, CloneIsDeepAndTurnsDateTimesIntoText)
{
    JsonObjectV2 o = parse(R"({"a":{"b":[1]}})");
    const ZTDateTime when = *ZTDateTime::utc(2026, 1, 2, 3, 4, 5, 6);
    o.set(QStringLiteral("t"), JsonValue(when));
    const JsonObjectV2 copy = o.clone();
    // The clone holds text where the source was given a date and time, so it isn't an exact copy
    // by type.
    EXPECT_EQ(copy[u"t"], JsonValue(u"2026-01-02T03:04:05.006Z"));
    // Changes the list two levels down in the clone; the source must still show [1].
    copy.getObject(u"a")->getField(u"b").listIf()->push_back(2);
    EXPECT_EQ(o.toString(), QStringLiteral(R"({"a":{"b":[1]},"t":"2026-01-02T03:04:05.006Z"})"));
}
