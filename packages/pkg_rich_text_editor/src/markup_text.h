#pragma once

#include <QString>
#include <QStringView>

// How plain text and values go into the markup and the PDF flow: data is never markup.
namespace zt::markup_text {

// Whether XML can carry the character: tab and line feed are the only controls below a
// blank it takes (a carriage return would read back as a line feed).
inline bool carries(char16_t c)
{
    return c >= 0x20 || c == u'\t' || c == u'\n';
}

struct Escapes
{
    bool quote = false;          // " as a reference too (an attribute value)
    bool dropControls = true;    // leave out what XML cannot carry (the PDF flow keeps it)
    bool blankAsNoBreak = false; // a blank as a no-break space (the PDF flow)
};

// The text with & < > written as references, and what the escapes add.
void append(QString &out, QStringView text, Escapes escapes);

inline void appendText(QString &out, QStringView text)
{
    append(out, text, {});
}
// An attribute value between double quotes.
inline void appendAttribute(QString &out, QStringView value)
{
    append(out, value, {.quote = true});
}

} // namespace zt::markup_text
