#pragma once

#include <QRandomGenerator>
#include <QString>

namespace zt {

// Placeholder text of pseudo-Latin words: sentences of random length that start with a capital
// and end with ".", a comma after a word now and then. The same seed gives the same text.
class ZTLoremIpsum
{
public:
    explicit ZTLoremIpsum(quint32 seed);

    // One paragraph of exactly `words` words.
    QString paragraph(int words);
    // `count` paragraphs of `words` words each, separated by one empty line.
    QString paragraphs(int count, int words);

private:
    QRandomGenerator m_random;
};

} // namespace zt
