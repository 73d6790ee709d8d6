#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_simdjson.h"
#include "pkg_core/json_value.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

using namespace zt;

namespace {

struct DoubleRow
{
    double value;
    const char *text;
};

class JsonDoubleForm : public ::testing::TestWithParam<DoubleRow>
{};

QByteArray compact(const JsonValue &v)
{
    return writeJson(v);
}

} // namespace

TEST_P(JsonDoubleForm, WritesTheShortestTextThatReadsBackAsAReal)
{
    const DoubleRow row = GetParam();
    EXPECT_EQ(formatJsonDouble(row.value), QByteArray(row.text));
    const JsonValue back = parseJson(std::string_view(row.text));
    ASSERT_TRUE(back.isDouble()) << row.text;
    EXPECT_EQ(back.toDouble(), row.value);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, JsonDoubleForm,
    ::testing::Values(DoubleRow{2.0, "2.0"}, DoubleRow{-2.0, "-2.0"}, DoubleRow{0.0, "0.0"},
                      DoubleRow{0.1, "0.1"}, DoubleRow{1.5, "1.5"}, DoubleRow{-0.25, "-0.25"},
                      DoubleRow{123456.789, "123456.789"},
                      DoubleRow{1e20, "100000000000000000000.0"}, DoubleRow{1e21, "1e+21"},
                      DoubleRow{1.5e22, "1.5e+22"}, DoubleRow{0.000001, "0.000001"},
                      DoubleRow{1.5e-7, "1.5e-7"}, DoubleRow{1e-7, "1e-7"},
                      DoubleRow{0.1 + 0.2, "0.30000000000000004"},
                      DoubleRow{1.7976931348623157e308, "1.7976931348623157e+308"},
                      DoubleRow{5e-324, "5e-324"}),
    [](const auto &info) { return "Row" + std::to_string(info.index); });

TEST(JsonWriter, RefusesRealsThatAreNotFinite)
{
    for (double d :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()})
        EXPECT_THROW(writeJson(JsonValue(d)), JsonWriteError);
    EXPECT_EQ(formatJsonDouble(-0.0), QByteArray("-0.0"));
}

TEST(JsonWriter, EscapesOnlyQuoteBackslashAndControlCharacters)
{
    const QString text = QStringLiteral("a\"b\\c/d\n\t\r\b\f") + QChar(0x01) + QChar(0x1F) +
                         QStringLiteral("é€") + QString::fromUcs4(U"\U0001F600");
    const QByteArray expected = "\"a\\\"b\\\\c/d\\n\\t\\r\\b\\f\\u0001\\u001f" +
                                QStringLiteral("é€").toUtf8() +
                                QString::fromUcs4(U"\U0001F600").toUtf8() + '"';
    EXPECT_EQ(compact(text), expected);
    EXPECT_EQ(parseJson(QByteArrayView(expected)).toString(), text);
}

TEST(JsonWriter, KeepsUnpairedSurrogatesThroughARoundTrip)
{
    const QString lone = QString(QChar(0xD800)) + u'x' + QChar(0xDC01);
    const QByteArray text = compact(lone);
    EXPECT_EQ(text, QByteArray("\"\\ud800x\\udc01\""));
}

TEST(JsonWriter, WritesMapsInInsertionOrderAndSettingAKeyKeepsItsPlace)
{
    auto map = JsonMap::create();
    map->set(QStringLiteral("z"), 1);
    map->set(QStringLiteral("a"), true);
    map->set(QStringLiteral("m"), JsonValue());
    map->set(QStringLiteral("z"), 2.5);
    EXPECT_EQ(compact(map), QByteArray(R"({"z":2.5,"a":true,"m":null})"));
    EXPECT_EQ(map->remove(u"a").toBool(), true);
    EXPECT_TRUE(map->remove(u"missing").isNull());
    EXPECT_EQ(compact(map), QByteArray(R"({"z":2.5,"m":null})"));
}

TEST(JsonWriter, IndentedFormPutsEachItemOnItsOwnLine)
{
    auto list = std::make_shared<JsonList>(JsonList{1, JsonValue::newMap(), JsonValue::newList()});
    auto map = JsonMap::create({{QStringLiteral("a"), list}, {QStringLiteral("b"), u"x"}});
    EXPECT_EQ(writeJson(map, 2), QByteArray("{\n"
                                            "  \"a\": [\n"
                                            "    1,\n"
                                            "    {},\n"
                                            "    []\n"
                                            "  ],\n"
                                            "  \"b\": \"x\"\n"
                                            "}"));
    EXPECT_EQ(writeJson(map, 0), QByteArray(R"({"a":[1,{},[]],"b":"x"})"));
}

