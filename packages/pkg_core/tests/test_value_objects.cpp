/*
 * Checks two value types through their JSON and text forms. DataObject is read from JSON, written
 * back, and sorted by its sort key and a label in one language; PdfRect is measured in millimetres
 * and read from loosely typed coordinates. Results are mostly compared as whole strings, so key
 * order and number format count as part of the behaviour.
 */
#include "pkg_core/data_object.h"
#include "pkg_core/not_implemented_exception.h"
#include "pkg_core/pdf_rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace zt;

namespace {

JsonObjectV2 json(const char16_t *text)
{
    return JsonObjectV2::fromJsonString(text);
}

// Sets just the two fields that sorting looks at. The label may lack a language, which the sort
// test relies on.
DataObject option(const QString &sortKey, const QString &labelJson)
{
    DataObject o;
    o.sortKey = sortKey;
    o.label = JsonObjectV2::fromJsonString(labelJson);
    return o;
}

} // namespace

TEST(DataObject, ReadsLabelsInEveryForm)
{
    // A missing or null label becomes "--" in both languages, and plain text is used for both. A
    // map is taken as it stands, and so is a string that itself holds a JSON object: the last row
    // keeps en_US alone, with no nl_NL filled in.
    const std::vector<std::pair<const char16_t *, const char *>> rows = {
        {u"{\"active\":true,\"key\":\"k\",\"value\":\"v\",\"sortKey\":\"\"}",
         R"({"en_US":"--","nl_NL":"--"})"},
        {u"{\"active\":true,\"key\":\"k\",\"value\":\"v\",\"sortKey\":\"\",\"label\":null}",
         R"({"en_US":"--","nl_NL":"--"})"},
        {u"{\"active\":true,\"key\":\"k\",\"value\":\"v\",\"sortKey\":\"\",\"label\":\"Rood\"}",
         R"({"en_US":"Rood","nl_NL":"Rood"})"},
        {u"{\"active\":true,\"key\":\"k\",\"value\":\"v\",\"sortKey\":\"\","
         u"\"label\":{\"en_US\":\"Red\",\"nl_NL\":\"Rood\"}}",
         R"({"en_US":"Red","nl_NL":"Rood"})"},
        {u"{\"active\":true,\"key\":\"k\",\"value\":\"v\",\"sortKey\":\"\","
         u"\"label\":\"{\\\"en_US\\\":\\\"Red\\\"}\"}",
         R"({"en_US":"Red"})"},
    };
    for (const auto &[text, label] : rows) {
        const DataObject o = DataObject::fromJson(json(text));
        EXPECT_EQ(o.label.toString(), QLatin1String(label))
            << QString::fromUtf16(text).toStdString();
    }

    // A plain map, not a parsed object, also serves as the label.
    JsonObjectV2 map = json(u"{\"active\":false,\"key\":\"k\",\"value\":\"v\",\"sortKey\":\"1\"}");
    map.set(QStringLiteral("label"), JsonValue(JsonMap::create({{QStringLiteral("en_US"), u"A"}})));
    const DataObject o = DataObject::fromJson(map);
    EXPECT_EQ(o.label.getString(u"en_US"), QStringLiteral("A"));
    EXPECT_FALSE(o.active);
    EXPECT_EQ(o.sortKey, QStringLiteral("1"));
}

