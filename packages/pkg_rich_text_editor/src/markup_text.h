#pragma once

#include <QString>
#include <QStringView>

// How plain text and values go into the markup: data is never markup.
namespace zt::markup_text {

// Whether XML can carry the character: tab and line feed are the only controls below a
// blank it takes (a carriage return would read back as a line feed).
inline bool carries(char16_t c)
{
    return c >= 0x20 || c == u'\t' || c == u'\n';
}

// The text with & < > written as references and the controls XML cannot carry left out.
void appendText(QString &out, QStringView text);
// An attribute value between double quotes: & < > and " as references.
void appendAttribute(QString &out, QStringView value);

} // namespace zt::markup_text