TEST(JsonWriter, WritesDateTimesAsIso8601Text)
{
    const ZTDateTime utc = *ZTDateTime::utc(2026, 1, 2, 3, 4, 5, 6);
    const ZTDateTime micro = *ZTDateTime::utc(2026, 1, 2, 3, 4, 5, 6, 7);
    auto list = std::make_shared<JsonList>(JsonList{utc, micro});
    EXPECT_EQ(compact(list),
              QByteArray(R"(["2026-01-02T03:04:05.006Z","2026-01-02T03:04:05.006007Z"])"));
}

namespace {

// A value JSON cannot hold; the test encoder below writes it as its label.
class Badge final : public JsonOther
{
public:
    explicit Badge(QString label)
        : m_label(std::move(label))
    {}
    QString typeName() const override { return QStringLiteral("Badge"); }
    QString m_label;
};

class Unknown final : public JsonOther
{
public:
    QString typeName() const override { return QStringLiteral("Unknown"); }
};

void registerBadgeEncoder()
{
    static const bool once = [] {
        JsonObjectV2::addStringEncoder([](const JsonValue &v) -> JsonValue {
            if (auto *badge = dynamic_cast<Badge *>(v.toOther().get()))
                return QString(QStringLiteral("badge:") + badge->m_label);
            return v;
        });
        return true;
    }();
    (void)once;
}

} // namespace

TEST(JsonWriter, PassesOtherValuesThroughTheStringEncoders)
{
    registerBadgeEncoder();
    auto map =
        JsonMap::create({{QStringLiteral("b"), JsonOtherPtr(std::make_shared<Badge>(u"x"_qs))}});
    EXPECT_EQ(compact(map), QByteArray(R"({"b":"badge:x"})"));

    map->set(QStringLiteral("u"), JsonOtherPtr(std::make_shared<Unknown>()));
    EXPECT_THROW(compact(map), JsonWriteError);
}

TEST(JsonParser, KeepsIntegersAndRealsApart)
{
    const JsonValue v = parseJson(std::string_view(
        R"({"i":2,"r":2.0,"e":1e2,"neg":-7,"big":9223372036854775807,"huge":18446744073709551615})"));
    const JsonMap &m = *v.mapIf();
    EXPECT_TRUE(m.value(u"i").isInt());
    EXPECT_EQ(m.value(u"i").toInt(), 2);
    EXPECT_TRUE(m.value(u"r").isDouble());
    EXPECT_TRUE(m.value(u"e").isDouble());
    EXPECT_EQ(m.value(u"neg").toInt(), -7);
    EXPECT_EQ(m.value(u"big").toInt(), std::numeric_limits<qint64>::max());
    EXPECT_TRUE(m.value(u"huge").isDouble());
    EXPECT_EQ(
        compact(v),
        QByteArray(
            R"({"i":2,"r":2.0,"e":100.0,"neg":-7,"big":9223372036854775807,"huge":18446744073709552000.0})"));
}

TEST(JsonParser, RoundTripsNestedDataAndKeepsKeyOrder)
{
    const std::string_view text =
        R"({"z":{"y":[1,"two",3.5,true,false,null,{"k":[]}],"x":{}},"a":"\u00e9\n"})";
    const JsonValue v = parseJson(text);
    EXPECT_EQ(compact(v), QByteArray(text.data(), qsizetype(text.size())).replace("\\u00e9", "é"));
    EXPECT_EQ(v.mapIf()->keys(), QStringList({u"z"_qs, u"a"_qs}));
}

TEST(JsonParser, LastOfRepeatedKeysWinsInTheFirstOnesPlace)
{
    EXPECT_EQ(compact(parseJson(std::string_view(R"({"a":1,"b":2,"a":3})"))),
              QByteArray(R"({"a":3,"b":2})"));
}