TEST(DataObject, ReadsFlagsStrictlyAndRejectsOddInput)
{
    // Nothing but a JSON true selects the option: a missing flag, the text "yes" and the number 1
    // all read as false without an error.
    const std::vector<std::pair<const char16_t *, bool>> selected = {
        {u"{\"active\":true,\"key\":\"\",\"value\":\"\",\"sortKey\":\"\"}", false},
        {u"{\"active\":true,\"key\":\"\",\"value\":\"\",\"sortKey\":\"\",\"selected\":\"yes\"}",
         false},
        {u"{\"active\":true,\"key\":\"\",\"value\":\"\",\"sortKey\":\"\",\"selected\":1}", false},
        {u"{\"active\":true,\"key\":\"\",\"value\":\"\",\"sortKey\":\"\",\"selected\":true}", true},
    };
    for (const auto &[text, expected] : selected)
        EXPECT_EQ(DataObject::fromJson(json(text)).selected, expected);

    // Unlike selected, active has no fallback when it is absent, and key is not converted from a
    // number; both cases throw.
    EXPECT_THROW(DataObject::fromJson(json(u"{\"key\":\"\",\"value\":\"\",\"sortKey\":\"\"}")),
                 JsonTypeError);
    EXPECT_THROW(DataObject::fromJson(json(u"{\"active\":true,\"key\":1,\"value\":\"\","
                                           u"\"sortKey\":\"\"}")),
                 JsonTypeError);
    // The catch block is there to compare the message, which quotes the refused value. FAIL is
    // needed because without it a call that throws nothing would pass unnoticed.
    try {
        DataObject::fromJson(json(u"{\"active\":true,\"key\":\"\",\"value\":\"\","
                                  u"\"sortKey\":\"\",\"label\":5}"));
        FAIL() << "a number label must be refused";
    } catch (const NotImplementedException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unhandled string '5' in DataObject.fromJson"));
    }
}

TEST(DataObject, WritesItsJsonAndTextForms)
{
    DataObject o;
    // A new object's label holds both languages with empty text, which differs from the "--" that
    // reading a missing label gives.
    EXPECT_EQ(o.label.toString(), QStringLiteral(R"({"en_US":"","nl_NL":""})"));
    o.key = QStringLiteral("k");
    o.value = QStringLiteral("v");
    o.sortKey = QStringLiteral("2");
    o.label = JsonObjectV2::fromJsonString(DataObject::getLabelString(QStringLiteral("Rood")));
    // active and selected were never set here, so this also fixes their defaults, true and false.
    EXPECT_EQ(o.toJson().toString(),
              QStringLiteral(R"({"active":true,"key":"k","value":"v","label":{"en_US":"Rood",)"
                             R"("nl_NL":"Rood"},"sortKey":"2","selected":false})"));
    EXPECT_EQ(o.toString(), QStringLiteral("{active: true, key: k, value: v, label: {en_US: Rood, "
                                           "nl_NL: Rood}, sortKey: 2, selected: false}"));
    // Writing, reading and writing again must give the same text, so no field may be lost or
    // changed on the way.
    EXPECT_EQ(DataObject::fromJson(o.toJson()).toJson().toString(), o.toJson().toString());
    // The written map shares nothing that a change of the option would show through.
    const JsonMapPtr written = o.toMap();
    o.label.set(QStringLiteral("en_US"), QStringLiteral("Red"));
    EXPECT_EQ(JsonValue(written).toDisplayString().contains(QStringLiteral("Red")), false);
    // Text in braces comes back unchanged, even {x}, which is not valid JSON, whereas Rood above
    // was turned into a map with both languages.
    EXPECT_EQ(DataObject::getLabelString(QStringLiteral("{x}")), QStringLiteral("{x}"));
}

