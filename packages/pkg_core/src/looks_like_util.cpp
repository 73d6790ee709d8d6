#include "pkg_core/looks_like_util.h"

#include "pkg_core/zt_regexes.h"

#include <simdjson.h>

namespace zt {

bool looksLikeJsonObject(const QString &s)
{
    return s.startsWith(QLatin1Char('{')) && s.endsWith(QLatin1Char('}'));
}

bool looksLikeJsonArray(const QString &s)
{
    return s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']'));
}

bool isJsonParsable(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    simdjson::dom::parser parser;
    simdjson::dom::element element;
    return parser.parse(utf8.constData(), static_cast<size_t>(utf8.size())).get(element) ==
           simdjson::SUCCESS;
}

bool looksLikeJson(const QString &s)
{
    return (looksLikeJsonObject(s) || looksLikeJsonArray(s)) && isJsonParsable(s);
}

bool looksLikeHexColor(const QString &s)
{
    return ZTRegexes::hexColorRegexp().match(s).hasMatch();
}

} // namespace zt
