/*
 * Checks the rules behind the order form with fixed input and literal expected output, without a
 * server, an event bus or a signed-in user. The tests follow the form's own path: column and
 * template names become picker options, file and column names are classified, header names are
 * matched to form fields, and the form values are validated and turned into the record that is
 * sent. Most tests run a table of cases through one static function, with a label or the input
 * attached so that a failure names its case. No test leaves state behind for another, so their
 * order does not matter.
 */
#include "core/shop/zt_sop_rules.h"
#include "zt_captured_log.h"

#include <gtest/gtest.h>

using namespace zt;
using namespace Qt::StringLiterals;

namespace test_sop_rules {

// The demo's order spreadsheet.
const QStringList kDemoColumns{u"Filiaalnummer"_s,  u"Filiaalnaam"_s,  u"Rit"_s,
                               u"Volgnummer"_s,     u"Plaats"_s,       u"Straat"_s,
                               u"Postcode"_s,       u"Poster A3: 1"_s, u"Flyer A5: 2"_s,
                               u"Raamsticker: 3"_s, u"Opmerking"_s};

} // namespace test_sop_rules

using namespace test_sop_rules;

TEST(SopRulesTest, ColumnOptionsStartEmptyAndNameEachColumnOnce)
{
    // Filiaal_nr is given twice, at positions 0 and 2. Four options come back: the empty one and
    // three distinct names, each at its first position.
    const QList<DataObject> options =
        ZTSopRules::columnOptions({u"Filiaal_nr"_s, u"Post-code"_s, u"Filiaal_nr"_s, u"Rit"_s});
    ASSERT_EQ(options.size(), 4);
    EXPECT_EQ(options.at(0).value, QString());
    EXPECT_EQ(options.at(0).key, QString());
    // The empty column option carries no en_US label, unlike the empty template option below,
    // which shows "--".
    EXPECT_FALSE(options.at(0).label.containsKey(u"en_US"));
    struct Row
    {
        QString value;
        QString sortKey;
        QString label;
    };
    // The sort key is the position in the list that was passed in, padded to six digits, and not
    // the position among the options. The dropped duplicate at position 2 therefore leaves a gap,
    // and Rit gets 000003. The labels have a zero-width space after "_" and "-", where a long name
    // may wrap, while value and key keep the plain name because they must still match the
    // spreadsheet's header.
    const QList<Row> rows{{u"Filiaal_nr"_s, u"000000"_s, u"Filiaal_\u200Bnr"_s},
                          {u"Post-code"_s, u"000001"_s, u"Post-\u200Bcode"_s},
                          {u"Rit"_s, u"000003"_s, u"Rit"_s}};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Option 0 is the empty one, so row i is compared with option i + 1.
        const DataObject &option = options.at(i + 1);
        EXPECT_EQ(option.value, rows.at(i).value);
        EXPECT_EQ(option.key, rows.at(i).value);
        EXPECT_EQ(option.sortKey, rows.at(i).sortKey);
        EXPECT_EQ(option.label.getString(u"en_US"), rows.at(i).label);
        EXPECT_EQ(option.label.getString(u"nl_NL"), rows.at(i).label);
    }
    const QList<DataObject> templates = ZTSopRules::templateOptions({u"2-up A4"_s});
    ASSERT_EQ(templates.size(), 2);
    EXPECT_EQ(templates.at(0).value, QString());
    EXPECT_EQ(templates.at(0).label.getString(u"en_US"), u"--"_s);
    EXPECT_EQ(templates.at(1).label.getString(u"nl_NL"), u"2-up A4"_s);
}

