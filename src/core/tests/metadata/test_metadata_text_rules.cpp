/*
 * Checks the Rules functions that turn a held metadata value into shown text and a typed text back
 * into a value to hold. Most tests walk a local table of cases, each row labelled by its name or
 * input so that a failure points at one row. The variant alternative of a result counts as much as
 * its text, since a null, an empty text and a JSON object are told apart throughout. The time
 * checks build their moment in local time, so they do not depend on the machine's zone.
 */
#include "core/metadata/zt_metadata_text_rules.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace zt {
namespace metadata_text_rules_test {

using namespace Qt::StringLiterals;
namespace Rules = ZTMetadataTextRules;
using Mode = ZTMetadataInputtypesEditorsTextInputMode;

JsonBlob textRulesSettings(const QString &json)
{
    return JsonBlob::fromString(json);
}

// A given mode wins even over text that parses as JSON. Without one the held value decides: an
// object or array text gives json, while plain text, a number and null all give text.
TEST(ZTMetadataTextRules, ModeComesFromTheParameterElseFromTheFieldAsHeld)
{
    struct Case
    {
        const char *what;
        std::optional<Mode> given;
        FieldValue held;
        Mode expected;
    };
    const Case cases[] = {
        {"plain text", std::nullopt, u"hello"_s, Mode::text},
        {"object text", std::nullopt, u"{\"a\":1}"_s, Mode::json},
        {"array text", std::nullopt, u"[1,2]"_s, Mode::json},
        {"missing field reads null", std::nullopt, FieldValue(), Mode::text},
        {"a number", std::nullopt, qint64(5), Mode::text},
        {"password given", Mode::password, u"{\"a\":1}"_s, Mode::password},
        {"text given over JSON", Mode::text, u"{\"a\":1}"_s, Mode::text},
        {"uuid given", Mode::uuid, FieldValue(), Mode::uuid},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rules::textInputMode(c.given, c.held), c.expected) << c.what;

    EXPECT_EQ(toString(Mode::uuid), u"ZTMetadataInputtypesEditorsTextInputMode.uuid"_s);
    // The dash for a null value belongs to text mode; password mode gives an empty text for the
    // same null.
    EXPECT_EQ(Rules::textInputShownText(FieldValue(), Mode::text), u"--"_s);
    EXPECT_EQ(Rules::textInputShownText(FieldValue(), Mode::password), u""_s);
    EXPECT_EQ(Rules::textInputShownText(qint64(7), Mode::text), u"7"_s);
}

TEST(ZTMetadataTextRules, TypedTextsAreNormalised)
{
    struct Case
    {
        QString text;
        bool emptyAllowed;
        FieldValue expected;
    };
    // Blanks are trimmed before the special words are compared, so " -- " counts as the dash. What
    // the dash becomes depends on emptyAllowed: null when true, an empty text when false. The word
    // null is special only when true; otherwise it stays the four letters typed.
    const Case cases[] = {
        {u"  a b  "_s, false, u"a b"_s},   {u"--"_s, false, u""_s},
        {u" -- "_s, true, FieldValue()},   {u""_s, false, u""_s},
        {u""_s, true, FieldValue()},       {u"null"_s, false, u"null"_s},
        {u" null "_s, true, FieldValue()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Rules::textInputValueOf(c.text, c.emptyAllowed), c.expected)
            << c.text.toStdString() << " emptyAllowed " << c.emptyAllowed;
    }
}

TEST(ZTMetadataTextRules, JsonEditsKeepTheFieldsValueTypeAndAnArrayStaysAnArray)
{
    const JsonValue object = parseJson(uR"({"a":{"b":1}})"_s);
    const JsonValue array = parseJson(uR"([1,"x"])"_s);
    // The value type's name picks the alternative that is returned: String gives compact JSON
    // text, JsonBlob gives a JsonObjectV2, which can hold a list as well as an object.
    EXPECT_EQ(Rules::jsonEditValue(object, u"String"_s), FieldValue(u"{\"a\":{\"b\":1}}"_s));
    EXPECT_EQ(Rules::jsonEditValue(array, u"String"_s), FieldValue(u"[1,\"x\"]"_s));
    const FieldValue blob = Rules::jsonEditValue(array, u"JsonBlob"_s);
    // This has to be an ASSERT, because std::get on the wrong alternative would throw in the next
    // step.
    ASSERT_TRUE(std::holds_alternative<JsonObjectV2>(blob));
    EXPECT_TRUE(std::get<JsonObjectV2>(blob).data().isList());
}

TEST(ZTMetadataTextRules, JsonPropertyTextsReadAsObjectsOrStayTexts)
{
    const FieldValue object = Rules::jsonPropertyValueOf(u" {\"a\":1} "_s, false);
    ASSERT_TRUE(std::holds_alternative<JsonObjectV2>(object));
    EXPECT_EQ(std::get<JsonObjectV2>(object).getInteger(u"a"), 1);
    const FieldValue array = Rules::jsonPropertyValueOf(u"[1,2]"_s, false);
    ASSERT_TRUE(std::holds_alternative<JsonObjectV2>(array));
    EXPECT_EQ(Rules::jsonPropertyTextOf(array), u"[\n  1,\n  2\n]"_s);

    // Text that does not parse is no error: it comes back unchanged as text, so nothing typed is
    // lost.
    EXPECT_EQ(Rules::jsonPropertyValueOf(u"{not json}"_s, false), FieldValue(u"{not json}"_s));
    EXPECT_EQ(Rules::jsonPropertyValueOf(u""_s, true), FieldValue());
    EXPECT_EQ(Rules::jsonPropertyValueOf(u"null"_s, false), FieldValue(u"null"_s))
        << "null is JSON-like only as an object or list";
    EXPECT_EQ(Rules::jsonPropertyTextOf(FieldValue()), u"null"_s);
    // A held text that parses as JSON is laid out again with two blanks of indent, just like a
    // held object; other text passes through as it is.
    EXPECT_EQ(Rules::jsonPropertyTextOf(u"{\"a\":1}"_s), u"{\n  \"a\": 1\n}"_s);
    EXPECT_EQ(Rules::jsonPropertyTextOf(u"plain"_s), u"plain"_s);
}

TEST(ZTMetadataTextRules, QueriesFindTheirPathsInOrderAndSkipWhatIsMissingOrEmpty)
{
    const JsonObjectV2 object =
        JsonObjectV2::fromJsonString(uR"({"a":{"b":1},"c":"x","e":"","l":[1]})"_s);
    struct Case
    {
        const char *what;
        QString list;
        QString expected;
    };
    // Semicolon and comma both part the paths and a slash steps into an object. Pieces are not
    // trimmed, so "c; a/b" looks for a key " a" with its blank, finds none and leaves only x. A
    // list cannot be entered by key, so l/x is skipped like a missing path.
    const Case cases[] = {
        {"path and key", u"a/b;c"_s, u"1, x"_s},
        {"comma too", u"c,a/b"_s, u"x, 1"_s},
        {"missing skipped", u"zz;c;a/zz"_s, u"x"_s},
        {"empty value skipped", u"e;c"_s, u"x"_s},
        {"empty pieces", u";;c;"_s, u"x"_s},
        {"blank piece kept", u"c; a/b"_s, u"x"_s},
        {"through a list", u"l/x;c"_s, u"x"_s},
        {"object found", u"a"_s, u"{\"b\":1}"_s},
        {"empty list", u""_s, u""_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rules::queriedText(object, c.list), c.expected) << c.what;

    // The split keeps both the blank before b and the empty piece between the semicolons; skipping
    // what finds nothing is left to queriedText.
    EXPECT_EQ(Rules::queryPaths(u"a, b;;c"_s), (QStringList{u"a"_s, u" b"_s, u""_s, u"c"_s}));
    EXPECT_EQ(Rules::queryListOf(textRulesSettings(u"{}"_s), true), u""_s);
    EXPECT_EQ(Rules::queryListOf(textRulesSettings(uR"({"query":"a/b;c"})"_s), false), u"a/b;c"_s);
    // The same settings are read twice with the flag changed: defaultValue counts only when the
    // flag is true, and is otherwise ignored even though no query is set.
    EXPECT_EQ(Rules::queryListOf(textRulesSettings(uR"({"defaultValue":"d"})"_s), false), u""_s);
    EXPECT_EQ(Rules::queryListOf(textRulesSettings(uR"({"defaultValue":"d"})"_s), true), u"d"_s);
}

TEST(ZTMetadataTextRules, ReadOnlyKeyListsSelectTheirKeysExactly)
{
    const FieldValue object = u"{\"a\":1,\"b\":2,\"c\":3}"_s;
    struct Case
    {
        const char *what;
        QString keys;
        FieldValue object;
        QString expected;
    };
    // Keys match exactly, so "a, b" asks for "a" and " b" and yields a alone. An empty key list
    // gives an empty text, whereas a list whose keys are not found, or a value that is no object,
    // gives "{}".
    const Case cases[] = {
        {"semicolon", u"a;b"_s, object, u"{\"a\":1,\"b\":2}"_s},
        {"blank after comma keeps it", u"a, b"_s, object, u"{\"a\":1}"_s},
        {"no setting keeps a key null", u"null"_s, object, u"{}"_s},
        {"empty list", u""_s, object, u""_s},
        {"missing field", u"a"_s, FieldValue(), u"{}"_s},
        {"array text", u"a"_s, u"[1]"_s, u"{}"_s},
        {"plain text", u"a"_s, u"plain"_s, u"{}"_s},
        {"a map", u"b"_s, JsonBlob::fromString(u"{\"a\":1,\"b\":2}"_s), u"{\"b\":2}"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rules::selectedKeysText(c.keys, c.object), c.expected) << c.what;

    EXPECT_EQ(Rules::keyListOf(JsonValue(u"a;b"_s)), u"a;b"_s);
    // A null setting turns into the word null, not an empty list, so selectedKeysText then looks
    // for a key of that name and shows "{}" instead of nothing.
    EXPECT_EQ(Rules::keyListOf(JsonValue()), u"null"_s);
    EXPECT_EQ(Rules::readOnlyObjectText(u"{broken"_s), u"{broken"_s);
    EXPECT_EQ(Rules::readOnlyObjectText(qint64(3)), u"{}"_s);
}

TEST(ZTMetadataTextRules, TimesShowAsDatesTimesOrDurations)
{
    struct Case
    {
        qint64 ms;
        QString expected;
    };
    // Hours are neither padded nor wrapped at 24, and the fraction has six digits. In the last row
    // 61,234 ms adds one minute and 1.234 seconds to 27 hours, giving 27:01:01.234000.
    const Case durations[] = {
        {90000, u"0:01:30.000000"_s},
        {0, u"0:00:00.000000"_s},
        {3'600'000 * 27 + 61'234, u"27:01:01.234000"_s},
    };
    for (const Case &c : durations)
        EXPECT_EQ(Rules::durationText(c.ms), c.expected) << c.ms;

    const qint64 noon = QDateTime(QDate(2026, 5, 15), QTime(12, 30, 5)).toMSecsSinceEpoch();
    EXPECT_EQ(Rules::loginTimeText(noon), u"2026-05-15 - 12:30:05"_s);
    EXPECT_EQ(Rules::loginTimeText(qint64(0)), u"--"_s);
    EXPECT_EQ(Rules::loginTimeText(qint64(-5)), u"--"_s);
    EXPECT_EQ(Rules::loginTimeText(FieldValue()), u"--"_s);

    // The extra 999 microseconds tell rounding down from rounding to the nearest, which would give
    // noon plus one millisecond.
    const FieldValue stamp = ZTDateTime::fromMicrosecondsSinceEpoch(noon * 1000 + 999);
    EXPECT_EQ(Rules::timeMsOf(stamp), noon) << "microseconds rounded down";
    EXPECT_EQ(Rules::persistTimeText(stamp, false, true), u"2026-05-15 - 12:30:05"_s);
    EXPECT_EQ(Rules::persistTimeText(stamp, true, false), u"12:30:05"_s);
    // A plain number is read as a duration and a ZTDateTime as a moment, so the alternative held
    // decides the format. Zero is the exception: it shows the dash here, although durationText
    // writes it out as 0:00:00.000000.
    EXPECT_EQ(Rules::persistTimeText(qint64(90000), true, true), u"0:01:30.000000"_s);
    EXPECT_EQ(Rules::persistTimeText(FieldValue(), true, true), u"--"_s);
    EXPECT_EQ(Rules::persistTimeText(qint64(0), true, false), u"--"_s);
}

} // namespace metadata_text_rules_test
} // namespace zt
