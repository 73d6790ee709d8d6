/*
 * Checks the shape of generated filler text, and that the same seed gives the same text while
 * seeds 7 and 8 differ.
 */
#include "pkg_core/zt_lorem_ipsum.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

using namespace zt;

TEST(LoremIpsum, TwoParagraphsOfThirtyWordsInSentences)
{
    bool sawComma = false;
    // Twenty seeds give the sentence rules a range of texts, yet each run tests the same ones.
    for (quint32 seed = 1; seed <= 20; ++seed) {
        const QString text = ZTLoremIpsum(seed).paragraphs(2, 30);
        const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
        ASSERT_EQ(paragraphs.size(), 2) << seed;
        for (const QString &paragraph : paragraphs) {
            // Words are separated by exactly one space; a doubled space would add an empty part
            // and make the count 31.
            EXPECT_EQ(paragraph.split(QLatin1Char(' ')).size(), 30) << paragraph.toStdString();
            EXPECT_FALSE(paragraph.contains(QLatin1Char('\n')));
            EXPECT_TRUE(paragraph.endsWith(QLatin1Char('.')));
            // Every sentence starts with a capital; lower-case words only inside one.
            static const QRegularExpression sentence(
                QStringLiteral("^([A-Z][a-z]*(,? [a-z]+)*\\. ?)+$"));
            EXPECT_TRUE(sentence.match(paragraph).hasMatch()) << paragraph.toStdString();
        }
        // A single text may have no comma, so one among all twenty is enough.
        sawComma = sawComma || text.contains(QLatin1Char(','));
    }
    EXPECT_TRUE(sawComma);
}

TEST(LoremIpsum, SeedDecidesTheText)
{
    EXPECT_EQ(ZTLoremIpsum(7).paragraphs(2, 30), ZTLoremIpsum(7).paragraphs(2, 30));
    EXPECT_NE(ZTLoremIpsum(7).paragraphs(2, 30), ZTLoremIpsum(8).paragraphs(2, 30));
}
