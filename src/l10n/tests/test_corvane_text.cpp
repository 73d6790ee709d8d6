/*
 * Checks the texts in English and Dutch: the forms chosen by a count, the filling of placeholders,
 * the lookup by locale and the texts of the default locale. Most cases name their locale, so they
 * do not depend on the machine's settings. Only the last test changes the default locale, and it
 * puts the old one back.
 */
#include "l10n/corvane_text.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {
const CorvaneText &en()
{
    return lookupCorvaneText(QLocale(QStringLiteral("en_US")));
}
const CorvaneText &nl()
{
    return lookupCorvaneText(QLocale(QStringLiteral("nl_NL")));
}
} // namespace

TEST(CorvaneText, CountedForms)
{
    struct Case
    {
        QString got, expected;
    };
    // The count selects the form: 0 files is plural, 1 is singular. In the reconnect text the
    // second number does so: 10 gives "seconds", 1 gives "second" and 0 drops the time altogether.
    // The itemCount(3) row compares the two languages with each other, as their text is the same.
    const Case cases[] = {
        {en().fileCount(0), QStringLiteral("0 Files")},
        {en().fileCount(1), QStringLiteral("1 File")},
        {en().fileCount(2), QStringLiteral("2 Files")},
        {nl().fileCount(0), QStringLiteral("0 Bestanden")},
        {nl().fileCount(1), QStringLiteral("1 Bestand")},
        {nl().fileCount(2), QStringLiteral("2 Bestanden")},
        {en().webSocketReconnectAttempt(2, 10),
         QStringLiteral("Attempt #2 to reconnect in 10 seconds...")},
        {nl().webSocketReconnectAttempt(2, 10),
         QStringLiteral("Poging #2 om de verbinding te herstellen over 10 seconden...")},
        {en().webSocketReconnectAttempt(2, 1),
         QStringLiteral("Attempt #2 to reconnect in 1 second...")},
        {nl().webSocketReconnectAttempt(2, 1),
         QStringLiteral("Poging #2 om de verbinding te herstellen over 1 seconde...")},
        {en().webSocketReconnectAttempt(2, 0), QStringLiteral("Attempt #2 to reconnect...")},
        {nl().webSocketReconnectAttempt(2, 0),
         QStringLiteral("Poging #2 om de verbinding te herstellen...")},
        {en().itemCount(3), nl().itemCount(3)},
        {en().itemCount(1), QStringLiteral("1 Item")},
        // The count is shown, not a fixed 0.
        {en().invalidFieldCount(0), QStringLiteral("All fields are valid")},
        {en().invalidFieldCount(1), QStringLiteral("1 invalid field")},
        {en().invalidFieldCount(3), QStringLiteral("3 invalid fields")},
        {nl().invalidFieldCount(1), QStringLiteral("1 foutief veld")},
        {nl().invalidFieldCount(7), QStringLiteral("7 foutieve velden")},
        {nl().pdfBlockCount(1), QStringLiteral("Eén pdf blok.")},
        {en().pdfBlockCount(4), QStringLiteral("4 pdf blocks.")},
        {en().metadata(2), QStringLiteral("Metadatas")},
        {en().dropFileHere(0), QStringLiteral("Do not drop files here")},
        {nl().selectFile(2), QStringLiteral("Selecteer één of meerdere bestanden")},
        {nl().message(0), QStringLiteral("Bericht")},
        {en().cancel(), QStringLiteral("Cancel")},
        {nl().fileType(), QStringLiteral("Bestandstype")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(CorvaneText, FillReadsEachPlaceholderOnce)
{
    // %2 becomes "x" and %1 becomes the text "%2", which must stay. Filling one placeholder after
    // the other could read it again and give "x after x".
    EXPECT_EQ(CorvaneText::fill(QStringLiteral("%2 after %1"),
                                {QStringLiteral("%2"), QStringLiteral("x")}),
              "x after %2");
    // A percent sign without a digit and a placeholder without an argument both stay as they are.
    EXPECT_EQ(CorvaneText::fill(QStringLiteral("100% of %3"), {QStringLiteral("a")}), "100% of %3");
}

TEST(CorvaneText, LooksUpEnglishAndDutchOnly)
{
    // Only the language counts, not the region: en_GB gives "en" and nl_BE gives "nl".
    EXPECT_EQ(lookupCorvaneText(QLocale(QStringLiteral("en_GB"))).localeName(), "en");
    EXPECT_EQ(lookupCorvaneText(QLocale(QStringLiteral("nl_BE"))).localeName(), "nl");
    EXPECT_TRUE(lookupCorvaneText(QLocale(QStringLiteral("nl_BE"))).isDutch());
    EXPECT_FALSE(isSupportedCorvaneTextLocale(QLocale(QStringLiteral("de_DE"))));
    try {
        lookupCorvaneText(QLocale(QStringLiteral("de_DE")));
        // Reached only when the lookup did not throw.
        FAIL() << "German was loaded";
    } catch (const ZTUnsupportedLocaleError &e) {
        EXPECT_NE(std::string(e.what()).find("de_DE"), std::string::npos) << e.what();
    }
}

TEST(CorvaneText, CurrentFollowsTheDefaultLocale)
{
    // A default-constructed QLocale copies the default of this moment. The default is shared by
    // the whole process, so it is restored at the end; the checks between are EXPECT, so a failed
    // one does not skip that.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(CorvaneText::current().add(), "Add");
    QLocale::setDefault(QLocale(QStringLiteral("nl_NL")));
    EXPECT_EQ(CorvaneText::current().add(), "Toevoegen");
    QLocale::setDefault(before);
}