TEST(JsonParser, ThrowsOnMalformedText)
{
    for (const char *bad : {"{abc", "", "[1,]", "{\"a\":1}x", "\"unterminated"})
        EXPECT_THROW(parseJson(std::string_view(bad)), JsonParseError) << bad;
    // An empty text without any storage (a null QString) fails the same way.
    EXPECT_THROW(parseJson(QString()), JsonParseError);
    EXPECT_THROW(parseJson(QByteArrayView()), JsonParseError);
}

// Texts that end at every distance from the end of their memory, with an unreadable page
// after it and other JSON bytes after the text's end: the parse reads the given text only,
// never faults, and what lies beyond the end changes nothing.
TEST(JsonParser, ReadsOnlyTheGivenTextWhereverItEndsBeforeAnUnreadablePage)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    void *mapped =
        mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    char *memory = static_cast<char *>(mapped);
    ASSERT_EQ(mprotect(memory + page, page, PROT_NONE), 0);
    const std::string_view good = R"({"a":[1,"xy"],"b":"tail"})";
    const std::string_view open = R"([1,"x")";
    const std::string_view after = R"(],"c":[3]}")";
    for (size_t slack = 0; slack <= 2 * simdjson::SIMDJSON_PADDING; ++slack) {
        for (const std::string_view text : {good, open}) {
            // The text, then as much of `after` as fits before the unreadable page.
            char *end = memory + page - slack;
            char *start = end - text.size();
            std::memcpy(start, text.data(), text.size());
            std::memcpy(end, after.data(), std::min(slack, after.size()));
            const std::string_view view(start, text.size());
            if (text == good)
                EXPECT_EQ(compact(parseJson(view)), QByteArray(good.data(), qsizetype(good.size())))
                    << "slack " << slack;
            else
                EXPECT_THROW(parseJson(view), JsonParseError) << "slack " << slack;
        }
    }
    munmap(mapped, 2 * page);
}

// Short texts are shared through a table that a thread keeps from one document to the next;
// it points into the parser's buffers, which the next document reuses, so what one document
// left there must never answer for another's texts.
TEST(JsonParser, ShortTextsOfOneDocumentNeverStandInForTheNextOnes)
{
    const auto document = [](char letter, int count, int offset) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) {
            char item[16];
            std::snprintf(item, sizeof item, "%s\"%c%04d\"", i ? "," : "", letter,
                          (i + offset) % count);
            text += item;
        }
        return text + "]";
    };
    // Seen once each, so that none becomes a permanent text: all of them go through the table,
    // at the same places of the parser's buffer in both documents.
    for (const auto &[letter, offset] : {std::pair{'p', 0}, std::pair{'q', 0}, std::pair{'p', 7}}) {
        const std::string text = document(letter, 1500, offset);
        const JsonValue parsed = parseJson(std::string_view(text));
        EXPECT_EQ(compact(parsed), QByteArray(text.c_str())) << letter << offset;
    }
}

// Short values that repeat are found by their words: texts of every short length that differ
// in one byte only, at each place (and in UTF-8 sequences), each stay themselves, in the
// document that makes them permanent and in the next ones.
TEST(JsonParser, RepeatedShortValuesDifferingInOneByteStayApart)
{
    std::string text = "[";
    QStringList expected;
    for (int size = 1; size <= 17; ++size) {
        for (int at = 0; at < size; ++at) {
            for (const char fill : {'a', 'b'}) {
                std::string value(size_t(size), 'x');
                value[size_t(at)] = fill;
                text += '"' + value + "\",";
                expected.append(QString::fromStdString(value));
            }
        }
    }
    for (const char *value : {"été", "étè", "Größe"})
        text += '"' + std::string(value) + "\",";
    expected.append({u"été"_qs, u"étè"_qs, u"Größe"_qs});
    text.back() = ']';
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Twice in one document, so that the second of each repeats the first.
        const std::string twice = "[" + text + "," + text + "]";
        const JsonValue parsed = parseJson(std::string_view(twice));
        for (const JsonValue &copy : *parsed.listIf()) {
            QStringList got;
            for (const JsonValue &v : *copy.listIf())
                got.append(v.toString());
            ASSERT_EQ(got, expected);
        }
    }
}

