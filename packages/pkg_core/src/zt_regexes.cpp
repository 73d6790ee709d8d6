/*
 * Hands out shared regular expressions, each built at the first call of its function and kept from
 * then on.
 */
#include "pkg_core/zt_regexes.h"

namespace zt::ZTRegexes {

const QRegularExpression &reMultipleSpaces()
{
    // Unicode properties so that \s is any whitespace character, not only ASCII.
    static const QRegularExpression re(QStringLiteral("\\s{2,}"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression &reSingleCapitalAZ()
{
    static const QRegularExpression re(QStringLiteral("([A-Z])"));
    return re;
}

const QRegularExpression &reInteger()
{
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
    return re;
}

const QRegularExpression &reDouble()
{
    // Not anchored, so it finds a number inside longer text: "a1.5e3b" yields 1.5e3 and "5."
    // yields 5.
    static const QRegularExpression re(QStringLiteral("([+-]?\\d*\\.?\\d+(?:[eE][+-]?\\d+)?)"));
    return re;
}

const QRegularExpression &hexColorRegexp()
{
    // Three or six digits, nothing between: #abc passes, #abcd does not.
    static const QRegularExpression re(QStringLiteral("^#([a-fA-F0-9]{6}|[a-fA-F0-9]{3})$"));
    return re;
}

} // namespace zt::ZTRegexes
