/*
 * Makes filler text from a fixed word list and a seeded random generator. A paragraph is built
 * sentence by sentence until its word count is used up, and several paragraphs draw on from the
 * same generator, so the text depends on the seed and on the calls made before.
 */
#include "pkg_core/zt_lorem_ipsum.h"

#include <QStringList>

#include <array>

namespace zt {

namespace {

constexpr std::array kLoremWords = {
    "lorem",      "ipsum",        "dolor",
    "sit",        "amet",         "consectetur",
    "adipiscing", "elit",         "sed",
    "do",         "eiusmod",      "tempor",
    "incididunt", "ut",           "labore",
    "et",         "dolore",       "magna",
    "aliqua",     "enim",         "ad",
    "minim",      "veniam",       "quis",
    "nostrud",    "exercitation", "ullamco",
    "laboris",    "nisi",         "aliquip",
    "ex",         "ea",           "commodo",
    "consequat",  "duis",         "aute",
    "irure",      "in",           "reprehenderit",
    "voluptate",  "velit",        "esse",
    "cillum",     "fugiat",       "nulla",
    "pariatur",   "excepteur",    "sint",
    "occaecat",   "cupidatat",    "non",
    "proident",   "sunt",         "culpa",
    "qui",        "officia",      "deserunt",
    "mollit",     "anim",         "id",
    "est",        "laborum",
};

constexpr int kShortestSentence = 4;
constexpr int kLongestSentence = 12;
// One word in this many is followed by a comma (never the last of a sentence).
constexpr int kCommaOneIn = 9;

} // namespace

ZTLoremIpsum::ZTLoremIpsum(quint32 seed)
    : m_random(seed)
{}

QString ZTLoremIpsum::paragraph(int words)
{
    QString out;
    // Zero or less gives an empty string.
    int left = words;
    while (left > 0) {
        // The upper bound of bounded() is exclusive, hence the + 1. With 14 words left and 12
        // drawn, 2 would remain, so the sentence takes all 14; one sentence can thus reach 15
        // words, and a request below 4 gives one short sentence.
        int length = int(m_random.bounded(kShortestSentence, kLongestSentence + 1));
        // A rest too short for a sentence of its own joins this one.
        if (left - length < kShortestSentence)
            length = left;
        for (int i = 0; i < length; ++i) {
            QString word =
                QString::fromLatin1(kLoremWords[m_random.bounded(quint32(kLoremWords.size()))]);
            if (i == 0)
                word[0] = word[0].toUpper();
            // Only the first word of the paragraph goes without a blank before it.
            if (!out.isEmpty())
                out += QLatin1Char(' ');
            out += word;
            if (i + 1 == length)
                out += QLatin1Char('.');
            else if (m_random.bounded(kCommaOneIn) == 0)
                out += QLatin1Char(',');
        }
        left -= length;
    }
    return out;
}

QString ZTLoremIpsum::paragraphs(int count, int words)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(paragraph(words));
    return parts.join(QLatin1StringView("\n\n"));
}

} // namespace zt