// A parsed map keeps its entries in its own block: a map moved out of it, or grown past it,
// keeps its entries after the parsed tree is gone and its memory is used again.
TEST(JsonParser, MapsMovedOutOfOrGrownPastAParsedTreeOutliveIt)
{
    const std::string_view text = R"({"name":"a text of more than sixteen bytes","n":[1,2],"k":3})";
    JsonValue parsed = parseJson(text);
    JsonMap moved(std::move(*parsed.mapIf()));
    JsonMap assigned;
    JsonValue again = parseJson(text);
    assigned = std::move(*again.mapIf());
    JsonValue grown = parseJson(text);
    grown.mapIf()->append(u"extra"_qs, JsonValue(u"more"_qs));
    JsonMap grownCopy = *grown.mapIf();
    parsed = JsonValue();
    again = JsonValue();
    // The same shape, so that the freed blocks are the ones taken again.
    const std::string_view other = R"({"name":"another text, over sixteen bytes","n":[7,8],"k":9})";
    const JsonValue reuse = parseJson(other);
    const JsonValue reuse2 = parseJson(other);
    const QByteArray expected = R"({"name":"a text of more than sixteen bytes","n":[1,2],"k":3})";
    EXPECT_EQ(compact(JsonValue(makeJsonMap(std::move(moved)))), expected);
    EXPECT_EQ(compact(JsonValue(makeJsonMap(std::move(assigned)))), expected);
    EXPECT_EQ(
        compact(grown),
        QByteArray(
            R"({"name":"a text of more than sixteen bytes","n":[1,2],"k":3,"extra":"more"})"));
    grown = JsonValue();
    EXPECT_EQ(grownCopy.value(u"extra").toString(), u"more"_qs);
    EXPECT_EQ(compact(reuse), QByteArray(other.data(), qsizetype(other.size())));
    EXPECT_EQ(compact(reuse2), QByteArray(other.data(), qsizetype(other.size())));
}

TEST(JsonParser, WrapsNestedMapsWhenAsked)
{
    const JsonValue v = parseJson(std::string_view(R"([{"a":{"b":1}}])"), {.wrapMaps = true});
    const JsonValue item = v.listIf()->at(0);
    ASSERT_TRUE(item.isObject());
    EXPECT_TRUE(item.toObject().getField(u"a").isObject());
}

TEST(JsonParser, ReadsFromSimdjsonDomAndOnDemandAlike)
{
    const std::string text = R"({"a":[1,2.5,"x",{"b":null}],"c":true})";
    simdjson::dom::parser dom;
    const JsonValue fromDom = jsonValueFromDom(dom.parse(text).value());
    simdjson::ondemand::parser od;
    const simdjson::padded_string padded(text);
    simdjson::ondemand::document doc = od.iterate(padded);
    const JsonValue fromOnDemand = jsonValueFromOnDemand(doc.get_value().value());
    EXPECT_EQ(compact(fromDom), QByteArray(text.c_str()));
    EXPECT_EQ(compact(fromOnDemand), QByteArray(text.c_str()));
}

TEST(JsonValueIdentity, ComparesPlainValuesByValueAndContainersByIdentity)
{
    const JsonMapPtr map = JsonMap::create();
    EXPECT_EQ(JsonValue(map), JsonValue(map));
    EXPECT_NE(JsonValue(map), JsonValue(JsonMap::create()));
    EXPECT_EQ(JsonValue(u"a"), JsonValue(u"a"));
    EXPECT_NE(JsonValue(2), JsonValue(2.0));
    EXPECT_EQ(JsonValue(), JsonValue(nullptr));

    // A copy shares the map; deepCopy does not.
    JsonValue copy = JsonValue(map);
    copy.mapIf()->set(QStringLiteral("k"), 1);
    EXPECT_EQ(map->size(), 1);
    const JsonValue deep = JsonValue(map).deepCopy();
    deep.mapIf()->set(QStringLiteral("k"), 2);
    EXPECT_EQ(map->value(u"k").toInt(), 1);
}

TEST(JsonValueAccess, StrictAccessThrowsOnAnotherKind)
{
    EXPECT_EQ(JsonValue(3).as<qint64>(), 3);
    EXPECT_THROW(JsonValue(3.0).as<qint64>(), JsonTypeError);
    EXPECT_THROW(JsonValue(3).as<double>(), JsonTypeError);
    EXPECT_THROW(JsonValue().as<QString>(), JsonTypeError);
    EXPECT_THROW(JsonValue(qint64(1) << 40).as<int>(), JsonTypeError);
    EXPECT_DOUBLE_EQ(JsonValue(3).toDouble(), 3.0);
    EXPECT_EQ(JsonValue(3.0).toInt(-1), -1);
}

