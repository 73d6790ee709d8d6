/*
 * Tests that jsonDiff gives the patch operations leading from one JSON value to another. Both
 * sides are parsed from text, and the resulting operations are written back as JSON and compared
 * with the expected text, so their order counts.
 */
#include "pkg_core/json_diff.h"

#include "pkg_core/json_object_v2.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

struct JsonDiffCase
{
    const char *name;
    const char *from;
    const char *to;
    const char *patch; // the expected operations as JSON
};

JsonValue parsedJson(const char *text)
{
    return parseJson(QString::fromUtf8(text));
}

QString jsonPatchText(const QList<JsonPatchOperation> &operations)
{
    // Each operation becomes a map, so the whole patch can be written by the same writer as other
    // JSON.
    auto list = makeJsonList();
    for (const JsonPatchOperation &operation : operations)
        list->push_back(JsonValue(makeJsonMap(operation.toMap())));
    return QString::fromUtf8(writeJson(JsonValue(list)));
}

} // namespace

TEST(JsonDiff, GivesTheOperationsThatTurnOneValueIntoTheOther)
{
    // List items are removed from the end because each removal shifts what follows: taking /1 out
    // of [1,2,3] first would leave nothing at /2. In a path, ~ in a key is written ~0 and / is
    // written ~1.
    const JsonDiffCase cases[] = {
        {"equal objects", R"({"a":1,"b":[1,2]})", R"({"b":[1,2],"a":1})", "[]"},
        {"integer and real of one value", R"({"a":1})", R"({"a":1.0})", "[]"},
        {"added key", R"({"a":1})", R"({"a":1,"b":2})", R"([{"op":"add","path":"/b","value":2}])"},
        {"removed key", R"({"a":1,"b":2})", R"({"a":1})", R"([{"op":"remove","path":"/b"}])"},
        {"replaced value", R"({"id":5})", R"({"id":6})",
         R"([{"op":"replace","path":"/id","value":6}])"},
        {"value of another kind", R"({"a":{"x":1}})", R"({"a":[1]})",
         R"([{"op":"replace","path":"/a","value":[1]}])"},
        {"nested change", R"({"a":{"b":{"c":1}}})", R"({"a":{"b":{"c":2}}})",
         R"([{"op":"replace","path":"/a/b/c","value":2}])"},
        {"list grows", "[1]", "[1,2,3]",
         R"([{"op":"add","path":"/1","value":2},{"op":"add","path":"/2","value":3}])"},
        {"list shrinks from the end backwards", "[1,2,3]", "[1]",
         R"([{"op":"remove","path":"/2"},{"op":"remove","path":"/1"}])"},
        {"keys with slash and tilde are escaped", R"({"a/b":1,"m~n":1})", R"({"a/b":2})",
         R"([{"op":"replace","path":"/a~1b","value":2},{"op":"remove","path":"/m~0n"}])"},
        {"whole document replaced", "1", "\"x\"", R"([{"op":"replace","path":"","value":"x"}])"},
        {"null and missing differ", R"({"a":null})", "{}", R"([{"op":"remove","path":"/a"}])"},
    };
    for (const JsonDiffCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonPatchText(jsonDiff(parsedJson(c.from), parsedJson(c.to))),
                  QString::fromUtf8(c.patch));
    }
}

TEST(JsonDiff, ComparesWrappedObjectsByContent)
{
    // Two separate parses share no maps, so equality here can't come from identity.
    const JsonObjectV2 a = JsonObjectV2::fromJsonString(u"{\"a\":{\"b\":1}}");
    const JsonObjectV2 b = JsonObjectV2::fromJsonString(u"{\"a\":{\"b\":1}}");
    EXPECT_TRUE(jsonDiff(JsonValue(a), JsonValue(b)).isEmpty());
    EXPECT_TRUE(jsonDeepEquals(JsonValue(a), parsedJson(R"({"a":{"b":1}})")));
    // Although b is const, getObject hands out the stored nested object, so this changes b's own
    // content.
    b.getObject(u"a")->set(QStringLiteral("b"), 2);
    EXPECT_EQ(jsonPatchText(jsonDiff(JsonValue(a), JsonValue(b))),
              QStringLiteral(R"([{"op":"replace","path":"/a/b","value":2}])"));
}