TEST(DataObject, SortsBySortKeyThenLabel)
{
    QList<DataObject> options = {
        option(QStringLiteral("2"), QStringLiteral(R"({"nl_NL":"Appel"})")),
        option(QStringLiteral("1"), QStringLiteral(R"({"nl_NL":"Zebra"})")),
        option(QStringLiteral("1"), QStringLiteral(R"({"nl_NL":"Peer"})")),
        option(QStringLiteral("1"), QStringLiteral(R"({"nl_NL":"Appel"})")),
        option(QStringLiteral("1"), QStringLiteral(R"({"en_US":"Pear"})")),
    };
    // std::sort needs a strict order, so equal options must give false here; hence the test for
    // less than zero.
    std::sort(options.begin(), options.end(),
              [](const DataObject &a, const DataObject &b) { return a.compareTo(b) < 0; });
    QStringList order;
    for (const DataObject &o : options)
        order << o.sortString(QStringLiteral("nl_NL"));
    // The sort string is the sort key between asterisks followed by the label. The option without
    // Dutch text shows null and comes after Zebra, and sort key 2 stays last although its label is
    // Appel.
    EXPECT_EQ(order, QStringList({QStringLiteral("*1*Appel"), QStringLiteral("*1*Peer"),
                                  QStringLiteral("*1*Zebra"), QStringLiteral("*1*null"),
                                  QStringLiteral("*2*Appel")}));
    // Neither of these two options has an English label, so the sort keys 1 and 2 decide.
    EXPECT_LT(options[0].compareTo(options[4], QStringLiteral("en_US")), 0);
}

TEST(PdfRect, SizesInMillimetres)
{
    // Coordinates are in points of 1/72 inch, and sizes come out in half millimetres: 595.276 *
    // 25.4 / 72 is 210, 1.5 points are 0.53 mm and give 0.5, and 0.7 points are 0.247 mm and give
    // 0. Swapped corners give the same size as ordered ones.
    const std::vector<std::tuple<PdfRect, const char *>> rows = {
        {PdfRect(0, 0, 595.276, 841.89), "210x297"}, {PdfRect(0, 0, 420.945, 595.276), "148.5x210"},
        {PdfRect(595.276, 841.89, 0, 0), "210x297"}, {PdfRect(10, 10, 11.5, 10), "0.5x0"},
        {PdfRect(10, 10, 10.7, 10), "0x0"},          {PdfRect(), "0x0"},
    };
    for (const auto &[rect, expected] : rows)
        EXPECT_EQ(rect.toDimensionsInMm(), QLatin1String(expected)) << expected;
    EXPECT_DOUBLE_EQ(PdfRect(100, 0, 20, 0).width(), 80.0);
    EXPECT_DOUBLE_EQ(PdfRect(0, 50, 0, 20).height(), 30.0);
    EXPECT_EQ(PdfRect(0, 0, 595.276, 841.89).toString(),
              QStringLiteral("PdfRect(llx=0.0, lly=0.0, urx=595.276, ury=841.89, size: 210x297)"));
}

TEST(PdfRect, ReadsCoordinatesLeniently)
{
    // Missing coordinates read as zero, so an empty object gives an empty rectangle and no error.
    const PdfRect empty = PdfRect::fromJson(JsonObjectV2());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.toDimensionsInMm(), QStringLiteral("0x0"));
    // Emptiness is about the coordinates, not the area: NaN does not count as zero, and one
    // nonzero coordinate is enough even when the height is 0.
    EXPECT_FALSE(PdfRect(std::nan(""), 0, 0, 0).isEmpty());
    EXPECT_TRUE(PdfRect(0, 0, 1, 0).isNotEmpty());

    // One value of each accepted sort: a number, a numeric string, a string with a size unit,
    // where KB multiplies by 1000 and not 1024, and null, which gives 0.
    const PdfRect r =
        PdfRect::fromJson(json(u"{\"llx\":1,\"lly\":\"2.5\",\"urx\":\"1 KB\",\"ury\":null}"));
    EXPECT_DOUBLE_EQ(r.llx, 1.0);
    EXPECT_DOUBLE_EQ(r.lly, 2.5);
    EXPECT_DOUBLE_EQ(r.urx, 1000.0);
    EXPECT_DOUBLE_EQ(r.ury, 0.0);
    EXPECT_EQ(r.toJson().toString(),
              QStringLiteral(R"({"llx":1.0,"lly":2.5,"urx":1000.0,"ury":0.0})"));
    const PdfRect back = PdfRect::fromJson(r.toJson());
    EXPECT_EQ(back.toString(), r.toString());
}