TEST(JsonValueAccess, DisplayTextListsMapsWithoutQuotes)
{
    const JsonValue v = parseJson(std::string_view(R"({"a":[1,"x",2.0,null],"b":{"c":true}})"));
    EXPECT_EQ(v.toDisplayString(), QStringLiteral("{a: [1, x, 2.0, null], b: {c: true}}"));
}

TEST(JsonMapIndex, LargeMapsFindKeysAfterAppendsAndRemovals)
{
    JsonMap map;
    for (int i = 0; i < 100; ++i)
        map.set(QString::number(i), i);
    EXPECT_EQ(map.value(u"42").toInt(), 42);
    map.set(QStringLiteral("new"), 7);
    EXPECT_EQ(map.value(u"new").toInt(), 7);
    map.remove(u"10");
    EXPECT_FALSE(map.contains(u"10"));
    EXPECT_EQ(map.value(u"99").toInt(), 99);
    EXPECT_EQ(map.indexOf(u"11"), 10);
    EXPECT_EQ(map.size(), 100);
}

TEST(JsonParser, RepeatedKeysOfEveryLengthKeepTheFirstPlaceAndTheLastValue)
{
    const std::string longKey(80, 'k'); // beyond the shared key length
    const std::string text =
        R"({"":1,"a":2,")" + longKey + R"(":3,"":4,"a":5,")" + longKey + R"(":6,"b":7})";
    const JsonValue v = parseJson(std::string_view(text));
    EXPECT_EQ(compact(v), QByteArray(R"({"":4,"a":5,")") + longKey.c_str() + R"(":6,"b":7})");
    // Keys and values outlive the tree they were read with.
    QString key = v.mapIf()->entries()[1].first;
    QString value = parseJson(std::string_view(R"(["x","x"])")).listIf()->at(1).toString();
    EXPECT_EQ(key, u"a");
    EXPECT_EQ(value, u"x");
}

// Keys are taken from the place (depth, position) where the same key was last time; objects
// that change shape at the same places (keys of the same length with other bytes, swapped,
// repeated, nested in lists) keep their own keys, in this document and in the next.
TEST(JsonParser, ObjectsOfChangingShapeKeepTheirOwnKeys)
{
    const std::string_view text = R"([{"id":1,"ab":{"x":1,"yy":[{"k":1,"v":2}]},"cd":2},)"
                                  R"({"id":2,"ba":{"yy":2,"x":[{"v":1,"k":2,"k":3}]},"dc":2},)"
                                  R"({"di":3,"ab":{"x":1,"yz":[{"k":1,"w":2}]}},)"
                                  R"({"id":4,"id":5,"ab":{"":1}}])";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(compact(parseJson(text)),
                  QByteArray(R"([{"id":1,"ab":{"x":1,"yy":[{"k":1,"v":2}]},"cd":2},)"
                             R"({"id":2,"ba":{"yy":2,"x":[{"v":1,"k":3}]},"dc":2},)"
                             R"({"di":3,"ab":{"x":1,"yz":[{"k":1,"w":2}]}},)"
                             R"({"id":5,"ab":{"":1}}])"));
    }
    // A key taken from its place is the one string of that text, as a looked-up key is.
    const JsonValue a = parseJson(std::string_view(R"({"name":1})"));
    const JsonValue b = parseJson(std::string_view(R"({"name":2})"));
    EXPECT_EQ(a.mapIf()->entries()[0].first.constData(), b.mapIf()->entries()[0].first.constData());
}

// A repeated key takes its last value in its first place, in objects of any size: the
// first 32 keys of an object are told apart by the shared strings' identity, later ones by
// a lookup in the map.
TEST(JsonParser, RepeatedKeysKeepTheirFirstPlaceInObjectsOfAnySize)
{
    const std::string longKey(70, 'L'); // over 64 bytes: not a shared text
    std::string text = "{";
    std::string expected = "{";
    for (int i = 0; i < 40; ++i) {
        const std::string key = i == 20 ? longKey : "k" + std::to_string(i);
        text += '"' + key + "\":" + std::to_string(i) + ',';
        expected += '"' + key + "\":" +
                    (i == 3    ? "\"w3\""
                     : i == 20 ? "\"w20\""
                     : i == 35 ? "\"w35\""
                               : std::to_string(i)) +
                    ',';
    }
    // Again: an early key among the first 32, an early and a late key past them, the long key.
    text += R"("k3":"v3","k3":"w3",")" + longKey + R"(":"w20","k35":"w35"})";
    expected.back() = '}';
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(compact(parseJson(std::string_view(text))), QByteArray(expected.c_str()));
    }
}

