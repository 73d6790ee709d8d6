/*
 * Checks how a label, a JSON object with one text per locale, is turned into the text for a given
 * locale, and how such labels are built. One table covers the order in which keys are tried and
 * the clean-up of the text found. The other tests cover the value types that can carry a label,
 * the exact JSON that the builders write, and the removal of annotations. The functions are called
 * directly, without a fixture or shared state.
 */
#include "core/configuration/zt_bilingual_labels.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// Built from its code point because the character is normally invisible in an editor.
const QString kSoftHyphen(QChar(0x00AD));

TEST(BilingualLabels, ResolutionFallsBackToDutchThenEnglishPastEmptyTexts)
{
    struct Row
    {
        const char *name;
        QString label;
        QString locale;
        QString expected;
    };
    const QString priceLabel = uR"({"en_US":"Price","nl_NL":"Prijs"})"_s;
    // For nl_BE the key "nl" wins over "nl_NL"; for de_DE no key fits, so Dutch is taken. Null,
    // empty and "--" texts are passed over while a better one exists. The clean-up applies to
    // texts taken from a label: plain text keeps its "--" and its annotation.
    const std::vector<Row> rows{
        {"own locale, English", priceLabel, u"en_US"_s, u"Price"_s},
        {"own locale, Dutch", priceLabel, u"nl_NL"_s, u"Prijs"_s},
        {"unknown locale falls back to Dutch", priceLabel, u"de_DE"_s, u"Prijs"_s},
        {"language key for another country",
         uR"({"en_US":"Price","nl_NL":"Prijs","nl":"Prijs nl"})"_s, u"nl_BE"_s, u"Prijs nl"_s},
        {"country part as key", uR"({"US":"Price"})"_s, u"en_US"_s, u"Price"_s},
        {"Dutch placeholder falls back to English", uR"({"nl_NL":"--","en_US":"Price"})"_s,
         u"nl_NL"_s, u"Price"_s},
        {"empty Dutch text falls back to English", uR"({"nl_NL":"","en_US":"Price"})"_s, u"nl_NL"_s,
         u"Price"_s},
        {"placeholders stand when nothing better exists", uR"({"nl_NL":"--","en_US":"--"})"_s,
         u"de_DE"_s, u"--"_s},
        {"the last text found stands", uR"({"en_US":"--"})"_s, u"en_US"_s, u"--"_s},
        {"no texts at all", uR"({})"_s, u"en_US"_s, QString()},
        {"null counts as no text", uR"({"en_US":null,"nl_NL":"Prijs"})"_s, u"en_US"_s, u"Prijs"_s},
        {"a number is written as text", uR"({"en_US":12})"_s, u"en_US"_s, u"12"_s},
        {"a nested label is resolved again",
         uR"({"en_US":"{\"en_US\":\"Inner\",\"nl_NL\":\"Binnen\"}"})"_s, u"nl_NL"_s, u"Binnen"_s},
        {"invalid JSON text resolves to nothing", uR"({"en_US":)"_s.append(u'}'), u"en_US"_s,
         QString()},
        {"double hyphen between letters becomes a soft hyphen", uR"({"en_US":"Prijs--lijst"})"_s,
         u"en_US"_s, u"Prijs"_s + kSoftHyphen + u"lijst"_s},
        {"annotation removed", uR"({"en_US":"<?fontsize=12?>Price"})"_s, u"en_US"_s, u"Price"_s},
        {"text between two annotations stays", uR"({"en_US":"<?bold?>Big<?nobold?> price"})"_s,
         u"en_US"_s, u"Big price"_s},
        {"plain text unchanged", u"Plain -- <?x?>text"_s, u"en_US"_s, u"Plain -- <?x?>text"_s},
        {"plain placeholder unchanged", u"--"_s, u"nl_NL"_s, u"--"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // QString compares null and empty as equal, so an expected QString() accepts either.
        EXPECT_EQ(translationFromJsonString(row.label, row.locale), row.expected);
    }
}

TEST(BilingualLabels, EveryValueFormResolves)
{
    // The arguments are the English text, then the Dutch one, although the resulting JSON has the
    // Dutch key first.
    const JsonObjectV2 object = getLabelObject(u"Apply"_s, u"Toepassen"_s);
    EXPECT_EQ(translationFromJsonString(object, u"en_US"_s), u"Apply"_s);
    EXPECT_EQ(translationFromJsonString(JsonBlob(*object.toMap()), u"nl_NL"_s), u"Toepassen"_s);
    EXPECT_EQ(
        translationFromJsonString(std::optional<JsonBlob>(JsonBlob(*object.toMap())), u"en_US"_s),
        u"Apply"_s);
    EXPECT_EQ(translationFromJsonString(JsonValue(object.toMap()), u"nl_NL"_s), u"Toepassen"_s);
    EXPECT_EQ(translationFromJsonString(FieldValue(), u"en_US"_s), QString());
    EXPECT_EQ(translationFromJsonString(std::optional<JsonBlob>(), u"en_US"_s), QString());
    // A bare number is no label and gives nothing, unlike a number inside a label, where 12
    // becomes "12".
    EXPECT_EQ(translationFromJsonString(FieldValue(qint64(5)), u"en_US"_s), QString());
    // A label whose data is no map is read as nothing rather than failing.
    EXPECT_EQ(translationFromJsonString(JsonObjectV2(JsonValue(u"text"_s)), u"en_US"_s), QString());
}

TEST(BilingualLabels, LabelsAreBuiltInTheirKeyOrder)
{
    // Plain text is used for both languages, and so is the placeholder below.
    EXPECT_EQ(getLabelString(u"Price"_s), uR"({"en_US":"Price","nl_NL":"Price"})"_s);
    EXPECT_EQ(getLabelString(u"--"_s), uR"({"en_US":"--","nl_NL":"--"})"_s);
    // The Dutch key first and the space after the comma would be lost if the text were parsed and
    // written again, so the comparison shows that an existing label is returned as it is.
    const QString json = uR"({"nl_NL":"Prijs", "en_US":"Price"})"_s;
    EXPECT_EQ(getLabelString(json), json);
    EXPECT_EQ(getLabelObjectFromString(u"Price"_s).toString(),
              uR"({"en_US":"Price","nl_NL":"Price"})"_s);
    EXPECT_EQ(getLabelObject(appTextEN().localeName(), appTextNL().localeName()).toString(),
              uR"({"nl_NL":"nl","en_US":"en"})"_s);
    EXPECT_EQ(supportedLocales(), (QStringList{u"en_US"_s, u"nl_NL"_s}));
    EXPECT_FALSE(appTextEN().isDutch());
    EXPECT_TRUE(appTextNL().isDutch());
}

TEST(BilingualLabels, AnnotationsAreRemovedOneByOne)
{
    // Each annotation ends at its own closing mark. Matching from the first opening to the last
    // closing mark would also swallow "one" and " two ".
    EXPECT_EQ(removePdflibAnnotations(u"<?a?>one<?b?> two <?c?>"_s), u"one two "_s);
    // An annotation that runs across a line break is left alone, as is an opening mark that is
    // never closed.
    EXPECT_EQ(removePdflibAnnotations(u"open <?a\nb?> stays"_s), u"open <?a\nb?> stays"_s);
    EXPECT_EQ(removePdflibAnnotations(u"no <? end"_s), u"no <? end"_s);
}

} // namespace
} // namespace zt
