/*
 * Checks how metadata editors turn typed or stored values into numbers, dates, check marks and
 * texts, and what they fall back on when a value cannot be read. Most tests are tables of an input
 * with its expected result. The results are often variant values, so a case checks the type as
 * well as the content: a number that cannot be read may come back as text. Several rules read the
 * same input differently, so an expectation of one rule does not carry over to the next.
 */
#include "core/metadata/zt_metadata_editor_rules.h"

#include <gtest/gtest.h>

#include <QDateTime>

namespace zt {
namespace metadata_editor_rules_test {

using namespace Qt::StringLiterals;
namespace Rules = ZTMetadataEditorRules;

TEST(ZTMetadataEditorRules, NumbersReadTheirTextsAndLimits)
{
    struct IntegerCase
    {
        QString text;
        FieldValue expected;
    };
    // Fractions are cut, so 12.7 gives 12 and .5 gives 0, and empty text counts as 0. Text that is
    // no plain decimal number comes back unchanged as text. That includes 0x10, although the
    // limits and whole numbers further down do read hexadecimal.
    const IntegerCase integers[] = {
        {u"12.7"_s, qint64(12)}, {u".5"_s, qint64(0)},  {u""_s, qint64(0)},
        {u" 42 "_s, qint64(42)}, {u"-3"_s, qint64(-3)}, {u"12a"_s, u"12a"_s},
        {u"0x10"_s, u"0x10"_s},  {u"1,5"_s, u"1,5"_s},
    };
    for (const IntegerCase &c : integers)
        EXPECT_EQ(Rules::integerOfText(c.text), c.expected) << c.text.toStdString();

    struct RealCase
    {
        QString text;
        bool halves;
        FieldValue expected;
    };
    // A comma becomes a point, and blanks and "&nbsp;" are removed, so " 2&nbsp;5 " reads as 25.
    // The comma step also shows in unreadable text: "1,2,3" returns as "1.2.3". With halves set
    // the result goes to the nearest 0.5 and a tie moves away from zero: 0.74 gives 0.5, 0.75
    // gives 1 and -0.25 gives -0.5.
    const RealCase reals[] = {
        {u"1,5"_s, false, 1.5},          {u""_s, false, 0.0},
        {u" 2&nbsp;5 "_s, false, 25.0},  {u"abc"_s, false, u"abc"_s},
        {u"1,2,3"_s, false, u"1.2.3"_s}, {u"0.25"_s, true, 0.5},
        {u"0.74"_s, true, 0.5},          {u"0.75"_s, true, 1.0},
        {u"-0.25"_s, true, -0.5},        {u"2.26"_s, true, 2.5},
        {u"2.24"_s, true, 2.0},          {u"inf"_s, false, u"inf"_s},
    };
    for (const RealCase &c : reals)
        EXPECT_EQ(Rules::realOfText(c.text, c.halves), c.expected) << c.text.toStdString();

    // The start text has two decimals and a point, whatever the input used: "12,345" gives 12.35.
    // Values without a number start at 0.00.
    EXPECT_EQ(Rules::currencyStartText(1234.5), u"1234.50"_s);
    EXPECT_EQ(Rules::currencyStartText(qint64(7)), u"7.00"_s);
    EXPECT_EQ(Rules::currencyStartText(u"12,345"_s), u"12.35"_s);
    EXPECT_EQ(Rules::currencyStartText(u"abc"_s), u"0.00"_s);
    EXPECT_EQ(Rules::currencyStartText(FieldValue()), u"0.00"_s);
    EXPECT_EQ(Rules::currencyStartText(1234567.891), u"1234567.89"_s) << "no grouping";

    // A limit may be stored as a number or as text, and one that cannot be read or is missing
    // counts as 0.
    EXPECT_EQ(Rules::integerLimitOf(JsonValue(qint64(9))), 9);
    EXPECT_EQ(Rules::integerLimitOf(JsonValue(u"0x1F"_s)), 31);
    EXPECT_EQ(Rules::integerLimitOf(JsonValue(u"-5"_s)), -5);
    EXPECT_EQ(Rules::integerLimitOf(JsonValue(u"many"_s)), 0);
    EXPECT_EQ(Rules::integerLimitOf(JsonValue()), 0);
    EXPECT_DOUBLE_EQ(Rules::realLimitOf(JsonValue(0.5)), 0.5);
    EXPECT_DOUBLE_EQ(Rules::realLimitOf(JsonValue(u"9.5"_s)), 9.5);
    EXPECT_DOUBLE_EQ(Rules::realLimitOf(JsonValue(u"many"_s)), 0);
    EXPECT_DOUBLE_EQ(Rules::realLimitOf(JsonValue()), 0);
}

TEST(ZTMetadataEditorRules, DatesStartFromNumbersAndSetFromTheirForms)
{
    EXPECT_EQ(Rules::wholeNumberOf(qint64(86400000)), 86400000);
    EXPECT_EQ(Rules::wholeNumberOf(u"86400000"_s), 86400000) << "a stored text of milliseconds";
    EXPECT_EQ(Rules::wholeNumberOf(u"0x10"_s), 16);
    EXPECT_EQ(Rules::wholeNumberOf(u"soon"_s), 0);
    // The fraction is cut, not rounded, and a boolean does not count as 1.
    EXPECT_EQ(Rules::wholeNumberOf(12.9), 12);
    EXPECT_EQ(Rules::wholeNumberOf(true), 0);

    // Both expected moments are computed in the local time zone of the machine, so the cases hold
    // in any zone as long as timestampOf reads dates as local time too.
    const qint64 midnight = QDate(2026, 5, 15).startOfDay().toMSecsSinceEpoch();
    const qint64 evening = QDateTime(QDate(2026, 5, 15), QTime(18, 30, 5)).toMSecsSinceEpoch();
    struct Case
    {
        FieldValue given;
        std::optional<qint64> expected;
    };
    // No value gives 0, but an empty text gives no result at all. Day-first dates and days that do
    // not exist, such as 30 February, are refused and not shifted to another date.
    const Case cases[] = {
        {FieldValue(), 0},
        {qint64(1234), 1234},
        {u" 1234 "_s, 1234},
        {u"2026-05-15"_s, midnight},
        {u"2026-05-15 - 18:30:05"_s, evening},
        {u"15-05-2026"_s, std::nullopt},
        {u"2026-02-30"_s, std::nullopt},
        {u""_s, std::nullopt},
        {true, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rules::timestampOf(c.given), c.expected) << Rules::textOf(c.given).toStdString();
}

TEST(ZTMetadataEditorRules, CheckBoxesReadYesWordsAndZero)
{
    struct Case
    {
        FieldValue given;
        bool checked, integerChecked;
    };
    // The first rule looks for a yes: ja, x, waar, 1 or true, with case and outer blanks ignored.
    // The second looks only for zero or no value and takes everything else as checked. So "nee", 5
    // and even false are unchecked by the first and checked by the second.
    const Case cases[] = {
        {u" Ja "_s, true, true},   {u"X"_s, true, true},         {u"waar"_s, true, true},
        {u"nee"_s, false, true},   {u"false"_s, false, true},    {u""_s, false, true},
        {u" 0 "_s, false, false},  {u"1"_s, true, true},         {u"5"_s, false, true},
        {qint64(0), false, false}, {qint64(2), false, true},     {true, true, true},
        {false, false, true},      {FieldValue(), false, false},
    };
    for (const Case &c : cases) {
        // Adds the input to the failure messages of both checks below, which do not name the case
        // themselves.
        SCOPED_TRACE(Rules::textOf(c.given).toStdString());
        EXPECT_EQ(Rules::checkedOf(c.given), c.checked);
        EXPECT_EQ(Rules::integerCheckedOf(c.given), c.integerChecked);
    }
}

TEST(ZTMetadataEditorRules, TextAreaEmailAndLocaleTexts)
{
    EXPECT_EQ(Rules::textAreaValueOf(u"  regel \n"_s, false), FieldValue(u"regel"_s));
    EXPECT_EQ(Rules::textAreaValueOf(u"--"_s, false), FieldValue(u""_s));
    // The flag decides whether "--" and "null" mean no value. Without it "--" turns into an empty
    // text and "null" stays an ordinary word.
    EXPECT_TRUE(isNone(Rules::textAreaValueOf(u"--"_s, true)));
    EXPECT_TRUE(isNone(Rules::textAreaValueOf(u" null "_s, true)));
    EXPECT_EQ(Rules::textAreaValueOf(u"null"_s, false), FieldValue(u"null"_s));
    // Text that parses as JSON is shown indented by two spaces; other text, even with a brace in
    // it, is shown as it is.
    EXPECT_EQ(Rules::textAreaShownText(u"{\"a\":1,\"b\":[2]}"_s),
              u"{\n  \"a\": 1,\n  \"b\": [\n    2\n  ]\n}"_s);
    EXPECT_EQ(Rules::textAreaShownText(u"plain {text"_s), u"plain {text"_s);

    EXPECT_EQ(Rules::emailValueOf(u"  anna@example.org "_s), u"anna@example.org"_s);
    // A blank address is stored as "--", which emailLooksValid then refuses.
    EXPECT_EQ(Rules::emailValueOf(u"   "_s), u"--"_s);
    EXPECT_TRUE(Rules::emailLooksValid(u" anna@example.org "_s));
    EXPECT_FALSE(Rules::emailLooksValid(u"--"_s));

    // Opened: an object as it is, a plain text in both languages, none as "--".
    EXPECT_EQ(Rules::localeTextOpened(u"{\"en_US\":\"Hi\"}"_s).toString(), u"{\"en_US\":\"Hi\"}"_s);
    const JsonObjectV2 plain = Rules::localeTextOpened(u"Welkom"_s);
    EXPECT_EQ(plain.getString(u"nl_NL"), u"Welkom"_s);
    EXPECT_EQ(plain.getString(u"en_US"), u"Welkom"_s);
    EXPECT_EQ(Rules::localeTextOpened(FieldValue()).getString(u"nl_NL"), u"--"_s);
    const JsonObjectV2 blob =
        Rules::localeTextOpened(JsonBlob::fromString(u"{\"de_DE\":\"Hallo\"}"_s));
    EXPECT_EQ(blob.getString(u"de_DE"), u"Hallo"_s);

    // Merged: the third key stays, the two languages come from the input.
    const JsonObjectV2 opened =
        JsonObjectV2::fromJsonString(u"{\"en_US\":\"Hi\",\"de_DE\":\"Hallo\"}"_s);
    // The opened value has no nl_NL, so the merge must add a language as well as overwrite en_US.
    const JsonBlob merged =
        Rules::localeTextMerged(opened, u"{\"nl_NL\":\"Hoi\",\"en_US\":\"Hello\"}"_s);
    EXPECT_EQ(merged.getField(u"de_DE").toString(), u"Hallo"_s);
    EXPECT_EQ(merged.getField(u"nl_NL").toString(), u"Hoi"_s);
    EXPECT_EQ(merged.getField(u"en_US").toString(), u"Hello"_s);
    EXPECT_EQ(opened.getString(u"en_US"), u"Hi"_s) << "the opened value is not changed";
}

} // namespace metadata_editor_rules_test
} // namespace zt
