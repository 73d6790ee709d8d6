/*
 * Guesses from the text alone whether it is JSON or a hexadecimal colour, testing the cheap outer
 * characters before the parser or the pattern runs.
 */
#include "pkg_core/looks_like_util.h"

#include "pkg_core/zt_regexes.h"

#include "pkg_core/json_value.h"

namespace zt {

bool looksLikeJsonObject(const QString &s)
{
    // Looks at the two ends only: "{oops}" passes, while a leading space fails.
    return s.startsWith(QLatin1Char('{')) && s.endsWith(QLatin1Char('}'));
}

bool looksLikeJsonArray(const QString &s)
{
    return s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']'));
}

bool isJsonParsable(const QString &s)
{
    try {
        parseJson(s);
        return true;
    } catch (const JsonParseError &) {
        return false;
    }
}

bool looksLikeJson(const QString &s)
{
    return (looksLikeJsonObject(s) || looksLikeJsonArray(s)) && isJsonParsable(s);
}

bool looksLikeHexColor(const QString &s)
{
    // The pattern, compiled on its first use, starts with the mark.
    return s.startsWith(u'#') && ZTRegexes::hexColorRegexp().match(s).hasMatch();
}

} // namespace zt
