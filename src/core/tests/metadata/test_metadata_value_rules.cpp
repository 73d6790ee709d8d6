/*
 * Checks the ZTMetadataValueRules functions that turn a raw field value into what a viewer shows
 * or a check box reads. Rules that take only a value run through expectTexts, while those that
 * also need a view type or field name loop over a table of their own. Null, malformed and
 * out-of-range input is expected to give a fixed fallback, such as 0, 0.0 or the dash, and not an
 * error.
 */
#include "core/metadata/zt_metadata_value_rules.h"

#include "pkg_core/json_object_v2.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>

namespace zt {
namespace {

using namespace Qt::StringLiterals;
namespace Rules = ZTMetadataValueRules;

// Noon UTC on 2026-05-15: the same day in every zone of less than twelve hours' offset.
constexpr qint64 kNoon = 1778846400000;

struct TextCase
{
    const char *name;
    FieldValue value;
    QString expected;
};

// Takes a plain function pointer, so it fits only rules whose single parameter is the field value.
void expectTexts(const std::vector<TextCase> &cases, QString (*rule)(const FieldValue &))
{
    for (const TextCase &c : cases)
        EXPECT_EQ(rule(c.value), c.expected) << c.name;
}

TEST(MetadataValueRules, NumbersShowTheirTypesText)
{
    // Reals are refused, not rounded: both 12.7 and the text "12.5" give 0. A whole number in a
    // text may have blanks around it, so " -12 " reads as -12.
    expectTexts({{"none", FieldValue(), u"0"_s},
                 {"an integer", qint64(7), u"7"_s},
                 {"a whole-number text", u" -12 "_s, u"-12"_s},
                 {"a real text", u"12.5"_s, u"0"_s},
                 {"a comma", u"1,5"_s, u"0"_s},
                 {"a real", 12.7, u"0"_s},
                 {"a word", u"seven"_s, u"0"_s}},
                &Rules::integerText);
    // A whole number still gets a decimal, so 12 shows as 12.0. Plain notation runs from 1e-6 up
    // to 1e20; 1e-7 and 1e21 switch to an exponent. A text that reads as infinity counts as no
    // number and gives 0.0.
    expectTexts({{"none", FieldValue(), u"0.0"_s},
                 {"a whole number", qint64(12), u"12.0"_s},
                 {"a real", 12.7, u"12.7"_s},
                 {"a short real text", u"0.1"_s, u"0.1"_s},
                 {"a comma is not read", u"0,5"_s, u"0.0"_s},
                 {"a word", u"seven"_s, u"0.0"_s},
                 {"a non-finite text", u"inf"_s, u"0.0"_s},
                 {"large", 1e21, u"1e+21"_s},
                 {"just below the exponent", 1e20, u"100000000000000000000.0"_s},
                 {"small", 1e-7, u"1e-7"_s},
                 {"just above the exponent", 1e-6, u"0.000001"_s},
                 {"negative", -3.25, u"-3.25"_s}},
                &Rules::floatText);
    // The whole text has to be a number; the leading 1.5 is not picked out of it.
    EXPECT_EQ(Rules::realValue(u"1.5 KB"_s), 0.0) << "a byte size is no real";
    EXPECT_EQ(Rules::realValue(u"-3"_s), -3.0);
}

TEST(MetadataValueRules, DatesShowTheLocalDayOrNothingBelowOne)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(kNoon);
    const QString day = local.toString(u"yyyy-MM-dd"_s);
    const QString moment = local.toString(u"yyyy-MM-dd - HH:mm:ss"_s);
    // Pins the constant itself. The table compares against day and moment, which are derived from
    // kNoon, so a wrong constant would pass unnoticed there.
    EXPECT_EQ(day, u"2026-05-15"_s);
    struct Case
    {
        const char *name;
        FieldValue value;
        QString date;
        QString dateTime;
    };
    // Zero, negative numbers, unreadable text and a number too large for a date all end in the
    // dash. The real keeps its whole part exactly, because a double still has room for fractions
    // at this size, so cutting off the 0.7 gives kNoon again.
    const std::vector<Case> cases{
        {"none", FieldValue(), u"--"_s, u"--"_s},
        {"zero", qint64(0), u"--"_s, u"--"_s},
        {"negative", qint64(-86400000), u"--"_s, u"--"_s},
        {"the dash", u"--"_s, u"--"_s, u"--"_s},
        {"unparsable", u"soon"_s, u"--"_s, u"--"_s},
        {"milliseconds", kNoon, day, moment},
        {"their text", QString::number(kNoon), day, moment},
        {"a real cut to its whole part", static_cast<double>(kNoon) + 0.7, day, moment},
        {"beyond any date", std::numeric_limits<qint64>::max(), u"--"_s, u"--"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Rules::dateText(c.value), c.date) << c.name;
        EXPECT_EQ(Rules::dateTimeText(c.value), c.dateTime) << c.name;
    }
}

TEST(MetadataValueRules, CheckStatesReadYesWordsAndPositiveNumbers)
{
    struct Case
    {
        FieldValue value;
        bool checkBox;
        bool integerCheckBox;
    };
    // The two rules differ: checkBoxChecked accepts true and words such as ja, waar and x, while
    // integerCheckBoxChecked wants a number above zero. So the number 2 checks only the second and
    // true only the first; the text "1" checks both.
    const std::vector<Case> cases{
        {FieldValue(), false, false}, {true, true, false},      {false, false, false},
        {u" Ja "_s, true, false},     {u"nee"_s, false, false}, {u"1"_s, true, true},
        {u"x"_s, true, false},        {qint64(2), false, true}, {qint64(0), false, false},
        {qint64(-1), false, false},   {u"2.9"_s, false, true},  {u"waar"_s, true, false},
    };
    for (const Case &c : cases) {
        // Serves only to name the failing row; neither rule reads it.
        const QString text = Rules::rawText(c.value, u"(none)"_s);
        EXPECT_EQ(Rules::checkBoxChecked(c.value), c.checkBox) << text.toStdString();
        EXPECT_EQ(Rules::integerCheckBoxChecked(c.value), c.integerCheckBox) << text.toStdString();
    }
}

TEST(MetadataValueRules, TextsApplyTheirTypesRules)
{
    const FieldValue report = u"Report.final.PDF"_s;
    struct Case
    {
        const char *name;
        FieldValue value;
        ViewType viewType;
        QString field;
        QString value_;
        QString label;
    };
    // The extension is dropped only for the field name in the shop and orderLine views, and only
    // the last one if its type is known: Report.final.PDF becomes Report.final, but v1.2 stays
    // whole. If nothing is left, as with ".pdf", the dash appears. A password keeps its real
    // value, while its label is "//" even when no password is held.
    const std::vector<Case> cases{
        {"none", FieldValue(), ViewType::form, u"title"_s, u"--"_s, u"--"_s},
        {"empty", u""_s, ViewType::table, u"title"_s, u"--"_s, u"--"_s},
        {"a number", qint64(42), ViewType::form, u"title"_s, u"42"_s, u"42"_s},
        {"a shop name", report, ViewType::shop, u"name"_s, u"Report.final"_s, u"Report.final"_s},
        {"an order line name", report, ViewType::orderLine, u"name"_s, u"Report.final"_s,
         u"Report.final"_s},
        {"a form name", report, ViewType::form, u"name"_s, u"Report.final.PDF"_s,
         u"Report.final.PDF"_s},
        {"another field", report, ViewType::shop, u"title"_s, u"Report.final.PDF"_s,
         u"Report.final.PDF"_s},
        {"no previewed type", u"v1.2"_s, ViewType::shop, u"name"_s, u"v1.2"_s, u"v1.2"_s},
        {"only an extension", u".pdf"_s, ViewType::shop, u"name"_s, u"--"_s, u"--"_s},
        {"a password", u"secret"_s, ViewType::table, u"password"_s, u"secret"_s, u"//"_s},
        {"no password", FieldValue(), ViewType::form, u"password"_s, u"--"_s, u"//"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Rules::textInputValue(c.value, c.viewType, c.field), c.value_) << c.name;
        EXPECT_EQ(Rules::textInputLabel(c.value, c.viewType, c.field), c.label) << c.name;
    }

    // An annotation runs from <? to ?> and is cut out without leaving a blank, so the two halves
    // join into Voorjaar. A text made up of nothing else counts as empty.
    expectTexts({{"none", FieldValue(), u"--"_s},
                 {"annotated", u"Voor<?fontsize=8?>jaar"_s, u"Voorjaar"_s},
                 {"only an annotation", u"<?nextline?>"_s, u"--"_s}},
                &Rules::textAreaText);
    expectTexts({{"none", FieldValue(), u"--"_s},
                 {"empty", u""_s, u"--"_s},
                 {"a number", 2.5, u"2.5"_s},
                 {"JSON stays", u"{\"a\":1}"_s, u"{\"a\":1}"_s}},
                &Rules::plainText);
    EXPECT_TRUE(Rules::isValidEmail(u"anna@porvelt.example"_s));
    // The dash that stands for a missing value must not pass as an address.
    EXPECT_FALSE(Rules::isValidEmail(u"--"_s));
}

TEST(MetadataValueRules, LocaleTextsBecomeLabelsUnlessJson)
{
    const QString english = u"{\"en_US\":\"Spring\"}"_s;
    const QString third = u"{\"nl_NL\":\"Lente\",\"en_US\":\"Spring\",\"de_DE\":\"Frühling\"}"_s;
    // Asks with the shop view and the field name, so the extension rule applies before the label
    // is built: Lente.pdf has to arrive as Lente under each language that is checked.
    const auto label = [](const QString &text) {
        return JsonObjectV2::fromJsonString(
            Rules::localeTextValue(text, ViewType::shop, u"name"_s));
    };
    // Text that is already a JSON object comes back character for character, so languages beyond
    // the two checked below, such as de_DE, are not lost.
    EXPECT_EQ(Rules::localeTextValue(english, ViewType::form, u"title"_s), english);
    EXPECT_EQ(Rules::localeTextValue(third, ViewType::shop, u"name"_s), third)
        << "the shop name rule leaves a JSON object alone";
    for (const QString &plain : {u"Lente.pdf"_s, u"--"_s}) {
        const JsonObjectV2 made = label(plain);
        const QString expected = plain == u"--" ? u"--"_s : u"Lente"_s;
        EXPECT_EQ(made.getString(u"en_US"_s), expected) << plain.toStdString();
        EXPECT_EQ(made.getString(u"nl_NL"_s), expected) << plain.toStdString();
    }
    // Text that only starts like JSON counts as plain text and becomes the label, so a broken
    // value stays visible.
    EXPECT_EQ(label(u"{broken"_s).getString(u"en_US"_s), u"{broken"_s);
}

TEST(MetadataValueRules, UserLinksAndBareIdsNameAUser)
{
    EXPECT_EQ(Rules::linkedUserId(u"#user:702;"_s), 702);
    EXPECT_EQ(Rules::linkedUserId(u"702"_s), 702);
    // An id has to be above zero, and a link has to be of the user kind: "#dna:5;" holds a usable
    // number but names no user.
    for (const QString &none : {u"--"_s, u"0"_s, u"-3"_s, u"Anna"_s, u"#user:x;"_s, u"#dna:5;"_s})
        EXPECT_EQ(Rules::linkedUserId(none), std::nullopt) << none.toStdString();
}

} // namespace
} // namespace zt