namespace {

constexpr size_t kMiB = size_t(1) << 20;

// About 70 MB of pooled blocks: maps whose entry storage takes close to the largest class.
JsonListPtr largeTree(int count = 20000, qsizetype entries = 60, const QString &key = u"i"_qs)
{
    auto list = makeJsonList();
    list->reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto map = makeJsonMap();
        map->reserve(entries);
        map->append(key, i);
        list->push_back(JsonValue(std::move(map)));
    }
    return list;
}

// Starts from a pool without idle spares; `before` is what it keeps then.
class JsonPool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!jsonPoolStats().pooling)
            GTEST_SKIP() << "sanitizer builds do not pool";
        jsonPoolTrim(std::chrono::seconds(0));
        before = jsonPoolStats().retainedBytes;
    }
    size_t before = 0;
};

} // namespace

TEST_F(JsonPool, FreeingALargeTreeGivesItsMemoryBackBeyondASmallReserve)
{
    JsonListPtr tree = largeTree();
    const size_t peak = jsonPoolStats().retainedBytes;
    EXPECT_GE(peak, before + 60 * kMiB);
    tree.reset();
    // Freed memory is reused by the next tree rather than taken anew.
    tree = largeTree();
    EXPECT_LE(jsonPoolStats().retainedBytes, peak + 4 * kMiB);
    tree.reset();
    // Unused spares go back; the pool keeps at most 16 MiB of them.
    jsonPoolTrim(std::chrono::seconds(0));
    EXPECT_LE(jsonPoolStats().retainedBytes, before + 18 * kMiB);
}

// Blocks freed here and there over many chunks serve the next blocks of their size, each
// once, before new memory is taken; a chunk that empties while some of its blocks wait for
// reuse still gives its memory back.
TEST_F(JsonPool, BlocksFreedAcrossChunksAreReusedOnceEachAndEmptiedChunksGoBack)
{
    JsonListPtr tree = largeTree();
    const size_t peak = jsonPoolStats().retainedBytes;
    // Every other map goes: its blocks are free in every chunk of the tree.
    auto kept = makeJsonList();
    for (size_t i = 0; i < tree->size(); i += 2)
        kept->push_back(tree->at(i));
    tree.reset();
    // Maps of another size class (about 18 MB, new memory but for their shared blocks),
    // then as many as were freed of the first size (all in freed blocks).
    auto others = largeTree(10000, 30, u"o"_qs);
    auto refill = largeTree(10000);
    EXPECT_LE(jsonPoolStats().retainedBytes, peak + 22 * kMiB);
    // Nothing was handed out twice: every map still holds its own value.
    for (size_t i = 0; i < kept->size(); ++i)
        ASSERT_EQ(kept->at(i).mapIf()->value(u"i").toInt(), qint64(2 * i));
    for (size_t i = 0; i < others->size(); ++i)
        ASSERT_EQ(others->at(i).mapIf()->value(u"o").toInt(), qint64(i));
    for (size_t i = 0; i < refill->size(); ++i)
        ASSERT_EQ(refill->at(i).mapIf()->value(u"i").toInt(), qint64(i));
    kept.reset();
    others.reset();
    refill.reset();
    jsonPoolTrim(std::chrono::seconds(0));
    EXPECT_LE(jsonPoolStats().retainedBytes, before + 18 * kMiB);
}

TEST_F(JsonPool, BlocksFreedOnAnotherThreadGoBackToThePoolThatMadeThem)
{

    // Made on a thread that ends before its tree is freed.
    JsonListPtr tree;
    std::thread([&tree] { tree = largeTree(); }).join();
    EXPECT_GE(jsonPoolStats().retainedBytes, before + 60 * kMiB);
    EXPECT_EQ(tree->at(19999).mapIf()->value(u"i").toInt(), 19999);
    tree.reset();
    EXPECT_LE(jsonPoolStats().retainedBytes, before + 2 * kMiB);

    // Made here, freed on another thread, then reused here.
    tree = largeTree();
    const size_t peak = jsonPoolStats().retainedBytes;
    std::thread([t = std::move(tree)]() mutable { t.reset(); }).join();
    tree = largeTree();
    EXPECT_LE(jsonPoolStats().retainedBytes, peak + 4 * kMiB);
    tree.reset();
    jsonPoolTrim(std::chrono::seconds(0));
    EXPECT_LE(jsonPoolStats().retainedBytes, before + 18 * kMiB);
}