TEST(SopRulesTest, SpreadsheetNamesAndMediaColumns)
{
    // What counts is the text after the last dot, in upper or lower case: "a.b.csv" passes on
    // "csv" and "xlsx.txt" fails on "txt". A name without a dot is taken whole, which is why plain
    // "csv" passes.
    const QList<std::pair<QString, bool>> names{{u"Bestelling week 12.xlsx"_s, true},
                                                {u"LIJST.XLSM"_s, true},
                                                {u"a.ods"_s, true},
                                                {u"a.b.csv"_s, true},
                                                {u"a.tsv"_s, true},
                                                {u"Notities.pdf"_s, false},
                                                {u"xlsx.txt"_s, false},
                                                {u"csv"_s, true}};
    for (const auto &[name, spreadsheet] : names)
        EXPECT_EQ(ZTSopRules::isSpreadsheetName(name), spreadsheet) << name.toStdString();
    // The part between the first colon and the next one decides: a number, blanks or nothing make
    // a media column. "Flyer:2:x" passes on "2" and "Twee::3" on the empty part, while "Naam: x:1"
    // fails on "x" although a number follows later. A name without a colon is not a media column.
    const QList<std::pair<QString, bool>> columns{
        {u"Poster A3: 1"_s, true}, {u"Flyer:2:x"_s, true},  {u"Leeg:"_s, true},
        {u"Spaties:   "_s, true},  {u"Tekst: a1"_s, false}, {u"Opmerking"_s, false},
        {u"Twee::3"_s, true},      {u"Naam: x:1"_s, false}};
    for (const auto &[name, media] : columns)
        EXPECT_EQ(ZTSopRules::isMediaColumn(name), media) << name.toStdString();
}

