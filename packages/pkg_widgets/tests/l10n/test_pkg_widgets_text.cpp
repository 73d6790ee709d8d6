/*
 * Compares the texts of the widget package, word for word, with those expected in English and
 * Dutch. A table comes either from lookupPkgWidgetsText(), which throws for a language without
 * texts, or from PkgWidgetsText::of(), which goes by a widget's locale and falls back to Dutch.
 * Texts that contain a count, a limit or the user's input are built by methods of the table, so
 * they are tested with sample arguments.
 */
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace zt;

namespace {
const PkgWidgetsText &en()
{
    // The region does not matter: a British locale gets the table whose localeName() is plain
    // "en".
    return lookupPkgWidgetsText(QLocale(QStringLiteral("en_GB")));
}
const PkgWidgetsText &nl()
{
    // Likewise, Belgian Dutch gets the table named "nl".
    return lookupPkgWidgetsText(QLocale(QStringLiteral("nl_BE")));
}
} // namespace

TEST(PkgWidgetsText, EveryTextInBothLanguages)
{
    struct Case
    {
        const char *member;
        // std::function accepts a pointer to a member as well as a lambda and calls either with
        // the table. Plain texts are therefore listed as &T::name, and those that need arguments
        // as a lambda.
        std::function<QString(const PkgWidgetsText &)> get;
        const char *english, *dutch;
    };
    using T = PkgWidgetsText;
    const Case cases[] = {
        {"add", &T::add, "Add", "Toevoegen"},
        {"append", &T::append, "Append", "Toevoegen"},
        {"cancel", &T::cancel, "Cancel", "Annuleren"},
        {"changeEditor", &T::changeEditor, "Change editor", "Editor wijzigen"},
        {"clear", &T::clear, "Clear", "Wissen"},
        {"collapseAll", &T::collapseAll, "Collapse all", "Alles inklappen"},
        {"copy", &T::copy, "Copy", "Kopiëren"},
        {"delete_", &T::delete_, "Delete", "Verwijderen"},
        {"edit", &T::edit, "Edit", "Bewerken"},
        {"expandAll", &T::expandAll, "Expand all", "Alles uitvouwen"},
        {"filenameComposer", &T::filenameComposer, "Filename composer",
         "Bestandsnaam samenstelling"},
        {"filenameParts", &T::filenameParts, "Filename parts", "Bestandsnaam onderdelen"},
        {"filenamePreview", &T::filenamePreview, "Filename preview", "Bestandsnaam voorbeeld"},
        {"format", &T::format, "Format", "Opmaak"},
        {"insert", &T::insert, "Insert", "Invoegen"},
        {"jsonBoolean", &T::jsonBoolean, "Boolean", "Boolean"},
        {"jsonList", &T::jsonList, "List", "List"},
        {"jsonNumber", &T::jsonNumber, "Number", "Number"},
        {"jsonObject", &T::jsonObject, "Object", "Object"},
        {"jsonString", &T::jsonString, "String", "String"},
        {"keyExists", &T::keyExists, "Key exists", "Sleutel bestaat al"},
        {"next", &T::next, "Next", "Volgende"},
        {"ok", &T::ok, "OK", "OK"},
        {"options", &T::options, "Options", "Opties"},
        {"previous", &T::previous, "Previous", "Vorige"},
        {"remove", &T::remove, "Remove", "Verwijderen"},
        {"search", &T::search, "Search", "Zoeken"},
        {"selectDate", &T::selectDate, "Select date", "Selecteer datum"},
        {"text", &T::text, "Text", "Tekst"},
        {"tree", &T::tree, "Tree", "Boom"},
        {"compactThousands", &T::compactThousands, "K", "K"},
        {"compactMillions", &T::compactMillions, "M", "\u00A0mln."},
        {"compactBillions", &T::compactBillions, "B", "\u00A0mld."},
        {"compactTrillions", &T::compactTrillions, "T", "\u00A0bln."},
        {"searchResults", [](const T &t) { return t.searchResults(0); }, "not found",
         "niet gevonden"},
        {"passwordForbidden", &T::passwordForbidden, "Forbidden password", "Verboden wachtwoord"},
        {"passwordWeak", &T::passwordWeak, "Weak", "Zwak"},
        {"passwordMedium", &T::passwordMedium, "Medium", "Gemiddeld"},
        {"passwordStrong", &T::passwordStrong, "Strong", "Sterk"},
        {"passwordSecure", &T::passwordSecure, "Secure", "Veilig"},
        {"enterANumber", &T::enterANumber, "Enter a number", "Voer een waarde in"},
        {"enterANumberBetween", [](const T &t) { return t.enterANumberBetween(1, 2.5); },
         "Enter a number between 1 and 2.5", "Voer een waarde in tussen 1 en 2.5"},
        {"enterANumberLargerThan", [](const T &t) { return t.enterANumberLargerThan(-3); },
         "Enter a number larger than -3", "Voer een waarde in groter dan -3"},
        {"enterANumberSmallerThan", [](const T &t) { return t.enterANumberSmallerThan(10); },
         "Enter a number smaller than 10", "Voer een waarde in kleiner dan 10"},
        {"notAValidNumber",
         [](const T &t) { return t.notAValidNumber(QStringLiteral("<b>x</b>")); },
         "'<b>x</b>' is not a valid number", "'<b>x</b>' is een ongeldige waarde"},
    };
    // A text added or dropped has to change this number as well as the list.
    ASSERT_EQ(std::size(cases), 45u);
    // Fatal, because the loop reads rows() with the index of cases and would run past the end of a
    // shorter table. Equal counts together with equal names at each index also show that no row
    // lacks a case.
    ASSERT_EQ(PkgWidgetsText::rows().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.member);
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
        // addresses.
        EXPECT_STREQ(PkgWidgetsText::rows()[i].member, c.member);
        // The literals are read as UTF-8, which matters for the ë in "Kopiëren" and for the
        // no-break spaces.
        EXPECT_EQ(c.get(en()), QString::fromUtf8(c.english));
        EXPECT_EQ(c.get(nl()), QString::fromUtf8(c.dutch));
    }
    EXPECT_EQ(en().localeName(), "en");
    EXPECT_EQ(nl().localeName(), "nl");
}

