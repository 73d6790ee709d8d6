/*
 * Pins down what the metadata forms store, report and send, by feeding literal JSON settings
 * through the rule functions and comparing the results as compact text. The cases follow the order
 * in which settings are used: stored bounds become numbers, the checks report findings in English
 * or Dutch, and the validation fragments are built. Later tests look up the form descriptions that
 * lead to such fragments, the definitions a form offers for its own settings, and the model that
 * signals a change of settings. Because the comparison is textual, key order and the written form
 * of a number, 0 against 0.0, are part of what is fixed.
 */
#include "core/metadata/zt_metadata_forms.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace zt {
namespace metadata_form_rules_test {

using namespace Qt::StringLiterals;
namespace Rules = ZTMetadataFormRules;
using Language = CorvaneText::Language;

// Settings are written as JSON literals in the cases, so a case shows the stored form itself,
// including bounds kept as text such as "12" and keys left out.
JsonObjectV2 json(const char16_t *text)
{
    return JsonObjectV2::fromJsonString(text);
}

// Text is compared instead of values so that a changed key order or a 0.0 where 0 belongs fails
// the test. Expected strings must therefore be written without spaces between the tokens.
QString compact(const JsonObjectV2 &object)
{
    return object.toString();
}

// "path message; path message" of a result, in report order.
QString findings(const CorvaneValidationResult &result)
{
    // An empty report joins to an empty string, which is how the cases below say "no finding".
    QStringList out;
    // An error without a path still gets the separating space, so its text would start with a
    // blank instead of looking like an error with a path.
    for (const CorvaneValidationError &e : result.report)
        out.append(e.instancePath.value_or(QString()) + u' ' + e.message);
    return out.join(u"; "_s);
}

// Bounds may be stored as text. Normalising turns empty text into 0 and "12" into 12, and leaves
// other keys such as the pattern as they are.
TEST(ZTMetadataFormRules, StoredBoundsStartAsNumbers)
{
    const JsonObjectV2 text = json(uR"({"minimumLength":"","maximumLength":"12","pattern":"x"})");
    // Normalising has to work on a copy. JsonObjectV2 shares its content between handles, so
    // writing into the argument would change the settings its owner still holds, which the check
    // after this one would show.
    EXPECT_EQ(compact(Rules::normaliseTextSettings(text)),
              uR"({"minimumLength":0,"maximumLength":12,"pattern":"x"})"_s);
    // The host's object stays as it came.
    EXPECT_EQ(text[u"maximumLength"].toString(), u"12"_s);

    const JsonObjectV2 number = json(uR"({"minimumValue":"","maximumValue":"100"})");
    // The second argument selects the decimal form. With false the bounds "" and "100" become 0
    // and 100, with true the same settings give 0.0 and 100.0.
    EXPECT_EQ(compact(Rules::normaliseNumberSettings(number, false)),
              uR"({"minimumValue":0,"maximumValue":100})"_s);
    EXPECT_EQ(compact(Rules::normaliseNumberSettings(number, true)),
              uR"({"minimumValue":0.0,"maximumValue":100.0})"_s);
    // Not an integer, not a number, or already a number.
    EXPECT_EQ(compact(Rules::normaliseNumberSettings(
                  json(uR"({"minimumValue":"2.5","maximumValue":"nan"})"), false)),
              uR"({"minimumValue":0,"maximumValue":0})"_s);
    // A bound that already is a number is not touched, not even 2.5 in the integer form, and the
    // absent maximum is not added. The text "2.5" above did become 0, so the stored type decides.
    EXPECT_EQ(compact(Rules::normaliseNumberSettings(json(uR"({"minimumValue":2.5})"), false)),
              uR"({"minimumValue":2.5})"_s);
    // 2.5 stored in an integer form counts as 0 wherever it is read.
    EXPECT_EQ(Rules::integerOf(2.5), 0);
    // Text that is no number reads as 0.0, so the readers need no separate failure path.
    EXPECT_EQ(Rules::decimalOf(u"abc"_s), 0.0);
}

// A finding belongs to one field and carries its limit in the message. Both languages run over the
// same settings, so they have to agree on whether there is a finding and on its path, and differ
// in the wording alone.
TEST(ZTMetadataFormRules, TextChecksInBothLanguages)
{
    struct Case
    {
        const char16_t *settings;
        const char16_t *english;
        const char16_t *dutch;
    };
    // A length of 0 counts as no bound: minimum 5 with maximum 0 is accepted, while 5 with 3 is
    // reported at the minimum. An empty default is not measured, so minimum 4 with "" passes and
    // "abc" with its 3 characters fails. The limit in the maximum message is one higher than the
    // setting: 11 letters against a maximum of 10 read "shorter than 11".
    const Case cases[] = {
        {uR"({"minimumLength":5,"maximumLength":3})",
         u"/minimumLength Enter a number smaller than 3",
         u"/minimumLength Voer een waarde in kleiner dan 3"},
        {uR"({"minimumLength":5,"maximumLength":0})", u"", u""},
        {uR"({"minimumLength":4,"defaultValue":"abc"})",
         u"/defaultValue Enter a text of minimal 4 characters",
         u"/defaultValue Voer een tekst van minimaal 4 tekens in"},
        {uR"({"minimumLength":4,"defaultValue":""})", u"", u""},
        {uR"({"maximumLength":10,"defaultValue":"abcdefghijk"})",
         u"/defaultValue Enter a text shorter than 11 characters",
         u"/defaultValue Voer een tekst korter dan 11 tekens in"},
        // A pattern that does not compile (new).
        {uR"({"pattern":"[a-"})", u"/pattern Enter a valid regular expression",
         u"/pattern Voer een geldige reguliere expressie in"},
        {uR"({"pattern":"^[a-z]+$"})", u"", u""},
    };
    for (const Case &c : cases) {
        // Names the settings in a failure message, as the loop would otherwise not tell which row
        // broke.
        SCOPED_TRACE(QString::fromUtf16(c.settings).toStdString());
        const JsonObjectV2 s = json(c.settings);
        // The text table is passed in as an argument, so the wording does not depend on a language
        // chosen elsewhere in the process.
        EXPECT_EQ(findings(Rules::checkText(CorvaneText::of(Language::en), s)),
                  QString::fromUtf16(c.english));
        EXPECT_EQ(findings(Rules::checkText(CorvaneText::of(Language::nl), s)),
                  QString::fromUtf16(c.dutch));
    }
}

// Number bounds are checked by the same reading that decides whether they are written into the
// fragment. A bound that is not written must not produce a finding either, or the form would
// refuse a value the fragment accepts.
TEST(ZTMetadataFormRules, NumberChecksFollowTheWrittenBounds)
{
    struct Case
    {
        const char16_t *settings;
        // Chooses how limits are printed as well as how values are read: the same bound appears as
        // 5 or as 5.0 in the message.
        bool decimal;
        const char16_t *english;
        const char16_t *dutch;
    };
    // Contradicting bounds end the check: with minimum 10, maximum 5 and default 10 the minimum is
    // reported and the default, although above 5, is not. Otherwise the default is held against
    // both bounds. Default 3 at minimum 3 passes, and fails once the minimum is exclusive. The
    // wording does not tell the two kinds apart: 12 above an inclusive 10 reads "smaller than 10",
    // just as 10 at an exclusive maximum reads "smaller than 10.0".
    const Case cases[] = {
        {uR"({"minimumValue":10,"maximumValue":5,"defaultValue":10})", false,
         u"/minimumValue Enter a number smaller than 5",
         u"/minimumValue Voer een waarde in kleiner dan 5"},
        {uR"({"minimumValue":10,"maximumValue":5,"defaultValue":10})", true,
         u"/minimumValue Enter a number smaller than 5.0",
         u"/minimumValue Voer een waarde in kleiner dan 5.0"},
        // Changed: a maximum of 0 is not written, so the currency form reports nothing either.
        {uR"({"minimumValue":5,"maximumValue":0,"defaultValue":10})", false, u"", u""},
        {uR"({"minimumValue":5,"maximumValue":0,"defaultValue":10})", true, u"", u""},
        // Changed: the minimum 0 is written beside a maximum, in the integer form too.
        {uR"({"minimumValue":0,"maximumValue":10,"defaultValue":-2})", false,
         u"/defaultValue Enter a number larger than 0",
         u"/defaultValue Voer een waarde in groter dan 0"},
        {uR"({"minimumValue":0,"maximumValue":10,"defaultValue":-2})", true,
         u"/defaultValue Enter a number larger than 0.0",
         u"/defaultValue Voer een waarde in groter dan 0.0"},
        {uR"({"minimumValue":3,"defaultValue":3,"exclusiveMinimumValue":true})", false,
         u"/defaultValue Enter a number larger than 3",
         u"/defaultValue Voer een waarde in groter dan 3"},
        {uR"({"minimumValue":3,"defaultValue":3})", false, u"", u""},
        // Changed: an exclusive maximum of 0 is no bound.
        {uR"({"minimumValue":5,"maximumValue":0,"defaultValue":7,"exclusiveMaximumValue":true})",
         false, u"", u""},
        {uR"({"minimumValue":1,"maximumValue":10,"defaultValue":10,"exclusiveMaximumValue":true})",
         true, u"/defaultValue Enter a number smaller than 10.0",
         u"/defaultValue Voer een waarde in kleiner dan 10.0"},
        {uR"({"minimumValue":1,"maximumValue":10,"defaultValue":12})", false,
         u"/defaultValue Enter a number smaller than 10",
         u"/defaultValue Voer een waarde in kleiner dan 10"},
        // Equal bounds mean exactly that value.
        {uR"({"minimumValue":7,"maximumValue":7,"defaultValue":7})", false, u"", u""},
        {uR"({"minimumValue":7,"maximumValue":7,"defaultValue":8})", false,
         u"/defaultValue Enter a number smaller than 7",
         u"/defaultValue Voer een waarde in kleiner dan 7"},
    };
    for (const Case &c : cases) {
        // Some settings occur twice in the table, once per number form, so the suffix is needed to
        // tell those rows apart.
        SCOPED_TRACE(QString::fromUtf16(c.settings).toStdString() + (c.decimal ? " decimal" : ""));
        const JsonObjectV2 s = json(c.settings);
        EXPECT_EQ(findings(Rules::checkNumber(CorvaneText::of(Language::en), s, c.decimal)),
                  QString::fromUtf16(c.english));
        EXPECT_EQ(findings(Rules::checkNumber(CorvaneText::of(Language::nl), s, c.decimal)),
                  QString::fromUtf16(c.dutch));
    }
}

// A workflow default is stored as one text, "workflow,script", next to the script on its own. The
// checks read that stored form, and composing rebuilds it from the two parts.
TEST(ZTMetadataFormRules, WorkflowChecksAndComposition)
{
    const CorvaneText &en = CorvaneText::of(Language::en);
    // Missing keys count as nothing chosen. Both findings come out together, the workflow before
    // the script, so the user sees at once all that is to be filled in.
    EXPECT_EQ(findings(Rules::checkWorkflow(en, json(u"{}"))),
              u"/defaultValue Select something first; /script Enter something first"_s);
    EXPECT_EQ(findings(Rules::checkWorkflow(CorvaneText::of(Language::nl), json(u"{}"))),
              u"/defaultValue Selecteer eerst iets; /script Eerst iets invullen"_s);
    // Changed: "--" before the script is no workflow.
    EXPECT_EQ(findings(Rules::checkWorkflow(
                  en, json(uR"({"defaultValue":"--,check.js","script":"check.js"})"))),
              u"/defaultValue Select something first"_s);
    EXPECT_EQ(findings(Rules::checkWorkflow(
                  en, json(uR"({"defaultValue":"print,check.js","script":"check.js"})"))),
              QString());

    // Composing returns whole settings, so the expected text also shows that the other keys
    // survive.
    struct Case
    {
        const char16_t *settings;
        const char16_t *composed;
    };
    // The part before the first comma is trimmed and joined to the current script: "print,old.js"
    // with "new.js" gives "print,new.js", so composing a value again does not pile up scripts. An
    // empty script adds no comma. A key that is absent stays absent: blank settings without a
    // script get none, and settings with just "readOnly" come back without a default.
    const Case cases[] = {
        {uR"({"defaultValue":"print ","script":"run.js"})",
         uR"({"defaultValue":"print,run.js","script":"run.js"})"},
        {uR"({"defaultValue":"print","script":""})", uR"({"defaultValue":"print","script":""})"},
        // Changed: "--" and blank workflows give the empty text, with or without a script.
        {uR"({"defaultValue":"--","script":"run.js"})",
         uR"({"defaultValue":"","script":"run.js"})"},
        {uR"({"defaultValue":"   ","script":"run.js"})",
         uR"({"defaultValue":"","script":"run.js"})"},
        {uR"({"defaultValue":"   "})", uR"({"defaultValue":""})"},
        // The editor's whole value: the workflow is what precedes the comma.
        {uR"({"defaultValue":"print,old.js","script":"new.js"})",
         uR"({"defaultValue":"print,new.js","script":"new.js"})"},
        {uR"({"readOnly":true})", uR"({"readOnly":true})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(compact(Rules::composeWorkflowDefault(json(c.settings))),
                  QString::fromUtf16(c.composed));
    // Composing does not hide a missing script. The default stays "print", which passes as a
    // workflow, and the check still reports the empty script.
    EXPECT_EQ(findings(Rules::checkWorkflow(en, Rules::composeWorkflowDefault(json(
                                                    uR"({"defaultValue":"print","script":""})")))),
              u"/script Enter something first"_s);
}

// The default of a JSON property may be given as text or as an object. What is kept and what is
// shown are two separate results, because text that is no object must not be lost on saving.
TEST(ZTMetadataFormRules, JsonPropertyDefaults)
{
    struct Case
    {
        JsonValue given;
        const char16_t *saved; // compact JSON of the value kept
        // The text for the editor, which is an object in each of these cases: where the given
        // value is none, "{}" stands in.
        const char16_t *shown;
    };
    // Text that parses to an object is kept as that object, so the space in {"a": 1} is gone
    // afterwards. "[1, 2]" is valid JSON but no object, hence it stays text with its space, just
    // like "no json". An absent value is kept as null.
    const Case cases[] = {
        {u"{\"a\": 1}"_s, uR"({"a":1})", uR"({"a":1})"},
        {u"[1, 2]"_s, uR"("[1, 2]")", u"{}"},
        {u"no json"_s, uR"("no json")", u"{}"},
        {u""_s, uR"("")", u"{}"},
        {JsonValue(json(uR"({"b":[1]})")), uR"({"b":[1]})", uR"({"b":[1]})"},
        {JsonValue(), u"null", u"{}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.toDisplayString().toStdString());
        // The kept value can be an object, a text or null. Placing it under a key gives all three
        // one printable form, and the quotes in that form tell the text "[1, 2]" from a list.
        JsonObjectV2 wrapped;
        wrapped.set(u"v"_s, Rules::jsonPropertyDefault(c.given));
        EXPECT_EQ(compact(wrapped), u"{\"v\":"_s + QString::fromUtf16(c.saved) + u'}');
        EXPECT_EQ(Rules::jsonPropertyValueText(c.given), QString::fromUtf16(c.shown));
    }
}

// Runs the rules that turn a form's settings into the schema fragment its input has to satisfy.
// One table serves all families, so differences between them, such as which defaults or bounds are
// written, can be read side by side.
TEST(ZTMetadataFormRules, FragmentsOfEveryFamily)
{
    using Rule = std::function<JsonObjectV2(const JsonObjectV2 &)>;
    // The number rule takes a second argument, so it is wrapped to fit the one-argument shape that
    // the other rules in the table have by themselves.
    const Rule integer = [](const JsonObjectV2 &s) {
        return Rules::numberInputValidation(s, false);
    };
    const Rule decimal = [](const JsonObjectV2 &s) {
        return Rules::numberInputValidation(s, true);
    };
    // One rule serves both kinds of check box, and the type name given here ends up as the "type"
    // of the fragment.
    const Rule checkBox = [](const JsonObjectV2 &s) {
        return Rules::checkBoxInputValidation(s, u"boolean"_s);
    };
    const Rule integerCheckBox = [](const JsonObjectV2 &s) {
        return Rules::checkBoxInputValidation(s, u"integer"_s);
    };
    struct Case
    {
        const char *what;
        Rule rule;
        const char16_t *settings;
        const char16_t *fragment;
    };
    // The minimum 0 is written when a maximum stands beside it, as in 0 and 20 for a text, but
    // both at 0 write nothing. A negative minimum is a bound although its maximum is 0. A missing
    // or empty number default becomes 0 or 0.0, whereas a missing link default becomes null.
    // Allowing empty adds "null" to the type, and for a date also drops the minimum of 1, which
    // the default 0 would break. The text "true" does not count as allowing empty.
    const Case cases[] = {
        {"text", &Rules::textInputValidation,
         uR"({"minimumLength":2,"maximumLength":40,"pattern":"","emptyAllowed":false})",
         uR"({"anyOf":[{"type":"string","minLength":2,"maxLength":40}]})"},
        {"text, empty allowed", &Rules::textInputValidation,
         uR"({"minimumLength":2,"maximumLength":40,"pattern":"","emptyAllowed":true})",
         uR"({"anyOf":[{"type":"null"},{"type":"string","maxLength":0},)"
         uR"({"type":"string","minLength":2,"maxLength":40}]})"},
        // Changed: a maximum of 0 beside a minimum is not written.
        {"text, minimum only", &Rules::textInputValidation,
         uR"({"minimumLength":3,"maximumLength":0,"pattern":""})",
         uR"({"anyOf":[{"type":"string","minLength":3}]})"},
        {"text, unbounded", &Rules::textInputValidation,
         uR"({"minimumLength":0,"maximumLength":0,"pattern":"^a"})",
         uR"({"anyOf":[{"type":"string","pattern":"^a"}]})"},
        {"text, maximum only", &Rules::textInputValidation,
         uR"({"minimumLength":0,"maximumLength":20,"pattern":""})",
         uR"({"anyOf":[{"type":"string","minLength":0,"maxLength":20}]})"},
        {"e-mail", &Rules::eMailInputValidation, uR"({"defaultValue":""})",
         uR"({"type":"string","format":"email","minLength":6,"maxLength":127,)"
         uR"("additionalProperties":false})"},
        {"e-mail, empty allowed", &Rules::eMailInputValidation,
         uR"({"defaultValue":"a@b.nl","emptyAllowed":true})",
         uR"({"type":["string","null"],"default":"a@b.nl","format":"email","minLength":6,)"
         uR"("maxLength":127,"additionalProperties":false})"},
        {"integer", integer,
         uR"({"minimumValue":1,"maximumValue":10,"exclusiveMinimumValue":false,)"
         uR"("exclusiveMaximumValue":false,"defaultValue":5})",
         uR"({"type":"integer","minimum":1,"exclusiveMinimum":false,"maximum":10,)"
         uR"("exclusiveMaximum":false,"default":5,"additionalProperties":false})"},
        {"integer, no bounds", integer, uR"({"minimumValue":0,"maximumValue":0,"defaultValue":5})",
         uR"({"type":"integer","default":5,"additionalProperties":false})"},
        // Changed: equal bounds keep both.
        {"integer, equal bounds", integer,
         uR"({"minimumValue":7,"maximumValue":7,"exclusiveMinimumValue":false,)"
         uR"("exclusiveMaximumValue":false})",
         uR"({"type":"integer","minimum":7,"exclusiveMinimum":false,"maximum":7,)"
         uR"("exclusiveMaximum":false,"default":0,"additionalProperties":false})"},
        {"integer, negative minimum", integer,
         uR"({"minimumValue":-5,"maximumValue":0,"exclusiveMinimumValue":true})",
         uR"({"type":"integer","minimum":-5,"exclusiveMinimum":true,"default":0,)"
         uR"("additionalProperties":false})"},
        {"decimal, empty allowed", decimal,
         uR"({"minimumValue":0,"maximumValue":10,"exclusiveMinimumValue":false,)"
         uR"("exclusiveMaximumValue":false,"emptyAllowed":true,"defaultValue":""})",
         uR"({"type":["number","null"],"minimum":0.0,"exclusiveMinimum":false,"maximum":10.0,)"
         uR"("exclusiveMaximum":false,"default":0.0,"additionalProperties":false})"},
        {"date", &Rules::dateInputValidation, uR"({"defaultValue":1700000000000})",
         uR"({"type":"integer","default":1700000000000,"additionalProperties":false,"minimum":1})"},
        {"date, empty allowed", &Rules::dateInputValidation,
         uR"({"defaultValue":0,"emptyAllowed":true})",
         uR"({"type":["integer","null"],"default":0,"additionalProperties":false})"},
        {"check box", checkBox, uR"({"defaultValue":true})",
         uR"({"type":"boolean","default":true,"additionalProperties":false})"},
        {"integer check box", integerCheckBox, uR"({"defaultValue":0})",
         uR"({"type":"integer","default":0,"additionalProperties":false})"},
        {"link", &Rules::linkInputValidation, uR"({})",
         uR"({"type":"integer","default":null,"additionalProperties":false})"},
        {"link, empty allowed", &Rules::linkInputValidation,
         uR"({"defaultValue":12,"emptyAllowed":true})",
         uR"({"type":["integer","null"],"default":12,"additionalProperties":false})"},
        {"link, empty allowed as text", &Rules::linkInputValidation,
         uR"({"defaultValue":null,"emptyAllowed":"true"})",
         uR"({"type":"integer","default":null,"additionalProperties":false})"},
        {"DNA links", &Rules::dnaLinksInputValidation,
         uR"({"defaultValue":[3,4],"emptyAllowed":true})",
         uR"({"type":["array","null"],"items":{"type":"integer"},"uniqueItems":true,)"
         uR"("default":[3,4],"additionalProperties":false})"},
    };
    // Key order is compared too, for instance "default" before "format" in the e-mail fragment.
    for (const Case &c : cases)
        EXPECT_EQ(compact(c.rule(json(c.settings))), QString::fromUtf16(c.fragment)) << c.what;
}

// Awaiting the server's schema dialect: a text without a pattern writes "pattern": null, and
// absent exclusive flags write null bounds.
TEST(ZTMetadataFormRules, NullPatternAndExclusiveBoundsAsTheServerTakesThemToday)
{
    // An absent pattern differs from an empty one: the table above gives "pattern":"" and gets no
    // pattern key at all.
    EXPECT_EQ(compact(Rules::textInputValidation(json(u"{}"))),
              uR"({"anyOf":[{"type":"string","pattern":null}]})"_s);
    // The absent maximum is left out together with its exclusive flag. The null appears just for
    // the flag of a bound that is written.
    EXPECT_EQ(compact(Rules::numberInputValidation(json(uR"({"minimumValue":2})"), false)),
              uR"({"type":"integer","minimum":2,"exclusiveMinimum":null,"default":0,)"
              uR"("additionalProperties":false})"_s);
}

// Covers the step from an input type's name to its form: name to kind, kind to description,
// description to fragment, and the element tag derived from the name.
TEST(ZTMetadataFormRules, FormsAndTheirFixedFragments)
{
    // Adding or removing a kind has to be matched here, which makes a change of the list a
    // deliberate one.
    EXPECT_EQ(metadataFormKinds().size(), 35);
    // A dash goes before each capital but the first, without grouping neighbours: "EMail" gives
    // "e-mail" and "ZT" gives "z-t". Tags depend on this, so a rule that kept abbreviations
    // together would rename elements.
    EXPECT_EQ(dashCase(u"EMailInput"_s), u"e-mail-input"_s);
    EXPECT_EQ(dashCase(u"ZTMetadataForm"_s), u"z-t-metadata-form"_s);
    EXPECT_EQ(metadataFormTag(u"EMailInput"_s), u"zt-metadata-form-e-mail-input"_s);
    EXPECT_EQ(metadataFormTag(u"PdflibBlocksTemplateLink"_s),
              u"zt-metadata-form-pdflib-blocks-template-link"_s);
    // An unknown input type is an ordinary outcome and gives no kind, so callers have to test the
    // result before using it.
    EXPECT_EQ(metadataFormKindOf(u"ShopMetadataFieldComboBox"_s), std::nullopt);

    struct Case
    {
        const char16_t *inputType;
        const char16_t *fragment;
    };
    const Case cases[] = {
        {u"LocaleTextInput", uR"({"type":"object","additionalProperties":true})"},
        {u"Dummy", uR"({"type":["string","null"],"additionalProperties":false})"},
        {u"BrandList", uR"({"type":"object","additionalProperties":true})"},
        {u"UserLink", uR"({"type":["string","null"],"additionalProperties":false})"},
        {u"WorkflowSelect", uR"({"type":"string","additionalProperties":false})"},
        {u"JsonProperty", uR"({"type":"object","additionalProperties":true})"},
        {u"ReadOnlyJsonProperty", uR"({"type":"string","additionalProperties":false})"},
        {u"PdflibBlocksFieldMapping", uR"({"type":"object","additionalProperties":true})"},
        {u"ShopTrunkOrderButton", uR"({"type":["integer","null"],"additionalProperties":false})"},
        {u"StockItemViewer", uR"({"type":["string","null"]})"},
        {u"FieldSyncGroup", uR"({"anyOf":[{"type":"null"},{"type":"string"}]})"},
        {u"ProductionTypeGroup", uR"({"anyOf":[{"type":"null"},{"type":"string"}]})"},
    };
    // Carries a default and allows empty on purpose. Neither shows in the expected fragments,
    // which proves that these forms ignore their settings.
    const JsonObjectV2 any = json(uR"({"defaultValue":"x","emptyAllowed":true})");
    for (const Case &c : cases) {
        const auto kind = metadataFormKindOf(QString::fromUtf16(c.inputType));
        // Stops the test here when the name is unknown, since the next statement reads the
        // optional.
        ASSERT_TRUE(kind) << QString::fromUtf16(c.inputType).toStdString();
        EXPECT_EQ(compact(metadataFormDescription(*kind).inputValidation(any)),
                  QString::fromUtf16(c.fragment));
    }
    // The template link is the file link with another default editor.
    const JsonObjectV2 link = json(uR"({"defaultValue":4,"emptyAllowed":true})");
    EXPECT_EQ(compact(metadataFormDescription(ZTMetadataFormKind::pdflibBlocksTemplateLink)
                          .inputValidation(link)),
              compact(metadataFormDescription(ZTMetadataFormKind::fileLink).inputValidation(link)));
}

// A form describes its own settings as metadata definitions, so they can be edited with other
// forms: a float form's bounds are themselves float inputs and its switches are check boxes.
TEST(ZTMetadataFormRules, DefinitionsOfAFormAndTheirLookup)
{
    // The 7 is the customer the definitions are made for and comes back as their customerId.
    const QList<CorvaneMetadataDefinition> definitions =
        metadataFormDefinitions(metadataFormDescription(ZTMetadataFormKind::floatInput), 7);
    QStringList shown;
    for (const CorvaneMetadataDefinition &d : definitions)
        shown.append(d.sortKey.value_or(QString()) + u' ' + d.name + u' ' + d.inputType + u' ' +
                     d.valueType);
    // The keys go from Z07 to Z09, so a sort key cannot be worked out from the position in the
    // list.
    EXPECT_EQ(
        shown,
        (QStringList{
            u"Z01 defaultValue FloatInput double"_s, u"Z02 minimumValue FloatInput double"_s,
            u"Z03 maximumValue FloatInput double"_s, u"Z04 exclusiveMinimumValue CheckBox bool"_s,
            u"Z05 exclusiveMaximumValue CheckBox bool"_s, u"Z06 emptyAllowed CheckBox bool"_s,
            u"Z07 readOnly CheckBox bool"_s, u"Z09 withSteppers CheckBox bool"_s,
            u"Z10 roundToHalves CheckBox bool"_s}));
    EXPECT_EQ(definitions[0].customerId, 7);
    EXPECT_EQ(definitions[0].label.toString(),
              uR"({"nl_NL":"Standaard waarde","en_US":"Default value"})"_s);
    // The field that edits the maximum has bounds of its own, written as decimals because it is a
    // float input.
    EXPECT_EQ(definitions[2].settings.toString(),
              uR"({"minimumValue":-9999999.0,"maximumValue":9999999.0})"_s);
    EXPECT_EQ(definitions[3].settings.toString(), u"{}"_s);

    // The form's own first, then the shared store.
    struct Shared final : IMetadataDefinitionLookup
    {
        QList<RecordPtr<CorvaneMetadataDefinition>>
        findAllByInputType(const QString &) const override
        {
            return {};
        }
        // Answers whatever id it is asked for with a record named "stored". A different name in
        // the result therefore proves that the form's own definition was found first.
        RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64 id) const override
        {
            auto d =
                std::make_shared<CorvaneMetadataDefinition>(CorvaneMetadataDefinition::empty());
            d->id = id;
            d->name = u"stored"_s;
            return d;
        }
    } shared;
    // The store is passed by address and asked later, so it has to outlive the lookup; being
    // declared first, it does.
    const ZTMetadataFormDefinitions lookup(definitions, &shared);
    EXPECT_EQ(lookup.ids().size(), 9);
    EXPECT_EQ(lookup.findDefinitionById(lookup.ids().first())->name, u"defaultValue"_s);
    EXPECT_EQ(lookup.findDefinitionById(40)->name, u"stored"_s);
    // The shared store is optional: without one an id the form does not have gives null.
    EXPECT_EQ(ZTMetadataFormDefinitions(definitions, nullptr).findDefinitionById(40), nullptr);
}

// The model compares objects by identity, not by content. Setting the same one again is silent,
// which keeps a view that writes back what it received from going round in circles.
TEST(ZTMetadataFormRules, TheModelNotifiesOnlyOnAnotherObject)
{
    ZTMetadataFormModel model;
    // The spy has to be connected before the first set, or that signal would be missed in the
    // counts.
    QSignalSpy changed(&model, &ZTMetadataFormModel::changed);
    const JsonObjectV2 settings = json(uR"({"a":1})");
    model.setSettings(settings);
    model.setSettings(settings);
    EXPECT_EQ(changed.size(), 1);
    // An equal object made anew is another one.
    model.setSettings(json(uR"({"a":1})"));
    // Validation signals through the same changed(): one for the first settings, one for the equal
    // copy and one for this make three.
    model.setValidation(json(u"{}"));
    EXPECT_EQ(changed.size(), 3);
    // After this a set no longer signals, so the count stays at three even though the object is a
    // new one.
    model.dispose();
    model.setSettings(json(u"{}"));
    EXPECT_EQ(changed.size(), 3);
}

} // namespace metadata_form_rules_test
} // namespace zt