namespace {

// A list of `count` distinct texts of about 100 bytes: a large document that is quick to build.
std::string largeDocument(int count)
{
    const std::string filler(90, 'x');
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? ",\"" : "\"") + filler + std::to_string(i) + '"';
    return text + "]";
}

// Memory of its own, with the text placed so that it ends `slack` bytes before the end of a
// page: close to it the parse copies the text, further off it reads the text in place.
class PlacedText
{
public:
    PlacedText(const std::string &text, size_t slack)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        m_bytes = (text.size() + slack + page - 1) / page * page;
        m_memory =
            mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        char *start = static_cast<char *>(m_memory) + m_bytes - slack - text.size();
        std::memcpy(start, text.data(), text.size());
        m_view = std::string_view(start, text.size());
    }
    ~PlacedText() { munmap(m_memory, m_bytes); }
    PlacedText(const PlacedText &) = delete;
    PlacedText &operator=(const PlacedText &) = delete;
    std::string_view view() const { return m_view; }

private:
    void *m_memory = nullptr;
    size_t m_bytes = 0;
    std::string_view m_view;
};

} // namespace

// The parse buffers of a large text, parsed in place or from a copy, stay for the next text
// and go once idle; a larger text after a large one gets buffers of its size.
TEST(JsonParseBuffers, ThoseOfALargeTextStayForTheNextAndGoOnceIdle)
{
    const std::string large = largeDocument(50000);  // about 5 MB
    const std::string larger = largeDocument(90000); // about 9 MB
    for (const size_t slack : {size_t(1000), size_t(10)}) {
        SCOPED_TRACE(slack);
        jsonParseTrim(std::chrono::seconds(0));
        EXPECT_LE(jsonParseBufferCapacity(), 4 * kMiB);
        for (const std::string *text : {&large, &larger}) {
            const PlacedText placed(*text, slack);
            const JsonValue parsed = parseJson(placed.view());
            ASSERT_EQ(compact(parsed), QByteArray::fromStdString(*text));
            EXPECT_GE(jsonParseBufferCapacity(), text->size());
        }
        jsonParseTrim(std::chrono::hours(1));
        EXPECT_GE(jsonParseBufferCapacity(), larger.size());
        jsonParseTrim(std::chrono::seconds(0));
        EXPECT_LE(jsonParseBufferCapacity(), 4 * kMiB);
        EXPECT_EQ(compact(parseJson(std::string_view("[1,\"a\"]"))), "[1,\"a\"]");
    }
}

// A large text's first parse on a thread has its pages filled in ahead, on another thread:
// the tree comes out the same, the memory filled for it that it did not take is given back
// at once, and what it took goes back with it.
TEST_F(JsonPool, ALargeParseTakesMemoryFilledAheadAndGivesBackWhatItDidNotTake)
{
    std::string records = "[";
    const std::string name(40, 'n');
    for (int i = 0; records.size() < 5 * kMiB; ++i)
        records += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"name\":\"" + name +
                   std::to_string(i) + "\"}";
    records += "]";
    struct Row
    {
        const char *what;
        std::string text;
        size_t heldAtMost; // pool memory beyond `before` while the tree is held
    };
    const Row rows[] = {
        {"texts in one long list, a small tree in the pool", largeDocument(50000), 4 * kMiB},
        {"small records, most of the tree in the pool", records, 40 * kMiB},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        std::thread([&] {
            const JsonValue parsed = parseJson(std::string_view(row.text));
            EXPECT_LE(jsonPoolStats().retainedBytes, before + row.heldAtMost);
            EXPECT_EQ(compact(parsed), QByteArray::fromStdString(row.text));
        }).join();
        // The thread's pool went with it, and all its memory.
        EXPECT_EQ(jsonPoolStats().retainedBytes, before);
    }
}
