#include "markup_text.h"

namespace zt::markup_text {

void append(QString &out, QStringView text, Escapes escapes)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1StringView("&amp;");
            break;
        case u'<':
            out += QLatin1StringView("&lt;");
            break;
        case u'>':
            out += QLatin1StringView("&gt;");
            break;
        case u'"':
            if (escapes.quote)
                out += QLatin1StringView("&quot;");
            else
                out += c;
            break;
        case u' ':
            out += escapes.blankAsNoBreak ? QChar(0x00A0) : c;
            break;
        default:
            if (!escapes.dropControls || carries(c.unicode()))
                out += c;
        }
    }
}

} // namespace zt::markup_text