TEST(PkgWidgetsText, SearchResultsCountInCompactForm)
{
    struct Case
    {
        // Needs 64 bits, as 3000000000000 does not fit into 32.
        qint64 n;
        const char *english, *dutch;
    };
    // One digit before the unit leaves room for a decimal, more do not: 1234 gives 1.2K, 12345
    // gives 12K and 123456 gives 123K. Rounding can lift a number into the next unit, so 999999 is
    // shown as 1M and not as 1000K. Only 1 takes the singular; -1 does not. Dutch writes a decimal
    // comma but shares the K.
    const Case cases[] = {
        {0, "not found", "niet gevonden"},
        {1, "1 result", "1 resultaat"},
        {2, "2 results", "2 resultaten"},
        {-1, "-1 results", "-1 resultaten"},
        {999, "999 results", "999 resultaten"},
        {1000, "1K results", "1K resultaten"},
        {1234, "1.2K results", "1,2K resultaten"},
        {12345, "12K results", "12K resultaten"},
        {123456, "123K results", "123K resultaten"},
        {999999, "1M results", "1\u00A0mln. resultaten"},
        {1500000, "1.5M results", "1,5\u00A0mln. resultaten"},
        {2000000000, "2B results", "2\u00A0mld. resultaten"},
        {3000000000000LL, "3T results", "3\u00A0bln. resultaten"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(en().searchResults(c.n), QString::fromUtf8(c.english));
        EXPECT_EQ(nl().searchResults(c.n), QString::fromUtf8(c.dutch));
    }
}

TEST(PkgWidgetsText, OtherLanguagesAreRefusedByName)
{
    EXPECT_FALSE(isSupportedPkgWidgetsTextLocale(QLocale(QStringLiteral("de_DE"))));
    EXPECT_TRUE(isSupportedPkgWidgetsTextLocale(QLocale(QStringLiteral("en_US"))));
    EXPECT_TRUE(isSupportedPkgWidgetsTextLocale(QLocale(QStringLiteral("nl_NL"))));
    try {
        lookupPkgWidgetsText(QLocale(QStringLiteral("de_DE")));
        // Reached only if the lookup returns instead of throwing, so a missing exception cannot
        // pass unnoticed.
        FAIL() << "German texts were given";
    } catch (const ZTUnsupportedLocaleError &e) {
        // The message has to contain the refused locale, so that a log shows which one was asked
        // for.
        EXPECT_NE(std::string(e.what()).find("de_DE"), std::string::npos) << e.what();
    }
}

TEST(PkgWidgetsText, WidgetsTakeTheTableOfTheirLocale)
{
    QWidget parent;
    // The child sets no locale of its own, so it inherits each one given to the parent.
    auto *child = new QWidget(&parent);
    parent.setLocale(QLocale(QStringLiteral("en_US")));
    EXPECT_FALSE(PkgWidgetsText::of(child).isDutch());
    parent.setLocale(QLocale(QStringLiteral("nl_NL")));
    // The same child is asked again after the change, so the table may not be fixed at the first
    // call.
    EXPECT_TRUE(PkgWidgetsText::of(child).isDutch());
    // Drawing code never fails: a locale without texts gets the Dutch ones.
    parent.setLocale(QLocale(QStringLiteral("de_DE")));
    // The strict lookup throws for this very locale, while of() must still return a table.
    EXPECT_TRUE(PkgWidgetsText::of(child).isDutch());
}