TEST(SopRulesTest, DetectionTakesTheFirstMatchOfEachField)
{
    struct Case
    {
        const char *what;
        QStringList names;
        ZTSopColumns expected;
    };
    // The order of the names matters, and one column may fill two fields. In the second case
    // Plaatsnaam comes first and is taken both as the shop name and as the city, and Filiaalnaam,
    // ahead of Filiaalnr, is taken as the shop number. The .pdf names serve as media columns when
    // no name has the colon form, in any letter case. Fields left out of an expected value stay
    // empty.
    const QList<Case> cases{
        {"the demo sheet",
         kDemoColumns,
         {.filiaalNaam = u"Filiaalnaam"_s,
          .filiaalNummer = u"Filiaalnummer"_s,
          .rit = u"Rit"_s,
          .volgnummer = u"Volgnummer"_s,
          .plaatsnaam = u"Plaats"_s,
          .straat = u"Straat"_s,
          .postcode = u"Postcode"_s,
          .firstMedia = u"Poster A3: 1"_s,
          .lastMedia = u"Raamsticker: 3"_s}},
        {"a city name before the shop name, a shop name before the number",
         {u"Plaatsnaam"_s, u"Filiaalnaam"_s, u"Filiaalnr"_s},
         {.filiaalNaam = u"Plaatsnaam"_s,
          .filiaalNummer = u"Filiaalnaam"_s,
          .plaatsnaam = u"Plaatsnaam"_s}},
        {"one media column",
         {u"Poster: 1"_s, u"Opmerking"_s},
         {.firstMedia = u"Poster: 1"_s, .lastMedia = u"Poster: 1"_s}},
        {"no media column, two PDFs",
         {u"a.PDF"_s, u"x"_s, u"b.pdf"_s},
         {.firstMedia = u"a.PDF"_s, .lastMedia = u"b.pdf"_s}},
        {"neither", {u"x"_s, u"y"_s}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ZTSopColumns found = ZTSopRules::detect(c.names);
        // The separate comparisons show which field differs. The comparison of the whole record
        // after them also covers rit, volgnummer, straat and postcode, which have no line of their
        // own.
        EXPECT_EQ(found.filiaalNaam, c.expected.filiaalNaam);
        EXPECT_EQ(found.filiaalNummer, c.expected.filiaalNummer);
        EXPECT_EQ(found.plaatsnaam, c.expected.plaatsnaam);
        EXPECT_EQ(found.firstMedia, c.expected.firstMedia);
        EXPECT_EQ(found.lastMedia, c.expected.lastMedia);
        EXPECT_TRUE(found == c.expected);
    }
}

TEST(SopRulesTest, DerivedValuesValidationAndOneUp)
{
    // Just one sub-folder is an unambiguous choice and wins. With none or several, the
    // spreadsheet's own folder, here 10, is the answer.
    EXPECT_EQ(ZTSopRules::mediaFolderOf(10, {11}), 11) << "one sub-folder";
    EXPECT_EQ(ZTSopRules::mediaFolderOf(10, {}), 10) << "none";
    EXPECT_EQ(ZTSopRules::mediaFolderOf(10, {11, 12}), 10) << "two";
    // The folder's name only fills an order number that is still empty, so a number typed by the
    // user survives the choice of a spreadsheet.
    EXPECT_EQ(ZTSopRules::orderNumberOf(QString(), u"2027-12"_s), u"2027-12"_s);
    EXPECT_EQ(ZTSopRules::orderNumberOf(u"A-7"_s, u"2027-12"_s), u"A-7"_s) << "typed stays";

    struct Case
    {
        const char *what;
        ZTSopFormValues values;
        bool invalid;
    };
    // A form is valid with a spreadsheet of either kind, a media folder, and a template given by
    // name or by link. Separate output files per shop lift the need for a template, as the last
    // case shows: it differs from the case before it in that switch alone.
    const QList<Case> cases{
        {"empty", {}, true},
        {"complete", {.spreadsheetId = 1, .mediaFolder = 2, .templateName = u"2-up A4"_s}, false},
        {"emergency only", {.noodpakkettenId = 1, .mediaFolder = 2, .templateLink = 5}, false},
        {"no media folder", {.spreadsheetId = 1, .templateName = u"t"_s}, true},
        {"no template", {.spreadsheetId = 1, .mediaFolder = 2}, true},
        {"no template, shops apart",
         {.spreadsheetId = 1, .mediaFolder = 2, .filialenInSeparateOutputFiles = true},
         false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZTSopRules::isInvalid(c.values), c.invalid) << c.what;

    // A missing rows or columns counts as 1. So "{}" is 1 by 1 and one-up, while a lone "rows":2
    // is 2 by 1 and is not.
    const QList<std::pair<QString, bool>> templates{{u"{}"_s, true},
                                                    {uR"({"rows":1,"columns":1})"_s, true},
                                                    {uR"({"rows":2})"_s, false},
                                                    {uR"({"rows":2,"columns":2})"_s, false}};
    for (const auto &[text, oneUp] : templates)
        EXPECT_EQ(ZTSopRules::isOneUp(JsonObjectV2::fromJsonString(text)), oneUp)
            << text.toStdString();
    // Having no template differs from having an empty one: "{}" is one-up, nothing is not.
    EXPECT_FALSE(ZTSopRules::isOneUp(std::nullopt)) << "no template";
}

TEST(SopRulesTest, TemplateTextAndTemplatesParsed)
{
    // The second argument tells whether the template comes from a file. The server's definition is
    // passed in the file cases too, to show that it is not used there.
    const JsonObjectV2 server = JsonObjectV2::fromJsonString(uR"({"rows":2,"columns":1})"_s);
    EXPECT_EQ(ZTSopRules::templateText(u"2-up A4"_s, true, uR"({"rows":1})"_s, server),
              uR"({"rows":1})"_s)
        << "the file's definition first";
    // With the file flag on, the server's definition is passed over even when the file has none of
    // its own.
    EXPECT_EQ(ZTSopRules::templateText(u"2-up A4"_s, true, std::nullopt, server), u"2-up A4"_s)
        << "a file without one keeps the name";
    EXPECT_EQ(ZTSopRules::templateText(u"2-up A4"_s, false, std::nullopt, server),
              uR"({"rows":2,"columns":1})"_s);
    // Without any definition the name itself is the text, and an empty name gives an empty text.
    EXPECT_EQ(ZTSopRules::templateText(u"x"_s, false, std::nullopt, std::nullopt), u"x"_s);
    EXPECT_EQ(ZTSopRules::templateText(QString(), false, std::nullopt, std::nullopt), QString());

    zt::testing::CapturedLog log;
    // Two of the four texts are dropped for different reasons: "{rows" is not JSON, and "[1]" is
    // valid JSON but not an object. The other two keep their order, and each dropped text leaves
    // one warning.
    const auto parsed = ZTSopRules::parseTemplates({{u"1-up A3"_s, uR"({"rows":1,"columns":1})"_s},
                                                    {u"kapot"_s, u"{rows"_s},
                                                    {u"lijst"_s, u"[1]"_s},
                                                    {u"2-up A4"_s, uR"({"rows":2})"_s}});
    ASSERT_EQ(parsed.size(), 2);
    EXPECT_EQ(parsed.at(0).first, u"1-up A3"_s);
    EXPECT_EQ(parsed.at(1).first, u"2-up A4"_s);
    EXPECT_EQ(log.messages(u"ZTSimpleOrderProcessorApp"_s, Level::WARNING).size(), 2);
}

// The record the server is sent: every key, in its order, the two output switches off.
TEST(SopRulesTest, TheParametersAreTheTwentyFiveKeysInOrder)
{
    // Members not set here keep their defaults and must still appear in the record:
    // noodpakkettenFileId as 0 and the unset switches as false. The two switches set to true sit
    // among false ones, so a value written under a neighbour's key would show.
    const ZTSopFormValues values{.spreadsheetId = 3580,
                                 .mediaFolder = 3577,
                                 .templateName = u"2-up A4"_s,
                                 .noodpakkettenInSeparateOutputFiles = true,
                                 .dryRun = true,
                                 .ordernummer = u"2027-12"_s,
                                 .firstMediaColumn = u"Poster A3: 1"_s,
                                 .lastMediaColumn = u"Raamsticker: 3"_s,
                                 .filiaalNummerColumn = u"Filiaalnummer"_s,
                                 .filiaalNaamColumn = u"Filiaalnaam"_s,
                                 .ritColumn = u"Rit"_s,
                                 .volgnummerColumn = u"Volgnummer"_s,
                                 .plaatsnaamColumn = u"Plaats"_s,
                                 .straatColumn = u"Straat"_s,
                                 .postcodeColumn = u"Postcode"_s};
    // The customer, template text, locale and address are passed beside the form values. The
    // template text replaces the template's name, so "2-up A4" does not occur in the result.
    const CorvaneSimpleOrderProcessorParameters sent =
        ZTSopRules::parameters(values, 6, uR"({"rows":2})"_s, u"en_US"_s, u"5b0c-address"_s);
    // The comparison is on text and not on parsed JSON, because a parsed comparison could miss a
    // change in the order of the keys. The template is a string that itself holds JSON, hence the
    // escaped quotes inside it.
    const QString golden =
        uR"({"customerId":6,"spreadsheetFileId":3580,"noodpakkettenFileId":0,"mediaFolderId":3577,)"
        uR"("ordernummer":"2027-12","impositionTemplate":"{\"rows\":2}",)"
        uR"("filiaalNaamColumn":"Filiaalnaam","filiaalNummerColumn":"Filiaalnummer",)"
        uR"("firstMediaColumn":"Poster A3: 1","lastMediaColumn":"Raamsticker: 3",)"
        uR"("volgnummerColumn":"Volgnummer","straatColumn":"Straat","plaatsnaamColumn":"Plaats",)"
        uR"("postcodeColumn":"Postcode","ritColumn":"Rit","filialenInSeparateOutputFiles":false,)"
        uR"("noodpakkettenInSeparateOutputFiles":true,"sortByStackHeight":false,)"
        uR"("doNotSort":false,"dryRun":true,"tightMatch":false,"outJetpress":false,)"
        uR"("outNexpress":false,"locale":"en_US","talkbackAddress":"5b0c-address"})"_s;
    EXPECT_EQ(QString::fromUtf8(sent.toJsonText()), golden);
}
