#include "markup_text.h"

namespace zt::markup_text {

void append(QString &out, QStringView text, Escapes escapes)
{
    // Plain stretches go in whole; only what is replaced or left out goes character by
    // character.
    qsizetype from = 0;
    const auto replace = [&](qsizetype at, QStringView with) {
        out += text.sliced(from, at - from);
        out += with;
        from = at + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c > u'>')
            continue; // nothing above ">" is replaced
        switch (c) {
        case u'&':
            replace(i, u"&amp;");
            break;
        case u'<':
            replace(i, u"&lt;");
            break;
        case u'>':
            replace(i, u"&gt;");
            break;
        case u'"':
            if (escapes.quote)
                replace(i, u"&quot;");
            break;
        case u' ':
            if (escapes.blankAsNoBreak)
                replace(i, u"\u00A0");
            break;
        default:
            if (escapes.dropControls && !carries(c))
                replace(i, {});
        }
    }
    out += text.sliced(from);
}

} // namespace zt::markup_text
